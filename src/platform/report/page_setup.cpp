/*
 * Keeps paper, orientation and margins in millimetres and derives from them the printable area the
 * layout works in and the QPageLayout a printer or PDF writer takes. The size is stored portrait
 * and turned only when read, so changing orientation never alters it.
 */
#include "platform/report/page_setup.h"

#include "platform/report/units.h"

#include <QMarginsF>
#include <QPageSize>

#include <cmath>

namespace zavik::report {

void PageSetup::SetPaper(Paper paper) {
  paper_ = paper;
  // Custom leaves the stored size as it is; only SetCustomPaper gives a custom paper a new size.
  if (paper == Paper::A4) portraitSize_ = {210, 297};
  if (paper == Paper::Letter) portraitSize_ = {215.9, 279.4};
}

void PageSetup::SetCustomPaper(const QSizeF& portraitSizeMm) {
  paper_ = Paper::Custom;
  portraitSize_ = portraitSizeMm;
}

QSizeF PageSetup::PaperSizeMm() const { return Landscape() ? portraitSize_.transposed() : portraitSize_; }

double PageSetup::PrintableWidthMm() const { return PaperSizeMm().width() - margins_.left - margins_.right; }

double PageSetup::PrintableHeightMm() const { return PaperSizeMm().height() - margins_.top - margins_.bottom; }

// Whole units, as the layouts count them (190 mm is 718 units, not 718.1).
double PageSetup::PrintableWidth() const { return std::floor(millimetresToUnits(PrintableWidthMm()) + 1e-6); }

// The small epsilon keeps a conversion that lands just under a whole number, such as 717.9999999,
// from flooring one unit short; the width is counted the same way.
double PageSetup::PrintableHeight() const { return std::floor(millimetresToUnits(PrintableHeightMm()) + 1e-6); }

QPageLayout PageSetup::ToPageLayout() const {
  QPageSize size;
  // Standard papers go by their Qt id. A custom size is passed in portrait millimetres with
  // ExactMatch, so Qt keeps it as given, and QPageLayout applies the orientation.
  if (paper_ == Paper::A4)
    size = QPageSize(QPageSize::A4);
  else if (paper_ == Paper::Letter)
    size = QPageSize(QPageSize::Letter);
  else
    size = QPageSize(portraitSize_, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
  const QMarginsF margins(margins_.left, margins_.top, margins_.right, margins_.bottom);
  return QPageLayout(size, Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter);
}

}  // namespace zavik::report
