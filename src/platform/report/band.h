#pragma once
// A horizontal strip of the page that prints its printables: once per page (page header
// and footer, column header), once per report (title, summary) or once per record
// (detail). A child band prints right after its parent, each time the parent prints.
#include "platform/report/printable.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zavik::report {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter, Child };

class Band {
 public:
  Band(Report* report, BandKind kind);
  ~Band();
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  Report* GetReport() const { return report_; }
  BandKind Kind() const { return kind_; }
  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }

  // The printable width of the page, in units (718 on A4 portrait with 10 mm margins).
  double Width() const;
  // The designed height; a band with stretching printables can print taller.
  double Height() const { return height_; }
  void SetHeight(double height) { height_ = height; }
  // Background of the whole band; invalid (the default) paints nothing.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color) { color_ = color; }
  // A disabled band does not print, nor do its children.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // --- printables, painted in this order (later ones on top) ----------------------------
  template <class T>
  T* Add(const QString& name = {}) {
    auto printable = std::make_unique<T>();
    printable->SetName(name);
    T* added = printable.get();
    Insert(std::move(printable));
    return added;
  }
  Printable* Insert(std::unique_ptr<Printable> printable);
  // Takes the printable off the band (to move it to another, or to drop it).
  std::unique_ptr<Printable> Take(Printable* printable);
  void Remove(Printable* printable) { Take(printable); }
  int PrintableCount() const { return static_cast<int>(printables_.size()); }
  Printable* Printables(int index) const { return printables_.at(index).get(); }
  Printable* FindPrintable(const QString& name) const;
  void SendToBack(Printable* printable);
  void BringToFront(Printable* printable);

  // --- child band ------------------------------------------------------------------------
  Band* ChildBand() const { return child_.get(); }
  Band* AddChildBand();
  Band* Parent() const { return parent_; }

  // Before each print of the band, on the record it prints; clearing printBand skips it
  // (and its child) this time.
  std::function<void(Band&, bool& printBand)> BeforePrint;
  std::function<void(Band&)> AfterPrint;

 private:
  Report* report_;
  BandKind kind_;
  QString name_;
  double height_ = 40;
  QColor color_;
  bool enabled_ = true;
  std::vector<std::unique_ptr<Printable>> printables_;
  std::unique_ptr<Band> child_;
  Band* parent_ = nullptr;
};

}  // namespace zavik::report
