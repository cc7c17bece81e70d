#pragma once
// Statements a test fixture runs directly on a libpq connection (tables, rows, checks),
// outside the layers under test. A failure fails the running test with the server's
// message and the statement.
#include <QString>

struct pg_conn;

namespace zavik::test {

// Runs one statement or a script; false (and a test failure) when the server refuses it.
bool execSql(pg_conn* connection, const QString& sql);

// The first column of the first row as text: empty for null or no row.
QString sqlValue(pg_conn* connection, const QString& sql);

}  // namespace zavik::test
