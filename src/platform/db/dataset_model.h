#pragma once
// Shows a dataset in a Qt item view: one row per record (plus the new record being
// inserted), one column per visible field; display text with the field's display format,
// edit values typed. Editing a cell moves the dataset to that record and writes the field.
#include "platform/db/data_source.h"

#include <QAbstractTableModel>

namespace zavik::db {

class DataSetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DataSetModel(DataSource* source, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  Field* fieldAt(int column) const;
  // Row of the dataset's current record, -1 when there is none.
  int currentRow() const;
  // Text of the last error of setData (which cannot throw into the view).
  QString lastError() const { return lastError_; }

 Q_SIGNALS:
  void currentRowChanged(int row);
  void errorOccurred(const QString& message);

 private:
  void reset();
  void stateChanged();
  void recordChanged(Field* field);
  Query* dataSet() const { return source_ ? source_->DataSet() : nullptr; }

  DataSource* source_;
  std::vector<int> columns_;  // field index of each visible column
  int rows_ = 0;
  QString lastError_;
};

}  // namespace zavik::db
