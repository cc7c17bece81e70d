/*
 * Lists, adds, deletes, edits and exports the files attached to one purchase request. Carrega
 * binds the year and number and opens Q_Anexos, which holds every column except the file contents.
 * The grid and the editors read Q_Anexos through DS_Anexos, and each post or delete is applied and
 * committed at once through UPD_Anexos. Adding checks the file's size, reads the whole file,
 * inserts it with insertStatement in a separate query, then reloads the list and puts a row in
 * edit. Viewing and saving stream the stored contents back in blobChunkSize pieces into a
 * QSaveFile; viewing writes inside anexoFolder under anexoFileName.
 */
#include "purchasing/anexos.h"

#include "purchasing/screen_parts.h"

#include "session/database_routines.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zavik::purchasing {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kDefaultMaximumMb = 50;

// One decimal place; 1572864 bytes gives "1.5".
QString sizeInMb(qint64 bytes) { return QString::number(double(bytes) / kMegabyte, 'f', 1); }

QString shownName(const QString& path) { return QDir::toNativeSeparators(path); }

// The piece of an attachment from `position` (1-based), at most blobChunkSize bytes.
QStringList chunkStatement() {
  // dbms_lob.substr takes the amount before the offset, so :quantidade comes before :posicao. Near
  // the end of the contents the piece is shorter, or empty once the offset passes the end.
  return {
      QStringLiteral("SELECT /*PRG #1598*/ dbms_lob.substr(a.anexo, :quantidade, :posicao) parte"),
      QStringLiteral("  FROM zavik_mat.solicitacao_compra_anexos a"),
      QStringLiteral(" WHERE a.id_solicitacao_compra_anexos = :id_solicitacao_compra_anexos"),
  };
}

}  // namespace

// --- the private folder and safe names -----------------------------------------------------

QString anexoFolder() {
  QString name = QStringLiteral("zavik-anexos");
#ifdef Q_OS_UNIX
  // On Unix the user id is appended, so each user of the shared temporary folder gets a folder of
  // their own; uid 1000 gives "zavik-anexos-1000".
  name += u'-' + QString::number(::getuid());
#endif
  const QString folder = QDir(QDir::tempPath()).filePath(name);
  const QFileInfo info(folder);
  // An existing folder is reused. Only a missing one is created, and a failed mkdir reaches the
  // user as a UserError.
  if (!info.exists()) {
    if (!QDir().mkdir(folder))
      throw ui::UserError(QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                                      "Não foi possível criar a pasta temporária dos anexos: %1")
                              .arg(shownName(folder)));
  }
#ifdef Q_OS_UNIX
  // The temporary folder is shared: the folder must be a real folder of this user that
  // nobody else can enter, or another user could plant links where our files go.
  struct stat st {};
  // lstat is used rather than stat, so a link in the folder's place is seen as a link and refused,
  // not followed. The entry must be a directory and must be owned by the current uid.
  if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    throw ui::UserError(
        QCoreApplication::translate("zavik::purchasing::AnexosPage", "A pasta temporária dos anexos não é segura: %1")
            .arg(shownName(folder)));
  // Any group or other permission bit (mode & 077) is removed by setting 0700. A folder already at
  // 0700 is left untouched, and a failing chmod throws.
  if ((st.st_mode & 077) != 0 && ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
    throw ui::UserError(
        QCoreApplication::translate("zavik::purchasing::AnexosPage", "A pasta temporária dos anexos não é segura: %1")
            .arg(shownName(folder)));
#endif
  return folder;
}

QString anexoFileName(const QString& storedName, const QVariant& id) {
  QString name = storedName;
  // Both separators are searched on every platform, so "a/b\c.pdf" yields "c.pdf". lastIndexOf
  // gives -1 when a separator is absent, so a name without separators is kept whole.
  const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (cut >= 0) name = name.mid(cut + 1);
  name = name.trimmed();
  // Trimming happens before these checks, so "  ..  " is judged as ".." and refused.
  bool usable = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
  // Control characters and the characters Windows forbids in names force the fallback: "a?b" with
  // id 42 gives "anexo_42".
  for (const QChar c : name)
    if (c.unicode() < 32 || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|')
      usable = false;
  if (usable) return name;
  return QStringLiteral("anexo_") + QString::number(id.toLongLong());
}

qint64 tamanhoMaximoAnexo() {
  qint64 megabytes = kDefaultMaximumMb;
  // Any exception from BuscaConfiguracao is swallowed. An invalid, zero or negative value keeps
  // the default. A setting of 10 gives 10485760 bytes; no setting gives 52428800.
  try {
    const QVariant configured = session::BuscaConfiguracao(QStringLiteral("TAMANHO_MAXIMO_ANEXO_MB"));
    if (configured.isValid() && configured.toLongLong() > 0) megabytes = configured.toLongLong();
  } catch (const std::exception&) {
    // A database without the setting accepts the default size.
  }
  return megabytes * kMegabyte;
}

// --- the page -------------------------------------------------------------------------------

QStringList AnexosPage::statement() {
  // The file contents are not part of the list: every showing of the form would otherwise
  // bring every attached file into memory. They are read in pieces when a file is opened.
  return {
      QStringLiteral("SELECT a.id_solicitacao_compra_anexos,"),
      QStringLiteral("       a.ano_solicitacao,"),
      QStringLiteral("       a.numero_solicitacao,"),
      QStringLiteral("       a.nome_arquivo,"),
      QStringLiteral("       a.observacao,"),
      QStringLiteral("       dbms_lob.getlength(a.anexo) tamanho_anexo,"),
      QStringLiteral("       a.enviar_fornecedor,"),
      QStringLiteral("       a.usuario,"),
      QStringLiteral("       a.data"),
      QStringLiteral("  FROM zavik_mat.solicitacao_compra_anexos a"),
      QStringLiteral(" WHERE a.ano_solicitacao    = :ano_solicitacao"),
      QStringLiteral("   AND a.numero_solicitacao = :numero_solicitacao"),
  };
}

// OBSERVACAO is not among the inserted columns, so a new row starts without a description.
// B_AdicionaAnexoClick then opens a row for the user to describe.
QStringList AnexosPage::insertStatement() {
  return {
      QStringLiteral("insert into ZAVIK_MAT.SOLICITACAO_COMPRA_ANEXOS "),
      QStringLiteral("(id_solicitacao_compra_anexos,"),
      QStringLiteral(" ano_solicitacao, "),
      QStringLiteral(" numero_solicitacao, "),
      QStringLiteral(" nome_arquivo, "),
      QStringLiteral(" anexo, "),
      QStringLiteral(" enviar_fornecedor, "),
      QStringLiteral(" usuario, "),
      QStringLiteral(" data) "),
      QStringLiteral("values "),
      QStringLiteral("(:id_solicitacao_compra_anexos,"),
      QStringLiteral(" :ano_solicitacao, "),
      QStringLiteral(" :numero_solicitacao, "),
      QStringLiteral(" :nome_arquivo, "),
      QStringLiteral(" :anexo, "),
      QStringLiteral(" :enviar_fornecedor, "),
      QStringLiteral(" :usuario, "),
      QStringLiteral(" :data) "),
  };
}

AnexosPage::AnexosPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabAnexos"));
  Q_Anexos = new db::Query(this);
  Q_Anexos->SetName(QStringLiteral("Q_Anexos"));
  Q_Anexos->SetDatabaseName(session::kDatabaseAlias);
  Q_Anexos->SQL().Assign(statement());
  // With cached updates the query hands its writes to UPD_Anexos. The AfterPost and AfterDelete
  // handlers below apply those writes immediately.
  Q_Anexos->SetCachedUpdates(true);
  UPD_Anexos = new db::UpdateSql(this);
  UPD_Anexos->setObjectName(QStringLiteral("UPD_Anexos"));
  UPD_Anexos->ModifySQL().Assign({
      QStringLiteral("update zavik_mat.solicitacao_compra_anexos"),
      QStringLiteral("set"),
      QStringLiteral("  OBSERVACAO = :OBSERVACAO,"),
      QStringLiteral("  ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR"),
      QStringLiteral("where"),
      QStringLiteral("  ID_SOLICITACAO_COMPRA_ANEXOS = "),
      QStringLiteral(":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"),
  });
  UPD_Anexos->DeleteSQL().Assign({
      QStringLiteral("delete from zavik_mat.solicitacao_compra_anexos"),
      QStringLiteral("where"),
      QStringLiteral("  ID_SOLICITACAO_COMPRA_ANEXOS = "),
      QStringLiteral(":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"),
  });
  // The grid never inserts (files arrive through insertStatement); kept for completeness.
  UPD_Anexos->InsertSQL().Assign({
      QStringLiteral("insert into zavik_mat.solicitacao_compra_anexos"),
      QStringLiteral("  (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO, "),
      QStringLiteral("   OBSERVACAO, ANEXO, ENVIAR_FORNECEDOR, USUARIO, DATA)"),
      QStringLiteral("values"),
      QStringLiteral("  (:ID_SOLICITACAO_COMPRA_ANEXOS, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :NOME_ARQUIVO, "),
      QStringLiteral("   :OBSERVACAO, :ANEXO, :ENVIAR_FORNECEDOR, :USUARIO, :DATA)"),
  });
  Q_Anexos->SetUpdateObject(UPD_Anexos);
  Q_Anexos->AfterPost = [this](db::Query&) { Q_AnexosAfterPost(); };
  Q_Anexos->AfterDelete = [this](db::Query&) { Q_AnexosAfterDelete(); };
  DS_Anexos = new db::DataSource(this);
  DS_Anexos->SetDataSet(Q_Anexos);

  // Default dialog and opener hooks. They are public members, so the owner of the page may replace
  // them after construction.
  OD_Anexos = [this] { return QFileDialog::getOpenFileName(this); };
  SD_Anexos = [this](const QString& suggested) { return QFileDialog::getSaveFileName(this, QString(), suggested); };
  AbreArquivo = [](const QString& path) {
    // When no program opens the file, the user gets a warning instead of an exception.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
      ui::messages().warning(
          QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                      "Não foi possível abrir o arquivo %1: nenhum programa do sistema o abre.")
              .arg(shownName(path)));
  };
  // build() must run first: retranslateUi() sets texts on the widgets that build() creates.
  build();
  retranslateUi();
  ui::onLanguageChange(this, [this] { retranslateUi(); });
}

// The query goes before the controls that show it (children die in creation order):
// they must stop looking at it first.
AnexosPage::~AnexosPage() { DS_Anexos->SetDataSet(nullptr); }

void AnexosPage::build() {
  cxGrid5 = new ui::DataGrid(this);
  cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
  cxGrid5->addColumn({QString(), QStringLiteral("OBSERVACAO"), 290});
  cxGrid5->addColumn({QString(), QStringLiteral("NOME_ARQUIVO"), 146});
  cxGrid5->addColumn({QString(), QStringLiteral("ENVIAR_FORNECEDOR"), 124, Qt::AlignHCenter | Qt::AlignVCenter});
  cxGrid5->addColumn({QString(), QStringLiteral("USUARIO"), 101});
  cxGrid5->addColumn({QString(), QStringLiteral("DATA"), 79});
  cxGrid5->setDataSource(DS_Anexos);
  // A double click on the tick column ticks or unticks it, written at once.
  connect(cxGrid5, &ui::DataGrid::cellDoubleClicked, this, ui::guarded([this](int, int column) {
            // Double clicks on other columns, or on an empty list, are ignored. Otherwise a 1
            // becomes 0 and any other value becomes 1, and the Post triggers AfterPost, which
            // writes the change.
            if (column != cxGrid5->columnOfField(QStringLiteral("ENVIAR_FORNECEDOR")) || Q_Anexos->IsEmpty()) return;
            Q_Anexos->Edit();
            db::Field* field = Q_Anexos->FieldByName(QStringLiteral("ENVIAR_FORNECEDOR"));
            field->SetAsInteger(field->AsInteger() == 1 ? 0 : 1);
            Q_Anexos->Post();
          }));

  // The grid shows the rows; the current row's description and tick are edited here.
  edtDescricaoAnexo = new ui::DBEdit(this);
  edtDescricaoAnexo->setObjectName(QStringLiteral("edtDescricaoAnexo"));
  edtDescricaoAnexo->setDataSource(DS_Anexos);
  edtDescricaoAnexo->setDataField(QStringLiteral("OBSERVACAO"));
  // Leaving the description field posts the edit, or cancels it when nothing changed.
  edtDescricaoAnexo->OnExit = [this] { PostaPendente(); };
  chkEnviaFornecedor = flagBox(this, "chkEnviaFornecedor", DS_Anexos, "ENVIAR_FORNECEDOR");
  connect(chkEnviaFornecedor, &QAbstractButton::clicked, this, ui::guarded([this] { PostaPendente(); }));

  auto button = [this](const char* name, ui::ToolIcon icon) {
    // Panel_Botoes is read only when the lambda is called, and every call comes after the frame is
    // created below.
    auto* b = new ui::SpeedButton(icon, QString(), QString(), Panel_Botoes, ui::SpeedButton::Layout::PictureAbove, 28);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(28, 28);
    return b;
  };
  Panel_Botoes = new QFrame(this);
  Panel_Botoes->setObjectName(QStringLiteral("Panel_Botoes"));
  Panel_Botoes->setFixedWidth(36);
  B_AdicionaAnexo = button("B_AdicionaAnexo", ui::ToolIcon::New);
  B_ExcluiAnexo = button("B_ExcluiAnexo", ui::ToolIcon::Delete);
  B_VisualizaAnexo = button("B_VisualizaAnexo", ui::ToolIcon::Find);
  B_SalvaAnexo = button("B_SalvaAnexo", ui::ToolIcon::Save);
  auto* buttons = new QVBoxLayout(Panel_Botoes);
  buttons->setContentsMargins(4, 0, 4, 0);
  for (QWidget* b : {static_cast<QWidget*>(B_AdicionaAnexo), static_cast<QWidget*>(B_ExcluiAnexo),
                     static_cast<QWidget*>(B_VisualizaAnexo), static_cast<QWidget*>(B_SalvaAnexo)})
    buttons->addWidget(b);
  buttons->addStretch(1);
  connect(B_AdicionaAnexo, &QAbstractButton::clicked, this, ui::guarded(this, &AnexosPage::B_AdicionaAnexoClick));
  connect(B_ExcluiAnexo, &QAbstractButton::clicked, this, ui::guarded(this, &AnexosPage::B_ExcluiAnexoClick));
  connect(B_VisualizaAnexo, &QAbstractButton::clicked, this, ui::guarded(this, &AnexosPage::B_VisualizaAnexoClick));
  connect(B_SalvaAnexo, &QAbstractButton::clicked, this, ui::guarded(this, &AnexosPage::B_SalvaAnexoClick));

  auto* editor = new QHBoxLayout;
  lblDescricaoAnexo = new QLabel(this);
  lblDescricaoAnexo->setObjectName(QStringLiteral("lblDescricaoAnexo"));
  lblDescricaoAnexo->setBuddy(edtDescricaoAnexo);
  editor->addWidget(lblDescricaoAnexo);
  editor->addWidget(edtDescricaoAnexo, 1);
  editor->addWidget(chkEnviaFornecedor);
  auto* left = new QVBoxLayout;
  left->addWidget(cxGrid5, 1);
  left->addLayout(editor);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(left, 1);
  layout->addWidget(Panel_Botoes);
}

void AnexosPage::retranslateUi() {
  // Captions are set by column index, so they must follow the order of the addColumn calls in
  // build().
  cxGrid5->setColumnCaption(0, QCoreApplication::translate("zavik::purchasing::AnexosPage", "Descrição"));
  cxGrid5->setColumnCaption(1, QCoreApplication::translate("zavik::purchasing::AnexosPage", "Nome Arquivo"));
  cxGrid5->setColumnCaption(2, QCoreApplication::translate("zavik::purchasing::AnexosPage", "Envia p/ Fornecedor"));
  cxGrid5->setColumnCaption(3, QCoreApplication::translate("zavik::purchasing::AnexosPage", "Usuário"));
  cxGrid5->setColumnCaption(4, QCoreApplication::translate("zavik::purchasing::AnexosPage", "Data"));
  lblDescricaoAnexo->setText(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Descrição"));
  chkEnviaFornecedor->setText(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Envia p/ Fornecedor"));
  B_AdicionaAnexo->setToolTip(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Adiciona Anexo"));
  B_ExcluiAnexo->setToolTip(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Exclui Anexo"));
  B_VisualizaAnexo->setToolTip(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Visualizar Anexo"));
  B_SalvaAnexo->setToolTip(QCoreApplication::translate("zavik::purchasing::AnexosPage", "Salvar Anexo Como"));
}

// Remembers the year and number for B_AdicionaAnexoClick. The query is closed before its
// parameters change. A missing or null value is bound as a cleared Float parameter, so the query
// still opens and its equality tests match no rows.
void AnexosPage::Carrega(const QVariant& anoSolicitacao, const QVariant& numeroSolicitacao) {
  ano_ = anoSolicitacao;
  numero_ = numeroSolicitacao;
  db::Query& q = *Q_Anexos;
  q.Close();
  for (const auto& [name, value] : {std::pair{QStringLiteral("ano_solicitacao"), anoSolicitacao},
                                    std::pair{QStringLiteral("numero_solicitacao"), numeroSolicitacao}}) {
    db::Param* param = q.ParamByName(name);
    if (value.isValid() && !value.isNull()) {
      param->SetAsFloat(value.toDouble());
    } else {
      param->SetDataType(db::DataType::Float);
      param->Clear();
    }
  }
  q.Open();
}

// Does nothing outside the Edit and Insert states. Each button handler calls this first, so a
// half-typed description is settled before the cursor moves or the list reloads.
void AnexosPage::PostaPendente() {
  const db::DataSetState state = Q_Anexos->State();
  if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) return;
  Q_Anexos->UpdateRecord();
  // A row merely opened for typing has nothing to write.
  if (Q_Anexos->Modified())
    Q_Anexos->Post();
  else
    Q_Anexos->Cancel();
}

// ApplyUpdates sends the cached change through the statements of UPD_Anexos, and CommitUpdates
// follows. If ApplyUpdates throws, the commit is skipped.
void AnexosPage::applyNow() {
  Q_Anexos->ApplyUpdates();
  Q_Anexos->CommitUpdates();
}

void AnexosPage::Q_AnexosAfterPost() { applyNow(); }
void AnexosPage::Q_AnexosAfterDelete() { applyNow(); }

bool AnexosPage::insereArquivo(const QString& path, const QVariant& ano, const QVariant& numero) {
  const QFileInfo info(path);
  // Existence is checked first, so a missing path warns and stores nothing.
  if (!info.exists() || !info.isFile()) {
    ui::messages().warning(QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                                       "O arquivo %1 não foi encontrado; nada foi anexado.")
                               .arg(shownName(path)));
    return false;
  }
  // Sizes are judged before a byte is read: a huge file is refused without loading it.
  const qint64 size = info.size();
  // An empty file is refused before the configured maximum is even looked up.
  if (size == 0) {
    ui::messages().warning(QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                                       "O arquivo %1 está vazio (0 bytes); nada foi anexado.")
                               .arg(shownName(path)));
    return false;
  }
  const qint64 maximum = tamanhoMaximoAnexo();
  if (size > maximum) {
    ui::messages().warning(
        QCoreApplication::translate(
            "zavik::purchasing::AnexosPage",
            "O arquivo %1 tem %2 MB, mais que o máximo de %3 MB permitido para anexos; nada foi anexado.")
            .arg(shownName(path), sizeInMb(size), sizeInMb(maximum)));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ui::messages().error(QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                                     "Não foi possível ler o arquivo %1 (%2); nada foi anexado.")
                             .arg(shownName(path), file.errorString()));
    return false;
  }
  // The buffer is sized from the length measured earlier. The loop reads until the buffer is full
  // or read returns 0 or -1.
  QByteArray bytes(size, Qt::Uninitialized);
  qint64 done = 0;
  while (done < size) {
    const qint64 got = file.read(bytes.data() + done, size - done);
    if (got <= 0) break;
    done += got;
  }
  // A short read, or bytes left past the expected size, means the file changed after it was
  // measured. A file that grew from 100 to 120 bytes fills the 100-byte buffer but is not at its
  // end, so nothing is stored.
  if (done != size || !file.atEnd()) {
    ui::messages().error(
        QCoreApplication::translate("zavik::purchasing::AnexosPage",
                                    "O arquivo %1 mudou ou não pôde ser lido por inteiro; nada foi anexado.")
            .arg(shownName(path)));
    return false;
  }
  file.close();

  db::Query insert;
  insert.SetName(QStringLiteral("Q_InsereAnexo"));
  insert.SetDatabaseName(session::kDatabaseAlias);
  insert.SQL().Assign(insertStatement());
  // The id is taken from the sequence before the insert runs. enviar_fornecedor starts at 1, so a
  // new file is ticked to be sent to the supplier.
  insert.ParamByName(QStringLiteral("id_solicitacao_compra_anexos"))
      ->SetAsFloat(session::ProximoValorSequence(QStringLiteral("ZAVIK_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS")));
  insert.ParamByName(QStringLiteral("ano_solicitacao"))->SetAsFloat(ano.toDouble());
  insert.ParamByName(QStringLiteral("numero_solicitacao"))->SetAsFloat(numero.toDouble());
  insert.ParamByName(QStringLiteral("nome_arquivo"))->SetAsString(info.fileName());
  insert.ParamByName(QStringLiteral("anexo"))->SetAsBlob(bytes);
  insert.ParamByName(QStringLiteral("enviar_fornecedor"))->SetAsFloat(1);
  insert.ParamByName(QStringLiteral("usuario"))->SetAsString(session::UsuarioAtual());
  // The date comes from the database server's clock, not the workstation's.
  insert.ParamByName(QStringLiteral("data"))->SetAsDate(session::DataHoraServidor().date());
  bytes = QByteArray();  // the parameter holds the only copy now
  insert.ExecSQL();
  return true;
}

void AnexosPage::B_AdicionaAnexoClick() {
  PostaPendente();
  QVariant ano = ano_;
  QVariant numero = numero_;
  // When PreparaSolicitacao is set, it replaces the remembered year and number, so a request that
  // had no number yet gets one before the file is linked to it.
  if (PreparaSolicitacao) std::tie(ano, numero) = PreparaSolicitacao();
  const QString path = OD_Anexos ? OD_Anexos() : QString();
  QVariant added;
  // A blank path means the dialog was cancelled or no dialog hook is set.
  if (!path.trimmed().isEmpty() && insereArquivo(path, ano, numero))
    added = QFileInfo(path).fileName();
  // The list is reloaded even when nothing was added, because PreparaSolicitacao may have changed
  // the request.
  Carrega(ano, numero);
  if (Q_Anexos->IsEmpty()) return;
  // The new file is the one the user wants to describe.
  if (added.isValid()) {
    // Searches from the last row backwards for the added file's name. When no row matches, the
    // walk ends at the start and the first row is chosen.
    for (Q_Anexos->Last(); !Q_Anexos->Bof(); Q_Anexos->Prior())
      if (Q_Anexos->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString() == added.toString()) break;
    if (Q_Anexos->Bof()) Q_Anexos->First();
  }
  // Ends in Edit on the chosen row, so the description editor is ready. PostaPendente later writes
  // or cancels this edit.
  Q_Anexos->Edit();
}

void AnexosPage::B_ExcluiAnexoClick() {
  PostaPendente();
  // Rows without an id are skipped before the confirmation is asked.
  if (Q_Anexos->IsEmpty() || Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->IsNull()) return;
  if (!ui::messages().confirm(
          QCoreApplication::translate("zavik::purchasing::AnexosPage", "Deseja excluir o arquivo?")))
    return;
  // Delete triggers AfterDelete, which applies and commits the deletion immediately.
  Q_Anexos->Delete();
}

void AnexosPage::requireCurrent() const {
  // Ends the calling action through ui::abortSilently when the list is empty or the current row
  // has no id.
  if (Q_Anexos->IsEmpty() || Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->IsNull())
    ui::abortSilently();
}

qint64 AnexosPage::GravaAnexo(const QString& path) {
  requireCurrent();
  const QVariant id = Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->Value();
  // Written beside the target and renamed over it at the end: a failure leaves no half
  // file, and an existing link of that name is replaced, never followed.
  QSaveFile out(path);
  // A target that cannot be opened for writing throws before any database query runs.
  if (!out.open(QIODevice::WriteOnly))
    throw ui::UserError(
        QCoreApplication::translate("zavik::purchasing::AnexosPage", "Não foi possível gravar o arquivo %1 (%2).")
            .arg(shownName(path), out.errorString()));
  db::Query q;
  q.SetName(QStringLiteral("Q_ParteAnexo"));
  q.SetDatabaseName(session::kDatabaseAlias);
  q.SQL().Assign(chunkStatement());
  q.ParamByName(QStringLiteral("id_solicitacao_compra_anexos"))->SetAsFloat(id.toDouble());
  // Positions are 1-based. With 1048576-byte pieces, a 2621440-byte file is fetched at 1, 1048577
  // and 2097153. The third piece has 524288 bytes, which is short, so the loop ends. A file that
  // is an exact multiple of the piece size costs one more query that returns an empty piece, which
  // also ends the loop.
  q.ParamByName(QStringLiteral("quantidade"))->SetAsFloat(double(blobChunkSize));
  qint64 written = 0;
  for (;;) {
    q.Close();
    q.ParamByName(QStringLiteral("posicao"))->SetAsFloat(double(written + 1));
    q.Open();
    // An empty result set counts as an empty piece.
    const QByteArray piece = q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("PARTE"))->AsBlob();
    q.Close();
    if (!piece.isEmpty() && out.write(piece) != piece.size())
      throw ui::UserError(
          QCoreApplication::translate("zavik::purchasing::AnexosPage", "Não foi possível gravar o arquivo %1 (%2).")
              .arg(shownName(path), out.errorString()));
    written += piece.size();
    if (piece.size() < blobChunkSize) break;
  }
  // commit renames the temporary file over the target. If an exception leaves earlier, the
  // QSaveFile is destroyed without a commit and its partial output is discarded.
  if (!out.commit())
    throw ui::UserError(
        QCoreApplication::translate("zavik::purchasing::AnexosPage", "Não foi possível gravar o arquivo %1 (%2).")
            .arg(shownName(path), out.errorString()));
  return written;
}

// The same stored name and id give the same path every time, so viewing a file again overwrites
// the copy written before.
QString AnexosPage::GravaAnexoTemporario() {
  requireCurrent();
  const QString name = anexoFileName(Q_Anexos->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                                     Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->Value());
  const QString path = QDir(anexoFolder()).filePath(name);
  GravaAnexo(path);
  return path;
}

void AnexosPage::B_VisualizaAnexoClick() {
  PostaPendente();
  // An empty list does nothing. Without AbreArquivo the file is still written, but nothing opens
  // it.
  if (Q_Anexos->IsEmpty()) return;
  const QString path = GravaAnexoTemporario();
  if (AbreArquivo) AbreArquivo(path);
}

void AnexosPage::B_SalvaAnexoClick() {
  PostaPendente();
  if (Q_Anexos->IsEmpty()) return;
  // The suggestion goes through anexoFileName too, so the save dialog is never offered a stored
  // name holding folders.
  const QString suggested = anexoFileName(Q_Anexos->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                                          Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->Value());
  const QString path = SD_Anexos ? SD_Anexos(suggested) : QString();
  // A blank path means the dialog was cancelled or no dialog hook is set, and nothing is written.
  if (path.trimmed().isEmpty()) return;
  GravaAnexo(path);
}

}  // namespace zavik::purchasing
