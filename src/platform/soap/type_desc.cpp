/*
 * Answers questions about type descriptors by walking their base chains: it counts flattened
 * fields, finds a field by flattened index, and follows aliases. It also sorts kinds into scalar
 * and non-scalar, names their schema types, and defines the built-in simple-type descriptors.
 */
#include "platform/soap/type_desc.h"

namespace zavik::soap_runtime {

std::size_t totalFieldCount(const TypeDesc& type) {
  std::size_t count = 0;
  for (const TypeDesc* level = &type; level; level = level->base) count += level->fields.size();
  return count;
}

std::size_t firstOwnField(const TypeDesc& type) { return type.base ? totalFieldCount(*type.base) : 0; }

const FieldDesc& fieldAt(const TypeDesc& type, std::size_t index) {
  const std::size_t first = firstOwnField(type);
  // Recurses until the index falls inside a level's own range: if B has 3 fields and C derives
  // from it with 2, index 1 yields B's field 1 and index 4 yields C.fields[1].
  if (index < first) return fieldAt(*type.base, index);
  return type.fields[index - first];
}

const TypeDesc& resolved(const TypeDesc& type) {
  const TypeDesc* current = &type;
  while (current->kind == Kind::Alias && current->item) current = current->item;
  return *current;
}

bool isScalar(Kind kind) {
  switch (kind) {
    case Kind::String:
    case Kind::Int:
    case Kind::Long:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Boolean:
    case Kind::Double:
    case Kind::DateTime:
    case Kind::Decimal:
    case Kind::Base64:
    case Kind::Enum:
      return true;
    // Variant, Xml, Class, Array and Alias are not scalar.
    default:
      return false;
  }
}

const char* schemaTypeName(Kind kind) {
  switch (kind) {
    case Kind::String: return "string";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Short: return "short";
    case Kind::UnsignedByte: return "unsignedByte";
    case Kind::Boolean: return "boolean";
    case Kind::Double: return "double";
    case Kind::DateTime: return "dateTime";
    case Kind::Decimal: return "decimal";
    case Kind::Base64: return "base64Binary";
    case Kind::Variant: return "anyType";
    // Enum, though scalar, has no schema name and gets the empty string.
    default: return "";
  }
}

namespace xs {
// constinit initialises these at compile time, so other statics may read them during their own
// initialisation regardless of order.
constinit const TypeDesc string{Kind::String, "string"};
constinit const TypeDesc int_{Kind::Int, "int"};
constinit const TypeDesc long_{Kind::Long, "long"};
constinit const TypeDesc short_{Kind::Short, "short"};
constinit const TypeDesc unsignedByte{Kind::UnsignedByte, "unsignedByte"};
constinit const TypeDesc boolean{Kind::Boolean, "boolean"};
constinit const TypeDesc double_{Kind::Double, "double"};
constinit const TypeDesc dateTime{Kind::DateTime, "dateTime"};
constinit const TypeDesc decimal{Kind::Decimal, "decimal"};
constinit const TypeDesc base64Binary{Kind::Base64, "base64Binary"};
constinit const TypeDesc variant{Kind::Variant, "variant"};
constinit const TypeDesc xml{Kind::Xml, "xml"};
}  // namespace xs

}  // namespace zavik::soap_runtime
