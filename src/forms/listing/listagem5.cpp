#include "forms/listing/listagem5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zavik::forms {

namespace {

constexpr double kColumnGap = 10;
constexpr double kTextSize = 8;

bool isNumber(db::DataType type) { return type == db::DataType::Float || type == db::DataType::Integer; }

// Plain grids right-align numbers only; the views also texts and dates.
report::Alignment alignmentFor(const db::Field* field, GridKind kind) {
  if (!field) return report::Alignment::Left;
  const db::DataType type = field->GetDataType();
  const bool right = isNumber(type) || (kind != GridKind::Grid &&
                                        (type == db::DataType::String || type == db::DataType::DateTime));
  return right ? report::Alignment::Right : report::Alignment::Left;
}

// Left of the next printable: past the largest right edge on the band, or 1 on an empty band.
double nextFreeLeft(const report::Band& band) {
  if (band.PrintableCount() == 0) return 1;
  double right = 0;
  for (int i = 0; i < band.PrintableCount(); ++i) right = std::max(right, band.Printables(i)->Right());
  return right + kColumnGap;
}

template <class Text>
Text* addText(report::Band& band, const QString& name, int width, report::Alignment alignment) {
  const double left = nextFreeLeft(band);
  auto* text = band.Add<Text>(name);
  text->SetLeft(left);
  text->SetAutoSize(false);
  text->SetWidth(width);
  text->SetAlignment(alignment);
  text->SetFontSize(kTextSize);
  return text;
}

}  // namespace

// A text's width in report units (a 96 dpi screen's pixels), whatever the screen here.
double textWidth(const QFont& font, const QString& text) {
  QFont measured = font;
  measured.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
  return QFontMetricsF(measured).horizontalAdvance(text);
}

// A column widened to show its longest text never grows past this.
constexpr double kMaxNeededWidth = 420;

TF_Listagem5::TF_Listagem5() {
  SetName(QStringLiteral("F_Listagem5"));
  QRBand2->SetHeight(66);
  QRLabel1->SetTop(40);
  QRImage1->SetHeight(61);
  // The header line runs under the title, the footer is the frame's own, line included:
  // every report of the library ends its pages the same way.
  QRShape2->SetTop(64);

  ColumnHeaderBand1 = AddBand(report::BandKind::ColumnHeader);
  ColumnHeaderBand1->SetName(QStringLiteral("ColumnHeaderBand1"));
  ColumnHeaderBand1->SetHeight(20);
  ColumnHeaderBand1->SetColor(QColor(192, 192, 192));
  DetailBand1 = AddBand(report::BandKind::Detail);
  DetailBand1->SetName(QStringLiteral("DetailBand1"));
  DetailBand1->SetHeight(17);
  DetailBand1->SetColor(Qt::white);
}

void TF_Listagem5::CriaRelatorio(const ui::DataGrid& grid, GridKind kind) {
  db::Query* dataSet = grid.dataSource() ? grid.dataSource()->DataSet() : nullptr;
  if (!dataSet) return;
  SetDataSet(dataSet);
  for (int i = 0; i < grid.columnCount(); ++i) {
    const ui::GridColumn& column = grid.column(i);
    if (kind == GridKind::BandedView && !column.visible) continue;
    // The width the user sees the column with when he dragged it, else the designed one.
    addColumn(*dataSet, column.caption, column.fieldName, grid.chosenWidth(i),
              alignmentFor(dataSet->FindField(column.fieldName), kind));
  }
  widenCutColumns(*dataSet);
}

// What is left of the band goes to the columns whose title or longest value the screen
// width would cut, each up to what it needs: no text is cut while the page has room.
void TF_Listagem5::widenCutColumns(db::Query& dataSet) {
  const int count = DetailBand1->PrintableCount();
  if (count == 0) return;
  QList<double> missing(count, 0);
  double totalMissing = 0;
  for (int i = 0; i < count; ++i) {
    auto* title = static_cast<report::Label*>(ColumnHeaderBand1->Printables(i));
    auto* data = static_cast<report::DataText*>(DetailBand1->Printables(i));
    double need = textWidth(title->Font(), title->Caption());
    if (const db::Field* field = dataSet.FindField(data->DataField())) {
      for (int row = 0; row < dataSet.RecordCount(); ++row)
        need = std::max(need, textWidth(data->Font(), field->DisplayTextOf(dataSet.ValueAt(row, field->Index()))));
    }
    missing[i] = std::max(0.0, std::min(need + 4, kMaxNeededWidth) - data->Width());
    totalMissing += missing[i];
  }
  const double room = DetailBand1->Width() - DetailBand1->Printables(count - 1)->Right();
  if (room <= 0 || totalMissing <= 0) return;
  const double share = std::min(1.0, room / totalMissing);
  double left = DetailBand1->Printables(0)->Left();
  for (int i = 0; i < count; ++i) {
    report::Printable* title = ColumnHeaderBand1->Printables(i);
    report::Printable* data = DetailBand1->Printables(i);
    const double width = std::floor(data->Width() + missing[i] * share);
    for (report::Printable* printable : {title, data}) {
      printable->SetLeft(left);
      printable->SetWidth(width);
    }
    left += width + kColumnGap;
  }
}

void TF_Listagem5::addColumn(db::Query& dataSet, const QString& caption, const QString& fieldName, int width,
                             report::Alignment alignment) {
  auto* title = addText<report::Label>(*ColumnHeaderBand1, QString(), width, alignment);
  title->SetCaption(caption);
  title->SetTop(3);
  title->SetHeight(15);
  title->SetBold(true);
  title->SetTransparent(true);

  auto* data = addText<report::DataText>(*DetailBand1, QString(), width, alignment);
  data->SetLeft(title->Left());
  data->SetWidth(title->Width());
  data->SetTop(1);
  data->SetHeight(15);
  data->SetDataSet(&dataSet);
  data->SetDataField(fieldName);

  if (data->Right() > DetailBand1->Width() && !Page().Landscape()) turnToLandscape();
  if (data->Right() > DetailBand1->Width()) {
    ColumnHeaderBand1->Remove(title);
    DetailBand1->Remove(data);
  }
}

void TF_Listagem5::turnToLandscape() {
  Page().SetOrientation(report::Orientation::Landscape);
  PlaceTitle();
  for (report::Printable* text : {static_cast<report::Printable*>(QRLabel5), static_cast<report::Printable*>(QRSysData1),
                                  static_cast<report::Printable*>(QRLabel6), static_cast<report::Printable*>(QRSysData2)})
    text->SetLeft(text->Left() + kLandscapeShift);
}

}  // namespace zavik::forms
