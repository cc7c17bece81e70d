// Every statement of the library translates, and the server accepts the translation
// (EXPLAIN) on the demo database. A failure names the routine or screen of the statement
// and tells a missing server object apart from a translation fault.
#include "corpus.h"
#include "oracle_server.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <QSet>

#include <iostream>

namespace zavik::test::oracle {
namespace {

// SQLSTATEs of objects that do not exist (yet) in the reference schema.
bool isMissingObject(const QString& sqlstate) {
  static const QSet<QString> missing{"42P01", "42703", "42883", "3F000", "42704"};
  return missing.contains(sqlstate);
}

TEST(OracleCorpus, EveryStatementTranslates) {
  const QList<CorpusEntry> corpus = loadCorpus(corpusPath());
  ASSERT_GE(corpus.size(), 100);
  for (const CorpusEntry& entry : corpus) {
    try {
      const auto translation = zavik::db::oracle::translateUncached(entry.statement);
      EXPECT_FALSE(translation.statements.isEmpty()) << entry.label.toStdString();
      for (const auto& statement : translation.statements) {
        for (const QString& name : entry.types.keys())
          EXPECT_TRUE(translation.isBlock || statement.parameters.contains(name))
              << entry.label.toStdString() << ": no parameter " << name.toStdString();
      }
    } catch (const zavik::db::oracle::DialectError& error) {
      ADD_FAILURE() << entry.label.toStdString() << ": " << error.message().toStdString();
    }
  }
}

TEST(OracleCorpus, ServerAcceptsEveryTranslation) {
  const QList<CorpusEntry> corpus = loadCorpus(corpusPath());
  PGconn* connection = zavik::test::connect(DatabaseKind::Demo);
  ASSERT_EQ(PQstatus(connection), CONNECTION_OK);
  QStringList missingObjects;
  QStringList rejected;
  for (const CorpusEntry& entry : corpus) {
    zavik::db::oracle::Translation translation;
    try {
      translation = zavik::db::oracle::translateUncached(entry.statement);
    } catch (const zavik::db::oracle::DialectError&) {
      continue;  // reported by EveryStatementTranslates
    }
    for (const auto& statement : translation.statements) {
      const ServerResult result = explain(connection, statement, entry.types);
      if (result.ok()) continue;
      const QString line = entry.label + QStringLiteral(": ") + result.error.section(u'\n', 0, 0);
      (isMissingObject(result.sqlstate) ? missingObjects : rejected) << line;
      break;
    }
  }
  PQfinish(connection);
  for (const QString& line : missingObjects)
    std::cout << "[missing server object] " << line.toStdString() << '\n';
  for (const QString& line : rejected) std::cout << "[rejected translation] " << line.toStdString() << '\n';
  EXPECT_TRUE(rejected.isEmpty()) << rejected.size() << " translations rejected by the server";
  EXPECT_TRUE(missingObjects.isEmpty())
      << missingObjects.size() << " statements name objects the reference schema lacks";
}

}  // namespace
}  // namespace zavik::test::oracle
