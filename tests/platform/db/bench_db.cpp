// Measurements of the dataset layer against raw libpq on the same server (reported, never
// asserted). Run: build-dataset/tests/platform/db/bench_db
//   Walk:   open and read a 100 000-row, 10-column query (goal: at most 1.5 x raw time and
//           2 x raw memory; the counter "held_bytes" is the heap the open result holds).
//   Apply:  1 000 cached inserts applied in one transaction (goal: at most 1.3 x raw).
//   Savepoint: one small insert inside an open transaction: raw without a savepoint, through
//           the driver (savepoint pipelined with the statement), raw with SAVEPOINT and
//           RELEASE as separate commands; and outside a transaction, raw and through the
//           driver (the driver's own cost without any savepoint).
#include "platform/db/database.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/result_table.h"
#include "support/test_database.h"
#include "platform/db/update_sql.h"
#include "zavik/host.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace zavik::db;

// Must match generate_series(1, 100000) in Bench; the walk results report items as iterations
// times rows.
constexpr int kRows = 100000;
constexpr int kInserts = 1000;
// The same select in two spellings: unquoted for Query, and with the quoted uppercase identifiers
// the tables were created with for raw libpq.
constexpr const char* kWalkOracle = "select ID, N1, N2, N3, T1, T2, T3, D1, D2, I1 from ZAVIK_TESTE.LARGA order by ID";
constexpr const char* kWalkServer =
    R"(select "ID", "N1", "N2", "N3", "T1", "T2", "T3", "D1", "D2", "I1" from "ZAVIK_TESTE"."LARGA" order by "ID")";

void exec(PGconn* connection, const char* sql) {
  // Commands and row-returning statements both count as success.
  PGresult* result = PQexec(connection, sql);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
  // The message is copied before PQclear, since it belongs to the result being freed.
  const std::string message = PQresultErrorMessage(result);
  PQclear(result);
  if (!ok) throw std::runtime_error(std::string(sql) + ": " + message);
}

// Heap in use, counting the large blocks malloc maps on its own.
size_t heapInUse() {
  // glibc's mallinfo2: uordblks counts bytes in use in the arena, and hblkhd counts bytes in
  // separately mapped blocks. A large result may land in either.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// One host connection, one attached Database and the fixture tables, made once.
struct Bench {
  PGconn* host = nullptr;
  // Initialised with the struct's own size and driver name; native is set once the connection
  // exists.
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", nullptr};
  Database database;

  // The tables are created without "if not exists", so the connection must give a schema where
  // they do not yet exist.
  Bench() {
    host = zavik::test::connect(zavik::test::DatabaseKind::Schema);
    handle.native = host;
    exec(host, R"(
      create schema if not exists "ZAVIK_TESTE";
      create table "ZAVIK_TESTE"."LARGA" (
        "ID" integer primary key, "N1" numeric, "N2" numeric(12,2), "N3" numeric,
        "T1" varchar(40), "T2" varchar(40), "T3" varchar(80),
        "D1" oracle.date, "D2" oracle.date, "I1" integer);
      insert into "ZAVIK_TESTE"."LARGA"
        select g, g * 1.5, (g % 1000) / 7.0, g / 3.0, 'nome ' || g, 'descricao ' || (g % 97),
               repeat('x', 20 + g % 40), timestamp '2024-01-01' + g * interval '1 minute',
               timestamp '2020-06-01' + (g % 365) * interval '1 day', g % 10
        from generate_series(1, 100000) g;
      create table "ZAVIK_TESTE"."ITEM" ("CODIGO" numeric(10) primary key, "NOME" varchar(40),
        "PRECO" numeric(12,2), "DATA" oracle.date);
      create table "ZAVIK_TESTE"."EVENTO" ("N" numeric, "TEXTO" varchar(40));)");
    // Its own PQexec because VACUUM cannot run inside the implicit transaction a multi-statement
    // PQexec uses. It refreshes statistics before timing.
    exec(host, R"(vacuum analyze "ZAVIK_TESTE"."LARGA")");
    database.SetDatabaseName(QStringLiteral("Data_Base"));
    // The Database wraps the same PGconn, so driver and raw benchmarks share one server session.
    database.Attach(&handle);
  }
};

Bench& bench() {
  // Function-local static: the fixture is built by the first benchmark that calls bench(), and
  // only once.
  static Bench instance;
  return instance;
}

void BM_WalkRawLibpq(benchmark::State& state) {
  PGconn* host = bench().host;
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    // Extended protocol with no parameters and text results; the whole result is in memory when
    // the call returns.
    PGresult* result = PQexecParams(host, kWalkServer, 0, nullptr, nullptr, nullptr, nullptr, 0);
    // Counts only what the open result holds, before any value is parsed.
    held = heapInUse() - before;
    double sum = 0;
    qsizetype characters = 0;
    for (int row = 0; row < PQntuples(result); ++row) {
      auto number = [&](int column) {
        // NULL counts as 0.0. The driver's own parse functions are used so both walks do the same
        // conversions.
        return PQgetisnull(result, row, column) ? 0.0
                                                : parseServerFloat(PQgetvalue(result, row, column), PQgetlength(result, row, column));
      };
      auto text = [&](int column) {
        return QString::fromUtf8(PQgetvalue(result, row, column), PQgetlength(result, row, column));
      };
      auto date = [&](int column) {
        return parseServerDateTime(PQgetvalue(result, row, column), PQgetlength(result, row, column));
      };
      sum += parseServerInteger(PQgetvalue(result, row, 0), PQgetlength(result, row, 0));
      sum += number(1) + number(2) + number(3);
      characters += text(4).size() + text(5).size() + text(6).size();
      sum += date(7).date().day() + date(8).date().day();
      sum += parseServerInteger(PQgetvalue(result, row, 9), PQgetlength(result, row, 9));
    }
    PQclear(result);
    // Keeps the compiler from dropping the parsing as unused.
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(characters);
  }
  // Taken from the last iteration only.
  state.counters["held_bytes"] = static_cast<double>(held);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WalkQuery(benchmark::State& state) {
  Query query;
  query.SetName(QStringLiteral("Q_Larga"));
  query.SetDatabase(&bench().database);
  query.SQL().Add(QString::fromLatin1(kWalkOracle));
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    query.Open();
    // Measured just after Open, as the raw walk measures just after PQexecParams.
    held = heapInUse() - before;
    Field* f[10];
    // Fields are fetched by index once per open, so the row loop pays only for field access.
    for (int i = 0; i < 10; ++i) f[i] = query.Fields(i);
    double sum = 0;
    qsizetype characters = 0;
    for (query.First(); !query.Eof(); query.Next()) {
      sum += f[0]->AsInteger();
      sum += f[1]->AsFloat() + f[2]->AsFloat() + f[3]->AsFloat();
      characters += f[4]->AsString().size() + f[5]->AsString().size() + f[6]->AsString().size();
      sum += f[7]->AsDateTime().date().day() + f[8]->AsDateTime().date().day();
      sum += f[9]->AsInteger();
    }
    query.Close();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(characters);
  }
  state.counters["held_bytes"] = static_cast<double>(held);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Run between iterations; without it the CODIGO values 0 to 999 would clash on the primary key.
void clearItems() { exec(bench().host, R"(truncate "ZAVIK_TESTE"."ITEM")"); }

void BM_InsertsRawPrepared(benchmark::State& state) {
  PGconn* host = bench().host;
  // Drops any leftover prepared name so PQprepare of "bench_insert" cannot fail.
  exec(host, R"(deallocate all)");
  PGresult* prepared = PQprepare(host, "bench_insert",
                                 R"(insert into "ZAVIK_TESTE"."ITEM" ("CODIGO", "NOME", "PRECO", "DATA") values ($1, $2, $3, $4))",
                                 4, nullptr);
  PQclear(prepared);
  for (auto _ : state) {
    // The truncate is kept out of the measured time.
    state.PauseTiming();
    clearItems();
    state.ResumeTiming();
    exec(host, "BEGIN");
    for (int i = 0; i < kInserts; ++i) {
      // std::to_string gives six decimals, e.g. i = 3 gives "3.750000".
      const std::string code = std::to_string(i), name = "nome " + code, price = std::to_string(i * 1.25);
      const char* values[4] = {code.c_str(), name.c_str(), price.c_str(), "2024-03-05 14:07:09"};
      PGresult* result = PQexecPrepared(host, "bench_insert", 4, values, nullptr, nullptr, 0);
      // Marks the run as failed; the loop still finishes its inserts.
      if (PQresultStatus(result) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(result));
      PQclear(result);
    }
    exec(host, "COMMIT");
  }
  exec(host, R"(deallocate all)");
  state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_InsertsApplyUpdates(benchmark::State& state) {
  UpdateSql updates;
  updates.InsertSQL().Add(QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO, NOME, PRECO, DATA) values (:CODIGO, :NOME, :PRECO, :DATA)"));
  Query query;
  query.SetName(QStringLiteral("Q_Item"));
  query.SetDatabase(&bench().database);
  // "where 1 = 0" opens an empty dataset that still has the four columns to append into.
  query.SQL().Add(QStringLiteral("select CODIGO, NOME, PRECO, DATA from ZAVIK_TESTE.ITEM where 1 = 0"));
  query.SetCachedUpdates(true);
  query.SetUpdateObject(&updates);
  const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
  for (auto _ : state) {
    state.PauseTiming();
    clearItems();
    // Reopening starts each iteration from an empty dataset.
    query.Close();
    query.Open();
    // Appending runs with timing paused, so only apply and commit are measured, as in the raw run.
    for (int i = 0; i < kInserts; ++i) {
      query.Append();
      query.Fields(0)->SetAsFloat(i);
      query.Fields(1)->SetAsString(QStringLiteral("nome %1").arg(i));
      query.Fields(2)->SetAsFloat(i * 1.25);
      query.Fields(3)->SetAsDateTime(moment);
      query.Post();
    }
    state.ResumeTiming();
    bench().database.StartTransaction();
    query.ApplyUpdates();
    bench().database.Commit();
    // Runs after the server commit of the applied rows.
    query.CommitUpdates();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

// One statement inside an open transaction.
void eventQuery(Query& query) {
  query.SetDatabase(&bench().database);
  query.SQL().Add(QStringLiteral("insert into ZAVIK_TESTE.EVENTO (N, TEXTO) values (:N, :TEXTO)"));
  query.ParamByName(QStringLiteral("N"))->SetAsFloat(1);
  query.ParamByName(QStringLiteral("TEXTO"))->SetAsString(QStringLiteral("evento"));
}

void BM_StatementInTransactionWithSavepoint(benchmark::State& state) {
  Query query;
  eventQuery(query);
  // One transaction spans all iterations; the rollback below discards every inserted row.
  bench().database.StartTransaction();
  for (auto _ : state) query.ExecSQL();
  bench().database.Rollback();
}

void BM_StatementInTransactionRaw(benchmark::State& state, bool separateSavepoint) {
  PGconn* host = bench().host;
  // 1700 is PostgreSQL's numeric type, matching column N; 0 lets the server infer $2.
  const Oid types[2] = {1700, 0};
  PQclear(PQprepare(host, "bench_update", R"(insert into "ZAVIK_TESTE"."EVENTO" ("N", "TEXTO") values ($1, $2))", 2, types));
  exec(host, "BEGIN");
  const char* values[2] = {"1", "evento"};
  for (auto _ : state) {
    // Each savepoint and release adds a separate round trip per statement.
    if (separateSavepoint) exec(host, "SAVEPOINT s");
    PQclear(PQexecPrepared(host, "bench_update", 2, values, nullptr, nullptr, 0));
    if (separateSavepoint) exec(host, "RELEASE SAVEPOINT s");
  }
  exec(host, "ROLLBACK");
  // Frees the name so a later run can prepare it again.
  exec(host, "DEALLOCATE bench_update");
}

void BM_StatementInTransactionRawNoSavepoint(benchmark::State& state) { BM_StatementInTransactionRaw(state, false); }
void BM_StatementInTransactionRawSeparateSavepoint(benchmark::State& state) { BM_StatementInTransactionRaw(state, true); }

// Outside a transaction for comparison: each statement commits on its own.
void BM_StatementAutocommit(benchmark::State& state) {
  Query query;
  eventQuery(query);
  // Each execution commits on its own, so the rows stay.
  for (auto _ : state) query.ExecSQL();
  // Clears the rows the autocommit inserts left behind.
  exec(bench().host, R"(truncate "ZAVIK_TESTE"."EVENTO")");
}

// The same insert through raw libpq, each committing on its own.
void BM_StatementAutocommitRaw(benchmark::State& state) {
  PGconn* host = bench().host;
  const Oid types[2] = {1700, 0};
  PQclear(PQprepare(host, "bench_auto", R"(insert into "ZAVIK_TESTE"."EVENTO" ("N", "TEXTO") values ($1, $2))", 2, types));
  const char* values[2] = {"1", "evento"};
  // Each call commits on its own, as in the driver variant.
  for (auto _ : state) PQclear(PQexecPrepared(host, "bench_auto", 2, values, nullptr, nullptr, 0));
  exec(host, "DEALLOCATE bench_auto");
  exec(host, R"(truncate "ZAVIK_TESTE"."EVENTO")");
}

// Each walk and insert benchmark runs for at least two seconds.
BENCHMARK(BM_WalkRawLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WalkQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertsRawPrepared)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertsApplyUpdates)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed 20 000 iterations, repeated three times, reporting only mean, median and deviation. The
// fixed count keeps each run's number of inserted rows known.
BENCHMARK(BM_StatementInTransactionRawNoSavepoint)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatementInTransactionWithSavepoint)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatementInTransactionRawSeparateSavepoint)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatementAutocommitRaw)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatementAutocommit)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// Supplies main, which parses benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
