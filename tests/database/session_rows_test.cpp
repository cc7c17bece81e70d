// Session-private rows (the host's hand-over rows, the accounting inconsistencies), the
// online accounting posting, and what the application role may do.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "pg_session.h"

namespace zavik::test::db {
namespace {

// Checks rows that belong to one database session, the online accounting posting, and the
// application role. Hand-over rows are inserted with a name, a text value and a number value. The
// library reads back names starting with *BDE* ordered by the number, then deletes them, and other
// sessions never see them. The inconsistency tests run a posting that fails, record the failure,
// list it and reset it, and the list depends on that order of calls. Every test opens its own DEMO
// sessions, and its writes are either rolled back or cleared with the reset.
const std::string kInsertHandOver =
    R"(insert into "ZAVIK"."ZAVIK_SESSION" ("NAME", "C_VALUE", "N_VALUE") values ($1, $2, $3))";
// What the library reads and then deletes after the host attached it.
const std::string kReadHandOver =
    R"(select "NAME" from "ZAVIK"."ZAVIK_SESSION" where "NAME" like '*BDE*%' order by "N_VALUE")";
// In LIKE, only % is a wildcard here; the asterisks match literally, so rows such as OUTRO survive
// this delete.
const std::string kDeleteHandOver = R"(delete from "ZAVIK"."ZAVIK_SESSION" where "NAME" like '*BDE*%')";

TEST(HandOverRows, EachSessionSeesAndDeletesOnlyItsOwn) {
  PgSession host("DEMO");
  PgSession other("DEMO");
  host.exec(kInsertHandOver, {"*BDE*LANGUAGE", "2", "2"});
  host.exec(kInsertHandOver, {"*BDE*DEFAULT COMPANY", "3", "1"});
  host.exec(kInsertHandOver, {"OUTRO", "x", "3"});

  // Ordered by N_VALUE, DEFAULT COMPANY (1) comes before LANGUAGE (2). OUTRO fails the pattern.
  EXPECT_EQ(host.column(kReadHandOver), (std::vector<std::string>{"*BDE*DEFAULT COMPANY", "*BDE*LANGUAGE"}));
  EXPECT_TRUE(other.column(kReadHandOver).empty());
  // The other session's delete finds none of the host's rows, so the host still has two.
  other.exec(kDeleteHandOver);
  EXPECT_EQ(host.column(kReadHandOver).size(), 2u);

  host.exec(kDeleteHandOver);
  EXPECT_TRUE(host.column(kReadHandOver).empty());
  EXPECT_EQ(host.column(R"(select "NAME" from "ZAVIK"."ZAVIK_SESSION")"), std::vector<std::string>{"OUTRO"});
}

TEST(HandOverRows, SelectStarGivesTheThreeColumnsOfTheContract) {
  PgSession session("DEMO");
  const Result result = session.run(R"(select * from "ZAVIK"."ZAVIK_SESSION")");
  // The check is exact: a fourth column or a different order would break the three-column
  // contract.
  ASSERT_EQ(PQnfields(result.get()), 3);
  EXPECT_STREQ(PQfname(result.get(), 0), "NAME");
  EXPECT_STREQ(PQfname(result.get(), 1), "C_VALUE");
  EXPECT_STREQ(PQfname(result.get(), 2), "N_VALUE");
}

TEST(HandOverRows, RowsOfAnEndedSessionAreDroppedWhenNewRowsArrive) {
  PgSession admin;
  std::string ended;
  std::string pid;
  {
    PgSession host("DEMO");
    host.exec(kInsertHandOver, {"*BDE*LANGUAGE", "1", "1"});
    // value_or("") leaves an empty key if the function answers null; the count below would then
    // find no rows.
    ended = host.value(R"(select "ZAVIK"."ID_SESSAO"())").value_or("");
    pid = host.value("select pg_backend_pid()::text").value_or("");
  }
  // The server ends a backend shortly after its client leaves.
  for (int i = 0; i < 100 && admin.value("select count(*)::text from pg_stat_activity where pid = $1", {pid}) != "0";
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string count = R"(select count(*)::text from "ZAVIK"."ZAVIK_SESSION_DADOS" where "SESSAO" = $1)";
  // The ended session's row is still stored, so nothing removes it at disconnect.
  EXPECT_EQ(admin.value(count, {ended}), "1");
  PgSession next("DEMO");
  next.exec(kInsertHandOver, {"*BDE*LANGUAGE", "3", "1"});
  // Another session's insert is what clears the ended session's row.
  EXPECT_EQ(admin.value(count, {ended}), "0");
}

// What the error presenter runs after an error that mentions CTB_ONLINE.
const std::string kRecord = R"(select "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$GRAVA_INCONSISTENCIA"())";
// Only the first 250 characters of each error are kept. The order by date, kind and text keeps the
// expected lists stable.
const std::string kList =
    R"(select i."CHAVE" || '|' || i."ESPECIE" || '|' || i."DOCUMENTO" || '|' || i."CODIGO_EMPRESA" || '|' ||
              substr(i."DESCRICAO_ERRO", 1, 250)
         from "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO" i order by i."DATA", i."ESPECIE", i."DESCRICAO_ERRO")";
const std::string kReset = R"(select "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA"())";
const std::string kDeleteRecorded = R"(delete from "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO")";
// The parameter is the accounting document id; documents 9001 and 9003 fail, and 9002 posts.
const std::string kPost = R"(select "ZAVIK_FIS"."PKG_CONTABILIZACAO$CONTABILIZA"($1))";

TEST(AccountingInconsistencies, AFailedPostingIsRecordedListedAndResetForItsSessionOnly) {
  PgSession user("DEMO");
  PgSession other("DEMO");
  EXPECT_NE(user.error(kPost, {"9001"}).find("CTB_ONLINE"), std::string::npos);

  user.exec(kRecord);
  EXPECT_EQ(user.column(kList),
            (std::vector<std::string>{
                "9001|REQ|REQ-000123|1|Conta contábil 1105 (crédito) é sintética: só contas analíticas recebem lançamentos.",
                "9001|REQ|REQ-000123|1|Conta contábil 3101001 (débito) exige objeto de custo."}));
  // Recording in another session finds nothing, because the failure belongs to the session that
  // posted.
  other.exec(kRecord);
  EXPECT_TRUE(other.column(kList).empty());

  user.exec(kReset);
  user.exec(kDeleteRecorded);
  EXPECT_TRUE(user.column(kList).empty());
  // After reset, recording again adds nothing; deleting the rows alone would not be enough.
  user.exec(kRecord);
  EXPECT_TRUE(user.column(kList).empty()) << "the reset forgets the failed posting";
}

TEST(AccountingInconsistencies, ARolledBackPostingIsStillRemembered) {
  PgSession user("DEMO");
  user.exec("begin");
  // The failure is remembered across the rollback below, so recording afterwards still lists its
  // two errors.
  EXPECT_NE(user.error(kPost, {"9003"}).find("CTB_ONLINE"), std::string::npos);
  user.exec("rollback");
  user.exec(kRecord);
  EXPECT_EQ(user.column(kList),
            (std::vector<std::string>{
                "9003|NF|NF-55871|2|Objeto de custo 1006 não permitido para a conta contábil 3101001 (débito).",
                "9003|NF|NF-55871|2|Valor do lançamento deve ser maior que zero."}));
  user.exec(kReset);
}

TEST(AccountingPosting, AConsistentDocumentGetsItsDebitAndCreditOnce) {
  PgSession user("DEMO");
  user.exec("begin");
  user.exec(kPost, {"9002"});
  // Sorting NATUREZA descending puts D before C. Both lines carry the same 120.50 and the same
  // cost object.
  EXPECT_EQ(user.column(R"(select l."NATUREZA" || ' ' || c."CONTA" || ' ' || l."VALOR" || ' ' || coalesce(l."CODIGO_OBJETO_CUSTO"::text, '-')
                             from "ZAVIK_FIS"."LANCAMENTO_CONTABIL" l
                             join "ZAVIK_FIS"."CONTA_CONTABIL" c on c."CODIGO_CONTA_CONTABIL" = l."CODIGO_CONTA_CONTABIL"
                            where l."ID_DOCUMENTO_CONTABIL" = 9002 order by l."NATUREZA" desc)"),
            (std::vector<std::string>{"D 3101002 120.50 1002", "C 1105002 120.50 1002"}));
  EXPECT_EQ(user.value(R"(select "USUARIO_CONTABILIZACAO" from "ZAVIK_FIS"."DOCUMENTO_CONTABIL" where "ID_DOCUMENTO_CONTABIL" = 9002)"),
            "DEMO");
  // A second posting of the same document fails, so it is posted once.
  EXPECT_NE(user.error(kPost, {"9002"}).find("CTB_ONLINE"), std::string::npos);
  user.exec("rollback");
  user.exec(kReset);
}

// A demo user with the application role enabled (as the library does after connecting)
// does the day-to-day work of the screens.
TEST(ApplicationRole, CoversTheWorkOfTheScreens) {
  PgSession user("DEMO");
  user.exec("begin");
  // set local keeps the role only until the rollback at the end, so the session returns to DEMO.
  user.exec(R"(set local role "ZAVIK_USER")");
  const std::vector<std::string> statements = {
      R"(insert into "ZAVIK_MAT"."SOLICITACAO_LOTE" ("ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA_SOLICITACAO", "DESCRICAO")
         values (nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"'), 1, oracle.sysdate(), 'TESTE'))",
      R"(insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "ID_SOLICITACAO_LOTE",
         "CODIGO_EMPRESA", "CODIGO_MATERIAL", "QUANTIDADE") values (2099, nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA"'),
         currval('"ZAVIK_MAT"."SQ_SOLICITACAO_LOTE"'), 1, 10001, 2))",
      R"(insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS" ("ID_SOLICITACAO_COMPRA_ANEXOS", "ANO_SOLICITACAO",
         "NUMERO_SOLICITACAO", "NOME_ARQUIVO", "ANEXO") values (nextval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA_ANEXOS"'),
         2099, currval('"ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA"'), 'a.txt', '\x41'))",
      R"(update "ZAVIK_MAT"."SOLICITACAO_LOTE" set "RELATORIO_APROVACAO" = '\x25504446' where "ID_SOLICITACAO_LOTE" = 1)",
      R"(delete from "ZAVIK_MAT"."SOLICITACAO_COMPRA" where "ANO_SOLICITACAO" = 2099)",
      R"(insert into "ZAVIK"."ZAVIK_SESSION" ("NAME", "C_VALUE", "N_VALUE") values ('*BDE*LANGUAGE', '1', 1))",
      R"(select * from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO", "ZAVIK_MAT"."V_ALMOXARIFADO", "ZAVIK"."CONFIG_ZAVIK" limit 1)",
      R"(select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(2), "ZAVIK"."SET_NLS_PARAMETERS"(), "ZAVIK_MAT"."CUSTO_MEDIO"(10001, oracle.sysdate(), 1))",
  };
  // Covers sequences linking lot, request and attachment through currval, bytea writes, a delete,
  // a hand-over row, views and functions.
  for (const auto& statement : statements) user.exec(statement);
  user.exec("rollback");
}

TEST(ApplicationRole, AWrongRolePasswordIsRefused) {
  PgSession user("DEMO");
  const std::string raw = user.error(R"(select "ZAVIK"."SET_ROLE_IDENTIFIED"('ZAVIK_USER', 'SENHA ERRADA'))");
  EXPECT_NE(raw.find("ORA-01979"), std::string::npos) << raw;
  // The refused call leaves current_user unchanged.
  EXPECT_EQ(user.value("select current_user::text"), "DEMO");
}

}  // namespace
}  // namespace zavik::test::db
