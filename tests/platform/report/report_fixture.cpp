/*
 * Gives each report test a live PostgreSQL table to print from and a fresh Database bound to it.
 * SetUpTestSuite connects once, puts the raw connection into the shared handle_ and creates the
 * item table. SetUp then empties that table and attaches a new Database named "Data_Base" to the
 * handle, so SetUpTestSuite must run first. openItems opens its query against that database by the
 * same name. insertItems fills rows with generate_series, and buildListing lays out the four bands
 * of a plain item listing that most tests print.
 */
#include "report_fixture.h"

#include "support/test_database.h"
#include "support/sql_exec.h"


#include <libpq-fe.h>

#include <iostream>

namespace zavik::report::testing {

namespace {

// Every statement uses "if not exists", so running it again against a database that already holds
// the schema and table does nothing.
constexpr const char* kFixture = R"SQL(
create schema if not exists "ZAVIK_TESTE";
create table if not exists "ZAVIK_TESTE"."RELATORIO_ITEM" (
  "CODIGO" numeric(10) primary key,
  "NOME" varchar(60),
  "PRECO" numeric(12,2),
  "DATA" oracle.date,
  "ATIVO" numeric(1),
  "SITUACAO" varchar(3),
  "OBS" varchar(4000),
  "FOTO" bytea
);
)SQL";

}  // namespace

pg_conn* ReportTest::connection_ = nullptr;
// The handle passed to Database::Attach; its native pointer stays null until SetUpTestSuite
// connects.
ZavikConnection ReportTest::handle_{sizeof(ZavikConnection), "postgresql", nullptr};

void ReportTest::SetUpTestSuite() {
  // The connection is static, so only the first suite that derives from ReportTest connects and
  // creates the table; later suites reuse both.
  if (connection_) return;
  connection_ = zavik::test::connect(zavik::test::DatabaseKind::Schema);
  // Must be set before any SetUp, because Attach hands this handle to each test's Database.
  handle_.native = connection_;
  exec(QString::fromUtf8(kFixture));
}

void ReportTest::SetUp() {
  // Without the temporary folder there is nowhere to write PDFs, so the test stops here.
  ASSERT_TRUE(dir_.isValid());
  // To look at what a test printed: ZAVIK_KEEP_REPORTS=1 keeps its folder.
  if (!qgetenv("ZAVIK_KEEP_REPORTS").isEmpty()) {
    // Left on disk after the test, and the path is printed so the files can be found.
    dir_.setAutoRemove(false);
    std::cout << "reports of this test: " << dir_.path().toStdString() << std::endl;
  }
  // Each test starts from an empty table; tests that insert nothing, such as the print-if-empty
  // cases, rely on this.
  exec(QStringLiteral(R"(truncate "ZAVIK_TESTE"."RELATORIO_ITEM")"));
  database_ = std::make_unique<db::Database>();
  // openItems finds its database by this name, so the two strings must match.
  database_->SetDatabaseName(QStringLiteral("Data_Base"));
  database_->Attach(&handle_);
}

// The Database goes first; the queries a test opened were locals of the test body and are already
// gone.
void ReportTest::TearDown() { database_.reset(); }

void ReportTest::exec(const QString& sql) { zavik::test::execSql(connection_, sql); }

void ReportTest::insertItems(int count) {
  // %1 becomes count. For g = 7: NOME 'ITEM 0007', PRECO 10.5, ATIVO 1, DATA seven days after the
  // base timestamp. A count of 0 makes generate_series empty and inserts nothing.
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "NOME", "PRECO", "DATA", "ATIVO")
    select g, 'ITEM ' || lpad(g::text, 4, '0'), g * 1.5,
           timestamp '2024-03-01 14:30:00' + (g % 28) * interval '1 day', g % 2
    from generate_series(1, %1) g)")
           .arg(count));
}

std::unique_ptr<db::Query> ReportTest::openItems(const QString& columns) {
  auto query = std::make_unique<db::Query>();
  query->SetName(QStringLiteral("Q_Item"));
  query->SetDatabaseName(QStringLiteral("Data_Base"));
  // The column list is pasted in verbatim, so any select expression works. "*" is the default.
  query->SQL().Assign({QStringLiteral("select %1 from ZAVIK_TESTE.RELATORIO_ITEM").arg(columns),
                       QStringLiteral("order by CODIGO")});
  query->Open();
  return query;
}

ReportTest::Listing ReportTest::buildListing(Report& report) {
  Listing listing;
  // Band heights 30 + 20 + 30 leave the rest of the printable height for detail rows of 17 units
  // each. Tests compute rows per page from these numbers.
  listing.pageHeader = report.AddBand(BandKind::PageHeader);
  listing.pageHeader->SetHeight(30);
  auto* title = listing.pageHeader->Add<Label>(QStringLiteral("Titulo"));
  title->SetCaption(QStringLiteral("Relação de Itens"));
  title->SetBounds(0, 4, 300, 20);
  title->SetFontSize(14);

  listing.columnHeader = report.AddBand(BandKind::ColumnHeader);
  listing.columnHeader->SetHeight(20);
  auto* codeTitle = listing.columnHeader->Add<Label>(QStringLiteral("TituloCodigo"));
  codeTitle->SetCaption(QStringLiteral("Código"));
  codeTitle->SetBounds(1, 2, 60, 16);
  auto* nameTitle = listing.columnHeader->Add<Label>(QStringLiteral("TituloNome"));
  nameTitle->SetCaption(QStringLiteral("Nome"));
  nameTitle->SetBounds(80, 2, 200, 16);

  listing.detail = report.AddBand(BandKind::Detail);
  listing.detail->SetHeight(17);
  auto* code = listing.detail->Add<DataText>(QStringLiteral("Codigo"));
  code->SetDataField(QStringLiteral("CODIGO"));
  code->SetBounds(1, 1, 60, 15);
  auto* name = listing.detail->Add<DataText>(QStringLiteral("Nome"));
  name->SetDataField(QStringLiteral("NOME"));
  name->SetBounds(80, 1, 200, 15);

  listing.pageFooter = report.AddBand(BandKind::PageFooter);
  listing.pageFooter->SetHeight(30);
  // The page number and the page count are separate printables, giving "Página: n" followed by "de
  // m".
  auto* page = listing.pageFooter->Add<SysData>(QStringLiteral("Pagina"));
  page->SetKind(SysDataKind::PageNumber);
  page->SetText(QStringLiteral("Página: "));
  page->SetBounds(500, 8, 100, 16);
  auto* count = listing.pageFooter->Add<SysData>(QStringLiteral("Paginas"));
  count->SetKind(SysDataKind::PageCount);
  count->SetText(QStringLiteral("de "));
  count->SetBounds(600, 8, 100, 16);
  return listing;
}

}  // namespace zavik::report::testing
