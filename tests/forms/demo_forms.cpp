/*
 * Builds the demonstration screens: a list of batches over MainTable and two detail forms that
 * edit the list's current record through a data source the list hands them. The list's constructor
 * sets its select, insert, modify and delete statements; FormCreate creates the generation-5
 * detail on the list's DS_MainTable, and new, change and delete each pass MainTable to that detail
 * and then reload the list through B_LocalizaClick with the session's company. Both detail
 * generations take the same three fields from buildLoteControls and the same exit handlers from
 * bindExits. The generation-5 detail also keeps a grid of requests, which FormShow reopens for the
 * current batch's id.
 */
#include "demo_forms.h"

#include "session/database_routines.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavik::forms::demo {

namespace {

// Creates the three data-aware fields bound to `lotes`, parents them to `form` and appends them as
// labelled rows of a new form layout to `layout`; the struct comes back by value, with both
// counters at 0.
LoteControls buildLoteControls(QWidget* form, QVBoxLayout* layout, db::DataSource* lotes) {
  LoteControls controls;
  auto* fields = new QFormLayout;
  controls.DBEdit_Descricao = new ui::DBEdit(form);
  controls.DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
  controls.DBEdit_Descricao->setDataSource(lotes);
  controls.DBEdit_Descricao->setDataField(QStringLiteral("DESCRICAO"));
  controls.DBEdit_Prioridade = new ui::DBEdit(form);
  controls.DBEdit_Prioridade->setObjectName(QStringLiteral("DBEdit_Prioridade"));
  controls.DBEdit_Prioridade->setDataSource(lotes);
  controls.DBEdit_Prioridade->setDataField(QStringLiteral("PRIORIDADE"));
  controls.DBMemo_UsoInterno = new ui::DBMemo(form);
  controls.DBMemo_UsoInterno->setObjectName(QStringLiteral("DBMemo_UsoInterno"));
  controls.DBMemo_UsoInterno->setDataSource(lotes);
  controls.DBMemo_UsoInterno->setDataField(QStringLiteral("USO_INTERNO"));
  controls.DBMemo_UsoInterno->setMaximumHeight(60);
  fields->addRow(new QLabel(QStringLiteral("Descrição"), form), controls.DBEdit_Descricao);
  fields->addRow(new QLabel(QStringLiteral("Prioridade"), form), controls.DBEdit_Prioridade);
  fields->addRow(new QLabel(QStringLiteral("Uso interno"), form), controls.DBMemo_UsoInterno);
  layout->addLayout(fields);
  return controls;
}

// The exit handlers of the batch fields. LoteControls lives inside the form, so the
// handlers may keep a pointer to it.
void bindExits(LoteControls& controls) {
  // The handlers capture this address, so bindExits must be called on the form's own campos after
  // buildLoteControls' result has been assigned to it; called on a temporary, the pointer would
  // outlive its target.
  LoteControls* self = &controls;
  controls.DBEdit_Descricao->OnExit = [self] {
    // Counted before the check, so each run counts whether the text is refused or not; the tests
    // expect one run per save attempt.
    ++self->descricaoExits;
    const QString typed = self->DBEdit_Descricao->text().trimmed();
    // Text is trimmed first and empty text passes: " AB " becomes "AB", size 2, and is refused,
    // while "ABC" or "" go through.
    if (!typed.isEmpty() && typed.size() < 3)
      ui::failValidation(QStringLiteral("ATENÇÃO! A descrição do lote deve ter ao menos 3 letras."),
                         self->DBEdit_Descricao);
  };
  // Only counts; the memo has no rule of its own.
  controls.DBMemo_UsoInterno->OnExit = [self] { ++self->usoInternoExits; };
}

}  // namespace

// --- generation 5 -------------------------------------------------------------------------

TF_DemoLoteDetalhe::TF_DemoLoteDetalhe(db::DataSource* lotes, QWidget* parent) : TF_DetailGrid5(parent) {
  setWindowTitle(QStringLiteral("Detalhe do Lote"));
  campos = buildLoteControls(this, ClientLayout(), lotes);
  bindExits(campos);

  B_LimpaUso = new ui::SpeedButton(ui::ToolIcon::Delete, QStringLiteral("&Limpa uso"),
                                   QStringLiteral("Apaga o texto de uso interno"), ToolBar1);
  B_LimpaUso->setObjectName(QStringLiteral("B_LimpaUso"));
  // Inserted at count() - 1, just before the toolbar layout's last item; the static_cast needs
  // ToolBar1's layout to be a box layout.
  static_cast<QBoxLayout*>(ToolBar1->layout())->insertWidget(ToolBar1->layout()->count() - 1, B_LimpaUso);
  connect(B_LimpaUso, &QAbstractButton::clicked, this, ui::guarded(this, &TF_DemoLoteDetalhe::B_LimpaUsoClick));

  Q_Solicitacoes = new db::Query(this);
  Q_Solicitacoes->SetName(QStringLiteral("Q_Solicitacoes"));
  Q_Solicitacoes->SetDatabaseName(session::kDatabaseAlias);
  // The :id_solicitacao_lote parameter is filled in FormShow, and CliqueTitulo puts its clause
  // after the ORDER BY marker, replacing the trailing order by, as the title test checks on the
  // last three lines.
  Q_Solicitacoes->SQL().Assign({
      QStringLiteral("select /*PRG# 9002*/ s.numero_solicitacao, s.codigo_material, s.quantidade"),
      QStringLiteral("from zavik_mat.solicitacao_compra s"),
      QStringLiteral("where s.id_solicitacao_lote = :id_solicitacao_lote"),
      QStringLiteral("/* Clausula WHERE */"),
      QStringLiteral("/* Clausula ORDER BY */"),
      QStringLiteral("order by s.numero_solicitacao"),
  });
  DS_Solicitacoes = new db::DataSource(this);
  DS_Solicitacoes->SetDataSet(Q_Solicitacoes);
  DBGrid_Solicitacoes = new ui::DataGrid(this);
  DBGrid_Solicitacoes->setObjectName(QStringLiteral("DBGrid_Solicitacoes"));
  DBGrid_Solicitacoes->addColumn({QStringLiteral("Número"), QStringLiteral("NUMERO_SOLICITACAO")});
  DBGrid_Solicitacoes->addColumn({QStringLiteral("Material"), QStringLiteral("CODIGO_MATERIAL")});
  DBGrid_Solicitacoes->addColumn({QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE")});
  DBGrid_Solicitacoes->setDataSource(DS_Solicitacoes);
  DBGrid_Solicitacoes->setMinimumHeight(120);
  ClientLayout()->addWidget(DBGrid_Solicitacoes);
  // Gives the grid the form's PopupMenu2; the tests expect Enter in this grid to trigger Modifica1
  // and Insert to trigger Adiciona1 rather than the form's Novo1.
  UsePopupMenu2(DBGrid_Solicitacoes);
  connect(DBGrid_Solicitacoes, &ui::DataGrid::titleClicked, this,
          ui::guarded([this](int column) { CliqueTitulo(*DBGrid_Solicitacoes, column); }));

  // The description gets the focus when the form shows; the new-record test checks this.
  ActiveControl = campos.DBEdit_Descricao;
}

void TF_DemoLoteDetalhe::FormCreate() {
  TF_DetailGrid5::FormCreate();
  // Set after the base FormCreate; the tests read `false` for each saved record and `true` for a
  // delete.
  OnCommit = [this](bool deleting) { commits.append(deleting); };
}

void TF_DemoLoteDetalhe::FormShow() {
  // The base handler runs first, then the request grid is reloaded for the record about to be
  // shown, once per showing.
  TF_DetailGrid5::FormShow();
  ++preparacoes;
  // Closed before the parameter is set, so the new value is used by the Open below.
  Q_Solicitacoes->Close();
  Q_Solicitacoes->ParamByName(QStringLiteral("id_solicitacao_lote"))
      ->SetValue(MainTable ? MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value() : QVariant());
  Q_Solicitacoes->Open();
}

void TF_DemoLoteDetalhe::B_LimpaUsoClick() {
  // MainTable is put into edit before the field is cleared; the change goes to the list's current
  // record.
  MainTable->Edit();
  MainTable->FieldByName(QStringLiteral("USO_INTERNO"))->Clear();
}

// --- generation 2 -------------------------------------------------------------------------

TF_DemoLoteDetalhe2::TF_DemoLoteDetalhe2(db::DataSource* lotes, QWidget* parent) : TF_DetailGrid2(parent) {
  setWindowTitle(QStringLiteral("Detalhe do Lote (2)"));
  campos = buildLoteControls(this, ClientLayout(), lotes);
  bindExits(campos);
}

void TF_DemoLoteDetalhe2::FormCreate() {
  TF_DetailGrid2::FormCreate();
  FirstTabField = campos.DBEdit_Descricao;  // this generation leaves it to the heir
}

void TF_DemoLoteDetalhe2::FormShow() {
  TF_DetailGrid2::FormShow();
  ++preparacoes;
}

// Counted before the base save runs, so a save that fails is counted too.
void TF_DemoLoteDetalhe2::Grava() {
  ++gravacoes;
  TF_DetailGrid2::Grava();
}

// --- the list ------------------------------------------------------------------------------

QStringList TF_DemoLotes::statement() {
  // The company and the permission filter sit inside the subquery; :codigo_empresa is set by
  // B_LocalizaClick before each Open.
  return {
      // The part before the WHERE marker has no WHERE of its own: the filter's starts there.
      QStringLiteral("select /*PRG# 9001*/ * from ("),
      QStringLiteral("select l.id_solicitacao_lote, l.codigo_empresa, l.data_solicitacao,"),
      QStringLiteral("       l.descricao, l.prioridade, l.uso_interno"),
      QStringLiteral("from zavik_mat.solicitacao_lote l"),
      QStringLiteral("where l.codigo_empresa = :codigo_empresa"),
      QStringLiteral("and zavik.permissao_empresa(l.codigo_empresa) = 1) lotes"),
      QStringLiteral("/* Clausula WHERE */"),
      QStringLiteral("/* Clausula ORDER BY */"),
      QStringLiteral("order by id_solicitacao_lote"),
  };
}

TF_DemoLotes::TF_DemoLotes(QWidget* parent) : TF_EntryGrid5(parent) {
  setWindowTitle(QStringLiteral("Lotes de Solicitação"));
  MainTable->SQL().Assign(statement());
  // A new batch takes the session's company, today's date and priority 0 on the server,
  // so an untouched new record holds nothing the user would lose.
  UPD_MainTable->InsertSQL().Assign({
      QStringLiteral("insert into ZAVIK_MAT.SOLICITACAO_LOTE"),
      QStringLiteral("  (ID_SOLICITACAO_LOTE, CODIGO_EMPRESA, DATA_SOLICITACAO, DESCRICAO, PRIORIDADE, USO_INTERNO)"),
      QStringLiteral("values"),
      QStringLiteral("  (ZAVIK_MAT.SQ_SOLICITACAO_LOTE.NEXTVAL, NVL(:CODIGO_EMPRESA, ZAVIK.PKG_ZAVIK.GET_EMPRESA),"),
      QStringLiteral("   NVL(:DATA_SOLICITACAO, TRUNC(SYSDATE)), :DESCRICAO, NVL(:PRIORIDADE, 0), :USO_INTERNO)"),
  });
  // Modify and delete find the row by OLD_ID_SOLICITACAO_LOTE, its id as loaded; modify writes
  // only the description, priority and internal use, never the company or the date.
  UPD_MainTable->ModifySQL().Assign({
      QStringLiteral("update ZAVIK_MAT.SOLICITACAO_LOTE set"),
      QStringLiteral("  DESCRICAO = :DESCRICAO, PRIORIDADE = :PRIORIDADE, USO_INTERNO = :USO_INTERNO"),
      QStringLiteral("where ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE"),
  });
  UPD_MainTable->DeleteSQL().Assign({
      QStringLiteral("delete from ZAVIK_MAT.SOLICITACAO_LOTE"),
      QStringLiteral("where ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE"),
  });

  DBGrid1 = new ui::DataGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->addColumn({QStringLiteral("Lote"), QStringLiteral("ID_SOLICITACAO_LOTE"), 60});
  DBGrid1->addColumn({QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 260});
  DBGrid1->addColumn({QStringLiteral("Prioridade"), QStringLiteral("PRIORIDADE"), 70});
  DBGrid1->addColumn({QStringLiteral("Data"), QStringLiteral("DATA_SOLICITACAO"), 90});
  DBGrid1->setDataSource(DS_MainTable);
  ClientLayout()->addWidget(DBGrid1);
  Grid = DBGrid1;
  connect(DBGrid1, &ui::DataGrid::titleClicked, this, ui::guarded([this](int column) { CliqueTitulo(*DBGrid1, column); }));
  // A double click goes through B_Altera's click, so it follows the same change path as the
  // button, reload included.
  connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, ui::guarded([this] { B_Altera->click(); }));
  resize(560, 360);
}

// As in the other heirs, BeforeDestruction runs here so this class's FormDestroy is still reached
// and the detail gets deleted.
TF_DemoLotes::~TF_DemoLotes() { BeforeDestruction(); }

void TF_DemoLotes::FormCreate() {
  TF_EntryGrid5::FormCreate();
  // The detail is created after the base FormCreate, on this list's DS_MainTable, with the list as
  // parent.
  F_DemoLoteDetalhe = createForm<TF_DemoLoteDetalhe>(DS_MainTable, this);
}

void TF_DemoLotes::FormShow() {
  TF_EntryGrid5::FormShow();
  // The constructor only sets the statement; each showing loads the rows for the session's
  // company.
  B_LocalizaClick();
}

void TF_DemoLotes::FormDestroy() {
  TF_EntryGrid5::FormDestroy();
  // Deleted explicitly and set to null, so the member no longer points at the released form.
  delete F_DemoLoteDetalhe;
  F_DemoLoteDetalhe = nullptr;
}

void TF_DemoLotes::B_NovoClick() {
  TF_EntryGrid5::B_NovoClick();
  ++novos;
  // The detail works on MainTable itself; the reload afterwards is what lets the tests see the new
  // rows in RecordCount.
  F_DemoLoteDetalhe->NovoRegistro(MainTable);
  B_LocalizaClick();
}

void TF_DemoLotes::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  ++alteracoes;
  F_DemoLoteDetalhe->AlteraRegistro(MainTable);
  B_LocalizaClick();
}

void TF_DemoLotes::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  ++exclusoes;
  F_DemoLoteDetalhe->ExcluiRegistro(MainTable, true, ui::MessageButton::No);
  // The reload after the delete puts a row the server refused back in the list, as the foreign-key
  // test expects.
  B_LocalizaClick();
}

void TF_DemoLotes::B_LocalizaClick() {
  TF_EntryGrid5::B_LocalizaClick();
  MainTable->Close();
  // The company is read from the session on every reload, not kept from the constructor.
  MainTable->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(session::EmpresaAtual());
  MainTable->Open();
}

}  // namespace zavik::forms::demo
