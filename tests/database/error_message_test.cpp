// pkg_erro.mensagem_erro turns the raw text of each class of server error into the
// message the user reads: real errors provoked on the server, and Oracle-style texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pg_session.h"

namespace zavik::test::db {
namespace {

// Sends the raw text as the only parameter of the server's translation function, with nullopt
// going as SQL null. The result is nullopt when the function returns null, and also when the call
// fails, in which case PgSession::value has already recorded a test failure.
std::optional<std::string> messageFor(PgSession& session, const std::optional<std::string>& raw) {
  return session.value(R"(select "ZAVIK"."PKG_ERRO$MENSAGEM_ERRO"($1))", {raw});
}

// One server error to provoke. The statement must fail. The text the client receives for it must
// translate to message exactly. The label in what names the case in the trace of any failed
// expectation.
struct ProvokedError {
  std::string what;
  std::string role;  // empty: the cluster's superuser
  std::string statement;
  std::string message;
};

// The update cases and the unique-key insert rely on the request with year 2099 and number 990001
// that the test inserts first. The limits are worked into the texts: repeat('X', 61) is one past
// the 60 characters MARCA accepts, and 1e12 has 13 integer digits against the 11 allowed. Only the
// DEMO case runs on a separate connection, so it does not see the admin transaction.
const std::vector<ProvokedError> kProvokedErrors = {
    {"unique key", "",
     R"(insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "CODIGO_EMPRESA",
        "CODIGO_MATERIAL", "QUANTIDADE") values (2099, 990001, 1, 10001, 1))",
     "Registro duplicado: já existe Solicitação de Compra com Ano da solicitação, Número da solicitação = 2099, 990001."},
    {"child records exist", "", R"(delete from "ZAVIK_MAT"."SOLICITACAO_LOTE" where "ID_SOLICITACAO_LOTE" = 1)",
     "Não é possível excluir ou alterar este registro de Lote de Solicitação de Compra: existem registros de "
     "Solicitação de Compra ligados a ele."},
    {"parent missing", "",
     R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "CODIGO_MATERIAL" = 424242 where "NUMERO_SOLICITACAO" = 990001)",
     "Código do material 424242 não está cadastrado em Material. Verifique o código informado."},
    {"required column", "",
     R"(insert into "ZAVIK_MAT"."SOLICITACAO_LOTE" ("CODIGO_EMPRESA", "DATA_SOLICITACAO") values (1, '2024-01-01'))",
     "Campo obrigatório não informado: Descrição do lote (Lote de Solicitação de Compra)."},
    {"check with its own wording", "",
     R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "QUANTIDADE" = 0 where "NUMERO_SOLICITACAO" = 990001)",
     "A quantidade da solicitação deve ser maior que zero."},
    {"check without wording", "",
     R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "ORIGEM" = 'X' where "NUMERO_SOLICITACAO" = 990001)",
     "Valor inválido em Solicitação de Compra (regra CK_SOLICITACAO_COMPRA_ORIGEM)."},
    {"text too long", "",
     R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "MARCA" = repeat('X', 61) where "NUMERO_SOLICITACAO" = 990001)",
     "Valor maior que o permitido: o campo aceita no máximo 60 caracteres."},
    {"number too large", "",
     R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "QUANTIDADE" = 1e12 where "NUMERO_SOLICITACAO" = 990001)",
     "Valor numérico maior que o permitido para o campo (até 11 dígitos inteiros)."},
    {"raised by our server code", "", R"(select "ZAVIK_FIS"."PKG_CONTABILIZACAO$CONTABILIZA"(4242))",
     "Documento contábil 4242 não encontrado."},
    {"no privilege", "DEMO", R"(update "ZAVIK"."USUARIO" set "NO_DELETE" = 0)",
     "Usuário sem permissão para esta operação (USUARIO)."},
    {"not a number", "", "select 'abc'::numeric", "Número inválido: \"abc\"."},
    {"not a date", "", "select '2024-02-31'::date", "Data inválida."},
    {"division by zero", "", "select 1 / 0", "Divisão por zero."},
    {"anything else", "", R"(select * from "NAO_EXISTE")",
     "Erro no banco de dados: relation \"NAO_EXISTE\" does not exist"},
};

// Everything runs inside one admin transaction. PgSession::error then wraps each failing statement
// in a savepoint, so one failure does not abort the cases after it, and the final rollback removes
// the inserted request.
TEST(ErrorMessage, EachClassOfServerErrorGetsItsReadableMessage) {
  PgSession admin;
  admin.exec("begin");
  // Seeds the row the update cases change and the unique-key case duplicates. Without it, the
  // updates would match no row and raise no error.
  admin.exec(R"(insert into "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("ANO_SOLICITACAO", "NUMERO_SOLICITACAO",
      "CODIGO_EMPRESA", "CODIGO_MATERIAL", "QUANTIDADE", "MARCA") values (2099, 990001, 1, 10001, 1, 'SKF'))");
  for (const auto& error : kProvokedErrors) {
    SCOPED_TRACE(error.what);
    std::string raw;
    // An empty role runs the statement on the admin connection, inside the open transaction.
    if (error.role.empty()) {
      raw = admin.error(error.statement);
    } else {
      // A new connection for the role, closed at the end of this block. Its statement runs outside
      // the admin transaction.
      PgSession user(error.role);
      raw = user.error(error.statement);
    }
    // Translation always goes through the admin session, whoever provoked the error. The raw text
    // is printed when the message differs.
    EXPECT_EQ(messageFor(admin, raw), error.message) << raw;
  }
  // Undoes the seeded request and anything the failed statements left inside their savepoints.
  admin.exec("rollback");
}

// Oracle texts carry less or other detail than the server's own, and the expected messages follow
// that. ORA-00001 gives no key values, so the message says "o mesmo valor de" without numbers.
// ORA-02291 gives no code value. ORA-12899 gives actual and maximum lengths, so both 75 and 60
// appear. For ORA-20001 only the first line survives, without the ORA-06512 line. An unrecognised
// code keeps its code in parentheses.
TEST(ErrorMessage, OracleStyleTextsAreUnderstoodToo) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ORA-00001: unique constraint (ZAVIK_MAT.PK_SOLICITACAO_COMPRA) violated",
       "Registro duplicado: já existe Solicitação de Compra com o mesmo valor de Ano da solicitação, Número da "
       "solicitação."},
      {"ORA-02292: integrity constraint (ZAVIK_MAT.FK_SOLICITACAO_COMPRA_LOTE) violated - child record found",
       "Não é possível excluir ou alterar este registro de Lote de Solicitação de Compra: existem registros de "
       "Solicitação de Compra ligados a ele."},
      {"ORA-02291: integrity constraint (ZAVIK_MAT.FK_SOLICITACAO_COMPRA_MATERIAL) violated - parent key not found",
       "Código do material não está cadastrado em Material. Verifique o código informado."},
      {R"(ORA-01400: cannot insert NULL into ("ZAVIK_MAT"."SOLICITACAO_LOTE"."DESCRICAO"))",
       "Campo obrigatório não informado: Descrição do lote (Lote de Solicitação de Compra)."},
      {R"(ORA-01407: cannot update ("ZAVIK_MAT"."SOLICITACAO_LOTE"."DESCRICAO") to NULL)",
       "Campo obrigatório não informado: Descrição do lote (Lote de Solicitação de Compra)."},
      {"ORA-02290: check constraint (ZAVIK_MAT.CK_SOLICITACAO_COMPRA_QUANTIDADE) violated",
       "A quantidade da solicitação deve ser maior que zero."},
      {R"(ORA-12899: value too large for column "ZAVIK_MAT"."SOLICITACAO_COMPRA"."MARCA" (actual: 75, maximum: 60))",
       "Valor maior que o permitido para o campo Marca de Solicitação de Compra: 75 caracteres, máximo 60."},
      {"ORA-01438: value larger than specified precision allowed for this column",
       "Valor numérico maior que o permitido para o campo."},
      {"ORA-20001: Lote fechado não pode ser alterado.\nORA-06512: at \"ZAVIK_MAT.TRG_LOTE\", line 7",
       "Lote fechado não pode ser alterado."},
      {"ORA-00054: resource busy and acquire with NOWAIT specified",
       "O registro está em uso por outro usuário. Tente novamente em instantes."},
      {"ORA-00942: table or view does not exist", "Erro no banco de dados (ORA-00942): table or view does not exist"},
  };
  // No transaction is needed: only the translation function is called.
  PgSession session;
  for (const auto& [raw, message] : cases) EXPECT_EQ(messageFor(session, raw), message) << raw;
}

// Text the function does not recognise as a server error comes back unchanged. Text before a
// recognised "ERROR:" prefix is dropped before the message is translated. A value that is only
// blanks and line breaks, or null, yields null.
TEST(ErrorMessage, TextsThatAreNotServerErrorsComeBackAsTheyAre) {
  PgSession session;
  EXPECT_EQ(messageFor(session, std::string("Sequence ZAVIK_MAT.SQ_X não existe!")),
            "Sequence ZAVIK_MAT.SQ_X não existe!");
  // A client that puts its own words before the server's text.
  EXPECT_EQ(messageFor(session, std::string("Falha ao executar a consulta: ERROR:  division by zero\n")),
            "Divisão por zero.");
  // Spaces, carriage return and newline alone count as no message at all.
  EXPECT_EQ(messageFor(session, std::string(" \r\n ")), std::nullopt);
  EXPECT_EQ(messageFor(session, std::nullopt), std::nullopt);
}

// The raw text of an error raised by the program's own server code carries CONTEXT position lines.
// The translation must keep only the message.
TEST(ErrorMessage, OwnServerErrorsLoseTheirPositionLines) {
  PgSession session;
  // The call fails, and the raw text includes the CONTEXT section that the next line checks for.
  const std::string raw = session.error(R"(select "ZAVIK_FIS"."PKG_CONTABILIZACAO$CONTABILIZA"(9001))");
  // Proves there is something to strip. Without a CONTEXT section, the comparison below would pass
  // trivially.
  ASSERT_NE(raw.find("CONTEXT:"), std::string::npos) << raw;  // the client gets the PL/pgSQL position
  EXPECT_EQ(messageFor(session, raw),
            "CTB_ONLINE - a contabilização on-line do documento REQ-000123 (REQ) encontrou 2 inconsistência(s).");
  // Runs only when the assertion above held, because ASSERT_NE returns from the test on failure.
  // The session has no open transaction, so this call takes effect on its own.
  session.exec(R"(select "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA"())");
}

}  // namespace
}  // namespace zavik::test::db
