#pragma once
// The records of an open dataset: the server's rows (kept as returned, see ResultTable)
// plus the records the code inserted, changed or deleted, with their original values and
// the order of the changes, for cached updates.
#include "platform/db/result_table.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace zavik::db {

using RowValues = std::vector<QVariant>;

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

// Where one value lives: a cell of the server's rows or a value of a changed record.
struct Cell {
  const ResultTable* table = nullptr;
  int row = -1;
  int column = 0;
  const QVariant* value = nullptr;  // used when table is null; null pointer: SQL null
  bool isNull() const { return table ? table->IsNull(row, column) : (!value || !value->isValid()); }
  QVariant toVariant() const { return table ? table->Value(row, column) : (value ? *value : QVariant()); }
};

// A change waiting to be applied.
struct PendingChange {
  UpdateKind kind;
  qint32 record;
  RowValues values;     // new values (the deleted values for a deletion)
  RowValues oldValues;  // as read from the server; nulls for an insertion
};

class RecordStore {
 public:
  void Reset(std::shared_ptr<const ResultTable> table);
  void Clear();

  const ResultTable* Table() const { return table_.get(); }
  int ColumnCount() const { return table_ ? table_->ColumnCount() : 0; }
  int Count() const { return static_cast<int>(visible_.size()); }

  Cell CurrentCell(int position, int column) const;
  Cell OriginalCell(int position, int column) const;
  RowValues CurrentValues(int position) const;
  UpdateStatus Status(int position) const { return records_[visible_[position]].status; }
  qint32 RecordId(int position) const { return visible_[position]; }
  // Position of a record, or -1 when it is not visible (deleted, cancelled).
  int PositionOf(qint32 record, int hint) const;

  // Cached changes.
  int InsertRecord(int position, RowValues values);
  void ModifyRecord(int position, RowValues values);
  void DeleteRecord(int position);
  // Changes already written to the server: the values become the record's original ones.
  int InsertApplied(int position, RowValues values);
  void ModifyApplied(int position, RowValues values);
  void DeleteApplied(int position);

  bool HasPending() const;
  std::vector<PendingChange> Pending() const;
  void CommitPending();  // the pending changes were applied
  void CancelPending();  // back to the original records, in their places

 private:
  struct Record {
    qint32 baseRow = -1;   // row of the server's result, -1 for an inserted record
    qint32 original = -1;  // buffer of original values; -1: the server's row
    qint32 current = -1;   // buffer of changed values; -1: unchanged
    UpdateStatus status = UpdateStatus::Unmodified;
    bool pending = false;    // listed in changeOrder_
    bool discarded = false;  // inserted and deleted again before being applied
  };
  struct Move {
    bool inserted;  // else deleted
    qint32 record;
    int position;
  };

  qint32 storeBuffer(RowValues values);
  Cell cellOf(const Record& record, qint32 buffer, int column) const;
  RowValues valuesOf(const Record& record, qint32 buffer) const;
  void markPending(qint32 record);

  std::shared_ptr<const ResultTable> table_;
  std::vector<Record> records_;
  std::vector<qint32> visible_;
  std::vector<RowValues> buffers_;
  std::vector<qint32> changeOrder_;
  std::vector<Move> moves_;
};

}  // namespace zavik::db
