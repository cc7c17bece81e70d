/*
 * Keeps a dataset's records in records_, and visible_ maps each shown position to a record id that
 * indexes records_. Between Reset and Clear, records_ and buffers_ only grow, so ids and buffer
 * numbers stay stable. A record reads from its current buffer, else its original buffer, else the
 * server row of its baseRow. Cached edits list each record once in changeOrder_ and each position
 * change in moves_, so Pending can report them, CommitPending can make them the originals and
 * CancelPending can replay the moves backwards. The *Applied methods change originals without
 * logging anything.
 */
#include "platform/db/record_store.h"

#include <algorithm>

namespace zavik::db {

void RecordStore::Reset(std::shared_ptr<const ResultTable> table) {
  // Clearing first ensures no record, buffer or pending change of the previous result survives.
  Clear();
  table_ = std::move(table);
  // A null table gives an empty store.
  const int rows = table_ ? table_->RowCount() : 0;
  records_.resize(rows);
  visible_.resize(rows);
  for (int row = 0; row < rows; ++row) {
    records_[row].baseRow = row;
    visible_[row] = row;
  }
}

namespace {

// Frees the vector's memory (clear() and "= {}" keep the capacity).
template <class Vector>
void release(Vector& vector) {
  // Swapping with an empty vector hands the old storage to the temporary, which frees it.
  Vector().swap(vector);
}

}  // namespace

void RecordStore::Clear() {
  // A closed dataset gives its memory back.
  table_.reset();
  release(records_);
  release(visible_);
  release(buffers_);
  release(changeOrder_);
  release(moves_);
}

Cell RecordStore::cellOf(const Record& record, qint32 buffer, int column) const {
  Cell cell;
  cell.column = column;
  // A buffer takes priority. A record with no buffer and no server row (baseRow -1) gives a
  // default Cell, which reads as null.
  if (buffer >= 0) {
    cell.value = &buffers_[buffer][column];
  } else if (record.baseRow >= 0) {
    cell.table = table_.get();
    cell.row = record.baseRow;
  }
  return cell;
}

Cell RecordStore::CurrentCell(int position, int column) const {
  const Record& record = records_[visible_[position]];
  return cellOf(record, record.current >= 0 ? record.current : record.original, column);
}

Cell RecordStore::OriginalCell(int position, int column) const {
  const Record& record = records_[visible_[position]];
  // An inserted record has no original values, so every column reads null.
  if (record.status == UpdateStatus::Inserted) return Cell{};
  return cellOf(record, record.original, column);
}

RowValues RecordStore::valuesOf(const Record& record, qint32 buffer) const {
  // Returns a copy of the buffer. Otherwise it converts every column of the server row, or gives
  // ColumnCount() nulls for a record without one.
  if (buffer >= 0) return buffers_[buffer];
  RowValues values(ColumnCount());
  if (record.baseRow >= 0)
    for (int column = 0; column < ColumnCount(); ++column) values[column] = table_->Value(record.baseRow, column);
  return values;
}

RowValues RecordStore::CurrentValues(int position) const {
  const Record& record = records_[visible_[position]];
  return valuesOf(record, record.current >= 0 ? record.current : record.original);
}

int RecordStore::PositionOf(qint32 record, int hint) const {
  // The hint is tried first; otherwise this is a linear search over the visible records.
  if (hint >= 0 && hint < Count() && visible_[hint] == record) return hint;
  const auto it = std::find(visible_.begin(), visible_.end(), record);
  return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

qint32 RecordStore::storeBuffer(RowValues values) {
  buffers_.push_back(std::move(values));
  return static_cast<qint32>(buffers_.size() - 1);
}

void RecordStore::markPending(qint32 record) {
  // A record is listed only once, at its first change, so Pending keeps the order of first
  // changes.
  if (records_[record].pending) return;
  records_[record].pending = true;
  changeOrder_.push_back(record);
}

int RecordStore::InsertRecord(int position, RowValues values) {
  Record record;
  record.current = storeBuffer(std::move(values));
  record.status = UpdateStatus::Inserted;
  records_.push_back(record);
  const qint32 id = static_cast<qint32>(records_.size() - 1);
  // A position equal to Count() appends. The move is logged for CancelPending.
  visible_.insert(visible_.begin() + position, id);
  moves_.push_back({true, id, position});
  markPending(id);
  return position;
}

void RecordStore::ModifyRecord(int position, RowValues values) {
  const qint32 id = visible_[position];
  Record& record = records_[id];
  // A second edit overwrites the same buffer, and an inserted record stays Inserted.
  if (record.current >= 0)
    buffers_[record.current] = std::move(values);
  else
    record.current = storeBuffer(std::move(values));
  if (record.status == UpdateStatus::Unmodified) record.status = UpdateStatus::Modified;
  markPending(id);
}

void RecordStore::DeleteRecord(int position) {
  const qint32 id = visible_[position];
  Record& record = records_[id];
  // A record inserted and deleted before being applied is marked discarded, so Pending and
  // HasPending skip it; its status still becomes Deleted.
  if (record.status == UpdateStatus::Inserted) record.discarded = true;
  record.status = UpdateStatus::Deleted;
  visible_.erase(visible_.begin() + position);
  // The id stays in records_; only the visible entry goes, and its position is logged so it can be
  // put back.
  moves_.push_back({false, id, position});
  markPending(id);
}

// Nothing is logged in changeOrder_ or moves_, so CancelPending keeps this record. It is
// Unmodified, has baseRow -1 and reads its values from the original buffer.
int RecordStore::InsertApplied(int position, RowValues values) {
  Record record;
  record.original = storeBuffer(std::move(values));
  records_.push_back(record);
  visible_.insert(visible_.begin() + position, static_cast<qint32>(records_.size() - 1));
  return position;
}

void RecordStore::ModifyApplied(int position, RowValues values) {
  Record& record = records_[visible_[position]];
  if (record.original >= 0)
    buffers_[record.original] = std::move(values);
  else
    record.original = storeBuffer(std::move(values));
}

// The record stays in records_ but no position reaches it, and CancelPending does not restore it.
void RecordStore::DeleteApplied(int position) { visible_.erase(visible_.begin() + position); }

bool RecordStore::HasPending() const {
  return std::any_of(changeOrder_.begin(), changeOrder_.end(),
                     [this](qint32 id) { return !records_[id].discarded; });
}

std::vector<PendingChange> RecordStore::Pending() const {
  std::vector<PendingChange> changes;
  for (qint32 id : changeOrder_) {
    const Record& record = records_[id];
    if (record.discarded) continue;
    // The kind follows the status: Modify unless Inserted or Deleted.
    PendingChange change{UpdateKind::Modify, id, {}, {}};
    if (record.status == UpdateStatus::Inserted) change.kind = UpdateKind::Insert;
    if (record.status == UpdateStatus::Deleted) change.kind = UpdateKind::Delete;
    // For a record changed and then deleted, values are the changed ones.
    change.values = valuesOf(record, record.current >= 0 ? record.current : record.original);
    // For Modify and Delete, oldValues come from the original buffer or from the server row.
    change.oldValues = change.kind == UpdateKind::Insert ? RowValues(ColumnCount())
                                                         : valuesOf(record, record.original);
    changes.push_back(std::move(change));
  }
  return changes;
}

void RecordStore::CommitPending() {
  for (qint32 id : changeOrder_) {
    Record& record = records_[id];
    // The changed buffer becomes the original; the previous original buffer stays in buffers_,
    // unused.
    if (record.current >= 0) {
      record.original = record.current;
      record.current = -1;
    }
    // Deleted records keep that status, as they are no longer visible.
    if (record.status != UpdateStatus::Deleted) record.status = UpdateStatus::Unmodified;
    record.pending = false;
  }
  changeOrder_.clear();
  moves_.clear();
}

void RecordStore::CancelPending() {
  // Moves are undone newest first, so each logged position refers to the list as it was then.
  // After deleting at 2 and then inserting at 0, the insert is removed first and the deleted
  // record goes back at 2.
  for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
    if (move->inserted) {
      const int position = PositionOf(move->record, move->position);
      if (position >= 0) visible_.erase(visible_.begin() + position);
    } else {
      // Clamping to Count() turns an out-of-range position into an append.
      const int position = std::min<int>(move->position, Count());
      visible_.insert(visible_.begin() + position, move->record);
    }
  }
  for (qint32 id : changeOrder_) {
    Record& record = records_[id];
    // Dropping current discards the edits and returns the record to its original values; the
    // buffers stay in buffers_.
    record.current = -1;
    record.status = UpdateStatus::Unmodified;
    record.pending = false;
    record.discarded = false;
  }
  changeOrder_.clear();
  moves_.clear();
}

}  // namespace zavik::db
