// The server functions answer from rows: each case sets up its own material, movements,
// orders and requests (in a transaction that is rolled back) and compares the function's
// result with what those rows say.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pg_session.h"

namespace zavik::test::db {
namespace {

// Checks server-side SQL functions by running each expression in a PgSession and comparing its
// text result with the answer the rows imply. Case pairs an expression with its expected value,
// and expectCases compares the two numerically. The StockAndPurchases fixture opens a transaction
// in SetUp, inserts one material with its stock, movements, purchase orders and requests, and
// rolls everything back in TearDown, so each TEST_F sees only those rows. The remaining tests open
// sessions under different login roles and check rights, visible companies, the current company,
// date settings and per-user views.
struct Case {
  std::string expression;
  std::optional<std::string> expected;  // nullopt: SQL null
};

// Each case costs one query, plus a second only when a value is expected. A null result is
// compared as nullopt, so a null expected value only matches a null answer. The expression is
// streamed into the failure message so a failing case can be told apart from the others in the
// list.
void expectCases(PgSession& session, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // Numbers are compared as numbers: 12 and 12.0000 are the same answer.
    const auto got = session.value("select trim_scale((" + c.expression + ")::numeric)::text");
    // The expected text goes through the same cast and trim on the server as a bound parameter, so
    // both sides are normalised by the same rules.
    const auto want = c.expected ? session.value("select trim_scale($1::numeric)::text", {c.expected}) : std::nullopt;
    EXPECT_EQ(got, want) << c.expression;
  }
}

// Material 99001 of group ROLAMENTOS, registered in warehouses 101 and 102 (company 1)
// and 201 (company 2), with a known history in 2024.
class StockAndPurchases : public ::testing::Test {
 protected:
  // The begin here pairs with the rollback in TearDown. Every insert below belongs to that one
  // transaction and is gone before the next test.
  void SetUp() override {
    session_.exec("begin");
    session_.exec(R"(insert into "ZAVIK_MAT"."MATERIAL" ("CODIGO_MATERIAL", "NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO",
        "CODIGO_UNIDADE_MEDIDA", "CODIGO_IDENTIFICACAO", "CODIGO_ALMOXARIFADO", "DATA_VISTO")
        values (99001, 'MATERIAL DE TESTE', 1, 1, 'PC', 2, 101, '2023-01-01'))");
    // Stock rows in all three warehouses. Every movement below carries CODIGO_EMPRESA 0, so the
    // per-company expectations can only come from the warehouse of each movement.
    session_.exec(R"(insert into "ZAVIK_MAT"."ESTOQUE" ("CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO")
        values (99001, 101), (99001, 102), (99001, 201))");
    // Moving average for company 1: 10 @ 10.00 -> 10.00; 5 @ 12.00 over 10 -> 10.6667;
    // 6 @ 20.00 over 11 -> 13.9608.
    session_.exec(R"(insert into "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
        ("CODIGO_EMPRESA", "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "DATA", "TIPO_MOVIMENTO", "QUANTIDADE", "VALOR_UNITARIO")
        select 0, a, 99001, d::timestamp, t, q, v from (values
          (101, '2024-01-10 08:00', 'E', 10, 10.00), (201, '2024-01-12 08:00', 'E', 8, 30.00),
          (102, '2024-01-15 08:00', 'E', 5, 12.00),  (101, '2024-02-05 10:00', 'S', 4, null),
          (101, '2024-02-20 08:00', 'E', 6, 20.00),  (101, '2024-03-10 10:00', 'S', 3, null),
          (201, '2024-03-15 10:00', 'S', 7, null),   (102, '2024-03-20 10:00', 'S', 1, null),
          (101, '2024-03-31 23:00', 'S', 2, null),   (101, '2024-04-15 10:00', 'S', 5, null)) m(a, d, t, q, v)
        order by d)");
    // Order statuses A, P, C and R for company 1, and one A order for company 2. The tests show C
    // orders are ignored for price and pending quantity. Order 99902 is issued at 15:00, which the
    // same-day price case relies on.
    session_.exec(R"(insert into "ZAVIK_MAT"."ORDEM_COMPRA"
        ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "CODIGO_EMPRESA", "DATA_EMISSAO", "FORNECEDOR", "SITUACAO") values
        (2024, 99901, 1, '2024-01-05', 'F', 'A'), (2024, 99902, 1, '2024-03-02 15:00', 'F', 'P'),
        (2024, 99903, 1, '2024-05-01', 'F', 'C'), (2024, 99904, 1, '2024-02-01', 'F', 'R'),
        (2024, 99905, 2, '2024-02-10', 'F', 'A'))");
    // Each order has one item for the material. QUANTIDADE minus QUANTIDADE_RECEBIDA is what the
    // order still owes: 15, 6, 50, 0 and 9.
    session_.exec(R"(insert into "ZAVIK_MAT"."ORDEM_COMPRA_ITEM"
        ("ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "ITEM", "CODIGO_MATERIAL", "QUANTIDADE", "QUANTIDADE_RECEBIDA", "VALOR_UNITARIO") values
        (2024, 99901, 1, 99001, 20, 5, 9.50), (2024, 99902, 1, 99001, 10, 4, 11.25),
        (2024, 99903, 1, 99001, 50, 0, 1.00), (2024, 99904, 1, 99001, 7, 7, 10.00),
        (2024, 99905, 1, 99001, 9, 0, 50.00))");
    // Pending in warehouse 101 up to 31/03: requests 1 (5) and 2 (7).
    session_.exec(R"(insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA"
        ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "CODIGO_EMPRESA", "DATA", "CODIGO_MATERIAL", "QUANTIDADE",
         "CODIGO_ALMOXARIFADO", "APROVADO", "ORDEM_COMPRA", "DATA_BAIXA", "ID_ITEM_COMPRA")
        select 2099, n, e, d::timestamp, 99001, q, a, ap, oc, b::timestamp,
               case when item then (select i."ID_ITEM_COMPRA" from "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" i
                                     where i."NUMERO_ORDEM_COMPRA" = 99904) end
          from (values
            (1, 1, '2024-03-01 15:00', 5, 101, 'P', 0, null, false),
            (2, 1, '2024-03-02 09:00', 7, 101, 'S', 0, null, false),
            (3, 1, '2024-03-03 09:00', 100, 101, 'N', 0, null, false),
            (4, 1, '2024-03-04 09:00', 11, 101, 'S', 99901, null, false),
            (5, 1, '2024-03-05 09:00', 13, 101, 'S', 0, '2024-03-20', false),
            (6, 1, '2024-03-06 09:00', 17, 102, 'P', 0, null, false),
            (7, 1, '2024-04-01 18:00', 19, 101, 'P', 0, null, false),
            (8, 2, '2024-03-01 09:00', 23, 201, 'P', 0, null, false),
            (9, 1, '2024-03-07 09:00', 29, 101, 'S', 0, null, true)) r(n, e, d, q, a, ap, oc, b, item))");
  }

  // Discards everything SetUp inserted, including the sequence-free test keys, so fixed codes such
  // as 99001 can be reused by every test.
  void TearDown() override { session_.exec("rollback"); }

  // One session per test; the transaction opened in SetUp lives on it.
  PgSession session_;
};

// Warehouse 101 runs +10, -4, +6, -3, -2 (at 03-31 23:00), -5. At exactly 23:00 the balance is 7,
// so the moment itself is included; one second earlier it is 9. Warehouse 102 gives 5-1=4, and 201
// gives 8-7=1.
TEST_F(StockAndPurchases, StockBalanceCountsMovementsUpToTheMomentInItsWarehouse) {
  expectCases(session_, {
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 101, '2024-03-31 23:00'))", "7"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 101, '2024-03-31 22:59:59'))", "9"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 101, '2024-12-31'))", "2"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 102, '2024-12-31'))", "4"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 201, '2024-12-31'))", "1"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(99001, 101, '2023-12-31'))", "0"},
  });
}

// March issues for company 1 are 3 (101), 1 (102) and 2 (101 at 23:00), totalling 6. Ending at
// 22:59:59 drops the last one, giving 4. Equal ends at 03-10 10:00 still catch the 3, so both ends
// are inclusive.
TEST_F(StockAndPurchases, IssuesAddUpTheCompanysWarehousesWithinBothEnds) {
  expectCases(session_, {
      {R"("ZAVIK_MAT"."SAIDAS"(99001, '2024-03-01', '2024-03-31 23:59:59', 1))", "6"},
      {R"("ZAVIK_MAT"."SAIDAS"(99001, '2024-03-01', '2024-03-31 22:59:59', 1))", "4"},
      {R"("ZAVIK_MAT"."SAIDAS"(99001, '2024-03-10 10:00', '2024-03-10 10:00', 1))", "3"},
      {R"("ZAVIK_MAT"."SAIDAS"(99001, '2024-03-01', '2024-03-31 23:59:59', 2))", "7"},
      {R"("ZAVIK_MAT"."SAIDAS"(99001, '2024-01-01', '2024-01-31', 1))", "0"},
  });
}

// Company 2 has only the 7 issued in March, so from 04-02 the mean is (0+0+7)/3 = 2.3333. Expected
// values carry four decimals.
TEST_F(StockAndPurchases, QuarterlyConsumptionIsTheMeanOfTheThreeMonthsBefore) {
  expectCases(session_, {
      // February 4, March 6, April 5.
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(99001, '2024-05-20', 1))", "5"},
      // January 0, February 4, March 6 (the month of the date itself does not count).
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(99001, '2024-04-30 23:00', 1))", "3.3333"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(99001, '2024-04-02', 2))", "2.3333"},
  });
}

// Before 01-10 there is no receipt, so the result is null. The 01-12 receipt is in warehouse 201
// and does not touch company 1. The arithmetic is 160/15 = 10.6667. After issuing 4 the stock is
// 11, then (11*10.6667+120)/17 = 13.9608. Company 2 has a single receipt at 30.
TEST_F(StockAndPurchases, AverageCostFollowsReceiptsInDateOrder) {
  expectCases(session_, {
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(99001, '2024-01-09', 1))", std::nullopt},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(99001, '2024-01-12', 1))", "10"},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(99001, '2024-01-31', 1))", "10.6667"},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(99001, '2024-03-01', 1))", "13.9608"},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(99001, '2024-03-01', 2))", "30"},
  });
}

// 01-04 precedes every order, so the result is null. At 02-15 the latest is 99904 from 02-01
// (status R) at 10.00. At 06-01, order 99903 (05-01, status C) is skipped, leaving 11.25 from
// 99902. Company 2 sees only 99905.
TEST_F(StockAndPurchases, LastPurchasePriceIgnoresCancelledOrdersAndLaterOnes) {
  expectCases(session_, {
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-01-04', 1))", std::nullopt},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-01-31', 1))", "9.50"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-02-15', 1))", "10.00"},
      // An order of the same day counts, whatever its hour.
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-03-02 08:00', 1))", "11.25"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-06-01', 1))", "11.25"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(99001, '2024-06-01', 2))", "50"},
  });
}

// Company 1: 99901 owes 15 and 99902 owes 6, giving 21. Cancelled 99903 and fully received 99904
// add nothing. Company 2 owes 9. Company 0 gives 21+9=30, so zero stands for all companies.
TEST_F(StockAndPurchases, PendingOrderQuantityIsWhatOpenOrdersStillOwe) {
  expectCases(session_, {
      {R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(99001, 1))", "21"},
      {R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(99001, 2))", "9"},
      {R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(99001, 0))", "30"},
  });
}

// Requests 3, 4, 5 and 9 never count: they carry approval N, an order number, a DATA_BAIXA or a
// purchase item. Warehouse 101 at 03-31 gives 5+7=12. Warehouse 0 adds request 6 (17) for 29, and
// company 0 adds request 8 (23) for 52. At 04-01 00:00, request 7 from 18:00 that day counts,
// giving 31. Passing request 2099/1 as the edited one leaves 7.
TEST_F(StockAndPurchases, PendingRequestQuantityLeavesOutSettledRequestsAndTheEditedOne) {
  const std::string f = R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO")";
  expectCases(session_, {
      {f + "(99001, 101, 1, '2024-03-31', null, null)", "12"},
      {f + "(99001, 0, 1, '2024-03-31', null, null)", "29"},
      {f + "(99001, 0, 0, '2024-03-31', null, null)", "52"},
      {f + "(99001, 101, 1, '2024-04-01 00:00', null, null)", "31"},
      {f + "(99001, 101, 1, '2024-03-31', 2099, 1)", "7"},
      {f + "(99001, 101, 1, '2024-02-29', null, null)", "0"},
  });
}

// Runs without a login role and uses account rows that already exist in the database. Unknown and
// null codes answer 0 rather than raising.
TEST(AccountTree, SubAccountsMakeAnAccountSynthetic) {
  PgSession session;
  const std::string f = R"("ZAVIK_FIS"."PKG_CONTA_CONTABIL$POSSUI_FILHOS")";
  expectCases(session, {
      {f + "(112)", "1"},  // 3.1.01 MATERIAIS DE CONSUMO
      {f + "(113)", "0"},  // 3.1.01.001 MATERIAL DE MANUTENCAO
      {f + "(999999)", "0"},
      {f + "(null)", "0"},
  });
}

// Null or unknown codes answer as Oracle's functions do: null for null arguments, zero
// (or null for prices) for codes without rows. Nothing raises.
TEST(BadInput, NullAndUnknownCodesGiveNullOrZero) {
  // Runs as DEMO on existing data, where 424242 stands for codes without rows. A null warehouse in
  // QUANTIDADE_SOLICITACAO answers 0, while a null material answers null. PERMISSAO_EMPRESA
  // answers 0 even for null.
  PgSession session("DEMO");
  expectCases(session, {
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(null, 101, oracle.sysdate()))", std::nullopt},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(424242, 101, oracle.sysdate()))", "0"},
      {R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(10001, null, oracle.sysdate()))", std::nullopt},
      {R"("ZAVIK_MAT"."SAIDAS"(424242, trunc(oracle.sysdate(), 'MONTH'), oracle.sysdate(), 1))", "0"},
      {R"("ZAVIK_MAT"."SAIDAS"(10001, null, oracle.sysdate(), 1))", std::nullopt},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(424242, oracle.sysdate(), 1))", std::nullopt},
      {R"("ZAVIK_MAT"."CUSTO_MEDIO"(10001, oracle.sysdate(), 424242))", std::nullopt},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(424242, oracle.sysdate(), 1))", "0"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(null, oracle.sysdate(), 1))", std::nullopt},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(424242, 0, 0, oracle.sysdate(), null, null))", "0"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(null, 0, 0, oracle.sysdate(), null, null))", std::nullopt},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(10001, null, 1, oracle.sysdate(), null, null))", "0"},
      {R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(424242, oracle.sysdate(), 1))", std::nullopt},
      {R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(424242, 1))", "0"},
      {R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(10001, null))", std::nullopt},
      {R"("ZAVIK"."PERMISSAO_EMPRESA"(null))", "0"},
      {R"("ZAVIK"."PERMISSAO_EMPRESA"(424242))", "0"},
      {R"("ZAVIK"."PKG_ERRO$MENSAGEM_ERRO"(null))", std::nullopt},
  });
}

// Rights, visible companies and default company per login role.
struct UserRights {
  // Flags are compared as the text of the function results, "0" or "1", not as booleans.
  std::string role;
  std::string noInsert, noUpdate, noDelete;
  std::vector<std::string> companies;
  std::optional<std::string> defaultCompany;
};

TEST(UserRights, FlagsCompaniesAndDefaultCompanyComeFromTheUsersRows) {
  const std::vector<UserRights> users = {
      {"DEMO", "0", "0", "0", {"1", "2", "3", "5"}, "1"},
      {"DEMO_SEM_INCLUSAO", "1", "0", "0", {"1", "2"}, "1"},
      {"DEMO_SEM_ALTERACAO", "0", "1", "0", {"1"}, "1"},
      {"DEMO_SEM_EXCLUSAO", "0", "0", "1", {"1", "2"}, "1"},
      {"DEMO_SOLICITANTE", "0", "0", "0", {"1"}, "1"},
      // A login role that is not a registered user is refused everything.
      {"DEMO_SEM_CADASTRO", "1", "1", "1", {}, std::nullopt},
  };
  // Each role gets a fresh session, and SCOPED_TRACE tags any failure with that role.
  for (const auto& user : users) {
    SCOPED_TRACE(user.role);
    PgSession session(user.role);
    EXPECT_EQ(session.value(R"(select "ZAVIK"."USUARIO_ATUAL"())"), user.role);
    EXPECT_EQ(session.value(R"(select "ZAVIK"."PKG_ZAVIK$GET_NO_INSERT"()::text)"), user.noInsert);
    EXPECT_EQ(session.value(R"(select "ZAVIK"."PKG_ZAVIK$GET_NO_UPDATE"()::text)"), user.noUpdate);
    EXPECT_EQ(session.value(R"(select "ZAVIK"."PKG_ZAVIK$GET_NO_DELETE"()::text)"), user.noDelete);
    // Visible companies are found by asking PERMISSAO_EMPRESA about every row of EMPRESA, in code
    // order.
    EXPECT_EQ(session.column(R"(select e."CODIGO_EMPRESA"::text from "ZAVIK_FIS"."EMPRESA" e
                                 where "ZAVIK"."PERMISSAO_EMPRESA"(e."CODIGO_EMPRESA") = 1
                                 order by e."CODIGO_EMPRESA")"),
              user.companies);
    EXPECT_EQ(session.value(R"(select "ZAVIK"."PKG_ZAVIK$GET_EMPRESA"()::text)"), user.defaultCompany);
  }
}

// A session opened without a role sees all 5 companies, one more than DEMO's four, and has no
// delete restriction.
TEST(UserRights, TheClustersSuperuserAdministersEveryCompany) {
  PgSession session;
  EXPECT_EQ(session.value(R"(select "ZAVIK"."PKG_ZAVIK$GET_NO_DELETE"()::text)"), "0");
  EXPECT_EQ(session.value(R"(select count(*)::text from "ZAVIK_FIS"."EMPRESA" e
                              where "ZAVIK"."PERMISSAO_EMPRESA"(e."CODIGO_EMPRESA") = 1)"),
            "5");
}

// Two sessions under the same role show the chosen company is per session: the other session keeps
// default 1. Passing null restores 1.
TEST(CurrentCompany, SetEmpresaHoldsForTheSessionAndNullGoesBackToTheDefault) {
  PgSession session("DEMO");
  PgSession other("DEMO");
  const std::string get = R"(select "ZAVIK"."PKG_ZAVIK$GET_EMPRESA"()::text)";
  session.exec(R"(select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(3))");
  EXPECT_EQ(session.value(get), "3");
  EXPECT_EQ(other.value(get), "1");
  session.exec(R"(select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(null))");
  EXPECT_EQ(session.value(get), "1");
}

TEST(SessionSettings, SetNlsParametersReadsDatesDayFirst) {
  PgSession session("DEMO");
  // After the call, '03/04/2024' is read day first, as 3 April.
  session.exec(R"(select "ZAVIK"."SET_NLS_PARAMETERS"())");
  EXPECT_EQ(session.value("select '03/04/2024'::pg_catalog.date::text"), "2024-04-03");
}

// What each user's warehouse list holds.
TEST(UserViews, WarehousesAreThoseOfTheUsersCompaniesAndOwnList) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"DEMO", {"101", "102", "103", "201", "301", "501"}},
      {"DEMO_SEM_ALTERACAO", {"101", "102", "103"}},
      {"DEMO_SOLICITANTE", {"101", "103"}},
      {"DEMO_SEM_CADASTRO", {}},
  };
  // Each role's view is checked in its own session, sorted so the comparison does not depend on
  // row order.
  for (const auto& [role, warehouses] : cases) {
    PgSession session(role);
    EXPECT_EQ(session.column(R"(select "CODIGO_ALMOXARIFADO"::text from "ZAVIK_MAT"."V_ALMOXARIFADO" order by 1)"),
              warehouses)
        << role;
  }
}

// The session without a role sees requests of all five companies; DEMO loses company 4 in the user
// view.
TEST(UserViews, RequestsOfCompaniesTheUserMayNotSeeAreLeftOut) {
  PgSession demo("DEMO");
  PgSession admin;
  const std::string companies =
      R"(select distinct "CODIGO_EMPRESA"::text from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO" order by 1)";
  EXPECT_EQ(demo.column(companies), (std::vector<std::string>{"1", "2", "3", "5"}));
  EXPECT_EQ(admin.column(companies), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(demo.value(R"(select count(*)::text from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO" where "CODIGO_EMPRESA" = 4)"),
            admin.value(R"(select count(*)::text from "ZAVIK_MAT"."SOLICITACAO_COMPRA" where "CODIGO_EMPRESA" = 4)"));
}

}  // namespace
}  // namespace zavik::test::db
