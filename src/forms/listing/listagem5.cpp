#include "forms/listing/listagem5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <algorithm>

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

TF_Listagem5::TF_Listagem5() {
  SetName(QStringLiteral("F_Listagem5"));
  QRBand2->SetHeight(66);
  QRLabel1->SetTop(40);
  QRImage1->SetHeight(61);
  QRShape2->SetEnabled(false);
  for (report::Printable* text : {static_cast<report::Printable*>(QRLabel4), static_cast<report::Printable*>(QRLabel5),
                                  static_cast<report::Printable*>(QRSysData1), static_cast<report::Printable*>(QRLabel6),
                                  static_cast<report::Printable*>(QRSysData2)})
    text->SetTop(4);
  QRLabel5->SetLeft(393);
  QRSysData1->SetLeft(451);
  ShapeRodape->SetEnabled(false);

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
    addColumn(*dataSet, column.caption, column.fieldName, column.width,
              alignmentFor(dataSet->FindField(column.fieldName), kind));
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
  for (report::Printable* text : {static_cast<report::Printable*>(QRLabel5), static_cast<report::Printable*>(QRSysData1),
                                  static_cast<report::Printable*>(QRLabel6), static_cast<report::Printable*>(QRSysData2)})
    text->SetLeft(text->Left() + kLandscapeShift);
}

}  // namespace zavik::forms
