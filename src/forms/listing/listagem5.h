#pragma once
// The listing of a screen's grid: the page frame plus a column header band with one title
// per grid column and a detail band with one field per column, laid left to right at the
// columns' screen widths. A listing too wide for a portrait page turns to landscape; a
// column that fits on no page is left out.
#include "forms/listing/relatorio_default5.h"

#include "platform/ui/data_grid.h"

namespace zavik::forms {

// How a grid shows its columns (ui::GridKind) decides what the listing takes from it:
//  - Grid: a plain data grid: every column; only number fields right-aligned;
//  - TableView: every column, hidden ones too; numbers, texts and dates right-aligned;
//  - BandedView: only the visible columns; alignment as for TableView.
using ui::GridKind;

class TF_Listagem5 : public TF_Relatorio_Default5 {
 public:
  TF_Listagem5();

  // Binds the report to the grid's data set and lays out its columns. A grid without a
  // data set adds nothing (the frame still prints).
  void CriaRelatorio(const ui::DataGrid& grid, GridKind kind = GridKind::Grid);

  // How far the footer texts move right when the page turns to landscape.
  static constexpr double kLandscapeShift = 328;

  report::Band* ColumnHeaderBand1 = nullptr;
  report::Band* DetailBand1 = nullptr;

 private:
  void addColumn(db::Query& dataSet, const QString& caption, const QString& fieldName, int width,
                 report::Alignment alignment);
  void turnToLandscape();
  void widenCutColumns(db::Query& dataSet);
};

}  // namespace zavik::forms
