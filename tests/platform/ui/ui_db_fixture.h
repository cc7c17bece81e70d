#pragma once
// A Database attached to this program's own Schema database, with two small tables of
// batches and warehouses, and forms to put data-aware controls on.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/scripted_responder.h"
#include "zavik/host.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zavik::ui::testing {

class UiDbTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // An open query on "Data_Base" whose records can be changed in memory (its update
  // statements send nothing).
  std::unique_ptr<db::Query> openEditable(const QString& name, const QStringList& sql);

  // LOTE rows 1, 2, 3 ordered by ID, through DS_Lote.
  db::Query& lote() { return *lote_; }
  db::DataSource& lotes() { return *loteSource_; }

  // Shows the form and makes it the active window.
  static void showForm(QWidget& form);

  // Raw libpq on the attached connection.
  static void hostExec(const char* sql);

  ScriptedResponder responder_;
  QStringList handled_;  // texts of the exceptions the guard handed to the application

 protected:
  static pg_conn* host_;
  static ZavikConnection handle_;
  std::unique_ptr<db::Database> database_;
  std::vector<std::unique_ptr<db::UpdateSql>> inMemory_;
  std::unique_ptr<db::Query> lote_;
  std::unique_ptr<db::DataSource> loteSource_;

 private:
  std::unique_ptr<ScopedMessageService> useResponder_;
};

}  // namespace zavik::ui::testing
