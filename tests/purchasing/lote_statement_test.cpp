// The list's statement against the one it was first written with: the same rows for every
// company, period, write-off setting and situation filter, on the demo data and on a
// generated volume with batches without requests. Run as the cluster's superuser, who
// sees every company (the screen's statement also hides batches of companies the user
// may not see, which the first one lists; the list's own tests cover that).
#include "purchasing/solicitacao_compra_lote.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/sql_exec.h"
#include "support/test_database.h"
#include "zavik/host.h"

#include <QDate>
#include <QStringList>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>

namespace zavik::purchasing::testing {
namespace {

struct Parameters {
  int empresa;
  int dias;  // the period ends today and starts this many days before
  int utilizaBaixa;
  const char* flags;  // aguardando, aprovada, nao_aprovada, em_compra, comprada, incompleta
};

// Every row as one text, the materials of a batch in their sorted order (the database
// concatenates them in whatever order it reads them); the rows sorted.
QStringList rowsOf(db::Database& database, const QStringList& statement, const Parameters& p, const QDate& today) {
  db::Query query;
  query.SetDatabase(&database);
  query.SQL().Assign(statement);
  TF_SolicitacaoCompraLote::declaraParametros(query);
  query.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(p.empresa);
  query.ParamByName(QStringLiteral("data_inicial"))->SetAsDate(today.addDays(-p.dias));
  query.ParamByName(QStringLiteral("data_final"))->SetAsDate(today);
  query.ParamByName(QStringLiteral("utiliza_baixa"))->SetAsInteger(p.utilizaBaixa);
  const char* names[] = {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "incompleta"};
  for (int i = 0; i < 6; ++i)
    query.ParamByName(QLatin1String(names[i]))->SetAsString(QString(QLatin1Char(p.flags[i])));
  query.Open();
  QStringList rows;
  for (; !query.Eof(); query.Next()) {
    QStringList fields;
    for (int f = 0; f < query.FieldCount(); ++f) {
      db::Field* field = query.Fields(f);
      QString text = field->AsString();
      if (field->FieldName() == u"MATERIAIS") {
        QStringList items = text.split(QStringLiteral(";\r"), Qt::SkipEmptyParts);
        items.sort();
        text = items.join(u'|');
      }
      fields << field->FieldName() + u'=' + text;
    }
    rows << fields.join(u';');
  }
  rows.sort();
  return rows;
}

void compareOn(const std::string& conninfo, int& compared) {
  std::unique_ptr<pg_conn, void (*)(pg_conn*)> connection(PQconnectdb(conninfo.c_str()), PQfinish);
  ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", connection.get()};
  db::Database database;
  database.SetDatabaseName(QStringLiteral("Comparacao"));
  database.Attach(&handle);
  const QDate today = QDate::fromString(test::sqlValue(connection.get(), QStringLiteral("select to_char(oracle.sysdate(), 'YYYY-MM-DD')")),
                                        Qt::ISODate);
  const QStringList screen = TF_SolicitacaoCompraLote::sqlMainTable();
  const QStringList first = TF_SolicitacaoCompraLote::sqlMainTableResumoCompleto();
  for (int empresa : {0, 1, 2, 4})
    for (int dias : {0, 2, 30, 1095})
      for (int utilizaBaixa : {0, 1})
        for (const char* flags : {"SSSSSS", "SSNSNN", "NNNNNS", "NNSNSN", "NNNNNN"}) {
          const Parameters p{empresa, dias, utilizaBaixa, flags};
          SCOPED_TRACE(::testing::Message() << "company " << empresa << ", " << dias << " days, write-off " << utilizaBaixa
                                          << ", flags " << flags);
          const QStringList expected = rowsOf(database, first, p, today);
          EXPECT_EQ(rowsOf(database, screen, p, today), expected);
          compared += int(expected.size());
        }
  database.Detach();
}

TEST(LoteStatement, TheScreensStatementReturnsTheRowsOfTheFirstOneOnTheDemoData) {
  int compared = 0;
  compareOn(test::databaseConninfo(), compared);
  EXPECT_GT(compared, 300) << "the cases must find rows to compare";
}

TEST(LoteStatement, TheScreensStatementReturnsTheRowsOfTheFirstOneOnAGeneratedVolume) {
  const std::string name = test::databaseName() + "_volume";
  test::runZavikDb("drop " + name + " >/dev/null 2>&1");
  ASSERT_EQ(test::runZavikDb("create " + name + " --large 4000 >/dev/null"), 0);
  struct Drop {
    std::string name;
    ~Drop() { test::runZavikDb("drop " + name); }
  } drop{name};
  // Batches without requests, of every company, inside and outside the periods.
  {
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> admin(PQconnectdb(("dbname=" + name).c_str()), PQfinish);
    test::execSql(admin.get(), QStringLiteral(
        "insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", \"DATA_SOLICITACAO\", \"DESCRICAO\")"
        " select 900000 + g, 1 + g % 5, oracle.sysdate() - g * 7, 'VAZIO ' || g from generate_series(1, 60) g"));
  }
  int compared = 0;
  compareOn("dbname=" + name, compared);
  EXPECT_GT(compared, 5000);
}

}  // namespace
}  // namespace zavik::purchasing::testing
