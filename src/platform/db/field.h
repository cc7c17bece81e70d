#pragma once
// A column of a dataset as the screens see it: the current record's value with typed
// accessors, the old value, display text and display format, and for blobs a modified
// flag and file transfer. Writing needs the dataset in edit or insert state.
#include "platform/db/data_type.h"
#include "platform/db/result_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace zavik::db {

class Query;

class Field {
 public:
  Field(Query* dataSet, const ColumnInfo& column, int index);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  Query* DataSet() const { return dataSet_; }
  const QString& FieldName() const { return column_.name; }
  int Index() const { return index_; }
  DataType GetDataType() const { return column_.type; }
  int Size() const { return column_.size; }
  const ColumnInfo& Column() const { return column_; }
  bool IsBlob() const { return column_.type == DataType::Blob; }
  bool IsNumeric() const { return column_.type == DataType::Float || column_.type == DataType::Integer; }

  QString DisplayLabel() const { return displayLabel_.isEmpty() ? column_.name : displayLabel_; }
  void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& format);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  bool IsNull() const;
  QVariant Value() const;  // typed; invalid QVariant for null
  QVariant OldValue() const;  // as read from the server (null for a new record)
  QVariant NewValue() const { return Value(); }
  QString AsString() const;
  double AsFloat() const;
  qint64 AsInteger() const;
  QDateTime AsDateTime() const;  // invalid for null
  bool AsBoolean() const;
  QByteArray AsBlob() const;
  QString DisplayText() const;  // with the display format
  QString Text() const { return AsString(); }  // the text an edit box shows

  void SetValue(const QVariant& value);
  void SetAsString(const QString& value) { SetValue(value); }
  void SetAsFloat(double value) { SetValue(value); }
  void SetAsInteger(qint64 value) { SetValue(value); }
  void SetAsDateTime(const QDateTime& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
  void SetAsBoolean(bool value) { SetValue(value); }
  void SetAsBlob(const QByteArray& value) { SetValue(value); }
  void SetText(const QString& text) { SetValue(text); }
  void Clear() { SetValue(QVariant()); }

  // A blob written since the record was loaded, posted or cancelled.
  bool Modified() const;
  void LoadFromFile(const QString& path);
  void SaveToFile(const QString& path) const;

  std::function<void(Field&)> OnChange;

  // Used by the dataset when it reopens with the same column.
  void Rebind(const ColumnInfo& column, int index) {
    column_ = column;
    index_ = index;
  }
  // Converts a value to this field's type (throws DatabaseError naming the field).
  QVariant Canonical(const QVariant& value) const;
  // Display text of a stored value of this field.
  QString DisplayTextOf(const QVariant& value) const;

 private:
  [[noreturn]] void conversionError(const QString& text, const QString& expected) const;

  Query* dataSet_;
  ColumnInfo column_;
  int index_;
  QString displayLabel_;
  QString displayFormat_;
  bool visible_ = true;
  bool readOnly_ = false;
};

}  // namespace zavik::db
