#pragma once
// The closing report of a batch: one Letter page form with the batch header (taken from
// the first request), one detail per request with its stock and consumption box, printed
// to a PDF file that the batch window stores in the batch row (RELATORIO_APROVACAO).
//
//   RelatorioFechamento relatorio;
//   relatorio.ImprimePdf(idLote, QDir::tempPath() + "/Relatorio.pdf");
//
// Q_Relatorio runs on the library's connection, so it reads the batch inside the closing
// transaction (the closing stamp is not committed yet when the report is printed).
//
// Every request of the batch prints, also one whose material has no active stock row in
// the request's warehouse: its minimum and maximum then come from the material record.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace zavik::db {
class Query;
}  // namespace zavik::db
namespace zavik::report {
class CheckBox;
class DataPipeline;
class Image;
class Label;
class Memo;
class Report;
}  // namespace zavik::report

namespace zavik::purchasing {

class RelatorioFechamento : public QObject {
  Q_OBJECT

 public:
  explicit RelatorioFechamento(QObject* parent = nullptr);
  ~RelatorioFechamento() override;

  db::Query* Q_Relatorio;  // parameter id_solicitacao_lote (integer)

  // Opens Q_Relatorio for the batch, prints the report to pdfPath as a PDF document and
  // closes the query. Throws (ReportError, a database error) on failure and then leaves
  // no file of its own at pdfPath: the PDF is written beside it and moved into place
  // whole.
  void ImprimePdf(qint64 idSolicitacaoLote, const QString& pdfPath);

  // The statement of Q_Relatorio, one string per line, as it is sent.
  static QStringList sqlRelatorio();

  // --- the steps of ImprimePdf, for the benchmark and the tests ---------------------------
  // Closes Q_Relatorio and opens it on the batch.
  void AbreRelatorio(qint64 idSolicitacaoLote);
  // The banded report over Q_Relatorio (page set-up, bands, the before-print handler).
  report::Report& Relatorio() { return *RelatorioFechamento_; }

  // Runs before each printing: loads the company logo once, sets the header from the
  // first request (with the type and priority check boxes) and the user label.
  void RelatorioFechamentoBeforePrint();

  // --- printables the before-print handler sets (owned by the report) ---------------------
  report::Image* LogoEmpresa = nullptr;
  report::CheckBox* ckbEstoque = nullptr;
  report::CheckBox* ckbAplicacaoDireta = nullptr;
  report::CheckBox* ckbPrioridadeCompra = nullptr;
  report::Label* ppNomeUsuario = nullptr;

 private:
  void buildReport();
  void buildHeader();
  void buildDetail();
  void buildFooter();
  void setHeaderFromFirstRow();

  std::unique_ptr<report::Report> RelatorioFechamento_;
  std::unique_ptr<report::DataPipeline> PipeRelatorio;
  // The header's values, filled from the first row at each printing, by field name.
  std::vector<std::pair<QString, report::Label*>> headerValues_;
  report::Memo* usoInterno_ = nullptr;
};

}  // namespace zavik::purchasing
