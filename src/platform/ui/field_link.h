#pragma once
// The bond of a control to one field of a dataset, through a data source: finds the
// field by name whenever the dataset opens, tells the control when to show the field
// again, puts the dataset into edit state before the control changes anything, and asks
// the control to write its value before the record is posted.
#include "platform/db/data_source.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace zavik::ui {

class FieldDataLink : public QObject {
  Q_OBJECT

 public:
  explicit FieldDataLink(QObject* parent = nullptr);

  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const { return source_; }
  void setFieldName(const QString& name);
  const QString& fieldName() const { return fieldName_; }

  db::Query* dataSet() const;
  // The field, while the dataset is open and has it.
  db::Field* field() const;
  bool editing() const;
  // The field exists and can be written: the dataset takes changes and the field is not
  // read-only.
  bool canModify() const;

  // Before the control changes its value: puts a browsing dataset into edit state (when
  // the data source edits automatically). False when the field cannot take a change;
  // throws what the dataset's edit events throw.
  bool edit();

  // The control holds a value the field has not received yet.
  bool modified() const { return modified_; }
  void setModified() { modified_ = true; }
  // Writes the held value (OnUpdateData) when there is one. Throws when the field refuses
  // it; the value stays held.
  void updateRecord();

  std::function<void()> OnDataChange;   // show the field's current value
  std::function<void()> OnUpdateData;   // write the control's value into field()
  std::function<void()> OnStateChange;  // the dataset changed state (read-only looks)

 private:
  void recordChanged(db::Field* changed);
  void stateChanged();

  QPointer<db::DataSource> source_;
  QString fieldName_;
  bool modified_ = false;
  bool writing_ = false;
  bool starting_ = false;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace zavik::ui
