/*
 * Builds the purchase request form's statements as plain text and runs none of them. Fixed blocks
 * come back as line lists; lookups and checks append optional filters and then a final ORDER BY.
 * Record values reach the text through number(), which writes NULL for an empty value, and typed
 * text goes in through forms::sqlStringLiteral. contasValidas is assembled from the helpers
 * folhaDaEmpresa and contasDoGrupo. lookupEmpenho reuses those lines, drops the parameter filter
 * and renames the outer columns. Callers open the text and bind any named parameters that are
 * left.
 */
#include "purchasing/solicitacao_compra_usuario_sql.h"

#include "forms/form_parts.h"

namespace zavik::purchasing::sql {

// A missing, null or blank value becomes the keyword NULL, and any comparison with NULL matches no
// row. Otherwise the value is written as an integer: QVariant(42) gives 42, and QVariant("  ")
// gives NULL.
QString number(const QVariant& value) {
  if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty()) return QStringLiteral("NULL");
  return QString::number(value.toLongLong());
}

QString materialEmEstoque(bool tipoEstoque, const QString& almoxarifado) {
  // The stock row is outer-joined: a material without any stock registration comes back
  // with a null warehouse, which the check reports as "no standard stock".
  QString text = QStringLiteral(
      "SELECT /*PRG #1598*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material, E.codigo_almoxarifado, "
      "nvl(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material, M.NOME "
      "FROM ZAVIK_MAT.ESTOQUE E, ZAVIK_MAT.ALMOXARIFADO A, ZAVIK_MAT.ENDERECO_ALMOXARIFADO EA, ZAVIK_MAT.GRUPO G, "
      "ZAVIK_MAT.MATERIAL M "
      "WHERE M.CODIGO_MATERIAL = E.CODIGO_MATERIAL(+) "
      "AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO(+) "
      "AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+) "
      "AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
      "AND M.CODIGO_GRUPO = G.CODIGO_GRUPO "
      "AND M.CODIGO_MATERIAL = :COD_MATERIAL "
      "AND G.ATIVO = 1");
  // For the stock type, materials flagged for direct application are dropped. nvl treats a null
  // flag as 0, so a material with no flag stays in the result.
  if (tipoEstoque) text += QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
  // This filter carries no outer-join marker. Once it is added, the null-warehouse row of a
  // material without stock no longer matches, and the check gets no row. An empty or blank box
  // adds no filter.
  if (!almoxarifado.trimmed().isEmpty())
    text += QStringLiteral(" AND E.CODIGO_ALMOXARIFADO = ") + forms::sqlStringLiteral(almoxarifado.trimmed());
  // The ordering must come last, so every optional filter above has to be appended before this
  // line.
  text += QStringLiteral(" ORDER BY M.NOME ");
  return text;
}

namespace {

// The account CONTA (an expression) is a leaf account of the company or of its head office.
QString folhaDaEmpresa(const QString& conta, const QString& empresa) {
  // QString::arg with two strings fills every %1 with the account expression and every %2 with the
  // company, which appears twice. Company 3 gives CC.CODIGO_EMPRESA = 3, or a head office whose
  // FILIAL row names 3 as its branch. POSSUI_FILHOS = 0 keeps only accounts without children.
  return QStringLiteral(
             "EXISTS (SELECT 1 FROM ZAVIK_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = %1 "
             "AND ((CC.CODIGO_EMPRESA = %2) OR (CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZAVIK_FIS.FILIAL F "
             "WHERE F.CODIGO_EMPRESA_FILIAL = %2))) "
             "AND ZAVIK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)")
      .arg(conta, empresa);
}

// The group's configured accounts: its consumption commitments and its own commitment.
QString contasDoGrupo(const QString& grupo, const QString& familia) {
  // Here %1 is the group and %2 the family. The first branch takes the commitments linked to the
  // group in GRUPO_OBJETO_EMPENHO; the cost-object join is outer, so a link without a cost object
  // still counts. The second branch takes the group's own CODIGO_EMPENHO, and UNION drops the
  // duplicate when both branches name the same commitment.
  return QStringLiteral(
             "SELECT EM.DESCRICAO, GOE.CODIGO_EMPENHO FROM ZAVIK_MAT.GRUPO_OBJETO_EMPENHO GOE, ZAVIK_GER.EMPENHO EM, "
             "ZAVIK_GER.OBJETO_CUSTO OC "
             "WHERE GOE.CODIGO_EMPENHO = EM.CODIGO_EMPENHO AND GOE.CODIGO_OBJETO_CUSTO = OC.CODIGO_OBJETO_CUSTO(+) "
             "AND GOE.CODIGO_FAMILIA = %2 AND GOE.CODIGO_GRUPO = %1 "
             "UNION "
             "SELECT EM.DESCRICAO, G.CODIGO_EMPENHO FROM ZAVIK_MAT.GRUPO G, ZAVIK_MAT.FAMILIA FA, ZAVIK_GER.EMPENHO EM "
             "WHERE G.CODIGO_FAMILIA = FA.CODIGO_FAMILIA AND G.CODIGO_EMPENHO = EM.CODIGO_EMPENHO "
             "AND G.CODIGO_FAMILIA = %2 AND G.CODIGO_GRUPO = %1")
      .arg(grupo, familia);
}

}  // namespace

QStringList contasValidas(const QString& empresa, const QString& grupo, const QString& familia) {
  // The lines stay separate so callers can drop or replace one: the outer SELECT is first and the
  // parameter filter is last. The '0' branch lists the company's active financial leaf accounts,
  // but only while none of the group's accounts is a leaf of the company. The '1' branch lists the
  // group's accounts that are. So a group with a configured leaf account for the company limits
  // the result to those accounts.
  return {
      QStringLiteral("SELECT /*PRG #1598*/ * FROM ("),
      QStringLiteral("SELECT E.DESCRICAO \"DESCRIÇÃO\", E.CODIGO_EMPENHO \"CÓDIGO\", '0' MENSAGEM FROM ZAVIK_GER.EMPENHO E"),
      QStringLiteral(" WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
      QStringLiteral("   AND ") + folhaDaEmpresa(QStringLiteral("E.CODIGO_EMPENHO"), empresa),
      QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM (") + contasDoGrupo(grupo, familia) + QStringLiteral(") GC WHERE ") +
          folhaDaEmpresa(QStringLiteral("GC.CODIGO_EMPENHO"), empresa) + QStringLiteral(")"),
      QStringLiteral("UNION"),
      QStringLiteral("SELECT GC.DESCRICAO \"DESCRIÇÃO\", GC.CODIGO_EMPENHO \"CÓDIGO\", '1' MENSAGEM FROM (") +
          contasDoGrupo(grupo, familia) + QStringLiteral(") GC"),
      QStringLiteral(" WHERE ") + folhaDaEmpresa(QStringLiteral("GC.CODIGO_EMPENHO"), empresa),
      QStringLiteral(")"),
      QStringLiteral("WHERE CÓDIGO = :CODIGO_EMPENHO"),
  };
}

// Reads the material named by :material together with its family, group, unit and identification.
// Every join is inner, so a material missing any of those rows returns nothing. GRUPO_ATIVO and
// EFETUA_COMPRA are returned for the caller to check, not filtered here.
QStringList pesquisaMaterial() {
  return {
      QStringLiteral("SELECT /*PRG #1598*/ MATERIAL.CODIGO_MATERIAL, MATERIAL.NOME MATERIAL, MATERIAL.CODIGO_FAMILIA,"),
      QStringLiteral("       MATERIAL.CODIGO_GRUPO, MATERIAL.CODIGO_UNIDADE_MEDIDA, FAMILIA.NOME FAMILIA, GRUPO.NOME GRUPO,"),
      QStringLiteral("       GRUPO.ATIVO GRUPO_ATIVO, UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA, IDENTIFICACAO.COMPRA EFETUA_COMPRA"),
      QStringLiteral("  FROM ZAVIK_MAT.MATERIAL, ZAVIK_MAT.FAMILIA, ZAVIK_MAT.GRUPO, ZAVIK_MAT.UNIDADE_MEDIDA, ZAVIK_MAT.IDENTIFICACAO"),
      QStringLiteral(" WHERE (FAMILIA.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA)"),
      QStringLiteral("   AND (GRUPO.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA) AND (GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO)"),
      QStringLiteral("   AND (UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA = MATERIAL.CODIGO_UNIDADE_MEDIDA)"),
      QStringLiteral("   AND (IDENTIFICACAO.CODIGO_IDENTIFICACAO = MATERIAL.CODIGO_IDENTIFICACAO)"),
      QStringLiteral("   AND (MATERIAL.CODIGO_MATERIAL=:material)"),
  };
}

// For the commitment, and for the company or its head office, this returns each matching
// accounting account. It reports whether the account demands a cost centre and how many cost
// objects it is linked to. HAVING count(*) = 1 makes the MIN null for zero or several links, so
// the cost object and its outer-joined description are filled only when there is exactly one.
QStringList contaContabil() {
  return {
      QStringLiteral("select /*PRG #1598*/ x.*, o.descricao"),
      QStringLiteral("  from (select e.codigo_empenho, c.possui_centro_custo,"),
      QStringLiteral("               (select count(*) from zavik_fis.conta_contabil_objeto_custo co"),
      QStringLiteral("                 where co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,"),
      QStringLiteral("               (select min(co.codigo_objeto_custo) from zavik_fis.conta_contabil_objeto_custo co"),
      QStringLiteral("                 where co.codigo_conta_contabil = c.codigo_conta_contabil having count(*) = 1) codigo_objeto_custo,"),
      QStringLiteral("               c.codigo_conta_contabil, c.conta"),
      QStringLiteral("          from zavik_ger.empenho e, zavik_fis.conta_contabil c"),
      QStringLiteral("         where e.codigo_empenho = c.conta"),
      QStringLiteral("           and e.codigo_empenho = :codigo_empenho"),
      QStringLiteral("           and ((c.codigo_empresa = :codigo_empresa) or"),
      QStringLiteral("                (c.codigo_empresa in (select f.codigo_empresa from zavik_fis.filial f"),
      QStringLiteral("                                       where f.codigo_empresa_filial = :codigo_empresa)))) x,"),
      QStringLiteral("       zavik_ger.objeto_custo o"),
      QStringLiteral(" where x.codigo_objeto_custo = o.codigo_objeto_custo(+)"),
  };
}

// Returns the material only when it is in an active group for which the database session user,
// TRIM(USER), has SOLICITA_COMPRA = 1 in GRUPO_USUARIO. An empty result means the user may not
// request it.
QStringList validacao() {
  return {
      QStringLiteral("SELECT /*PRG #1597*/ M.codigo_familia, M.codigo_grupo, M.codigo_material, M.codigo_almoxarifado, nvl(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material"),
      QStringLiteral("FROM ZAVIK_MAT.Material M, ZAVIK_MAT.GRUPO_USUARIO U, ZAVIK_MAT.GRUPO G"),
      QStringLiteral("WHERE M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA"),
      QStringLiteral("AND G.CODIGO_GRUPO    = U.CODIGO_GRUPO"),
      QStringLiteral("AND M.CODIGO_GRUPO    = U.CODIGO_GRUPO"),
      QStringLiteral("AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO"),
      QStringLiteral("AND U.CODIGO_FAMILIA  = M.CODIGO_FAMILIA"),
      QStringLiteral("AND U.USUARIO         = TRIM(USER)"),
      QStringLiteral("AND G.ATIVO           = 1 "),
      QStringLiteral("AND U.SOLICITA_COMPRA = 1 "),
      QStringLiteral("AND M.codigo_material = :cod_material"),
  };
}

// Lists only the companies for which zavik.permissao_empresa returns 1 in this session.
QString lookupEmpresa() {
  return QStringLiteral(
      "select /*PRG #1598*/ codigo_empresa \"Código\", razao_social \"Razão Social\" from zavik_fis.empresa  where "
      "zavik.permissao_empresa(empresa.codigo_empresa) = 1");
}

// Lists the warehouses of the record's company that hold at least one stock row. A null company is
// written as NULL, so the list comes back empty.
QString lookupAlmoxarifado(const QVariant& empresa) {
  return QStringLiteral(
             "SELECT /*PRG #1598*/ CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\"   FROM ZAVIK_MAT.V_ALMOXARIFADO  A  "
             "WHERE A.CODIGO_EMPRESA = ") +
         number(empresa) +
         QStringLiteral(
             "   AND EXISTS (SELECT 1 FROM ZAVIK_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO ) ");
}

// Offers materials of active groups that the session user may request and that are not blocked.
// Filters are appended in order before ORDER BY; tipoEstoque drops direct-application materials,
// as materialEmEstoque does.
QString lookupMaterial(bool baixa, bool tipoEstoque, const QString& almoxarifado) {
  QString text = QStringLiteral(
      "SELECT /*PRG #1598*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" "
      "FROM ZAVIK_MAT.MATERIAL M, ZAVIK_MAT.GRUPO G, ZAVIK_MAT.GRUPO_USUARIO U "
      "WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = G.CODIGO_GRUPO "
      "AND U.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND U.CODIGO_GRUPO = G.CODIGO_GRUPO "
      "AND G.ATIVO = 1 AND U.USUARIO = TRIM(USER) AND U.SOLICITA_COMPRA = 1 "
      // The newest block-history entry decides; a material without entries is unblocked.
      "AND NOT EXISTS (SELECT 1 FROM zavik_mat.historico_bloqueio_material H "
      "WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND H.TIPO = 'B' "
      "AND H.DATA = (SELECT MAX(H2.DATA) FROM zavik_mat.historico_bloqueio_material H2 "
      "WHERE H2.CODIGO_MATERIAL = M.CODIGO_MATERIAL))");
  // With baixa, only materials with a stock row in the typed warehouse are kept; the box text is
  // trimmed and quoted.
  if (baixa)
    text += QStringLiteral(
                " AND EXISTS (SELECT 1 FROM ZAVIK_MAT.ESTOQUE E, ZAVIK_MAT.ALMOXARIFADO A, ZAVIK_MAT.ENDERECO_ALMOXARIFADO EA "
                "WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                "AND E.ID_ENDERECO_ALMOXARIFADO = EA.ID_ENDERECO_ALMOXARIFADO(+) AND E.CODIGO_ALMOXARIFADO = ") +
            forms::sqlStringLiteral(almoxarifado.trimmed()) + QStringLiteral(")");
  if (tipoEstoque) text += QStringLiteral(" AND nvl(M.APLICACAO_DIRETA,0) = 0");
  text += QStringLiteral(" ORDER BY M.NOME ");
  return text;
}

// Lists every employee, with no filter.
QString lookupFuncionario() {
  return QStringLiteral("Select /*PRG #1598*/ codigo_funcionario \"Código\", nome \"Nome\" from zavik_rh.funcionario ");
}

// Without the unified chart of accounts, every active financial commitment is offered. With it,
// the valid-account union is used, with the record's values written into the text.
QString lookupEmpenho(bool unificado, const QVariant& empresa, const QVariant& grupo, const QVariant& familia) {
  if (!unificado)
    return QStringLiteral(
        "SELECT /*PRG #1598*/ CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM ZAVIK_GER.EMPENHO "
        "WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1");
  QStringList lines = contasValidas(number(empresa), number(grupo), number(familia));
  lines.removeLast();  // the filter line: every valid account
  // The first line, SELECT * FROM (, is replaced so the lookup shows its own headings. Company 3,
  // group 12 and family 4 give CC.CODIGO_EMPRESA = 3 and GOE.CODIGO_GRUPO = 12, leaving no
  // :CODIGO_EMPENHO to bind.
  lines.first() = QStringLiteral("SELECT /*PRG #1598*/ \"CÓDIGO\" \"Código\", \"DESCRIÇÃO\" \"Descrição\" FROM (");
  // The lines are joined with single spaces, because each line begins its own clause.
  return lines.join(u' ');
}

// Lists active cost objects linked to the user in either of two ways: through
// Objeto_Custo_Funcionario, or as an employee's own cost object. User names are compared without
// regard to case, and DISTINCT removes the duplicate when both links exist.
QString lookupObjetoCusto(const QString& usuario, const QVariant& contaContabil) {
  const QString user = forms::sqlStringLiteral(usuario);
  QString text = QStringLiteral(
                     "SELECT /*PRG #1598*/ DISTINCT O.Codigo_Objeto_Custo \"Código\", O.Descricao \"Descrição\" "
                     "FROM ZAVIK_GER.Objeto_Custo O WHERE O.Ativo = 1 "
                     "AND (EXISTS (SELECT 1 FROM ZAVIK_GER.Objeto_Custo_Funcionario OCF, ZAVIK_RH.Funcionario F "
                     "WHERE OCF.Codigo_Funcionario = F.Codigo_Funcionario AND OCF.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo "
                     "AND UPPER(F.UserName) = UPPER(%1)) "
                     "OR EXISTS (SELECT 1 FROM ZAVIK_RH.Funcionario F WHERE F.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo "
                     "AND UPPER(F.UserName) = UPPER(%1)))")
                     .arg(user);
  // A valid, non-null account narrows the list to cost objects linked to that accounting account
  // in conta_contabil_objeto_custo.
  if (contaContabil.isValid() && !contaContabil.isNull())
    text += QStringLiteral(
                " AND EXISTS (SELECT 1 FROM zavik_fis.conta_contabil_objeto_custo CO "
                "WHERE CO.codigo_objeto_custo = O.Codigo_Objeto_Custo AND CO.codigo_conta_contabil = ") +
            number(contaContabil) + QStringLiteral(")");
  return text;
}

// Lists only service orders that have neither a pre-closing nor a closing date, newest opening
// date first.
QString lookupOrdemServico() {
  return QStringLiteral(
      "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\",  "
      "os.descricao_ordem_servico \"Descrição\" from zavik_man.ordem_servico os WHERE os.data_pre_encerramento IS "
      "NULL AND os.data_encerramento IS NULL order by os.data_abertura desc");
}

}  // namespace zavik::purchasing::sql
