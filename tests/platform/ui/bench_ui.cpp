// What the grid costs on a large dataset: opening 100 000 rows of ten columns and showing
// them in the grid up to its first paint, and the memory that takes.
//
//   build/tests/platform/ui/bench_ui            (QT_QPA_PLATFORM=offscreen by default)
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "support/test_database.h"
#include "zavik/host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace {

using namespace zavik;

// The row count that BM_OpenQuery checks each opened query against. It must match the 100 000 in
// kTable's generate_series, or every run is marked as an error.
constexpr int kRows = 100000;

constexpr const char* kTable = R"SQL(
create schema if not exists "ZAVIK_BENCH_UI";
drop table if exists "ZAVIK_BENCH_UI"."LINHA";
create table "ZAVIK_BENCH_UI"."LINHA" as
select g as "ID_SOLICITACAO_COMPRA",
       (g % 7) + 1 as "CODIGO_EMPRESA",
       2024 as "ANO_SOLICITACAO",
       g as "NUMERO_SOLICITACAO",
       (timestamp '2024-01-01' + (g % 365) * interval '1 day')::oracle.date as "DATA_SOLICITACAO",
       'Material de consumo ' || g as "MATERIAIS",
       case g % 4 when 0 then 'P' when 1 then 'S' when 2 then 'N' else 'I' end as "APROVADO",
       (g % 11)::numeric as "NUMERO_PROCESSO",
       (g % 13)::numeric as "ORDEM_COMPRA",
       round((g % 1000) * 1.25, 2)::numeric(12,2) as "QUANTIDADE"
from generate_series(1, 100000) g;
)SQL";

// Returns the process's resident size in KiB, taken from the VmRSS line of /proc/self/status. It
// returns 0 when the file cannot be opened or has no such line, so without /proc the memory
// counter reads 0.
long residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// Connects once, builds the table, then attaches the connection to a Database named "Data_Base".
// That is the name every query in openRows asks for, so this must exist before any query opens.
struct Environment {
  Environment() {
    host = test::connect(test::DatabaseKind::Schema);
    // Keeps the server's notices from the "if exists" and "if not exists" clauses out of the
    // benchmark's output.
    PQclear(PQexec(host, "set client_min_messages = warning"));
    PGresult* result = PQexec(host, kTable);
    // A failed table build stops the whole run rather than timing queries over a missing or
    // partial table.
    if (PQresultStatus(result) != PGRES_COMMAND_OK) std::abort();
    PQclear(result);
    handle.native = host;
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    database.Attach(&handle);
  }
  pg_conn* host = nullptr;
  // Initialised with its own size and driver name; native is filled in the constructor only once
  // the connection exists.
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", nullptr};
  db::Database database;
};

// The function-local static builds the connection and table on the first call and shares them with
// every later benchmark. Each benchmark calls this before its timed loop, so setup is never timed.
Environment& environment() {
  static Environment env;
  return env;
}

// Opens the whole table ordered by key. The caller owns the query, which is destroyed with the
// unique_ptr.
std::unique_ptr<db::Query> openRows() {
  auto query = std::make_unique<db::Query>();
  query->SetName(QStringLiteral("MainTable"));
  query->SetDatabaseName(QStringLiteral("Data_Base"));
  query->SQL().Assign({QStringLiteral("select * from ZAVIK_BENCH_UI.LINHA order by ID_SOLICITACAO_COMPRA")});
  query->Open();
  return query;
}

// The batch list's kind of grid: ten columns, one sum in the footer, the situation colours.
void describeColumns(ui::DataGrid& grid) {
  // The eight visible fields share one band; APROVADO and QUANTIDADE are added without one.
  const int band = grid.addBand({QStringLiteral("Solicitação Compra")});
  const char* fields[] = {"CODIGO_EMPRESA", "ID_SOLICITACAO_COMPRA", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO",
                          "DATA_SOLICITACAO", "MATERIAIS", "NUMERO_PROCESSO", "ORDEM_COMPRA"};
  for (const char* field : fields)
    grid.addColumn({.caption = QString::fromLatin1(field), .fieldName = QString::fromLatin1(field), .band = band});
  grid.addColumn({.caption = QStringLiteral("Aprovado"), .fieldName = QStringLiteral("APROVADO"), .visible = false});
  grid.addColumn({.caption = QStringLiteral("Qtde"),
                  .fieldName = QStringLiteral("QUANTIDADE"),
                  .alignment = Qt::AlignRight | Qt::AlignVCenter,
                  .displayFormat = QStringLiteral("###,##0.00"),
                  .footerSummary = ui::SummaryKind::Sum,
                  .footerFormat = QStringLiteral(" ,0.00;- ,0.00")});
  grid.setDrawCellHook([](const ui::GridCell& cell, ui::CellStyle& style) {
    if (cell.isSelected()) return;
    const QString approved = cell.displayText(QStringLiteral("APROVADO"));
    if (approved == u"P") style.text = QColor(128, 0, 128);
    else if (approved == u"S") style.text = QColor(0, 128, 0);
    else if (approved == u"N") style.text = Qt::red;
  });
}

// Paints the grid as a window system would on its first exposure.
void firstPaint(ui::DataGrid& grid) {
  // A fixed size, so every run paints the same number of visible rows and columns.
  grid.resize(1024, 600);
  grid.show();
  // Rendering into an offscreen image paints now, without waiting for the event loop.
  // DoNotOptimize keeps the result from being thrown away.
  QImage frame(grid.size(), QImage::Format_ARGB32_Premultiplied);
  grid.render(&frame);
  benchmark::DoNotOptimize(frame.bits());
}

// Times only opening and fetching. Each iteration opens a fresh query and destroys it at the end
// of the loop body, and a row count other than kRows flags the benchmark as an error.
void BM_OpenQuery(benchmark::State& state) {
  environment();
  for (auto _ : state) {
    auto query = openRows();
    if (query->RecordCount() != kRows) state.SkipWithError("wrong row count");
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_OpenQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

// From an open dataset to the grid's first paint.
void BM_GridFirstPaint(benchmark::State& state) {
  environment();
  // The query and its data source are built once, outside the loop, so only grid construction,
  // column setup, binding and first paint are timed.
  auto query = openRows();
  db::DataSource source;
  source.SetDataSet(query.get());
  long widgets = 0;
  for (auto _ : state) {
    ui::DataGrid grid;
    describeColumns(grid);
    grid.setDataSource(&source);
    firstPaint(grid);
    // Child widgets of the last grid built; a grid that made widgets per row would show its growth
    // here.
    widgets = grid.findChildren<QWidget*>().size();
  }
  state.counters["rows"] = kRows;
  state.counters["widgets"] = double(widgets);
}
BENCHMARK(BM_GridFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening the dataset and showing it, as a list screen does, with the memory it adds.
void BM_OpenAndFirstPaint(benchmark::State& state) {
  environment();
  // The largest growth over all runs, in MiB: for example, 51 200 KiB added is reported as 50.
  double memoryMiB = 0;
  for (auto _ : state) {
    // Read inside the loop so each run measures only what it adds; the query, source and grid all
    // go away at the end of the body.
    const long before = residentKiB();
    auto query = openRows();
    db::DataSource source;
    source.SetDataSet(query.get());
    ui::DataGrid grid;
    describeColumns(grid);
    grid.setDataSource(&source);
    firstPaint(grid);
    memoryMiB = std::max(memoryMiB, double(residentKiB() - before) / 1024.0);  // the first run grows the heap
  }
  state.counters["rows"] = kRows;
  state.counters["rss_added_MiB"] = memoryMiB;
}
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Falls back to the offscreen platform only when none is chosen, so the benchmark runs without a
// display. QApplication must exist before any widget, hence before the benchmarks run.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
