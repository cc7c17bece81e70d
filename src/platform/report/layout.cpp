#include "platform/report/layout.h"

#include "platform/report/report.h"

#include <algorithm>
#include <map>

namespace zavik::report::detail {

namespace {

// A band measured for one print: its height (grown by stretching printables) and drawings.
PlacedBand measureBand(Band& band, const PrintContext& context) {
  PlacedBand placed;
  placed.width = context.bandWidth;
  placed.color = band.Color();

  struct Item {
    Printable* printable;
    QRectF designed;
    Placement placement;
  };
  std::vector<Item> items;
  for (int i = 0; i < band.PrintableCount(); ++i) {
    Printable* printable = band.Printables(i);
    if (!printable->Enabled()) continue;
    items.push_back({printable, printable->DesignBox(context.bandWidth), printable->Place(context)});
  }

  // How far a printable moves down: the growth of the printable it follows, and so on up.
  std::map<const Printable*, const Item*> byPrintable;
  for (const Item& item : items) byPrintable[item.printable] = &item;
  auto shiftOf = [&](const Item& item) {
    double shift = 0;
    int hops = 0;  // a cycle of references ends here
    for (const Printable* above = item.printable->ShiftRelativeTo(); above && hops < 64; ++hops) {
      const auto found = byPrintable.find(above);
      if (found == byPrintable.end()) break;
      const Item& reference = *found->second;
      shift += std::max(0.0, reference.placement.box.bottom() - reference.designed.bottom());
      above = reference.printable->ShiftRelativeTo();
    }
    return shift;
  };

  double designedFoot = 0;
  double movedFoot = 0;
  for (const Item& item : items) {
    const double shift = shiftOf(item);
    const double foot = item.placement.box.bottom() + shift;
    designedFoot = std::max(designedFoot, item.designed.bottom());
    // Only what grew or moved can make the band taller; a printable designed past the
    // band's foot is cut there, as it was designed.
    if (foot > item.designed.bottom() + 0.01) movedFoot = std::max(movedFoot, foot);
    placed.drawings.push_back({shift, item.placement.drawing});
  }
  // The band grows to hold what went down, keeping the room it had below its lowest printable.
  const double padding = std::max(0.0, band.Height() - designedFoot);
  placed.height = std::max(band.Height(), movedFoot + padding);
  return placed;
}

class Layouter {
 public:
  Layouter(Report& report, PreparedReport& out) : report_(report), out_(out) {
    pageHeight_ = report.Page().PrintableHeight();
    bandWidth_ = report.Page().PrintableWidth();
    pipeline_ = report.Pipeline();
    if (pipeline_ && !pipeline_->DataSet()) pipeline_ = nullptr;
    footerRoom_ = designedFooterHeight();
  }

  void Run() {
    if (pipeline_) pipeline_->Begin();
    const bool empty = pipeline_ && pipeline_->IsEmpty();
    if (empty && !report_.PrintIfEmpty()) return;
    startPage();
    if (pipeline_) {
      for (; !pipeline_->Eof(); pipeline_->Next()) placeAll(BandKind::Detail);
    } else {
      placeAll(BandKind::Detail);
    }
    placeAll(BandKind::Summary);
    finishPage(true);
  }

 private:
  // Room the page footers take (their designed heights): the body stops above it.
  double designedFooterHeight() const {
    double height = 0;
    for (int i = 0; i < report_.BandCount(); ++i) {
      if (report_.Bands(i)->Kind() != BandKind::PageFooter) continue;
      for (const Band* band = report_.Bands(i); band && band->Enabled(); band = band->ChildBand())
        height += band->Height();
    }
    return height;
  }

  PrintContext context() const {
    PrintContext context;
    context.report = &report_;
    context.dataSet = pipeline_ ? pipeline_->DataSet() : nullptr;
    context.bandWidth = bandWidth_;
    context.recordNumber = pipeline_ ? pipeline_->RecordNumber() : 1;
    context.printedAt = out_.printedAt;
    return context;
  }

  void startPage() {
    out_.pages.emplace_back();
    cursor_ = 0;
    pageHasBody_ = false;
    if (out_.pages.size() > 1 || report_.FirstPageHeader()) placeAll(BandKind::PageHeader, false);
    if (out_.pages.size() == 1) placeAll(BandKind::Title, false);
    placeAll(BandKind::ColumnHeader, false);
  }

  void finishPage(bool last) {
    if (last && !report_.LastPageFooter()) return;
    std::vector<PlacedBand> footers;
    for (int i = 0; i < report_.BandCount(); ++i) {
      Band* band = report_.Bands(i);
      if (band->Kind() == BandKind::PageFooter) measureWithChildren(*band, footers);
    }
    double top = pageHeight_;
    for (const PlacedBand& footer : footers) top -= footer.height;
    for (PlacedBand& footer : footers) {
      footer.top = top;
      top += footer.height;
      out_.pages.back().bands.push_back(std::move(footer));
    }
  }

  // Runs the band's before-print event; measures it and its printed children.
  void measureWithChildren(Band& band, std::vector<PlacedBand>& measured) {
    for (Band* current = &band; current; current = current->ChildBand()) {
      if (!shouldPrint(*current)) return;
      measured.push_back(measureBand(*current, context()));
      if (current->AfterPrint) current->AfterPrint(*current);
    }
  }

  bool shouldPrint(Band& band) {
    if (!band.Enabled()) return false;
    bool print = true;
    if (band.BeforePrint) band.BeforePrint(band, print);
    return print;
  }

  // Every band of the kind, in the order they were added, each followed by its child.
  // Bands of the page frame (body false) never break the page.
  void placeAll(BandKind kind, bool body = true) {
    for (int i = 0; i < report_.BandCount(); ++i) {
      Band* band = report_.Bands(i);
      if (band->Kind() != kind) continue;
      for (Band* current = band; current; current = current->ChildBand())
        if (!place(*current, body)) break;
    }
  }

  // False when the band did not print (so neither does its child).
  bool place(Band& band, bool body) {
    if (!shouldPrint(band)) return false;
    PlacedBand placed = measureBand(band, context());
    // A body band that does not fit above the footers goes to a new page, unless the page
    // has no body yet (a band taller than a page prints cut rather than never).
    if (body && pageHasBody_ && cursor_ + placed.height > pageHeight_ - footerRoom_ + 0.01) {
      finishPage(false);
      startPage();
    }
    placed.top = cursor_;
    cursor_ += placed.height;
    if (body) pageHasBody_ = true;
    out_.pages.back().bands.push_back(std::move(placed));
    if (band.AfterPrint) band.AfterPrint(band);
    return true;
  }

  Report& report_;
  PreparedReport& out_;
  DataPipeline* pipeline_ = nullptr;
  double pageHeight_ = 0;
  double bandWidth_ = 0;
  double footerRoom_ = 0;
  double cursor_ = 0;
  bool pageHasBody_ = false;
};

// Puts the data set back however the layout ends.
class PipelineRun {
 public:
  explicit PipelineRun(DataPipeline* pipeline) : pipeline_(pipeline) {}
  ~PipelineRun() {
    if (pipeline_) pipeline_->End();
  }

 private:
  DataPipeline* pipeline_;
};

}  // namespace

PreparedReport LayOut(Report& report, const QDateTime& printedAt) {
  PreparedReport prepared;
  prepared.printedAt = printedAt;
  if (report.BeforePrint) report.BeforePrint(report);
  prepared.page = report.Page();
  prepared.title = report.Title();
  {
    PipelineRun run(report.Pipeline());
    Layouter(report, prepared).Run();
  }
  if (report.AfterPrint) report.AfterPrint(report);
  return prepared;
}

void PaintPage(QPainter& painter, const PreparedReport& report, int pageIndex) {
  Canvas canvas(painter);
  PageInfo info;
  info.number = pageIndex + 1;
  info.count = static_cast<int>(report.pages.size());
  info.printedAt = report.printedAt;
  info.title = report.title;
  for (const PlacedBand& band : report.pages.at(pageIndex).bands) {
    canvas.SetOrigin({0, band.top});
    canvas.Fill({0, 0, band.width, band.height}, band.color);
    for (const PlacedDrawing& placed : band.drawings) {
      canvas.SetOrigin({0, band.top + placed.shift});
      placed.drawing(canvas, info);
    }
  }
}

}  // namespace zavik::report::detail
