// The schema as the library's statements see it: the objects and columns they name, the
// column types of the Oracle mapping, and indexes under the statements' predicates.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "pg_session.h"
#include "support/test_database.h"

namespace zavik::test::db {
namespace {

// A fresh copy of the schema alone: proves the schema files load on an empty database.
class SchemaOnly : public ::testing::Test {
 protected:
  // Each test builds its own fixture, so each gets its own connection to the schema-only database.
  SchemaOnly() : conn_(zavik::test::connect(DatabaseKind::Schema)) {}
  ~SchemaOnly() override { PQfinish(conn_); }

  // Runs a one-parameter query that yields a single boolean. libpq returns true in text form as
  // "t". A query error records a failure and returns false, so the caller's EXPECT_TRUE fails as
  // well.
  bool exists(const std::string& test, const std::string& name) {
    const char* values[] = {name.c_str()};
    // The name goes as a text parameter, so the double quotes inside it reach the server intact.
    Result result(PQexecParams(conn_, test.c_str(), 1, nullptr, values, nullptr, nullptr, 0), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      ADD_FAILURE() << PQresultErrorMessage(result.get());
      return false;
    }
    return std::string(PQgetvalue(result.get(), 0, 0)) == "t";
  }

  PGconn* conn_;
};

// to_regclass returns null instead of raising for an unknown name. It covers tables, views and
// sequences alike. The names are double-quoted because they are upper case, and an unquoted name
// would be folded to lower case.
TEST_F(SchemaOnly, HasEveryRelationAndSequenceTheLibraryNames) {
  const std::vector<std::string> relations = {
      R"("ZAVIK"."CONFIG_ZAVIK")", R"("ZAVIK"."ZAVIK_SESSION")",
      R"("ZAVIK_FIS"."EMPRESA")", R"("ZAVIK_FIS"."FILIAL")", R"("ZAVIK_FIS"."CONTA_CONTABIL")",
      R"("ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO")", R"("ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO")",
      R"("ZAVIK_MAT"."SOLICITACAO_LOTE")", R"("ZAVIK_MAT"."SOLICITACAO_COMPRA")",
      R"("ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS")", R"("ZAVIK_MAT"."MATERIAL")",
      R"("ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL")", R"("ZAVIK_MAT"."FAMILIA")", R"("ZAVIK_MAT"."GRUPO")",
      R"("ZAVIK_MAT"."GRUPO_USUARIO")", R"("ZAVIK_MAT"."GRUPO_CONTA_CONTABIL")",
      R"("ZAVIK_MAT"."GRUPO_OBJETO_EMPENHO")", R"("ZAVIK_MAT"."IDENTIFICACAO")",
      R"("ZAVIK_MAT"."CONVERSAO_UNIDADE")", R"("ZAVIK_MAT"."UNIDADE_MEDIDA")", R"("ZAVIK_MAT"."ALMOXARIFADO")",
      R"("ZAVIK_MAT"."ENDERECO_ALMOXARIFADO")", R"("ZAVIK_MAT"."ESTOQUE")", R"("ZAVIK_MAT"."CUSTO_MEDIO")",
      R"("ZAVIK_MAT"."PARAMETRO_MATERIAIS")", R"("ZAVIK_MAT"."ORDEM_COMPRA")",
      R"("ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO")", R"("ZAVIK_MAT"."V_SOLICITACAO_COMPRA_ABERTO")",
      R"("ZAVIK_MAT"."V_ALMOXARIFADO")", R"("ZAVIK_GER"."OBJETO_CUSTO")",
      R"("ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO")", R"("ZAVIK_GER"."EMPENHO")", R"("ZAVIK_GER"."ALCADA_WF")",
      R"("ZAVIK_GER"."ALCADA_WF_CUSTO")", R"("ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR")",
      R"("ZAVIK_GER"."ALCADA_WF_GRUPO")", R"("ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR")",
      R"("ZAVIK_RH"."FUNCIONARIO")", R"("ZAVIK_MAN"."ORDEM_SERVICO")",
      R"("ZAVIK_MAT"."SQ_SOLICITACAO_LOTE")", R"("ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA")",
      R"("ZAVIK_MAT"."SQ_SOLICITACAO_COMPRA_ANEXOS")"};
  for (const auto& relation : relations)
    EXPECT_TRUE(exists("select to_regclass($1) is not null", relation)) << relation;
}

// to_regprocedure matches name and argument types together. A function that exists with other
// argument types counts as missing, so the list states the exact types the statements pass.
TEST_F(SchemaOnly, HasEveryServerFunctionWithTheArgumentsStatementsPass) {
  const std::vector<std::string> functions = {
      R"("ZAVIK"."PKG_ZAVIK$GET_EMPRESA"())", R"("ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(numeric))",
      R"("ZAVIK"."PKG_ZAVIK$GET_NO_INSERT"())", R"("ZAVIK"."PKG_ZAVIK$GET_NO_UPDATE"())",
      R"("ZAVIK"."PKG_ZAVIK$GET_NO_DELETE"())", R"("ZAVIK"."SET_NLS_PARAMETERS"())",
      R"("ZAVIK"."PERMISSAO_EMPRESA"(numeric))", R"("ZAVIK"."PKG_ERRO$MENSAGEM_ERRO"(text))",
      R"("ZAVIK"."SET_ROLE_IDENTIFIED"(text, text))",
      R"("ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$GRAVA_INCONSISTENCIA"())",
      R"("ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA"())",
      R"("ZAVIK_FIS"."PKG_CONTA_CONTABIL$POSSUI_FILHOS"(numeric))",
      R"("ZAVIK_FIS"."PKG_CONTABILIZACAO$CONTABILIZA"(numeric))",
      R"("ZAVIK_MAT"."ESTOQUE_ATUAL_ALMOXARIFADO"(numeric, numeric, timestamp))",
      R"("ZAVIK_MAT"."SAIDAS"(numeric, timestamp, timestamp, numeric))",
      R"("ZAVIK_MAT"."CUSTO_MEDIO"(numeric, timestamp, numeric))",
      R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$CONSUMO_MEDIO_TRIMESTRE"(numeric, timestamp, numeric))",
      R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$QUANTIDADE_SOLICITACAO"(numeric, numeric, numeric, timestamp, numeric, numeric))",
      R"("ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$VALOR_ULTIMA_COMPRA"(numeric, timestamp, numeric))",
      R"("ZAVIK_MAT"."PKG_ORDEM_COMPRA$QUANTIDADE_PENDENTE"(numeric, numeric))"};
  for (const auto& function : functions)
    EXPECT_TRUE(exists("select to_regprocedure($1) is not null", function)) << function;
}

// The columns the library's statements read or write, relation by relation.
struct RelationColumns {
  // Schema and relation are compared against information_schema exactly, in upper case, as the
  // quoted identifiers were created.
  std::string schema;
  std::string relation;
  std::vector<std::string> columns;
};

// Builds the expected columns per relation. Both request views repeat every request table column
// plus seven joined descriptive names. The four approval tables each get the four level columns
// appended.
std::vector<RelationColumns> columnsNamedByStatements() {
  const std::vector<std::string> requestColumns = {
      "ID_SOLICITACAO_COMPRA", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA",
      "DATA", "CODIGO_MATERIAL", "QUANTIDADE", "CODIGO_UNIDADE_MEDIDA", "MARCA", "OBSERVACAO", "PREVISAO_ENTREGA",
      "TIPO", "FORMA", "ORIGEM", "CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "SEQUENCIAL_ORDEM_SERVICO",
      "PRIORIDADE", "USO_INTERNO", "CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_ORCAMENTO", "CODIGO_EMPENHO",
      "APROVADO", "DATA_APROVACAO", "AUTORIZANTE", "ANO_PROCESSO", "NUMERO_PROCESSO", "ORDEM_COMPRA",
      "ID_ITEM_COMPRA", "DATA_BAIXA", "CODIGO_USUARIO"};
  // A copy, so the table's own list stays without the view-only names.
  std::vector<std::string> requestViewColumns = requestColumns;
  for (const char* c : {"MATERIAL", "CODIGO_FAMILIA", "FAMILIA", "CODIGO_GRUPO", "GRUPO", "UNIDADE_MEDIDA",
                        "DESCRICAO_ORDEM_SERVICO"})
    requestViewColumns.emplace_back(c);
  const std::vector<std::string> levels = {"NIVEL_1", "NIVEL_2", "NIVEL_3", "NIVEL_4"};
  // Takes the base by value and returns it extended. For example, with({"ID_ALCADA_WF_CUSTO",
  // "ALCADA_VALOR"}, levels) yields six names, ending with NIVEL_4.
  auto with = [](std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  return {
      {"ZAVIK", "CONFIG_ZAVIK", {"UTILIZA_BAIXA_SOLICIT_COMPRA", "PLANO_CONTAS_UNIFICADO", "UTILIZA_REPLICACAO_DADOS",
                                 "DATA_SOLICITACAO_COMPRA", "UTILIZA_LEAD_TIME", "UTILIZA_GRUPO_CONTAS"}},
      {"ZAVIK", "ZAVIK_SESSION", {"NAME", "C_VALUE", "N_VALUE"}},
      {"ZAVIK_FIS", "EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO"}},
      {"ZAVIK_FIS", "FILIAL", {"CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"}},
      {"ZAVIK_FIS", "CONTA_CONTABIL", {"CODIGO_CONTA_CONTABIL", "CONTA", "CODIGO_EMPRESA", "POSSUI_CENTRO_CUSTO"}},
      {"ZAVIK_FIS", "CONTA_CONTABIL_OBJETO_CUSTO", {"CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"}},
      {"ZAVIK_FIS", "INCONSISTENCIA_CONTABILIZACAO",
       {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"}},
      {"ZAVIK_MAT", "SOLICITACAO_LOTE",
       {"ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA_SOLICITACAO", "DESCRICAO", "DATA_CRIACAO", "USUARIO_CRIACAO",
        "ORIGEM", "TIPO", "CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "SEQUENCIAL_ORDEM_SERVICO", "PRIORIDADE",
        "USO_INTERNO", "DATA_FECHAMENTO", "USUARIO_FECHAMENTO", "RELATORIO_APROVACAO"}},
      {"ZAVIK_MAT", "SOLICITACAO_COMPRA", requestColumns},
      {"ZAVIK_MAT", "V_SOLICITACAO_COMPRA_USUARIO", requestViewColumns},
      {"ZAVIK_MAT", "V_SOLICITACAO_COMPRA_ABERTO", requestViewColumns},
      {"ZAVIK_MAT", "SOLICITACAO_COMPRA_ANEXOS",
       {"ID_SOLICITACAO_COMPRA_ANEXOS", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "NOME_ARQUIVO", "OBSERVACAO",
        "ANEXO", "ENVIAR_FORNECEDOR", "USUARIO", "DATA"}},
      {"ZAVIK_MAT", "MATERIAL",
       {"CODIGO_MATERIAL", "NOME", "CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_IDENTIFICACAO",
        "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA", "TIPO_MATERIAL", "SITUACAO", "DATA_VISTO", "LEAD_TIME",
        "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "XYZ"}},
      {"ZAVIK_MAT", "HISTORICO_BLOQUEIO_MATERIAL", {"ID_HISTORICO_BLOQUEIO_MATERIAL", "CODIGO_MATERIAL", "TIPO", "DATA"}},
      {"ZAVIK_MAT", "FAMILIA", {"CODIGO_FAMILIA", "NOME"}},
      {"ZAVIK_MAT", "GRUPO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME", "ATIVO", "CONTA_CONTABIL", "CODIGO_EMPENHO"}},
      {"ZAVIK_MAT", "GRUPO_USUARIO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "USUARIO", "SOLICITA_COMPRA"}},
      {"ZAVIK_MAT", "GRUPO_CONTA_CONTABIL", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPRESA", "CONTA_ESTOQUE"}},
      {"ZAVIK_MAT", "GRUPO_OBJETO_EMPENHO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO"}},
      {"ZAVIK_MAT", "IDENTIFICACAO", {"CODIGO_IDENTIFICACAO", "CONFIRMA", "COMPRA"}},
      {"ZAVIK_MAT", "CONVERSAO_UNIDADE", {"CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO", "UNIDADE_DEFAULT"}},
      {"ZAVIK_MAT", "UNIDADE_MEDIDA", {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO"}},
      {"ZAVIK_MAT", "ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "NOME", "CODIGO_EMPRESA"}},
      {"ZAVIK_MAT", "V_ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "NOME", "CODIGO_EMPRESA", "CODIGO_OBJETO_CUSTO"}},
      {"ZAVIK_MAT", "ENDERECO_ALMOXARIFADO", {"ID_ENDERECO_ALMOXARIFADO"}},
      {"ZAVIK_MAT", "ESTOQUE",
       {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "ID_ENDERECO_ALMOXARIFADO", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "ATIVO"}},
      {"ZAVIK_MAT", "PARAMETRO_MATERIAIS", {"CODIGO_EMPRESA", "ATIVAR_ALCADAS_COMPRAS"}},
      {"ZAVIK_MAT", "ORDEM_COMPRA", {"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"}},
      {"ZAVIK_GER", "OBJETO_CUSTO", {"CODIGO_OBJETO_CUSTO", "DESCRICAO", "ATIVO"}},
      {"ZAVIK_GER", "OBJETO_CUSTO_FUNCIONARIO", {"CODIGO_OBJETO_CUSTO", "CODIGO_FUNCIONARIO"}},
      {"ZAVIK_GER", "EMPENHO", {"CODIGO_EMPENHO", "DESCRICAO", "ATIVO", "TIPO_EMPENHO_FINANCEIRO"}},
      {"ZAVIK_GER", "ALCADA_WF", {"ID_ALCADA_WF", "CODIGO_EMPRESA"}},
      {"ZAVIK_GER", "ALCADA_WF_CUSTO",
       with({"ID_ALCADA_WF_CUSTO", "ID_ALCADA_WF", "CODIGO_OBJETO_CUSTO", "ALCADA_VALOR"}, levels)},
      {"ZAVIK_GER", "ALCADA_WF_CUSTO_VALOR", with({"ID_ALCADA_WF_CUSTO", "ALCADA_VALOR"}, levels)},
      {"ZAVIK_GER", "ALCADA_WF_GRUPO",
       with({"ID_ALCADA_WF_GRUPO", "ID_ALCADA_WF", "CODIGO_FAMILIA", "CODIGO_GRUPO", "ALCADA_VALOR"}, levels)},
      {"ZAVIK_GER", "ALCADA_WF_GRUPO_VALOR", with({"ID_ALCADA_WF_GRUPO", "ALCADA_VALOR"}, levels)},
      {"ZAVIK_RH", "FUNCIONARIO",
       {"CODIGO_FUNCIONARIO", "NOME", "USERNAME", "CODIGO_OBJETO_CUSTO", "ALTERAR_EMPENHO_SOLICIT_COMPRA"}},
      {"ZAVIK_MAN", "ORDEM_SERVICO",
       {"SEQUENCIAL_ORDEM_SERVICO", "CODIGO_EMPRESA", "DATA_ABERTURA", "DESCRICAO_ORDEM_SERVICO",
        "DATA_PRE_ENCERRAMENTO", "DATA_ENCERRAMENTO"}},
  };
}

// information_schema.columns compares names case-sensitively, so each upper-case name must match
// the stored identifier exactly.
TEST_F(SchemaOnly, HasEveryColumnTheStatementsName) {
  const std::string test =
      "select exists (select 1 from information_schema.columns "
      "where table_schema = $1 and table_name = $2 and column_name = $3)";
  for (const auto& entry : columnsNamedByStatements())
    for (const auto& column : entry.columns) {
      // Parameter order follows $1, $2, $3: schema, relation, column.
      const char* values[] = {entry.schema.c_str(), entry.relation.c_str(), column.c_str()};
      Result result(PQexecParams(conn_, test.c_str(), 3, nullptr, values, nullptr, nullptr, 0), &PQclear);
      // A query error stops the whole test. A missing column only fails this expectation, and the
      // loop goes on to report the rest.
      ASSERT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
      EXPECT_STREQ(PQgetvalue(result.get(), 0, 0), "t") << entry.schema << "." << entry.relation << "." << column;
    }
}

// The request screens join these names in themselves; a view column of the same name
// would make their result ambiguous.
TEST_F(SchemaOnly, RequestViewsLeaveTheScreensJoinedNamesFree) {
  // string_agg over no rows yields null. A null result means neither request view has one of these
  // names, and any other value lists the clashes as table.column. The underscore in the LIKE
  // pattern matches any one character.
  const std::string sql =
      "select string_agg(table_name || '.' || column_name, ', ') from information_schema.columns "
      "where table_schema = 'ZAVIK_MAT' and table_name like 'V_SOLICITACAO_COMPRA_%' and column_name in "
      "('RAZAO_SOCIAL', 'DESC_OBJETO_CUSTO_ORCAMENTO', 'DESCRICAO_EMPENHO', 'NOME_FUNCIONARIO', 'NOME_ALMOXARIFADO')";
  Result result(PQexec(conn_, sql.c_str()), &PQclear);
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
  // On failure the message prints the aggregated list of clashing columns.
  EXPECT_TRUE(PQgetisnull(result.get(), 0, 0)) << PQgetvalue(result.get(), 0, 0);
}

// Oracle's NUMBER, VARCHAR2, DATE, BLOB and CLOB map to numeric, varchar, oracle.date,
// bytea and text; any other type would change how the driver binds and reads values.
TEST_F(SchemaOnly, EveryColumnUsesTheOracleTypeMapping) {
  // The same null-means-none check over every ZAVIK schema. Each reported column comes with its
  // data type. The last condition leaves out columns declared with the oracle.date domain.
  const std::string sql =
      "select string_agg(c.table_schema || '.' || c.table_name || '.' || c.column_name || ' ' || c.data_type, ', ') "
      "from information_schema.columns c "
      "where c.table_schema like 'ZAVIK%' "
      "and c.data_type not in ('numeric', 'character varying', 'bytea', 'text') "
      "and not (c.domain_schema = 'oracle' and c.domain_name = 'date')";
  Result result(PQexec(conn_, sql.c_str()), &PQclear);
  ASSERT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
  EXPECT_TRUE(PQgetisnull(result.get(), 0, 0)) << PQgetvalue(result.get(), 0, 0);
}

// Lookups the list, the batch checks and the server functions make, in the form the
// server receives them. With sequential scans priced out, a sequential scan of the
// table in the plan means no index serves the predicate.
struct IndexedLookup {
  // The bare table name as it appears, quoted, in a plan line.
  std::string table;
  std::string statement;
};

// The statements are only explained, never run, so the update changes nothing and the literal
// values need not exist.
const std::vector<IndexedLookup> kIndexedLookups = {
    {"SOLICITACAO_COMPRA", R"(select * from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."CODIGO_EMPRESA" = 1 and s."DATA" between '2024-01-01' and '2024-01-31 23:59:59' and s."ID_SOLICITACAO_LOTE" is null)"},
    {"SOLICITACAO_COMPRA", R"(select * from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."DATA" between '2024-01-01' and '2024-01-31 23:59:59')"},
    {"SOLICITACAO_COMPRA", R"(select * from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."ID_SOLICITACAO_LOTE" = 1)"},
    {"SOLICITACAO_COMPRA", R"(select * from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."ID_SOLICITACAO_COMPRA" = 1)"},
    {"SOLICITACAO_COMPRA", R"(update "ZAVIK_MAT"."SOLICITACAO_COMPRA" set "MARCA" = 'X' where "ANO_SOLICITACAO" = 2024 and "NUMERO_SOLICITACAO" = 1)"},
    {"SOLICITACAO_COMPRA", R"(select sum("QUANTIDADE") from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."CODIGO_MATERIAL" = 10001 and s."DATA" < '2024-02-01')"},
    {"SOLICITACAO_COMPRA", R"(select 1 from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."ANO_PROCESSO" = 2024 and s."NUMERO_PROCESSO" = 7001)"},
    {"SOLICITACAO_LOTE", R"(select * from "ZAVIK_MAT"."SOLICITACAO_LOTE" l where l."CODIGO_EMPRESA" = 1 and l."DATA_SOLICITACAO" between '2024-01-01' and '2024-01-31 23:59:59')"},
    {"SOLICITACAO_LOTE", R"(select * from "ZAVIK_MAT"."SOLICITACAO_LOTE" l where l."DATA_SOLICITACAO" between '2024-01-01' and '2024-01-31 23:59:59')"},
    {"SOLICITACAO_COMPRA_ANEXOS", R"(select * from "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS" a where a."ANO_SOLICITACAO" = 2024 and a."NUMERO_SOLICITACAO" = 1)"},
    {"HISTORICO_BLOQUEIO_MATERIAL", R"(select max(h."ID_HISTORICO_BLOQUEIO_MATERIAL") from "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" h where h."CODIGO_MATERIAL" = 10005)"},
    {"GRUPO_USUARIO", R"(select 1 from "ZAVIK_MAT"."GRUPO_USUARIO" u where u."USUARIO" = 'DEMO' and u."SOLICITA_COMPRA" = 1)"},
    {"ESTOQUE", R"(select 1 from "ZAVIK_MAT"."ESTOQUE" e where e."CODIGO_ALMOXARIFADO" = 101 and e."CODIGO_MATERIAL" = 10001)"},
    {"ESTOQUE", R"(select 1 from "ZAVIK_MAT"."ESTOQUE" e where e."CODIGO_ALMOXARIFADO" = 101)"},
    {"CONVERSAO_UNIDADE", R"(select 1 from "ZAVIK_MAT"."CONVERSAO_UNIDADE" c where c."CODIGO_MATERIAL" = 10001 and c."UNIDADE_DEFAULT" = 1)"},
    {"MATERIAL", R"(select 1 from "ZAVIK_MAT"."MATERIAL" m where m."CODIGO_FAMILIA" = 1 and m."CODIGO_GRUPO" = 1)"},
    {"FUNCIONARIO", R"(select 1 from "ZAVIK_RH"."FUNCIONARIO" f where upper(f."USERNAME") = upper('demo'))"},
    {"ALCADA_WF_CUSTO", R"(select 1 from "ZAVIK_GER"."ALCADA_WF_CUSTO" a where a."CODIGO_OBJETO_CUSTO" = 1001 and a."ALCADA_VALOR" = 0)"},
    {"ALCADA_WF_CUSTO_VALOR", R"(select 1 from "ZAVIK_GER"."ALCADA_WF_CUSTO_VALOR" v where v."ID_ALCADA_WF_CUSTO" = 5)"},
    {"ALCADA_WF_GRUPO", R"(select 1 from "ZAVIK_GER"."ALCADA_WF_GRUPO" a where a."CODIGO_FAMILIA" = 1 and a."CODIGO_GRUPO" = 1)"},
    {"ALCADA_WF_GRUPO_VALOR", R"(select 1 from "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR" v where v."ID_ALCADA_WF_GRUPO" = 8)"},
    {"ALCADA_WF", R"(select 1 from "ZAVIK_GER"."ALCADA_WF" w where w."CODIGO_EMPRESA" = 1)"},
    {"OBJETO_CUSTO_FUNCIONARIO", R"(select 1 from "ZAVIK_GER"."OBJETO_CUSTO_FUNCIONARIO" o where o."CODIGO_OBJETO_CUSTO" = 1001)"},
    {"CONTA_CONTABIL", R"(select 1 from "ZAVIK_FIS"."CONTA_CONTABIL" c where c."CONTA" = 3101001)"},
    {"CONTA_CONTABIL", R"(select 1 from "ZAVIK_FIS"."CONTA_CONTABIL" c where c."CODIGO_CONTA_SUPERIOR" = 112)"},
    {"FILIAL", R"(select 1 from "ZAVIK_FIS"."FILIAL" f where f."CODIGO_EMPRESA_FILIAL" = 2)"},
    {"CONTA_CONTABIL_OBJETO_CUSTO", R"(select 1 from "ZAVIK_FIS"."CONTA_CONTABIL_OBJETO_CUSTO" c where c."CODIGO_CONTA_CONTABIL" = 114)"},
    {"MOVIMENTO_ESTOQUE", R"(select sum("QUANTIDADE") from "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" m where m."CODIGO_MATERIAL" = 10001 and m."CODIGO_ALMOXARIFADO" = 101 and m."DATA" <= '2024-01-01')"},
    {"MOVIMENTO_ESTOQUE", R"(select sum("QUANTIDADE") from "ZAVIK_MAT"."MOVIMENTO_ESTOQUE" m where m."CODIGO_MATERIAL" = 10001 and m."CODIGO_EMPRESA" = 1 and m."DATA" between '2024-01-01' and '2024-02-01')"},
    {"ORDEM_COMPRA_ITEM", R"(select 1 from "ZAVIK_MAT"."ORDEM_COMPRA_ITEM" i where i."CODIGO_MATERIAL" = 10001)"},
};

// Runs on the demo database through PgSession. Turning enable_seqscan off makes sequential scans
// very costly but does not forbid them, so the planner still picks one when no index fits. The
// setting lasts for the whole session, covering every statement in the loop.
TEST(Indexes, ServeThePredicatesOfTheListChecksAndFunctions) {
  PgSession session;
  session.exec("set enable_seqscan = off");
  for (const auto& lookup : kIndexedLookups) {
    // EXPLAIN returns one plan line per row in its first column.
    const auto plan = session.column("explain " + lookup.statement);
    std::string text;
    for (const auto& line : plan) text += line + "\n";
    // The closing quote is part of the search. Searching for "SOLICITACAO_COMPRA" with its quotes
    // does not match a scan of "SOLICITACAO_COMPRA_ANEXOS".
    EXPECT_EQ(text.find("Seq Scan on \"" + lookup.table + "\""), std::string::npos)
        << lookup.statement << "\n" << text;
  }
}

}  // namespace
}  // namespace zavik::test::db
