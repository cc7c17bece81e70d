#pragma once
// Internal: how prepared pages are painted. A canvas maps screen units onto the device a
// painter draws on, and text is measured once, on a reference device of high resolution,
// so the layout is the same on a PDF file, a printer and the preview.
#include "platform/report/units.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace zavik::report::detail {

// What only the finished report knows: the page's number and the number of pages.
struct PageInfo {
  int number = 1;
  int count = 1;
  QDateTime printedAt;
  QString title;
};

class Canvas {
 public:
  explicit Canvas(QPainter& painter);
  QPainter& Painter() { return painter_; }
  // Where the band being painted starts, in units from the printable area's corner.
  void SetOrigin(const QPointF& origin) { origin_ = origin; }
  double Scale() const { return scale_; }
  QPointF Map(const QPointF& point) const { return (point + origin_) * scale_; }
  QRectF Map(const QRectF& rect) const {
    return {(rect.topLeft() + origin_) * scale_, rect.size() * scale_};
  }
  double Map(double length) const { return length * scale_; }
  void Fill(const QRectF& rect, const QColor& color);

 private:
  QPainter& painter_;
  QPointF origin_;
  double scale_;
};

// A printable as it prints on one page, painted relative to its band's corner.
using Drawing = std::function<void(Canvas&, const PageInfo&)>;

// Font metrics in units, measured on the reference device; cached per font.
class TextMeasurer {
 public:
  static TextMeasurer& Instance();
  double Width(const QFont& font, const QString& text);
  double Ascent(const QFont& font);
  double LineSpacing(const QFont& font);
  // The longest start of the text that fits in the width.
  QString FittingPrefix(const QFont& font, const QString& text, double width);
  // Lines of the paragraph broken at word boundaries (or anywhere in a long word).
  QStringList Wrap(const QFont& font, const QString& paragraph, double width);

 private:
  TextMeasurer();
  const QFontMetricsF& Metrics(const QFont& font);
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
  };
  std::vector<Entry> cache_;
};

struct TextStyle {
  QFont font;
  QColor color = Qt::black;
  QColor background;  // invalid: nothing painted behind the text
  Alignment alignment = Alignment::Left;
  bool autoSize = false;   // the box takes the width of the text
  bool wordWrap = false;   // long lines break at the box width
  bool stretch = false;    // the box grows down to show every line
};

struct TextLine {
  QString text;
  double x = 0;  // from the left of the box
};

struct TextBlock {
  QRectF box;
  std::vector<TextLine> lines;
  double ascent = 0;
  double lineSpacing = 0;
};

// Breaks, cuts and places the text in the box (units). An automatic size keeps the edge
// the alignment names: a right-aligned text keeps the box's right edge.
TextBlock LayoutText(const QString& text, const TextStyle& style, const QRectF& box);
void PaintText(Canvas& canvas, const TextBlock& block, const TextStyle& style);

}  // namespace zavik::report::detail
