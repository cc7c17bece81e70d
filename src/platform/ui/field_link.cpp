/*
 * Binds a control to one named field through the signals of a data source. The source's data,
 * data-set, state and update signals arrive here as recordChanged, stateChanged and updateRecord,
 * which call the control's three callbacks. The modified flag marks a value the control holds
 * until updateRecord writes it. The writing_ and starting_ flags mute the change signals that the
 * link's own write or edit start sends back.
 */
#include "platform/ui/field_link.h"

#include "platform/db/query.h"

namespace zavik::ui {

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

void FieldDataLink::setDataSource(db::DataSource* source) {
  // Old connections are dropped first, so after a switch the link no longer reacts to the previous
  // source.
  for (const auto& connection : connections_) disconnect(connection);
  connections_.clear();
  source_ = source;
  modified_ = false;
  if (source) {
    connections_ << connect(source, &db::DataSource::dataChanged, this, &FieldDataLink::recordChanged);
    connections_ << connect(source, &db::DataSource::dataSetChanged, this, [this] { recordChanged(nullptr); });
    connections_ << connect(source, &db::DataSource::stateChanged, this, &FieldDataLink::stateChanged);
    connections_ << connect(source, &db::DataSource::updateData, this, &FieldDataLink::updateRecord);
    // When the source is destroyed, the link detaches itself and tells the control to refresh.
    connections_ << connect(source, &QObject::destroyed, this, [this] { setDataSource(nullptr); });
  }
  stateChanged();
  recordChanged(nullptr);
}

void FieldDataLink::setFieldName(const QString& name) {
  fieldName_ = name;
  modified_ = false;
  stateChanged();
  recordChanged(nullptr);
}

db::Query* FieldDataLink::dataSet() const { return source_ ? source_->DataSet() : nullptr; }

db::Field* FieldDataLink::field() const {
  db::Query* query = dataSet();
  if (!query || !query->Active() || fieldName_.isEmpty()) return nullptr;
  return query->FindField(fieldName_);
}

bool FieldDataLink::editing() const {
  const db::Query* query = dataSet();
  return query && (query->State() == db::DataSetState::Edit || query->State() == db::DataSetState::Insert);
}

bool FieldDataLink::canModify() const {
  const db::Field* target = field();
  return target && !target->ReadOnly() && !target->IsBlob() && dataSet()->CanModify();
}

bool FieldDataLink::edit() {
  if (!canModify()) return false;
  if (!editing()) {
    // The record shown does not change by starting to edit it: the control keeps its text,
    // selection and cursor for the key that is coming.
    starting_ = true;
    try {
      source_->Edit();
    } catch (...) {
      starting_ = false;
      throw;
    }
    starting_ = false;
  }
  return editing();
}

void FieldDataLink::updateRecord() {
  // Nothing is written while no value is held, no writer is set or the field is absent. An
  // exception leaves modified_ set, so the value is still held for the next attempt.
  if (!modified_ || !OnUpdateData || !field()) return;
  writing_ = true;
  try {
    OnUpdateData();
  } catch (...) {
    writing_ = false;
    throw;
  }
  writing_ = false;
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void FieldDataLink::recordChanged(db::Field* changed) {
  if (writing_ || starting_) return;
  // A change of another field is ignored; nullptr stands for a change of the whole record.
  if (changed && changed != field()) return;
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void FieldDataLink::stateChanged() {
  if (starting_) return;
  if (OnStateChange) OnStateChange();
}

}  // namespace zavik::ui
