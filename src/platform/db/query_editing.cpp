// Edit and insert states, posting, cancelling, deleting and cached updates of a Query.
// Events come in the order of a BDE dataset: Insert/Append fire BeforeInsert,
// BeforeScroll, OnNewRecord, AfterInsert, AfterScroll; Delete fires BeforeDelete,
// BeforeScroll, AfterDelete, AfterScroll.
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

namespace zavik::db {

// A query with cached updates is modifiable even without an update object; it only needs the
// update object later, in ApplyUpdates.
bool Query::CanModify() const { return cachedUpdates_ || updateObject_; }

void Query::checkCanModify(const QString& operation) const {
  if (!CanModify())
    fail(QStringLiteral("cannot %1: the dataset is read-only (no cached updates and no update object)").arg(operation));
}

void Query::resetBlobFlags() { std::fill(blobModified_.begin(), blobModified_.end(), false); }

void Query::WriteField(Field& field, const QVariant& value) {
  // The checks run in order (closed, then state, then read-only), so a message names the first
  // rule broken.
  if (!Active()) fail(QStringLiteral("cannot modify field %1: the dataset is closed").arg(field.FieldName()));
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    fail(QStringLiteral("cannot modify field %1: the dataset is not in edit or insert state").arg(field.FieldName()));
  if (field.ReadOnly()) fail(QStringLiteral("cannot modify field %1: it is read-only").arg(field.FieldName()));
  // The value is stored in the field's canonical form. The change notice goes out before OnChange,
  // so the handler sees the new value in the buffer.
  editBuffer_[field.Index()] = field.Canonical(value);
  modified_ = true;
  if (field.IsBlob()) blobModified_[field.Index()] = true;
  notifyFieldChanged(&field);
  if (field.OnChange) field.OnChange(field);
}

void Query::Append() { beginInsert(true); }

void Query::Insert() { beginInsert(false); }

void Query::beginInsert(bool append) {
  checkActive(append ? QStringLiteral("append") : QStringLiteral("insert"));
  // CheckBrowseMode posts or cancels an edit in progress before the new record starts.
  CheckBrowseMode();
  checkCanModify(append ? QStringLiteral("append") : QStringLiteral("insert"));
  fire(BeforeInsert);
  fire(BeforeScroll);
  positionBeforeInsert_ = position_;
  // Append places the new record after the last one. Insert places it at the current record, or at
  // 0 when the dataset is empty and the position is -1.
  insertPosition_ = append ? store_.Count() : std::max(position_, 0);
  editBuffer_.assign(fields_.size(), QVariant());
  resetBlobFlags();
  setState(DataSetState::Insert);
  // If OnNewRecord throws, the buffer is dropped and the state goes back to Browse before the
  // error is rethrown. BeforeInsert and BeforeScroll have already fired, but AfterInsert is not.
  try {
    fire(OnNewRecord);
  } catch (...) {
    editBuffer_.clear();
    setState(DataSetState::Browse);
    throw;
  }
  modified_ = false;  // defaults of OnNewRecord are not a change of the user's
  bof_ = eof_ = false;
  notifyDataSetChanged();
  fire(AfterInsert);
  fire(AfterScroll);
}

void Query::Edit() {
  checkActive(QStringLiteral("edit"));
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  // Editing an empty dataset starts an insert instead.
  if (store_.Count() == 0) return Insert();
  checkCanModify(QStringLiteral("edit"));
  fire(BeforeEdit);
  // The buffer starts as a copy of the current values, so unchanged fields post their existing
  // values.
  editBuffer_ = store_.CurrentValues(position_);
  modified_ = false;
  setState(DataSetState::Edit);
  notifyFieldChanged(nullptr);
  fire(AfterEdit);
}

void Query::Post() {
  checkActive(QStringLiteral("post"));
  UpdateRecord();  // also refuses a dataset in browse state
  fire(BeforePost);
  // If writing fails, the state and buffer are left as they are, so the record can be corrected
  // and posted again; AfterPost is not fired.
  postRecord();
  editBuffer_.clear();
  modified_ = false;
  resetBlobFlags();
  bof_ = eof_ = false;
  setState(DataSetState::Browse);
  notifyDataSetChanged();
  fire(AfterPost);
}

void Query::postRecord() {
  if (state_ == DataSetState::Insert) {
    // With cached updates, the store records the change as pending. Otherwise the update object
    // sends it first, and the store changes only if that did not throw.
    if (cachedUpdates_) {
      position_ = store_.InsertRecord(insertPosition_, editBuffer_);
    } else {
      // A new record has no old values, so an all-null row stands for them.
      applyNow(UpdateKind::Insert, editBuffer_, RowValues(fields_.size()));
      position_ = store_.InsertApplied(insertPosition_, editBuffer_);
    }
    return;
  }
  if (cachedUpdates_) {
    store_.ModifyRecord(position_, editBuffer_);
  } else {
    RowValues old(fields_.size());
    for (int column = 0; column < FieldCount(); ++column) old[column] = store_.OriginalCell(position_, column).toVariant();
    applyNow(UpdateKind::Modify, editBuffer_, old);
    store_.ModifyApplied(position_, editBuffer_);
  }
}

void Query::Cancel() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  fire(BeforeCancel);
  // Cancelling an insert returns to the record that was current before it, limited to the last
  // record. On an empty dataset this gives min(-1, -1) = -1.
  if (state_ == DataSetState::Insert) position_ = std::min(positionBeforeInsert_, store_.Count() - 1);
  editBuffer_.clear();
  modified_ = false;
  resetBlobFlags();
  bof_ = eof_ = store_.Count() == 0;
  setState(DataSetState::Browse);
  notifyDataSetChanged();
  fire(AfterCancel);
}

void Query::CheckBrowseMode() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  UpdateRecord();
  // Modified is true only after a WriteField following Edit or OnNewRecord, so an insert the user
  // did not touch is dropped.
  if (modified_)
    Post();
  else
    Cancel();
}

void Query::Delete() {
  checkActive(QStringLiteral("delete"));
  // Deleting a record that has not been posted is just cancelling it.
  if (state_ == DataSetState::Insert) return Cancel();
  if (store_.Count() == 0) fail(QStringLiteral("cannot delete: the dataset is empty"));
  checkCanModify(QStringLiteral("delete"));
  fire(BeforeDelete);
  fire(BeforeScroll);
  if (cachedUpdates_) {
    store_.DeleteRecord(position_);
  } else {
    RowValues old(fields_.size());
    for (int column = 0; column < FieldCount(); ++column) old[column] = store_.OriginalCell(position_, column).toVariant();
    applyNow(UpdateKind::Delete, store_.CurrentValues(position_), old);
    store_.DeleteApplied(position_);
  }
  editBuffer_.clear();
  modified_ = false;
  resetBlobFlags();
  // The position is limited to the new last record: deleting record 2 of 3 leaves position 1, and
  // deleting the only record leaves -1.
  position_ = std::min(position_, store_.Count() - 1);
  bof_ = eof_ = store_.Count() == 0;
  setState(DataSetState::Browse);
  notifyDataSetChanged();
  fire(AfterDelete);
  fire(AfterScroll);
}

// --- update object -----------------------------------------------------------------------

void Query::SetUpdateObject(UpdateSql* updateObject) {
  if (UpdateSql* previous = updateObject_.data(); previous && previous != updateObject) previous->dataSet_ = nullptr;
  updateObject_ = updateObject;
  if (updateObject) updateObject->dataSet_ = this;
}

void Query::applyNow(UpdateKind kind, const RowValues& values, const RowValues& oldValues) {
  UpdateSql* update = updateObject_.data();
  // A missing update object, or one that sends nothing for this kind, still lets the caller change
  // the store.
  if (!update || update->SendsNothing(kind)) return;
  GetDatabase()->Session().run({update->runFor(kind, *this, values, oldValues)});
}

// --- cached updates ----------------------------------------------------------------------

void Query::SetCachedUpdates(bool cached) {
  if (cached == cachedUpdates_) return;
  // Cached updates cannot be turned off while changes are pending, since those changes would have
  // no way left to reach the server.
  if (!cached && UpdatesPending()) fail(QStringLiteral("cannot leave cached updates while changes are pending"));
  cachedUpdates_ = cached;
}

bool Query::UpdatesPending() const { return Active() && store_.HasPending(); }

UpdateStatus Query::GetUpdateStatus() const {
  if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
  if (!Active() || position_ < 0) return UpdateStatus::Unmodified;
  return store_.Status(position_);
}

void Query::ApplyUpdates() {
  if (!cachedUpdates_) fail(QStringLiteral("cannot apply updates: cached updates are off"));
  UpdateSql* update = updateObject_.data();
  if (!update) fail(QStringLiteral("cannot apply the cached updates: no update object is set"));
  if (!Active()) return;
  // An edit in progress is posted first, so it joins the pending changes.
  CheckBrowseMode();
  // Everything is translated and bound before the first statement leaves.
  std::vector<StatementRun> runs;
  // Every statement is built before any is sent, so an error in runFor leaves the server
  // untouched. run then executes them all as one atomic unit.
  for (const PendingChange& change : store_.Pending())
    if (!update->SendsNothing(change.kind)) runs.push_back(update->runFor(change.kind, *this, change.values, change.oldValues));
  if (runs.empty()) return;
  GetDatabase()->Session().run(runs);
}

void Query::CommitUpdates() {
  if (!Active()) return;
  // This sends nothing to the server itself; it leaves the pending changes to the store to settle
  // and then refreshes the controls.
  store_.CommitPending();
  notifyDataSetChanged();
}

void Query::CancelUpdates() {
  if (!Active()) return;
  // Any edit or insert in progress is cancelled before the pending changes are reverted.
  Cancel();
  store_.CancelPending();
  // The position is brought back into range: -1 becomes 0 if records remain, and an empty store
  // gives -1.
  position_ = std::min(std::max(position_, 0), store_.Count() - 1);
  bof_ = eof_ = store_.Count() == 0;
  resetBlobFlags();
  notifyDataSetChanged();
}

}  // namespace zavik::db
