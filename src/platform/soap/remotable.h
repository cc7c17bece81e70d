#pragma once
// The base of every data-contract class. Fields live in slots indexed as on the wire (the
// base class's fields first); the generated classes give them typed accessors. An optional
// field is stored only once something was assigned, zero and empty included, and only a
// stored field is written. An object owns what its object and array fields hold.
#include "platform/soap/type_desc.h"
#include "platform/soap/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace zavik::soap_runtime {

class Remotable {
 public:
  explicit Remotable(const TypeDesc& type);
  virtual ~Remotable();
  Remotable(const Remotable&) = delete;
  Remotable& operator=(const Remotable&) = delete;

  const TypeDesc& typeDesc() const { return *type_; }

  std::size_t fieldCount() const { return count_; }
  const FieldDesc& field(std::size_t index) const;
  // Flattened index of a field by element name; -1 when the class has no such field.
  int fieldIndex(const QString& name) const;

  // The presence predicate: a required field is always stored.
  bool isStored(std::size_t index) const;
  // Stored and sent as xsi:nil.
  bool isNil(std::size_t index) const;
  const Value& value(std::size_t index) const { return values_[index]; }
  Value& value(std::size_t index) { return values_[index]; }

  // The setter: stores the value (taking ownership of objects) and marks the field present.
  void setValue(std::size_t index, Value value);
  void setNil(std::size_t index);
  // Back to never assigned (an optional field is then left out of the message).
  void clear(std::size_t index);

  // Objects alive right now (for tests of ownership).
  static long liveCount();
  // Called with each object's type name as it is freed, outermost first (for tests).
  using DestroyObserver = std::function<void(const Remotable&)>;
  static void setDestroyObserver(DestroyObserver observer);

 protected:
  // Generated classes number their fields from their base's end.
  static constexpr std::size_t kFieldEnd = 0;

  template <typename T>
  T scalar(std::size_t index) const {
    if (const T* stored = std::get_if<T>(&values_[index])) return *stored;
    return T{};
  }
  QString text(std::size_t index) const;
  template <typename T>
  const T* object(std::size_t index) const {
    const auto* stored = std::get_if<std::unique_ptr<Remotable>>(&values_[index]);
    return stored ? static_cast<const T*>(stored->get()) : nullptr;
  }
  template <typename T>
  T* object(std::size_t index) {
    auto* stored = std::get_if<std::unique_ptr<Remotable>>(&values_[index]);
    return stored ? static_cast<T*>(stored->get()) : nullptr;
  }
  const DateTimeHolder* dateTime(std::size_t index) const;
  const DecimalHolder* decimal(std::size_t index) const;
  const ObjectList* objects(std::size_t index) const;
  const ScalarList* scalars(std::size_t index) const;

 private:
  void releaseOwnFields(const TypeDesc& level);
  bool specified(std::size_t index) const {
    return index < 64 ? (specified_ >> index) & 1 : (moreSpecified_[(index - 64) / 64] >> ((index - 64) % 64)) & 1;
  }
  void setSpecified(std::size_t index, bool on);

  // One block of values and a bit per field for "assigned": a trip's thousand points are
  // thousands of objects, and a flag beside each value would cost a fifth more.
  const TypeDesc* type_;
  std::uint32_t count_;
  std::unique_ptr<Value[]> values_;
  std::uint64_t specified_ = 0;                     // fields 0 to 63
  std::unique_ptr<std::uint64_t[]> moreSpecified_;  // the fields past 64, for the few classes that have them
};

// A typed look at an object array: items are the generated class T.
template <typename T>
class ObjectArray {
 public:
  explicit ObjectArray(const ObjectList* list) : list_(list) {}
  bool isNull() const { return list_ == nullptr; }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  T* operator[](std::size_t index) const { return static_cast<T*>((*list_)[index].get()); }

 private:
  const ObjectList* list_;
};

// Moves typed owned items into the runtime's list (the holder owns them from then on).
template <typename T>
ObjectList toObjectList(std::vector<std::unique_ptr<T>> items) {
  ObjectList list;
  list.reserve(items.size());
  for (auto& item : items) list.emplace_back(std::move(item));
  return list;
}

// Moves the runtime's list into typed owned items; the items must be of class T.
template <typename T>
std::vector<std::unique_ptr<T>> fromObjectList(ObjectList list) {
  std::vector<std::unique_ptr<T>> items;
  items.reserve(list.size());
  for (auto& item : list) items.emplace_back(static_cast<T*>(item.release()));
  return items;
}

}  // namespace zavik::soap_runtime
