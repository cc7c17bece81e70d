#pragma once
// Rows the server returned, kept as libpq returned them (text format) and converted one
// value at a time when a field is read: opening a large query builds no value per cell.
#include "platform/db/pg_result.h"
#include "platform/db/data_type.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

struct pg_result;

namespace zavik::db {

struct ColumnInfo {
  QString name;  // as the server returned it ("NOME", "Data")
  DataType type = DataType::String;
  unsigned oid = 0;
  int size = 0;       // characters of a varchar/char column, 0 when unbounded
  int precision = 0;  // of a numeric column, 0 when unconstrained
  int scale = 0;
};

// The dataset type of a server type (numeric -> Float, int8 -> Integer, timestamp/date ->
// DateTime, bytea -> Blob, bool -> Boolean, anything else String).
DataType dataTypeForOid(unsigned oid);

class ResultTable {
 public:
  // Takes ownership of a PGRES_TUPLES_OK result.
  explicit ResultTable(PgResult result);

  int RowCount() const { return rows_; }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ColumnInfo& Column(int column) const { return columns_.at(column); }
  const QList<ColumnInfo>& Columns() const { return columns_; }

  bool IsNull(int row, int column) const;
  // The typed value (null QVariant for SQL null), converted now.
  QVariant Value(int row, int column) const;
  double AsFloat(int row, int column) const;
  qint64 AsInteger(int row, int column) const;
  QString AsString(int row, int column) const;  // the server's text of the value
  QDateTime AsDateTime(int row, int column) const;
  QByteArray AsBytes(int row, int column) const;
  bool AsBoolean(int row, int column) const;

 private:
  std::shared_ptr<pg_result> result_;
  QList<ColumnInfo> columns_;
  int rows_ = 0;
};

// Conversions of the server's text forms.
double parseServerFloat(const char* text, int length);
qint64 parseServerInteger(const char* text, int length);
QDateTime parseServerDateTime(const char* text, int length);
QByteArray unescapeServerBytes(const char* text, int length);

}  // namespace zavik::db
