/*
 * Builds and fills the pending-requests list. The constructor hides every toolbar button but the
 * exit and wires the query, data source and a five-column grid with a quantity total. It also
 * keeps the captions in the current language. atualiza_Grid binds the six parameters and opens the
 * query. After each open, the query's AfterOpen hook sets the quantity's display format.
 */
#include "purchasing/pendentes.h"

#include "session/database_routines.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/speed_button.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace zavik::purchasing {

// Three branches feed one ordered list. The first two apply when UTILIZA_BAIXA_SOLICIT_COMPRA is
// 1: each request dated up to the base date adds its quantity, and each one written off by then
// subtracts it, summed per request. For example, 10 written off before the base date nets 0, while
// 10 written off after it stays 10. The third branch applies when the flag is 0: it takes requests
// whose process has no purchase order and leaves out the given year and number. All branches need
// approval 'S' or 'P' and no purchase item.
QStringList TF_SolicitacoesPendentes::statement() {
  return {
      QStringLiteral("SELECT *"),
      QStringLiteral("FROM("),
      QStringLiteral("SELECT s.codigo_empresa,"),
      QStringLiteral("s.numero_solicitacao, "),
      QStringLiteral("s.ano_solicitacao,"),
      QStringLiteral("s.data,"),
      QStringLiteral("sum(nvl(s.quantidade_sem_baixar,0)) - sum(nvl(s.quantidade_baixada,0)) quantidade"),
      QStringLiteral("FROM("),
      QStringLiteral("SELECT DISTINCT s.codigo_empresa,"),
      QStringLiteral("s.numero_solicitacao, "),
      QStringLiteral("s.ano_solicitacao,"),
      QStringLiteral("s.data,"),
      QStringLiteral("s.quantidade quantidade_sem_baixar,"),
      QStringLiteral("0 quantidade_baixada"),
      QStringLiteral("FROM zavik_mat.solicitacao_compra s,"),
      QStringLiteral("zavik_mat.estoque e,"),
      QStringLiteral("zavik_mat.material m,"),
      QStringLiteral("zavik.config_zavik c"),
      QStringLiteral("WHERE s.codigo_material = :p_codigo_material"),
      QStringLiteral("AND e.codigo_material = m.codigo_material(+)"),
      QStringLiteral("AND m.codigo_material = s.codigo_material"),
      QStringLiteral("AND s.codigo_empresa = DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
      QStringLiteral("AND s.codigo_almoxarifado = DECODE(:p_codigo_almoxarifado, 0, s.codigo_almoxarifado, :p_codigo_almoxarifado)"),
      QStringLiteral("AND trunc(s.data) <= :p_data_base"),
      QStringLiteral("AND c.utiliza_baixa_solicit_compra = 1"),
      QStringLiteral("AND s.aprovado in ('S','P')"),
      QStringLiteral("AND s.id_item_compra is null"),
      QStringLiteral("UNION ALL"),
      QStringLiteral("SELECT DISTINCT s.codigo_empresa,"),
      QStringLiteral("s.numero_solicitacao, "),
      QStringLiteral("s.ano_solicitacao,"),
      QStringLiteral("s.data,"),
      QStringLiteral("0 quantidade_sem_baixar,"),
      QStringLiteral("s.quantidade quantidade_baixada"),
      QStringLiteral("FROM zavik_mat.solicitacao_compra s,"),
      QStringLiteral("zavik_mat.estoque e,"),
      QStringLiteral("zavik_mat.material m,"),
      QStringLiteral("zavik.config_zavik c"),
      QStringLiteral("WHERE s.codigo_material = :p_codigo_material"),
      QStringLiteral("AND e.codigo_material = m.codigo_material(+)"),
      QStringLiteral("AND m.codigo_material = s.codigo_material"),
      QStringLiteral("AND s.codigo_empresa = DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
      QStringLiteral("AND s.codigo_almoxarifado = DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,:p_codigo_almoxarifado)"),
      QStringLiteral("AND s.data_baixa IS NOT NULL"),
      QStringLiteral("AND trunc(s.data_baixa) <= :p_data_base "),
      QStringLiteral("AND c.utiliza_baixa_solicit_compra = 1"),
      QStringLiteral("AND s.aprovado in ('S','P')"),
      QStringLiteral("AND s.id_item_compra is null"),
      QStringLiteral(")s"),
      QStringLiteral("GROUP BY s.codigo_empresa,"),
      QStringLiteral("s.numero_solicitacao,"),
      QStringLiteral("s.ano_solicitacao,"),
      QStringLiteral("s.data"),
      QStringLiteral("UNION ALL"),
      QStringLiteral("SELECT DISTINCT s.codigo_empresa,"),
      QStringLiteral("s.numero_solicitacao, "),
      QStringLiteral("s.ano_solicitacao,"),
      QStringLiteral("s.data,"),
      QStringLiteral("s.quantidade"),
      QStringLiteral("FROM zavik_mat.solicitacao_compra s,"),
      QStringLiteral("zavik.config_zavik c"),
      QStringLiteral("WHERE s.codigo_material = :p_codigo_material"),
      QStringLiteral("AND trunc(s.data) <= :p_data_base"),
      QStringLiteral("AND s.codigo_empresa = DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)"),
      QStringLiteral("AND s.codigo_almoxarifado = DECODE(:p_codigo_almoxarifado, 0, s.codigo_almoxarifado, :p_codigo_almoxarifado)"),
      QStringLiteral("AND NOT EXISTS (SELECT 1 FROM zavik_mat.ordem_compra o"),
      QStringLiteral("WHERE o.ano_ordem_compra    = s.ano_processo"),
      QStringLiteral("AND o.numero_ordem_compra = s.numero_processo)"),
      QStringLiteral("AND NOT EXISTS (SELECT * FROM zavik_mat.solicitacao_compra "),
      QStringLiteral("WHERE s.ano_solicitacao = :p_ano_solicitacao "),
      QStringLiteral("AND s.numero_solicitacao = :p_numero_solicitacao)"),
      QStringLiteral("AND c.utiliza_baixa_solicit_compra = 0"),
      QStringLiteral("AND s.aprovado in ('S','P')"),
      QStringLiteral("AND s.id_item_compra is null"),
      QStringLiteral(")ORDER BY codigo_empresa,"),
      QStringLiteral("data,"),
      QStringLiteral("numero_solicitacao, "),
      QStringLiteral("ano_solicitacao"),
  };
}

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget* parent) : TF_Consult_Form5(parent) {
  setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
  // Only "&Sair": the list is fixed by the caller, there is nothing to search or print.
  B_Localiza->setVisible(false);
  b_detalhe->setVisible(false);
  b_imprime->setVisible(false);
  ToolButton1->setVisible(false);

  // The statement is fixed for the window's life; atualiza_Grid only rebinds its parameters.
  Q_SolicitacoesPendentes = new db::Query(this);
  Q_SolicitacoesPendentes->SetName(QStringLiteral("Q_SolicitacoesPendentes"));
  Q_SolicitacoesPendentes->SetDatabaseName(session::kDatabaseAlias);
  Q_SolicitacoesPendentes->SQL().Assign(statement());
  // Runs after every open, so each new result gets the quantity format.
  Q_SolicitacoesPendentes->AfterOpen = [this](db::Query&) { Q_SolicitacoesPendentesAfterOpen(); };
  DS_SolicitacoesPendentes = new db::DataSource(this);
  DS_SolicitacoesPendentes->SetDataSet(Q_SolicitacoesPendentes);

  cxGrid1 = new ui::DataGrid(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  // Columns bind by field name and start without captions. retranslateUi fills the captions by
  // position, so the order columns are added here is the order of the captions there.
  cxGrid1->addColumn({QString(), QStringLiteral("CODIGO_EMPRESA"), 94, right});
  cxGrid1->addColumn({QString(), QStringLiteral("DATA"), 110});
  cxGrid1->addColumn({QString(), QStringLiteral("ANO_SOLICITACAO"), 143, right});
  cxGrid1->addColumn({QString(), QStringLiteral("NUMERO_SOLICITACAO"), 145, right});
  ui::GridColumn quantidade{QString(), QStringLiteral("QUANTIDADE"), 161, right};
  // The footer sums the quantity column; its format shows negatives with a leading minus.
  quantidade.footerSummary = ui::SummaryKind::Sum;
  quantidade.footerFormat = QStringLiteral(" ,0.00;- ,0.00");
  cxGrid1->addColumn(quantidade);
  cxGrid1->setDataSource(DS_SolicitacoesPendentes);
  ClientLayout()->addWidget(cxGrid1);
  resize(690, 402);
  retranslateUi();
  ui::onLanguageChange(this, [this] { retranslateUi(); });
}

void TF_SolicitacoesPendentes::retranslateUi() {
  setWindowTitle(QCoreApplication::translate("TF_SolicitacoesPendentes", "Solicitações Pendentes"));
  // The simple frames set their button once; the view follows the language while it is open.
  B_Sair->setText(QCoreApplication::translate("TF_Single_Form5", "&Sair"));
  // QT_TRANSLATE_NOOP only marks these strings for extraction; the loop below translates them
  // under the same context.
  const char* const captions[] = {
      QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Empresa"), QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Data"),
      QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Ano"), QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Número"),
      QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Quantidade")};
  for (int i = 0; i < 5; ++i)
    cxGrid1->setColumnCaption(i, QCoreApplication::translate("TF_SolicitacoesPendentes", captions[i]));
}

// Closing first lets the parameters be rebound, and Open runs the statement and then the AfterOpen
// hook. An invalid base date is bound as a null date.
void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado, const QDateTime& p_data_base,
                                             double p_ano_solicitacao, double p_numero_solicitacao) {
  db::Query& q = *Q_SolicitacoesPendentes;
  q.Close();
  q.ParamByName(QStringLiteral("p_codigo_material"))->SetAsFloat(p_codigo_material);
  q.ParamByName(QStringLiteral("p_codigo_empresa"))->SetAsFloat(p_codigo_empresa);
  q.ParamByName(QStringLiteral("p_codigo_almoxarifado"))->SetAsFloat(p_codigo_almoxarifado);
  // A request dated on the base date counts at any time of that day.
  q.ParamByName(QStringLiteral("p_data_base"))
      ->SetAsDateTime(p_data_base.isValid() ? QDateTime(p_data_base.date(), QTime(0, 0)) : QDateTime());
  q.ParamByName(QStringLiteral("p_ano_solicitacao"))->SetAsFloat(p_ano_solicitacao);
  q.ParamByName(QStringLiteral("p_numero_solicitacao"))->SetAsFloat(p_numero_solicitacao);
  q.Open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen() {
  // Grid rows show quantities with thousands grouping and two decimals.
  Q_SolicitacoesPendentes->FieldByName(QStringLiteral("quantidade"))->SetDisplayFormat(QStringLiteral("###,##0.00"));
}

}  // namespace zavik::purchasing
