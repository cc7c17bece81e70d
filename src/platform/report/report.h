#pragma once
// The banded report engine: a report is a page set-up, bands holding printables, and a
// data pipeline whose records the detail band prints. It is laid out into pages once per
// print and painted on a PDF file, a printer, a picture or the preview window.
//
//   Report report;
//   report.SetDataSet(&query);
//   Band* detail = report.AddBand(BandKind::Detail);
//   detail->SetHeight(17);
//   auto* name = detail->Add<DataText>("NOME");
//   name->SetDataField("NOME");
//   report.PrintToPdf(path);
//
// A page: the page header (and on the first page the title band), the column header, as
// many details as fit above the page footer's room, and the page footer at the foot of
// the page. A detail that does not fit starts a new page; the summary follows the last
// detail. Positions are in screen units (units.h).
#include "platform/report/band.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/page_setup.h"
#include "platform/report/printables.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPdfWriter;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace zavik::report {

namespace detail {
struct PreparedReport;
}

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& message);
  QString message() const { return message_; }

 private:
  QString message_;
};

class Report {
 public:
  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  // The document's title (PDF title, print job name, preview caption, SysData ReportTitle).
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  PageSetup& Page() { return page_; }
  const PageSetup& Page() const { return page_; }

  // With no record, still print a page (header, column header, summary, footer).
  bool PrintIfEmpty() const { return printIfEmpty_; }
  void SetPrintIfEmpty(bool print) { printIfEmpty_ = print; }
  // Page header on the first page and page footer on the last one.
  bool FirstPageHeader() const { return firstPageHeader_; }
  void SetFirstPageHeader(bool print) { firstPageHeader_ = print; }
  bool LastPageFooter() const { return lastPageFooter_; }
  void SetLastPageFooter(bool print) { lastPageFooter_ = print; }

  // --- bands -------------------------------------------------------------------------------
  Band* AddBand(BandKind kind);
  void RemoveBand(Band* band);
  // The first band of the kind; nullptr when there is none.
  Band* FindBand(BandKind kind) const;
  int BandCount() const { return static_cast<int>(bands_.size()); }
  Band* Bands(int index) const { return bands_.at(index).get(); }
  // On any band (child bands included); nullptr when none has the name.
  Printable* FindPrintable(const QString& name) const;

  // --- data --------------------------------------------------------------------------------
  // Without a pipeline, or with one without a data set, the detail prints once.
  DataPipeline* Pipeline() const { return pipeline_; }
  void SetPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }
  // A pipeline of the report's own over the data set.
  void SetDataSet(db::Query* dataSet);

  // --- events ------------------------------------------------------------------------------
  // Before each print run (each output, each preview refresh), before any band.
  std::function<void(Report&)> BeforePrint;
  std::function<void(Report&)> AfterPrint;

  // The date and time SysData prints; invalid (the default) takes the clock at each run.
  void SetPrintedAt(const QDateTime& at) { printedAt_ = at; }

  // --- output ------------------------------------------------------------------------------
  // Lays the report out into pages (runs the events and reads the data); the outputs call it.
  int Prepare();
  // Pages of the last preparation.
  int PageCount() const;
  // Forgets the prepared pages (done when a printable or band they may paint goes away).
  void DiscardPreparedPages();
  // Writes a PDF file with real text, fonts embedded as subsets; returns the page count.
  // No page (an empty report that does not print when empty) writes no file.
  int PrintToPdf(const QString& path);
  // Prints on the printer as it is set up, with the report's page set-up; returns the page count.
  int Print(QPrinter& printer);
  // Prints on the system's default printer, without a dialog.
  int Print();
  // One page of the last preparation as a picture at the given resolution (Prepare first).
  QImage RenderPage(int pageIndex, double dpi = 96) const;

  // The preview window: maximised, the whole page in view, print and save-as-PDF buttons.
  // The caller runs it (exec) and deletes it (include <QPrintPreviewDialog>) before the
  // report goes away.
  std::unique_ptr<QPrintPreviewDialog> CreatePreview(QWidget* parent = nullptr);
  // Prepares, then shows the preview modally; nothing when there is no page.
  void Preview(QWidget* parent = nullptr);
  // Asked by the preview's save button for the PDF file name; empty cancels. By default a
  // file dialog.
  std::function<QString(QWidget* parent)> AskPdfFileName;

 private:
  friend class PdfBook;
  void writePdf(const QString& path) const;
  void paintPage(QPainter& painter, int pageIndex) const;
  void printOn(QPrinter& printer);

  QString name_;
  QString title_;
  PageSetup page_;
  bool printIfEmpty_ = true;
  bool firstPageHeader_ = true;
  bool lastPageFooter_ = true;
  std::vector<std::unique_ptr<Band>> bands_;
  DataPipeline* pipeline_ = nullptr;
  std::unique_ptr<DataPipeline> ownPipeline_;
  QDateTime printedAt_;
  std::unique_ptr<detail::PreparedReport> prepared_;
};

// Several reports in one PDF file, each one's pages after the previous one's (a day's bank
// slips in one file). Each report keeps its own page set-up.
//
//   PdfBook book(path);
//   for (...) { fill(report); book.Append(report); }
//   book.Close();
class PdfBook {
 public:
  explicit PdfBook(const QString& path, const QString& title = {});
  ~PdfBook();
  PdfBook(const PdfBook&) = delete;
  PdfBook& operator=(const PdfBook&) = delete;

  // Prepares the report and adds its pages; returns how many it added.
  int Append(Report& report);
  int PageCount() const { return pages_; }
  // Finishes the file. A book without pages writes no file. Throws ReportError when the
  // file cannot be written.
  void Close();

 private:
  QString path_;
  QString title_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
};

}  // namespace zavik::report
