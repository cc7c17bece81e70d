/*
 * Converts between the stored cell of the current record and the typed values screens use. Every
 * read fetches the current cell from the dataset and returns zero, empty or false for null. It
 * takes the result table's own typed reader where the column type allows, and otherwise converts
 * the variant. Writes go through the dataset. Canonical turns an incoming value into the column's
 * type and raises DatabaseError naming the dataset and field when text does not parse. Dates
 * travel to and from numbers as fractional days from a fixed day zero, and text goes through the
 * format-settings helpers.
 */
#include "platform/db/field.h"

#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"
#include "platform/db/query.h"

#include <QFile>

#include <cmath>

namespace zavik::db {

namespace {

// Days since 1899-12-30, the date-time numbers of the users' platform.
const QDateTime& dayZero() {
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}

// Milliseconds divided by a day's worth, so noon two days after day zero gives 2.5. The value is
// rebuilt from its date and time so it is counted in the same time spec as day zero.
double toDays(const QDateTime& value) {
  return static_cast<double>(dayZero().msecsTo(QDateTime(value.date(), value.time()))) / 86400000.0;
}

// Inverse of toDays, rounded to the nearest millisecond: 2.5 gives noon two days after day zero.
QDateTime fromDays(double days) {
  return dayZero().addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
}

// nearbyint follows the current rounding mode; under the default one, halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
qint64 roundHalfEven(double value) { return static_cast<qint64>(std::nearbyint(value)); }

// Only the first letter counts, so "yes", "True" and "si" are true. Otherwise only the exact text
// "1" is true, so "10" and "no" give false.
bool textIsTrue(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  const QChar first = trimmed.at(0).toUpper();
  return first == u'T' || first == u'Y' || first == u'S' || trimmed == u"1";
}

// A bare date becomes midnight of that day, so dates and date-times convert alike.
QDateTime asDateTime(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
  return value.toDateTime();
}

// A QChar counts as text too, so a single character is parsed like a string.
bool isText(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar;
}

}  // namespace

Field::Field(Query* dataSet, const ColumnInfo& column, int index)
    : dataSet_(dataSet), column_(column), index_(index) {}

void Field::SetDisplayFormat(const QString& format) { displayFormat_ = format; }

// Never returns. The message reads like "orders: 'abc' is not a valid number for field qty".
void Field::conversionError(const QString& text, const QString& expected) const {
  throw DatabaseError(QStringLiteral("%1: '%2' is not a valid %3 for field %4")
                          .arg(dataSet_->Name(), text, expected, column_.name));
}

// An invalid input is null for every type. For numbers and dates, text of only blanks becomes null
// and text that does not parse throws.
QVariant Field::Canonical(const QVariant& value) const {
  if (!value.isValid()) return {};
  switch (column_.type) {
    case DataType::Float: {
      if (isText(value)) {
        if (value.toString().trimmed().isEmpty()) return {};
        const auto number = textToFloat(value.toString());
        if (!number) conversionError(value.toString(), QStringLiteral("number"));
        return *number;
      }
      // A date stored into a number column becomes its day count.
      if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return toDays(asDateTime(value));
      return value.toDouble();
    }
    case DataType::Integer: {
      if (isText(value)) {
        if (value.toString().trimmed().isEmpty()) return {};
        const auto number = textToFloat(value.toString());
        // The text must hold a whole number: "12.0" gives 12, while "12.5" throws.
        if (!number || *number != std::trunc(*number)) conversionError(value.toString(), QStringLiteral("integer"));
        return static_cast<qint64>(*number);
      }
      if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return roundHalfEven(value.toDouble());
      return value.toLongLong();
    }
    case DataType::DateTime: {
      if (isText(value)) {
        if (value.toString().trimmed().isEmpty()) return {};
        const auto date = textToDateTime(value.toString());
        if (!date) conversionError(value.toString(), QStringLiteral("date"));
        return *date;
      }
      // A double is read as a day count, the inverse of the Float case.
      if (value.typeId() == QMetaType::Double) return fromDays(value.toDouble());
      const QDateTime date = asDateTime(value);
      // A value that does not convert to a valid date-time is stored as null rather than throwing.
      return date.isValid() ? QVariant(date) : QVariant();
    }
    case DataType::Boolean:
      // Once the value is valid this is never null: blank or unknown text is simply false.
      return isText(value) ? textIsTrue(value.toString()) : value.toBool();
    case DataType::Blob: {
      // Text is stored as its UTF-8 bytes, and an empty result is null.
      const QByteArray bytes = isText(value) ? value.toString().toUtf8() : value.toByteArray();
      return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    default: {
      QString text;
      // Numbers and dates become text through the shared formatting helpers, e.g. a double with
      // floatToText's 15 significant digits.
      if (value.typeId() == QMetaType::Double) text = floatToText(value.toDouble());
      else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        text = dateTimeToText(asDateTime(value));
      else text = value.toString();
      return text.isEmpty() ? QVariant() : QVariant(text);  // an empty text is null, as in Oracle
    }
  }
}

bool Field::IsNull() const { return dataSet_->CurrentCell(index_).isNull(); }

QVariant Field::Value() const { return dataSet_->CurrentValue(index_); }

QVariant Field::OldValue() const { return dataSet_->OldValueOf(index_); }

// Null reads as 0. The result table's own reader is used only for Float columns; other types go
// through the variant.
double Field::AsFloat() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return 0;
  if (cell.table && column_.type == DataType::Float) return cell.table->AsFloat(cell.row, cell.column);
  const QVariant value = cell.toVariant();
  switch (column_.type) {
    case DataType::DateTime:
      // A date-time gives its day count from day zero.
      return toDays(value.toDateTime());
    case DataType::String: {
      // Text that does not parse throws, blank text included.
      const auto number = textToFloat(value.toString());
      if (!number) conversionError(value.toString(), QStringLiteral("number"));
      return *number;
    }
    default:
      return value.toDouble();
  }
}


// Integer columns come straight from the table or the variant, and booleans give 1 or 0. Every
// other type goes through AsFloat and rounds to even, so a Float of 7.5 gives 8 and a String "abc"
// throws.
qint64 Field::AsInteger() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return 0;
  if (cell.table && column_.type == DataType::Integer) return cell.table->AsInteger(cell.row, cell.column);
  if (column_.type == DataType::Integer) return cell.toVariant().toLongLong();
  if (column_.type == DataType::Boolean) return cell.toVariant().toBool() ? 1 : 0;
  return roundHalfEven(AsFloat());
}

// Null gives an empty string. Numbers and dates use the shared text helpers, booleans become
// "True" or "False", and blobs are read as UTF-8.
QString Field::AsString() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return {};
  if (cell.table && column_.type == DataType::String) return cell.table->AsString(cell.row, cell.column);
  const QVariant value = cell.toVariant();
  switch (column_.type) {
    case DataType::Float:
      return floatToText(value.toDouble());
    case DataType::Integer:
      return QString::number(value.toLongLong());
    case DataType::DateTime:
      return dateTimeToText(value.toDateTime());
    case DataType::Boolean:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Blob:
      return QString::fromUtf8(value.toByteArray());
    default:
      return value.toString();
  }
}

// Numbers are read as day counts; any other type is parsed as text and throws when it is not a
// date.
QDateTime Field::AsDateTime() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return {};
  if (cell.table && column_.type == DataType::DateTime) return cell.table->AsDateTime(cell.row, cell.column);
  const QVariant value = cell.toVariant();
  switch (column_.type) {
    case DataType::DateTime:
      return value.toDateTime();
    case DataType::Float:
    case DataType::Integer:
      return fromDays(value.toDouble());
    default: {
      const auto date = textToDateTime(value.toString());
      if (!date) conversionError(value.toString(), QStringLiteral("date"));
      return *date;
    }
  }
}

// Text follows textIsTrue, numbers are true when non-zero, and other types use the variant's own
// conversion.
bool Field::AsBoolean() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return false;
  const QVariant value = cell.toVariant();
  if (column_.type == DataType::String) return textIsTrue(value.toString());
  if (IsNumeric()) return value.toDouble() != 0;
  return value.toBool();
}

// A cell backed by the result table always goes through its byte reader, whatever the column type.
QByteArray Field::AsBlob() const {
  const Cell cell = dataSet_->CurrentCell(index_);
  if (cell.isNull()) return {};
  if (cell.table) return cell.table->AsBytes(cell.row, cell.column);
  const QVariant value = cell.toVariant();
  return isText(value) ? value.toString().toUtf8() : value.toByteArray();
}

// Works on any stored value, not only the current record's, so a view can paint every row. Float
// goes through formatFloat even when the format is empty.
QString Field::DisplayTextOf(const QVariant& value) const {
  if (!value.isValid()) return {};
  switch (column_.type) {
    case DataType::Float:
      return formatFloat(displayFormat_, value.toDouble());
    case DataType::Integer:
      // Through the digits, not a double: codes beyond 15 digits keep every digit.
      return displayFormat_.isEmpty() ? QString::number(value.toLongLong())
                                      : formatDecimalText(displayFormat_, QString::number(value.toLongLong()));
    case DataType::DateTime:
      // Without a format, a date-time shows like AsString: the short date, plus the long time when
      // it is not midnight.
      return displayFormat_.isEmpty() ? dateTimeToText(value.toDateTime())
                                      : formatDateTime(displayFormat_, value.toDateTime());
    case DataType::Boolean:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Blob:
      // Blob content is never shown, only this placeholder.
      return QStringLiteral("(BLOB)");
    default:
      return value.toString();
  }
}

QString Field::DisplayText() const { return DisplayTextOf(Value()); }

// Every setter of the field ends here, and the dataset performs the write.
void Field::SetValue(const QVariant& value) { dataSet_->WriteField(*this, value); }

// The blob flag is kept by the dataset per column index, not by the field.
bool Field::Modified() const { return dataSet_->BlobModified(index_); }

void Field::LoadFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw DatabaseError(QStringLiteral("%1: cannot read %2 into field %3: %4")
                            .arg(dataSet_->Name(), path, column_.name, file.errorString()));
  // The whole file is read into memory and written as the field's value.
  SetValue(file.readAll());
}

void Field::SaveToFile(const QString& path) const {
  QFile file(path);
  const QByteArray bytes = AsBlob();
  // A failed open and a short write both throw. A null blob still truncates the file to empty
  // without error.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw DatabaseError(QStringLiteral("%1: cannot write field %2 to %3: %4")
                            .arg(dataSet_->Name(), column_.name, path, file.errorString()));
}

}  // namespace zavik::db
