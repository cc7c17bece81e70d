// What the host waits for: loading the library with its start-up (dlopen and the first
// DBSync, in a fresh child process each time, since a library loads once per process) and
// a repeated DBSync with two hand-over rows.
//   build-lib/tests/library/bench_library
#include "library_host.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

PGconn* hostConnection() {
  PGconn* conn = PQconnectdb((zavik::test::databaseConninfo() + " user=DEMO").c_str());
  if (PQstatus(conn) != CONNECTION_OK) std::abort();
  return conn;
}

void handOverRows(PGconn* conn) {
  PQclear(PQexec(conn,
                 "insert into \"ZAVIK\".\"ZAVIK_SESSION\"(\"NAME\",\"C_VALUE\",\"N_VALUE\") values "
                 "('*BDE*LANGUAGE','2',1),('*BDE*DEFAULT COMPANY','1',2)"));
}

// Child: seconds from dlopen to the end of the first DBSync, written to the pipe.
[[noreturn]] void loadOnce(int pipeOut) {
  PGconn* conn = hostConnection();
  handOverRows(conn);
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", conn};
  const auto start = Clock::now();
  const auto& lib = zavik::test::loadLibrary();
  const int failed = lib.DBSync(nullptr, &handle, nullptr);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (write(pipeOut, &seconds, sizeof seconds) != sizeof seconds || failed) _exit(1);
  _exit(0);
}

void BM_LoadAndStartUp(benchmark::State& state) {
  zavik::test::databaseConninfo();  // the database exists before the children need it
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) loadOnce(fds[1]);
    double seconds = 0;
    const bool read_ok = read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    close(fds[1]);
    if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the child could not load the library");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_LoadAndStartUp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_DBSync(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The benchmark library runs this function several times: one connection, no LibExit.
  static PGconn* const conn = hostConnection();
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", conn};
  const auto& lib = zavik::test::loadLibrary();
  for (auto _ : state) {
    state.PauseTiming();
    handOverRows(conn);
    state.ResumeTiming();
    if (lib.DBSync(nullptr, &handle, nullptr) != 0) {
      state.SkipWithError(lib.ZavikLastError());
      break;
    }
  }
}
BENCHMARK(BM_DBSync)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
