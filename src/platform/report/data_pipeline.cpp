/*
 * Runs one pass of a report over a db::Query and, when the pass ends, puts the query back on its
 * saved bookmark. running_ pairs each DisableControls with one EnableControls, and Begin first
 * ends any earlier pass.
 */
#include "platform/report/data_pipeline.h"

namespace zavik::report {

void DataPipeline::Begin() {
  End();
  recordNumber_ = 0;
  // Without a data set the pass never starts, so End does nothing.
  if (!dataSet_) return;
  if (!dataSet_->Active()) dataSet_->Open();
  dataSet_->CheckBrowseMode();
  saved_ = dataSet_->GetBookmark();
  dataSet_->DisableControls();
  running_ = true;
  dataSet_->First();
  if (!dataSet_->Eof()) recordNumber_ = 1;
}

void DataPipeline::End() {
  if (!running_) return;
  running_ = false;
  if (dataSet_->Active() && dataSet_->BookmarkValid(saved_)) dataSet_->GotoBookmark(saved_);
  dataSet_->EnableControls();
}

bool DataPipeline::IsEmpty() const { return !dataSet_ || !dataSet_->Active() || dataSet_->IsEmpty(); }

bool DataPipeline::Eof() const { return !dataSet_ || !dataSet_->Active() || dataSet_->Eof(); }

void DataPipeline::Next() {
  dataSet_->Next();
  // The count advances only onto a real record, so after the last Next it stays at the number of
  // records.
  if (!dataSet_->Eof()) ++recordNumber_;
}

}  // namespace zavik::report
