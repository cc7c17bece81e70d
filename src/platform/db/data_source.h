#pragma once
// Links a dataset to controls: tells them when the current record moves, a field changes,
// the records change and the state changes, and asks them to write what they hold into
// their fields before a record is posted.
#include "platform/db/query.h"

#include <QObject>

namespace zavik::db {

class DataSource : public QObject {
  Q_OBJECT

 public:
  explicit DataSource(QObject* owner = nullptr);
  ~DataSource() override;

  Query* DataSet() const { return dataSet_; }
  void SetDataSet(Query* dataSet);
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
  DataSetState State() const { return dataSet_ ? dataSet_->State() : DataSetState::Inactive; }
  // What a control calls before it writes: puts a browsing dataset into edit state when
  // AutoEdit is on.
  void Edit();

  // Called by the dataset.
  void notifyStateChanged() { Q_EMIT stateChanged(); }
  void notifyDataSetChanged();
  void notifyScrolled();
  void notifyFieldChanged(Field* field) { Q_EMIT dataChanged(field); }
  void notifyUpdateData() { Q_EMIT updateData(); }
  void dataSetDestroyed(Query* dataSet);

 Q_SIGNALS:
  void stateChanged();
  // The current record's values changed: one field, or all of them (nullptr) after a move.
  void dataChanged(zavik::db::Field* field);
  // Records were added, removed, reordered or reloaded.
  void dataSetChanged();
  // The current record moved.
  void scrolled();
  // A post is coming: controls write their text into their fields now.
  void updateData();

 private:
  Query* dataSet_ = nullptr;
  bool autoEdit_ = true;
};

}  // namespace zavik::db
