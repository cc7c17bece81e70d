#include "platform/soap/remotable.h"

#include <atomic>

namespace zavik::soap_runtime {

namespace {
std::atomic<long> liveObjects{0};
Remotable::DestroyObserver& destroyObserver() {
  static Remotable::DestroyObserver observer;
  return observer;
}
}  // namespace

Remotable::Remotable(const TypeDesc& type) : type_(&type), slots_(totalFieldCount(type)) { ++liveObjects; }

Remotable::~Remotable() {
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
    if (auto* list = std::get_if<ObjectList>(&slots_[i].value)) {
      for (auto& item : *list) {
        std::unique_ptr<Remotable> released = std::move(item);
        released.reset();
      }
      list->clear();
    }
  }
  // Then the single object fields (date-time and decimal holders too), in property order.
  for (std::size_t i = first; i < end; ++i) {
    Value& held = slots_[i].value;
    if (std::holds_alternative<std::unique_ptr<Remotable>>(held) ||
        std::holds_alternative<std::unique_ptr<DateTimeHolder>>(held) ||
        std::holds_alternative<std::unique_ptr<DecimalHolder>>(held)) {
      Value released = std::exchange(held, std::monostate{});
      released = std::monostate{};
    }
  }
}

const FieldDesc& Remotable::field(std::size_t index) const { return fieldAt(*type_, index); }

int Remotable::fieldIndex(const QString& name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (name == QLatin1String(field(i).name)) return int(i);
  return -1;
}

bool Remotable::isStored(std::size_t index) const {
  return slots_[index].specified || !(field(index).flags & Optional);
}

bool Remotable::isNil(std::size_t index) const {
  return slots_[index].specified && isNull(view(slots_[index].value));
}

void Remotable::setValue(std::size_t index, Value value) {
  slots_[index].value = std::move(value);
  slots_[index].specified = true;
}

void Remotable::setNil(std::size_t index) { setValue(index, std::monostate{}); }

void Remotable::clear(std::size_t index) {
  slots_[index].value = std::monostate{};
  slots_[index].specified = false;
}

QString Remotable::text(std::size_t index) const {
  if (const auto* stored = std::get_if<QString>(&slots_[index].value)) return *stored;
  return {};
}

const DateTimeHolder* Remotable::dateTime(std::size_t index) const {
  const auto* stored = std::get_if<std::unique_ptr<DateTimeHolder>>(&slots_[index].value);
  return stored ? stored->get() : nullptr;
}

const DecimalHolder* Remotable::decimal(std::size_t index) const {
  const auto* stored = std::get_if<std::unique_ptr<DecimalHolder>>(&slots_[index].value);
  return stored ? stored->get() : nullptr;
}

const ObjectList* Remotable::objects(std::size_t index) const { return std::get_if<ObjectList>(&slots_[index].value); }

const ScalarList* Remotable::scalars(std::size_t index) const { return std::get_if<ScalarList>(&slots_[index].value); }

long Remotable::liveCount() { return liveObjects.load(); }

void Remotable::setDestroyObserver(DestroyObserver observer) { destroyObserver() = std::move(observer); }

}  // namespace zavik::soap_runtime
