/*
 * Lists a company's purchase requests and request batches over a date range, filtered by six
 * situation check boxes and coloured by situation. The constructor builds the data objects, then
 * the parameter panel, then the grid. FormShow opens the company list, sets the dates, reads the
 * write-off setting and calls B_LocalizaClick, which fills every MainTable parameter and reopens
 * it. Rows whose ORIGEM is "L" are batches, edited in the batch detail window over MainTable
 * itself. Other rows are single requests, edited through the request form over
 * Q_SolicitacaoCompraPadrao, which follows the current row. Saving a batch refreshes its counters
 * and copies header changes into its requests.
 */
#include "purchasing/solicitacao_compra_lote.h"

#include "purchasing/screen_parts.h"
#include "purchasing/solicitacao_compra_lote_detalhe.h"
#include "purchasing/solicitacao_compra_lote_sql.h"
#include "purchasing/solicitacao_compra_padrao.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "session/database_routines.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

#include <memory>

namespace zavik::purchasing {
using namespace session;  // the data module and the utility routines

namespace {

// Background of the Fechamento, Aprovação and Solicitações Relacionadas bands; the first band
// keeps the grid's default colour.
const QColor kGreyBand(212, 208, 200);          // 13160660

// A value of the record as text for a statement parameter: an empty text travels as null.
void setAsText(db::Param& param, const QVariant& value) {
  // A null value and a value that converts to empty text both become an empty string. A value with
  // text, such as 0 giving "0", is kept.
  const QString text = value.isNull() ? QString() : value.toString();
  param.SetAsString(text);
  // The type set by SetAsString stays on the parameter and only the value is cleared, so the
  // statement gets a typed null.
  if (text.isEmpty()) param.Clear();
}

// True when the field's current value and its value before editing agree: two nulls are equal, a
// null and a non-null differ, and otherwise their text forms are compared.
bool sameValue(const db::Field& field) {
  const QVariant now = field.Value();
  const QVariant before = field.OldValue();
  if (now.isNull() || before.isNull()) return now.isNull() == before.isNull();
  return now.toString() == before.toString();
}

}  // namespace

// --- rules without a form ------------------------------------------------------------------

QColor corDaSituacao(const SituacaoLinha& linha, int utilizaBaixa, Incompleta incompleta) {
  // A line counts as open when write-offs are not used (0), or are used (1) and the line has no
  // write-off. Any other value, such as the -1 passed by the grid for a non-numeric setting,
  // leaves every line closed.
  const bool aberta = (utilizaBaixa == 1 && !linha.baixada) || utilizaBaixa == 0;
  // The first matching test decides the colour. For example, "S" with process 5 and order 0 on an
  // open line fails the approved test and falls to "in purchase". An open "N" line is rejected
  // even when it has a process.
  if (linha.aprovado == u"P" && aberta) return cores::kAguardando;
  if (linha.aprovado == u"S" && linha.numeroProcesso == 0 && aberta) return cores::kAprovada;
  if (linha.aprovado == u"N" && aberta) return cores::kReprovada;
  if (linha.numeroProcesso != 0 && linha.ordemCompra == 0 && linha.aprovado != u"N" && aberta) return cores::kEmCompra;
  if (linha.ordemCompra > 0 && aberta) return cores::kComprada;
  // A written-off line only gets its own colour when the setting is 1; with any other setting it
  // falls through to the tests below.
  if (utilizaBaixa == 1 && linha.baixada) return cores::kBaixada;
  if (incompleta == Incompleta::Preta && linha.aprovado == u"I") return cores::kIncompleta;
  // Any line no test matched is drawn as awaiting approval, including "I" lines when `incompleta`
  // is not Preta.
  return cores::kAguardando;
}

void pintaSituacao(const ui::GridCell& cell, ui::CellStyle& style, int utilizaBaixa, Incompleta incompleta) {
  // Selected cells keep the selection's own colours.
  if (cell.isSelected()) return;
  SituacaoLinha linha;
  linha.aprovado = cell.displayText(QStringLiteral("APROVADO"));
  // A null or non-numeric value converts to 0, which the colour rule reads as "no process" or "no
  // order".
  linha.numeroProcesso = cell.value(QStringLiteral("NUMERO_PROCESSO")).toDouble();
  linha.ordemCompra = cell.value(QStringLiteral("ORDEM_COMPRA")).toDouble();
  // A line counts as written off as soon as its DATA_BAIXA cell shows any non-blank text.
  linha.baixada = !cell.displayText(QStringLiteral("DATA_BAIXA")).trimmed().isEmpty();
  style.text = corDaSituacao(linha, utilizaBaixa, incompleta);
}

int utilizaBaixaComoInteiro(const QVariant& valor) {
  const QString setting = QStringLiteral("Utiliza_Baixa_Solicit_Compra");
  // A null or blank setting is refused with a message naming the setting, so nothing reads the
  // list with an undefined mode.
  if (valor.isNull() || valor.toString().trimmed().isEmpty())
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLote",
                                    "A configuração %1 (ZAVIK.CONFIG_ZAVIK) não tem valor. "
                                    "Informe 1 se a empresa baixa solicitações de compra ou 0 se não baixa.")
            .arg(setting));
  bool ok = false;
  // The text is trimmed and parsed as a number. "1" and "1.0" give 1, while "1.5" fails the
  // integer check below and "abc" fails the parse; both throw.
  const double number = valor.toString().trimmed().toDouble(&ok);
  if (!ok || number != static_cast<int>(number))
    throw ui::UserError(
        QCoreApplication::translate("TF_SolicitacaoCompraLote",
                                    "A configuração %1 (ZAVIK.CONFIG_ZAVIK) tem o valor \"%2\", que não é "
                                    "um número inteiro. Informe 1 ou 0.")
            .arg(setting, valor.toString()));
  return static_cast<int>(number);
}

// --- statements -----------------------------------------------------------------------------

QStringList TF_SolicitacaoCompraLote::sqlMainTable() { return sql::mainTable(sql::Summary::PickedBatches); }
// Same statement builder as sqlMainTable, asked for every batch instead of the picked ones.
QStringList TF_SolicitacaoCompraLote::sqlMainTableResumoCompleto() { return sql::mainTable(sql::Summary::EveryBatch); }
QStringList TF_SolicitacaoCompraLote::sqlEmpresa() { return sql::empresa(); }
QStringList TF_SolicitacaoCompraLote::sqlSolicitacaoRelacionada() { return sql::solicitacaoRelacionada(); }

// Gives every list parameter its type and a null value, so MainTable can be opened before
// B_LocalizaClick has filled anything.
void TF_SolicitacaoCompraLote::declaraParametros(db::Query& query) {
  // Typed nulls: the first opening, before the form has set anything, finds no row.
  const struct {
    const char* name;
    db::DataType type;
  } params[] = {
      {"codigo_empresa", db::DataType::Float}, {"data_inicial", db::DataType::DateTime},
      {"data_final", db::DataType::DateTime},  {"utiliza_baixa", db::DataType::Integer},
      {"aguardando", db::DataType::String},    {"aprovada", db::DataType::String},
      {"nao_aprovada", db::DataType::String},  {"em_compra", db::DataType::String},
      {"comprada", db::DataType::String},      {"incompleta", db::DataType::String},
  };
  for (const auto& p : params) {
    db::Param* param = query.ParamByName(QLatin1String(p.name));
    // The type is set before Clear so the null parameter keeps its type.
    param->SetDataType(p.type);
    param->Clear();
  }
}

// --- construction ---------------------------------------------------------------------------

TF_SolicitacaoCompraLote::TF_SolicitacaoCompraLote(QWidget* parent) : TF_EntryGrid5(parent) {
  // buildData must run first because the company combo in buildParameters uses DS_Empresa. The
  // panel is built before the grid so it is added to the client layout above it.
  setObjectName(QStringLiteral("F_SolicitacaoCompraLote"));
  buildData();
  buildParameters();
  buildGrid();

  // Searching, filtering and printing are not offered on this list.
  B_Pesquisa_Principal->setEnabled(false);
  B_Filtro->setEnabled(false);
  B_Filtro->setVisible(false);
  B_Print->setEnabled(false);
  B_Print->setVisible(false);
  Filtro1->setEnabled(false);
  Filtro1->setVisible(false);
  Imprime1->setEnabled(false);
  Imprime1->setVisible(false);

  // Needs the labels, check boxes and grid created above, since it sets their texts and rebuilds
  // the columns.
  retranslateUi();
  resize(1100, 640);
}

// Runs the base form's pre-destruction step from the destructor.
TF_SolicitacaoCompraLote::~TF_SolicitacaoCompraLote() { BeforeDestruction(); }

void TF_SolicitacaoCompraLote::buildData() {
  // The statement is assigned before its parameters are declared, because ParamByName looks them
  // up in that statement.
  MainTable->SQL().Assign(sqlMainTable());
  declaraParametros(*MainTable);
  // Inserts fill the new batch's defaults; every post validates and propagates the header.
  MainTable->AfterInsert = [this](db::Query&) { MainTableAfterInsert(); };
  MainTable->BeforePost = [this](db::Query&) { MainTableBeforePost(); };
  // The batch row is written through these three statements.
  UPD_MainTable->InsertSQL().Assign(sql::loteInsert());
  UPD_MainTable->ModifySQL().Assign(sql::loteModify());
  UPD_MainTable->DeleteSQL().Assign(sql::loteDelete());

  Q_Empresa = new db::Query(this);
  Q_Empresa->SetName(QStringLiteral("Q_Empresa"));
  Q_Empresa->SetDatabaseName(kDatabaseAlias);
  Q_Empresa->SQL().Assign(sqlEmpresa());
  DS_Empresa = new db::DataSource(this);
  DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
  DS_Empresa->SetDataSet(Q_Empresa);

  Q_SolicitacaoRelacionada = new db::Query(this);
  Q_SolicitacaoRelacionada->SetName(QStringLiteral("Q_SolicitacaoRelacionada"));
  Q_SolicitacaoRelacionada->SetDatabaseName(kDatabaseAlias);
  Q_SolicitacaoRelacionada->SQL().Assign(sqlSolicitacaoRelacionada());
  // Both parameters get their types here; MainTableBeforePost sets their values on each edit.
  Q_SolicitacaoRelacionada->ParamByName(QStringLiteral("id_solicitacao_lote"))->SetDataType(db::DataType::Float);
  Q_SolicitacaoRelacionada->ParamByName(QStringLiteral("utiliza_baixa"))->SetDataType(db::DataType::Integer);

  // The request of the current row, read and written as the request form expects it.
  Q_SolicitacaoCompraPadrao = criaSolicitacaoCompraPadrao(this, QVariant());
  // The update object of that query is kept alongside it.
  UPD_SolicitacaoCompraPadrao = Q_SolicitacaoCompraPadrao->UpdateObject();
}

// Both text roles get the colour so the caption matches the grid colour of that situation.
QCheckBox* TF_SolicitacaoCompraLote::situationBox(const char* name, const QColor& colour, bool checked) {
  auto* box = new QCheckBox(PnlParametros);
  box->setObjectName(QLatin1String(name));
  box->setChecked(checked);
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  box->setPalette(palette);
  // The refresh reads every box, so each click reloads the list.
  connect(box, &QCheckBox::clicked, this, ui::guarded([this] { B_LocalizaClick(); }));
  return box;
}

void TF_SolicitacaoCompraLote::buildParameters() {
  PnlParametros = new QWidget(this);
  PnlParametros->setObjectName(QStringLiteral("PnlParametros"));
  // Fixed height for the two rows of parameters.
  PnlParametros->setFixedHeight(93);
  auto* grid = new QGridLayout(PnlParametros);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);

  lblEmpresa = new QLabel(PnlParametros);
  DBComboBoxEmpresa = new ui::DBLookupComboBox(PnlParametros);
  DBComboBoxEmpresa->setObjectName(QStringLiteral("DBComboBoxEmpresa"));
  DBComboBoxEmpresa->setListSource(DS_Empresa);
  DBComboBoxEmpresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
  DBComboBoxEmpresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
  DBComboBoxEmpresa->setMinimumWidth(340);
  // Closing the company drop-down reloads the list for the new company.
  DBComboBoxEmpresa->OnCloseUp = [this] { DBComboBoxEmpresaCloseUp(); };
  lblEmpresa->setBuddy(DBComboBoxEmpresa);

  lblDataInicial = new QLabel(PnlParametros);
  edtDataInicial = new ui::DateEdit(PnlParametros);
  edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
  // Leaving a date edit with no valid date puts the server's date back in it.
  edtDataInicial->OnExit = [this] { edtDataInicialExit(); };
  lblDataInicial->setBuddy(edtDataInicial);
  lblDataFinal = new QLabel(PnlParametros);
  edtDataFinal = new ui::DateEdit(PnlParametros);
  edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
  edtDataFinal->OnExit = [this] { edtDataFinalExit(); };
  lblDataFinal->setBuddy(edtDataFinal);

  // By default the list shows requests that are awaiting approval, approved or in purchase;
  // rejected, purchased and incomplete ones start unchecked.
  chkAguardaAprovacao = situationBox("chkAguardaAprovacao", cores::kAguardando, true);
  chkAprovadas = situationBox("chkAprovadas", cores::kAprovada, true);
  chkNaoAprovadas = situationBox("chkNaoAprovadas", cores::kReprovada, false);
  chkEmCompras = situationBox("chkEmCompras", cores::kEmCompra, true);
  chkCompradas = situationBox("chkCompradas", cores::kComprada, false);
  chkIncompletas = situationBox("chkIncompletas", cores::kIncompleta, false);

  grid->addWidget(lblEmpresa, 0, 0);
  grid->addWidget(DBComboBoxEmpresa, 0, 1, 1, 3);
  grid->addWidget(lblDataInicial, 1, 0);
  grid->addWidget(edtDataInicial, 1, 1);
  grid->addWidget(lblDataFinal, 1, 2);
  grid->addWidget(edtDataFinal, 1, 3);
  auto* situations = new QGridLayout;
  situations->setHorizontalSpacing(16);
  situations->addWidget(chkAguardaAprovacao, 0, 0);
  situations->addWidget(chkAprovadas, 0, 1);
  situations->addWidget(chkNaoAprovadas, 0, 2);
  situations->addWidget(chkEmCompras, 1, 0);
  situations->addWidget(chkCompradas, 1, 1);
  situations->addWidget(chkIncompletas, 1, 2);
  // The situation boxes sit in column 5 across both rows. Column 4 is a 24-pixel gap, and the
  // stretch on column 6 and row 2 keeps everything packed to the top left.
  grid->addLayout(situations, 0, 5, 2, 1);
  grid->setColumnMinimumWidth(4, 24);
  grid->setColumnStretch(6, 1);
  grid->setRowStretch(2, 1);
  ClientLayout()->addWidget(PnlParametros);
}

void TF_SolicitacaoCompraLote::buildGrid() {
  cxGridPrincipal = new ui::DataGrid(this);
  cxGridPrincipal->setObjectName(QStringLiteral("cxGridPrincipalDBBandedTableView1"));
  // The grid object is reachable under three member names (cxGridPrincipal,
  // cxGridPrincipalDBBandedTableView1 and cxGridBandTV); all point to the same widget.
  cxGridPrincipalDBBandedTableView1 = cxGridPrincipal;
  // Columns are defined before the data source is attached, so they bind to the fields by name.
  defineColumns();
  cxGridPrincipal->setDataSource(DS_MainTable);
  cxGridPrincipal->setDrawCellHook([this](const ui::GridCell& cell, ui::CellStyle& style) {
    cxGridPrincipalDBBandedTableView1CustomDrawCell(cell, style);
  });
  connect(cxGridPrincipal, &ui::DataGrid::cellDoubleClicked, this,
          ui::guarded([this] { cxGridPrincipalDBBandedTableView1CellDblClick(); }));
  cxGridBandTV = cxGridPrincipal;
  // Stretch 1 gives the grid all the height the fixed-height panel leaves.
  ClientLayout()->addWidget(cxGridPrincipal, 1);
}

// Bands and columns with the captions of the screen language.
void TF_SolicitacaoCompraLote::defineColumns() {
  ui::DataGrid& view = *cxGridPrincipal;
  // Clearing first lets retranslateUi call this again without duplicating bands or columns; widths
  // and order return to the values below.
  view.clearColumns();
  const int solicitacao = view.addBand({QCoreApplication::translate("TF_SolicitacaoCompraLote", "Solicitação Compra")});
  const int fechamento =
      view.addBand({QCoreApplication::translate("TF_SolicitacaoCompraLote", "Fechamento"), kGreyBand});
  const int aprovacao = view.addBand({QCoreApplication::translate("TF_SolicitacaoCompraLote", "Aprovação"), kGreyBand});
  const int relacionadas =
      view.addBand({QCoreApplication::translate("TF_SolicitacaoCompraLote", "Solicitações Relacionadas"), kGreyBand});

  const auto column = [&view](int band, const QString& caption, const char* field, int width,
                              Qt::Alignment alignment = Qt::AlignLeft, bool visible = true) {
    ui::GridColumn c;
    c.caption = caption;
    c.fieldName = QLatin1String(field);
    c.width = width;
    // Vertical centring is always added to the alignment given.
    c.alignment = alignment | Qt::AlignVCenter;
    c.headerAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    c.visible = visible;
    c.band = band;
    view.addColumn(c);
  };
  const Qt::Alignment right = Qt::AlignRight;
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Empresa"), "CODIGO_EMPRESA", 62, right);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Chave"), "CHAVE_SOLICITACAO", 60, right);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Ano"), "ANO_SOLICITACAO", 45, right);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Nº Solicitação"), "NUMERO_SOLICITACAO",
         95, right);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Data"), "DATA_SOLICITACAO", 135);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Descrição"), "DESCRICAO", 230);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Origem"), "DESC_ORIGEM", 65);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Tipo"), "DESC_TIPO", 110);
  column(solicitacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Material"), "MATERIAIS", 260);
  // These four hidden columns carry the values pintaSituacao reads for the row colour. Their
  // captions are left untranslated because they are never shown.
  column(solicitacao, QStringLiteral("APROVADO"), "APROVADO", 40, Qt::AlignLeft, false);
  column(solicitacao, QStringLiteral("NUMERO_PROCESSO"), "NUMERO_PROCESSO", 40, right, false);
  column(solicitacao, QStringLiteral("ORDEM_COMPRA"), "ORDEM_COMPRA", 40, right, false);
  column(solicitacao, QStringLiteral("DATA_BAIXA"), "DATA_BAIXA", 40, Qt::AlignLeft, false);
  column(fechamento, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Data"), "DATA_FECHAMENTO", 135);
  column(fechamento, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Usuário"), "USUARIO_FECHAMENTO", 90);
  column(aprovacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Data"), "DATA_APROVACAO", 135);
  column(aprovacao, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Usuário"), "USUARIO_APROVACAO", 90);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Qtde"), "QUANTIDADE_SOLICITACAO", 45,
         right);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Ag. Aprovação"), "AGUARDANDO_APROVACAO",
         95, right);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Aprovadas"), "APROVADAS", 75, right);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Reprovadas"), "REPROVADAS", 80, right);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Em Compra"), "EM_COMPRAS", 86, right);
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Compradas"), "COMPRADAS", 80, right);
  // Visibility comes from mostraBaixadas_, so a rebuild after FormShow keeps the write-off column
  // as FormShow set it.
  column(relacionadas, QCoreApplication::translate("TF_SolicitacaoCompraLote", "Baixadas"), "BAIXADAS", 70, right,
         mostraBaixadas_);
}

void TF_SolicitacaoCompraLote::retranslateUi() {
  TF_EntryGrid5::retranslateUi();
  setWindowTitle(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Solicitação de Compra"));
  lblEmpresa->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Empresa"));
  lblDataInicial->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Data Inicial"));
  lblDataFinal->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Data Final"));
  chkAguardaAprovacao->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Aguardando Aprovação"));
  chkAprovadas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Aprovadas"));
  chkNaoAprovadas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Não Aprovadas"));
  chkEmCompras->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Em Compras"));
  chkCompradas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Compradas"));
  chkIncompletas->setText(QCoreApplication::translate("TF_SolicitacaoCompraLote", "Incompletas"));

  // Rebuilding the columns is what re-translates their captions and band titles.
  defineColumns();
}

// --- handlers -------------------------------------------------------------------------------

void TF_SolicitacaoCompraLote::FormCreate() {
  TF_EntryGrid5::FormCreate();
  // The batch window is created once per form and deleted in FormDestroy.
  F_SolicitacaoCompraLoteDetalhe = forms::createForm<TF_SolicitacaoCompraLoteDetalhe>(this);
  cxGridPrincipalDBBandedTableView1->setGridStyle(Default2);
}

void TF_SolicitacaoCompraLote::FormShow() {
  TF_EntryGrid5::FormShow();
  // Reopened on every show so the combo lists the current companies.
  Q_Empresa->Close();
  Q_Empresa->Open();
  DBComboBoxEmpresa->setKeyValue(EmpresaAtual());
  const QDateTime agora = DataHoraServidor();
  // The default range is the last 30 days by the server's clock. For example, a server date of
  // March 31 gives March 1 to March 31.
  edtDataFinal->setDate(agora.date());
  edtDataInicial->setDate(agora.addDays(-30).date());
  // Must be read before the B_LocalizaClick call below, which throws when this setting is null or
  // blank.
  utiliza_baixa = BuscaConfiguracao(QStringLiteral("Utiliza_Baixa_Solicit_Compra"));
  bool numeric = false;
  // True only when the setting parses as a number equal to 1. A failed parse yields 0 and so also
  // gives false.
  mostraBaixadas_ = utiliza_baixa.toString().trimmed().toDouble(&numeric) == 1 && numeric;
  ui::DataGrid& view = *cxGridPrincipalDBBandedTableView1;
  view.setColumnVisible(view.columnOfField(QStringLiteral("BAIXADAS")), mostraBaixadas_);
  // First load of the list with the parameters set above.
  B_LocalizaClick();
}

void TF_SolicitacaoCompraLote::FormDestroy() {
  TF_EntryGrid5::FormDestroy();
  // The pointer is nulled so a later use cannot reach the deleted window.
  delete F_SolicitacaoCompraLoteDetalhe;
  F_SolicitacaoCompraLoteDetalhe = nullptr;
}

void TF_SolicitacaoCompraLote::B_LocalizaClick() {
  // Every parameter is set again from the panel before the list is reopened, so the list always
  // reflects the current screen.
  TF_EntryGrid5::B_LocalizaClick();
  MainTable->Close();
  // The company is Q_Empresa's current record. When that query is closed or empty the parameter
  // becomes a typed null.
  const QVariant empresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                               ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                               : QVariant();
  db::Param* codigoEmpresa = MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"));
  if (empresa.isNull())
    codigoEmpresa->Clear();
  else
    codigoEmpresa->SetAsFloat(empresa.toDouble());
  // Converted on each search, so a missing or non-integer setting throws here and the list stays
  // closed.
  MainTable->ParamByName(QStringLiteral("UTILIZA_BAIXA"))->SetAsInteger(utilizaBaixaComoInteiro(utiliza_baixa));
  const auto setDate = [this](const char* name, const ui::DateEdit* edit) {
    db::Param* param = MainTable->ParamByName(QLatin1String(name));
    if (edit->date().isValid())
      param->SetAsDate(edit->date());
    else
      param->Clear();  // stays a date: no row matches
  };
  setDate("DATA_INICIAL", edtDataInicial);
  setDate("DATA_FINAL", edtDataFinal);
  // Each situation is sent as "S" when its box is checked and "N" otherwise.
  const auto flag = [this](const char* name, const QCheckBox* box) {
    MainTable->ParamByName(QLatin1String(name))->SetAsString(box->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  };
  flag("aguardando", chkAguardaAprovacao);
  flag("aprovada", chkAprovadas);
  flag("nao_aprovada", chkNaoAprovadas);
  flag("em_compra", chkEmCompras);
  flag("comprada", chkCompradas);
  flag("incompleta", chkIncompletas);
  MainTable->Open();
}

void TF_SolicitacaoCompraLote::DBComboBoxEmpresaCloseUp() {
  // Only the company parameter is changed. The dates, mode and flags keep the values from the last
  // B_LocalizaClick.
  MainTable->Close();
  // Unlike B_LocalizaClick, this does not check that Q_Empresa is open before testing whether it
  // is empty.
  const QVariant empresa = Q_Empresa->IsEmpty() ? QVariant() : Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
  db::Param* param = MainTable->ParamByName(QStringLiteral("codigo_empresa"));
  if (empresa.isNull())
    param->Clear();
  else
    param->SetAsFloat(empresa.toDouble());
  MainTable->Open();
}

void TF_SolicitacaoCompraLote::dateExit(ui::DateEdit* edit) {
  // Only refills an invalid date; the list is not reloaded until the next search.
  if (!edit->date().isValid()) edit->setDate(DataHoraServidor().date());
}

void TF_SolicitacaoCompraLote::edtDataInicialExit() { dateExit(edtDataInicial); }
void TF_SolicitacaoCompraLote::edtDataFinalExit() { dateExit(edtDataFinal); }

bool TF_SolicitacaoCompraLote::isBatchRow() const {
  // MainTableAfterInsert sets "L" on every batch it creates; any other origin is a single request.
  return MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"L";
}

// The batch window edits the list's own record: a new batch is inserted into MainTable,
// an existing one is its current row.
void TF_SolicitacaoCompraLote::abreLote(bool novo) {
  // Converting the setting may throw, in which case the window is not opened.
  F_SolicitacaoCompraLoteDetalhe->setUtilizaBaixa(utilizaBaixaComoInteiro(utiliza_baixa));
  F_SolicitacaoCompraLoteDetalhe->setModoOperacao(tModoOperacao::tmInsertUpdate);
  // NovoRegistro inserts into MainTable, which fires MainTableAfterInsert to fill the new batch's
  // defaults.
  if (novo)
    F_SolicitacaoCompraLoteDetalhe->NovoRegistro(MainTable);
  else
    F_SolicitacaoCompraLoteDetalhe->AlteraRegistro(MainTable);
}

void TF_SolicitacaoCompraLote::B_NovoClick() {
  TF_EntryGrid5::B_NovoClick();
  abreLote(true);
  // Reloads so the new batch and any changes appear in the list.
  B_LocalizaClick();
}

// Opens a new batch like B_NovoClick but leaves the list as it is.
void TF_SolicitacaoCompraLote::BClick() { abreLote(true); }

// Header clicks are handed to CliqueTituloCxGrid with the grid and the clicked column.
void TF_SolicitacaoCompraLote::DBGrid1TitleClick(int column) { CliqueTituloCxGrid(*cxGridPrincipal, column); }

// A double-click behaves exactly like the change button.
void TF_SolicitacaoCompraLote::cxGridPrincipalDBBandedTableView1CellDblClick() { B_AlteraClick(); }

void TF_SolicitacaoCompraLote::carregaSolicitacaoPadrao(bool whenChanged) {
  // The current row's request id, or null when the list is closed or empty.
  const QVariant id = MainTable->Active() && !MainTable->IsEmpty()
                          ? MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA"))->Value()
                          : QVariant();
  // With `whenChanged`, an already open query on the same id is reused. For example, after
  // AfterOpen loads id 10, changing that same row does not reopen the query.
  if (whenChanged && Q_SolicitacaoCompraPadrao->Active() && id == solicitacaoPadraoCarregada_) return;
  Q_SolicitacaoCompraPadrao->Close();
  db::Param* param = Q_SolicitacaoCompraPadrao->ParamByName(QStringLiteral("id_solicitacao_compra"));
  if (id.isNull())
    param->Clear();
  else
    param->SetAsFloat(id.toDouble());
  // The id is remembered before Open. If Open throws, the query is not active, so the next call
  // reloads anyway.
  solicitacaoPadraoCarregada_ = id;
  Q_SolicitacaoCompraPadrao->Open();
}

// The request form is made for one opening and released afterwards, also when the
// opening ends in an error.
void TF_SolicitacaoCompraLote::alteraSolicitacaoPadrao() {
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(
      forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>(this));
  // The form's vOrigem is set to "P" before the record is opened.
  form->vOrigem = QStringLiteral("P");
  // Makes sure the request query is on the current row before the form edits it.
  carregaSolicitacaoPadrao(true);
  form->AlteraRegistro(Q_SolicitacaoCompraPadrao);
}

void TF_SolicitacaoCompraLote::excluiSolicitacaoPadrao() {
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(
      forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>(this));
  form->vOrigem = QStringLiteral("P");
  carregaSolicitacaoPadrao(true);
  form->ExcluiRegistro(Q_SolicitacaoCompraPadrao);
}

void TF_SolicitacaoCompraLote::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  // With no row there is nothing to change, and the list is not reloaded.
  if (!MainTable->Active() || MainTable->IsEmpty()) return;
  if (!isBatchRow())
    alteraSolicitacaoPadrao();
  else
    abreLote(false);
  // Reloads so the changed row shows its new values and colour.
  B_LocalizaClick();
}

void TF_SolicitacaoCompraLote::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  if (!MainTable->Active() || MainTable->IsEmpty()) return;
  // Single requests are deleted through the request form; batches are deleted through the batch
  // window on MainTable.
  if (!isBatchRow())
    excluiSolicitacaoPadrao();
  else
    F_SolicitacaoCompraLoteDetalhe->ExcluiRegistro(MainTable, true, ui::MessageButton::No);
  B_LocalizaClick();
}

void TF_SolicitacaoCompraLote::MainTableAfterOpen() {
  TF_EntryGrid5::MainTableAfterOpen();
  // `false` forces a reload on every open, since the rows and the first row's id may have changed.
  carregaSolicitacaoPadrao(false);
}

void TF_SolicitacaoCompraLote::MainTableAfterInsert() {
  const auto field = [this](const char* name) { return MainTable->FieldByName(QLatin1String(name)); };
  {
    // Short-lived query, freed when the block ends.
    auto funcionario = std::make_unique<db::Query>();
    funcionario->SetDatabaseName(kDatabaseAlias);
    // The employee is matched to the current user ignoring case. When no employee matches,
    // CODIGO_FUNCIONARIO is left as it is.
    funcionario->SQL().Assign({QStringLiteral("SELECT /*PRG# 0000*/ codigo_funcionario FROM ZAVIK_RH.Funcionario"),
                               QStringLiteral(" WHERE UPPER(username) = UPPER(:username) ")});
    funcionario->ParamByName(QStringLiteral("USERNAME"))->SetAsString(UsuarioAtual());
    funcionario->Open();
    if (!funcionario->IsEmpty())
      field("CODIGO_FUNCIONARIO")->SetValue(funcionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Value());
  }
  // Each new batch takes its id from the sequence here, before it is saved.
  field("ID_SOLICITACAO_LOTE")->SetAsFloat(ProximoValorSequence(QStringLiteral("ZAVIK_MAT.SQ_SOLICITACAO_LOTE")));
  const QVariant escolhida = DBComboBoxEmpresa->keyValue();
  // A company picked in the combo wins. A null or 0 key falls back to the current company.
  if (!escolhida.isNull() && escolhida.toDouble() != 0)
    field("CODIGO_EMPRESA")->SetAsFloat(escolhida.toDouble());
  else
    field("CODIGO_EMPRESA")->SetAsFloat(EmpresaAtual());
  const QVariant codigo = field("CODIGO_EMPRESA")->Value();
  // The company description is built as "code - name", for example code 3 with name "X" gives "3 -
  // X". It is cleared when the name is not found.
  const QVariant razaoSocial = BuscaValor(QStringLiteral("ZAVIK_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                          QStringLiteral("CODIGO_EMPRESA"), QString(), codigo);
  if (razaoSocial.isNull())
    field("DESCRICAO_EMPRESA")->Clear();
  else
    field("DESCRICAO_EMPRESA")->SetAsString(QString::number(codigo.toLongLong()) + QStringLiteral(" - ") +
                                           razaoSocial.toString());
  // The workstation's clock, not the server's: the batch is dated when it was typed.
  const QDateTime agora = QDateTime::currentDateTime();
  field("DATA_SOLICITACAO")->SetAsDateTime(agora);
  field("DATA_CRIACAO")->SetAsDateTime(agora);
  field("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
  // Marks the row as a batch, which isBatchRow relies on; it also gets type 1 and priority 0.
  field("ORIGEM")->SetAsString(QStringLiteral("L"));
  field("TIPO")->SetAsInteger(1);
  field("PRIORIDADE")->SetAsInteger(0);
}

void TF_SolicitacaoCompraLote::MainTableBeforePost() {
  // A blank or whitespace-only description fails validation before anything is written.
  if (MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
    ui::failValidation(QCoreApplication::translate("TF_SolicitacaoCompraLote",
                                                   "ATENÇÃO! Não foi informada a descrição da Solicitação."));
  // Only edits of an existing batch refresh its counters and propagate its header; a new batch has
  // neither requests nor earlier values.
  if (MainTable->State() != db::DataSetState::Edit) return;

  Q_SolicitacaoRelacionada->Close();
  Q_SolicitacaoRelacionada->ParamByName(QStringLiteral("ID_SOLICITACAO_LOTE"))
      ->SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->AsFloat());
  Q_SolicitacaoRelacionada->ParamByName(QStringLiteral("UTILIZA_BAIXA"))->SetAsInteger(utilizaBaixaComoInteiro(utiliza_baixa));
  // Counts the batch's requests by situation using the same write-off mode as the list.
  Q_SolicitacaoRelacionada->Open();
  // Closes the counter query on every exit, including an exception thrown by
  // propagaCabecalhoDoLote.
  const auto closeCounters = qScopeGuard([this] { Q_SolicitacaoRelacionada->Close(); });
  // When the counter query finds no row, the counters keep their current values.
  if (!Q_SolicitacaoRelacionada->IsEmpty()) {
    for (const char* counter : {"QUANTIDADE_SOLICITACAO", "AGUARDANDO_APROVACAO", "APROVADAS", "REPROVADAS",
                                "EM_COMPRAS", "COMPRADAS", "BAIXADAS"})
      MainTable->FieldByName(QLatin1String(counter))
          ->SetValue(Q_SolicitacaoRelacionada->FieldByName(QLatin1String(counter))->Value());
  }
  propagaCabecalhoDoLote();
}

// Every request of a batch carries the batch's header: when one of its values changed, the
// requests are rewritten in the transaction of the save, before the batch row itself.
void TF_SolicitacaoCompraLote::propagaCabecalhoDoLote() {
  // The six header fields that the batch's requests repeat.
  static const char* const kCabecalho[] = {"CODIGO_FUNCIONARIO",       "CODIGO_ALMOXARIFADO", "PRIORIDADE",
                                           "SEQUENCIAL_ORDEM_SERVICO", "TIPO",                "USO_INTERNO"};
  bool changed = false;
  // A single differing field is enough to rewrite all of them.
  for (const char* name : kCabecalho)
    if (!sameValue(*MainTable->FieldByName(QLatin1String(name)))) changed = true;
  if (!changed) return;
  auto update = std::make_unique<db::Query>();
  update->SetName(QStringLiteral("propagaCabecalhoDoLote"));
  update->SetDatabaseName(kDatabaseAlias);
  update->SQL().Assign(sql::propagaCabecalho());
  for (const char* name : kCabecalho)
    setAsText(*update->ParamByName(QLatin1String(name)), MainTable->FieldByName(QLatin1String(name))->Value());
  setAsText(*update->ParamByName(QStringLiteral("ID_SOLICITACAO_LOTE")),
            MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value());
  // Runs during BeforePost, before the batch row itself is written.
  update->ExecSQL();
}

void TF_SolicitacaoCompraLote::cxGridPrincipalDBBandedTableView1CustomDrawCell(const ui::GridCell& cell,
                                                                                ui::CellStyle& style) const {
  // Rows are not coloured while the list is being edited or inserted into.
  if (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert) return;
  bool numeric = false;
  // Parsed as an integer here, so a setting such as "1.0" fails and is passed as -1, which leaves
  // every line closed for the colour rule.
  const int utilizaBaixa = utiliza_baixa.toString().trimmed().toInt(&numeric);
  pintaSituacao(cell, style, numeric ? utilizaBaixa : -1, Incompleta::Preta);
}

}  // namespace zavik::purchasing
