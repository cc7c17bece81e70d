// Speed of the dialect layer, measured (never asserted):
//   translate/<statement>  one uncached translation of each statement of the corpus;
//                          the median over statements is printed at the end (goal < 50 us)
//   cached/...             a look-up of an already translated text (goal < 1 us)
// Run: build/tests/platform/oracle/bench_oracle [--benchmark_min_time=0.05]
#include "corpus.h"
#include "platform/db/oracle/oracle_dialect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using zavik::test::oracle::CorpusEntry;

QList<CorpusEntry>& corpus() {
  static QList<CorpusEntry> entries = zavik::test::oracle::loadCorpus(zavik::test::oracle::corpusPath());
  return entries;
}

void translateOne(benchmark::State& state, const QString& text) {
  for (auto _ : state) benchmark::DoNotOptimize(zavik::db::oracle::translateUncached(text));
}

void cachedOne(benchmark::State& state, const QString& text) {
  zavik::db::oracle::translate(text);
  // a caller keeps its own copy of the statement text, sharing no buffer with the cache
  const QString copy(text.data(), text.size());
  for (auto _ : state) benchmark::DoNotOptimize(zavik::db::oracle::translate(copy));
}

void cachedCorpus(benchmark::State& state) {
  std::vector<QString> texts;
  for (const CorpusEntry& entry : corpus()) {
    zavik::db::oracle::translate(entry.statement);
    texts.emplace_back(entry.statement.data(), entry.statement.size());
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zavik::db::oracle::translate(texts[i++ % texts.size()]));
}

// Collects the time per translation of every statement to print their median.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.benchmark_name().rfind("translate/", 0) == 0 && run.run_type == Run::RT_Iteration)
        times_.push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (times_.empty()) return;
    std::sort(times_.begin(), times_.end());
    std::printf("translate: %zu statements, CPU time per statement: median %.2f us, slowest %.2f us\n",
                times_.size(), times_[times_.size() / 2], times_.back());
  }

 private:
  std::vector<double> times_;  // microseconds of CPU time
};

}  // namespace

int main(int argc, char** argv) {
  int n = 0;
  for (const CorpusEntry& entry : corpus()) {
    const std::string name = "translate/" + std::to_string(++n) + " " + entry.label.toStdString();
    benchmark::RegisterBenchmark(name.c_str(), translateOne, entry.statement)->Unit(benchmark::kMicrosecond);
  }
  const auto longest = std::max_element(corpus().begin(), corpus().end(), [](const auto& a, const auto& b) {
    return a.statement.size() < b.statement.size();
  });
  benchmark::RegisterBenchmark("cached/longest statement", cachedOne, longest->statement);
  benchmark::RegisterBenchmark("cached/NomeEmpresa", cachedOne, corpus().at(3).statement);
  benchmark::RegisterBenchmark("cached/whole corpus round robin", cachedCorpus);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
