// The demo data keeps the promises the screen tests rely on (database/README.md): every
// situation of the list in the default period, a material for each branch of the request
// checks, approval rules that agree and disagree, stock movements this month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pg_session.h"

namespace zavik::test::db {
namespace {

// A named query that must return one text value equal to expected; both what and sql appear in the
// failure message.
struct Claim {
  std::string what;
  std::string sql;  // returns one text value
  std::string expected;
};

// EXPECT rather than ASSERT lets every claim run after a failure, so one run reports every broken
// promise.
void expectClaims(PgSession& session, const std::vector<Claim>& claims) {
  for (const auto& claim : claims)
    EXPECT_EQ(session.value(claim.sql), claim.expected) << claim.what << "\n" << claim.sql;
}

// Loose requests of company 1 in the list's default period (the last 30 days), counted
// by the list's situation conditions.
std::string looseRequests(const std::string& condition) {
  // True when at least one loose request of company 1 (no batch, ORIGEM C or P, dated in the last
  // 30 days) meets the condition; the condition is appended after "and", so it must be a complete
  // boolean expression over alias s.
  return R"(select (count(*) > 0)::text from "ZAVIK_MAT"."V_SOLICITACAO_COMPRA_USUARIO" s
             where s."CODIGO_EMPRESA" = 1 and s."ID_SOLICITACAO_LOTE" is null and s."ORIGEM" in ('C', 'P')
               and s."DATA" between current_date - 30 and current_date + 0.99999 and )" +
         condition;
}

// Batches of company 1 in the default period whose every request meets a condition.
std::string batchesAllOf(const std::string& condition) {
  // A batch counts when it has at least one request and none for which the condition is false; the
  // exists clause keeps empty batches out, since "not exists" would hold for them with nothing to
  // check.
  return R"(select (count(*) > 0)::text from "ZAVIK_MAT"."SOLICITACAO_LOTE" l
             where l."CODIGO_EMPRESA" = 1 and l."DATA_SOLICITACAO" between current_date - 30 and current_date + 0.99999
               and exists (select 1 from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."ID_SOLICITACAO_LOTE" = l."ID_SOLICITACAO_LOTE")
               and not exists (select 1 from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
                                where s."ID_SOLICITACAO_LOTE" = l."ID_SOLICITACAO_LOTE" and not ()" +
         condition + "))";
}

// Runs as DEMO; every situation must appear at least once among loose requests and among whole
// batches, alongside an empty batch, the rule tying closed batches to their report content, and at
// least two attachments.
TEST(DemoData, TheListHasEverySituationInItsDefaultPeriod) {
  PgSession session("DEMO");
  // The six situation conditions are not all mutually exclusive (buying does not test DATA_BAIXA,
  // so it can overlap written off), which is why each claim asks only whether some row exists.
  const std::string waiting = R"(s."APROVADO" = 'P' and s."DATA_APROVACAO" is null)";
  const std::string approved = R"(s."APROVADO" = 'S' and coalesce(s."NUMERO_PROCESSO", 0) = 0 and s."DATA_BAIXA" is null)";
  const std::string refused = R"(s."APROVADO" = 'N' and s."DATA_BAIXA" is null)";
  // coalesce turns a null process number into 0, so such a request does not count as being in
  // purchasing.
  const std::string buying = R"(coalesce(s."NUMERO_PROCESSO", 0) <> 0 and s."ORDEM_COMPRA" = 0)";
  const std::string bought = R"(s."ORDEM_COMPRA" > 0 and s."DATA_BAIXA" is null)";
  const std::string writtenOff = R"(s."DATA_BAIXA" is not null)";
  expectClaims(session, {
      {"loose, awaiting approval", looseRequests(waiting), "true"},
      {"loose, approved", looseRequests(approved), "true"},
      {"loose, refused", looseRequests(refused), "true"},
      {"loose, in purchasing", looseRequests(buying), "true"},
      {"loose, purchased", looseRequests(bought), "true"},
      {"loose, written off", looseRequests(writtenOff), "true"},
      {"batch awaiting approval", batchesAllOf(waiting), "true"},
      {"batch approved", batchesAllOf(approved), "true"},
      {"batch refused", batchesAllOf(refused), "true"},
      {"batch in purchasing", batchesAllOf(buying), "true"},
      {"batch purchased", batchesAllOf(bought), "true"},
      {"batch written off", batchesAllOf(writtenOff), "true"},
      {"batch without requests",
       R"(select (count(*) > 0)::text from "ZAVIK_MAT"."SOLICITACAO_LOTE" l where l."CODIGO_EMPRESA" = 1
            and l."DATA_SOLICITACAO" >= current_date - 30
            and not exists (select 1 from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s where s."ID_SOLICITACAO_LOTE" = l."ID_SOLICITACAO_LOTE"))",
       "true"},
      {"closed batches carry a PDF, open ones none",
       R"(select bool_and(case when "USUARIO_FECHAMENTO" is null then "RELATORIO_APROVACAO" is null
                              else substr("RELATORIO_APROVACAO", 1, 4) = '\x25504446'::bytea end)::text
            from "ZAVIK_MAT"."SOLICITACAO_LOTE")",
       "true"},
      {"attachments", R"(select (count(*) >= 2)::text from "ZAVIK_MAT"."SOLICITACAO_COMPRA_ANEXOS")", "true"},
  });
}

// The block status as the library asks for it.
std::string blockStatus(const std::string& material) {
  // Gives the TIPO of the material's newest history entry (highest ID) or, when it has no history,
  // its SITUACAO; the two branches exclude each other, so max sees at most one row and yields '-'
  // for a material that does not exist. The code is pasted into the SQL, so it must be a numeric
  // literal.
  return R"(select coalesce(max(t), '-') from (
      select h."TIPO" t from "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" h
       where h."ID_HISTORICO_BLOQUEIO_MATERIAL" = (select max(h2."ID_HISTORICO_BLOQUEIO_MATERIAL")
                from "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" h2 where h2."CODIGO_MATERIAL" = )" +
         material + R"()
      union all
      select m."SITUACAO" from "ZAVIK_MAT"."MATERIAL" m where m."CODIGO_MATERIAL" = )" +
         material + R"(
         and not exists (select 1 from "ZAVIK_MAT"."HISTORICO_BLOQUEIO_MATERIAL" h3 where h3."CODIGO_MATERIAL" = )" +
         material + ")) x";
}

// The user's purchase permission for a material, as the request checks read it.
std::string requestableByUser(const std::string& material) {
  // True when the trimmed, upper-cased session user has SOLICITA_COMPRA = 1 on the material's
  // family and group; joining FAMILIA also requires the family row to exist.
  return R"(select (count(*) > 0)::text from "ZAVIK_MAT"."FAMILIA" f, "ZAVIK_MAT"."GRUPO" g, "ZAVIK_MAT"."MATERIAL" m,
              "ZAVIK_MAT"."GRUPO_USUARIO" u
             where f."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA"
               and g."CODIGO_GRUPO" = m."CODIGO_GRUPO" and g."CODIGO_GRUPO" = u."CODIGO_GRUPO"
               and m."CODIGO_FAMILIA" = u."CODIGO_FAMILIA" and u."USUARIO" = trim(upper(session_user::text))
               and u."SOLICITA_COMPRA" = 1 and m."CODIGO_MATERIAL" = )" +
         material;
}

// Gives the column as text, or '-' when it is null; the name is quoted, so it must match the
// column's case exactly. Callers may append further conditions on the same table, as the
// direct-application material claim does.
std::string materialColumn(const std::string& column, const std::string& material) {
  return R"(select coalesce(m.")" + column + R"("::text, '-') from "ZAVIK_MAT"."MATERIAL" m where m."CODIGO_MATERIAL" = )" +
         material;
}

// Each claim pins a material code to one branch of the request checks (blocking, type, unit,
// release, identification, group, permission, warehouses), so the screen tests can reach that
// branch by choosing the material.
TEST(DemoData, MaterialsReachEveryBranchOfTheRequestChecks) {
  PgSession session("DEMO");
  expectClaims(session, {
      {"blocked by its newest history entry", blockStatus("10005"), "B"},
      {"unblocked by its newest history entry despite its situation", blockStatus("10006"), "D"},
      {"blocked by its situation, without history", blockStatus("10007"), "B"},
      {"an ordinary material is not blocked", blockStatus("10001"), "A"},
      {"a product", materialColumn("TIPO_MATERIAL", "10008"), "P"},
      {"a direct-application service", materialColumn("APLICACAO_DIRETA", "10009"), "1"},
      {"a direct-application material", materialColumn("TIPO_MATERIAL", "10013") + R"( and "APLICACAO_DIRETA" = 1)", "M"},
      {"without default unit",
       R"(select count(*)::text from "ZAVIK_MAT"."CONVERSAO_UNIDADE" where "CODIGO_MATERIAL" = 10014 and "UNIDADE_DEFAULT" = 1)",
       "0"},
      {"not released for purchase", materialColumn("DATA_VISTO", "10015"), "-"},
      {"identification forbids buying",
       R"(select i."COMPRA"::text from "ZAVIK_MAT"."MATERIAL" m join "ZAVIK_MAT"."IDENTIFICACAO" i
            on i."CODIGO_IDENTIFICACAO" = m."CODIGO_IDENTIFICACAO" where m."CODIGO_MATERIAL" = 10016)",
       "0"},
      {"identification sends requests to approval",
       R"(select i."CONFIRMA"::text from "ZAVIK_MAT"."MATERIAL" m join "ZAVIK_MAT"."IDENTIFICACAO" i
            on i."CODIGO_IDENTIFICACAO" = m."CODIGO_IDENTIFICACAO" where m."CODIGO_MATERIAL" = 10001)",
       "1"},
      {"group deactivated",
       R"(select g."ATIVO"::text from "ZAVIK_MAT"."MATERIAL" m join "ZAVIK_MAT"."GRUPO" g
            on g."CODIGO_FAMILIA" = m."CODIGO_FAMILIA" and g."CODIGO_GRUPO" = m."CODIGO_GRUPO" where m."CODIGO_MATERIAL" = 10004)",
       "0"},
      {"requestable by DEMO", requestableByUser("10001"), "true"},
      {"group without purchase permission for DEMO", requestableByUser("10012"), "false"},
      {"with lead time", materialColumn("LEAD_TIME", "10001"), "15"},
      {"registered in one warehouse of its company only",
       R"(select string_agg("CODIGO_ALMOXARIFADO"::text, ',' order by 1) from "ZAVIK_MAT"."ESTOQUE"
            where "CODIGO_MATERIAL" = 10002 and "CODIGO_ALMOXARIFADO" in (101, 102, 103))",
       "101"},
      {"warehouses with and without cost object",
       R"(select string_agg(coalesce("CODIGO_OBJETO_CUSTO"::text, '-'), ',' order by "CODIGO_ALMOXARIFADO")
            from "ZAVIK_MAT"."ALMOXARIFADO" where "CODIGO_ALMOXARIFADO" in (101, 102))",
       "1001,-"},
      {"stock movements this month",
       R"(select ("ZAVIK_MAT"."SAIDAS"(10001, trunc(oracle.sysdate(), 'MONTH'), oracle.sysdate(), 1) > 0)::text)", "true"},
      {"unified chart of accounts", R"(select "PLANO_CONTAS_UNIFICADO"::text from "ZAVIK"."CONFIG_ZAVIK")", "1"},
  });
}

// Approval rules that a second line of a batch compares with the first one's.
std::string levelRulesOnlyOf(const std::string& first, const std::string& second) {
  // Level combinations of one cost object's rules with ALCADA_VALOR = 0 for company 1.
  auto part = [](const std::string& costObject) {
    return R"(select a."NIVEL_1", a."NIVEL_2", a."NIVEL_3", a."NIVEL_4"
                from "ZAVIK_GER"."ALCADA_WF_CUSTO" a, "ZAVIK_GER"."ALCADA_WF" w
               where w."ID_ALCADA_WF" = a."ID_ALCADA_WF" and w."CODIGO_EMPRESA" = 1
                 and a."CODIGO_OBJETO_CUSTO" = )" +
           costObject + R"( and a."ALCADA_VALOR" = 0)";
  };
  // EXCEPT is one-way: "true" means the first has a combination the second lacks, and "false"
  // means the first is contained in the second, not that the two are equal.
  return "select (count(*) > 0)::text from (" + part(first) + " except " + part(second) + ") x";
}

// The same one-way comparison for value-range rules (ALCADA_VALOR = 1), taking a family/group
// condition over alias a and including each range's value alongside its levels.
std::string valueRangesOnlyOf(const std::string& first, const std::string& second) {
  auto part = [](const std::string& familyGroup) {
    return R"(select v."ALCADA_VALOR", v."NIVEL_1", v."NIVEL_2", v."NIVEL_3", v."NIVEL_4"
                from "ZAVIK_GER"."ALCADA_WF_GRUPO" a, "ZAVIK_GER"."ALCADA_WF_GRUPO_VALOR" v, "ZAVIK_GER"."ALCADA_WF" w
               where v."ID_ALCADA_WF_GRUPO" = a."ID_ALCADA_WF_GRUPO" and )" +
           familyGroup + R"( and a."ALCADA_VALOR" = 1 and a."ID_ALCADA_WF" = w."ID_ALCADA_WF" and w."CODIGO_EMPRESA" = 1)";
  };
  return "select (count(*) > 0)::text from (" + part(first) + " except " + part(second) + ") x";
}

TEST(DemoData, ApprovalRulesAgreeAndDisagreeWhereTheReadmeSays) {
  PgSession session("DEMO");
  const std::string rolamentos = R"(a."CODIGO_FAMILIA" = 1 and a."CODIGO_GRUPO" = 1)";
  const std::string correias = R"(a."CODIGO_FAMILIA" = 1 and a."CODIGO_GRUPO" = 2)";
  const std::string aco = R"(a."CODIGO_FAMILIA" = 3 and a."CODIGO_GRUPO" = 1)";
  // The last claim lists every PARAMETRO_MATERIAIS row ordered by company, so a row added for
  // company 5, or for any other company, changes the string and fails the claim.
  expectClaims(session, {
      {"1002 agrees with 1001", levelRulesOnlyOf("1002", "1001"), "false"},
      {"1003 has other levels", levelRulesOnlyOf("1003", "1001"), "true"},
      {"1004 has the levels of 1001", levelRulesOnlyOf("1004", "1001"), "false"},
      {"CORREIAS has the value ranges of ROLAMENTOS", valueRangesOnlyOf(correias, rolamentos), "false"},
      {"ACO has other value ranges", valueRangesOnlyOf(aco, rolamentos), "true"},
      {"cost object 1006 has no rule",
       R"(select count(*)::text from "ZAVIK_GER"."ALCADA_WF_CUSTO" where "CODIGO_OBJETO_CUSTO" = 1006)", "0"},
      {"SERVICOS has no rule",
       R"(select count(*)::text from "ZAVIK_GER"."ALCADA_WF_GRUPO" where "CODIGO_FAMILIA" = 4)", "0"},
      {"workflow on for company 1, no row for company 5",
       R"(select string_agg("CODIGO_EMPRESA" || '=' || "ATIVAR_ALCADAS_COMPRAS", ',' order by 1) from "ZAVIK_MAT"."PARAMETRO_MATERIAIS")",
       "1=1,2=1,3=0,4=0"},
  });
}

// The query counts leaf accounts for commitment $1 belonging to company $2 itself or to any
// company that has $2 as a branch, so a branch reaches its head office's accounts; an account with
// children is excluded by the POSSUI_FILHOS check.
TEST(DemoData, TheBranchUsesItsHeadOfficesLeafAccounts) {
  PgSession session("DEMO");
  // Leaf accounts that commitment 3101001 reaches for company 2 through its head office.
  const std::string leafAccountFor = R"(select count(*)::text
      from "ZAVIK_GER"."EMPENHO" e, "ZAVIK_FIS"."CONTA_CONTABIL" cc
     where e."CODIGO_EMPENHO" = cc."CONTA" and e."CODIGO_EMPENHO" = $1
       and (cc."CODIGO_EMPRESA" = $2 or cc."CODIGO_EMPRESA" in
            (select f."CODIGO_EMPRESA" from "ZAVIK_FIS"."FILIAL" f where f."CODIGO_EMPRESA_FILIAL" = $2))
       and "ZAVIK_FIS"."PKG_CONTA_CONTABIL$POSSUI_FILHOS"(cc."CODIGO_CONTA_CONTABIL") = 0)";
  // Company 2 owns no such account itself, yet the count is 1, found through its head office.
  EXPECT_EQ(session.value(leafAccountFor, {"3101001", "2"}), "1");
  EXPECT_EQ(session.value(leafAccountFor, {"3101", "1"}), "0") << "a synthetic account is no leaf";
  EXPECT_EQ(session.value(leafAccountFor, {"3201001", "1"}), "0") << "company 3's account";
}

}  // namespace
}  // namespace zavik::test::db
