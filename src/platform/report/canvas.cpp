/*
 * Measures and lays out report text in units and paints it through a scaling canvas. Every
 * measurement uses one 1200 dpi QImage as the reference device, with font metrics cached per
 * thread, so the layout does not depend on the device that paints it later. LayoutText turns a
 * text and a style into a TextBlock: it splits paragraphs, wraps them if asked, cuts lines to the
 * box width, applies auto-size or stretch, and drops lines that do not fit. PaintText then draws
 * that block from baseline to baseline, and Canvas maps units to device pixels.
 */
#include "platform/report/canvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace zavik::report::detail {

namespace {

// The resolution of QPdfWriter: text measured here is placed exactly as the PDF shows it.
constexpr int kReferenceDpi = 1200;
// Multiplying a reference-device length by this turns it into units.
constexpr double kUnitsPerReferencePixel = kUnitsPerInch / kReferenceDpi;

QImage& referenceDevice() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // QImage stores resolution per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMetre = qRound(kReferenceDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

}  // namespace

// scale_ is device pixels per unit, taken from the horizontal logical resolution and applied to
// vertical lengths too.
Canvas::Canvas(QPainter& painter)
    : painter_(painter), scale_(painter.device()->logicalDpiX() / kUnitsPerInch) {}

void Canvas::Fill(const QRectF& rect, const QColor& color) {
  // An invalid or fully transparent colour paints nothing, which is how an unset background is
  // skipped.
  if (!color.isValid() || color.alpha() == 0) return;
  painter_.fillRect(Map(rect), color);
}

TextMeasurer& TextMeasurer::Instance() {
  // Each thread gets its own measurer, so cache_ needs no lock. Fonts are found by linear search
  // and never evicted.
  thread_local TextMeasurer measurer;
  return measurer;
}

TextMeasurer::TextMeasurer() = default;

const QFontMetricsF& TextMeasurer::Metrics(const QFont& font) {
  for (const Entry& entry : cache_)
    if (entry.font == font) return entry.metrics;
  cache_.push_back({font, QFontMetricsF(font, &referenceDevice())});
  return cache_.back().metrics;
}

double TextMeasurer::Width(const QFont& font, const QString& text) {
  return Metrics(font).horizontalAdvance(text) * kUnitsPerReferencePixel;
}

double TextMeasurer::Ascent(const QFont& font) { return Metrics(font).ascent() * kUnitsPerReferencePixel; }

double TextMeasurer::LineSpacing(const QFont& font) {
  return Metrics(font).lineSpacing() * kUnitsPerReferencePixel;
}

QString TextMeasurer::FittingPrefix(const QFont& font, const QString& text, double width) {
  // Binary search keeps fits as a prefix length known to fit and tooLong as one known not to,
  // until they are adjacent. With 10 characters of which 6 fit, the probes are 5 (fits), 7 (too
  // long) and 6 (fits), giving 6 characters. If not even one character fits, the result is empty.
  if (Width(font, text) <= width) return text;
  qsizetype fits = 0;
  qsizetype tooLong = text.size();
  while (tooLong - fits > 1) {
    const qsizetype middle = (fits + tooLong) / 2;
    if (Width(font, text.left(middle)) <= width)
      fits = middle;
    else
      tooLong = middle;
  }
  return text.left(fits);
}

QStringList TextMeasurer::Wrap(const QFont& font, const QString& paragraph, double width) {
  // An empty paragraph still yields one empty line, so a blank line keeps its height.
  if (paragraph.isEmpty()) return {QString()};
  QTextLayout layout(paragraph, font, &referenceDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width is converted back to reference pixels, with a floor of one unit so that a zero or
    // negative box width still gives a positive line width.
    line.setLineWidth(std::max(width, 1.0) / kUnitsPerReferencePixel);
    // The blank where a line broke does not print at its end.
    QString text = paragraph.mid(line.textStart(), line.textLength());
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    lines << text;
  }
  layout.endLayout();
  return lines;
}

namespace {

// For a box of 100 and a line of 40, right alignment gives 60 and centre gives 30.
double lineOffset(Alignment alignment, double boxWidth, double lineWidth) {
  switch (alignment) {
    case Alignment::Right: return boxWidth - lineWidth;
    case Alignment::Center: return (boxWidth - lineWidth) / 2;
    case Alignment::Left: break;
  }
  return 0;
}

QStringList paragraphsOf(const QString& text) {
  QString normalised = text;
  // The "\r\n" pair is replaced before a lone '\r', or each CRLF would become two breaks.
  // "a\r\nb\rc" gives three paragraphs.
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return normalised.split(u'\n');
}

// The box of an automatically sized text: as wide as its widest line, anchored at the edge
// (or centre) its alignment names.
QRectF autoSizedBox(const QRectF& box, Alignment alignment, double width) {
  QRectF sized = box;
  sized.setWidth(width);
  if (alignment == Alignment::Right) sized.moveRight(box.right());
  // For a box at left 20 and 100 wide holding text 40 wide, centring gives left 20 + (100 - 40) /
  // 2 = 50.
  if (alignment == Alignment::Center) sized.moveLeft(box.left() + (box.width() - width) / 2);
  return sized;
}

}  // namespace

TextBlock LayoutText(const QString& text, const TextStyle& style, const QRectF& box) {
  TextMeasurer& measurer = TextMeasurer::Instance();
  TextBlock block;
  block.ascent = measurer.Ascent(style.font);
  block.lineSpacing = measurer.LineSpacing(style.font);

  QStringList lines;
  for (const QString& paragraph : paragraphsOf(text)) {
    // Auto-sized text is never wrapped, because its box follows the text instead of limiting it.
    if (style.wordWrap && !style.autoSize)
      lines << measurer.Wrap(style.font, paragraph, box.width());
    else
      lines << paragraph;
  }

  std::vector<double> widths;
  widths.reserve(lines.size());
  double widest = 0;
  for (QString& line : lines) {
    // Only text that is not auto-sized is cut to the box width; auto-sized lines keep their full
    // width.
    if (!style.autoSize) line = measurer.FittingPrefix(style.font, line, box.width());
    widths.push_back(measurer.Width(style.font, line));
    widest = std::max(widest, widths.back());
  }

  block.box = style.autoSize ? autoSizedBox(box, style.alignment, widest) : box;
  const double needed = lines.size() * block.lineSpacing;
  // Stretch only grows the box: three lines at spacing 15 in a box 30 high give a height of 45.
  if (style.stretch && needed > block.box.height()) block.box.setHeight(needed);

  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A line whose foot would fall outside a box that does not grow is not printed; the
    // first line always is.
    if (i > 0 && (i + 1) * block.lineSpacing > block.box.height() + 0.01) break;
    block.lines.push_back({lines[i], lineOffset(style.alignment, block.box.width(), widths[i])});
  }
  return block;
}

void PaintText(Canvas& canvas, const TextBlock& block, const TextStyle& style) {
  canvas.Fill(block.box, style.background);
  QPainter& painter = canvas.Painter();
  painter.setFont(style.font);
  painter.setPen(style.color);
  // The first baseline sits one ascent below the box top, and each later line one line spacing
  // lower.
  double baseline = block.box.top() + block.ascent;
  for (const TextLine& line : block.lines) {
    // Empty lines draw nothing but still advance the baseline.
    if (!line.text.isEmpty())
      painter.drawText(canvas.Map(QPointF(block.box.left() + line.x, baseline)), line.text);
    baseline += block.lineSpacing;
  }
}

}  // namespace zavik::report::detail
