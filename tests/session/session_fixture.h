#pragma once
// The library's database component, attached to a connection of the demo user DEMO on
// this program's own copy of the demo database.
#include "platform/db/database.h"
#include "platform/db/statement_trace.h"
#include "zavik/host.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>

#include <memory>

namespace zavik::session::testing {

class ShellTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Raw libpq on the attached connection (the host's session).
  static void hostExec(const QString& sql);
  static QString hostValue(const QString& sql);

 protected:
  static PGconn* host_;
  static ZavikConnection handle_;
  std::unique_ptr<db::Database> database_;
};

// The statement texts one routine sent, as the code wrote them.
QStringList sentTexts(const db::TraceRecorder& trace);

}  // namespace zavik::session::testing
