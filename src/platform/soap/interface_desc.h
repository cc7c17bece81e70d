#pragma once
// The shape of a service interface as the proxy code declares it: its operations, each with
// its parameters in order (direction and type) and its result. Namespaces, item names and the
// return element's name are not here: the registration records say them.
#include "platform/soap/type_desc.h"

#include <span>

namespace zavik::soap_runtime {

enum class Direction : std::uint8_t { In, InOut, Out };

struct ParamDesc {
  const char* name;
  const TypeDesc* type;
  Direction direction;
  FieldFlags flags;
};

struct MethodDesc {
  const char* name;
  std::span<const ParamDesc> params;
  const TypeDesc* result;  // nullptr: the operation returns nothing
  FieldFlags resultFlags;
  // False when the service's description did not publish the operation's messages: the
  // operation is known by name only and cannot be called until its schema is dropped in.
  bool described = true;
};

struct InterfaceDesc {
  const char* name;
  std::span<const MethodDesc> methods;
};

}  // namespace zavik::soap_runtime
