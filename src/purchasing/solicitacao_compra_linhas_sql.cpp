/*
 * Builds the SQL text used by the batch's request lines, each statement as a QStringList of lines
 * with named parameters the caller binds. It covers the batch's lines with their lookup names, and
 * the insert, update and delete that UPD_SolicitacaoCompra runs, all generated from one column
 * list. It also covers the employee and batch-lock statements and the approval-workflow ("alcada")
 * comparisons between two cost objects or two family/group pairs. The rest are lookups the posting
 * rules run on material, warehouse, accounts and cost objects. Every function returns a new list;
 * only the column lists are function-local statics, built on first use.
 */
#include "purchasing/solicitacao_compra_linhas_sql.h"

namespace zavik::purchasing::sql {

namespace {

// The columns UPD_SolicitacaoCompra writes, in the order of its insert.
const QStringList& colunasDaLinha() {
  // Twenty-eight columns. This one order drives both the column list and the values list of the
  // insert, so the two stay aligned position by position. The static is initialised once, on first
  // call, and C++ makes that initialisation thread-safe.
  static const QStringList names = {
      QStringLiteral("ANO_SOLICITACAO"),
      QStringLiteral("NUMERO_SOLICITACAO"),
      QStringLiteral("CODIGO_OBJETO_CUSTO"),
      QStringLiteral("CODIGO_MATERIAL"),
      QStringLiteral("ANO_PROCESSO"),
      QStringLiteral("NUMERO_PROCESSO"),
      QStringLiteral("DATA"),
      QStringLiteral("QUANTIDADE"),
      QStringLiteral("PREVISAO_ENTREGA"),
      QStringLiteral("APROVADO"),
      QStringLiteral("AUTORIZANTE"),
      QStringLiteral("MARCA"),
      QStringLiteral("CODIGO_USUARIO"),
      QStringLiteral("TIPO"),
      QStringLiteral("FORMA"),
      QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
      QStringLiteral("CODIGO_EMPENHO"),
      QStringLiteral("OBSERVACAO"),
      QStringLiteral("CODIGO_FUNCIONARIO"),
      QStringLiteral("USO_INTERNO"),
      QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
      QStringLiteral("CODIGO_EMPRESA"),
      QStringLiteral("DATA_APROVACAO"),
      QStringLiteral("PRIORIDADE"),
      QStringLiteral("CODIGO_ALMOXARIFADO"),
      QStringLiteral("ID_SOLICITACAO_LOTE"),
      QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
      QStringLiteral("ORIGEM"),
  };
  // A reference to the static is returned, so callers iterate without copying the list.
  return names;
}

// The line's cost object is written to both columns: the one of the request and the
// budget one.
QString parametroDa(const QString& coluna) {
  // Every other column maps to a parameter of its own name, e.g. "QUANTIDADE" gives ":QUANTIDADE".
  // "CODIGO_OBJETO_CUSTO" gives ":CODIGO_OBJETO_CUSTO_ORCAMENTO", so both columns are bound from
  // the same parameter.
  return coluna == QLatin1String("CODIGO_OBJETO_CUSTO") ? QStringLiteral(":CODIGO_OBJETO_CUSTO_ORCAMENTO")
                                                         : u':' + coluna;
}

// Set once a line exists: where it came from, which batch holds it, when it was approved.
const QStringList& fixasNaAlteracao() {
  // solicitacaoModify leaves these columns out of its SET list, so an update never changes them.
  // The insert still writes all three.
  static const QStringList names = {QStringLiteral("DATA_APROVACAO"), QStringLiteral("ID_SOLICITACAO_LOTE"),
                                    QStringLiteral("ORIGEM")};
  return names;
}

}  // namespace

// Appends five lookup names to a select of the view named by visao, through Oracle (+) outer
// joins, so a line with a null code still comes back, with a null name. select must end with a
// comma, because the name columns follow it. condicao must begin with AND, because it is appended
// after the join conditions. visao is placed into the text with arg, not bound.
QStringList solicitacoesComNomes(const QString& select, const QString& visao, const QString& condicao) {
  return {
      select,
      QStringLiteral("       emp.razao_social,"),
      QStringLiteral("       oc.descricao desc_objeto_custo_orcamento,"),
      QStringLiteral("       e.descricao descricao_empenho,"),
      QStringLiteral("       func.nome nome_funcionario,"),
      QStringLiteral("       alm.nome nome_almoxarifado"),
      QStringLiteral("  FROM %1 s,").arg(visao),
      QStringLiteral("       zavik_fis.empresa                      emp,"),
      QStringLiteral("       zavik_ger.objeto_custo                 oc,"),
      QStringLiteral("       zavik_ger.empenho                      e,"),
      QStringLiteral("       zavik_rh.funcionario                   func,"),
      QStringLiteral("       zavik_mat.almoxarifado                 alm"),
      QStringLiteral(" WHERE s.codigo_empresa = emp.codigo_empresa(+)"),
      QStringLiteral("   AND s.codigo_objeto_custo_orcamento = oc.codigo_objeto_custo(+)"),
      QStringLiteral("   AND s.codigo_empenho = e.codigo_empenho(+)"),
      QStringLiteral("   AND s.codigo_funcionario = func.codigo_funcionario(+)"),
      QStringLiteral("   AND s.codigo_almoxarifado = alm.codigo_almoxarifado(+)"),
      condicao,
  };
}

// Every column of the user's request view plus the five names, limited to one batch. The caller
// binds :id_solicitacao_lote.
QStringList linhasDoLote() {
  return solicitacoesComNomes(QStringLiteral("SELECT s.*,"), QStringLiteral("zavik_mat.v_solicitacao_compra_usuario"),
                              QStringLiteral("   AND s.id_solicitacao_lote = :id_solicitacao_lote"));
}

// Example: colunas {QUANTIDADE, CODIGO_OBJETO_CUSTO} gives "(QUANTIDADE, CODIGO_OBJETO_CUSTO)",
// then "values", then "(:QUANTIDADE, :CODIGO_OBJETO_CUSTO_ORCAMENTO)". The joins keep column i and
// parameter i at the same position.
QStringList solicitacaoInsert(const QStringList& colunas) {
  QStringList valores;
  for (const QString& c : colunas) valores << parametroDa(c);
  return {QStringLiteral("insert /*PRG# 2076*/ into ZAVIK_MAT.SOLICITACAO_COMPRA"),
          QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + u')', QStringLiteral("values"),
          QStringLiteral("  (") + valores.join(QStringLiteral(", ")) + u')'};
}

// Example: colunas {MARCA, TIPO, ORIGEM} with fixas {ORIGEM} gives "  MARCA = :MARCA," and "  TIPO
// = :TIPO". The key columns are in the SET list too, but the WHERE uses the :OLD_ values, the key
// the record had before the edit, so a changed key still finds its row.
QStringList solicitacaoModify(const QStringList& colunas, const QStringList& fixas) {
  QStringList atribuicoes;
  for (const QString& c : colunas)
    if (!fixas.contains(c)) atribuicoes << QStringLiteral("  ") + c + QStringLiteral(" = ") + parametroDa(c);
  QStringList linhas{QStringLiteral("update /*PRG# 2076*/ ZAVIK_MAT.SOLICITACAO_COMPRA"), QStringLiteral("set")};
  // Every assignment but the last gets a trailing comma, as SQL needs between SET items.
  for (qsizetype i = 0; i < atribuicoes.size(); ++i)
    linhas << atribuicoes[i] + (i + 1 < atribuicoes.size() ? QStringLiteral(",") : QString());
  linhas << QStringLiteral("where") << QStringLiteral("  ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO and")
         << QStringLiteral("  NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO");
  return linhas;
}

// Deletes by the record's old key, the year and number pair, which picks out one request line.
QStringList solicitacaoDelete() {
  return {QStringLiteral("delete /*PRG# 2076*/ from ZAVIK_MAT.SOLICITACAO_COMPRA"), QStringLiteral("where"),
          QStringLiteral("  ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO and"),
          QStringLiteral("  NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO")};
}

// These three bind the generic builders to the line's own column list and to the columns frozen on
// update.
QStringList linhaInsert() { return solicitacaoInsert(colunasDaLinha()); }
QStringList linhaModify() { return solicitacaoModify(colunasDaLinha(), fixasNaAlteracao()); }
QStringList linhaDelete() { return solicitacaoDelete(); }

// Finds the employee whose username matches the bound :username, with both sides upper-cased so
// differing case still matches. No row comes back when no employee has that username.
QStringList funcionarioDoUsuarioNovaLinha() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ codigo_objeto_custo, codigo_funcionario FROM ZAVIK_RH.Funcionario"),
      QStringLiteral(" WHERE UPPER(username) = UPPER(:username) "),
  };
}

// The same columns and filter as funcionarioDoUsuarioNovaLinha; only the text differs.
QStringList funcionarioDoUsuario() {
  return {
      QStringLiteral("SELECT /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario"),
      QStringLiteral("  FROM ZAVIK_RH.Funcionario"),
      QStringLiteral(" WHERE UPPER(username) = UPPER(:username)"),
  };
}

// An anonymous PL/SQL block that calls the package procedure for one batch. Per the header, the
// before-post handler runs it inside the save's transaction, so the batch row stays locked until
// that transaction ends.
QStringList travaLote() {
  return {
      QStringLiteral("BEGIN /*PRG# 2076*/"),
      QStringLiteral("  ZAVIK_MAT.PKG_SOLICITACAO_COMPRA.TRAVA_LOTE(:id_solicitacao_lote);"),
      QStringLiteral("END;"),
  };
}

// nvl turns an unset flag into 0. The alias ativar_alcadas_compra differs from the column name, so
// the caller must read the alias. No row comes back when the company has no parameter row.
QStringList alcadasAtivas() {
  return {
      QStringLiteral("select nvl(ativar_alcadas_compras,0) ativar_alcadas_compra "),
      QStringLiteral("  from zavik_mat.parametro_materiais"),
      QStringLiteral(" where codigo_empresa = :codigo_empresa"),
  };
}

// Returns every line of the batch, with the budget cost object, family and group turned to 0 when
// null, so they can be compared as numbers. The inner join on material drops any line whose
// material has no row.
QStringList dadosPrimeiroItemIncluido() {
  return {
      QStringLiteral("select nvl(s.codigo_objeto_custo_orcamento,0) codigo_objeto_custo_orcamento,"),
      QStringLiteral("       nvl(m.codigo_familia,0) codigo_familia,"),
      QStringLiteral("       nvl(m.codigo_grupo,0) codigo_grupo,"),
      QStringLiteral("       s.*"),
      QStringLiteral("  from zavik_mat.solicitacao_compra s,"),
      QStringLiteral("       zavik_mat.material m"),
      QStringLiteral(" where m.codigo_material               = s.codigo_material"),
      QStringLiteral("   and s.id_solicitacao_lote           = :id_solicitacao_lote"),
  };
}

// The cost-object approval rule of the company's workflow: whether it goes by value (alcada_valor)
// and the four approver levels.
QStringList regraAlcadaCusto() {
  return {
      QStringLiteral("select a.alcada_valor, a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_custo a, zavik_ger.alcada_wf w "),
      QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf"),
      QStringLiteral("   and w.codigo_empresa = :codigo_empresa"),
      QStringLiteral("   and a.codigo_objeto_custo = :codigo_objeto_custo "),
  };
}

// Level rows of cost object 1 MINUS those of cost object 2, both for rules not by value
// (alcada_valor = 0). Example: object 1 with levels (10,20,0,0) and object 2 with the same gives
// no row; object 2 with (10,30,0,0) gives one. Only object 1's extra rows appear, not object 2's.
QStringList niveisCustoDivergentes() {
  const QStringList inicio = {
      QStringLiteral("select a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_custo a , zavik_ger.alcada_wf w "),
      QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf"),
      QStringLiteral("   and w.codigo_empresa = :codigo_empresa "),
  };
  return inicio +
         QStringList{
             QStringLiteral("   and a.codigo_objeto_custo = :codigo_objeto_custo_1 "),
             QStringLiteral("   and a.alcada_valor = 0 "),
             QStringLiteral("minus "),
         } +
         inicio +
         QStringList{
             QStringLiteral("   and a.codigo_objeto_custo = :codigo_objeto_custo_2 "),
             QStringLiteral("   and a.alcada_valor = 0 "),
         };
}

// For rules by value (alcada_valor = 1), compares the value bands and levels of the two cost
// objects the same way. :codigo_empresa is named twice in the first half, and named binding gives
// both the same value.
QStringList faixasCustoDivergentes() {
  const QStringList inicio = {
      QStringLiteral("select v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_custo a, zavik_ger.alcada_wf_custo_valor v, zavik_ger.alcada_wf w "),
      QStringLiteral(" where v.id_alcada_wf_custo  = a.id_alcada_wf_custo"),
  };
  return inicio +
         QStringList{
             QStringLiteral("   and w.codigo_empresa      = :codigo_empresa "),
             QStringLiteral("   and a.codigo_objeto_custo = :codigo_objeto_custo_1 "),
             QStringLiteral("   and a.alcada_valor        = 1 "),
             QStringLiteral("   and a.id_alcada_wf        = w.id_alcada_wf"),
             QStringLiteral("   and w.codigo_empresa      = :codigo_empresa "),
             QStringLiteral("minus "),
         } +
         inicio +
         QStringList{
             QStringLiteral("   and a.codigo_objeto_custo = :codigo_objeto_custo_2 "),
             QStringLiteral("   and a.alcada_valor        = 1 "),
             QStringLiteral("   and a.id_alcada_wf        = w.id_alcada_wf"),
             QStringLiteral("   and w.codigo_empresa      = :codigo_empresa "),
         };
}

// The approval rule for a family and group pair, with the same columns as regraAlcadaCusto.
QStringList regraAlcadaGrupo() {
  return {
      QStringLiteral("select a.alcada_valor, a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_grupo a, zavik_ger.alcada_wf w "),
      QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf "),
      QStringLiteral("   and w.codigo_empresa = :codigo_empresa"),
      QStringLiteral("   and a.codigo_familia = :codigo_familia "),
      QStringLiteral("   and a.codigo_grupo   = :codigo_grupo "),
  };
}

// As niveisCustoDivergentes, but keyed by the family and group pairs _1 and _2. Any row means pair
// 1 has a level combination that pair 2 lacks.
QStringList niveisGrupoDivergentes() {
  const QStringList inicio = {
      QStringLiteral("select a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_grupo a, zavik_ger.alcada_wf w  "),
      QStringLiteral(" where w.id_alcada_wf = a.id_alcada_wf "),
      QStringLiteral("   and w.codigo_empresa = :codigo_empresa "),
  };
  return inicio +
         QStringList{
             QStringLiteral("   and a.codigo_familia = :codigo_familia_1 "),
             QStringLiteral("   and a.codigo_grupo   = :codigo_grupo_1 "),
             QStringLiteral("   and a.alcada_valor = 0 "),
             QStringLiteral("minus "),
         } +
         inicio +
         QStringList{
             QStringLiteral("   and a.codigo_familia = :codigo_familia_2 "),
             QStringLiteral("   and a.codigo_grupo   = :codigo_grupo_2 "),
             QStringLiteral("   and a.alcada_valor = 0 "),
         };
}

// The band comparison by value for two family and group pairs. Rows come from the _1 pair minus
// the _2 pair.
QStringList faixasGrupoDivergentes() {
  const QStringList inicio = {
      QStringLiteral("select v.alcada_valor, v.nivel_1, v.nivel_2, v.nivel_3, v.nivel_4 "),
      QStringLiteral("  from zavik_ger.alcada_wf_grupo a, zavik_ger.alcada_wf_grupo_valor v, zavik_ger.alcada_wf w"),
      QStringLiteral(" where v.id_alcada_wf_grupo = a.id_alcada_wf_grupo"),
  };
  return inicio +
         QStringList{
             QStringLiteral("   and a.codigo_familia = :codigo_familia_1"),
             QStringLiteral("   and a.codigo_grupo   = :codigo_grupo_1"),
             QStringLiteral("   and a.alcada_valor   = 1"),
             QStringLiteral("   and a.id_alcada_wf   = w.id_alcada_wf"),
             QStringLiteral("   and w.codigo_empresa = :codigo_empresa"),
             QStringLiteral("minus"),
         } +
         inicio +
         QStringList{
             QStringLiteral("   and a.codigo_familia = :codigo_familia_2"),
             QStringLiteral("   and a.codigo_grupo   = :codigo_grupo_2"),
             QStringLiteral("   and a.alcada_valor   = 1"),
             QStringLiteral("   and a.id_alcada_wf   = w.id_alcada_wf"),
             QStringLiteral("   and w.codigo_empresa = :codigo_empresa"),
         };
}

// A material the session user (TRIM(USER)) may request: its group is active and allowed for that
// user, its type is M or S, and it has stock at the bound warehouse. DISTINCT collapses the rows
// from several stock addresses. The whole statement is one string, returned as a one-element list.
QStringList materialNoAlmoxarifado(bool linhaDeEstoque) {
  QString texto = QStringLiteral(
      "SELECT /*PRG# 0000*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material, M.codigo_almoxarifado, "
      "nvl(M.aplicacao_direta,0) aplicacao_direta, M.tipo_material, M.NOME "
      "FROM ZAVIK_MAT.ESTOQUE E, ZAVIK_MAT.V_ALMOXARIFADO A, ZAVIK_MAT.ENDERECO_ALMOXARIFADO EA, ZAVIK_MAT.GRUPO G, "
      "ZAVIK_MAT.GRUPO_USUARIO U, ZAVIK_MAT.MATERIAL M "
      "WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
      "AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+) "
      "AND E.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
      "AND M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA "
      "AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO "
      "AND M.CODIGO_GRUPO    = U.CODIGO_GRUPO "
      "AND U.CODIGO_FAMILIA  = G.CODIGO_FAMILIA "
      "AND G.CODIGO_GRUPO(+) = U.CODIGO_GRUPO "
      "AND M.CODIGO_MATERIAL = :COD_MATERIAL "
      "AND U.USUARIO = TRIM(USER) "
      "AND G.ATIVO = 1 "
      "AND U.SOLICITA_COMPRA = 1");
  // Stock lines also exclude direct-application materials. nvl makes a null aplicacao_direta count
  // as 0, so it still passes.
  if (linhaDeEstoque) texto += QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
  texto += QStringLiteral(
      " AND (M.TIPO_MATERIAL = 'M' OR  M.TIPO_MATERIAL = 'S') AND E.CODIGO_ALMOXARIFADO = :codigo_almoxarifado");
  // ORDER BY has to come last, after every optional filter is appended.
  texto += QStringLiteral(" ORDER BY M.NOME ");
  return {texto};
}

// Returns names and the group's active flag when the user's group may request the material. ATIVO
// is returned, not filtered on, so a material of an inactive group still returns a row.
QStringList materialPermitido() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ m.nome nome_material, m.codigo_familia, f.nome familia, m.codigo_grupo, "
                     "g.nome grupo, g.ativo grupo_ativo FROM ZAVIK_MAT.FAMILIA F, ZAVIK_MAT.GRUPO G, "
                     "ZAVIK_MAT.MATERIAL M, ZAVIK_MAT.GRUPO_USUARIO U  "),
      QStringLiteral(" WHERE F.CODIGO_FAMILIA = M.CODIGO_FAMILIA "),
      QStringLiteral("   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA "),
      QStringLiteral("   AND G.CODIGO_GRUPO   = M.CODIGO_GRUPO "),
      QStringLiteral("   AND G.CODIGO_GRUPO   = U.CODIGO_GRUPO "),
      QStringLiteral("   AND M.CODIGO_FAMILIA = U.CODIGO_FAMILIA "),
      QStringLiteral("   AND U.USUARIO        = TRIM(USER) "),
      QStringLiteral("   AND U.SOLICITA_COMPRA = 1 "),
      QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL "),
  };
}

// A row comes back only when the material exists and its type is 'P'.
QStringList materialProduto() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ * FROM ZAVIK_MAT.Material "),
      QStringLiteral(" WHERE (codigo_material = :material"),
      QStringLiteral("   AND tipo_material = 'P')"),
  };
}

// Unlike materialNoAlmoxarifado, aplicacao_direta is returned raw, so it can be null.
QStringList tipoDoMaterial() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ codigo_familia, codigo_grupo, codigo_material, aplicacao_direta, "
                     "tipo_material FROM ZAVIK_MAT.Material"),
      QStringLiteral("WHERE codigo_material = :cod_material"),
  };
}

// The material's default conversion unit, aliased unidade_medida. No row means the material has no
// default unit.
QStringList unidadeConversaoDefault() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ unidade_medida_conversao unidade_medida FROM ZAVIK_MAT.Conversao_Unidade "),
      QStringLiteral("WHERE (codigo_material = :material"),
      QStringLiteral("  AND  unidade_default = 1)"),
  };
}

// SYSDATE gives the server's date as the approval date. The two identification flags become 0 when
// null. DUAL has one row, so joining it does not multiply rows. No row comes back when the
// material has no identification record.
QStringList liberacaoCompra() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ SYSDATE Data_Aprovacao,NVL(I.CONFIRMA,0) CONFIRMA_COMPRA, "
                     "NVL(I.COMPRA,0) EFETUA_COMPRA, M.Data_visto FROM ZAVIK_MAT.Material M, "
                     "ZAVIK_MAT.Identificacao I, DUAL"),
      QStringLiteral("WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)"),
      QStringLiteral("  AND (M.Codigo_Material=:material)"),
  };
}

// A row comes back only when the material's group is active.
QStringList grupoAtivo() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ m.codigo_familia, f.nome familia, m.codigo_grupo, g.nome grupo FROM "
                     "ZAVIK_MAT.FAMILIA F, ZAVIK_MAT.GRUPO G, ZAVIK_MAT.MATERIAL M  "),
      QStringLiteral(" WHERE F.CODIGO_FAMILIA = M.CODIGO_FAMILIA "),
      QStringLiteral("   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA "),
      QStringLiteral("   AND G.CODIGO_GRUPO   = M.CODIGO_GRUPO "),
      QStringLiteral("   AND G.ATIVO          = 1 "),
      QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL "),
  };
}

// The unqualified codigo_empresa of the branch condition is the account's: the
// commitment table has no column of that name.
QStringList contaPossuiCentroCusto() {
  // Reads possui_centro_custo of the leaf account (no children) whose CONTA equals the commitment
  // code. The account must belong to the bound company, or to a company the bound one is a branch
  // of. The subquery reuses alias e for the branch table.
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ cc.possui_centro_custo "),
      QStringLiteral("  FROM zavik_ger.empenho e, zavik_fis.conta_contabil cc"),
      QStringLiteral(" WHERE e.codigo_empenho = cc.conta and e.codigo_empenho = :codigo_empenho"),
      QStringLiteral("   AND ((cc.codigo_empresa = :codigo_empresa) OR      "),
      QStringLiteral("        (       codigo_empresa in (select e.codigo_empresa "),
      QStringLiteral("                                     FROM zavik_fis.filial e  "),
      QStringLiteral("                                     WHERE e.codigo_empresa_filial = :codigo_empresa))) "),
      QStringLiteral("   AND zavik_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0       "),
  };
}

// UNION ALL of two ways the user may hold the cost object: a link in the employee's cost-object
// table, or the employee's own cost object. Either gives a row, so two rows can come back. Empty
// means neither applies.
QStringList objetoCustoDoUsuario() {
  return {
      QStringLiteral("SELECT /*PRG# 0000*/ O.Codigo_Objeto_Custo "),
      QStringLiteral("  FROM ZAVIK_GER.Objeto_Custo_Funcionario O, ZAVIK_RH.Funcionario F"),
      QStringLiteral(" WHERE F.Codigo_Funcionario = O.Codigo_Funcionario "),
      QStringLiteral("   AND O.Codigo_Objeto_Custo = :Codigo_Objeto_Custo "),
      QStringLiteral("   AND UPPER(F.UserName) = UPPER(:username) "),
      QStringLiteral("UNION ALL "),
      QStringLiteral("SELECT U.codigo_objeto_custo FROM ZAVIK_RH.Funcionario U"),
      QStringLiteral(" WHERE UPPER(U.username) = UPPER(:username) "),
      QStringLiteral("   AND U.Codigo_Objeto_Custo = :Codigo_Objeto_Custo "),
  };
}

// An active cost object linked to the account. The quoted aliases carry display captions, so
// columns must be read by those names.
QStringList objetoCustoDaConta() {
  return {
      QStringLiteral("SELECT /*PRG# 2076*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" FROM "
                     "ZAVIK_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
      QStringLiteral("   AND EXISTS (SELECT 1 FROM zavik_fis.conta_contabil_objeto_custo co WHERE "
                     "co.codigo_objeto_custo = o.codigo_objeto_custo "),
      QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"),
      QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo"),
  };
}

// As contaPossuiCentroCusto, CODIGO_EMPRESA unqualified is the account's.
QStringList contaFinanceiraValida() {
  // An active financial commitment whose leaf account belongs to the bound company or to its
  // parent company. A row means the commitment is valid.
  return {
      QStringLiteral(" SELECT /*PRG #2076*/ E.CODIGO_EMPENHO "),
      QStringLiteral("   FROM ZAVIK_GER.EMPENHO E, ZAVIK_FIS.CONTA_CONTABIL CC "),
      QStringLiteral("  WHERE E.ATIVO                   = 1 "),
      QStringLiteral("    AND E.TIPO_EMPENHO_FINANCEIRO = 1 "),
      QStringLiteral("    AND E.CODIGO_EMPENHO = CC.CONTA "),
      QStringLiteral("    AND ((CC.CODIGO_EMPRESA = :CODIGO_EMPRESA) OR      "),
      QStringLiteral("           (       CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA "),
      QStringLiteral("                                        FROM ZAVIK_FIS.FILIAL E  "),
      QStringLiteral("                                       WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))) "),
      QStringLiteral("       AND ZAVIK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0       "),
      QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO "),
  };
}

// The setting utiliza_grupo_contas picks the branch. With 0, the material group's own account is
// used. With 1, the group's stock account for the bound company is used, or for a company of which
// the bound one is a branch. Both halves return codigo_conta_contabil.
QStringList contaEstoqueDoGrupo() {
  return {
      QStringLiteral(" SELECT /*PRG# 0000*/ g.conta_contabil codigo_conta_contabil "),
      QStringLiteral("   FROM zavik.config_zavik c, "),
      QStringLiteral("        zavik_mat.grupo g, "),
      QStringLiteral("        zavik_mat.material m  "),
      QStringLiteral("  WHERE m.codigo_familia = g.codigo_familia "),
      QStringLiteral("    AND m.codigo_grupo   = g.codigo_grupo "),
      QStringLiteral("    AND m.codigo_material = :codigo_material "),
      QStringLiteral("    AND c.utiliza_grupo_contas = 0 "),
      QStringLiteral(" UNION ALL "),
      QStringLiteral(" SELECT /*PRG# 0000*/ cc.conta codigo_conta_contabil  "),
      QStringLiteral("   FROM zavik.config_zavik c, "),
      QStringLiteral("        zavik_mat.grupo_conta_contabil gc, "),
      QStringLiteral("        zavik_fis.conta_contabil cc, "),
      QStringLiteral("        zavik_mat.material m "),
      QStringLiteral("  WHERE m.codigo_familia = gc.codigo_familia "),
      QStringLiteral("    AND m.codigo_grupo   = gc.codigo_grupo "),
      QStringLiteral("    AND gc.conta_estoque = cc.codigo_conta_contabil "),
      QStringLiteral("    AND m.codigo_material = :codigo_material "),
      QStringLiteral("    AND (gc.codigo_empresa = :codigo_empresa "),
      QStringLiteral("         OR :codigo_empresa IN (SELECT f.codigo_empresa_filial "),
      QStringLiteral("                                  FROM zavik_fis.filial f "),
      QStringLiteral("                                 WHERE f.codigo_empresa = gc.codigo_empresa "),
      QStringLiteral("                               ) "),
      QStringLiteral("        ) "),
      QStringLiteral("  AND c.utiliza_grupo_contas = 1 "),
  };
}

// The cost object of the warehouse, read from the warehouse view.
QStringList objetoCustoDoAlmoxarifado() {
  return {
      QStringLiteral(" SELECT /*PRG# 2076*/ codigo_objeto_custo "),
      QStringLiteral("  FROM zavik_mat.v_almoxarifado "),
      QStringLiteral(" WHERE codigo_almoxarifado = :codigo_almoxarifado "),
  };
}

// Returns 1 for each stock row of the material at the warehouse. Only whether a row exists
// matters.
QStringList estoqueDoMaterial() {
  return {
      QStringLiteral(" SELECT 1 FROM ZAVIK_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO AND "
                     "E.CODIGO_MATERIAL = :CODIGO_MATERIAL "),
  };
}

}  // namespace zavik::purchasing::sql
