#pragma once
// A Database attached to a connection of this program's own Schema database, with small
// fixture tables named as the real schema names its tables (upper case, quoted).
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/db/update_sql.h"
#include "zavik/host.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace zavik::db::testing {

class DbTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A query on "Data_Base" with the given statement lines.
  std::unique_ptr<Query> query(const QString& name, const QStringList& sql);
  // A query with cached updates and an update object for ZAVIK_TESTE.ITEM.
  std::unique_ptr<Query> itemQuery(const QString& select = {});
  UpdateSql& itemUpdates() { return *itemUpdates_; }

  // Raw libpq on the attached (host's) connection, and on an independent one that sees
  // only committed rows.
  static void hostExec(const char* sql);
  static QString committed(const char* sql);
  static QString onHost(const char* sql);

  static PGconn* host_;
  static PGconn* observer_;
  static ZavikConnection handle_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<UpdateSql> itemUpdates_;
};

// Seeds ITEM with codes 1, 2, 3 (names "UM", "DOIS", "TRES", prices 1.5, 2.5, 3.5).
void seedItems();

}  // namespace zavik::db::testing
