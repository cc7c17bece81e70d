#pragma once
// The printables a band can hold: fixed text, field text, memo, system data, picture,
// line and shape, check box. Add them with Band::Add<Label>("QRLabel1").
#include "platform/report/printable.h"

#include <QImage>
#include <QStringList>

namespace zavik::report {

class Label : public TextPrintable {
 public:
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption) { caption_ = caption; }
  QString PrintedText(const PrintContext& context) const override;

 private:
  QString caption_;
};

// The display text of a field on the current record. With a display format, numbers and
// dates follow it under the Brazilian conventions ("#,0.00;-#,0.00", "dd/mm/yyyy hh:nn");
// without one, the field's own display text.
class DataText : public TextPrintable, public DataAware {
 public:
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
  QString PrintedText(const PrintContext& context) const override;

 private:
  QString displayFormat_;
};

// Text of several lines, wrapped at the box's width: its own lines, or a field's text
// when a data field is named. Turn Stretch on to let it grow with its text.
class Memo : public TextPrintable, public DataAware {
 public:
  Memo();
  QStringList Lines() const { return lines_; }
  void SetLines(const QStringList& lines) { lines_ = lines; }
  void SetText(const QString& text) { lines_ = QStringList{text}; }
  QString PrintedText(const PrintContext& context) const override;

 private:
  QStringList lines_;
};

enum class SysDataKind { Date, Time, DateTime, PageNumber, PageCount, ReportTitle, DetailNumber };

// Data of the print itself: when it was printed, the page number, the number of pages,
// the report's title, the number of the detail. Text goes before the value ("Página: ").
class SysData : public TextPrintable {
 public:
  SysDataKind Kind() const { return kind_; }
  void SetKind(SysDataKind kind) { kind_ = kind; }
  QString Text() const { return text_; }
  void SetText(const QString& text) { text_ = text; }
  // For the date and time kinds ("dd/mm/yyyy hh:nn"); empty for the usual patterns.
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

  // The text on a page (the page number and count are known only once the report is laid out).
  QString TextOnPage(const detail::PageInfo& page) const;
  QString PrintedText(const PrintContext& context) const override;
  Placement Place(const PrintContext& context) override;

 private:
  bool dependsOnPage() const;
  SysDataKind kind_ = SysDataKind::Date;
  QString text_;
  QString displayFormat_;
};

enum class ImageFit {
  Clip,        // natural size (at 96 dpi) from the top left corner, cut at the box
  Center,      // natural size, centred in the box
  Stretch,     // fills the box
  KeepAspect,  // as large as the box allows, proportions kept, centred
};

// A picture: one given by the code (a logo, a bar code) or a field's bytes (a blob).
class Image : public Printable, public DataAware {
 public:
  QImage Picture() const { return picture_; }
  void SetPicture(const QImage& picture) { picture_ = picture; }
  // False when the file is not a picture Qt can read; the picture is then empty.
  bool LoadFromFile(const QString& path);
  void Clear() { picture_ = QImage(); }
  ImageFit Fit() const { return fit_; }
  void SetFit(ImageFit fit) { fit_ = fit; }
  // Smooth scaling; turn off for bar codes and QR codes, whose modules must stay sharp.
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool smooth) { smooth_ = smooth; }

  Placement Place(const PrintContext& context) override;

 private:
  QImage pictureFor(const PrintContext& context) const;
  QImage picture_;
  ImageFit fit_ = ImageFit::Clip;
  bool smooth_ = true;
};

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle, RoundedRectangle, Ellipse, TopAndBottomLines };

// Lines and boxes. A horizontal line runs across the middle of the box, a vertical one
// down its middle; a fill colour shades a box.
class Shape : public Printable {
 public:
  Shape();
  ShapeKind Kind() const { return kind_; }
  void SetKind(ShapeKind kind) { kind_ = kind; }
  double PenWidth() const { return penWidth_; }  // units
  void SetPenWidth(double width) { penWidth_ = width; }
  QColor PenColor() const { return penColor_; }
  void SetPenColor(const QColor& color) { penColor_ = color; }
  // Qt::DashLine for a line to cut along.
  Qt::PenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(Qt::PenStyle style) { penStyle_ = style; }
  // Invalid: hollow.
  QColor FillColor() const { return fillColor_; }
  void SetFillColor(const QColor& color) { fillColor_ = color; }

  Placement Place(const PrintContext& context) override;

 private:
  ShapeKind kind_ = ShapeKind::Rectangle;
  double penWidth_ = 1;
  QColor penColor_ = Qt::black;
  Qt::PenStyle penStyle_ = Qt::SolidLine;
  QColor fillColor_;
};

// A square box, crossed when checked, with an optional caption at its right. Checked by
// the code, or by a field: true, a number other than 0, or "S", "SIM", "T", "TRUE", "Y", "1".
class CheckBox : public TextPrintable, public DataAware {
 public:
  CheckBox();
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption) { caption_ = caption; }

  bool CheckedFor(const PrintContext& context) const;
  QString PrintedText(const PrintContext& context) const override;
  Placement Place(const PrintContext& context) override;

 private:
  bool checked_ = false;
  QString caption_;
};

}  // namespace zavik::report
