/*
 * Gives statement parameters their values and finds them by name: SetValue picks a DataType from
 * the QVariant's type, dates are stored as QDateTime, and Params matches names without regard to
 * case, rebuilding its list around the Param objects that already exist.
 */
#include "platform/db/param.h"

namespace zavik::db {

void Param::SetValue(const QVariant& value) {
  // An invalid QVariant clears only the value, so a parameter with a declared type stays Bound as
  // a typed null.
  if (!value.isValid()) return Clear();
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return set(DataType::Float, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
      return set(DataType::Integer, value.toLongLong());
    case QMetaType::QDateTime:
      return SetAsDateTime(value.toDateTime());
    case QMetaType::QDate:
      // A QDate becomes a QDateTime at midnight through SetAsDate.
      return SetAsDate(value.toDate());
    case QMetaType::QByteArray:
      return set(DataType::Blob, value);
    case QMetaType::Bool:
      return set(DataType::Boolean, value.toBool());
    default:
      return set(DataType::String, value.toString());
  }
}

void Param::SetAsDateTime(const QDateTime& value) {
  type_ = DataType::DateTime;
  // An invalid QDateTime is stored as null but still typed DateTime.
  value_ = value.isValid() ? QVariant(value) : QVariant();
}

Param* Params::FindParam(const QString& name) const {
  for (const auto& item : items_)
    if (item->Name().compare(name, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

void Params::Rebuild(const QStringList& names) {
  QList<std::shared_ptr<Param>> rebuilt;
  for (const QString& name : names) {
    std::shared_ptr<Param> kept;
    for (const auto& item : items_)
      if (item->Name().compare(name, Qt::CaseInsensitive) == 0) kept = item;
    // A name that stays reuses the same Param object, keeping its value and type; a new name is
    // stored upper-cased, so "id" becomes "ID".
    rebuilt.append(kept ? kept : std::make_shared<Param>(name.toUpper()));
  }
  items_ = rebuilt;
}

}  // namespace zavik::db
