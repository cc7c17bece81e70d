// zavik-db create NAME --large N: N more requests, in the shape performance work needs.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <string>

#include "pg_session.h"
#include "support/test_database.h"

namespace zavik::test::db {
namespace {

// The generated database is built once for the whole suite. The process id in its name keeps
// concurrent runs apart. Each test then opens its own libpq connection to it.
class LargeVolume : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    name_ = "test_database_large_" + std::to_string(getpid());
    // Removes any database left behind under the same name. Its output and a failure to drop are
    // ignored.
    runZavikDb("drop " + name_ + " >/dev/null 2>&1");
    // Only an exit status of zero counts as created. TearDownTestSuite relies on this to decide
    // whether to drop.
    created_ = runZavikDb("create " + name_ + " --large " + std::to_string(kRequests)) == 0;
  }
  static void TearDownTestSuite() {
    if (created_) runZavikDb("drop " + name_);
  }

  // Every test fails at once when the suite could not create the database, instead of failing on
  // the connection.
  void SetUp() override {
    ASSERT_TRUE(created_) << "zavik-db could not create " << name_;
    conn_ = PQconnectdb(("dbname=" + name_).c_str());
    ASSERT_EQ(PQstatus(conn_), CONNECTION_OK) << PQerrorMessage(conn_);
  }
  void TearDown() override { PQfinish(conn_); }

  // Returns the first column of the first row as text, which is why the queries cast to text. A
  // failed query records a failure and yields an empty string.
  std::string value(const std::string& sql) {
    Result result(PQexec(conn_, sql.c_str()), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      ADD_FAILURE() << PQresultErrorMessage(result.get()) << "\n" << sql;
      return {};
    }
    return PQgetvalue(result.get(), 0, 0);
  }

  static constexpr int kRequests = 3000;
  static inline std::string name_;
  static inline bool created_ = false;
  PGconn* conn_ = nullptr;
};

// The generated requests are those above the demo's own numbers.
const std::string kGenerated = R"("ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."NUMERO_SOLICITACAO" > 38)";

TEST_F(LargeVolume, AddsExactlyTheRequestedNumberOfRequests) {
  EXPECT_EQ(value("select count(*)::text from " + kGenerated), std::to_string(kRequests));
}

// 7/10 of 3000 is 2100 requests tied to a batch. Batches with id above 14 are the generated ones.
// Each must hold 1 to 30 lines, and there must be more than 50 of them.
TEST_F(LargeVolume, PutsSevenTenthsInBatchesOfOneToThirtyLines) {
  EXPECT_EQ(value("select count(*)::text from " + kGenerated + R"( and s."ID_SOLICITACAO_LOTE" is not null)"),
            std::to_string(kRequests * 7 / 10));
  EXPECT_EQ(value(R"(select (min(n) >= 1 and max(n) <= 30 and count(*) > 50)::text from (
                      select count(*) n from )" + kGenerated +
                  R"( and s."ID_SOLICITACAO_LOTE" > 14 group by s."ID_SOLICITACAO_LOTE") b)"),
            "true");
  // A batch's lines share its company, warehouse, requester and date.
  EXPECT_EQ(value(R"(select count(*)::text from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
                     join "ZAVIK_MAT"."SOLICITACAO_LOTE" l on l."ID_SOLICITACAO_LOTE" = s."ID_SOLICITACAO_LOTE"
                    where l."ID_SOLICITACAO_LOTE" > 14 and (s."CODIGO_EMPRESA" <> l."CODIGO_EMPRESA"
                       or s."CODIGO_ALMOXARIFADO" <> l."CODIGO_ALMOXARIFADO" or s."CODIGO_FUNCIONARIO" <> l."CODIGO_FUNCIONARIO"
                       or trunc(s."DATA") <> trunc(l."DATA_SOLICITACAO")))"),
            "0");
}

// The dates must fall within the last 1096 days and no later than today, with at least one in the
// last 30 days. The open-requests view must show 6 distinct situations among the generated
// numbers.
TEST_F(LargeVolume, SpreadsOverFiveCompaniesThreeYearsAndEverySituation) {
  EXPECT_EQ(value("select count(distinct s.\"CODIGO_EMPRESA\")::text from " + kGenerated), "5");
  EXPECT_EQ(value(R"(select (min(s."DATA") >= current_date - 1096 and max(s."DATA") < current_date + 1
                         and max(s."DATA") >= current_date - 30)::text from )" + kGenerated),
            "true");
  EXPECT_EQ(value(R"(select count(distinct v."SITUACAO")::text from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO" v
                     where v."NUMERO_SOLICITACAO" > 38)"),
            "6");
}

// nextval consumes one value of each sequence. Being above the current maximum key means the next
// insert through the sequence cannot collide with a generated row.
TEST_F(LargeVolume, LeavesTheSequencesPastTheGeneratedKeys) {
  EXPECT_EQ(value(R"(select (nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA"') > max("NUMERO_SOLICITACAO"))::text
                       from "ZAVIK_MAT"."SOLICITACAO_COMPRA")"),
            "true");
  EXPECT_EQ(value(R"(select (nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"') > max("ID_SOLICITACAO_LOTE"))::text
                       from "ZAVIK_MAT"."SOLICITACAO_LOTE")"),
            "true");
}

}  // namespace
}  // namespace zavik::test::db
