#pragma once
// Kinds of value that fields and parameters hold.
#include <QString>

namespace zavik::db {

enum class DataType {
  Unknown,   // a parameter the code never gave a value
  String,
  Float,     // NUMBER columns and numeric codes
  Integer,   // counts and other whole-number columns
  DateTime,  // Oracle DATE: date and time to the second
  Boolean,
  Blob,
};

QString dataTypeName(DataType type);

}  // namespace zavik::db
