/*
 * Implements the detail form for a single purchase request. It builds its own check and lookup
 * queries, lays out a header, a "Geral" page and an "Anexos" page, and ties each code box to an
 * exit check. That check validates the typed code against the database and fills the matching name
 * columns of the record. The record is the base form's main table: FormShow attaches the data
 * source to it, reads session settings and the user's permission, then enables, locks or hides
 * controls by the request's state, type, approval and origin. Checks call one another (type to
 * material, material to account, account to cost object), so a change in one runs through the
 * others. CriaSolicitacao opens the form modally on a new, prefilled record and drops it if left
 * unsaved.
 */
#include "purchasing/solicitacao_compra_usuario.h"

#include "purchasing/anexos.h"
#include "purchasing/estoque_panel.h"
#include "purchasing/lookup_dialog.h"
#include "purchasing/pendentes.h"
#include "purchasing/screen_parts.h"
#include "purchasing/solicitacao_compra_usuario_sql.h"

#include "forms/lookup/pesquisa_global5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace zavik::purchasing {

using ui::MessageKind;

namespace {

// Width passed to every resize of the form; only the height changes with the accounting plan and
// the request type.
constexpr int kWidth = 791;
// Height for the unified accounting plan; a stock request subtracts the hidden group box from it,
// e.g. with an 80-pixel GroupBox1 the form becomes 685 - 80 = 605 high.
constexpr int kHeightUnified = 685;
// Height used when the plan is not unified; GroupBox1 is then always shown.
constexpr int kHeightPlain = 660;

// A query of the form's own, released when the check that made it ends.
std::unique_ptr<db::Query> ownQuery(const QStringList& lines, const QString& name) {
  // The query has no Qt parent, so the returned unique_ptr alone frees it; it is named, pointed at
  // the session database and given its SQL, but not opened.
  auto q = std::make_unique<db::Query>();
  q->SetName(name);
  q->SetDatabaseName(session::kDatabaseAlias);
  q->SQL().Assign(lines);
  return q;
}

// Unlike ownQuery, the query is a child of `owner` and is deleted with it; the form keeps these as
// members and reuses them by closing, rebinding and reopening.
db::Query* formQuery(QObject* owner, const QString& name, const QStringList& lines) {
  auto* q = new db::Query(owner);
  q->SetName(name);
  q->SetDatabaseName(session::kDatabaseAlias);
  q->SQL().Assign(lines);
  return q;
}

// A value counts as given only if it is valid, not null and not blank once trimmed; otherwise the
// parameter is typed Float and cleared so it binds as NULL. For example, QVariant(" ") binds NULL
// and QVariant("12") binds 12.0.
void bindFloat(db::Query& q, const QString& name, const QVariant& value) {
  db::Param* param = q.ParamByName(name);
  if (value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty()) return param->SetAsFloat(value.toDouble());
  param->SetDataType(db::DataType::Float);
  param->Clear();
}

// Same rule as bindFloat, binding the value through toLongLong, or a NULL typed Integer when the
// value is missing or blank.
void bindInteger(db::Query& q, const QString& name, const QVariant& value) {
  db::Param* param = q.ParamByName(name);
  if (value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty())
    return param->SetAsInteger(value.toLongLong());
  param->SetDataType(db::DataType::Integer);
  param->Clear();
}

// Being [[noreturn]], a failing check never reaches the lines after its stop, and every check
// below relies on that to skip the rest of its work.
[[noreturn]] void stop(const QString& text, QWidget* focus, MessageKind kind) { ui::failValidation(text, focus, kind); }

// A check of `from` that sends the user to another box: a refused exit keeps the focus in
// the box being left, so the move happens once that is over, without running the exit of
// `from` again (its value is still the one just refused).
[[noreturn]] void stopAt(const QString& text, QWidget* target, MessageKind kind, ui::DBEdit* from) {
  // The move is queued with a zero delay so it runs after the refused exit is over; the QPointer
  // captures drop it if either widget is destroyed, and it is skipped when the target cannot take
  // focus.
  ui::singleShotGuarded(0, from, [target = QPointer<QWidget>(target), from = QPointer<ui::DBEdit>(from)] {
    if (!target || !from || !target->isEnabled() || !target->isVisible()) return;
    // The exit handler of `from` is taken out while the focus leaves it and put back right after,
    // so this one move does not run the check again.
    std::function<void()> detached = std::exchange(from->OnExit, nullptr);
    target->setFocus(Qt::OtherFocusReason);
    from->OnExit = detached;
  });
  // The failure is raised against `target`, the box the user is sent to, while the queued move
  // above does the actual focusing.
  ui::failValidation(text, target, kind);
}

}  // namespace

// Colors the Base role, which paints the text area of edits; autoFillBackground makes the widget
// paint that color.
void setBoxColor(QWidget* box, const QColor& color) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, color);
  box->setPalette(palette);
  box->setAutoFillBackground(true);
}

// Reads back the Base color set by setBoxColor.
QColor boxColor(const QWidget* box) { return box->palette().color(QPalette::Base); }

// --- construction ----------------------------------------------------------------------------

TF_Detalhe_Solicitacao_Compra_Usuario::TF_Detalhe_Solicitacao_Compra_Usuario(QWidget* parent) : TF_DetailGrid2(parent) {
  setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario"));
  // Owned by the form and attached to no dataset until FormShow, so the controls bound to it show
  // nothing before then.
  dsSolicitacaoCompra = new db::DataSource(this);
  dsSolicitacaoCompra->setObjectName(QStringLiteral("dsSolicitacaoCompra"));
  // The order matters: controls bind to dsSolicitacaoCompra and to the queries, exit checks need
  // the controls, and the captions need the labels built in buildControls.
  buildQueries();
  buildControls();
  bindExits();
  retranslateUi();
  // Initial size only; FormShow resizes again through aplicaAlturaEGrupo.
  resize(kWidth, 646);
}

TF_Detalhe_Solicitacao_Compra_Usuario::~TF_Detalhe_Solicitacao_Compra_Usuario() {
  dsSolicitacaoCompra->SetDataSet(nullptr);  // the caller's query may outlive the controls, or die first
}

void TF_Detalhe_Solicitacao_Compra_Usuario::buildQueries() {
  q_validacao = formQuery(this, QStringLiteral("q_validacao"), sql::validacao());
  // Counts the family/group rows of GRUPO_OBJETO_EMPENHO; DBEdit2Exit proposes a default account
  // only when this count is 0 or the request is for stock.
  Q_Checagem = formQuery(this, QStringLiteral("Q_Checagem"),
                         {QStringLiteral("SELECT /*PRG #1598*/ COUNT(*) CONTADOR"),
                          QStringLiteral("FROM ZAVIK_MAT.GRUPO_OBJETO_EMPENHO"), QStringLiteral("WHERE CODIGO_FAMILIA = :familia"),
                          QStringLiteral("AND   CODIGO_GRUPO = :grupo")});
  // Returns the group's account with a window count of all rows; CriaSolicitacao takes its first
  // row when Q_Checagem3 finds nothing.
  Q_Checagem2 = formQuery(this, QStringLiteral("Q_Checagem2"),
                          {QStringLiteral("SELECT /*PRG #1598*/ CODIGO_EMPENHO, COUNT(1) OVER() CONTADOR"),
                           QStringLiteral(" FROM ZAVIK_MAT.GRUPO"), QStringLiteral("WHERE CODIGO_FAMILIA=:familia"),
                           QStringLiteral("AND   CODIGO_GRUPO=:grupo")});
  // Finds the cost object configured for a family, group and account; used by DBEdit14Exit and
  // CriaSolicitacao.
  Q_Checagem3 = formQuery(this, QStringLiteral("Q_Checagem3"),
                          {QStringLiteral("SELECT /*PRG #1598*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"),
                           QStringLiteral("FROM ZAVIK_MAT.GRUPO_OBJETO_EMPENHO"), QStringLiteral("WHERE CODIGO_FAMILIA = :familia"),
                           QStringLiteral("AND   CODIGO_GRUPO = :grupo"), QStringLiteral("AND   CODIGO_EMPENHO = :empenho")});
  // NVL turns a null lead time into 0, but an unknown material still gives no row, which
  // DBEdit2Exit also reads as 0 days.
  Q_Lead_Time = formQuery(this, QStringLiteral("Q_Lead_Time"),
                          {QStringLiteral("SELECT /*PRG #1598*/ NVL(LEAD_TIME,0) LEAD_TIME"),
                           QStringLiteral("FROM ZAVIK_MAT.MATERIAL"), QStringLiteral("WHERE CODIGO_MATERIAL=:material")});
  Q_Pesquisa_Material = formQuery(this, QStringLiteral("Q_Pesquisa_Material"), sql::pesquisaMaterial());
  Q_ContaContabil = formQuery(this, QStringLiteral("Q_ContaContabil"), sql::contaContabil());
  // The last SQL line of this query is rewritten before each open, either with the account filter
  // or blank, by DBEdit2Exit and DBEdit14Exit.
  Q_Verifica_conta_contabil = formQuery(this, QStringLiteral("Q_Verifica_conta_contabil"), sqlVerificaContaContabil());
}

// The three placeholders are passed as text into the statement builder, so the query binds
// CODIGO_EMPRESA, CODIGO_GRUPO and CODIGO_FAMILIA by name.
QStringList TF_Detalhe_Solicitacao_Compra_Usuario::sqlVerificaContaContabil() {
  return sql::contasValidas(QStringLiteral(":CODIGO_EMPRESA"), QStringLiteral(":CODIGO_GRUPO"),
                            QStringLiteral(":CODIGO_FAMILIA"));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::buildControls() {
  // Builds a data-aware edit on dsSolicitacaoCompra; a width of 0 keeps the default width.
  auto edit = [this](const char* name, const char* fieldName, int width = 0) {
    auto* box = named(new ui::DBEdit(this), name);
    box->setDataSource(dsSolicitacaoCompra);
    box->setDataField(QString::fromLatin1(fieldName));
    if (width > 0) box->setFixedWidth(width);
    return box;
  };
  // A sunken, read-only label bound to a name column, at least 120 pixels wide.
  auto text = [this](const char* name, const char* fieldName) {
    auto* label = named(new ui::DBText(this), name);
    label->setDataSource(dsSolicitacaoCompra);
    label->setDataField(QString::fromLatin1(fieldName));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(120);
    return label;
  };
  // The caption's buddy is the box it names, so the caption's mnemonic focuses that box.
  auto caption = [this](QWidget* buddy) {
    auto* label = new QLabel(this);
    label->setBuddy(buddy);
    return label;
  };

  // --- header: type, company, request key, date ---------------------------------------
  Panel1 = named(new QFrame(this), "Panel1");
  // The two buttons store "1" (stock) and "2" (direct application) in TIPO; tipoEstoque tests for
  // 1 and DBEdit14Exit for 2.
  AdrockDBRadioGroup1 = named(new ui::DBRadioGroup(QString(), Panel1), "AdrockDBRadioGroup1");
  AdrockDBRadioGroup1->setDataSource(dsSolicitacaoCompra);
  AdrockDBRadioGroup1->setDataField(QStringLiteral("TIPO"));
  AdrockDBRadioGroup1->setItems(
      {QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Estoque"),
       QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Aplicação Direta")},
      {QStringLiteral("1"), QStringLiteral("2")}, 2);
  AdrockDBRadioGroup1->setFixedWidth(250);
  DBEdit1 = edit("DBEdit1", "CODIGO_EMPRESA", 60);
  b_Empresa = lookupButton(this, "b_Empresa");
  DBTxtEmpresa = text("DBTxtEmpresa", "RAZAO_SOCIAL");
  DBEdit8 = edit("DBEdit8", "ANO_SOLICITACAO", 48);
  DBEdit7 = edit("DBEdit7", "NUMERO_SOLICITACAO", 80);
  AdrockDBDateTimeEdit1 = named(new ui::DBDateEdit(this), "AdrockDBDateTimeEdit1");
  AdrockDBDateTimeEdit1->setDataSource(dsSolicitacaoCompra);
  AdrockDBDateTimeEdit1->setDataField(QStringLiteral("DATA"));
  AdrockDBDateTimeEdit1->setFixedWidth(110);
  // The radio group spans both header rows in column 0; every other column has its caption in row
  // 0 and its controls in row 1.
  auto* header = new QGridLayout(Panel1);
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(AdrockDBRadioGroup1, 0, 0, 2, 1);
  auto* empresaCaption = caption(DBEdit1);
  empresaCaption->setObjectName(QStringLiteral("lblEmpresa"));
  header->addWidget(empresaCaption, 0, 1);
  header->addLayout(linhaDeControles({DBEdit1, b_Empresa, DBTxtEmpresa}, 2), 1, 1);
  auto* solicitacaoCaption = caption(DBEdit8);
  solicitacaoCaption->setObjectName(QStringLiteral("lblSolicitacao"));
  header->addWidget(solicitacaoCaption, 0, 2);
  header->addLayout(linhaDeControles({DBEdit8, DBEdit7}), 1, 2);
  auto* dataCaption = caption(AdrockDBDateTimeEdit1);
  dataCaption->setObjectName(QStringLiteral("lblData"));
  header->addWidget(dataCaption, 0, 3);
  header->addWidget(AdrockDBDateTimeEdit1, 1, 3);
  // Only the company column stretches, giving the room to its name label.
  header->setColumnStretch(1, 1);

  // --- page "Geral" ------------------------------------------------------------------------
  PageControl1 = named(new QTabWidget(this), "PageControl1");
  // The pages are created without a parent; addTab makes the tab widget their parent.
  TabGeral = named(new QWidget, "TabGeral");
  TabAnexos = named(new QWidget, "TabAnexos");
  PageControl1->addTab(TabGeral, QString());
  PageControl1->addTab(TabAnexos, QString());

  DBEdit2 = edit("DBEdit2", "CODIGO_MATERIAL", 80);
  SpeedButton6 = lookupButton(this, "SpeedButton6");
  DBTxtMaterial = text("DBTxtMaterial", "MATERIAL");
  DBTxtFamilia = text("DBTxtFamilia", "FAMILIA");
  DBTxtGrupo = text("DBTxtGrupo", "GRUPO");
  DBTxtUnidade = text("DBTxtUnidade", "UNIDADE_MEDIDA");
  DBEdit3 = edit("DBEdit3", "QUANTIDADE", 90);
  DBEdit5 = edit("DBEdit5", "MARCA");
  AdrockDBDateTimeEdit2 = named(new ui::DBDateEdit(this), "AdrockDBDateTimeEdit2");
  AdrockDBDateTimeEdit2->setDataSource(dsSolicitacaoCompra);
  AdrockDBDateTimeEdit2->setDataField(QStringLiteral("PREVISAO_ENTREGA"));
  AdrockDBDateTimeEdit2->setFixedWidth(110);
  DBEdit13 = edit("DBEdit13", "CODIGO_ALMOXARIFADO", 80);
  B_Almoxarifado = lookupButton(this, "B_Almoxarifado");
  DBTxtAlmoxarifado = text("DBTxtAlmoxarifado", "NOME_ALMOXARIFADO");
  DBEdit11 = edit("DBEdit11", "CODIGO_FUNCIONARIO", 80);
  b_usuario = lookupButton(this, "b_usuario");
  DBTxtFuncionario = text("DBTxtFuncionario", "NOME_FUNCIONARIO");
  edtOrdemServico = edit("edtOrdemServico", "SEQUENCIAL_ORDEM_SERVICO", 80);
  btnOrdemServico = lookupButton(this, "btnOrdemServico");
  // Not bound to the record: FormShow and edtOrdemServicoExit set its text from the service
  // order's description.
  txtOrdemServico = named(new QLabel(this), "txtOrdemServico");
  txtOrdemServico->setFrameShape(QFrame::StyledPanel);
  txtOrdemServico->setFrameShadow(QFrame::Sunken);
  DBCheckBox1 = flagBox(this, "DBCheckBox1", dsSolicitacaoCompra, "PRIORIDADE");
  DBMemo1 = named(new ui::DBMemo(this), "DBMemo1");
  DBMemo1->setDataSource(dsSolicitacaoCompra);
  DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
  DBMemo1->setFixedHeight(60);
  DBMemo2 = named(new ui::DBMemo(this), "DBMemo2");
  DBMemo2->setDataSource(dsSolicitacaoCompra);
  DBMemo2->setDataField(QStringLiteral("USO_INTERNO"));
  DBMemo2->setFixedHeight(44);

  // Holds the account and the cost object; aplicaAlturaEGrupo hides it for stock requests under
  // the unified plan, and DBEdit12Exit and DBEdit14Exit branch on whether it is hidden.
  GroupBox1 = named(new QGroupBox(this), "GroupBox1");
  DBEdit14 = edit("DBEdit14", "CODIGO_EMPENHO", 90);
  SpeedButton5 = lookupButton(this, "SpeedButton5");
  DBTxtEmpenho = text("DBTxtEmpenho", "DESCRICAO_EMPENHO");
  DBEdit12 = edit("DBEdit12", "CODIGO_OBJETO_CUSTO_ORCAMENTO", 90);
  SpeedButton4 = lookupButton(this, "SpeedButton4");
  DBTxtObjetoCusto = text("DBTxtObjetoCusto", "DESC_OBJETO_CUSTO_ORCAMENTO");
  lblEmpenho = caption(DBEdit14);
  lblEmpenho->setObjectName(QStringLiteral("lblEmpenho"));
  auto* consumo = new QGridLayout(GroupBox1);
  consumo->setContentsMargins(8, 4, 8, 6);
  consumo->addWidget(lblEmpenho, 0, 0);
  consumo->addLayout(linhaDeControles({DBEdit14, SpeedButton5, DBTxtEmpenho}, 2), 0, 1);
  auto* objetoCaption = caption(DBEdit12);
  objetoCaption->setObjectName(QStringLiteral("lblObjetoCusto"));
  consumo->addWidget(objetoCaption, 1, 0);
  consumo->addLayout(linhaDeControles({DBEdit12, SpeedButton4, DBTxtObjetoCusto}, 2), 1, 1);
  consumo->setColumnMinimumWidth(0, 90);

  // The stock panel's button for pending requests opens B_SolicitacoesPendentesClick through
  // ui::guarded, like the other handlers of this form.
  GrupoEstoque = new EstoquePanel(this);
  connect(GrupoEstoque, &EstoquePanel::pendingRequestsClicked, this,
          ui::guarded(this, &TF_Detalhe_Solicitacao_Compra_Usuario::B_SolicitacoesPendentesClick));

  auto* geral = new QGridLayout(TabGeral);
  geral->setContentsMargins(8, 8, 8, 8);
  geral->setVerticalSpacing(5);
  // `line` puts a caption in column 0 and its controls in column 1, then moves `r` down one row,
  // so the rows appear in call order.
  int r = 0;
  auto line = [&](const char* objectName, QWidget* buddy, QLayout* content) {
    auto* label = caption(buddy);
    label->setObjectName(QString::fromLatin1(objectName));
    geral->addWidget(label, r, 0);
    geral->addLayout(content, r++, 1);
  };
  line("lblMaterial", DBEdit2, linhaDeControles({DBEdit2, SpeedButton6, DBTxtMaterial}, 2));
  // These inner labels are created before the layout; their buddies are set after it, further
  // below.
  auto* familiaLabel = named(new QLabel(this), "lblFamilia");
  auto* grupoLabel = named(new QLabel(this), "lblGrupo");
  line("lblUnidade", DBTxtUnidade, linhaDeControles({DBTxtUnidade, familiaLabel, DBTxtFamilia, grupoLabel, DBTxtGrupo}, 2));
  auto* marcaLabel = named(new QLabel(this), "lblMarca");
  auto* previsaoLabel = named(new QLabel(this), "lblPrevisao");
  line("lblQuantidade", DBEdit3, linhaDeControles({DBEdit3, marcaLabel, DBEdit5, previsaoLabel, AdrockDBDateTimeEdit2}, 2));
  line("lblAlmoxarifado", DBEdit13, linhaDeControles({DBEdit13, B_Almoxarifado, DBTxtAlmoxarifado}, 2));
  line("lblSolicitante", DBEdit11, linhaDeControles({DBEdit11, b_usuario, DBTxtFuncionario}, 2));
  line("lblOrdemServico", edtOrdemServico, linhaDeControles({edtOrdemServico, btnOrdemServico, txtOrdemServico, DBCheckBox1}, 2));
  line("lblObservacao", DBMemo1, linhaDeControles({DBMemo1}, 0));
  line("lblUsoInterno", DBMemo2, linhaDeControles({DBMemo2}, 0));
  // The group box and the stock panel span both columns; the stretch on the row after them takes
  // any extra height.
  geral->addWidget(GroupBox1, r++, 0, 1, 2);
  geral->addWidget(GrupoEstoque, r++, 0, 1, 2);
  geral->setRowStretch(r, 1);
  geral->setColumnStretch(1, 1);
  geral->setColumnMinimumWidth(0, 90);
  familiaLabel->setBuddy(DBTxtFamilia);
  grupoLabel->setBuddy(DBTxtGrupo);
  marcaLabel->setBuddy(DBEdit5);
  previsaoLabel->setBuddy(AdrockDBDateTimeEdit2);

  // --- page "Anexos" ------------------------------------------------------------------------
  Anexos = new AnexosPage(TabAnexos);
  auto* anexosLayout = new QVBoxLayout(TabAnexos);
  anexosLayout->setContentsMargins(0, 0, 0, 0);
  anexosLayout->addWidget(Anexos);
  // Lets the attachments page get the request's year and number, which saves a new request first.
  Anexos->PreparaSolicitacao = [this] { return preparaSolicitacaoParaAnexo(); };
  // The grid's popup menu has its modify item hidden, and add, delete and view forward to the
  // page's own buttons, so the menu and the buttons go through the same handlers.
  UsePopupMenu2(Anexos->cxGrid5);
  Modifica1->setVisible(false);
  VisualizaAnexo1 = new QAction(this);
  VisualizaAnexo1->setObjectName(QStringLiteral("VisualizaAnexo1"));
  PopupMenu2->addAction(VisualizaAnexo1);
  connect(Adiciona1, &QAction::triggered, this, ui::guarded([this] { Anexos->B_AdicionaAnexo->click(); }));
  connect(Exclui1, &QAction::triggered, this, ui::guarded([this] { Anexos->B_ExcluiAnexo->click(); }));
  connect(VisualizaAnexo1, &QAction::triggered, this, ui::guarded([this] { Anexos->B_VisualizaAnexo->click(); }));

  // The header stays at its natural height and the tabs take the rest.
  ClientLayout()->addWidget(Panel1);
  ClientLayout()->addWidget(PageControl1, 1);

  // Each code box is paired with the lookup button that F3 presses; year and number get the digit
  // filter but no button.
  for (auto [box, lookup] : {std::pair{DBEdit1, b_Empresa}, std::pair{DBEdit13, B_Almoxarifado},
                             std::pair{DBEdit2, SpeedButton6}, std::pair{DBEdit11, b_usuario},
                             std::pair{DBEdit14, SpeedButton5}, std::pair{DBEdit12, SpeedButton4},
                             std::pair{edtOrdemServico, btnOrdemServico}})
    codeBox(box, lookup);
  codeBox(DBEdit8, nullptr);
  codeBox(DBEdit7, nullptr);
}

// A code box takes digits only (a letter or a decimal is refused with a message as it is
// typed) and F3 clicks its lookup button when that is enabled.
void TF_Detalhe_Solicitacao_Compra_Usuario::codeBox(ui::DBEdit* box, ui::SpeedButton* lookup) {
  // The validator rejects any input that is not all digits; the key handler below only adds the
  // warning and F3.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
  // Returns true for the keys it handles itself (F3 and refused characters) and false for keys it
  // leaves to the box.
  box->OnKeyDown = [box, lookup](int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F3) {
      if (lookup && lookup->isEnabled()) lookup->click();
      return true;
    }
    // Combinations with Ctrl, Alt or Meta pass through untouched, so copy and paste shortcuts
    // still work.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Printable means the Latin-1 range from space to ÿ. For example, 'A' is printable and not a
    // digit, so it gets the warning, while an arrow key is outside the range and passes.
    const bool printable = key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // A read-only box gives no warning, since nothing can be typed into it anyway.
    if (!printable || digit || box->isReadOnly()) return false;
    ui::messages().warning(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                                       "Este campo aceita somente números inteiros."));
    return true;
  };
  if (lookup) {
    // Each button gets its own connection, which picks the matching click handler by comparing
    // pointers.
    connect(lookup, &QAbstractButton::clicked, this, ui::guarded([this, lookup] {
              if (lookup == b_Empresa) b_EmpresaClick();
              else if (lookup == B_Almoxarifado) B_AlmoxarifadoClick();
              else if (lookup == SpeedButton6) SpeedButton6Click();
              else if (lookup == b_usuario) b_usuarioClick();
              else if (lookup == SpeedButton5) SpeedButton5Click();
              else if (lookup == SpeedButton4) SpeedButton4Click();
              else if (lookup == btnOrdemServico) btnOrdemServicoClick();
            }));
  }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::bindExits() {
  using Self = TF_Detalhe_Solicitacao_Compra_Usuario;
  // Each box's exit runs its check method through a member pointer bound to this form.
  auto bind = [this](ui::DBEdit* box, void (Self::*check)()) { box->OnExit = [this, check] { (this->*check)(); }; };
  bind(DBEdit1, &Self::DBEdit1Exit);
  bind(DBEdit13, &Self::DBEdit13Exit);
  bind(DBEdit2, &Self::DBEdit2Exit);
  bind(DBEdit11, &Self::DBEdit11Exit);
  bind(DBEdit14, &Self::DBEdit14Exit);
  bind(DBEdit12, &Self::DBEdit12Exit);
  bind(edtOrdemServico, &Self::edtOrdemServicoExit);
  // Both buttons of the type group run the same handler on click.
  for (int i = 0; i < 2; ++i)
    connect(AdrockDBRadioGroup1->button(i), &QAbstractButton::clicked, this,
            ui::guarded(this, &Self::AdrockDBRadioGroup1Click));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::retranslateUi() {
  TF_DetailGrid2::retranslateUi();
  setWindowTitle(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Detalhe Solicitação de Compra"));
  // Captions are looked up by object name below; an unknown name is skipped.
  if (!PageControl1) return;  // the base's constructor calls this before the controls exist
  AdrockDBRadioGroup1->setTitle(
      QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Tipo Solicitação"));
  AdrockDBRadioGroup1->button(0)->setText(
      QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Estoque"));
  AdrockDBRadioGroup1->button(1)->setText(
      QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Aplicação Direta"));
  PageControl1->setTabText(0, QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Geral"));
  PageControl1->setTabText(1, QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Anexos"));
  const std::pair<const char*, QString> captions[] = {
      {"lblEmpresa", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Empresa")},
      {"lblSolicitacao", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Solicitação")},
      {"lblData", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Data")},
      {"lblMaterial", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Material")},
      {"lblUnidade", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Unidade")},
      {"lblFamilia", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Família")},
      {"lblGrupo", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Grupo")},
      {"lblQuantidade", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Qtde")},
      {"lblMarca", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Marca")},
      {"lblPrevisao", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Prev. Entrega")},
      {"lblAlmoxarifado", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Almoxarifado")},
      {"lblSolicitante", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Solicitante")},
      {"lblOrdemServico", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Ordem Serviço")},
      {"lblObservacao", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Observação")},
      {"lblUsoInterno", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Uso Interno")},
      {"lblObjetoCusto", QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Objeto Custo")},
  };
  for (const auto& [name, text] : captions)
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(name))) label->setText(text);
  // The caption depends on plano_contas_unificado; aplicaAlturaEGrupo sets it again once FormShow
  // has read the setting.
  lblEmpenho->setText(plano_contas_unificado == 1
                          ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Conta Contábil")
                          : QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Empenho"));
  GroupBox1->setTitle(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Classificação Consumo"));
  GrupoEstoque->setTitle(QString());
  DBCheckBox1->setText(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Prioridade Compra?"));
  VisualizaAnexo1->setText(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Visualiza Anexo"));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::FormCreate() {
  TF_DetailGrid2::FormCreate();
  // The memos hold at most what their columns take.
  for (auto [memo, maximum] : {std::pair{DBMemo1, 1024}, std::pair{DBMemo2, 250}}) {
    ui::DBMemo* box = memo;
    const int limit = maximum;
    // On every change, text beyond the limit is cut off and the cursor goes to the end. For
    // example, pasting 1030 characters into DBMemo1 keeps 1024. The setPlainText call fires
    // textChanged again, but the second pass is within the limit and returns.
    connect(box, &QPlainTextEdit::textChanged, this, [box, limit] {
      const QString text = box->toPlainText();
      if (text.size() <= limit) return;
      box->setPlainText(text.left(limit));
      box->moveCursor(QTextCursor::End);
    });
  }
}

// --- the record --------------------------------------------------------------------------------

db::Query& TF_Detalhe_Solicitacao_Compra_Usuario::record() const { return mainTable(); }

// For columns the query must carry; findField is used for columns that may be absent, and its null
// result is tested by the callers.
db::Field* TF_Detalhe_Solicitacao_Compra_Usuario::field(const QString& name) const {
  return record().FieldByName(name);
}

db::Field* TF_Detalhe_Solicitacao_Compra_Usuario::findField(const QString& name) const {
  return record().FindField(name);
}

// A missing column, a null value and blank text all count as empty; for example, "  " gives true.
bool TF_Detalhe_Solicitacao_Compra_Usuario::isNull(const QString& name) const {
  const db::Field* f = findField(name);
  return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool TF_Detalhe_Solicitacao_Compra_Usuario::editing() const {
  const db::DataSetState state = record().State();
  return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

// A record in browse state is put in Edit so that setField can write to it; a record already in
// Insert or Edit stays as it is.
void TF_Detalhe_Solicitacao_Compra_Usuario::ensureEditing() {
  if (!editing()) record().Edit();
}

// The write switches the record to editing first, so any setField on a browsed record leaves it in
// Edit.
void TF_Detalhe_Solicitacao_Compra_Usuario::setField(const QString& name, const QVariant& value) {
  db::Field* f = findField(name);
  if (!f) return;  // the caller's query does not carry this name
  ensureEditing();
  f->SetValue(value);
}

// Only TIPO 1 is stock; a missing or null TIPO reads as not stock, i.e. it is handled like direct
// application.
bool TF_Detalhe_Solicitacao_Compra_Usuario::tipoEstoque() const {
  const db::Field* tipo = findField(QStringLiteral("TIPO"));
  return tipo && !tipo->IsNull() && tipo->AsInteger() == 1;
}

// --- show ----------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::aplicaAlturaEGrupo() {
  // Under the unified plan, the account/cost group shows only for direct application; otherwise it
  // always shows at the plain height.
  if (plano_contas_unificado == 1) {
    lblEmpenho->setText(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Conta Contábil"));
    if (tipoEstoque()) {
      // The height is read before hiding, because the form shrinks by exactly the group's height.
      const int groupHeight = GroupBox1->height();
      GroupBox1->setVisible(false);
      resize(kWidth, kHeightUnified - groupHeight);
    } else {
      GroupBox1->setVisible(true);
      resize(kWidth, kHeightUnified);
    }
  } else {
    lblEmpenho->setText(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Empenho"));
    GroupBox1->setVisible(true);
    resize(kWidth, kHeightPlain);
  }
}

// For a stock request the service order box is disabled and grayed. With `clearWhileEditing`, a
// record being edited also loses its stored order and the label is cleared.
void TF_Detalhe_Solicitacao_Compra_Usuario::aplicaOrdemServico(bool clearWhileEditing) {
  if (tipoEstoque()) {
    edtOrdemServico->setEnabled(false);
    btnOrdemServico->setEnabled(false);
    setBoxColor(edtOrdemServico, Cores::clBtnFace());
    if (clearWhileEditing && editing()) {
      setField(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), QVariant());
      txtOrdemServico->clear();
    }
  } else if (!travado_) {  // an approved request stays closed to changes
    edtOrdemServico->setEnabled(true);
    btnOrdemServico->setEnabled(true);
    setBoxColor(edtOrdemServico, Cores::clWindow());
  }
}

// travado_ keeps the lock for aplicaOrdemServico. HabilitaControles switches every control in the
// header and the tabs; unlocking stops there.
void TF_Detalhe_Solicitacao_Compra_Usuario::travaCampos(bool trava) {
  travado_ = trava;
  session::HabilitaControles(Panel1, !trava);
  session::HabilitaControles(PageControl1, !trava);
  if (!trava) return;
  // What only shows keeps working: the pending requests, reading the attachments.
  GrupoEstoque->B_SolicitacoesPendentes->setEnabled(true);
  Anexos->cxGrid5->setEnabled(true);
  Anexos->B_VisualizaAnexo->setEnabled(true);
  Anexos->B_SalvaAnexo->setEnabled(true);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::FormShow() {
  db::Query& q = record();
  // Taken before any step below can change the record's state.
  const bool novo = q.State() == db::DataSetState::Insert;
  // 1
  dsSolicitacaoCompra->SetDataSet(&q);
  PageControl1->setCurrentWidget(TabGeral);
  // 2
  plano_contas_unificado = session::BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
  Utiliza_Baixa_Solicit_Compra = session::BuscaConfiguracao(QStringLiteral("Utiliza_Baixa_Solicit_Compra")).toInt();
  // 3
  travaCampos(false);
  for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_Empresa, DBEdit2, SpeedButton6, DBEdit3, B_Grava,
                                                     DBEdit11, b_usuario, DBEdit13, B_Almoxarifado})
    w->setEnabled(true);
  for (QWidget* box : {DBEdit1, DBEdit2, DBEdit3}) setBoxColor(box, Cores::clWindow());
  GroupBox1->setVisible(true);
  // 4
  {
    // The user's row is matched by username without regard to case.
    auto perm = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ f.alterar_empenho_solicit_compra \"Empenho\" "),
                          QStringLiteral("  FROM zavik_rh.funcionario f "),
                          QStringLiteral(" WHERE UPPER(f.Username) = UPPER(:username)")},
                         QStringLiteral("Q_PermissaoEmpenho"));
    perm->ParamByName(QStringLiteral("USERNAME"))->SetAsString(session::UsuarioAtual());
    perm->Open();
    // No row, or a flag other than 1, disables the account box and its lookup.
    const bool pode = !perm->IsEmpty() && perm->FieldByName(QStringLiteral("EMPENHO"))->AsInteger() == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
  }
  // 5
  AtualizaEstoque(isNull(QStringLiteral("CODIGO_MATERIAL")) ? 0.0 : field(QStringLiteral("CODIGO_MATERIAL"))->AsFloat());
  // 6
  {
    // The label shows the stored description only when the order number is nonzero and the query
    // carries the description column.
    const db::Field* os = findField(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"));
    const db::Field* descricao = findField(QStringLiteral("DESCRICAO_ORDEM_SERVICO"));
    txtOrdemServico->setText(os && os->AsFloat() != 0 && descricao ? descricao->AsString() : QString());
  }
  // 7
  if (novo) {
    // A new request starts at the type; running the company and employee exits fills the names of
    // their default codes.
    FirstTabField = AdrockDBRadioGroup1;
    DBEdit1Exit();
    DBEdit11Exit();
  } else {
    if (plano_contas_unificado == 1) {
      // A stock request keeps the cost object of its warehouse, which the account of the
      // group knows nothing about: showing it only sets the locks, or merely opening and
      // closing it would change the stored request.
      const bool keepValues = tipoEstoque();
      keepCostObject_ = keepValues;
      // keepCostObject_ is set only for this call and reset right after, so later account checks
      // write the cost object as usual.
      verifica_conta_contabil(field(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
      keepCostObject_ = false;
    }
    // The type is fixed once a request exists.
    AdrockDBRadioGroup1->setEnabled(false);
    FirstTabField = AdrockDBDateTimeEdit1;
    // Year and number are the key of a stored request, so they cannot be changed while editing it.
    if (q.State() == db::DataSetState::Edit) {
      DBEdit8->setReadOnly(true);
      DBEdit7->setReadOnly(true);
      const db::Field* processo = findField(QStringLiteral("NUMERO_PROCESSO"));
      // A nonzero process number locks material and quantity, which are grayed.
      if (processo && !processo->IsNull() && processo->AsFloat() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, DBEdit3}) w->setEnabled(false);
        setBoxColor(DBEdit2, Cores::clMenu());
        setBoxColor(DBEdit3, Cores::clMenu());
      }
      // With data replication on, the company of a stored request is locked.
      if (session::BuscaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1) {
        DBEdit1->setEnabled(false);
        b_Empresa->setEnabled(false);
        setBoxColor(DBEdit1, Cores::clMenu());
      }
      // An approved request ("S") is locked entirely and cannot be saved; only what merely shows
      // stays enabled.
      if (findField(QStringLiteral("APROVADO")) && field(QStringLiteral("APROVADO"))->AsString() == QLatin1String("S")) {
        travaCampos(true);
        B_Grava->setEnabled(false);
      }
    }
  }
  // 8
  if (session::BuscaConfiguracao(QStringLiteral("DATA_SOLICITACAO_COMPRA")).toInt() == 0) {
    // A setting of 0 keeps the request date read-only and silver; any other value lets the user
    // change it.
    AdrockDBDateTimeEdit1->setReadOnly(true);
    setBoxColor(AdrockDBDateTimeEdit1->lineEdit(), Cores::clSilver());
  } else {
    AdrockDBDateTimeEdit1->setReadOnly(false);
    setBoxColor(AdrockDBDateTimeEdit1->lineEdit(), Cores::clWindow());
  }
  // 9, 10, 11
  aplicaAlturaEGrupo();
  // Passing true lets a stock request that is being edited lose a service order it still carries.
  aplicaOrdemServico(true);
  // Attachments are loaded by the request's year and number as the record holds them now.
  Anexos->Carrega(field(QStringLiteral("ANO_SOLICITACAO"))->Value(), field(QStringLiteral("NUMERO_SOLICITACAO"))->Value());
  // 12
  if (vOrigem == QLatin1String("L")) {
    DBEdit3->setEnabled(true);
    DBEdit5->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_Empresa, DBEdit11, b_usuario, DBEdit13, B_Almoxarifado,
                                                       edtOrdemServico, btnOrdemServico, AdrockDBDateTimeEdit1,
                                                       AdrockDBRadioGroup1, DBCheckBox1, DBMemo2})
      w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, AdrockDBDateTimeEdit2}) w->setEnabled(novo);
    if (!isNull(QStringLiteral("CODIGO_FUNCIONARIO"))) DBEdit11Exit();
    if (!isNull(QStringLiteral("CODIGO_MATERIAL"))) DBEdit2Exit();
    if (!isNull(QStringLiteral("CODIGO_ALMOXARIFADO"))) DBEdit13Exit();
    if (!isNull(QStringLiteral("CODIGO_EMPRESA"))) DBEdit1Exit();
    if (!isNull(QStringLiteral("CODIGO_EMPENHO"))) DBEdit14Exit();
    if (!isNull(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))) DBEdit12Exit();
  }
  // 13
  TF_DetailGrid2::FormShow();
  // 14
  if (_modoOperacao == session::tModoOperacao::tmVisualizacao) {
    // View mode locks the form, disables New and Save in the menu and on the buttons, and
    // disconnects them from this form, so no path can store the record.
    travaCampos(true);
    for (QAction* item : {Novo1, Grava1}) {
      item->setEnabled(false);
      item->disconnect(this);
    }
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(B_Novo), static_cast<QAbstractButton*>(B_Grava)}) {
      button->setEnabled(false);
      button->disconnect(this);
    }
    // These exit checks could write to the record, so they are removed for viewing.
    for (ui::DBEdit* box : {DBEdit13, DBEdit2, DBEdit11, edtOrdemServico}) box->OnExit = nullptr;
    // Any edit started by the steps above is cancelled, so viewing leaves the request unchanged.
    if (editing()) q.Cancel();
  }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::FormClose(bool& canClose) {
  // Pending attachments are posted only when the base form allows the close.
  TF_DetailGrid2::FormClose(canClose);
  if (canClose) Anexos->PostaPendente();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_NovoClick() {
  // A new request always starts on the general page.
  TF_DetailGrid2::B_NovoClick();
  PageControl1->setCurrentWidget(TabGeral);
}

// --- request type ---------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::AdrockDBRadioGroup1Click() {
  record().UpdateRecord();  // the chosen type into TIPO
  // 1
  if (!isNull(QStringLiteral("CODIGO_MATERIAL"))) {
    // Reads whether the material is for direct application and its material type.
    auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM "
                                      "ZAVIK_MAT.Material  WHERE codigo_material = :cod_material          ")},
                      QStringLiteral("Q_TipoMaterial"));
    bindFloat(*q, QStringLiteral("cod_material"), field(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q->Open();
    // A material of a type other than "S", marked for direct application, cannot go on a stock
    // request: TIPO is forced back to "2" before the stop. For example, choosing Estoque with such
    // a material leaves the request as Aplicação Direta.
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString() != QLatin1String("S") &&
        q->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1 && tipoEstoque()) {
      setField(QStringLiteral("TIPO"), QStringLiteral("2"));
      stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                       "Para o material informado, o tipo de Aplicação deve ser Direta."),
           AdrockDBRadioGroup1, MessageKind::Warning);
    }
  }
  // 2
  aplicaAlturaEGrupo();
  // 3
  if (!GroupBox1->isHidden()) DBEdit14Exit();
  // The material is checked again because the stock lookup and the account rules depend on the
  // type just chosen.
  DBEdit2Exit();
  // 4
  if (isNull(QStringLiteral("CODIGO_EMPENHO")) && !GroupBox1->isHidden())
    setField(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), QVariant());
  // 5
  aplicaOrdemServico(true);
}

// --- field checks ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit1Exit() {
  // An empty company is not checked and keeps whatever name is shown.
  if (isNull(QStringLiteral("CODIGO_EMPRESA"))) return;
  const QVariant empresa = field(QStringLiteral("CODIGO_EMPRESA"))->Value();
  // The company must exist and pass zavik.permissao_empresa for the session user.
  auto q = ownQuery({QStringLiteral("select 1 from zavik_fis.empresa e where zavik.permissao_empresa(e.codigo_empresa) = 1 "
                                    "and e.codigo_empresa = :p_codigo_empresa")},
                    QStringLiteral("Q_Empresa"));
  bindFloat(*q, QStringLiteral("p_codigo_empresa"), empresa);
  q->Open();
  if (!q->IsEmpty()) {
    setField(QStringLiteral("RAZAO_SOCIAL"),
             session::BuscaValor(QStringLiteral("ZAVIK_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                                 QStringLiteral("Codigo_Empresa"), QString(), empresa));
    return;
  }
  // Not a stop: the user is warned, the name is cleared and the focus goes back when possible, but
  // the code stays and the caller goes on. FormShow relies on this when it runs the check on a new
  // request.
  ui::messages().warning(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                                     "Usuário não tem Permissão para esta Empresa! - Verifique!"));
  setField(QStringLiteral("RAZAO_SOCIAL"), QVariant());
  if (DBEdit1->isEnabled()) DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit13Exit() {
  // Clearing the warehouse clears its name and refreshes the stock figures, which then use
  // warehouse 0.
  if (isNull(QStringLiteral("CODIGO_ALMOXARIFADO"))) {
    setField(QStringLiteral("NOME_ALMOXARIFADO"), QVariant());
    AtualizaEstoque(isNull(QStringLiteral("CODIGO_MATERIAL")) ? 0.0 : field(QStringLiteral("CODIGO_MATERIAL"))->AsFloat());
    return;
  }
  // The warehouse must belong to the request's company and have at least one stock row.
  auto q = ownQuery({QStringLiteral(
                        "SELECT /*PRG #1598*/ CODIGO_ALMOXARIFADO , NOME FROM ZAVIK_MAT.V_ALMOXARIFADO A WHERE CODIGO_EMPRESA "
                        "= :CODIGO_EMPRESA  AND CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO   AND EXISTS (SELECT 1 FROM "
                        "ZAVIK_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO ) ")},
                    QStringLiteral("Q_Almoxarifado"));
  bindFloat(*q, QStringLiteral("CODIGO_EMPRESA"), field(QStringLiteral("CODIGO_EMPRESA"))->Value());
  bindFloat(*q, QStringLiteral("CODIGO_ALMOXARIFADO"), field(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
  q->Open();
  // The stop leaves NOME_ALMOXARIFADO as it was before the failed check.
  if (q->IsEmpty())
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                     "Almoxarifado inexistente ou não pertence a empresa selecionada!"),
         DBEdit13, MessageKind::Warning);
  setField(QStringLiteral("NOME_ALMOXARIFADO"), q->FieldByName(QStringLiteral("NOME"))->Value());
  // The figures of the panel are those of the request's warehouse.
  AtualizaEstoque(isNull(QStringLiteral("CODIGO_MATERIAL")) ? 0.0 : field(QStringLiteral("CODIGO_MATERIAL"))->AsFloat());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit2Exit() {
  // A new request also gets its delivery date recomputed or cleared below; a stored one keeps its
  // date.
  const bool novo = record().State() == db::DataSetState::Insert;
  // An empty material clears its name, clears a new request's delivery date and empties the stock
  // panel.
  if (isNull(QStringLiteral("CODIGO_MATERIAL"))) {
    setField(QStringLiteral("MATERIAL"), QVariant());
    if (novo) setField(QStringLiteral("PREVISAO_ENTREGA"), QVariant());
    AtualizaEstoque(0);
    return;
  }
  const QVariant material = field(QStringLiteral("CODIGO_MATERIAL"))->Value();
  // 1
  if (session::MaterialBloqueado(material.toDouble()))
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                     "Não é possível realizar esta operação com um material bloqueado !"),
         DBEdit2, MessageKind::Error);
  // 2
  auto estoque = ownQuery({sql::materialEmEstoque(tipoEstoque(), DBEdit13->text())}, QStringLiteral("Q_MaterialEstoque"));
  // The statement depends on the request type and on the warehouse box's current text, not on the
  // stored column.
  bindFloat(*estoque, QStringLiteral("COD_MATERIAL"), material);
  estoque->Open();
  // The message names the warehouse only when stock withdrawal by request is in use (setting 1).
  if (estoque->IsEmpty())
    stop(Utiliza_Baixa_Solicit_Compra == 1
             ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                           "Material não cadastrado para o almoxarifado informado ou não Existente !")
             : QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Material não Existente !"),
         DBEdit2, MessageKind::Error);
  // 3
  q_validacao->Close();
  // The member query is closed before rebinding; a row means the user may request purchases of
  // this material, and it supplies the family and group.
  bindFloat(*q_validacao, QStringLiteral("cod_material"), material);
  q_validacao->Open();
  if (q_validacao->IsEmpty())
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                     "Usuário conectado não tem permissão para solicitar compra deste Material. "
                                     "Verificar permissão \"Solicitar Compra\" no cadastro de grupos de Família!"),
         DBEdit2, MessageKind::Error);
  // 4
  if (estoque->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->IsNull())
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                     "ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !"),
         DBEdit2, MessageKind::Error);
  // 5
  const QVariant familia = q_validacao->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value();
  // Family and group come from the permission row and feed the account checks below.
  const QVariant grupo = q_validacao->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value();
  // Counts the cost-object rows for this family and group.
  Q_Checagem->Close();
  bindFloat(*Q_Checagem, QStringLiteral("familia"), familia);
  bindFloat(*Q_Checagem, QStringLiteral("grupo"), grupo);
  Q_Checagem->Open();
  // When the group configures no accounts, or the request is for stock, a default account is
  // looked for among the valid ones.
  if (Q_Checagem->FieldByName(QStringLiteral("CONTADOR"))->AsInteger() == 0 || tipoEstoque()) {
    db::Query& contas = *Q_Verifica_conta_contabil;
    contas.Close();
    // Blanking the filter line lists every account valid for the company, group and family.
    contas.SQL().SetString(contas.SQL().Count() - 1, QString());  // every valid account
    bindInteger(contas, QStringLiteral("CODIGO_EMPRESA"), field(QStringLiteral("CODIGO_EMPRESA"))->Value());
    bindInteger(contas, QStringLiteral("CODIGO_GRUPO"), grupo);
    bindInteger(contas, QStringLiteral("CODIGO_FAMILIA"), familia);
    contas.Open();
    // A single valid account is taken for any type, while a stock request takes the first row even
    // when there are several. For example, with three valid accounts a direct request gets none
    // and a stock request gets the first.
    if (!contas.IsEmpty() && (contas.RecordCount() == 1 || tipoEstoque())) {
      setField(QStringLiteral("CODIGO_EMPENHO"), contas.FieldByName(QStringLiteral("CÓDIGO"))->Value());
      // For a stock request DBEdit14Exit returns at once (TIPO is not 2), so the account is set
      // without being checked.
      DBEdit14Exit();
    }
  }
  // 6
  DBEdit12Exit();
  // 7
  Q_Pesquisa_Material->Close();
  // Reuses the member query to bring the names of the material, family, group and unit.
  bindFloat(*Q_Pesquisa_Material, QStringLiteral("material"), material);
  Q_Pesquisa_Material->Open();
  const db::Query& nomes = *Q_Pesquisa_Material;
  for (const char* name : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
    setField(QString::fromLatin1(name), nomes.IsEmpty() ? QVariant() : nomes.FieldByName(QString::fromLatin1(name))->Value());
  // With no row, the six names were cleared above and the two checks below do not run.
  if (!nomes.IsEmpty()) {
    // 8
    if (nomes.FieldByName(QStringLiteral("EFETUA_COMPRA"))->AsInteger() == 0)
      stop(QCoreApplication::translate(
               "TF_Detalhe_Solicitacao_Compra_Usuario",
               "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "),
           DBEdit2, MessageKind::Error);
    // 9
    if (nomes.FieldByName(QStringLiteral("GRUPO_ATIVO"))->AsInteger() == 0)
      stop(QCoreApplication::translate(
               "TF_Detalhe_Solicitacao_Compra_Usuario",
               "Não será possível comprar este material, pois o grupo do mesmo está desativado! ") +
               u'\r' +
               QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                           "(FAMILIA = %1 - %2; GRUPO = %3 - %4)")
                   .arg(nomes.FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsString(),
                        nomes.FieldByName(QStringLiteral("FAMILIA"))->AsString(),
                        nomes.FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsString(),
                        nomes.FieldByName(QStringLiteral("GRUPO"))->AsString()),
           DBEdit2, MessageKind::Error);
  }
  // 10
  AtualizaEstoque(material.toDouble());
  // 11
  if (novo) {
    // The lead time is used only when the global configuration has UTILIZA_LEAD_TIME = 1.
    auto config = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ UTILIZA_LEAD_TIME FROM ZAVIK.CONFIG_ZAVIK")},
                           QStringLiteral("Q_UtilizaLeadTime"));
    config->Open();
    if (!config->IsEmpty() && config->FieldByName(QStringLiteral("UTILIZA_LEAD_TIME"))->AsInteger() == 1) {
      Q_Lead_Time->Close();
      bindFloat(*Q_Lead_Time, QStringLiteral("material"), material);
      Q_Lead_Time->Open();
      // A material without a row gives 0 days, so the forecast equals the request date.
      const qint64 dias = Q_Lead_Time->IsEmpty() ? 0 : Q_Lead_Time->FieldByName(QStringLiteral("LEAD_TIME"))->AsInteger();
      const QDateTime data = field(QStringLiteral("DATA"))->AsDateTime();
      // For example, a request dated the 10th with a 15-day lead time is forecast for the 25th; an
      // invalid request date leaves the forecast null. The date box is then disabled, since the
      // forecast is computed.
      setField(QStringLiteral("PREVISAO_ENTREGA"), data.isValid() ? QVariant(data.addDays(dias)) : QVariant());
      AdrockDBDateTimeEdit2->setEnabled(false);
    } else {
      // Without lead time, the user types the forecast, which starts empty.
      AdrockDBDateTimeEdit2->setEnabled(true);
      setField(QStringLiteral("PREVISAO_ENTREGA"), QVariant());
    }
  }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit11Exit() {
  // An empty employee clears the name, with no query.
  if (isNull(QStringLiteral("CODIGO_FUNCIONARIO"))) {
    setField(QStringLiteral("NOME_FUNCIONARIO"), QVariant());
    return;
  }
  const QVariant funcionario = field(QStringLiteral("CODIGO_FUNCIONARIO"))->Value();
  auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ Codigo_Funcionario FROM ZAVIK_RH.Funcionario"),
                     QStringLiteral("WHERE Codigo_Funcionario = :funcionario")},
                    QStringLiteral("Q_Funcionario"));
  // Only existence is checked here; the name comes from BuscaValor after that.
  bindInteger(*q, QStringLiteral("funcionario"), funcionario);
  q->Open();
  // The name is cleared before the stop, so a rejected code never shows a stale name.
  if (q->IsEmpty()) {
    setField(QStringLiteral("NOME_FUNCIONARIO"), QVariant());
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Funcionário Inexistente !"), DBEdit11,
         MessageKind::Error);
  }
  setField(QStringLiteral("NOME_FUNCIONARIO"),
           session::BuscaValor(QStringLiteral("ZAVIK_RH.FUNCIONARIO"), QStringLiteral("nome"),
                               QStringLiteral("codigo_funcionario"), QString(), funcionario));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit14Exit() {
  const db::Field* tipo = findField(QStringLiteral("TIPO"));
  // Only a direct-application request (TIPO 2) with an account is checked; stock requests and an
  // empty account return at once.
  if (isNull(QStringLiteral("CODIGO_EMPENHO")) || !tipo || tipo->AsInteger() != 2) return;
  const bool unificado = plano_contas_unificado == 1;
  const QVariant empenho = field(QStringLiteral("CODIGO_EMPENHO"))->Value();
  // 1
  if (isNull(QStringLiteral("CODIGO_MATERIAL"))) {
    // The account is cleared, and the user is sent to the material box with the focus move queued
    // by stopAt.
    setField(QStringLiteral("CODIGO_EMPENHO"), QVariant());
    stopAt(unificado
               ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                             "Material deve ser informado antes de selecionar  a Conta contábil !")
               : QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                             "Material deve ser informado antes de selecionar o empenho !"),
           DBEdit2, MessageKind::Warning, DBEdit14);
  }
  // 2
  {
    // Checks that the account exists and reads whether it is active.
    auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ Codigo_Empenho, ativo FROM ZAVIK_GER.Empenho"),
                       QStringLiteral("WHERE Codigo_Empenho = :empenho")},
                      QStringLiteral("Q_Empenho"));
    bindInteger(*q, QStringLiteral("empenho"), empenho);
    q->Open();
    if (q->IsEmpty()) {
      setField(QStringLiteral("DESCRICAO_EMPENHO"), QVariant());
      stop(unificado
               ? QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Conta contábil inexistente !")
               : QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Empenho Inexistente !"),
           DBEdit14, MessageKind::Error);
    }
    // An inactive account stops with a warning but keeps the description already shown.
    if (q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
      stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Empenho Desativado!!"), DBEdit14,
           MessageKind::Warning);
  }
  // 3
  setField(QStringLiteral("DESCRICAO_EMPENHO"),
           session::BuscaValor(QStringLiteral("ZAVIK_GER.EMPENHO"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_empenho"), QString(), empenho));
  // Under the unified plan, the account decides the cost object and whether it can be changed.
  if (unificado) verifica_conta_contabil(empenho.toDouble());

  // The family and group of the material drive both the cost-object lookup and the account
  // validation.
  auto materialQuery = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ codigo_familia, codigo_grupo FROM ZAVIK_MAT.Material"),
                                 QStringLiteral("WHERE codigo_material = :cod_material")},
                                QStringLiteral("Q_FamiliaGrupo"));
  bindFloat(*materialQuery, QStringLiteral("cod_material"), field(QStringLiteral("CODIGO_MATERIAL"))->Value());
  materialQuery->Open();
  const QVariant familia = materialQuery->IsEmpty() ? QVariant() : materialQuery->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value();
  const QVariant grupo = materialQuery->IsEmpty() ? QVariant() : materialQuery->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value();
  // 4
  if (!unificado && !GroupBox1->isHidden()) {
    // Without the unified plan, a material with no row simply ends the check.
    if (materialQuery->IsEmpty()) return;
    Q_Checagem3->Close();
    bindFloat(*Q_Checagem3, QStringLiteral("familia"), familia);
    bindFloat(*Q_Checagem3, QStringLiteral("grupo"), grupo);
    bindFloat(*Q_Checagem3, QStringLiteral("empenho"), empenho);
    Q_Checagem3->Open();
    // A configured cost object for family, group and account replaces the request's and is checked
    // at once.
    if (!Q_Checagem3->IsEmpty() && !Q_Checagem3->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull()) {
      setField(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
               Q_Checagem3->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
      DBEdit12Exit();
    }
    return;
  }
  // 5
  if (materialQuery->IsEmpty())
    stopAt(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Material não Existente !"), DBEdit2,
           MessageKind::Error, DBEdit14);
  // Under the unified plan the account must be valid for company, group and family; the filter
  // line narrows the list to the typed account.
  db::Query& contas = *Q_Verifica_conta_contabil;
  // `filtrada` decides whether the last SQL line holds the account filter and whether
  // CODIGO_EMPENHO is bound.
  auto abre = [&](bool filtrada) {
    contas.Close();
    contas.SQL().SetString(contas.SQL().Count() - 1, filtrada ? filtroVerificaContaContabil() : QString());
    bindInteger(contas, QStringLiteral("CODIGO_EMPRESA"), field(QStringLiteral("CODIGO_EMPRESA"))->Value());
    bindInteger(contas, QStringLiteral("CODIGO_GRUPO"), grupo);
    bindInteger(contas, QStringLiteral("CODIGO_FAMILIA"), familia);
    if (filtrada) bindInteger(contas, QStringLiteral("CODIGO_EMPENHO"), empenho);
    contas.Open();
  };
  // A row on the filtered open means the account is valid, so the check ends.
  abre(true);
  if (!contas.IsEmpty()) return;
  // The unfiltered open only picks the message: no row at all, a first row whose MENSAGEM is not
  // "1", or else an account that is not among those configured for the group.
  abre(false);
  QString mensagem;
  if (contas.IsEmpty())
    mensagem = QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                           "Código conta contábil informado não existe");
  else if (contas.FieldByName(QStringLiteral("MENSAGEM"))->AsString() != QLatin1String("1"))
    mensagem = QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                           "Conta contábil inválida para esta empresa");
  else
    mensagem =
        QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                    "Conta contábil inválida para o material informado (Material: %1).")
            .arg(findField(QStringLiteral("MATERIAL")) ? field(QStringLiteral("MATERIAL"))->AsString() : QString()) +
        u'\r' +
        QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                    "Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" "
                                    "do cadastro do grupo deste material(Grupo: %1).")
            .arg(findField(QStringLiteral("GRUPO")) ? field(QStringLiteral("GRUPO"))->AsString() : QString());
  // The description is cleared before the stop, so the rejected account shows no name.
  setField(QStringLiteral("DESCRICAO_EMPENHO"), QVariant());
  stop(mensagem, DBEdit14, MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::verifica_conta_contabil(double codigo_empenho) {
  db::Query& conta = *Q_ContaContabil;
  conta.Close();
  // The account code is bound directly as a float; the company goes through bindFloat and binds
  // NULL when empty.
  conta.ParamByName(QStringLiteral("codigo_empenho"))->SetAsFloat(codigo_empenho);
  bindFloat(conta, QStringLiteral("codigo_empresa"), field(QStringLiteral("CODIGO_EMPRESA"))->Value());
  conta.Open();
  // Skipping the edit switch keeps a stored stock request unchanged while FormShow only sets the
  // locks.
  if (!keepCostObject_) ensureEditing();
  // An unknown account gives no row, whose values read as 0.
  auto valor = [&conta](const char* name) {
    // No row gives 0 for both flags, which falls into the last branch.
    return conta.IsEmpty() ? 0 : conta.FieldByName(QString::fromLatin1(name))->AsInteger();
  };
  const qint64 centroCusto = valor("POSSUI_CENTRO_CUSTO");
  const qint64 objetos = valor("POSSUI_OBJETO_CUSTO");
  // When the account has both cost center and cost object, the account's cost object is written,
  // and the box and its lookup are locked.
  if (centroCusto == 1 && objetos == 1) {
    if (!keepCostObject_) {
      setField(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), conta.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
      setField(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"), conta.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    SpeedButton4->setEnabled(false);
    DBEdit12->setReadOnly(true);
  } else if (centroCusto != 0) {
    const bool aprovado = findField(QStringLiteral("APROVADO")) && field(QStringLiteral("APROVADO"))->AsString() == QLatin1String("S");
    SpeedButton4->setEnabled(!aprovado);
    DBEdit12->setReadOnly(aprovado);
  } else {
    // With no cost center, the cost object is cleared (unless kept) and locked.
    if (!keepCostObject_) {
      setField(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), QVariant());
      setField(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"), QVariant());
    }
    SpeedButton4->setEnabled(false);
    DBEdit12->setReadOnly(true);
  }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit12Exit() {
  // An empty cost object, or one in a hidden group, is not checked.
  if (isNull(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")) || GroupBox1->isHidden()) return;
  const QVariant objeto = field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))->Value();
  auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ Codigo_Objeto_Custo, ativo FROM ZAVIK_GER.Objeto_Custo"),
                     QStringLiteral("WHERE Codigo_Objeto_Custo = :objeto")},
                    QStringLiteral("Q_ObjetoCusto"));
  bindInteger(*q, QStringLiteral("objeto"), objeto);
  q->Open();
  // The description is cleared before the stop, so the rejected code shows no name.
  if (q->IsEmpty()) {
    setField(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"), QVariant());
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Objeto de Custo Inexistente !"),
         DBEdit12, MessageKind::Error);
  }
  // An inactive cost object stops with a warning and keeps the earlier description.
  if (q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario", "Objeto de Custo não esta Ativo!!"),
         DBEdit12, MessageKind::Warning);
  setField(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"),
           session::BuscaValor(QStringLiteral("ZAVIK_GER.OBJETO_CUSTO"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_objeto_custo"), QString(), objeto));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::edtOrdemServicoExit() {
  // 0 is how a request says it has no service order.
  if (isNull(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO")) || field(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"))->AsFloat() == 0) {
    // Only the label is cleared; the stored 0 or empty value stays.
    txtOrdemServico->clear();
    return;
  }
  // Only open orders match, i.e. those with no pre-closing date and no closing date.
  auto q = ownQuery({QStringLiteral("SELECT os.descricao_ordem_servico, "), QStringLiteral("       os.sequencial_ordem_servico "),
                     QStringLiteral("  FROM zavik_man.ordem_servico os "),
                     QStringLiteral(" WHERE os.data_pre_encerramento IS NULL "),
                     QStringLiteral("   AND os.data_encerramento IS NULL "),
                     QStringLiteral("   AND os.sequencial_ordem_servico = :sequencial_ordem_servico")},
                    QStringLiteral("Q_OrdemServico"));
  bindInteger(*q, QStringLiteral("sequencial_ordem_servico"), field(QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"))->Value());
  q->Open();
  if (!q->IsEmpty()) {
    txtOrdemServico->setText(q->FieldByName(QStringLiteral("DESCRICAO_ORDEM_SERVICO"))->AsString());
    return;
  }
  // Not a stop: the code stays in the record, the label is cleared and the focus returns when
  // possible.
  ui::messages().error(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                                   "Ordem de Serviço Inexistente ou Encerrada!"));
  txtOrdemServico->clear();
  if (edtOrdemServico->isEnabled()) edtOrdemServico->setFocus(Qt::OtherFocusReason);
}

// --- lookups -------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::runLookup(ui::DBEdit* box, const QString& fieldName, const QString& sqlText,
                                                      int defaultField,
                                                      void (TF_Detalhe_Solicitacao_Compra_Usuario::*check)()) {
  // Moving the focus first makes a pending exit of another box run before the lookup opens.
  box->setFocus(Qt::OtherFocusReason);
  if (QApplication::focusWidget() != box && box->isVisible()) return;  // the control left refused to let go
  // defaultField is the column the lookup returns; the other arguments are the same for every
  // lookup on this form.
  const QVariant chosen =
      F_PesquisaGlobal5()->Open(sqlText, 1, defaultField, 3, forms::pgStyle::pgWordSearch, QString());
  // A cancelled lookup leaves the record as it was.
  if (chosen.isNull() || !chosen.isValid()) return;
  // The chosen code is written and then run through the box's own check, just as if it had been
  // typed.
  setField(fieldName, chosen);
  (this->*check)();
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupEmpresa() const { return sql::lookupEmpresa(); }

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupAlmoxarifado() const {
  // The warehouse list is restricted to the request's company.
  return sql::lookupAlmoxarifado(field(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupMaterial() const {
  // The material list depends on the withdrawal setting, the type and the warehouse box's text, as
  // in DBEdit2Exit.
  return sql::lookupMaterial(Utiliza_Baixa_Solicit_Compra == 1, tipoEstoque(), DBEdit13->text());
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupFuncionario() const { return sql::lookupFuncionario(); }

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupEmpenho() const {
  // With no material, or no material row, family and group stay null in the statement builder.
  QVariant grupo, familia;
  if (!isNull(QStringLiteral("CODIGO_MATERIAL"))) {
    auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ codigo_familia, codigo_grupo FROM ZAVIK_MAT.Material"),
                       QStringLiteral("WHERE codigo_material = :cod_material")},
                      QStringLiteral("Q_FamiliaGrupo"));
    bindFloat(*q, QStringLiteral("cod_material"), field(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q->Open();
    if (!q->IsEmpty()) {
      familia = q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value();
      grupo = q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value();
    }
  }
  return sql::lookupEmpenho(plano_contas_unificado == 1, field(QStringLiteral("CODIGO_EMPRESA"))->Value(), grupo, familia);
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupObjetoCusto() {
  QVariant conta;
  // Under the unified plan, this refreshes the locks (it can also rewrite the cost object). A
  // POSSUI_OBJETO_CUSTO above 1 narrows the list to the account's CODIGO_CONTA_CONTABIL.
  if (plano_contas_unificado == 1) {
    verifica_conta_contabil(field(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
    if (!Q_ContaContabil->IsEmpty() && Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1)
      conta = Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
  }
  return sql::lookupObjetoCusto(session::UsuarioAtual(), conta);
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::sqlLookupOrdemServico() const { return sql::lookupOrdemServico(); }

void TF_Detalhe_Solicitacao_Compra_Usuario::b_EmpresaClick() {
  runLookup(DBEdit1, QStringLiteral("CODIGO_EMPRESA"), sqlLookupEmpresa(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit1Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_AlmoxarifadoClick() {
  runLookup(DBEdit13, QStringLiteral("CODIGO_ALMOXARIFADO"), sqlLookupAlmoxarifado(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit13Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton6Click() {
  runLookup(DBEdit2, QStringLiteral("CODIGO_MATERIAL"), sqlLookupMaterial(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit2Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::b_usuarioClick() {
  runLookup(DBEdit11, QStringLiteral("CODIGO_FUNCIONARIO"), sqlLookupFuncionario(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit11Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton5Click() {
  // The account list depends on the material's family and group, so a missing material stops
  // before the lookup opens.
  if (isNull(QStringLiteral("CODIGO_MATERIAL")))
    stop(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                     "Material deve ser informado antes de selecionar o empenho!"),
         DBEdit2, MessageKind::Warning);
  runLookup(DBEdit14, QStringLiteral("CODIGO_EMPENHO"), sqlLookupEmpenho(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit14Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton4Click() {
  // The early focus move makes any pending exit write to the record before sqlLookupObjetoCusto
  // reads it.
  DBEdit12->setFocus(Qt::OtherFocusReason);
  runLookup(DBEdit12, QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), sqlLookupObjetoCusto(), 2,
            &TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit12Exit);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::btnOrdemServicoClick() {
  // The order lookup returns its third column, not the second.
  runLookup(edtOrdemServico, QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), sqlLookupOrdemServico(), 3,
            &TF_Detalhe_Solicitacao_Compra_Usuario::edtOrdemServicoExit);
}

// --- stock panel, pending requests, attachments ----------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::AtualizaEstoque(double codigoMaterial) {
  // Without an active main table only the material goes to the panel; the other request fields
  // keep their defaults.
  EstoqueRequest request;
  request.codigoMaterial = codigoMaterial;
  if (MainTable && MainTable->Active()) {
    // An empty warehouse is sent as 0.
    request.codigoAlmoxarifado = isNull(QStringLiteral("CODIGO_ALMOXARIFADO")) ? 0.0 : field(QStringLiteral("CODIGO_ALMOXARIFADO"))->AsFloat();
    request.codigoEmpresa = field(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    request.data = field(QStringLiteral("DATA"))->AsDateTime();
    request.anoSolicitacao = field(QStringLiteral("ANO_SOLICITACAO"))->Value();
    request.numeroSolicitacao = field(QStringLiteral("NUMERO_SOLICITACAO"))->Value();
  }
  GrupoEstoque->Atualiza(request);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_SolicitacoesPendentesClick() {
  // The unique_ptr owns the window, which is shown modally and freed on return.
  std::unique_ptr<TF_SolicitacoesPendentes> view(forms::createForm<TF_SolicitacoesPendentes>(this));
  view->atualiza_Grid(field(QStringLiteral("CODIGO_MATERIAL"))->AsFloat(), field(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                      field(QStringLiteral("CODIGO_ALMOXARIFADO"))->AsFloat(), field(QStringLiteral("DATA"))->AsDateTime(),
                      field(QStringLiteral("ANO_SOLICITACAO"))->AsFloat(),
                      field(QStringLiteral("NUMERO_SOLICITACAO"))->AsFloat());
  view->exec();
}

QPair<QVariant, QVariant> TF_Detalhe_Solicitacao_Compra_Usuario::preparaSolicitacaoParaAnexo() {
  // A new request is stored before its first file, which refers to its year and number.
  if (editing()) {
    // Grava stores the record and Altera follows before the key is read.
    Grava();
    Altera();
  }
  return {field(QStringLiteral("ANO_SOLICITACAO"))->Value(), field(QStringLiteral("NUMERO_SOLICITACAO"))->Value()};
}

// --- CriaSolicitacao ---------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::CriaSolicitacao(db::Query*& MTable, double CodigoMaterial, double Quantidade,
                                                            double CodigoObjetoCusto, double CodigoSolicitante) {
  // The caller's query becomes the form's main table and is opened if needed; Novo then inserts
  // the record that the calls below fill.
  MainTable = MTable;
  if (!MTable->Active()) MTable->Open();
  Novo();
  setField(QStringLiteral("CODIGO_MATERIAL"), CodigoMaterial);
  setField(QStringLiteral("QUANTIDADE"), Quantidade);
  // The cost object and employee are stored without their exit checks; only their descriptions are
  // looked up.
  setField(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), CodigoObjetoCusto);
  setField(QStringLiteral("CODIGO_FUNCIONARIO"), CodigoSolicitante);
  setField(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"),
           session::BuscaValor(QStringLiteral("Zavik_Ger.Objeto_Custo"), QStringLiteral("descricao"),
                               QStringLiteral("codigo_objeto_custo"), QString(), CodigoObjetoCusto));
  setField(QStringLiteral("NOME_FUNCIONARIO"),
           session::BuscaValor(QStringLiteral("ZAVIK_RH.FUNCIONARIO"), QStringLiteral("nome"),
                               QStringLiteral("codigo_funcionario"), QString(), CodigoSolicitante));
  // Unlike DBEdit2Exit, only the four display names are copied here, and family and group codes
  // are not.
  Q_Pesquisa_Material->Close();
  Q_Pesquisa_Material->ParamByName(QStringLiteral("material"))->SetAsFloat(CodigoMaterial);
  Q_Pesquisa_Material->Open();
  for (const char* name : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
    setField(QString::fromLatin1(name), Q_Pesquisa_Material->IsEmpty()
                                            ? QVariant()
                                            : Q_Pesquisa_Material->FieldByName(QString::fromLatin1(name))->Value());
  // A material code of 0 gets no account.
  if (CodigoMaterial != 0) {
    auto q = ownQuery({QStringLiteral("SELECT /*PRG #1598*/ codigo_familia, codigo_grupo FROM ZAVIK_MAT.Material"),
                       QStringLiteral("WHERE codigo_material = :cod_material")},
                      QStringLiteral("Q_FamiliaGrupo"));
    q->ParamByName(QStringLiteral("cod_material"))->SetAsFloat(CodigoMaterial);
    q->Open();
    const QVariant familia = q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value();
    const QVariant grupo = q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value();
    Q_Checagem3->Close();
    bindFloat(*Q_Checagem3, QStringLiteral("familia"), familia);
    bindFloat(*Q_Checagem3, QStringLiteral("grupo"), grupo);
    // If the new record carries no account yet, the parameter binds NULL, which matches no row in
    // SQL, so the group's first account from Q_Checagem2 is used.
    bindFloat(*Q_Checagem3, QStringLiteral("empenho"), field(QStringLiteral("CODIGO_EMPENHO"))->Value());
    Q_Checagem3->Open();
    QVariant empenho;
    if (!Q_Checagem3->IsEmpty()) {
      empenho = Q_Checagem3->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    } else {
      Q_Checagem2->Close();
      bindFloat(*Q_Checagem2, QStringLiteral("familia"), familia);
      bindFloat(*Q_Checagem2, QStringLiteral("grupo"), grupo);
      Q_Checagem2->Open();
      // With no row in either query the account stays null and so does its description.
      if (!Q_Checagem2->IsEmpty()) empenho = Q_Checagem2->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    }
    setField(QStringLiteral("CODIGO_EMPENHO"), empenho);
    setField(QStringLiteral("DESCRICAO_EMPENHO"),
             empenho.isNull() ? QVariant()
                              : session::BuscaValor(QStringLiteral("Zavik_Ger.Empenho"), QStringLiteral("descricao"),
                                                    QStringLiteral("codigo_empenho"), QString(), empenho));
  }
  // The form runs modally on the prefilled record.
  exec();
  if (MainTable && editing()) MainTable->Cancel();  // an unsaved request is dropped
}

}  // namespace zavik::purchasing
