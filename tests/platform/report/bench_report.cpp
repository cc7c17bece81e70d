// A listing of 2 000 records and 8 columns written to a PDF file: time, pages and file size.
// Run: build/tests/platform/report/bench_report (needs the private cluster running).
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "support/test_database.h"
#include "zavik/host.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>

namespace {

using namespace zavik;
using namespace zavik::report;

// Must match the generate_series bound in kFixture. It is only reported as a counter.
constexpr int kRows = 2000;

// Recreates the table on every run, with every value derived from g so the rows are the same each
// time. For example, g = 3 gives QUANTIDADE 111.25, VALOR 529.07, UNIDADE 'UN' and SITUACAO
// 'PENDENTE'.
constexpr const char* kFixture = R"SQL(
create schema if not exists "ZAVIK_TESTE";
drop table if exists "ZAVIK_TESTE"."LISTAGEM";
create table "ZAVIK_TESTE"."LISTAGEM" as
select g::numeric(10) as "CODIGO",
       'MATERIAL DE CONSUMO ' || lpad(g::text, 5, '0') as "DESCRICAO",
       (g * 37 % 1000 + 0.25)::numeric(12,2) as "QUANTIDADE",
       (g * 1234.5 / 7)::numeric(12,2) as "VALOR",
       (timestamp '2024-01-01 08:00:00' + g * interval '3 hours')::oracle.date as "DATA",
       case g % 3 when 0 then 'UN' when 1 then 'KG' else 'CX' end as "UNIDADE",
       'ALMOXARIFADO ' || (g % 12 + 1) as "ALMOXARIFADO",
       case when g % 2 = 0 then 'APROVADO' else 'PENDENTE' end as "SITUACAO"
from generate_series(1, 2000) g;
)SQL";

// One listing column: data field, heading, width in report units, right alignment for numbers, and
// a display format handed to DataText, left empty for none.
struct Column {
  const char* field;
  const char* title;
  double width;
  bool right;
  const char* format;
};

// With their gaps they fit the 718 units of an A4 portrait band.
const Column kColumns[] = {
    {"CODIGO", "Código", 45, true, ""},          {"DESCRICAO", "Descrição", 185, false, ""},
    {"QUANTIDADE", "Qtde", 55, true, "#,0.00"},  {"UNIDADE", "Und", 25, false, ""},
    {"VALOR", "Valor", 75, true, "#,0.00;-#,0.00"}, {"DATA", "Data", 105, false, "dd/mm/yyyy hh:nn"},
    {"ALMOXARIFADO", "Almoxarifado", 110, false, ""}, {"SITUACAO", "Situação", 70, false, ""},
};

// The constructor runs the fixture, wraps the connection, opens the query and lays out the report,
// in that order. The destructor closes the query and detaches before it finishes the libpq
// connection.
class Listing {
 public:
  Listing() {
    connection_ = test::connect(test::DatabaseKind::Schema);
    PGresult* result = PQexec(connection_, kFixture);
    // Any status other than COMMAND_OK aborts construction with the server's message.
    if (PQresultStatus(result) != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(result));
    PQclear(result);
    // handle_ exposes the raw connection to Database, which query_ then finds by the shared name
    // "Data_Base".
    handle_.native = connection_;
    database_.SetDatabaseName(QStringLiteral("Data_Base"));
    database_.Attach(&handle_);
    query_.SetName(QStringLiteral("Q_Listagem"));
    query_.SetDatabaseName(QStringLiteral("Data_Base"));
    query_.SQL().Assign({QStringLiteral("select * from ZAVIK_TESTE.LISTAGEM order by CODIGO")});
    query_.Open();
    build();
  }
  ~Listing() {
    query_.Close();
    database_.Detach();
    PQfinish(connection_);
  }
  Report& report() { return report_; }

 private:
  void build() {
    report_.SetDataSet(&query_);
    report_.SetTitle(QStringLiteral("Listagem de Materiais"));
    Band* header = report_.AddBand(BandKind::PageHeader);
    header->SetHeight(56);
    auto* title = header->Add<Label>(QStringLiteral("QRLabel1"));
    title->SetCaption(QStringLiteral("Listagem de Materiais"));
    title->SetFontSize(14);
    title->SetAlignment(Alignment::Right);
    title->SetAlignToBand(true);
    title->SetTop(26);
    auto* line = header->Add<Shape>(QStringLiteral("QRShape2"));
    line->SetKind(ShapeKind::HorizontalLine);
    // The rule spans the header's full width at y 49, below the title placed at top 26.
    line->SetBounds(0, 49, header->Width(), 2);

    Band* columns = report_.AddBand(BandKind::ColumnHeader);
    columns->SetHeight(20);
    columns->SetColor(QColor(192, 192, 192));
    Band* detail = report_.AddBand(BandKind::Detail);
    detail->SetHeight(17);
    // left advances by the column width plus a 6-unit gap, so each heading and its value share x
    // and width. CODIGO starts at 1, DESCRICAO at 52 and QUANTIDADE at 243.
    double left = 1;
    for (const Column& column : kColumns) {
      auto* heading = columns->Add<Label>();
      heading->SetCaption(QString::fromUtf8(column.title));
      heading->SetBold(true);
      heading->SetTransparent(true);
      heading->SetAutoSize(false);
      heading->SetBounds(left, 3, column.width, 15);
      auto* value = detail->Add<DataText>(QString::fromLatin1(column.field));
      value->SetDataField(QString::fromLatin1(column.field));
      value->SetDisplayFormat(QString::fromLatin1(column.format));
      value->SetAutoSize(false);
      value->SetBounds(left, 1, column.width, 15);
      const Alignment alignment = column.right ? Alignment::Right : Alignment::Left;
      heading->SetAlignment(alignment);
      value->SetAlignment(alignment);
      left += column.width + 6;
    }

    Band* footer = report_.AddBand(BandKind::PageFooter);
    footer->SetHeight(33);
    auto* system = footer->Add<Label>();
    system->SetCaption(QStringLiteral(" ZAVIK - Sistemas Corporativos"));
    system->SetTop(4);
    auto* issued = footer->Add<SysData>();
    issued->SetKind(SysDataKind::DateTime);
    issued->SetText(QStringLiteral("Emissão: "));
    issued->SetBounds(388, 4, 200, 17);
    auto* page = footer->Add<SysData>();
    page->SetKind(SysDataKind::PageNumber);
    page->SetText(QStringLiteral("Página: "));
    page->SetAlignment(Alignment::Right);
    page->SetAlignToBand(true);
    page->SetTop(4);
  }

  PGconn* connection_ = nullptr;
  // Initialised with its own size and the driver name; the native connection is filled in by the
  // constructor.
  ZavikConnection handle_{sizeof(ZavikConnection), "postgresql", nullptr};
  db::Database database_;
  db::Query query_;
  Report report_;
};

// Both benchmarks share one Listing, built on first use after main has created QApplication, so
// the fixture and the query run once per process.
Listing& listing() {
  static Listing instance;
  return instance;
}

void BM_ListingToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
  int pages = 0;
  // Each iteration rewrites the same file, so the page count and file size come from the last
  // iteration.
  for (auto _ : state) pages = listing().report().PrintToPdf(path);
  state.counters["rows"] = kRows;
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
  // To look at it: ZAVIK_KEEP_REPORTS=1 keeps the file.
  if (!qgetenv("ZAVIK_KEEP_REPORTS").isEmpty()) {
    // Keeping the directory leaves the PDF in place, and the run is labelled with its path.
    dir.setAutoRemove(false);
    state.SetLabel(path.toStdString());
  }
}
BENCHMARK(BM_ListingToPdf)->Unit(benchmark::kMillisecond);

// The layout alone: events, data and text measurement, no PDF.
void BM_ListingLayout(benchmark::State& state) {
  // Prepare's result is kept from being optimised away, so the layout work is really measured.
  for (auto _ : state) benchmark::DoNotOptimize(listing().report().Prepare());
}
BENCHMARK(BM_ListingLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is already set, so the benchmark needs no display.
  // QApplication must exist before any report work.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
