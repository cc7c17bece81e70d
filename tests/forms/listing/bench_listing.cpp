// A listing of 2 000 records and 8 columns printed to PDF through TF_Listagem5, the company
// logo included: the time of CriaRelatorio plus PrintToPdf, and the size of the file
// (counter "pdf_bytes").
//
//   build-extra/tests/forms/filter/bench_listing --benchmark_counters_tabular=true
#include "forms/listing/listagem5.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "support/test_database.h"
#include "zavik/host.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>

namespace {

// Builds 2000 rows of 8 columns in their own schema and then selects company 1 for the session.
// PQexec returns the result of the last statement only, so PGRES_TUPLES_OK means the whole script
// went through; an earlier failure ends it with an error status.
constexpr const char* kRows = R"SQL(
create schema if not exists "ZAVIK_BENCH_LISTA";
create table "ZAVIK_BENCH_LISTA"."ITEM" as
select n::numeric "CODIGO", 'MATERIAL DE CONSUMO ' || lpad(n::text, 5, '0') "NOME",
       round((n * 3.7)::numeric, 2) "PRECO", (date '2024-01-01' + n % 365)::oracle.date "DATA",
       'UN' "UNIDADE", n % 17 "GRUPO", 'ALMOXARIFADO ' || (n % 9) "LOCAL", round((n * 0.13)::numeric, 3) "QUANTIDADE"
from generate_series(1, 2000) n;
select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(1);
)SQL";

void BM_Listing2000x8(benchmark::State& state) {
  pg_conn* connection = zavik::test::connect();
  PGresult* result = PQexec(connection, kRows);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    state.SkipWithError(PQresultErrorMessage(result));
    PQclear(result);
    return;
  }
  PQclear(result);
  // Handed over as the host does, under the "Data_Base" alias that the query names.
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", connection};
  zavik::db::Database database;
  database.SetDatabaseName(QStringLiteral("Data_Base"));
  database.Attach(&handle);

  zavik::db::Query items;
  items.SetDatabaseName(QStringLiteral("Data_Base"));
  items.SQL().Assign({QStringLiteral("SELECT * FROM ZAVIK_BENCH_LISTA.ITEM ORDER BY CODIGO")});
  items.Open();
  zavik::db::DataSource source;
  source.SetDataSet(&items);
  zavik::ui::DataGrid grid;
  grid.setDataSource(&source);
  // Widths in report units; their sum with the gaps decides whether the listing turns to
  // landscape.
  const QList<std::pair<const char*, int>> columns{{"CODIGO", 50}, {"NOME", 180}, {"PRECO", 70},  {"DATA", 70},
                                                   {"UNIDADE", 30}, {"GRUPO", 40}, {"LOCAL", 120}, {"QUANTIDADE", 70}};
  for (const auto& [field, width] : columns) {
    zavik::ui::GridColumn column;
    column.fieldName = QLatin1String(field);
    column.caption = QLatin1String(field);
    column.width = width;
    grid.addColumn(column);
  }

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listing.pdf"));
  int pages = 0;
  // Each timed pass builds a new listing, so the time includes CriaRelatorio as well as printing;
  // the same file is overwritten and the counters come from the last pass.
  for (auto _ : state) {
    zavik::forms::TF_Listagem5 listing;
    listing.CriaRelatorio(grid);
    listing.QRLabel1->SetCaption(QStringLiteral("Listagem de Materiais"));
    pages = listing.PrintToPdf(path);
  }
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
  database.Detach();
  PQfinish(connection);
}
// Five fixed passes keep the run short, since each pass prints the full 2000 rows.
BENCHMARK(BM_Listing2000x8)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless a platform is already set, so the benchmark runs without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before the benchmark runs because the grid and the listing are widgets.
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
