/*
 * Maps each DataType to its name for messages; Unknown and any value outside the listed cases fall
 * to the default and give "Unknown".
 */
#include "platform/db/data_type.h"

namespace zavik::db {

QString dataTypeName(DataType type) {
  switch (type) {
    case DataType::String:
      return QStringLiteral("String");
    case DataType::Float:
      return QStringLiteral("Float");
    case DataType::Integer:
      return QStringLiteral("Integer");
    case DataType::DateTime:
      return QStringLiteral("DateTime");
    case DataType::Boolean:
      return QStringLiteral("Boolean");
    case DataType::Blob:
      return QStringLiteral("Blob");
    default:
      return QStringLiteral("Unknown");
  }
}

}  // namespace zavik::db
