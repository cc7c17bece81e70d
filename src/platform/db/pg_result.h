#pragma once
// Ownership of a libpq result: every PGresult the driver receives is cleared exactly once,
// also when an error is thrown while it is being read (a lost connection throws from the
// middle of a pipeline).
#include <libpq-fe.h>

#include <memory>

namespace zavik::db {

struct PgResultDeleter {
  void operator()(PGresult* result) const noexcept { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

inline PgResult pgExec(PGconn* connection, const char* sql) { return PgResult(PQexec(connection, sql)); }

}  // namespace zavik::db
