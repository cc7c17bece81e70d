#include "test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace zavik::test {
namespace {

std::string shellOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

void ensureClusterEnvironment() {
  if (std::getenv("PGHOST") && std::getenv("ZAVIK_ROLE_PASSWORD_FILE")) return;
  const std::string lib = std::string(ZAVIK_SOURCE_DIR) + "/scripts/lib.sh";
  const auto setting = [&lib](const char* name) {
    return shellOutput("bash -c 'source \"" + lib + "\"; echo $" + name + "'");
  };
  for (const char* name : {"PGHOST", "PGUSER", "ZAVIK_ROLE_PASSWORD_FILE"})
    if (!std::getenv(name)) setenv(name, setting(name).c_str(), 1);
}

namespace {

struct OwnedDatabase {
  std::string name;
  std::string conninfo;
  ~OwnedDatabase() {
    if (!name.empty()) runZavikDb("drop " + name);
  }
};

OwnedDatabase& database(DatabaseKind kind) {
  static std::map<DatabaseKind, OwnedDatabase> databases;
  OwnedDatabase& db = databases[kind];
  if (db.name.empty()) {
    ensureClusterEnvironment();
    const char* program = program_invocation_short_name;
    std::string base;
    for (const char* c = program; *c; ++c)
      base += (std::isalnum(static_cast<unsigned char>(*c)) ? static_cast<char>(std::tolower(*c)) : '_');
    const std::string name = base.substr(0, 30) + (kind == DatabaseKind::Demo ? "_demo_" : "_") +
                             std::to_string(getpid());
    runZavikDb("drop " + name + " >/dev/null 2>&1");
    const int status =
        runZavikDb("create " + name + (kind == DatabaseKind::Demo ? " --demo" : ""));
    if (status != 0)
      throw std::runtime_error("zavik-db could not create the test database " + name +
                               " (is the cluster running? scripts/db start)");
    db.name = name;
    db.conninfo = "dbname=" + name;
  }
  return db;
}

}  // namespace

int runZavikDb(const std::string& arguments) {
  ensureClusterEnvironment();
  const std::string command = std::string(ZAVIK_SOURCE_DIR) + "/scripts/zavik-db " + arguments;
  return std::system(command.c_str());
}

const std::string& databaseConninfo(DatabaseKind kind) { return database(kind).conninfo; }

const std::string& databaseName(DatabaseKind kind) { return database(kind).name; }

pg_conn* connect(DatabaseKind kind) {
  PGconn* conn = PQconnectdb(databaseConninfo(kind).c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    ADD_FAILURE() << "cannot connect to " << databaseName(kind) << ": " << PQerrorMessage(conn);
  }
  return conn;
}

}  // namespace zavik::test
