#pragma once
// Paper, orientation and margins of a report. Sizes are in millimetres.
#include <QPageLayout>
#include <QSizeF>

namespace zavik::report {

enum class Paper { A4, Letter, Custom };
enum class Orientation { Portrait, Landscape };

struct Margins {
  double top = 10;
  double bottom = 10;
  double left = 10;
  double right = 10;
};

class PageSetup {
 public:
  Paper GetPaper() const { return paper_; }
  void SetPaper(Paper paper);
  // A paper of any size, given portrait (width below height).
  void SetCustomPaper(const QSizeF& portraitSizeMm);

  Orientation GetOrientation() const { return orientation_; }
  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  bool Landscape() const { return orientation_ == Orientation::Landscape; }

  const Margins& GetMargins() const { return margins_; }
  void SetMargins(const Margins& margins) { margins_ = margins; }
  void SetMargins(double allSides) { margins_ = {allSides, allSides, allSides, allSides}; }

  // The sheet as it lies, landscape turning width and height.
  QSizeF PaperSizeMm() const;
  double PrintableWidthMm() const;
  double PrintableHeightMm() const;
  // The width and height of the printable area in screen units, whole units.
  double PrintableWidth() const;
  double PrintableHeight() const;

  // What a QPdfWriter or QPrinter needs to print this page set-up.
  QPageLayout ToPageLayout() const;

 private:
  Paper paper_ = Paper::A4;
  QSizeF portraitSize_{210, 297};
  Orientation orientation_ = Orientation::Portrait;
  Margins margins_;
};

}  // namespace zavik::report
