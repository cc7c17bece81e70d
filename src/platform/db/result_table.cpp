/*
 * Wraps a libpq text-format result. The constructor reads the row count and one ColumnInfo per
 * column, and each read passes PQgetvalue/PQgetlength to a parser chosen by the column's DataType.
 * dataTypeForOid maps a server type id to that DataType, and the parse and unescape functions turn
 * the server's text forms into Qt values. Nothing is converted ahead of a read, so every Value
 * call parses again.
 */
#include "platform/db/result_table.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace zavik::db {

namespace {

// Server type OIDs (pg_type.dat).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700, kBpchar = 1042, kVarchar = 1043;

ColumnInfo describeColumn(const PGresult* result, int column) {
  ColumnInfo info;
  info.name = QString::fromUtf8(PQfname(result, column));
  info.oid = PQftype(result, column);
  info.type = dataTypeForOid(info.oid);
  const int modifier = PQfmod(result, column);
  // The modifier of varchar(n) and char(n) is n + 4, so size is n. With no limit the modifier is
  // -1 and size stays 0.
  if ((info.oid == kVarchar || info.oid == kBpchar) && modifier >= 4) info.size = modifier - 4;
  if (info.oid == kNumeric && modifier >= 4) {
    // numeric(p, s) stores ((p << 16) | s) + 4. numeric(10, 2) gives 655366; minus 4 that is
    // 655362, which splits into precision 10 and scale 2.
    info.precision = ((modifier - 4) >> 16) & 0xffff;
    info.scale = (modifier - 4) & 0xffff;
  }
  return info;
}

int digits(const char* text, int count) {
  int value = 0;
  // The characters are not checked, so the caller must point at count digits.
  for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

DataType dataTypeForOid(unsigned oid) {
  switch (oid) {
    // numeric is read as a double, so values beyond double precision are rounded.
    case kNumeric:
    case kFloat4:
    case kFloat8:
      return DataType::Float;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return DataType::Integer;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      return DataType::DateTime;
    case kBool:
      return DataType::Boolean;
    case kBytea:
      return DataType::Blob;
    // Every type not listed, including text, varchar and bpchar, reads as String.
    default:
      return DataType::String;
  }
}

double parseServerFloat(const char* text, int length) {
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + length, value);
  // A text is taken as a number only when from_chars consumes all of it.
  if (error == std::errc() && end == text + length) return value;
  const std::string word(text, length);
  // These are the server's spellings of the special float values.
  if (word == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (word == "Infinity") return std::numeric_limits<double>::infinity();
  if (word == "-Infinity") return -std::numeric_limits<double>::infinity();
  // Otherwise returns what from_chars left in value, which is 0 when it parsed nothing.
  return value;  // out of range: from_chars leaves 0
}

qint64 parseServerInteger(const char* text, int length) {
  qint64 value = 0;
  // Text that does not parse gives 0.
  std::from_chars(text, text + length, value);
  return value;
}

// "2024-03-05", "2024-03-05 14:07:09", "2024-03-05 14:07:09.123456", with "+00" or
// "-03:00" after a timestamptz.
QDateTime parseServerDateTime(const char* text, int length) {
  // Anything that does not start with a yyyy-mm-dd date gives an invalid QDateTime.
  if (length < 10 || text[4] != '-' || text[7] != '-') return {};
  const QDate date(digits(text, 4), digits(text + 5, 2), digits(text + 8, 2));
  // A date with no time is midnight, local time.
  if (length < 19) return QDateTime(date, QTime(0, 0));
  int milliseconds = 0;
  int position = 19;
  if (position < length && text[position] == '.') {
    // Only three fraction digits count. For ".123456" the scale goes 100, 10, 1 and then 0, giving
    // 123 ms.
    int scale = 100;
    for (++position; position < length && text[position] >= '0' && text[position] <= '9'; ++position) {
      milliseconds += (text[position] - '0') * scale;
      scale /= 10;
    }
  }
  const QTime time(digits(text + 11, 2), digits(text + 14, 2), digits(text + 17, 2), milliseconds);
  // The offset "+00" gives 0 s. In "-03:00" five characters remain, giving -(3 * 3600 + 0) =
  // -10800. The instant is then converted to local time.
  if (position < length && (text[position] == '+' || text[position] == '-')) {
    const int sign = text[position] == '-' ? -1 : 1;
    const char* zone = text + position + 1;
    const int remaining = length - position - 1;
    int seconds = digits(zone, std::min(2, remaining)) * 3600;
    if (remaining >= 5) seconds += digits(zone + 3, 2) * 60;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * seconds).toLocalTime();
  }
  // A timestamp without a zone is taken as local time.
  return QDateTime(date, time);
}

QByteArray unescapeServerBytes(const char* text, int length) {
  // The hex form "\x..." is decoded directly; fromRawData avoids copying the text first.
  if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
    return QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2));
  }
  size_t size = 0;
  // Any other text is the escape form, which libpq unescapes into memory that is freed with
  // PQfreemem once copied.
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
  QByteArray result(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  PQfreemem(bytes);
  return result;
}

ResultTable::ResultTable(PgResult result) : result_(std::move(result)) {
  rows_ = PQntuples(result_.get());
  const int count = PQnfields(result_.get());
  columns_.reserve(count);
  for (int column = 0; column < count; ++column) columns_.append(describeColumn(result_.get(), column));
}

bool ResultTable::IsNull(int row, int column) const {
  return PQgetisnull(result_.get(), row, column) != 0;
}

double ResultTable::AsFloat(int row, int column) const {
  return parseServerFloat(PQgetvalue(result_.get(), row, column),
                          PQgetlength(result_.get(), row, column));
}

qint64 ResultTable::AsInteger(int row, int column) const {
  return parseServerInteger(PQgetvalue(result_.get(), row, column),
                            PQgetlength(result_.get(), row, column));
}

QString ResultTable::AsString(int row, int column) const {
  return QString::fromUtf8(PQgetvalue(result_.get(), row, column),
                           PQgetlength(result_.get(), row, column));
}

QDateTime ResultTable::AsDateTime(int row, int column) const {
  return parseServerDateTime(PQgetvalue(result_.get(), row, column),
                             PQgetlength(result_.get(), row, column));
}

QByteArray ResultTable::AsBytes(int row, int column) const {
  const char* text = PQgetvalue(result_.get(), row, column);
  const int length = PQgetlength(result_.get(), row, column);
  // Only bytea columns are unescaped; any other column gives the raw bytes of its text.
  if (columns_.at(column).type == DataType::Blob) return unescapeServerBytes(text, length);
  return QByteArray(text, length);
}

bool ResultTable::AsBoolean(int row, int column) const {
  // The server writes booleans as 't' or 'f'.
  return PQgetvalue(result_.get(), row, column)[0] == 't';
}

QVariant ResultTable::Value(int row, int column) const {
  // SQL null gives an invalid QVariant, whatever the column type.
  if (IsNull(row, column)) return {};
  switch (columns_.at(column).type) {
    case DataType::Float:
      return AsFloat(row, column);
    case DataType::Integer:
      return AsInteger(row, column);
    case DataType::DateTime:
      return AsDateTime(row, column);
    case DataType::Boolean:
      return AsBoolean(row, column);
    case DataType::Blob:
      return AsBytes(row, column);
    default:
      return AsString(row, column);
  }
}

}  // namespace zavik::db
