/*
 * Gives every printable its box on the band and its background, and lays text printables out for
 * the current record as a box plus a drawing to paint later. Text placement builds the style,
 * passes the text through OnPrint, lays it out in the design box and keeps the laid-out block
 * inside the drawing. Data-aware printables find their field here, in their own data set or the
 * report's.
 */
#include "platform/report/printable.h"

#include "platform/report/band.h"
#include "platform/report/report.h"

#include "platform/db/query.h"

namespace zavik::report {

Printable::Printable() = default;
Printable::~Printable() = default;

Report* Printable::GetReport() const { return band_ ? band_->GetReport() : nullptr; }

QRectF Printable::DesignBox(double bandWidth) const {
  if (!alignToBand_) return box_;
  // Content-sized printables anchor their content on the whole band.
  if (SizesToContent()) return {0, box_.top(), bandWidth, box_.height()};
  QRectF aligned = box_;
  // Example, a 100-unit box on a 718-unit band: Left puts it at 0, Right at 618 and Center at 309.
  // Top and height never change.
  switch (alignment_) {
    case Alignment::Left: aligned.moveLeft(0); break;
    case Alignment::Right: aligned.moveRight(bandWidth); break;
    case Alignment::Center: aligned.moveLeft((bandWidth - box_.width()) / 2); break;
  }
  return aligned;
}

// Invalid when transparent, and also when no colour was ever set, because a default QColor is
// invalid.
QColor Printable::Background() const { return transparent_ ? QColor() : color_; }

TextPrintable::TextPrintable() : font_(QStringLiteral("Arial")) { font_.setPointSizeF(10); }

detail::TextStyle TextPrintable::Style() const {
  detail::TextStyle style;
  style.font = font_;
  // No ligatures: "fi" must read back from the PDF as two letters, not as one glyph.
  style.font.setStyleStrategy(QFont::StyleStrategy(font_.styleStrategy() | QFont::PreferNoShaping));
  style.color = fontColor_;
  style.background = Background();
  style.alignment = GetAlignment();
  style.autoSize = autoSize_;
  style.wordWrap = wordWrap_;
  style.stretch = stretch_;
  return style;
}

QString TextPrintable::TextToPrint(const PrintContext& context) {
  QString text = PrintedText(context);
  // The hook runs on each Place call, so once for every record laid out, and may replace the text.
  if (OnPrint) OnPrint(*this, text);
  return text;
}

Placement TextPrintable::Place(const PrintContext& context) {
  const detail::TextStyle style = Style();
  detail::TextBlock block = detail::LayoutText(TextToPrint(context), style, DesignBox(context.bandWidth));
  // The box comes from the laid-out block, so automatic size or stretch can make it differ from
  // the design box. The drawing keeps the block and paints it without laying it out again.
  const QRectF box = block.box;
  return {box, [block = std::move(block), style](detail::Canvas& canvas, const detail::PageInfo&) {
            detail::PaintText(canvas, block, style);
          }};
}

db::Field* DataAware::BoundField(const PrintContext& context, const QString& printableName) const {
  // The printable's own data set wins over the report's. With neither of them, or with one that is
  // not active, no field is returned.
  db::Query* dataSet = dataSet_ ? dataSet_ : context.dataSet;
  if (dataField_.isEmpty() || !dataSet || !dataSet->Active()) return nullptr;
  db::Field* field = dataSet->FindField(dataField_);
  if (!field)
    throw ReportError(QStringLiteral("%1: the data set %2 has no field %3")
                          .arg(printableName, dataSet->Name(), dataField_));
  return field;
}

}  // namespace zavik::report
