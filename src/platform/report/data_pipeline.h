#pragma once
// Feeds a report the records of a data set: the detail band prints once per record, from
// the first to the last. While the report runs, the data set's controls are disabled;
// afterwards the data set is back on the record it was on. A closed data set is opened
// (and left open).
#include "platform/db/query.h"

#include <QString>

namespace zavik::report {

class DataPipeline {
 public:
  explicit DataPipeline(db::Query* dataSet = nullptr) : dataSet_(dataSet) {}
  DataPipeline(const DataPipeline&) = delete;
  DataPipeline& operator=(const DataPipeline&) = delete;

  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  db::Query* DataSet() const { return dataSet_; }
  void SetDataSet(db::Query* dataSet) { dataSet_ = dataSet; }

  // --- one pass of a report ----------------------------------------------------------------
  // Opens the data set if needed, keeps its place, disables its controls, goes to the first record.
  void Begin();
  // Puts the data set back where Begin found it. Safe to call when Begin was not.
  void End();
  bool IsEmpty() const;
  bool Eof() const;
  void Next();
  int RecordNumber() const { return recordNumber_; }  // of the current record in this pass, from 1

 private:
  db::Query* dataSet_;
  QString name_;
  bool running_ = false;
  int recordNumber_ = 0;
  db::Bookmark saved_;
};

}  // namespace zavik::report
