/*
 * Implements the concrete printables: plain and data-bound text, memos, report and page data,
 * pictures, shapes and check boxes. Each Place works out the box from DesignBox and reads any
 * bound field for the current record. It then copies every value it needs into a drawing lambda,
 * which is painted later on its page, so changes made to the printable after layout do not alter
 * what prints. Only page number and page count wait until paint time, when the page is known.
 */
#include "platform/report/printables.h"

#include "platform/report/report.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/display_format.h"


#include <algorithm>

namespace zavik::report {

using detail::Canvas;
using detail::PageInfo;

// --- Label ---------------------------------------------------------------------------------

QString Label::PrintedText(const PrintContext&) const { return caption_; }

// --- DataText ------------------------------------------------------------------------------

namespace {

QString formattedValue(const db::Field& field, const QString& pattern) {
  // A null field prints empty. With no pattern the field's own display text is used, and only
  // float, integer and date-time fields apply a pattern.
  if (field.IsNull()) return {};
  if (pattern.isEmpty()) return field.DisplayText();
  switch (field.GetDataType()) {
    case db::DataType::Float: return ui::formatFloat(pattern, field.AsFloat());
    case db::DataType::Integer: return ui::formatDecimalText(pattern, QString::number(field.AsInteger()));
    case db::DataType::DateTime: return ui::formatDateTime(pattern, field.AsDateTime());
    default: return field.DisplayText();
  }
}

}  // namespace

QString DataText::PrintedText(const PrintContext& context) const {
  const db::Field* field = BoundField(context, Name());
  return field ? formattedValue(*field, displayFormat_) : QString();
}

// --- Memo ----------------------------------------------------------------------------------

Memo::Memo() {
  // A fixed width with wrapping, so long text breaks into lines instead of widening the box.
  SetAutoSize(false);
  SetWordWrap(true);
}

QString Memo::PrintedText(const PrintContext& context) const {
  // With no field named, the stored lines are joined by newlines. With a field, its whole string
  // is printed, and a null field prints empty.
  if (DataField().isEmpty()) return lines_.join(u'\n');
  const db::Field* field = BoundField(context, Name());
  return field && !field->IsNull() ? field->AsString() : QString();
}

// --- SysData -------------------------------------------------------------------------------

QString SysData::TextOnPage(const PageInfo& page) const {
  auto dated = [&](const char* usualPattern) {
    const QString pattern = displayFormat_.isEmpty() ? QString::fromLatin1(usualPattern) : displayFormat_;
    return ui::formatDateTime(pattern, page.printedAt);
  };
  QString value;
  switch (kind_) {
    case SysDataKind::Date: value = dated("dd/mm/yyyy"); break;
    case SysDataKind::Time: value = dated("hh:nn:ss"); break;
    case SysDataKind::DateTime: value = dated("dd/mm/yyyy hh:nn:ss"); break;
    case SysDataKind::PageNumber: value = QString::number(page.number); break;
    case SysDataKind::PageCount: value = QString::number(page.count); break;
    case SysDataKind::ReportTitle: value = page.title; break;
    case SysDataKind::DetailNumber: break;  // known at layout time, see PrintedText
  }
  // The fixed text is a prefix: a text_ of "Page " with page number 3 gives "Page 3".
  return text_ + value;
}

QString SysData::PrintedText(const PrintContext& context) const {
  // recordNumber is 0 before the first detail, so a detail number printed outside details reads as
  // the prefix followed by 0.
  if (kind_ == SysDataKind::DetailNumber) return text_ + QString::number(context.recordNumber);
  // Only the date and title are filled in here. Page-dependent kinds never reach this path from
  // Place, which defers them to paint time.
  PageInfo page;
  page.printedAt = context.printedAt;
  page.title = context.report ? context.report->Title() : QString();
  return TextOnPage(page);
}

bool SysData::dependsOnPage() const { return kind_ == SysDataKind::PageNumber || kind_ == SysDataKind::PageCount; }

Placement SysData::Place(const PrintContext& context) {
  // Any other kind is laid out once now, like ordinary text.
  if (!dependsOnPage()) return TextPrintable::Place(context);
  // The page number is known only when the page is painted; the box is laid out then.
  const detail::TextStyle style = Style();
  const QRectF designBox = DesignBox(context.bandWidth);
  // The hook is copied as it stands at layout time. The drawing also keeps this, so the printable
  // must outlive the prepared pages that paint it.
  auto hook = OnPrint;
  auto drawing = [this, style, designBox, hook](Canvas& canvas, const PageInfo& page) {
    QString text = TextOnPage(page);
    if (hook) hook(*this, text);
    detail::PaintText(canvas, detail::LayoutText(text, style, designBox), style);
  };
  // The box stays the design box because the text is not known until the page is painted.
  return {designBox, drawing};
}

// --- Image ---------------------------------------------------------------------------------

bool Image::LoadFromFile(const QString& path) {
  // An unreadable file leaves a null picture, which drops any picture loaded before.
  picture_ = QImage(path);
  return !picture_.isNull();
}

QImage Image::pictureFor(const PrintContext& context) const {
  if (DataField().isEmpty()) return picture_;
  const db::Field* field = BoundField(context, Name());
  if (!field || field->IsNull()) return {};
  // Bytes that QImage cannot decode give a null image, and then only the background is painted.
  return QImage::fromData(field->AsBlob());
}

namespace {

// Natural size: a pixel per unit unless the picture says its resolution.
QSizeF naturalSize(const QImage& picture) {
  // Dots per metre times 0.0254 gives dots per inch. Without a stored resolution the dpi equals
  // kUnitsPerInch, so each pixel takes one unit.
  const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : kUnitsPerInch;
  const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : kUnitsPerInch;
  // Example: 600 pixels at 300 dpi come out as two inches' worth of units.
  return {picture.width() * kUnitsPerInch / dpiX, picture.height() * kUnitsPerInch / dpiY};
}

QRectF targetRect(const QRectF& box, const QSizeF& natural, ImageFit fit) {
  switch (fit) {
    case ImageFit::Stretch: return box;
    // At natural size from the top-left corner; whatever extends past the box is cut by the clip
    // in Place.
    case ImageFit::Clip: return {box.topLeft(), natural};
    case ImageFit::Center: {
      QRectF target({}, natural);
      target.moveCenter(box.center());
      return target;
    }
    case ImageFit::KeepAspect: {
      // Scaled to fit inside the box and then centred: a 200 by 100 picture in a 100 by 100 box
      // becomes 100 by 50, 25 units below the box top.
      QRectF target({}, natural.scaled(box.size(), Qt::KeepAspectRatio));
      target.moveCenter(box.center());
      return target;
    }
  }
  return box;
}

}  // namespace

Placement Image::Place(const PrintContext& context) {
  const QRectF box = DesignBox(context.bandWidth);
  const QImage picture = pictureFor(context);
  const QColor background = Background();
  const ImageFit fit = fit_;
  const bool smooth = smooth_;
  return {box, [=](Canvas& canvas, const PageInfo&) {
            canvas.Fill(box, background);
            if (picture.isNull()) return;
            QPainter& painter = canvas.Painter();
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            // IntersectClip keeps any clip already on the painter and cuts the picture to the box
            // on top of it.
            painter.setClipRect(canvas.Map(box), Qt::IntersectClip);
            // Uses the same tables of characters as a sheet of paper...
            painter.drawImage(canvas.Map(targetRect(box, naturalSize(picture), fit)), picture);
            painter.restore();
          }};
}

// --- Shape ---------------------------------------------------------------------------------

Shape::Shape() { SetTransparent(true); }

namespace {

void paintShape(Canvas& canvas, ShapeKind kind, const QRectF& box, const QPen& pen, const QBrush& brush) {
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setPen(pen);
  painter.setBrush(brush);
  const QRectF rect = canvas.Map(box);
  switch (kind) {
    case ShapeKind::HorizontalLine:
      // Both lines run through the middle of the box, so its height or width only places the line.
      painter.drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
      break;
    case ShapeKind::VerticalLine:
      painter.drawLine(QLineF(rect.center().x(), rect.top(), rect.center().x(), rect.bottom()));
      break;
    case ShapeKind::TopAndBottomLines:
      painter.drawLine(QLineF(rect.topLeft(), rect.topRight()));
      painter.drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
      break;
    case ShapeKind::Rectangle: painter.drawRect(rect); break;
    case ShapeKind::RoundedRectangle: {
      // Corner radius is an eighth of the shorter side: an 80 by 40 box gets a radius of 5.
      const double radius = std::min(rect.width(), rect.height()) / 8;
      painter.drawRoundedRect(rect, radius, radius);
      break;
    }
    case ShapeKind::Ellipse: painter.drawEllipse(rect); break;
  }
  painter.restore();
}

}  // namespace

Placement Shape::Place(const PrintContext& context) {
  const QRectF box = DesignBox(context.bandWidth);
  const ShapeKind kind = kind_;
  const double penWidth = penWidth_;
  const QColor penColor = penColor_;
  const Qt::PenStyle penStyle = penStyle_;
  const QColor fill = fillColor_;
  const QColor background = Background();
  return {box, [=](Canvas& canvas, const PageInfo&) {
            canvas.Fill(box, background);
            // A pen width of 0 means no outline. The flat cap makes lines end exactly at the box
            // edges, and the width is mapped like any length.
            const QPen pen = penWidth > 0 ? QPen(penColor, canvas.Map(penWidth), penStyle, Qt::FlatCap)
                                          : QPen(Qt::NoPen);
            // With no fill colour set, the inside is left unpainted.
            paintShape(canvas, kind, box, pen, fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
          }};
}

// --- CheckBox ------------------------------------------------------------------------------

CheckBox::CheckBox() { SetAutoSize(false); }

namespace {

bool meansTrue(const db::Field& field) {
  // Null counts as unchecked. Numbers are checked when non-zero, and booleans are read as they
  // are.
  if (field.IsNull()) return false;
  switch (field.GetDataType()) {
    case db::DataType::Boolean: return field.AsBoolean();
    case db::DataType::Float:
    case db::DataType::Integer: return field.AsFloat() != 0;
    default: break;
  }
  static const QStringList yes{QStringLiteral("S"), QStringLiteral("SIM"), QStringLiteral("T"),
                               QStringLiteral("TRUE"), QStringLiteral("Y"), QStringLiteral("1")};
  // Other types are compared after trimming and ignoring case, so " sim " is checked while "no" is
  // not.
  return yes.contains(field.AsString().trimmed(), Qt::CaseInsensitive);
}

}  // namespace

bool CheckBox::CheckedFor(const PrintContext& context) const {
  if (DataField().isEmpty()) return checked_;
  const db::Field* field = BoundField(context, Name());
  // A field that cannot be read, because the data set is missing or closed, prints unchecked.
  return field && meansTrue(*field);
}

QString CheckBox::PrintedText(const PrintContext&) const { return caption_; }

Placement CheckBox::Place(const PrintContext& context) {
  const QRectF box = DesignBox(context.bandWidth);
  const bool checked = CheckedFor(context);
  const detail::TextStyle style = Style();
  // The square is as tall as a line of the caption's font, at most the box's height.
  const double side = std::min(box.height(), detail::TextMeasurer::Instance().LineSpacing(style.font));
  // Example: a 17-unit box with a 14-unit line spacing gives a 14-unit square, centred 1.5 units
  // below the box top.
  const QRectF square(box.left(), box.top() + (box.height() - side) / 2, side, side);
  detail::TextStyle captionStyle = style;
  // The whole box is filled once in the drawing, so the caption paints no background of its own.
  captionStyle.background = QColor();
  // The caption starts a third of the square's side past it. Its width never goes below 0 when the
  // box is narrower than the square.
  const QRectF captionBox(square.right() + side / 3, box.top(), std::max(0.0, box.right() - square.right() - side / 3),
                          box.height());
  const QString caption = TextToPrint(context);
  const detail::TextBlock captionBlock = detail::LayoutText(caption, captionStyle, captionBox);
  return {box, [=](Canvas& canvas, const PageInfo&) {
            canvas.Fill(box, style.background);
            QPainter& painter = canvas.Painter();
            painter.save();
            painter.setPen(QPen(style.color, canvas.Map(1.0)));
            painter.setBrush(Qt::NoBrush);
            const QRectF mapped = canvas.Map(square);
            painter.drawRect(mapped);
            if (checked) {
              // The cross is inset by a fifth of the square on every side and drawn with a heavier
              // pen than the frame.
              const double inset = mapped.width() / 5;
              const QRectF cross = mapped.adjusted(inset, inset, -inset, -inset);
              painter.setPen(QPen(style.color, canvas.Map(1.5)));
              painter.drawLine(cross.topLeft(), cross.bottomRight());
              painter.drawLine(cross.topRight(), cross.bottomLeft());
            }
            painter.restore();
            if (!caption.isEmpty()) detail::PaintText(canvas, captionBlock, captionStyle);
          }};
}

}  // namespace zavik::report
