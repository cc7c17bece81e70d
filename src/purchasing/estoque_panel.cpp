/*
 * Shows nine stock, consumption and pending figures of one material in three captioned sections,
 * read by one query per refresh. The constructor builds the labels and the hidden pending-requests
 * button, sets their texts, and sets them again on each language change. Atualiza binds the
 * request's codes and date, opens the query, copies its single row into the labels in column order
 * and closes it. Button clicks are re-emitted as pendingRequestsClicked. Whether the button shows
 * depends only on the pending-requests text Atualiza has just written.
 */
#include "purchasing/estoque_panel.h"

#include "session/database_routines.h"

#include "platform/db/query.h"
#include "platform/ui/display_format.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zavik::purchasing {

namespace {

// Result column aliases, in the order of texts() and of the captions. Atualiza reads column i into
// label i, so these three lists must change together.
const char* const kColumns[9] = {
    "estoque_atual",           "estoque_minimo",       "estoque_maximo",
    "consumo_mes_atual",       "consumo_mes_anterior", "consumo_medio_trimestral",
    "qtde_solicitacao_pendente", "oc_pendente",        "preco_ultima_compra",
};

// A sunken, right-aligned figure box at least 90 pixels wide whose text can be selected and copied
// but not edited.
QLabel* staticText(QWidget* parent, const char* name) {
  auto* text = new QLabel(parent);
  text->setObjectName(QString::fromLatin1(name));
  text->setFrameShape(QFrame::StyledPanel);
  text->setFrameShadow(QFrame::Sunken);
  text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setMinimumWidth(90);
  return text;
}

// A number, or a null number when the record has none yet (a new request).
void bindNumber(db::Param* param, const QVariant& value) {
  // Both an invalid and a null variant fall through to a parameter that has the Float type but no
  // value.
  if (value.isValid() && !value.isNull()) return param->SetAsFloat(value.toDouble());
  param->SetDataType(db::DataType::Float);
  param->Clear();
}

}  // namespace

// A warehouse code of 0 means the stock row's warehouse, or the material's own when there is no
// stock row. With 0, decode gives nvl(e, m), which is e's code; a code of 5 is used as it is.
// Current-month consumption runs from the first of this month to now; the previous month's runs
// from its first day to its last. The pending-request figure also receives the request's year and
// number.
QStringList EstoquePanel::statement() {
  return {
      QStringLiteral("    select /*prg #1597*/ "),
      QStringLiteral("           zavik_mat.estoque_atual_almoxarifado(m.codigo_material,decode(:codigo_almoxarifado, 0, nvl(e.codigo_almoxarifado,m.codigo_almoxarifado), :codigo_almoxarifado), sysdate) \"estoque_atual\", "),
      QStringLiteral("           nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo, "),
      QStringLiteral("           nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo, "),
      QStringLiteral("           zavik_mat.saidas(m.codigo_material, trunc(sysdate, 'MONTH'), sysdate, a.codigo_empresa) consumo_mes_atual, "),
      QStringLiteral("           zavik_mat.saidas(m.codigo_material, add_months(trunc(sysdate, 'MONTH'), - 1), last_day(add_months(sysdate, - 1)), a.codigo_empresa) consumo_mes_anterior, "),
      QStringLiteral("           nvl(zavik_mat.pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, :data_solicitacao, a.codigo_empresa),0) consumo_medio_trimestral, "),
      QStringLiteral("           nvl(zavik_mat.pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, "),
      QStringLiteral("           decode(:codigo_almoxarifado, 0, nvl(e.codigo_almoxarifado,m.codigo_almoxarifado), :codigo_almoxarifado), :codigo_empresa, :data_solicitacao, :ano_solicitacao, :numero_solicitacao),0) qtde_solicitacao_pendente, "),
      QStringLiteral("           nvl(zavik_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material, :codigo_empresa),0) oc_pendente, "),
      QStringLiteral("           nvl(zavik_mat.pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,:data_solicitacao, :codigo_empresa),0) preco_ultima_compra "),
      QStringLiteral("      from zavik_mat.estoque e, "),
      QStringLiteral("           zavik_mat.material m, "),
      QStringLiteral("           zavik_mat.almoxarifado a "),
      QStringLiteral("     where m.codigo_material = e.codigo_material(+) "),
      QStringLiteral("       and m.codigo_almoxarifado = a.codigo_almoxarifado "),
      QStringLiteral("       and m.codigo_material = :codigo_material "),
      QStringLiteral("       and nvl(e.codigo_almoxarifado,m.codigo_almoxarifado) = decode(:codigo_almoxarifado, 0, m.codigo_almoxarifado, :codigo_almoxarifado) "),
      QStringLiteral("       and e.ativo = 1 "),
  };
}

EstoquePanel::EstoquePanel(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("GrupoEstoque"));
  // The panel owns the query, and the query keeps this statement for its whole life; only its
  // parameters change between refreshes.
  Q_Estoque = new db::Query(this);
  Q_Estoque->SetName(QStringLiteral("Q_Estoque"));
  Q_Estoque->SetDatabaseName(session::kDatabaseAlias);
  Q_Estoque->SQL().Assign(statement());
  // build must run first, because retranslateUi and the connect below use the widgets it creates.
  build();
  retranslateUi();
  ui::onLanguageChange(this, [this] { retranslateUi(); });
  connect(B_SolicitacoesPendentes, &QAbstractButton::clicked, this, [this] { Q_EMIT pendingRequestsClicked(); });
}

void EstoquePanel::build() {
  stEstoqueInicial = staticText(this, "stEstoqueInicial");
  stEstoqueMinimo = staticText(this, "stEstoqueMinimo");
  stEstoqueMaximo = staticText(this, "stEstoqueMaximo");
  stConsumoAtual = staticText(this, "stConsumoAtual");
  stConsumoAnterior = staticText(this, "stConsumoAnterior");
  stConsumoTrimestral = staticText(this, "stConsumoTrimestral");
  stSolicitacoesPendentes = staticText(this, "stSolicitacoesPendentes");
  stOrdensPendentes = staticText(this, "stOrdensPendentes");
  stPrecoUltimaCompra = staticText(this, "stPrecoUltimaCompra");
  // Nine caption labels, one per figure, in the same index order as texts(); retranslateUi
  // supplies their texts.
  for (QLabel*& caption : captions_) caption = new QLabel(this);

  B_SolicitacoesPendentes = new QToolButton(this);
  B_SolicitacoesPendentes->setObjectName(QStringLiteral("B_SolicitacoesPendentes"));
  B_SolicitacoesPendentes->setIcon(ui::toolIcon(ui::ToolIcon::Details));
  B_SolicitacoesPendentes->setAutoRaise(true);
  B_SolicitacoesPendentes->setFocusPolicy(Qt::NoFocus);
  // Stays hidden until Atualiza finds something pending.
  B_SolicitacoesPendentes->setVisible(false);

  // Makes one group box with count caption/value rows, taken from index first onward. It puts
  // extra, if given, in a third column on the first row. The box pointer is stored through box so
  // retranslateUi can set its title.
  auto section = [this](QGroupBox*& box, int first, int count, QWidget* extra) {
    box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    const std::array<QLabel*, 9> values = texts();
    for (int i = 0; i < count; ++i) {
      grid->addWidget(captions_[first + i], i, 0);
      grid->addWidget(values[first + i], i, 1);
    }
    if (extra) grid->addWidget(extra, 0, 2);
    return box;
  };
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 4);
  layout->addWidget(section(estoqueBox_, 0, 3, nullptr));
  layout->addWidget(section(consumoBox_, 3, 3, nullptr));
  // Stretch factor 1 gives the pending section whatever width the other two leave.
  layout->addWidget(section(pendentesBox_, 6, 3, B_SolicitacoesPendentes), 1);
}

void EstoquePanel::retranslateUi() {
  estoqueBox_->setTitle(QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Estoque"));
  consumoBox_->setTitle(QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Consumo"));
  pendentesBox_->setTitle(
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Solicitações e Compras Pendentes"));
  // Same index order as captions_ and texts(): stock at 0 to 2, consumption at 3 to 5, pending and
  // price at 6 to 8.
  const QString captions[9] = {
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Atual"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Mínimo"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Máximo"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Mês atual"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Mês anterior"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Consumo Médio"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Solicitações Pendentes"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Ordens Pendentes"),
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Preço da última compra")};
  for (int i = 0; i < 9; ++i) captions_[i]->setText(captions[i]);
  B_SolicitacoesPendentes->setToolTip(
      QCoreApplication::translate("zavik::purchasing::EstoquePanel", "Solicitações Pendentes"));
}

std::array<QLabel*, 9> EstoquePanel::texts() const {
  return {stEstoqueInicial, stEstoqueMinimo,   stEstoqueMaximo,         stConsumoAtual,     stConsumoAnterior,
          stConsumoTrimestral, stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
}

// With no material (code 0 or below), every figure shows 0.00 without touching the database, which
// also hides the button below. Otherwise the query is closed before rebinding, then opened, read
// and closed again, so it never stays open between refreshes.
void EstoquePanel::Atualiza(const EstoqueRequest& request) {
  const std::array<QLabel*, 9> values = texts();
  if (request.codigoMaterial <= 0) {
    for (QLabel* text : values) text->setText(QStringLiteral("0.00"));
  } else {
    db::Query& q = *Q_Estoque;
    q.Close();
    q.ParamByName(QStringLiteral("codigo_almoxarifado"))->SetAsFloat(request.codigoAlmoxarifado);
    q.ParamByName(QStringLiteral("codigo_material"))->SetAsFloat(request.codigoMaterial);
    q.ParamByName(QStringLiteral("data_solicitacao"))->SetAsDateTime(request.data);
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(request.codigoEmpresa);
    bindNumber(q.ParamByName(QStringLiteral("ano_solicitacao")), request.anoSolicitacao);
    bindNumber(q.ParamByName(QStringLiteral("numero_solicitacao")), request.numeroSolicitacao);
    q.Open();
    for (int i = 0; i < 9; ++i) {
      // An empty result shows zeros in every box instead of reading a missing row.
      const double value = q.IsEmpty() ? 0.0 : q.FieldByName(QString::fromLatin1(kColumns[i]))->AsFloat();
      values[i]->setText(ui::formatFloat(QStringLiteral("###,##0.00"), value));
    }
    q.Close();
  }
  const QString pendentes = stSolicitacoesPendentes->text();
  // The figure counts as zero whether the formatter used a comma or a dot as the decimal
  // separator. Any other text, a negative figure included, shows the button.
  B_SolicitacoesPendentes->setVisible(pendentes != QLatin1String("0,00") && pendentes != QLatin1String("0.00"));
}

}  // namespace zavik::purchasing
