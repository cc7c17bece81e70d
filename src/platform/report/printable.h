#pragma once
// What a band prints: the common part of every printable (box in screen units, enabled,
// tag, background, alignment to the band) and of those that print text (font, automatic
// size, word wrap, stretch, the on-print hook that can change the text).
#include "platform/report/canvas.h"
#include "platform/report/units.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

namespace zavik::db {
class Field;
class Query;
}  // namespace zavik::db

namespace zavik::report {

class Band;
class Report;

// What a printable may read while its band is laid out.
struct PrintContext {
  const Report* report = nullptr;
  db::Query* dataSet = nullptr;  // the report's data set, on the record being printed
  double bandWidth = 0;
  int recordNumber = 0;  // of the detail being printed, from 1; 0 before the first
  QDateTime printedAt;
};

// A printable's box for this print and how it paints, relative to its band's corner.
struct Placement {
  QRectF box;
  detail::Drawing drawing;
};

class Printable {
 public:
  Printable();
  virtual ~Printable();
  Printable(const Printable&) = delete;
  Printable& operator=(const Printable&) = delete;

  Band* GetBand() const { return band_; }
  Report* GetReport() const;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }

  double Left() const { return box_.left(); }
  double Top() const { return box_.top(); }
  double Width() const { return box_.width(); }
  double Height() const { return box_.height(); }
  double Right() const { return box_.right(); }
  double Bottom() const { return box_.bottom(); }
  void SetLeft(double left) { box_.moveLeft(left); }
  void SetTop(double top) { box_.moveTop(top); }
  void SetWidth(double width) { box_.setWidth(width); }
  void SetHeight(double height) { box_.setHeight(height); }
  void SetBounds(double left, double top, double width, double height) { box_ = {left, top, width, height}; }

  // A disabled printable is not printed and takes no room.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Free for the report's code (a "loaded" flag, a column index).
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // Background: painted unless transparent or no colour was given.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color) { color_ = color; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  // Text alignment inside the box; with AlignToBand, also the box's place on the band
  // (left edge, right edge or centre), whatever its Left.
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  bool AlignToBand() const { return alignToBand_; }
  void SetAlignToBand(bool align) { alignToBand_ = align; }

  // Moves down by as much as the other printable of the band grew (and moved) in this print,
  // so what lies below a stretching memo is not overwritten.
  Printable* ShiftRelativeTo() const { return shiftRelativeTo_; }
  void SetShiftRelativeTo(Printable* other) { shiftRelativeTo_ = other; }

  // The box on a band of the given width, after the alignment to the band.
  QRectF DesignBox(double bandWidth) const;

  // Lays this printable out for the current record: the box it takes and its drawing.
  virtual Placement Place(const PrintContext& context) = 0;

 protected:
  // True when the box takes the size of the content, so that aligning to the band
  // anchors the content rather than the designed box.
  virtual bool SizesToContent() const { return false; }
  // The background colour to paint; invalid when none.
  QColor Background() const;

 private:
  friend class Band;
  Band* band_ = nullptr;
  QString name_;
  QRectF box_{0, 0, 65, 17};
  bool enabled_ = true;
  int tag_ = 0;
  QColor color_;
  bool transparent_ = false;
  Alignment alignment_ = Alignment::Left;
  bool alignToBand_ = false;
  Printable* shiftRelativeTo_ = nullptr;
};

class TextPrintable : public Printable {
 public:
  TextPrintable();

  QFont Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  void SetFontSize(double points) { font_.setPointSizeF(points); }
  void SetBold(bool bold) { font_.setBold(bold); }
  void SetFontFamily(const QString& family) { font_.setFamily(family); }
  QColor FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& color) { fontColor_ = color; }

  // The box takes the width of the text (the edge named by the alignment stays put).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
  // The box, and its band, grow down to show every line.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }

  // Called with the text about to print; may change it.
  std::function<void(TextPrintable&, QString& text)> OnPrint;

  // The text this printable prints for the current record, before OnPrint.
  virtual QString PrintedText(const PrintContext& context) const = 0;

  Placement Place(const PrintContext& context) override;

 protected:
  bool SizesToContent() const override { return autoSize_; }
  detail::TextStyle Style() const;
  // The text after OnPrint.
  QString TextToPrint(const PrintContext& context);

 private:
  QFont font_;
  QColor fontColor_ = Qt::black;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool stretch_ = false;
};

// A printable that reads a field of a data set: its own, or the report's when none is given.
class DataAware {
 public:
  db::Query* DataSet() const { return dataSet_; }
  void SetDataSet(db::Query* dataSet) { dataSet_ = dataSet; }
  QString DataField() const { return dataField_; }
  void SetDataField(const QString& fieldName) { dataField_ = fieldName; }

 protected:
  ~DataAware() = default;
  // The field on its current record; nullptr when no field is named or the data set is
  // missing or closed. Throws ReportError when the data set has no such field.
  db::Field* BoundField(const PrintContext& context, const QString& printableName) const;

 private:
  db::Query* dataSet_ = nullptr;
  QString dataField_;
};

}  // namespace zavik::report
