/*
 * Owns a band's printables in paint order and at most one child band. Insert and Take keep each
 * printable's band_ pointer in step with the list. Take also clears every shift reference to the
 * removed printable and asks the report to drop its prepared pages. Reordering only rotates the
 * vector, and ownership stays with the band.
 */
#include "platform/report/band.h"

#include "platform/report/report.h"

#include <algorithm>

namespace zavik::report {

Band::Band(Report* report, BandKind kind) : report_(report), kind_(kind) {}

Band::~Band() = default;

// A band without a report has no page and reports width 0.
double Band::Width() const { return report_ ? report_->Page().PrintableWidth() : 0; }

// The printable is appended, so it paints last, on top of the others.
Printable* Band::Insert(std::unique_ptr<Printable> printable) {
  printable->band_ = this;
  printables_.push_back(std::move(printable));
  return printables_.back().get();
}

std::unique_ptr<Printable> Band::Take(Printable* printable) {
  const auto found = std::find_if(printables_.begin(), printables_.end(),
                                  [printable](const auto& held) { return held.get() == printable; });
  // A printable of another band, or a second Take of the same one, returns null and changes
  // nothing.
  if (found == printables_.end()) return nullptr;
  std::unique_ptr<Printable> taken = std::move(*found);
  printables_.erase(found);
  taken->band_ = nullptr;
  for (const auto& other : printables_)
    if (other->ShiftRelativeTo() == printable) other->SetShiftRelativeTo(nullptr);
  taken->SetShiftRelativeTo(nullptr);
  // Prepared pages may still paint the printable.
  if (report_) report_->DiscardPreparedPages();
  return taken;
}

Printable* Band::FindPrintable(const QString& name) const {
  for (const auto& printable : printables_)
    if (printable->Name().compare(name, Qt::CaseInsensitive) == 0) return printable.get();
  // Names compare without case, and this band's printables win over its child's. The search
  // continues down the chain of child bands.
  return child_ ? child_->FindPrintable(name) : nullptr;
}

void Band::SendToBack(Printable* printable) {
  const auto found = std::find_if(printables_.begin(), printables_.end(),
                                  [printable](const auto& held) { return held.get() == printable; });
  // rotate brings the one element to the front and keeps the order of the rest: with A B C,
  // sending C back gives C A B.
  if (found != printables_.end()) std::rotate(printables_.begin(), found, found + 1);
}

void Band::BringToFront(Printable* printable) {
  const auto found = std::find_if(printables_.begin(), printables_.end(),
                                  [printable](const auto& held) { return held.get() == printable; });
  if (found != printables_.end()) std::rotate(found, found + 1, printables_.end());
}

Band* Band::AddChildBand() {
  // A second call returns the existing child instead of replacing it.
  if (!child_) {
    child_ = std::make_unique<Band>(report_, BandKind::Child);
    child_->parent_ = this;
  }
  return child_.get();
}

}  // namespace zavik::report
