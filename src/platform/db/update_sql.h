#pragma once
// The update-statement object of a dataset with cached updates: one statement for each kind
// of change. A parameter :OLD_name takes the value the field had when read from the server,
// any other :name the field's new value. A statement that is empty or holds only comments
// sends nothing: the records stay editable in memory.
#include "platform/db/pg_session.h"
#include "platform/db/record_store.h"
#include "platform/db/string_list.h"

#include <QObject>

#include <memory>

namespace zavik::db {

class Query;

class UpdateSql : public QObject {
  Q_OBJECT

 public:
  explicit UpdateSql(QObject* owner = nullptr);

  QString Name() const { return objectName().isEmpty() ? QStringLiteral("UpdateSql") : objectName(); }
  StringList& ModifySQL() { return modify_; }
  StringList& InsertSQL() { return insert_; }
  StringList& DeleteSQL() { return delete_; }
  StringList& SQL(UpdateKind kind);
  const StringList& SQL(UpdateKind kind) const;
  Query* DataSet() const { return dataSet_; }

  bool SendsNothing(UpdateKind kind) const;
  // The statement of a change, with its parameters taken from the record's values.
  StatementRun runFor(UpdateKind kind, const Query& dataSet, const RowValues& values,
                      const RowValues& oldValues) const;

 private:
  friend class Query;
  StringList modify_;
  StringList insert_;
  StringList delete_;
  Query* dataSet_ = nullptr;
};

// Whether a statement holds nothing but blanks and comments.
bool isOnlyComments(const QString& text);

}  // namespace zavik::db
