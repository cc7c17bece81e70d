/*
 * Keeps a Qt table model in step with the dataset behind a DataSource. The source's signals drive
 * the model: a dataset change resets the whole model, and a state change either repaints the
 * current row or resets. A field change repaints one cell, and scrolling reports the new current
 * row. Cells are read by row straight from the dataset, so painting never moves the current
 * record; only setData moves it.
 */
#include "platform/db/dataset_model.h"

#include "platform/db/database_error.h"

namespace zavik::db {

DataSetModel::DataSetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
  connect(source, &DataSource::dataSetChanged, this, &DataSetModel::reset);
  connect(source, &DataSource::stateChanged, this, &DataSetModel::stateChanged);
  connect(source, &DataSource::dataChanged, this, &DataSetModel::recordChanged);
  connect(source, &DataSource::scrolled, this, [this] { Q_EMIT currentRowChanged(currentRow()); });
  // Builds the column list at once, so a view attached right after construction already sees the
  // columns.
  reset();
}

void DataSetModel::reset() {
  beginResetModel();
  // Columns are only the visible fields of an active dataset: visible fields 0, 2 and 5 give
  // columns_ = {0, 2, 5}. A field hidden later stays a column until the next reset.
  columns_.clear();
  if (Query* query = dataSet(); query && query->Active())
    for (int i = 0; i < query->FieldCount(); ++i)
      if (query->Fields(i)->Visible()) columns_.push_back(i);
  // Remembered so stateChanged can tell whether the number of displayed rows has moved since.
  rows_ = rowCount();
  endResetModel();
  Q_EMIT currentRowChanged(currentRow());
}

// Entering edit state changes no row: an editor the view has open must survive it.
void DataSetModel::stateChanged() {
  const Query* query = dataSet();
  // A state change that alters the displayed row count, or that leaves the dataset inactive, falls
  // through to a full reset.
  const bool sameShape = query && query->Active() && !columns_.empty() && rowCount() == rows_;
  if (sameShape)
    recordChanged(nullptr);
  else
    reset();
}

void DataSetModel::recordChanged(Field* field) {
  const int row = currentRow();
  // No current record or no columns: nothing to repaint.
  if (row < 0 || columns_.empty()) return;
  int first = 0, last = static_cast<int>(columns_.size()) - 1;
  if (field) {
    // With columns_ = {0, 2, 5}, field index 5 repaints only column 2. A hidden field repaints
    // nothing, and a null field repaints the whole row.
    const auto it = std::find(columns_.begin(), columns_.end(), field->Index());
    if (it == columns_.end()) return;
    first = last = static_cast<int>(it - columns_.begin());
  }
  Q_EMIT dataChanged(index(row, first), index(row, last));
}

int DataSetModel::currentRow() const {
  const Query* query = dataSet();
  if (!query || !query->Active()) return -1;
  // RecNo counts from 1 and rows from 0, so record 1 is row 0.
  return query->RecNo() - 1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  const Query* query = dataSet();
  // A table has no children, so any valid parent gives 0 rows.
  return parent.isValid() || !query || !query->Active() ? 0 : query->DisplayedRecordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Field* DataSetModel::fieldAt(int column) const {
  const Query* query = dataSet();
  if (!query || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  return query->Fields(columns_[column]);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  const Field* field = fieldAt(index.column());
  if (!field || !index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      // Reads by row, not from the current record, so painting any row leaves the dataset where it
      // is.
      return field->DisplayTextOf(dataSet()->ValueAt(index.row(), field->Index()));
    case Qt::EditRole:
      return dataSet()->ValueAt(index.row(), field->Index());
    case Qt::TextAlignmentRole:
      // Numbers are right-aligned and everything else left-aligned, both centred vertically.
      return QVariant::fromValue(Qt::AlignVCenter | (field->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  const Field* field = fieldAt(section);
  return field ? QVariant(field->DisplayLabel()) : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  const Field* field = fieldAt(index.column());
  // Blobs are never editable in a cell, and neither is any field of a dataset that cannot be
  // modified.
  if (field && !field->ReadOnly() && dataSet()->CanModify() && !field->IsBlob()) flags |= Qt::ItemIsEditable;
  return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  Field* field = fieldAt(index.column());
  if (!field || role != Qt::EditRole) return false;
  try {
    Query* query = dataSet();
    // Moves by the row difference: current row 3 and edited row 7 give MoveBy(4).
    if (index.row() != currentRow()) query->MoveBy(index.row() - currentRow());
    // Only Browse switches to Edit; a record already in Edit or Insert is written as it stands.
    if (query->State() == DataSetState::Browse) query->Edit();
    field->SetValue(value);
    return true;
  } catch (const DatabaseError& error) {
    lastError_ = error.message();
    Q_EMIT errorOccurred(lastError_);
    return false;
  }
}

}  // namespace zavik::db
