// Refreshing the batch list on a large volume, against the same rows fetched by a
// hand-written PostgreSQL query over libpq. Not run by the tests:
//
//   scripts/zavik-db create zavik_large --large 200000
//   ZAVIK_BENCH_DB=zavik_large QT_QPA_PLATFORM=offscreen build-<dir>/tests/purchasing/bench_batch_list
//
// User DEMO (companies 1, 2, 3 and 5), write-off setting 1, the list's first situations
// (awaiting, approved, in purchasing). "30d" is company 1 and the last 30 days, "3y" every
// company and the last three years. Screen: close, parameters, open and the first paint of
// the grid; ScreenData the same without the paint, Paint the paint alone. FirstStatement:
// the same with the statement the list was first written with. The window is shown
// offscreen, as under a display, and each paint goes into it. PaintQtTable: the same page in
// a plain QTableView, for what the toolkit alone takes.
// Native: the hand-written query, every value of every row read.
#include "purchasing/solicitacao_compra_lote.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "session/database_routines.h"
#include "zavik/host.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using zavik::purchasing::TF_SolicitacaoCompraLote;

struct Bench {
  PGconn* connection = nullptr;
  ZavikConnection handle{};
  std::unique_ptr<zavik::db::Database> database;
  std::unique_ptr<TF_SolicitacaoCompraLote> list;
  QDate today;
};

Bench& bench() {
  static Bench b = [] {
    Bench made;
    const char* name = std::getenv("ZAVIK_BENCH_DB");
    const std::string conninfo = std::string("dbname=") + (name ? name : "zavik_large") + " user=DEMO";
    made.connection = PQconnectdb(conninfo.c_str());
    if (PQstatus(made.connection) != CONNECTION_OK) {
      std::fprintf(stderr, "bench_batch_list: %s", PQerrorMessage(made.connection));
      std::exit(1);
    }
    PQclear(PQexec(made.connection, "select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(1)"));
    made.handle = ZavikConnection{sizeof(ZavikConnection), "postgresql", made.connection};
    made.database = std::make_unique<zavik::db::Database>();
    made.database->SetDatabaseName(zavik::session::kDatabaseAlias);
    made.database->Attach(&made.handle);
    made.list.reset(zavik::forms::createForm<TF_SolicitacaoCompraLote>());
    made.list->show();  // the showing reads the configuration and opens the list once
    (void)QTest::qWaitForWindowExposed(made.list.get());  // until then a repaint draws nothing
    made.today = zavik::session::DataHoraServidor().date();
    return made;
  }();
  return b;
}

// The grid painted into its window at once, as the screen shows it (not into a new pixmap,
// whose making and transparent fill the screen never pays).
void paintNow(zavik::ui::DataGrid& grid) {
  grid.view()->viewport()->update();
  grid.repaint();
}

void refresh(benchmark::State& state, const QStringList& statement, bool paint = true) {
  Bench& b = bench();
  const bool everyCompany = state.range(0) == 1;
  zavik::db::Query& table = *b.list->MainTable;
  if (table.SQL().Text() != statement.join(u'\n') + u'\n') {
    table.Close();
    table.SQL().Assign(statement);
    TF_SolicitacaoCompraLote::declaraParametros(table);
  }
  zavik::ui::DataGrid* grid = b.list->cxGridPrincipalDBBandedTableView1;
  int rows = 0;
  for (auto _ : state) {
    table.Close();
    table.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(everyCompany ? 0 : 1);
    table.ParamByName(QStringLiteral("data_inicial"))->SetAsDate(b.today.addDays(everyCompany ? -1095 : -30));
    table.ParamByName(QStringLiteral("data_final"))->SetAsDate(b.today);
    table.ParamByName(QStringLiteral("utiliza_baixa"))->SetAsInteger(1);
    const char* flags = "SSNSNN";
    const char* names[] = {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "incompleta"};
    for (int i = 0; i < 6; ++i) table.ParamByName(QLatin1String(names[i]))->SetAsString(QString(QLatin1Char(flags[i])));
    table.Open();
    if (paint) paintNow(*grid);
    rows = table.RecordCount();
  }
  state.counters["rows"] = rows;
}

void Screen(benchmark::State& state) { refresh(state, TF_SolicitacaoCompraLote::sqlMainTable()); }
// The refresh without its paint: what the statement, the driver and the data set take.
void ScreenData(benchmark::State& state) { refresh(state, TF_SolicitacaoCompraLote::sqlMainTable(), false); }
// The first paint alone, on the rows the last refresh left.
void Paint(benchmark::State& state) {
  Bench& b = bench();
  zavik::ui::DataGrid* grid = b.list->cxGridPrincipalDBBandedTableView1;
  for (auto _ : state) paintNow(*grid);
}
// The same page in a plain QTableView with Qt's own delegate and no colours: what the
// toolkit itself takes to paint it, the floor under Paint.
void PaintQtTable(benchmark::State& state) {
  Bench& b = bench();
  zavik::ui::DataGrid* grid = b.list->cxGridPrincipalDBBandedTableView1;
  QStandardItemModel page(grid->rowCount(), grid->columnCount());
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      auto* item = new QStandardItem(grid->cellText(r, c));
      item->setTextAlignment(grid->effectiveAlignment(c));
      page.setItem(r, c, item);
    }
  QTableView table;
  table.setModel(&page);
  table.setFont(grid->view()->font());
  table.setWordWrap(false);
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(grid->view()->verticalHeader()->defaultSectionSize());
  for (int c = 0; c < grid->columnCount(); ++c) {
    table.setColumnWidth(c, grid->view()->columnWidth(c));
    table.setColumnHidden(c, grid->view()->isColumnHidden(c));
  }
  table.resize(grid->view()->size());
  table.show();
  (void)QTest::qWaitForWindowExposed(&table);
  for (auto _ : state) {
    table.viewport()->update();
    table.repaint();
  }
}
BENCHMARK(PaintQtTable)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void FirstStatement(benchmark::State& state) { refresh(state, TF_SolicitacaoCompraLote::sqlMainTableResumoCompleto()); }

// The fastest hand-written form: visible companies once (from the view the permission
// function reads, without the function's call per company), the period's batches, their
// requests grouped once, the first request of each read by key.
constexpr const char* kNative = R"SQL(
with empresas as (select "CODIGO_EMPRESA" from "ZAVIK"."V_EMPRESA_USUARIO"),
lotes as (
  select sl.* from "ZAVIK_MAT"."SOLICITACAO_LOTE" sl
   where ($1 = 0 or sl."CODIGO_EMPRESA" = $1)
     and sl."DATA_SOLICITACAO" >= $2::timestamp and sl."DATA_SOLICITACAO" < $3::timestamp + interval '1 day'
     and sl."CODIGO_EMPRESA" in (select "CODIGO_EMPRESA" from empresas)),
resumo as (
  select s."ID_SOLICITACAO_LOTE", min(s."ID_SOLICITACAO_COMPRA") primeira, count(*) quantidade,
         count(*) filter (where s."APROVADO" = 'P' and s."DATA_BAIXA" is null) aguardando,
         count(*) filter (where s."APROVADO" = 'S' and coalesce(s."NUMERO_PROCESSO", 0) = 0 and s."DATA_BAIXA" is null) aprovadas,
         count(*) filter (where s."APROVADO" = 'N' and s."DATA_BAIXA" is null) reprovadas,
         count(*) filter (where coalesce(s."NUMERO_PROCESSO", 0) <> 0 and s."ORDEM_COMPRA" = 0 and s."APROVADO" <> 'N' and s."DATA_BAIXA" is null) em_compras,
         count(*) filter (where s."ORDEM_COMPRA" > 0 and s."DATA_BAIXA" is null) compradas,
         count(*) filter (where s."DATA_BAIXA" is not null) baixadas,
         string_agg(m."CODIGO_MATERIAL" || '-' || m."NOME" || ';' || chr(13), '') materiais
    from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
    join lotes l on l."ID_SOLICITACAO_LOTE" = s."ID_SOLICITACAO_LOTE"
    join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = s."CODIGO_MATERIAL"
   where s."CODIGO_EMPRESA" in (select "CODIGO_EMPRESA" from empresas)
   group by s."ID_SOLICITACAO_LOTE")
select null::numeric, s."CODIGO_EMPRESA", s."ID_SOLICITACAO_COMPRA", s."ANO_SOLICITACAO", s."NUMERO_SOLICITACAO", s."DATA",
       null::varchar, s."ORIGEM", case when s."ORIGEM" = 'P' then 'Padrão' else 'Console' end,
       s."TIPO", case s."TIPO" when 1 then 'Estoque' when 2 then 'Aplicação Direta' end,
       s."CODIGO_MATERIAL" || '-' || m."NOME", null::timestamp, null::varchar, s."DATA_APROVACAO", s."AUTORIZANTE",
       null::timestamp, null::varchar, s."ORDEM_COMPRA", coalesce(s."APROVADO", 'I'), s."DATA_BAIXA", s."NUMERO_PROCESSO",
       e."RAZAO_SOCIAL", s."CODIGO_ALMOXARIFADO", a."NOME", s."CODIGO_FUNCIONARIO", f."NOME", s."SEQUENCIAL_ORDEM_SERVICO",
       s."USO_INTERNO", 1,
       (s."APROVADO" = 'P' and s."DATA_APROVACAO" is null)::int,
       (s."APROVADO" = 'S' and coalesce(s."NUMERO_PROCESSO", 0) = 0 and s."DATA_APROVACAO" is not null)::int,
       (s."APROVADO" = 'N' and s."DATA_BAIXA" is null)::int,
       (coalesce(s."NUMERO_PROCESSO", 0) <> 0 and s."ORDEM_COMPRA" = 0)::int,
       (s."ORDEM_COMPRA" > 0)::int, (s."DATA_BAIXA" is not null)::int,
       e."CODIGO_EMPRESA" || ' - ' || e."RAZAO_SOCIAL", s."PRIORIDADE", s."ID_SOLICITACAO_COMPRA", null::varchar
  from "ZAVIK_MAT"."SOLICITACAO_COMPRA" s
  join "ZAVIK_MAT"."MATERIAL" m on m."CODIGO_MATERIAL" = s."CODIGO_MATERIAL"
  left join "ZAVIK_FIS"."EMPRESA" e on e."CODIGO_EMPRESA" = s."CODIGO_EMPRESA"
  left join "ZAVIK_MAT"."ALMOXARIFADO" a on a."CODIGO_ALMOXARIFADO" = s."CODIGO_ALMOXARIFADO"
  left join "ZAVIK_RH"."FUNCIONARIO" f on f."CODIGO_FUNCIONARIO" = s."CODIGO_FUNCIONARIO"
 where ($1 = 0 or s."CODIGO_EMPRESA" = $1)
   and s."DATA" >= $2::timestamp and s."DATA" < $3::timestamp + interval '1 day'
   and s."ID_SOLICITACAO_LOTE" is null and s."ORIGEM" in ('C', 'P')
   and s."CODIGO_EMPRESA" in (select "CODIGO_EMPRESA" from empresas)
   and ((s."APROVADO" = 'P' and s."DATA_APROVACAO" is null)
     or (s."APROVADO" = 'S' and coalesce(s."NUMERO_PROCESSO", 0) = 0 and s."DATA_APROVACAO" is not null)
     or (coalesce(s."NUMERO_PROCESSO", 0) <> 0 and s."ORDEM_COMPRA" = 0))
union all
select l."ID_SOLICITACAO_LOTE", l."CODIGO_EMPRESA", l."ID_SOLICITACAO_LOTE", extract(year from l."DATA_SOLICITACAO"),
       l."ID_SOLICITACAO_LOTE", l."DATA_SOLICITACAO", l."DESCRICAO", l."ORIGEM", 'Lote',
       l."TIPO", case l."TIPO" when 1 then 'Estoque' when 2 then 'Aplicação Direta' end,
       r.materiais, l."DATA_FECHAMENTO", l."USUARIO_FECHAMENTO", p."DATA_APROVACAO", p."AUTORIZANTE",
       l."DATA_CRIACAO", l."USUARIO_CRIACAO", p."ORDEM_COMPRA", coalesce(p."APROVADO", 'I'), p."DATA_BAIXA", p."NUMERO_PROCESSO",
       e."RAZAO_SOCIAL", l."CODIGO_ALMOXARIFADO", a."NOME", l."CODIGO_FUNCIONARIO", f."NOME", l."SEQUENCIAL_ORDEM_SERVICO",
       l."USO_INTERNO", coalesce(r.quantidade, 0), coalesce(r.aguardando, 0), coalesce(r.aprovadas, 0),
       coalesce(r.reprovadas, 0), coalesce(r.em_compras, 0), coalesce(r.compradas, 0), coalesce(r.baixadas, 0),
       e."CODIGO_EMPRESA" || ' - ' || e."RAZAO_SOCIAL", l."PRIORIDADE", null::numeric,
       case when l."USUARIO_FECHAMENTO" is not null and l."DATA_FECHAMENTO" is not null then 'FECHADA' else 'ABERTA' end
  from lotes l
  join "ZAVIK_FIS"."EMPRESA" e on e."CODIGO_EMPRESA" = l."CODIGO_EMPRESA"
  left join resumo r on r."ID_SOLICITACAO_LOTE" = l."ID_SOLICITACAO_LOTE"
  left join "ZAVIK_MAT"."SOLICITACAO_COMPRA" p on p."ID_SOLICITACAO_COMPRA" = r.primeira
  left join "ZAVIK_MAT"."ALMOXARIFADO" a on a."CODIGO_ALMOXARIFADO" = l."CODIGO_ALMOXARIFADO" and a."CODIGO_EMPRESA" = l."CODIGO_EMPRESA"
  left join "ZAVIK_RH"."FUNCIONARIO" f on f."CODIGO_FUNCIONARIO" = l."CODIGO_FUNCIONARIO"
 where p."DATA_BAIXA" is null
   and ((p."APROVADO" = 'P')
     or (p."APROVADO" = 'S' and coalesce(p."NUMERO_PROCESSO", 0) = 0)
     or (coalesce(p."NUMERO_PROCESSO", 0) <> 0 and p."ORDEM_COMPRA" = 0 and p."APROVADO" <> 'N'))
 order by 5 desc
)SQL";

void Native(benchmark::State& state) {
  Bench& b = bench();
  const bool everyCompany = state.range(0) == 1;
  const QByteArray company = everyCompany ? "0" : "1";
  const QByteArray from = b.today.addDays(everyCompany ? -1095 : -30).toString(Qt::ISODate).toLatin1();
  const QByteArray to = b.today.toString(Qt::ISODate).toLatin1();
  const char* values[] = {company.constData(), from.constData(), to.constData()};
  const Oid types[] = {1700, 0, 0};
  int rows = 0;
  for (auto _ : state) {
    PGresult* result = PQexecParams(b.connection, kNative, 3, types, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(result));
      PQclear(result);
      return;
    }
    rows = PQntuples(result);
    size_t bytes = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < PQnfields(result); ++c) bytes += std::strlen(PQgetvalue(result, r, c));
    benchmark::DoNotOptimize(bytes);
    PQclear(result);
  }
  state.counters["rows"] = rows;
}

BENCHMARK(Screen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(ScreenData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(Paint)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(Native)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(FirstStatement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench().list.reset();
  bench().database->Detach();
  PQfinish(bench().connection);
  return 0;
}
