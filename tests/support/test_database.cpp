/*
 * Creates this test program's databases through scripts/zavik-db and prepares the environment that
 * libpq and the scripts read. ensureClusterEnvironment runs once: it fills PGHOST and PGUSER from
 * scripts/lib.sh when they are unset, and points ZAVIK_ROLE_PASSWORD_FILE at a random password
 * file made on first use. runZavikDb and database call it first. Each database kind is created
 * once per process and dropped at exit by the destructor of its static map entry.
 */
#include "test_database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>

namespace zavik::test {
namespace {

// One shell word holding the text as it is, whatever the checkout's path holds.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote closes the word, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shellOutput(const std::string& command) {
  std::string out;
  // pclose as the deleter waits for the command to finish; if popen fails, the result is empty
  // text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The program's password file, in a folder only this user can enter; both go at exit.
class RolePasswordFile {
 public:
  RolePasswordFile() {
    std::random_device random;
    const std::string letters = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    std::string word;
    for (int i = 0; i < 12; ++i) word += letters[pick(random)];
    password_ = "Teste " + word + " 'com' \\ \"aspas\" e espa\xc3\xa7o";
    std::string folder = (std::filesystem::temp_directory_path() / "zavik-test-XXXXXX").string();
    // mkdtemp creates the folder with mode 700 and replaces the XXXXXX in place.
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the test role password");
    folder_ = folder;
    path_ = folder + "/role-password";
    // O_EXCL and O_NOFOLLOW refuse a file or link that already exists; the file is created with
    // mode 600.
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    // A partial write counts as a failure.
    const bool written = fd >= 0 && write(fd, password_.data(), password_.size()) == ssize_t(password_.size());
    if (fd >= 0) close(fd);
    if (!written) throw std::runtime_error("cannot write the test role password");
  }
  ~RolePasswordFile() {
    // The file is unlinked first, because rmdir removes only an empty folder.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& password() const { return password_; }
  const std::string& path() const { return path_; }

 private:
  std::string password_;
  std::string folder_;
  std::string path_;
};

const RolePasswordFile& rolePasswordFile() {
  static const RolePasswordFile file;
  return file;
}

}  // namespace

std::string scriptSetting(const char* name) {
  const std::string lib = std::string(ZAVIK_SOURCE_DIR) + "/scripts/lib.sh";
  // The path of lib.sh reaches bash as $0, so only shellQuoted protects it; name goes into the
  // script unquoted, so "PGHOST" prints "$PGHOST".
  return shellOutput("bash -c 'source \"$0\"; printf %s \"$" + std::string(name) + "\"' " + shellQuoted(lib));
}

void ensureClusterEnvironment() {
  // A static initialised by a lambda runs once per process.
  static const bool done = [] {
    for (const char* name : {"PGHOST", "PGUSER"})
      if (!std::getenv(name)) setenv(name, scriptSetting(name).c_str(), 1);
    setenv("ZAVIK_ROLE_PASSWORD_FILE", rolePasswordFile().path().c_str(), 1);
    return true;
  }();
  (void)done;
}

const std::string& testRolePassword() { return rolePasswordFile().password(); }

namespace {

struct OwnedDatabase {
  std::string name;
  std::string conninfo;
  ~OwnedDatabase() {
    if (!name.empty()) runZavikDb("drop " + name);
  }
};

OwnedDatabase& database(DatabaseKind kind) {
  // At exit each entry's destructor drops its database; if creation threw, the name stays empty
  // and nothing is dropped.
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
    // Quietly drops a leftover database of the same name first.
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
  const std::string command = shellQuoted(std::string(ZAVIK_SOURCE_DIR) + "/scripts/zavik-db") + " " + arguments;
  return std::system(command.c_str());
}

const std::string& databaseConninfo(DatabaseKind kind) { return database(kind).conninfo; }

const std::string& databaseName(DatabaseKind kind) { return database(kind).name; }

pg_conn* connect(DatabaseKind kind) {
  PGconn* conn = PQconnectdb(databaseConninfo(kind).c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    ADD_FAILURE() << "cannot connect to " << databaseName(kind) << ": " << PQerrorMessage(conn);
  }
  // The connection is returned even when it failed, so the caller still has to PQfinish it.
  return conn;
}

}  // namespace zavik::test
