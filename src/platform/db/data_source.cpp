/*
 * Keeps one dataset link per DataSource, attaching itself to and detaching itself from the
 * dataset, and turns the dataset's notify calls into Qt signals for controls.
 */
#include "platform/db/data_source.h"

namespace zavik::db {

DataSource::DataSource(QObject* owner) : QObject(owner) {}

DataSource::~DataSource() {
  // Detaching here keeps the dataset from notifying a destroyed source.
  if (dataSet_) dataSet_->DetachDataSource(this);
}

void DataSource::SetDataSet(Query* dataSet) {
  // Setting the same dataset again emits nothing.
  if (dataSet == dataSet_) return;
  if (dataSet_) dataSet_->DetachDataSource(this);
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->AttachDataSource(this);
  Q_EMIT stateChanged();
  Q_EMIT dataSetChanged();
  Q_EMIT dataChanged(nullptr);
}

void DataSource::Edit() {
  if (autoEdit_ && dataSet_ && dataSet_->State() == DataSetState::Browse) dataSet_->Edit();
}

void DataSource::notifyDataSetChanged() {
  Q_EMIT dataSetChanged();
  Q_EMIT dataChanged(nullptr);
}

void DataSource::notifyScrolled() {
  Q_EMIT scrolled();
  Q_EMIT dataChanged(nullptr);
}

void DataSource::dataSetDestroyed(Query* dataSet) {
  if (dataSet != dataSet_) return;
  dataSet_ = nullptr;
  Q_EMIT stateChanged();
  Q_EMIT dataSetChanged();
}

}  // namespace zavik::db
