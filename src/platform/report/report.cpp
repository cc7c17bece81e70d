/*
 * Builds and outputs a banded report. The report owns its bands in the order they were added.
 * Prepare lays them out through detail::LayOut into a PreparedReport that is kept until the next
 * preparation or until it is discarded, and every output paints its pages from that prepared state
 * through paintPage. PrintToPdf and Print prepare afresh each time, printOn prepares only when
 * nothing is prepared, and RenderPage uses whatever is already prepared. PdfBook sends the pages
 * of several reports through one PDF writer that it creates on the first page.
 */
#include "platform/report/report.h"

#include "platform/report/layout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace zavik::report {

// Keeps the text as a QString as well, because what() only holds the converted std::string.
ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

Report::Report() = default;
Report::~Report() = default;

Band* Report::AddBand(BandKind kind) {
  // Child bands are refused here: they belong under a parent band, not in the report's own list.
  if (kind == BandKind::Child) throw ReportError(QStringLiteral("a child band is added to its parent band"));
  bands_.push_back(std::make_unique<Band>(this, kind));
  return bands_.back().get();
}

void Report::RemoveBand(Band* band) {
  // The prepared pages may still paint printables of this band, so they are dropped before the
  // band is destroyed.
  DiscardPreparedPages();
  // Destroys the band through its unique_ptr; a pointer the report does not hold removes nothing,
  // but the prepared pages are gone all the same.
  std::erase_if(bands_, [band](const auto& held) { return held.get() == band; });
}

Band* Report::FindBand(BandKind kind) const {
  // Bands are searched in the order AddBand added them, so the earliest band of the kind wins.
  for (const auto& band : bands_)
    if (band->Kind() == kind) return band.get();
  return nullptr;
}

Printable* Report::FindPrintable(const QString& name) const {
  for (const auto& band : bands_)
    if (Printable* found = band->FindPrintable(name)) return found;
  return nullptr;
}

void Report::SetDataSet(db::Query* dataSet) {
  // The report's own pipeline is created once and reused, so later calls only change its data set;
  // the call also replaces any pipeline given through SetPipeline.
  if (!ownPipeline_) ownPipeline_ = std::make_unique<DataPipeline>();
  ownPipeline_->SetDataSet(dataSet);
  pipeline_ = ownPipeline_.get();
}

int Report::Prepare() {
  // A fixed print time makes every page of every run show the same date; without one, each Prepare
  // reads the clock again.
  const QDateTime at = printedAt_.isValid() ? printedAt_ : QDateTime::currentDateTime();
  // The old pages are released before laying out, so if LayOut throws, PageCount reports 0 instead
  // of stale pages.
  prepared_.reset();
  prepared_ = std::make_unique<detail::PreparedReport>(detail::LayOut(*this, at));
  return PageCount();
}

int Report::PageCount() const { return prepared_ ? static_cast<int>(prepared_->pages.size()) : 0; }

void Report::DiscardPreparedPages() { prepared_.reset(); }

// Needs prepared pages and a valid index; the callers check PageCount before calling it.
void Report::paintPage(QPainter& painter, int pageIndex) const { detail::PaintPage(painter, *prepared_, pageIndex); }

int Report::PrintToPdf(const QString& path) {
  // An empty preparation writes no file at all and returns 0.
  if (Prepare() > 0) writePdf(path);
  return PageCount();
}

void Report::writePdf(const QString& path) const {
  QPdfWriter writer(path);
  // Uses the page set-up captured at preparation, not the current one of the report.
  writer.setPageLayout(prepared_->page.ToPageLayout());
  writer.setTitle(prepared_->title);
  writer.setCreator(QStringLiteral("ZAVIK"));
  QPainter painter;
  if (!painter.begin(&writer)) throw ReportError(QStringLiteral("cannot write the PDF file %1").arg(path));
  for (int page = 0; page < PageCount(); ++page) {
    // painter.begin has already opened the first page, so newPage is only needed between pages.
    if (page > 0) writer.newPage();
    paintPage(painter, page);
  }
  // Ending the painter finishes the file; a failure there is reported like a failure to open it.
  if (!painter.end()) throw ReportError(QStringLiteral("cannot write the PDF file %1").arg(path));
}

void Report::printOn(QPrinter& printer) {
  // Print has already prepared the report just before this call, so preparation only happens here
  // when nothing is prepared yet.
  if (!prepared_) Prepare();
  if (PageCount() == 0) return;
  printer.setPageLayout(prepared_->page.ToPageLayout());
  printer.setDocName(prepared_->title.isEmpty() ? name_ : prepared_->title);
  // With full-page mode off, the painter's origin is the printable area inside the margins, which
  // is where the page painting expects to start.
  printer.setFullPage(false);
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError(QStringLiteral("cannot print %1 on %2").arg(title_, printer.printerName()));
  for (int page = 0; page < PageCount(); ++page) {
    if (page > 0) printer.newPage();
    paintPage(painter, page);
  }
  painter.end();
}

int Report::Print(QPrinter& printer) {
  // Always prepares anew, so the data is read again even when pages are already prepared.
  Prepare();
  printOn(printer);
  return PageCount();
}

int Report::Print() {
  QPrinter printer(QPrinter::HighResolution);
  return Print(printer);
}

PdfBook::PdfBook(const QString& path, const QString& title) : path_(path), title_(title) {}

PdfBook::~PdfBook() {
  if (painter_ && painter_->isActive()) painter_->end();
}

int PdfBook::Append(Report& report) {
  // Each Append prepares the report again, so one Report can be refilled and appended many times.
  const int pages = report.Prepare();
  for (int page = 0; page < pages; ++page) {
    // Each page takes its own report's layout, so reports on different paper keep their own size
    // in the same file.
    const QPageLayout layout = report.prepared_->page.ToPageLayout();
    // The writer and painter are only created when the first page arrives; appending reports
    // without pages creates no file.
    if (!writer_) {
      writer_ = std::make_unique<QPdfWriter>(path_);
      writer_->setPageLayout(layout);
      // The book's title, when given, overrides that of the first report.
      writer_->setTitle(title_.isEmpty() ? report.prepared_->title : title_);
      writer_->setCreator(QStringLiteral("ZAVIK"));
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(writer_.get())) throw ReportError(QStringLiteral("cannot write the PDF file %1").arg(path_));
    } else {
      // The layout is set before newPage so that the new page already has the right size.
      writer_->setPageLayout(layout);
      writer_->newPage();
    }
    report.paintPage(*painter_, page);
    ++pages_;
  }
  // Returns this report's page count; pages_ keeps the running total for the whole book.
  return pages;
}

void PdfBook::Close() {
  // Without a page there is no active painter, so nothing is written; a second Close, or the
  // destructor after Close, also finds the painter inactive.
  if (!painter_ || !painter_->isActive()) return;
  if (!painter_->end()) throw ReportError(QStringLiteral("cannot write the PDF file %1").arg(path_));
}

QImage Report::RenderPage(int pageIndex, double dpi) const {
  if (pageIndex < 0 || pageIndex >= PageCount()) return {};
  const PageSetup& page = prepared_->page;
  // At 96 dpi this gives about 3.78 dots per mm, so an A4 sheet of 210 × 297 mm becomes a picture
  // of 794 × 1123 pixels.
  const double dotsPerMm = dpi / 25.4;
  QImage image((page.PaperSizeMm() * dotsPerMm).toSize(), QImage::Format_RGB32);
  // Records the resolution in the picture, for example 3780 dots per metre at 96 dpi.
  image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
  image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Moves the origin to the top-left margin, the same origin a printer gives with full-page mode
  // off.
  painter.translate(page.GetMargins().left * dotsPerMm, page.GetMargins().top * dotsPerMm);
  paintPage(painter, pageIndex);
  return image;
}

}  // namespace zavik::report
