/*
 * Helpers that move values out of a binding's Value variant into the types the proxies return, and
 * lend a proxy's owned objects to a binding as plain pointers. Each take function checks which
 * alternative the variant holds and falls back to an empty or null result when it holds another
 * one.
 */
#pragma once
// What the generated proxy classes use to hand values to a binding and take results back.
#include "platform/soap/binding.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"

#include <memory>
#include <vector>

namespace zavik::soap_runtime {

template <typename T>
T takeScalar(Value& value) {
  // When the variant holds another alternative, a value-initialised T is returned (an empty
  // QString, zero for numbers) and no error is raised.
  if (T* held = std::get_if<T>(&value)) return *held;
  return T{};
}

inline QString takeString(Value& value) { return takeScalar<QString>(value); }
inline QByteArray takeBytes(Value& value) { return takeScalar<QByteArray>(value); }
inline QVariant takeVariant(Value& value) { return takeScalar<QVariant>(value); }
inline QString takeXml(Value& value) { return takeScalar<XmlText>(value).xml; }
inline QVariantList takeScalarList(Value& value) { return takeScalar<ScalarList>(value).items; }

template <typename H>
std::unique_ptr<H> takeHolder(Value& value) {
  // Moving out leaves a null pointer inside the variant, so a second take on the same value yields
  // nullptr.
  if (auto* held = std::get_if<std::unique_ptr<H>>(&value)) return std::move(*held);
  return nullptr;
}

template <typename T>
std::unique_ptr<T> takeObject(Value& value) {
  // release() hands ownership to the returned pointer and leaves the variant's pointer null; the
  // cast does not check the object's dynamic type.
  if (auto* held = std::get_if<std::unique_ptr<Remotable>>(&value)) return std::unique_ptr<T>(static_cast<T*>(held->release()));
  return nullptr;
}

template <typename T>
std::vector<std::unique_ptr<T>> takeObjects(Value& value) {
  if (auto* held = std::get_if<ObjectList>(&value)) return fromObjectList<T>(std::move(*held));
  return {};
}

// A borrowed look at the caller's items while the request is written.
template <typename T>
std::vector<const Remotable*> borrowed(const std::vector<std::unique_ptr<T>>& items) {
  // The pointers stay valid only while the caller's vector and its items live, and ownership never
  // moves.
  std::vector<const Remotable*> pointers;
  pointers.reserve(items.size());
  for (const auto& item : items) pointers.push_back(item.get());
  return pointers;
}

}  // namespace zavik::soap_runtime
