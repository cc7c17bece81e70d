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

// Points libpq (PGHOST, PGUSER) and the role-password setting at the private cluster when
// the environment does not already.
void ensureClusterEnvironment();

// Runs scripts/zavik-db with the given arguments; returns its exit status.
int runZavikDb(const std::string& arguments);

}  // namespace zavik::test
