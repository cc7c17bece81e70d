/*
 * Edits one batch of purchase requests: a header bound to the list's current record (MainTable)
 * and a grid of the batch's requests, which SolicitacaoCompraLinhas loads and checks. The
 * constructor builds the header, the request grid and the colour legend. FormShow attaches the
 * header to MainTable, gives the lines the batch and the date box, opens the lines, creates the
 * per-user request form the lines consult, and picks view or edit mode. Each request action first
 * saves a pending header, then opens that form on Q_SolicitacaoCompra and reloads the lines
 * afterwards. Closing or reopening writes the closing fields and stores or clears the closing
 * report PDF together in one transaction.
 */
#include "purchasing/solicitacao_compra_lote_detalhe.h"

#include <QCoreApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "forms/lookup/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"
#include "purchasing/anexos.h"
#include "purchasing/formulario_linha.h"
#include "purchasing/lookup_dialog.h"
#include "purchasing/relatorio_fechamento.h"
#include "purchasing/screen_parts.h"
#include "purchasing/solicitacao_compra_linhas.h"
#include "purchasing/solicitacao_compra_lote.h"
#include "purchasing/solicitacao_compra_usuario.h"

namespace zavik::purchasing {
using namespace session;  // the data module and the utility routines

namespace {

// Text colour of the batch number, the company and the situation, so the identity and state of the
// batch stand out from the editable fields.
const QColor kNavy(0, 0, 128);

// Applied in the constructor and again by FormShow, which sets the height once more after the base
// class has shown the window.
constexpr int kLargura = 1120;  // the window keeps its size (single-line border)
constexpr int kAltura = 660;

// Sets both the window-text and the button-text roles, so the colour holds whichever of the two
// the widget paints its text with.
void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

// An invalid QVariant, such as a lookup that found nothing, counts the same as a null one.
bool isNull(const QVariant& value) { return value.isNull() || !value.isValid(); }

// True only for text that parses as a number equal to zero: " 0 " and "0.0" give true; "" and
// "abc" give false because they are not numeric. The exit checks use it to skip the lookup for
// code 0.
bool isZero(const QVariant& value) {
  bool numeric = false;
  const double number = value.toString().trimmed().toDouble(&numeric);
  return numeric && number == 0;
}

}  // namespace

// Writes or clears RELATORIO_APROVACAO of one batch row through a query of its own. It starts no
// transaction, so each caller runs it inside emTransacao, and the report then commits or rolls
// back together with the header. The query is freed on return and on throw.
void gravaRelatorioAprovacao(qint64 idLote, const QByteArray* pdf) {
  auto update = std::make_unique<db::Query>();
  update->SetName(QStringLiteral("Q_RelatorioAprovacao"));
  update->SetDatabaseName(kDatabaseAlias);
  if (pdf) {
    update->SQL().Assign({QStringLiteral("UPDATE ZAVIK_MAT.SOLICITACAO_LOTE"),
                          QStringLiteral("   SET RELATORIO_APROVACAO = :RELATORIO_APROVACAO  "),
                          QStringLiteral(" WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE  ")});
    // The PDF bytes are bound as a blob parameter; the other branch needs no such parameter
    // because it writes NULL.
    update->ParamByName(QStringLiteral("RELATORIO_APROVACAO"))->SetAsBlob(*pdf);
  } else {
    update->SQL().Assign({QStringLiteral("UPDATE ZAVIK_MAT.SOLICITACAO_LOTE"),
                          QStringLiteral("   SET RELATORIO_APROVACAO = NULL"),
                          QStringLiteral(" WHERE ID_SOLICITACAO_LOTE = :ID_SOLICITACAO_LOTE")});
  }
  // Both statements filter on the batch key, so at most the one batch row changes.
  update->ParamByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->SetAsInteger(idLote);
  update->ExecSQL();
}

// --- construction ---------------------------------------------------------------------------

TF_SolicitacaoCompraLoteDetalhe::TF_SolicitacaoCompraLoteDetalhe(QWidget* parent) : TF_DetailGrid5(parent) {
  setObjectName(QStringLiteral("F_SolicitacaoCompraLoteDetalhe"));
  // Created with no dataset: FormShow attaches it to MainTable, which the list hands over before
  // the window is shown, so every header control is empty until then.
  dsMainTable = new db::DataSource(this);
  dsMainTable->setObjectName(QStringLiteral("dsMainTable"));

  // Q_SolicitacaoCompra is the lines' own query, not a copy, so the grid, the lines' checks and
  // the request form all see the same records.
  Linhas = new SolicitacaoCompraLinhas(this);
  Q_SolicitacaoCompra = Linhas->Q_SolicitacaoCompra;
  DS_SolicitacaoCompra = new db::DataSource(this);
  DS_SolicitacaoCompra->setObjectName(QStringLiteral("DS_SolicitacaoCompra"));
  DS_SolicitacaoCompra->SetDataSet(Q_SolicitacaoCompra);

  // One button for both actions; AtualizaControles swaps its caption and icon to follow the
  // batch's situation.
  btnFecharReabrir =
      new ui::SpeedButton(ui::ToolIcon::Lock, QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Fechar"),
                          QString(), ToolBar1, ui::SpeedButton::Layout::PictureAbove, 65);
  btnFecharReabrir->setObjectName(QStringLiteral("btnFecharReabrir"));
  // After "Sair", before the stretch that closes the row of buttons.
  auto* row = static_cast<QHBoxLayout*>(ToolBar1->layout());
  // count() - 1 is the position of the closing stretch, so the new button lands just before it.
  row->insertWidget(row->count() - 1, btnFecharReabrir);
  connect(btnFecharReabrir, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick));

  // The order of these calls is the top-to-bottom order in ClientLayout. retranslateUi comes last
  // because it sets the text of widgets these calls create.
  buildHeader();
  buildRequests();
  buildLegend();
  // Gives the description box the first focus.
  ActiveControl = edtDescricao;

  // The window keeps its size: the base lays it out at its fixed size hint otherwise.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setFixedSize(kLargura, kAltura);
  retranslateUi();
}

// formulario_ is destroyed after this body, and Linhas only later, when the QObject base deletes
// its children; clearing the pointer first means Linhas never holds a destroyed form.
TF_SolicitacaoCompraLoteDetalhe::~TF_SolicitacaoCompraLoteDetalhe() {
  // The rules of the lines must not outlive the form they read.
  Linhas->SetFormulario(nullptr);
}

// Every data control here is bound to dsMainTable, so it shows and edits MainTable's current
// record directly. The field grid goes on the left; date, type and situation go in a fixed-width
// column on the right.
void TF_SolicitacaoCompraLoteDetalhe::buildHeader() {
  // The buddy lets the caption's mnemonic move focus to its control.
  auto caption = [this](const char* name, QWidget* buddy) {
    auto* label = named(new QLabel(this), name);
    label->setBuddy(buddy);
    return label;
  };
  // A read-only label bound to a field; a minimum width of 0 leaves the width to the layout.
  auto text = [this](const char* name, const char* fieldName, int minimumWidth = 0) {
    auto* label = named(new ui::DBText(this), name);
    label->setDataSource(dsMainTable);
    label->setDataField(QString::fromLatin1(fieldName));
    if (minimumWidth > 0) label->setMinimumWidth(minimumWidth);
    return label;
  };
  auto sunken = [](QLabel* label) {
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
  };
  // A width of 0 leaves the box free to stretch, as the description box does.
  auto edit = [this](const char* name, const char* fieldName, int width) {
    auto* box = named(new ui::DBEdit(this), name);
    box->setDataSource(dsMainTable);
    box->setDataField(QString::fromLatin1(fieldName));
    if (width > 0) box->setFixedWidth(width);
    return box;
  };

  txtLote = text("txtLote", "ID_SOLICITACAO_LOTE", 80);
  txtEmpresa = text("txtEmpresa", "DESCRICAO_EMPRESA", 260);
  for (QLabel* strong : {static_cast<QLabel*>(txtLote), static_cast<QLabel*>(txtEmpresa)}) {
    QFont font = strong->font();
    font.setBold(true);
    strong->setFont(font);
    setTextColour(strong, kNavy);
  }
  lblLote = caption("lblLote", txtLote);
  lblEmpresa = caption("lblEmpresa", txtEmpresa);

  edtData = named(new ui::DBDateEdit(this), "edtData");
  edtData->setDataSource(dsMainTable);
  edtData->setDataField(QStringLiteral("DATA_SOLICITACAO"));
  edtData->setFixedWidth(110);
  lblData = caption("lblData", edtData);
  edtDescricao = edit("edtDescricao", "DESCRICAO", 0);
  edtDescricao->setCharCase(ui::CharCase::Upper);
  edtDescricao->setMaxLength(100);  // the column's width: longer text could not be saved
  lblDescricao = caption("lblDescricao", edtDescricao);

  // Stores "1" for Estoque and "2" for Aplicação Direta in TIPO, in caption order;
  // AtualizaControles enables it only while a batch is being inserted.
  rdgTipoSolicitacao = named(new ui::DBRadioGroup(QString(), this), "rdgTipoSolicitacao");
  rdgTipoSolicitacao->setDataSource(dsMainTable);
  rdgTipoSolicitacao->setDataField(QStringLiteral("TIPO"));
  rdgTipoSolicitacao->setItems({QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Estoque"),
                                QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Aplicação Direta")},
                               {QStringLiteral("1"), QStringLiteral("2")}, 2);

  dbedtAlmoxarifado = edit("dbedtAlmoxarifado", "CODIGO_ALMOXARIFADO", 80);
  btnPesqAlmoxarifado = lookupButton(this, "btnPesqAlmoxarifado");
  lblDescAlmoxarifado = text("lblDescAlmoxarifado", "DESCRICAO_ALMOXARIFADO", 220);
  sunken(lblDescAlmoxarifado);
  lblAlmoxarifado = caption("lblAlmoxarifado", dbedtAlmoxarifado);
  dbedtSolicitante = edit("dbedtSolicitante", "CODIGO_FUNCIONARIO", 80);
  btnPesquisaSolicitante = lookupButton(this, "btnPesquisaSolicitante");
  cxdblblNome_solicitante = text("cxdblblNome_solicitante", "NOME_FUNCIONARIO", 220);
  sunken(cxdblblNome_solicitante);
  lblSolicitante = caption("lblSolicitante", dbedtSolicitante);
  dbedtOrdemSErvico = edit("dbedtOrdemSErvico", "SEQUENCIAL_ORDEM_SERVICO", 80);
  btnPesquisaOrdemServico = lookupButton(this, "btnPesquisaOrdemServico");
  lblOrdemServico = caption("lblOrdemServico", dbedtOrdemSErvico);
  // Restricts the three code boxes to digits and lets F3 open their lookups.
  codeBox(dbedtAlmoxarifado, btnPesqAlmoxarifado);
  codeBox(dbedtSolicitante, btnPesquisaSolicitante);
  codeBox(dbedtOrdemSErvico, btnPesquisaOrdemServico);
  connect(btnPesqAlmoxarifado, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnPesqAlmoxarifadoClick));
  connect(btnPesquisaSolicitante, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnPesquisaSolicitanteClick));
  connect(btnPesquisaOrdemServico, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnPesquisaOrdemServicoClick));
  // Attached here; FormShow detaches them in view mode.
  bindExits(true);

  // PRIORIDADE is bound through the shared checkbox helper, like the other flags of these screens.
  dbchkPrioridadeCompra = flagBox(this, "dbchkPrioridadeCompra", dsMainTable, "PRIORIDADE");
  dbmmUsoInterno = named(new ui::DBMemo(this), "dbmmUsoInterno");
  dbmmUsoInterno->setDataSource(dsMainTable);
  dbmmUsoInterno->setDataField(QStringLiteral("USO_INTERNO"));
  dbmmUsoInterno->setFixedHeight(48);
  lblUsoInterno = caption("lblUsoInterno", dbmmUsoInterno);

  // The situation reads the list's record directly: it follows a close or a reopen at once.
  grpSituacao = named(new QGroupBox(this), "grpSituacao");
  txtSituacao = text("txtSituacao", "SITUACAO_FECHAMENTO", 90);
  QFont bold = txtSituacao->font();
  bold.setBold(true);
  txtSituacao->setFont(bold);
  setTextColour(txtSituacao, kNavy);
  txtUsuarioFechamento = text("txtUsuarioFechamento", "USUARIO_FECHAMENTO", 120);
  txtDataFechamento = text("txtDataFechamento", "DATA_FECHAMENTO", 140);
  lblUsuarioFechamento = named(new QLabel(grpSituacao), "lblUsuarioFechamento");
  lblDataFechamento = named(new QLabel(grpSituacao), "lblDataFechamento");
  auto* situacaoLayout = new QGridLayout(grpSituacao);
  situacaoLayout->setContentsMargins(8, 4, 8, 6);
  situacaoLayout->setVerticalSpacing(4);
  situacaoLayout->addWidget(txtSituacao, 0, 0, 1, 2);
  situacaoLayout->addWidget(lblUsuarioFechamento, 1, 0);
  situacaoLayout->addWidget(txtUsuarioFechamento, 1, 1);
  situacaoLayout->addWidget(lblDataFechamento, 2, 0);
  situacaoLayout->addWidget(txtDataFechamento, 2, 1);
  situacaoLayout->setColumnStretch(1, 1);

  // Left the batch's fields, right its type and situation.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(8);
  fields->setVerticalSpacing(5);
  fields->addWidget(lblLote, 0, 0);
  fields->addLayout(linhaDeControles({txtLote, lblEmpresa, txtEmpresa}, 2), 0, 1);
  fields->addWidget(lblDescricao, 1, 0);
  fields->addWidget(edtDescricao, 1, 1);
  fields->addWidget(lblAlmoxarifado, 2, 0);
  fields->addLayout(linhaDeControles({dbedtAlmoxarifado, btnPesqAlmoxarifado, lblDescAlmoxarifado}, 2), 2, 1);
  fields->addWidget(lblSolicitante, 3, 0);
  fields->addLayout(linhaDeControles({dbedtSolicitante, btnPesquisaSolicitante, cxdblblNome_solicitante}, 2), 3, 1);
  fields->addWidget(lblOrdemServico, 4, 0);
  fields->addLayout(linhaDeControles({dbedtOrdemSErvico, btnPesquisaOrdemServico, dbchkPrioridadeCompra}), 4, 1);
  fields->addWidget(lblUsoInterno, 5, 0, Qt::AlignTop);
  fields->addWidget(dbmmUsoInterno, 5, 1);
  fields->setColumnStretch(1, 1);
  auto* side = new QVBoxLayout;
  side->setSpacing(5);
  side->addLayout(linhaDeControles({lblData, edtData}));
  side->addWidget(rdgTipoSolicitacao);
  side->addWidget(grpSituacao, 1);
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addLayout(fields, 1);
  header->addLayout(side);
  // Fixed widths keep the right column the same size whatever the captions, so the field column
  // takes all the spare width.
  rdgTipoSolicitacao->setFixedWidth(260);
  grpSituacao->setFixedWidth(260);
  ClientLayout()->addLayout(header);
}

// The requests grid reads DS_SolicitacaoCompra. The popup actions and the side buttons run the
// same three handlers, and AtualizaControles enables each pair together.
void TF_SolicitacaoCompraLoteDetalhe::buildRequests() {
  cxGridSolicitacao = named(new ui::DataGrid(this), "cxGridSolicitacao");
  // Both names point to the same grid; the second is kept so that code written for a separate view
  // finds it.
  cxGridSolicitacaoDBTableView1 = cxGridSolicitacao;
  cxGridSolicitacao->setKind(ui::GridKind::TableView);
  defineColumns();
  cxGridSolicitacao->setDataSource(DS_SolicitacaoCompra);
  // Every cell goes through the situation colouring, except while a request is being edited.
  cxGridSolicitacao->setDrawCellHook([this](const ui::GridCell& cell, ui::CellStyle& style) {
    cxGridSolicitacaoDBTableView1CustomDrawCell(cell, style);
  });
  connect(cxGridSolicitacao, &ui::DataGrid::cellDoubleClicked, this,
          ui::guarded([this] { cxGridSolicitacaoDBTableView1CellDblClick(); }));
  UsePopupMenu2(cxGridSolicitacao);
  connect(Adiciona1, &QAction::triggered, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnAdicionarSolicitacaoClick));
  connect(Modifica1, &QAction::triggered, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnModificaSolicitacaoClick));
  connect(Exclui1, &QAction::triggered, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnExcluiSolicitacaoClick));

  auto button = [this](const char* name, ui::ToolIcon icon) {
    auto* b = named(new QPushButton(this), name);
    b->setIcon(ui::toolIcon(icon));
    b->setMinimumWidth(96);
    return b;
  };
  btnAdicionarSolicitacao = button("btnAdicionarSolicitacao", ui::ToolIcon::New);
  btnModificaSolicitacao = button("btnModificaSolicitacao", ui::ToolIcon::Edit);
  btnExcluiSolicitacao = button("btnExcluiSolicitacao", ui::ToolIcon::Delete);
  connect(btnAdicionarSolicitacao, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnAdicionarSolicitacaoClick));
  connect(btnModificaSolicitacao, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnModificaSolicitacaoClick));
  connect(btnExcluiSolicitacao, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_SolicitacaoCompraLoteDetalhe::btnExcluiSolicitacaoClick));

  auto* side = new QVBoxLayout;
  side->setSpacing(6);
  side->addWidget(btnAdicionarSolicitacao);
  side->addWidget(btnModificaSolicitacao);
  side->addWidget(btnExcluiSolicitacao);
  side->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(8);
  middle->addWidget(cxGridSolicitacao, 1);
  middle->addLayout(side);
  ClientLayout()->addSpacing(4);
  ClientLayout()->addLayout(middle, 1);
}

// The legend uses the same colours as the grid rows. "Baixadas" stays hidden until FormShow finds
// that the company uses written-off requests.
void TF_SolicitacaoCompraLoteDetalhe::buildLegend() {
  auto legend = [this](const char* name, const QColor& colour) {
    auto* label = named(new QLabel(this), name);
    label->setAlignment(Qt::AlignCenter);
    setTextColour(label, colour);
    return label;
  };
  // Each legend label takes the same colour constant that its situation's rows are painted with.
  lblAguardandoAprovacao = legend("lblAguardandoAprovacao", cores::kAguardando);
  lblAprovadas = legend("lblAprovadas", cores::kAprovada);
  lblReprovadas = legend("lblReprovadas", cores::kReprovada);
  lblEmCompra = legend("lblEmCompra", cores::kEmCompra);
  lblCompradas = legend("lblCompradas", cores::kComprada);
  lblBaixadas = legend("lblBaixadas", cores::kBaixada);
  lblBaixadas->setVisible(false);
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  row->addStretch(1);
  for (QLabel* label : {lblAguardandoAprovacao, lblAprovadas, lblReprovadas, lblEmCompra, lblCompradas, lblBaixadas})
    row->addWidget(label);
  row->addStretch(1);
  ClientLayout()->addLayout(row);
}

// The columns with the captions of the screen language; the account column is captioned
// by the chart of accounts the company uses.
void TF_SolicitacaoCompraLoteDetalhe::defineColumns() {
  ui::DataGrid& view = *cxGridSolicitacao;
  const QString conta = contaContabil_
                            ? QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Conta Contábil")
                            : QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Empenho");
  // Clearing first means a second call rebuilds the columns instead of appending a second set.
  view.clearColumns();
  const auto column = [&view](const QString& caption, const char* field, int width,
                              Qt::Alignment alignment = Qt::AlignLeft, bool visible = true) {
    ui::GridColumn c;
    c.caption = caption;
    c.fieldName = QLatin1String(field);
    c.width = width;
    // Each column keeps its horizontal alignment and always centres vertically.
    c.alignment = alignment | Qt::AlignVCenter;
    c.visible = visible;
    view.addColumn(c);
  };
  const Qt::Alignment right = Qt::AlignRight;
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Chave"), "ID_SOLICITACAO_COMPRA", 55, right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Ano"), "ANO_SOLICITACAO", 45, right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "N° Solicitação"), "NUMERO_SOLICITACAO", 95,
         right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Código"), "CODIGO_MATERIAL", 65, right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Material"), "MATERIAL", 220);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Qtde"), "QUANTIDADE", 55, right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Und"), "CODIGO_UNIDADE_MEDIDA", 45);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Obj. de Custo"),
         "CODIGO_OBJETO_CUSTO_ORCAMENTO", 85, right);
  column(conta, "CODIGO_EMPENHO", 100, right);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Data Aprovação"), "DATA_APROVACAO", 125);
  column(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Usuário Aprovação"), "AUTORIZANTE", 115);
  // These four hidden columns carry the fields that match SituacaoLinha's members: approval,
  // purchase order, process number and write-off date.
  column(QStringLiteral("APROVADO"), "APROVADO", 40, Qt::AlignLeft, false);
  column(QStringLiteral("ORDEM_COMPRA"), "ORDEM_COMPRA", 40, right, false);
  column(QStringLiteral("NUMERO_PROCESSO"), "NUMERO_PROCESSO", 40, right, false);
  column(QStringLiteral("DATA_BAIXA"), "DATA_BAIXA", 40, Qt::AlignLeft, false);
}

// Sets every caption the window shows and rebuilds the columns. It runs at the end of the
// constructor, before any MainTable is attached.
void TF_SolicitacaoCompraLoteDetalhe::retranslateUi() {
  TF_DetailGrid5::retranslateUi();
  setWindowTitle(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Detalhe Solicitação de Compra "));
  btnFecharReabrir->setToolTip(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Fechar/Reabrir Solicitação"));
  lblLote->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Lote"));
  lblEmpresa->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Empresa"));
  lblData->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Data"));
  lblDescricao->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Descrição"));
  rdgTipoSolicitacao->setTitle(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Tipo Solicitação"));
  rdgTipoSolicitacao->button(0)->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Estoque"));
  rdgTipoSolicitacao->button(1)->setText(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Aplicação Direta"));
  lblAlmoxarifado->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Almoxarifado"));
  btnPesqAlmoxarifado->setToolTip(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Pesquisar Almoxarifado"));
  lblSolicitante->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Solicitante"));
  btnPesquisaSolicitante->setToolTip(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Pesquisar Solicitante"));
  lblOrdemServico->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Ordem Serviço"));
  btnPesquisaOrdemServico->setToolTip(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Pesquisar Ordem Serviço"));
  dbchkPrioridadeCompra->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Prioridade Compra"));
  lblUsoInterno->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Uso Interno"));
  grpSituacao->setTitle(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Situação"));
  lblUsuarioFechamento->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Usuário: "));
  lblDataFechamento->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Data: "));
  btnAdicionarSolicitacao->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Adicionar"));
  btnModificaSolicitacao->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Modificar"));
  btnExcluiSolicitacao->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "E&xcluir"));
  lblAguardandoAprovacao->setText(
      QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Aguardando Aprovação"));
  lblAprovadas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Aprovadas"));
  lblReprovadas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Reprovadas"));
  lblEmCompra->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Em Compra"));
  lblCompradas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Compradas"));
  lblBaixadas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Baixadas"));
  defineColumns();
  // With MainTable unset or closed, as in the constructor, the button reads "Fechar". Once a batch
  // is open, AtualizaControles sets both the caption and the icon.
  const bool fechada = MainTable && MainTable->Active() && SituacaoFechamento() == u"F";
  btnFecharReabrir->setText(fechada ? QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Reabrir")
                                    : QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Fechar"));
}

// A code box: F3 clicks its lookup button when that is enabled.
void TF_SolicitacaoCompraLoteDetalhe::codeBox(ui::DBEdit* box, ui::SpeedButton* lookup) {
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
  box->OnKeyDown = [lookup](int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F3) return false;
    if (lookup->isEnabled()) lookup->click();
    return true;
  };
}

// With attached false, leaving a code box runs no lookup, so view mode neither writes names into
// the record nor shows "not registered" warnings.
void TF_SolicitacaoCompraLoteDetalhe::bindExits(bool attached) {
  dbedtAlmoxarifado->OnExit = attached ? std::function<void()>([this] { dbedtAlmoxarifadoExit(); }) : nullptr;
  dbedtSolicitante->OnExit = attached ? std::function<void()>([this] { dbedtSolicitanteExit(); }) : nullptr;
  dbedtOrdemSErvico->OnExit = attached ? std::function<void()>([this] { dbedtOrdemSErvicoExit(); }) : nullptr;
}

// --- handlers of the form ---------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::FormCreate() {
  // Gives the request grid the default style and starts in insert/update mode; FormShow reads
  // _modoOperacao to choose between view and edit.
  TF_DetailGrid5::FormCreate();
  cxGridSolicitacaoDBTableView1->setGridStyle(Default);
  _modoOperacao = tModoOperacao::tmInsertUpdate;
}

// The order matters: the header must be attached to MainTable before any field is read, and the
// lines need the batch and the date box before AbreLinhas. The request form is created after the
// lines open, and AtualizaControles then sets the controls from the situation.
void TF_SolicitacaoCompraLoteDetalhe::FormShow() {
  TF_DetailGrid5::FormShow();
  dsMainTable->SetDataSet(MainTable);
  Linhas->SetLote(MainTable);
  Linhas->SetEdtData(edtData);

  if (!MainTable->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->IsNull()) {
    // Fills the requester's name; an unknown requester has been told and the window still
    // opens, with the focus in his box.
    try {
      dbedtSolicitanteExit();
    } catch (const ui::SilentAbort&) {
    }
  }

  // Only a setting that parses as the number 1 selects the accounting caption: "1" and "1.0" do;
  // "", "S" or a missing setting do not.
  bool numerico = false;
  const double plano = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toString().trimmed().toDouble(&numerico);
  contaContabil_ = numerico && plano == 1;
  ui::DataGrid& view = *cxGridSolicitacaoDBTableView1;
  // The column is found by its field name, so its caption can change without depending on the
  // column order.
  view.setColumnCaption(view.columnOfField(QStringLiteral("CODIGO_EMPENHO")),
                        contaContabil_
                            ? QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Conta Contábil")
                            : QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Empenho"));
  // Shows the write-off legend only when v_utiliza_baixa is exactly 1.
  lblBaixadas->setVisible(v_utiliza_baixa == 1);

  Linhas->AbreLinhas();
  criaFormularioSolicitacao();
  AtualizaControles();
  setFixedHeight(kAltura);

  // In view mode the loop disables every input, overriding what AtualizaControles has just
  // enabled.
  const bool visualizacao = _modoOperacao == tModoOperacao::tmVisualizacao;
  bindExits(!visualizacao);
  if (visualizacao) {
    B_Novo->setEnabled(false);
    B_Grava->setEnabled(false);
    btnFecharReabrir->setEnabled(false);
    // Nothing typed here could be saved: the header only shows the batch.
    for (QWidget* input : std::initializer_list<QWidget*>{
             edtData, edtDescricao, rdgTipoSolicitacao, dbedtAlmoxarifado, dbedtSolicitante, dbedtOrdemSErvico,
             dbchkPrioridadeCompra, dbmmUsoInterno, btnPesqAlmoxarifado, btnPesquisaSolicitante,
             btnPesquisaOrdemServico, btnAdicionarSolicitacao, btnExcluiSolicitacao})
      input->setEnabled(false);
    Adiciona1->setEnabled(false);
    Exclui1->setEnabled(false);
    // Modify stays available so that requests can still be opened; btnModificaSolicitacaoClick
    // passes on the view mode.
    btnModificaSolicitacao->setEnabled(true);
    Modifica1->setEnabled(true);
    // Drops any edit or insert state MainTable was handed in, so nothing typed can stay pending.
    MainTable->Cancel();
  } else if (visualizacao_) {
    B_Novo->setEnabled(true);
    B_Grava->setEnabled(true);
    btnFecharReabrir->setEnabled(true);
  }
  visualizacao_ = visualizacao;
}

// The request form is freed only when the base class allows the close; a refused close keeps it.
void TF_SolicitacaoCompraLoteDetalhe::FormClose(bool& canClose) {
  TF_DetailGrid5::FormClose(canClose);
  if (canClose) liberaFormularioSolicitacao();
}

// Any request form left from an earlier showing is freed first, so each showing gets a fresh one.
// Linhas then consult the new wrapper.
void TF_SolicitacaoCompraLoteDetalhe::criaFormularioSolicitacao() {
  liberaFormularioSolicitacao();  // "Novo" shows the window again for the next batch
  F_Detalhe_Solicitacao_Compra_Usuario = forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>(this);
  formulario_ = std::make_unique<FormularioSolicitacaoUsuario>(*F_Detalhe_Solicitacao_Compra_Usuario);
  Linhas->SetFormulario(formulario_.get());
}

// Linhas let go first, then the wrapper, then the form, so no step leaves a pointer to something
// already freed. When the pointer is empty, delete on null does nothing.
void TF_SolicitacaoCompraLoteDetalhe::liberaFormularioSolicitacao() {
  Linhas->SetFormulario(nullptr);
  formulario_.reset();
  delete F_Detalhe_Solicitacao_Compra_Usuario.data();
}

// --- situation and controls -------------------------------------------------------------------

QString TF_SolicitacaoCompraLoteDetalhe::SituacaoFechamento() const {
  const bool semUsuario = MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->IsNull();
  const bool semData = MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull();
  return semUsuario && semData ? QStringLiteral("A") : QStringLiteral("F");
}

// The date can be changed only while a new batch is being inserted, and only when it is open. A
// closed batch disables the header inputs and the add and delete actions.
void TF_SolicitacaoCompraLoteDetalhe::AtualizaControles() {
  const bool fechada = SituacaoFechamento() == u"F";
  btnFecharReabrir->setText(fechada ? QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Reabrir")
                                    : QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "&Fechar"));
  btnFecharReabrir->setIcon(ui::toolIcon(fechada ? ui::ToolIcon::Unlock : ui::ToolIcon::Lock));
  const bool inserindo = MainTable->State() == db::DataSetState::Insert;
  const bool habilita = !fechada;
  edtData->setEnabled(habilita && inserindo);
  for (QWidget* input : std::initializer_list<QWidget*>{
           edtDescricao, dbedtAlmoxarifado, dbedtSolicitante, dbedtOrdemSErvico, dbchkPrioridadeCompra, dbmmUsoInterno,
           btnPesqAlmoxarifado, btnPesquisaSolicitante, btnPesquisaOrdemServico, btnAdicionarSolicitacao,
           btnModificaSolicitacao, btnExcluiSolicitacao})
    input->setEnabled(habilita);
  // The grid's menu offers what its buttons offer: a closed batch takes no request and
  // loses none. Its requests can still be opened, to be looked at (see the change handler).
  Adiciona1->setEnabled(habilita);
  Exclui1->setEnabled(habilita);
  Modifica1->setEnabled(true);
  // The type of a saved batch cannot change here.
  rdgTipoSolicitacao->setEnabled(inserindo);
}

// Returns anexoFolder() with a trailing '/'. Each failure becomes a UserError whose message says
// why the closing report cannot be written.
QString TF_SolicitacaoCompraLoteDetalhe::DiretorioTemporario() {
  // A system temporary folder that does not exist comes back empty, and the private folder
  // would then be made in the current folder, wherever that is.
  if (QDir::tempPath().isEmpty())
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                    "O relatório de fechamento não pode ser gravado na pasta temporária do usuário. "
                                    "A pasta temporária do sistema não existe."));
  QString folder;
  try {
    folder = anexoFolder();
  } catch (const ui::UserError& error) {
    // The folder helper's message is kept and put after this screen's own explanation.
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                    "O relatório de fechamento não pode ser gravado na pasta temporária do usuário. %1")
            .arg(error.message()));
  }
  const QFileInfo info(folder);
  if (!info.isWritable())
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                    "O relatório de fechamento não pode ser gravado na pasta temporária do usuário: "
                                    "a pasta %1 não permite gravação.")
            .arg(QDir::toNativeSeparators(folder)));
  return folder + u'/';
}

// The lines hold the rule; the window only passes the call on.
void TF_SolicitacaoCompraLoteDetalhe::Material_Bloqueado(double codigo_material, bool& vResultado) {
  Linhas->Material_Bloqueado(codigo_material, vResultado);
}

// --- requests -----------------------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::gravaCabecalhoPendente() {
  const db::DataSetState state = MainTable->State();
  if (state != db::DataSetState::Insert && state != db::DataSetState::Edit) return;
  Grava();
  Altera();
}

void TF_SolicitacaoCompraLoteDetalhe::reabreSolicitacoes() {
  Linhas->AbreLinhas();
  AtualizaControles();
}

void TF_SolicitacaoCompraLoteDetalhe::btnAdicionarSolicitacaoClick() {
  // Tells the rest of the window that a request is being added ("N"), as opposed to changed ("A").
  situacao = QStringLiteral("N");
  gravaCabecalhoPendente();
  // Drops changes cached in the lines that were never applied, so the form starts from the stored
  // requests.
  Q_SolicitacaoCompra->CancelUpdates();
  F_Detalhe_Solicitacao_Compra_Usuario->vOrigem = QStringLiteral("L");
  // A request opened before in a closed batch left the form in view mode.
  F_Detalhe_Solicitacao_Compra_Usuario->setModoOperacao(tModoOperacao::tmInsertUpdate);
  // The guard reloads the lines whether the form returns or throws, so the grid always shows what
  // was stored.
  const auto reopen = qScopeGuard([this] { reabreSolicitacoes(); });
  F_Detalhe_Solicitacao_Compra_Usuario->NovoRegistro(Q_SolicitacaoCompra);
}

void TF_SolicitacaoCompraLoteDetalhe::btnModificaSolicitacaoClick() {
  situacao = QStringLiteral("A");
  gravaCabecalhoPendente();
  Q_SolicitacaoCompra->CancelUpdates();
  // The request is read again as the database holds it now, the grid staying on it.
  const QVariant atual = Q_SolicitacaoCompra->Active() && !Q_SolicitacaoCompra->IsEmpty()
                             ? Q_SolicitacaoCompra->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA"))->Value()
                             : QVariant();
  Q_SolicitacaoCompra->DisableControls();
  {
    // The controls are re-attached even if the reload or Locate throws, so the grid never stays
    // frozen.
    const auto reattach = qScopeGuard([this] { Q_SolicitacaoCompra->EnableControls(); });
    Linhas->AbreLinhas();
    if (!isNull(atual)) Q_SolicitacaoCompra->Locate(QStringLiteral("ID_SOLICITACAO_COMPRA"), atual);
  }
  // An empty batch opens nothing; adding a request is the way in.
  if (Q_SolicitacaoCompra->IsEmpty()) return;  // nothing to open
  F_Detalhe_Solicitacao_Compra_Usuario->vOrigem = QStringLiteral("L");
  // A closed batch keeps the requests its report shows: they open to be looked at.
  const bool fechada = SituacaoFechamento() == u"F";
  // An open batch passes the window's own mode, which is view mode when the list opened the window
  // only to look.
  F_Detalhe_Solicitacao_Compra_Usuario->setModoOperacao(fechada ? tModoOperacao::tmVisualizacao : _modoOperacao);
  const auto reopen = qScopeGuard([this] { reabreSolicitacoes(); });
  F_Detalhe_Solicitacao_Compra_Usuario->AlteraRegistro(Q_SolicitacaoCompra);
}

void TF_SolicitacaoCompraLoteDetalhe::btnExcluiSolicitacaoClick() {
  gravaCabecalhoPendente();
  // Warns when the batch has no requests to delete; the header has already been saved by then.
  if (Q_SolicitacaoCompra->IsEmpty())
    ui::failValidation(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                                   "ATENÇÃO! Não existem solicitações para excluir."),
                       nullptr, ui::MessageKind::Warning);
  // The lines are reloaded after the delete whether or not it succeeded.
  const auto reopen = qScopeGuard([this] { reabreSolicitacoes(); });
  F_Detalhe_Solicitacao_Compra_Usuario->ExcluiRegistro(Q_SolicitacaoCompra);
}

void TF_SolicitacaoCompraLoteDetalhe::cxGridSolicitacaoDBTableView1CustomDrawCell(const ui::GridCell& cell,
                                                                                  ui::CellStyle& style) const {
  // While a request is being edited or inserted, the grid keeps its default colours.
  const db::DataSetState state = Q_SolicitacaoCompra->State();
  if (state == db::DataSetState::Edit || state == db::DataSetState::Insert) return;
  // SemCorPropria paints "I" rows like any other row no rule takes, not black as the list does.
  pintaSituacao(cell, style, v_utiliza_baixa, Incompleta::SemCorPropria);
}

// --- header code boxes -------------------------------------------------------------------------

QVariant TF_SolicitacaoCompraLoteDetalhe::empresa() const {
  return MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

namespace {
// Company codes are spliced into SQL as whole numbers; a null value becomes "0".
QString numero(const QVariant& value) { return QString::number(value.toLongLong()); }
}  // namespace

QString TF_SolicitacaoCompraLoteDetalhe::sqlPesqAlmoxarifado() const {
  // Lists only the storerooms of the batch's company.
  return QStringLiteral(
             " SELECT CODIGO_ALMOXARIFADO \"Código\", NOME \"Nome\"   FROM ZAVIK_MAT.ALMOXARIFADO RV  WHERE CODIGO_EMPRESA = ") +
         numero(empresa());
}

QString TF_SolicitacaoCompraLoteDetalhe::sqlPesquisaSolicitante() const {
  // Employees are listed with no company filter, the same as in dbedtSolicitanteExit's check.
  return QStringLiteral(" SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\"   FROM ZAVIK_RH.FUNCIONARIO RV ");
}

QString TF_SolicitacaoCompraLoteDetalhe::sqlPesquisaOrdemServico() const {
  // Lists only the company's orders with neither a pre-closing date nor a closing date, newest
  // first.
  return QStringLiteral(
             "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\",  "
             "os.descricao_ordem_servico \"Descrição\" from zavik_man.ordem_servico os  WHERE "
             "os.data_pre_encerramento IS NULL AND  os.data_encerramento IS NULL AND os.codigo_empresa = ") +
         numero(empresa()) + QStringLiteral(" order by os.data_abertura desc");
}

// A cancelled lookup (null) changes nothing. Otherwise the header is put into edit and the chosen
// code is written, and the box's exit check runs as if the user had left it, which fills or checks
// the description.
void TF_SolicitacaoCompraLoteDetalhe::runLookup(ui::DBEdit* box, const QString& fieldName, const QString& sqlText) {
  const QVariant chosen = F_PesquisaGlobal5()->Open(sqlText, 1, 2, 1, forms::pgStyle::pgWordSearch, QString());
  if (isNull(chosen)) return;
  // A saved header rests in browse state; the chosen code is a change like a typed one.
  if (MainTable->State() == db::DataSetState::Browse) Altera();
  MainTable->FieldByName(fieldName)->SetValue(chosen);
  // As if the user had left the box (in view mode its check is detached).
  if (box->OnExit) box->OnExit();
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesqAlmoxarifadoClick() {
  runLookup(dbedtAlmoxarifado, QStringLiteral("CODIGO_ALMOXARIFADO"), sqlPesqAlmoxarifado());
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaSolicitanteClick() {
  runLookup(dbedtSolicitante, QStringLiteral("CODIGO_FUNCIONARIO"), sqlPesquisaSolicitante());
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaOrdemServicoClick() {
  runLookup(dbedtOrdemSErvico, QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), sqlPesquisaOrdemServico());
}

// A cleared code also clears the description; a code of 0 is left alone without a lookup. Any
// other code looks up the name within the batch's company, writes it (null when not found) and
// then warns.
void TF_SolicitacaoCompraLoteDetalhe::dbedtAlmoxarifadoExit() {
  db::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"));
  db::Field* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"));
  if (codigo->IsNull()) {
    descricao->Clear();
    return;
  }
  if (isZero(codigo->Value())) return;
  const QVariant nome = BuscaValor(QStringLiteral("ZAVIK_MAT.ALMOXARIFADO"), QStringLiteral("NOME"),
                                   QStringLiteral("CODIGO_ALMOXARIFADO"),
                                   QStringLiteral("CODIGO_EMPRESA = ") + numero(empresa()), codigo->Value());
  descricao->SetValue(nome);
  if (isNull(nome))
    ui::failValidation(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Almoxarifado não cadastrado!"),
                       dbedtAlmoxarifado, ui::MessageKind::Warning);
}

// Works like the storeroom check but with no company filter.
void TF_SolicitacaoCompraLoteDetalhe::dbedtSolicitanteExit() {
  db::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"));
  db::Field* nomeFuncionario = MainTable->FieldByName(QStringLiteral("NOME_FUNCIONARIO"));
  if (codigo->IsNull()) {
    nomeFuncionario->Clear();
    return;
  }
  if (isZero(codigo->Value())) return;
  const QVariant nome = BuscaValor(QStringLiteral("ZAVIK_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                   QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo->Value());
  nomeFuncionario->SetValue(nome);
  if (isNull(nome))
    ui::failValidation(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Funcionário não cadastrado!"),
                       dbedtSolicitante, ui::MessageKind::Warning);
}

// The found key is written back, so an unknown number ends as null in the field and the warning
// follows.
void TF_SolicitacaoCompraLoteDetalhe::dbedtOrdemSErvicoExit() {
  db::Field* codigo = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"));
  if (codigo->IsNull() || isZero(codigo->Value())) return;
  // Only the lookup list leaves closed orders out; a typed number only has to exist.
  const QVariant existente =
      BuscaValor(QStringLiteral("ZAVIK_MAN.ORDEM_SERVICO"), QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
                 QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), QStringLiteral("CODIGO_EMPRESA = ") + numero(empresa()),
                 codigo->Value());
  codigo->SetValue(existente);
  if (isNull(existente))
    ui::failValidation(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Ordem Serviço não cadastrada!"),
                       dbedtOrdemSErvico, ui::MessageKind::Warning);
}

// --- closing and reopening ---------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick() {
  // A batch with no requests can be neither closed nor reopened.
  if (Q_SolicitacaoCompra->IsEmpty()) {
    ui::messages().information(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                                           "Náo há itens informados na Solicitação de Compra"));
    return;
  }
  if (SituacaoFechamento() != u"A")
    reabreLote();
  else
    fechaLote();
}

// Reopening is allowed only when every request is still awaiting approval, that is APROVADO "P"
// with no approval date. The scan stops at the first request that is not, so P, S gives a warning
// after two rows.
void TF_SolicitacaoCompraLoteDetalhe::reabreLote() {
  bool aguardando = true;
  Q_SolicitacaoCompra->DisableControls();
  {
    const auto reattach = qScopeGuard([this] { Q_SolicitacaoCompra->EnableControls(); });
    const db::Bookmark here = Q_SolicitacaoCompra->GetBookmark();
    for (Q_SolicitacaoCompra->First(); !Q_SolicitacaoCompra->Eof() && aguardando; Q_SolicitacaoCompra->Next()) {
      const bool pendente = Q_SolicitacaoCompra->FieldByName(QStringLiteral("APROVADO"))->AsString() == u"P" &&
                            Q_SolicitacaoCompra->FieldByName(QStringLiteral("DATA_APROVACAO"))->IsNull();
      if (!pendente) aguardando = false;
    }
    // The grid goes back to the request it was on before the scan.
    if (!here.IsNull()) Q_SolicitacaoCompra->GotoBookmark(here);
  }
  if (!aguardando) {
    ui::messages().warning(QCoreApplication::translate(
        "TF_SolicitacaoCompraLoteDetalhe",
        "Só é possível reabrir Solicitações de Compra que estejam na situação \"Aguardando Aprovação\"."));
    return;
  }
  // The controls are refreshed on every way out: confirmed, declined or thrown.
  const auto atualiza = qScopeGuard([this] { AtualizaControles(); });
  if (ui::messages().confirm(
          QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Deseja reabrir a Solicitação de Compra?"))) {
    gravaCabecalhoPendente();
    // Read after the pending header is saved, so a newly inserted batch already has its key.
    const qint64 idLote = MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value().toLongLong();
    gravaNumaTransacao(
        [this] {
          MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->Clear();
          MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->Clear();
          // SITUACAO_FECHAMENTO only stores the shown text; SituacaoFechamento() reads the user
          // and the date instead.
          MainTable->FieldByName(QStringLiteral("SITUACAO_FECHAMENTO"))->SetAsString(QStringLiteral("ABERTA"));
        },
        [idLote] { gravaRelatorioAprovacao(idLote, nullptr); });
  }
}

// A declined confirmation changes nothing except a refresh. A confirmed close stamps the current
// user and the server's time, and stores the report in the same transaction.
void TF_SolicitacaoCompraLoteDetalhe::fechaLote() {
  if (!ui::messages().confirm(
          QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "Deseja fechar a Solicitação de Compra?"))) {
    AtualizaControles();
    return;
  }
  const auto atualiza = qScopeGuard([this] { AtualizaControles(); });
  // A folder the report cannot be written to stops the closing before anything changed.
  const QString pasta = DiretorioTemporario();
  gravaCabecalhoPendente();
  const qint64 idLote = MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value().toLongLong();
  gravaNumaTransacao(
      [this] {
        MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(UsuarioAtual());
        MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->SetAsDateTime(DataHoraServidor());
        MainTable->FieldByName(QStringLiteral("SITUACAO_FECHAMENTO"))->SetAsString(QStringLiteral("FECHADA"));
      },
      [this, idLote, pasta] { gravaRelatorio(idLote, pasta); });
}

// Always writes Relatorio.pdf in the given folder, replacing an earlier copy. The report object is
// made on first use and then reused. An unreadable or empty file throws, which rolls back a close
// that is in progress.
void TF_SolicitacaoCompraLoteDetalhe::gravaRelatorio(qint64 idLote, const QString& pasta) {
  const QString path = QDir(pasta).filePath(QStringLiteral("Relatorio.pdf"));
  if (!relatorio_) relatorio_ = std::make_unique<RelatorioFechamento>();
  relatorio_->ImprimePdf(idLote, path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ui::UserError(QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe",
                                                    "Não foi possível ler o relatório de fechamento %1: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
  const QByteArray pdf = file.readAll();
  if (pdf.isEmpty())
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLoteDetalhe", "O relatório de fechamento %1 está vazio.")
            .arg(QDir::toNativeSeparators(path)));
  gravaRelatorioAprovacao(idLote, &pdf);
}

// Prints the report again and stores it for the current batch in a transaction of its own, leaving
// the header as it is.
void TF_SolicitacaoCompraLoteDetalhe::Button1Click() {
  const qint64 idLote = MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value().toLongLong();
  emTransacao(*MainTable->GetDatabase(), [this, idLote] { gravaRelatorio(idLote, DiretorioTemporario()); });
}

// The transaction follows the rule of the window's own save: it is started only when none
// is active and committed only when one is. A failure rolls it back and goes on.
void TF_SolicitacaoCompraLoteDetalhe::emTransacao(db::Database& database, const std::function<void()>& work) {
  // If the caller already opened a transaction, this adds none and commits that one.
  if (!database.InTransaction()) database.StartTransaction();
  try {
    work();
    if (database.InTransaction()) database.Commit();
  } catch (...) {
    // A failing rollback is swallowed, so the caller sees the original exception.
    try {
      if (database.InTransaction()) database.Rollback();
    } catch (...) {
    }
    throw;
  }
}

// Puts the header into edit, applies the change and posts it, applies the cached updates, then
// stores the extra data. All of this runs in one transaction, and a failure anywhere undoes it
// all.
void TF_SolicitacaoCompraLoteDetalhe::gravaNumaTransacao(const std::function<void()>& change,
                                                         const std::function<void()>& alsoStore) {
  db::Query& table = *MainTable;
  if (table.State() == db::DataSetState::Browse) Altera();
  try {
    emTransacao(*table.GetDatabase(), [&] {
      change();
      table.Post();  // the list's save rules run here
      table.ApplyUpdates();
      // Runs after the header is applied and before alsoStore, still inside the transaction.
      OnCommit(false);
      alsoStore();
    });
  } catch (...) {
    // Nothing of the change reached the database: the header goes back to what the
    // database holds (the pending header was saved just before), ready to be changed.
    try {
      table.CancelUpdates();
      Altera();
    } catch (...) {
    }
    throw;
  }
  // Cached changes are cleared only after the commit succeeded; after a rollback, CancelUpdates
  // handles them in the catch above instead.
  table.CommitUpdates();
  // The header ends in edit state, like after gravaCabecalhoPendente.
  Altera();
}

}  // namespace zavik::purchasing
