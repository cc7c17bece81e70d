// The library as the host sees it: the built libzavik_testing.so loaded with dlopen, driven
// through its exports on the host's own connection (user DEMO on this program's demo
// database). The host writes the hand-over rows in its session; DBSync must consume them.
// The process makes no QApplication: the library has to make its own.
#include "library_host.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zavik::test {
namespace {

// The symbols a shared library defines for the dynamic loader, as nm lists them.
std::set<std::string> dynamicExports(const std::string& path) {
  // Wraps the path in single quotes for the shell, with each quote inside becoming '\'' ; for
  // example, a'b turns into 'a'\''b'.
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  // pclose is the deleter. If popen fails the pointer is null, the loop never runs, and an empty
  // set comes back.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("nm -D --defined-only --format=posix " + quoted).c_str(), "r"),
                                             pclose);
  std::set<std::string> names;
  char line[1024];
  while (pipe && fgets(line, sizeof line, pipe.get())) {
    std::string name = line;
    // In POSIX format the name is the first field. Any symbol version after '@' is dropped so that
    // names compare bare.
    name = name.substr(0, name.find(' '));
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

// The production library must export exactly these four names, with no inspection exports.
TEST(ProductionLibrary, ExportsTheHostContractAndNothingElse) {
  // The inspection exports hand out the host's parameter lines, its password among them.
  EXPECT_EQ(dynamicExports(ZAVIK_PRODUCTION_LIBRARY_FILE),
            (std::set<std::string>{"DBSync", "Ex_F_SolicitacaoCompraLote", "LibExit", "ZavikLastError"}));
  const std::set<std::string> testing = dynamicExports(ZAVIK_LIBRARY_FILE);
  EXPECT_TRUE(testing.count("ZavikTestDatabaseParams")) << "the test library keeps them";
}

class LibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Offscreen is only a default: the final 0 keeps any platform the environment has already
    // chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The library is loaded once for the whole program and is shared by every test in this suite.
    lib_ = &loadLibrary();
    host_ = PQconnectdb((databaseConninfo() + " user=DEMO").c_str());
    ASSERT_EQ(PQstatus(host_), CONNECTION_OK) << PQerrorMessage(host_);
    // The handle the library receives carries its own size, the engine name and the host's native
    // connection.
    handle_ = ZavikConnection{sizeof(ZavikConnection), "postgresql", host_};
  }
  static void TearDownTestSuite() {
    PQfinish(host_);
    host_ = nullptr;
  }
  // Every session row is deleted after each test, so the next test starts with no hand-over rows.
  void TearDown() override { exec("delete from \"ZAVIK\".\"ZAVIK_SESSION\""); }

  static void exec(const std::string& sql) {
    PGresult* result = PQexec(host_, sql.c_str());
    const auto status = PQresultStatus(result);
    EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << PQresultErrorMessage(result);
    PQclear(result);
  }
  // Returns the first cell of the first row as text. An error or an empty result gives an empty
  // string and marks the test failed.
  static std::string value(const std::string& sql) {
    PGresult* result = PQexec(host_, sql.c_str());
    std::string text;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
      text = PQgetvalue(result, 0, 0);
    else
      ADD_FAILURE() << PQresultErrorMessage(result);
    PQclear(result);
    return text;
  }
  // One hand-over row, as the host writes it before calling DBSync.
  static void handOver(const std::string& name, const std::string& text, int order) {
    // The *BDE* prefix marks a hand-over row. `order` is stored in N_VALUE, which sets the order
    // of the resulting parameter list.
    exec("insert into \"ZAVIK\".\"ZAVIK_SESSION\"(\"NAME\",\"C_VALUE\",\"N_VALUE\") values ('*BDE*" + name +
         "','" + text + "'," + std::to_string(order) + ")");
  }
  static std::string handOverRowsLeft() {
    return value("select count(*) from \"ZAVIK\".\"ZAVIK_SESSION\" where \"NAME\" like '*BDE*%'");
  }
  // An ASSERT inside a helper only leaves the helper. The failure message is the library's last
  // error.
  void dbSync() { ASSERT_EQ(lib_->DBSync(nullptr, &handle_, nullptr), 0) << lib_->ZavikLastError(); }

  static const LibraryExports* lib_;
  static PGconn* host_;
  static ZavikConnection handle_;
};

const LibraryExports* LibraryTest::lib_ = nullptr;
PGconn* LibraryTest::host_ = nullptr;
ZavikConnection LibraryTest::handle_{};

TEST_F(LibraryTest, OnlyTheContractAndTheInspectionExportsLeaveTheLibrary) {
  EXPECT_TRUE(exportsSymbol("DBSync"));
  // These are internal C++ functions given by their mangled names; none of them may resolve
  // through dlsym.
  for (const char* hidden : {"_ZN5zavik7session18LeParametrosSessaoER7QString", "_ZN5zavik7library6F_ErroEv",
                             "_ZN5zavik2db14formatSettingsEv"})
    EXPECT_FALSE(exportsSymbol(hidden)) << hidden;
}

TEST_F(LibraryTest, DBSyncConsumesTheHandOverRowsAndReplacesTheParameters) {
  // A row without the prefix, which DBSync must leave in place.
  exec("insert into \"ZAVIK\".\"ZAVIK_SESSION\"(\"NAME\",\"C_VALUE\",\"N_VALUE\") values ('OUTRA','x',0)");
  handOver("LANGUAGE", "2", 2);
  handOver("DEFAULT COMPANY", "3", 1);
  dbSync();
  EXPECT_STREQ(lib_->ZavikLastError(), "");
  EXPECT_EQ(handOverRowsLeft(), "0");
  EXPECT_EQ(value("select count(*) from \"ZAVIK\".\"ZAVIK_SESSION\""), "1") << "other rows stay";
  // DEFAULT COMPANY has order 1, so it is listed first even though it was written second.
  EXPECT_STREQ(lib_->ZavikTestDatabaseParams(), "DEFAULT COMPANY=3\nLANGUAGE=2\n")
      << "the design-time parameters are gone, the rows come in their order";
  EXPECT_EQ(lib_->ZavikTestActiveLanguage(), 2);
  // 0x3F has six bits set, one for each object.
  EXPECT_EQ(lib_->ZavikTestLiveObjects(), 0x3Fu) << "all six library-wide objects exist";
}

struct LanguageCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> rows;
  int language;
};

TEST_F(LibraryTest, LanguageComesFromTheHandOverRowsOrIsPortuguese) {
  const std::vector<LanguageCase> cases{
      {"Spanish", {{"LANGUAGE", "2"}}, 2},
      {"English", {{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "1"}}, 3},
      {"missing", {{"DEFAULT COMPANY", "1"}}, 1},
      {"empty", {{"LANGUAGE", ""}}, 1},
      {"not a number", {{"LANGUAGE", "dois"}}, 1},
      {"not a whole number", {{"LANGUAGE", "2.5"}}, 1},
      {"outside 1 to 3, unchecked", {{"LANGUAGE", "7"}}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // From a language that no case expects, so a stale value cannot pass.
    handOver("LANGUAGE", "5", 1);
    dbSync();
    ASSERT_EQ(lib_->ZavikTestActiveLanguage(), 5);
    int order = 0;
    // Order numbers start at 1 and follow the order of the case's rows.
    for (const auto& [name, text] : c.rows) handOver(name, text, ++order);
    dbSync();
    EXPECT_EQ(lib_->ZavikTestActiveLanguage(), c.language);
    EXPECT_EQ(handOverRowsLeft(), "0");
  }
}

TEST_F(LibraryTest, ASecondDBSyncWithoutRowsEmptiesTheParametersAndFallsBackToPortuguese) {
  handOver("LANGUAGE", "3", 1);
  dbSync();
  ASSERT_EQ(lib_->ZavikTestActiveLanguage(), 3);
  // This call finds no rows, and the parameters from the first call do not survive it.
  dbSync();
  EXPECT_STREQ(lib_->ZavikTestDatabaseParams(), "");
  EXPECT_EQ(lib_->ZavikTestActiveLanguage(), 1);
}

TEST_F(LibraryTest, AnInvalidHandleFailsWithItsReasonAndLeavesTheHostConnectionAlone) {
  PGconn* broken = PQconnectdb("host=/nonexistent-zavik-socket dbname=x connect_timeout=1");
  ASSERT_NE(PQstatus(broken), CONNECTION_OK);
  struct Case {
    const char* label;
    ZavikConnection* handle;
    const char* reason;
  };
  // Each handle is wrong in exactly one way: its size, its engine name, a null native connection,
  // or a connection that failed to open.
  ZavikConnection tooSmall{0, "postgresql", host_};
  ZavikConnection otherEngine{sizeof(ZavikConnection), "oracle", host_};
  ZavikConnection noNative{sizeof(ZavikConnection), "postgresql", nullptr};
  ZavikConnection notOpen{sizeof(ZavikConnection), "postgresql", broken};
  const std::vector<Case> cases{
      {"no handle", nullptr, "missing or too small"},
      {"size 0", &tooSmall, "missing or too small"},
      {"other engine", &otherEngine, "'oracle'"},
      {"no native connection", &noNative, "not open"},
      {"connection not open", &notOpen, "not open"},
  };
  // The row is written before the failing calls, so the count afterwards shows that none of them
  // consumed it.
  handOver("LANGUAGE", "2", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NE(lib_->DBSync(nullptr, c.handle, nullptr), 0);
    EXPECT_NE(std::string(lib_->ZavikLastError()).find(c.reason), std::string::npos) << lib_->ZavikLastError();
  }
  EXPECT_EQ(handOverRowsLeft(), "1") << "no failed call read the rows";
  // The valid handle then consumes that same row, which gives language 2.
  dbSync();
  EXPECT_STREQ(lib_->ZavikLastError(), "") << "a successful call clears the last error";
  EXPECT_EQ(lib_->ZavikTestActiveLanguage(), 2);
  PQfinish(broken);
}

// Finishes the library: it must stay the last test of the program.
TEST_F(LibraryTest, ZLibExitReleasesTheObjectsInOrderAndKeepsTheHostConnection) {
  // Makes sure all six objects exist even when this test runs on its own.
  dbSync();
  ASSERT_EQ(lib_->ZavikTestLiveObjects(), 0x3Fu);
  EXPECT_STREQ(lib_->ZavikTestReleaseLog(), "");
  ASSERT_EQ(lib_->LibExit(), 0) << lib_->ZavikLastError();
  // 0x08 leaves exactly one of the six bits set.
  EXPECT_EQ(lib_->ZavikTestLiveObjects(), 0x08u) << "only the multi-select lookup waits for unloading";
  EXPECT_STREQ(lib_->ZavikTestReleaseLog(),
               "TF_PesquisaGlobal\nTF_PesquisaGlobal2\nTF_PesquisaGlobal5\nTF_Erro\nTDataModule_Library\n")
      << "each reference cleared before its object is freed, in this order";
  // LibExit neither closes the host's connection nor leaves a transaction open on it.
  EXPECT_EQ(value("select 1"), "1") << "the host's connection is the host's to close";
  EXPECT_EQ(PQtransactionStatus(host_), PQTRANS_IDLE);

  // After LibExit the library refuses further calls and names LibExit in its error, and the active
  // language reads 0.
  EXPECT_NE(lib_->DBSync(nullptr, &handle_, nullptr), 0);
  EXPECT_NE(std::string(lib_->ZavikLastError()).find("LibExit"), std::string::npos) << lib_->ZavikLastError();
  EXPECT_NE(lib_->LibExit(), 0);
  EXPECT_EQ(lib_->ZavikTestActiveLanguage(), 0);
}

}  // namespace
}  // namespace zavik::test
