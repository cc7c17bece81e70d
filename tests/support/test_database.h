#pragma once
// A database of the private cluster that belongs to one test program: copied from the
// template on first use, dropped when the program ends.
#include <string>

struct pg_conn;

namespace zavik::test {

enum class DatabaseKind { Schema, Demo };

// The libpq connection string of this program's database of the given kind.
const std::string& databaseConninfo(DatabaseKind kind = DatabaseKind::Demo);

// The name of that database.
const std::string& databaseName(DatabaseKind kind = DatabaseKind::Demo);

// A new connection to it; the caller closes it with PQfinish. Fails the test when the
// server cannot be reached.
pg_conn* connect(DatabaseKind kind = DatabaseKind::Demo);

// Points libpq (PGHOST, PGUSER) at the private cluster when the environment does not
// already, and the role-password setting (ZAVIK_ROLE_PASSWORD_FILE) at this program's own
// password, always: tests never read or present the deployment's.
void ensureClusterEnvironment();

// This program's role password, made at random on first use (it holds blanks, quotes, a
// backslash and a non-ASCII letter, as a deployment's may). Its file lives in a private
// temporary folder removed at exit; zavik-db gives it to the databases it creates here.
const std::string& testRolePassword();

// A setting of the project's scripts (scripts/lib.sh): "PGLOG", "STATE", ...
std::string scriptSetting(const char* name);

// Runs scripts/zavik-db with the given arguments; returns its exit status.
int runZavikDb(const std::string& arguments);

}  // namespace zavik::test
