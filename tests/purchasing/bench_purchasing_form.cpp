// What the user purchase request form costs on a large database:
//  - BM_AbreSolicitacao: showing the form on an existing request (stock panel filled,
//    attachments listed) and closing it, the form created once as the batch window does;
//  - BM_Anexo20MB: storing a 20 MB attachment and reading it back to a file, with the peak
//    memory it took over the process's resident size before (counter "pico_MB", and
//    "pico_por_arquivo", which must stay at most 3).
// With --plans it prints instead the server's plan of every statement one opening sends.
//
//   eval "$(scripts/db env)"; scripts/zavik-db create zavik_large --large 200000
//   build-form/tests/purchasing/bench_purchasing_form --db zavik_large --benchmark_counters_tabular=true
//   build-form/tests/purchasing/bench_purchasing_form --db zavik_large --plans
#include "bench_support.h"

#include "purchasing/anexos.h"
#include "purchasing/solicitacao_compra_padrao.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/ui/message_service.h"
#include "platform/ui/scripted_responder.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace zavik::purchasing::tools {
namespace {

QString g_database = QStringLiteral("zavik_demo");
constexpr int kRequestNumber = 24;  // a loose request of the demo data: material 10001 in warehouse 101

QVariant requestId() {
  db::Query q;
  q.SetDatabaseName(session::kDatabaseAlias);
  q.SQL().Assign({QStringLiteral("select id_solicitacao_compra from zavik_mat.solicitacao_compra"),
                  QStringLiteral(" where numero_solicitacao = :numero order by ano_solicitacao desc")});
  q.ParamByName(QStringLiteral("numero"))->SetAsFloat(kRequestNumber);
  q.Open();
  return q.Fields(0)->Value();
}

// Shows the form on the query and closes it as soon as it is up.
void openAndClose(TF_Detalhe_Solicitacao_Compra_Usuario& form, db::Query& query) {
  QTimer::singleShot(0, &form, [&form] { form.close(); });
  form.AlteraRegistro(&query);
}

void BM_AbreSolicitacao(benchmark::State& state) {
  AttachedDatabase attached(g_database, QStringLiteral("DEMO"), 1);
  ui::ScriptedResponder responder;
  ui::ScopedMessageService use(responder);
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>());
  db::Query* query = criaSolicitacaoCompraPadrao(form.get(), requestId());
  query->Open();
  openAndClose(*form, *query);  // first showing: statements prepared, plans cached
  for (auto _ : state) openAndClose(*form, *query);
  state.counters["mensagens"] = double(responder.shown().size());
}
BENCHMARK(BM_AbreSolicitacao)->Unit(benchmark::kMillisecond)->Iterations(20);

// Resident and peak resident memory of the process, in bytes.
qint64 statusValue(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::strlen(key))) * 1024;
  return 0;
}

void BM_Anexo20MB(benchmark::State& state) {
  AttachedDatabase attached(g_database, QStringLiteral("DEMO"), 1);
  ui::ScriptedResponder responder;
  ui::ScopedMessageService use(responder);
  QTemporaryDir folder;
  const qint64 size = 20 * 1024 * 1024;
  const QString source = folder.filePath(QStringLiteral("anexo.bin"));
  {
    QFile out(source);
    out.open(QIODevice::WriteOnly);
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    out.write(bytes);
  }
  db::Query request;
  request.SetDatabaseName(session::kDatabaseAlias);
  request.SQL().Assign({QStringLiteral("select ano_solicitacao, numero_solicitacao from zavik_mat.solicitacao_compra"),
                        QStringLiteral(" where id_solicitacao_compra = :id")});
  request.ParamByName(QStringLiteral("id"))->SetAsFloat(requestId().toDouble());
  request.Open();
  const QVariant ano = request.Fields(0)->Value(), numero = request.Fields(1)->Value();
  AnexosPage page;
  page.PreparaSolicitacao = [&] { return QPair<QVariant, QVariant>(ano, numero); };
  page.OD_Anexos = [&] { return source; };
  double peak = 0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const qint64 before = statusValue("VmRSS:");
    page.B_AdicionaAnexoClick();
    page.PostaPendente();
    page.Q_Anexos->Last();
    page.GravaAnexo(folder.filePath(QStringLiteral("lido.bin")));
    peak = std::max(peak, double(statusValue("VmHWM:") - before));
    page.Q_Anexos->Delete();  // written at once
  }
  state.counters["pico_MB"] = peak / (1024 * 1024);
  state.counters["pico_por_arquivo"] = peak / double(size);
  state.counters["mensagens"] = double(responder.shown().size());
}
BENCHMARK(BM_Anexo20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every statement one opening sends, with the server's plan of each.
int printPlans() {
  AttachedDatabase attached(g_database, QStringLiteral("DEMO"), 1);
  ui::ScriptedResponder responder;
  ui::ScopedMessageService use(responder);
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>());
  db::Query* query = criaSolicitacaoCompraPadrao(form.get(), requestId());
  query->Open();
  QList<db::TraceEntry> entries;
  const int listener = db::StatementTrace::AddListener([&entries](const db::TraceEntry& e) {
    if (e.kind == db::TraceKind::Statement) entries << e;
  });
  openAndClose(*form, *query);
  db::StatementTrace::RemoveListener(listener);
  QStringList seen;
  for (const db::TraceEntry& entry : entries) {
    if (seen.contains(entry.text)) continue;
    seen << entry.text;
    db::Query explain;
    explain.SetDatabaseName(session::kDatabaseAlias);
    explain.SQL().SetText(entry.text);
    for (const db::TracedParameter& p : entry.parameters)
      if (db::Param* param = explain.FindParam(p.name)) {
        param->SetDataType(p.type);
        param->SetValue(p.value);
        param->SetDataType(p.type);
      }
    std::cout << "==== " << entry.text.simplified().left(160).toStdString() << "\n";
    for (const QString& plan : explain.ExplainPlan()) std::cout << plan.toStdString() << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace zavik::purchasing::tools

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bool plans = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      zavik::purchasing::tools::g_database = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strcmp(argv[i], "--plans") == 0) {
      plans = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = int(rest.size());
  QApplication application(restCount, rest.data());
  if (plans) return zavik::purchasing::tools::printPlans();
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
