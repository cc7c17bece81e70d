#pragma once
// What the runtime knows of a type without asking the registry: its kind, and for a class
// its base and its fields in wire order. The generated proxy code defines one constant
// TypeDesc per class, array, enumeration and alias; the registry then says under which
// namespace and XML name each is known.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zavik::soap_runtime {

class Remotable;

enum class Kind : std::uint8_t {
  String,        // xs:string
  Int,           // xs:int
  Long,          // xs:long
  Short,         // xs:short
  UnsignedByte,  // xs:unsignedByte
  Boolean,       // xs:boolean
  Double,        // xs:double
  DateTime,      // xs:dateTime, an owned holder keeping the exact text
  Decimal,       // xs:decimal, an owned holder keeping the exact text
  Base64,        // xs:base64Binary (a byte stream body)
  Variant,       // any simple value, typed on the wire (RPC/encoded services)
  Xml,           // an open XML element, kept as its text
  Enum,
  Class,
  Array,
  Alias,         // a named type standing for another (a text alias)
};

// Element flags, as the serialiser receives them with each field and parameter.
enum FieldFlag : std::uint8_t {
  Optional = 1,     // minimum occurrence 0: written only when stored
  Nillable = 2,     // may be sent as xsi:nil
  Unbounded = 4,    // the element repeats (an inline array)
  Unqualified = 8,  // written without a namespace
  Reference = 16,   // a reference element (open XML)
};
using FieldFlags = std::uint8_t;

struct TypeDesc;

struct FieldDesc {
  const char* name;  // element name, also the property name
  const TypeDesc* type;
  FieldFlags flags;
  const char* arrayItemName;  // item element of an array field; "" when not registered
};

struct TypeDesc {
  Kind kind;
  const char* name;  // the proxy's type name ("SMPModeloIntegracao2", "ArrayOfint", "string")
  // Class: the base (nullptr for the remotable base), the own fields, and a factory.
  const TypeDesc* base = nullptr;
  std::span<const FieldDesc> fields = {};
  Remotable* (*create)() = nullptr;
  // Array: the item type and the item element's name in the schema. Alias: the aliased type.
  const TypeDesc* item = nullptr;
  const char* itemName = "";
  // Enumeration: the XML values, in declaration order (the stored ordinal indexes them).
  std::span<const char* const> identifiers = {};
  // False for a class the service's description names without publishing its elements:
  // such an object is neither written nor read (it would go out or come back empty).
  bool described = true;
};

// The field count of a class including its bases.
std::size_t totalFieldCount(const TypeDesc& type);
// The field at a flattened index (bases first, as on the wire).
const FieldDesc& fieldAt(const TypeDesc& type, std::size_t index);
// The first flattened index of a class's own fields.
std::size_t firstOwnField(const TypeDesc& type);
// The type an alias finally stands for; other types unchanged.
const TypeDesc& resolved(const TypeDesc& type);
bool isScalar(Kind kind);

// The schema's simple types.
namespace xs {
extern const TypeDesc string;
extern const TypeDesc int_;
extern const TypeDesc long_;
extern const TypeDesc short_;
extern const TypeDesc unsignedByte;
extern const TypeDesc boolean;
extern const TypeDesc double_;
extern const TypeDesc dateTime;
extern const TypeDesc decimal;
extern const TypeDesc base64Binary;
extern const TypeDesc variant;
extern const TypeDesc xml;
}  // namespace xs

// Schema name of a simple kind ("int", "dateTime"); empty for the others.
const char* schemaTypeName(Kind kind);

}  // namespace zavik::soap_runtime
