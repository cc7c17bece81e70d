/*
 * Stores a data-contract object's fields as one array of Value slots, sized by its descriptor's
 * flattened field count, plus a bitset of which slots were assigned. Setters fill a slot and set
 * its bit, clear empties both, and the typed getters return a default or null when the slot holds
 * another alternative. On destruction the observer runs first, then owned objects are freed from
 * the most derived level down, while an atomic counter tracks live objects.
 */
#include "platform/soap/remotable.h"

#include <atomic>

namespace zavik::soap_runtime {

namespace {
// Constructed minus destroyed objects across all threads, read by liveCount.
std::atomic<long> liveObjects{0};
Remotable::DestroyObserver& destroyObserver() {
  static Remotable::DestroyObserver observer;
  return observer;
}
}  // namespace

Remotable::Remotable(const TypeDesc& type)
    : type_(&type),
      count_(std::uint32_t(totalFieldCount(type))),
      values_(count_ ? new Value[count_] : nullptr),
      moreSpecified_(count_ > 64 ? new std::uint64_t[(count_ - 64 + 63) / 64]() : nullptr) {
  ++liveObjects;
}

Remotable::~Remotable() {
  // The observer runs before any field is freed, so a parent is reported before the children it
  // owns; an empty function skips the call.
  if (destroyObserver()) destroyObserver()(*this);
  // A class frees its own fields before its parent's, as each level's destructor would.
  for (const TypeDesc* level = type_; level; level = level->base) releaseOwnFields(*level);
  --liveObjects;
}

void Remotable::releaseOwnFields(const TypeDesc& level) {
  const std::size_t first = firstOwnField(level);
  const std::size_t end = first + level.fields.size();
  // Object arrays first, each from index 0 upward, the slot cleared before its object goes.
  for (std::size_t i = first; i < end; ++i) {
    if (auto* list = std::get_if<ObjectList>(&values_[i])) {
      for (auto& item : *list) {
        std::unique_ptr<Remotable> released = std::move(item);
        released.reset();
      }
      // Only the items go; the slot keeps an empty ObjectList rather than becoming monostate.
      list->clear();
    }
  }
  // Then the single object fields (date-time and decimal holders too), in property order.
  for (std::size_t i = first; i < end; ++i) {
    Value& held = values_[i];
    if (std::holds_alternative<std::unique_ptr<Remotable>>(held) ||
        std::holds_alternative<std::unique_ptr<DateTimeHolder>>(held) ||
        std::holds_alternative<std::unique_ptr<DecimalHolder>>(held)) {
      // Exchanging first leaves the slot monostate while the holder is being destroyed.
      Value released = std::exchange(held, std::monostate{});
      released = std::monostate{};
    }
  }
}

const FieldDesc& Remotable::field(std::size_t index) const { return fieldAt(*type_, index); }

int Remotable::fieldIndex(const QString& name) const {
  // The first match wins, and base fields come first, so a name repeated in a subclass resolves to
  // the base's index.
  for (std::size_t i = 0; i < count_; ++i)
    if (name == QLatin1String(field(i).name)) return int(i);
  return -1;
}

bool Remotable::isStored(std::size_t index) const {
  return specified(index) || !(field(index).flags & Optional);
}

bool Remotable::isNil(std::size_t index) const {
  // Both setNil and clear leave monostate in the slot; only the assigned bit tells a nil apart
  // from an absent field.
  return specified(index) && isNull(view(values_[index]));
}

void Remotable::setValue(std::size_t index, Value value) {
  values_[index] = std::move(value);
  setSpecified(index, true);
}

void Remotable::setNil(std::size_t index) { setValue(index, std::monostate{}); }

void Remotable::clear(std::size_t index) {
  values_[index] = std::monostate{};
  setSpecified(index, false);
}

void Remotable::setSpecified(std::size_t index, bool on) {
  // Index 70 lands in moreSpecified_[0] at bit 70 % 64 = 6; since (index - 64) % 64 equals index %
  // 64, specified reads the same bit.
  std::uint64_t& word = index < 64 ? specified_ : moreSpecified_[(index - 64) / 64];
  const std::uint64_t bit = std::uint64_t(1) << (index % 64);
  word = on ? word | bit : word & ~bit;
}

QString Remotable::text(std::size_t index) const {
  if (const auto* stored = std::get_if<QString>(&values_[index])) return *stored;
  return {};
}

const DateTimeHolder* Remotable::dateTime(std::size_t index) const {
  const auto* stored = std::get_if<std::unique_ptr<DateTimeHolder>>(&values_[index]);
  return stored ? stored->get() : nullptr;
}

const DecimalHolder* Remotable::decimal(std::size_t index) const {
  const auto* stored = std::get_if<std::unique_ptr<DecimalHolder>>(&values_[index]);
  return stored ? stored->get() : nullptr;
}

const ObjectList* Remotable::objects(std::size_t index) const { return std::get_if<ObjectList>(&values_[index]); }

const ScalarList* Remotable::scalars(std::size_t index) const { return std::get_if<ScalarList>(&values_[index]); }

long Remotable::liveCount() { return liveObjects.load(); }

void Remotable::setDestroyObserver(DestroyObserver observer) { destroyObserver() = std::move(observer); }

}  // namespace zavik::soap_runtime
