#pragma once
// Named parameters of a statement: one value per distinct name (matched without regard to
// case), applied to every place the name appears.
#include "platform/db/data_type.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace zavik::db {

class Param {
 public:
  explicit Param(const QString& name) : name_(name) {}

  const QString& Name() const { return name_; }  // upper case, as the statement layer folds it
  DataType GetDataType() const { return type_; }
  void SetDataType(DataType type) { type_ = type; }
  bool IsNull() const { return !value_.isValid(); }
  // Whether the code gave it a value (or a null of a declared type).
  bool Bound() const { return type_ != DataType::Unknown; }

  QVariant Value() const { return value_; }
  // Takes the type from the value (double -> Float, integers -> Integer, QDateTime/QDate ->
  // DateTime, QByteArray -> Blob, bool -> Boolean, anything else String); an invalid
  // QVariant makes it null and keeps the type.
  void SetValue(const QVariant& value);
  void Clear() { value_ = QVariant(); }

  void SetAsFloat(double value) { set(DataType::Float, value); }
  void SetAsInteger(qint64 value) { set(DataType::Integer, value); }
  void SetAsString(const QString& value) { set(DataType::String, value); }
  void SetAsDateTime(const QDateTime& value);
  void SetAsDate(const QDate& value) { SetAsDateTime(QDateTime(value, QTime(0, 0))); }
  void SetAsBoolean(bool value) { set(DataType::Boolean, value); }
  void SetAsBlob(const QByteArray& value) { set(DataType::Blob, value); }

  double AsFloat() const { return value_.toDouble(); }
  qint64 AsInteger() const { return value_.toLongLong(); }
  QString AsString() const { return value_.toString(); }
  QDateTime AsDateTime() const { return value_.toDateTime(); }
  bool AsBoolean() const { return value_.toBool(); }
  QByteArray AsBlob() const { return value_.toByteArray(); }

 private:
  void set(DataType type, const QVariant& value) {
    type_ = type;
    value_ = value;
  }
  QString name_;
  DataType type_ = DataType::Unknown;
  QVariant value_;
};

// The parameters of one statement, in the order their names first appear in it.
class Params {
 public:
  qsizetype Count() const { return items_.size(); }
  Param* Items(qsizetype index) const { return items_.at(index).get(); }
  // nullptr when the statement has no parameter of that name.
  Param* FindParam(const QString& name) const;

  // Replaces the list by these names, keeping the values of names that stay.
  void Rebuild(const QStringList& names);
  void Clear() { items_.clear(); }

 private:
  QList<std::shared_ptr<Param>> items_;
};

}  // namespace zavik::db
