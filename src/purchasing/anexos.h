#pragma once
// The page "Anexos" of the user purchase request form: the files attached to a request,
// kept in ZAVIK_MAT.SOLICITACAO_COMPRA_ANEXOS. Adding stores the file at once through its
// own insert statement; a change of the description or of "Envia p/ Fornecedor" and a
// deletion are written as soon as they are posted; nothing waits for the request's save.
//
// Files go to disk only inside a private folder of the user in the temporary folder
// (anexoFolder()), under their bare name: a stored name holding folders or ".." cannot
// make a file land anywhere else. Contents travel in pieces (blobChunkSize), so viewing a
// large attachment holds one piece in memory, not the whole file.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;

namespace zavik::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
class DBCheckBox;
class DBEdit;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::purchasing {

// The private folder attachments are written to for viewing (made on first use, only
// its owner may enter it). Throws ui::UserError when it cannot be made safe.
QString anexoFolder();

// The name a stored file name is written under: its last path component, or
// "anexo_<id>" when that is empty, "." or ".." or holds characters no file name may hold.
QString anexoFileName(const QString& storedName, const QVariant& id);

// Size of the pieces an attachment is read back in.
inline constexpr qint64 blobChunkSize = 1 << 20;

// The largest file accepted, in bytes: CONFIG_ZAVIK.TAMANHO_MAXIMO_ANEXO_MB (50 MB when
// the column is missing or not positive).
qint64 tamanhoMaximoAnexo();

class AnexosPage : public QWidget {
  Q_OBJECT

 public:
  explicit AnexosPage(QWidget* parent = nullptr);
  ~AnexosPage() override;

  static QStringList statement();
  static QStringList insertStatement();

  // Reloads the attachments of a request.
  void Carrega(const QVariant& anoSolicitacao, const QVariant& numeroSolicitacao);
  // Writes a pending change of the current row.
  void PostaPendente();

  void B_AdicionaAnexoClick();
  void B_ExcluiAnexoClick();
  void B_VisualizaAnexoClick();
  void B_SalvaAnexoClick();

  // Writes the current attachment to `path` piece by piece; returns the bytes written.
  qint64 GravaAnexo(const QString& path);
  // Writes the current attachment into anexoFolder() under anexoFileName(); returns the
  // path written.
  QString GravaAnexoTemporario();

  // --- what the form supplies -------------------------------------------------------
  // Saves the request when it is new or changed and returns its year and number.
  std::function<QPair<QVariant, QVariant>()> PreparaSolicitacao;
  // The file dialog OD_Anexos: the chosen file, empty when cancelled.
  std::function<QString()> OD_Anexos;
  // The save dialog of "save as": the chosen path for a suggested name, empty when cancelled.
  std::function<QString(const QString& suggested)> SD_Anexos;
  // Opens a file with the desktop's program for it.
  std::function<void(const QString& path)> AbreArquivo;

  db::Query* Q_Anexos;
  db::UpdateSql* UPD_Anexos;
  db::DataSource* DS_Anexos;
  ui::DataGrid* cxGrid5;
  QFrame* Panel_Botoes;
  ui::SpeedButton* B_AdicionaAnexo;
  ui::SpeedButton* B_ExcluiAnexo;
  ui::SpeedButton* B_VisualizaAnexo;
  ui::SpeedButton* B_SalvaAnexo;
  ui::DBEdit* edtDescricaoAnexo;
  QLabel* lblDescricaoAnexo;
  ui::DBCheckBox* chkEnviaFornecedor;

 private:
  void build();
  void retranslateUi();
  void Q_AnexosAfterPost();
  void Q_AnexosAfterDelete();
  void applyNow();
  // Stores a chosen file; false (after telling the user why) when it is not stored.
  bool insereArquivo(const QString& path, const QVariant& ano, const QVariant& numero);
  void requireCurrent() const;

  QVariant ano_;
  QVariant numero_;
};

}  // namespace zavik::purchasing
