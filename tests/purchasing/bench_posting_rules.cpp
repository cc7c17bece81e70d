// The posting rules of a batch line on a large database, and two users adding lines to one
// batch at once.
//
//   scripts/zavik-db create bench_linhas --large 200000
//   build-x/tests/purchasing/bench_posting_rules --db bench_linhas
//   build-x/tests/purchasing/bench_posting_rules --db bench_linhas --sql /tmp/linhas.sql
//       (writes every statement of the rules instead, for zavik-sql --explain)
//
// RegrasDeUmaLinha: the before-post handler of one new direct-application line (10010,
// account 3101002, cost object 1001, warehouse 103) in its transaction, rolled back after
// each run. CinquentaLinhasDoisUsuarios: DEMO and DEMO_SEM_ALTERACAO, each in a
// linhas_gravador process, add 25 lines each to one new batch, let go at the same moment;
// the time is the wall time until both are done, "espera_max_ms" the longest single save.
#include "purchasing/formulario_linha.h"
#include "purchasing/solicitacao_compra_linhas.h"
#include "purchasing/solicitacao_compra_linhas_sql.h"
#include "purchasing/solicitacao_compra_usuario.h"
#include "support/sql_exec.h"
#include "support/test_database.h"

#include "forms/form_parts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_responder.h"
#include "session/own_query.h"
#include "zavik/host.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

using namespace zavik;
using purchasing::TF_Detalhe_Solicitacao_Compra_Usuario;

namespace {

// Set only by --db. An empty name makes main print the usage line and return 2, unless --sql was
// given.
std::string g_banco;

std::string conninfo() { return "dbname=" + g_banco; }

// An empty user adds no "user=" part, so libpq picks its default user. Any failed connection
// prints libpq's message and ends the process with status 1, so callers never get a bad handle.
pg_conn* conecta(const std::string& usuario) {
  pg_conn* c = PQconnectdb((conninfo() + (usuario.empty() ? std::string() : " user=" + usuario)).c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    std::cerr << PQerrorMessage(c);
    std::exit(1);
  }
  return c;
}

// Each batch is marked by the description 'BENCH LINHAS', which apagaLotes matches. The new key
// comes back through RETURNING.
int novoLote(pg_conn* admin) {
  return zavik::test::sqlValue(admin, QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"CODIGO_EMPRESA\", "
                                                     "\"DATA_SOLICITACAO\", \"DESCRICAO\", \"TIPO\", \"CODIGO_ALMOXARIFADO\", "
                                                     "\"CODIGO_FUNCIONARIO\") values (1, current_date::timestamp, "
                                                     "'BENCH LINHAS', 2, 103, 1) returning \"ID_SOLICITACAO_LOTE\""))
      .toInt();
}

// Deletes the requests of the marked batches before the batches themselves, so no request is left
// pointing at a removed batch. main runs it at start and at exit, so batches left by an
// interrupted run are cleared as well.
void apagaLotes(pg_conn* admin) {
  zavik::test::execSql(admin, QStringLiteral(
                                  "delete from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" in (select "
                                  "\"ID_SOLICITACAO_LOTE\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"DESCRICAO\" = 'BENCH LINHAS'); "
                                  "delete from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"DESCRICAO\" = 'BENCH LINHAS'"));
}

// What RegrasDeUmaLinha runs on: set up by main, inside the shown request form.
struct Contexto {
  db::Database* database = nullptr;
  purchasing::SolicitacaoCompraLinhas* linhas = nullptr;
  QDate dataLote;
};
// main fills this once before any benchmark runs, and RegrasDeUmaLinha reads it. It is only valid
// inside the timer callback that main schedules.
Contexto g;

// Fills the line the query is inserting. The delivery forecast is three days after the batch date
// at midnight: a batch dated day D gives D+3 at 00:00.
void preencheLinha(db::Query& q) {
  auto set = [&q](const char* nome, const QVariant& valor) { q.FieldByName(QString::fromLatin1(nome))->SetValue(valor); };
  set("CODIGO_MATERIAL", 10010);
  set("MATERIAL", QStringLiteral("PAPEL SULFITE A4"));
  set("CODIGO_FAMILIA", 2);
  set("FAMILIA", QStringLiteral("MATERIAL DE ESCRITORIO"));
  set("CODIGO_GRUPO", 1);
  set("GRUPO", QStringLiteral("PAPELARIA"));
  set("QUANTIDADE", 3);
  set("PREVISAO_ENTREGA", QDateTime(g.dataLote.addDays(3), QTime(0, 0)));
  set("CODIGO_EMPENHO", 3101002);
  set("CODIGO_OBJETO_CUSTO_ORCAMENTO", 1001);
}

// Only Post is timed. Append, filling the fields, opening the transaction, the rollback and
// CancelUpdates all run with timing paused.
void RegrasDeUmaLinha(benchmark::State& state) {
  db::Query& q = *g.linhas->Q_SolicitacaoCompra;
  for (auto _ : state) {
    state.PauseTiming();
    // Appends only when the query is not already inserting, so a line left in insert state is
    // refilled instead of getting a second one.
    if (q.State() != db::DataSetState::Insert) q.Append();
    preencheLinha(q);
    // A transaction per run lets the rollback undo the inserted row and whatever the rules wrote,
    // so every run starts from the same database.
    g.database->StartTransaction();
    state.ResumeTiming();
    try {
      q.Post();
    } catch (const std::exception& e) {
      state.PauseTiming();
      g.database->Rollback();
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    g.database->Rollback();
    // Drops the posted row from the query's rows, so the runs do not pile up rows.
    q.CancelUpdates();
    state.ResumeTiming();
  }
}
BENCHMARK(RegrasDeUmaLinha)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Drives one linhas_gravador child. Call inicia first, which returns once the child has printed a
// line. vai then lets it start, and termina waits for it and reads its output.
struct Gravacao {
  QProcess processo;
  void inicia(const char* usuario, int lote, int linhas) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(env);
    // The child's stderr goes straight to ours, while its stdout is kept for termina to parse.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Arguments in order: connection string, user, company 1, batch, number of lines, material,
    // account and cost object.
    processo.start(QStringLiteral(LINHAS_GRAVADOR),
                   {QString::fromStdString(conninfo()), QString::fromLatin1(usuario), QStringLiteral("1"), QString::number(lote),
                    QString::number(linhas), QStringLiteral("10010"), QStringLiteral("3101002"), QStringLiteral("1001")});
    while (!processo.canReadLine()) processo.waitForReadyRead(60000);
    processo.readLine();  // "pronto"
  }
  void vai() {
    // Waiting for the write makes the release reach the child before the caller moves on to the
    // second child.
    processo.write("vai\n");
    processo.waitForBytesWritten(5000);
  }
  // Longest save in ms; counts the lines saved.
  qint64 termina(int& gravadas) {
    processo.waitForFinished(300000);
    qint64 maior = 0;
    // Each output line is read as "word milliseconds". A line with fewer than two parts is
    // skipped. Only lines whose word is "gravou" are counted, so "gravou 42" adds one line and
    // raises maior to at least 42.
    for (const QByteArray& linha : processo.readAllStandardOutput().split('\n')) {
      const QList<QByteArray> partes = linha.split(' ');
      if (partes.size() < 2) continue;
      maior = std::max(maior, partes[1].toLongLong());
      if (partes[0] == "gravou") ++gravadas;
    }
    return maior;
  }
};

// Manual time: creating the batch and starting both children stay outside the measure. Only the
// span from release to both children finishing counts.
void CinquentaLinhasDoisUsuarios(benchmark::State& state) {
  pg_conn* admin = conecta("");
  qint64 esperaMaxima = 0;
  int gravadas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int lote = novoLote(admin);
    Gravacao a, b;
    a.inicia("DEMO", lote, 25);
    b.inicia("DEMO_SEM_ALTERACAO", lote, 25);
    state.ResumeTiming();
    QElapsedTimer relogio;
    relogio.start();
    a.vai();
    b.vai();
    // Reset on each run, so the counter reports the last run, where 2 × 25 lines are expected.
    gravadas = 0;
    // a is waited for before b, but b keeps working meanwhile, so the clock still covers whichever
    // child ends last.
    esperaMaxima = std::max(a.termina(gravadas), b.termina(gravadas));
    // elapsed() gives milliseconds, and SetIterationTime takes seconds.
    state.SetIterationTime(relogio.elapsed() / 1000.0);
  }
  state.counters["linhas_gravadas"] = gravadas;
  state.counters["espera_max_ms"] = static_cast<double>(esperaMaxima);
  // The batches of all three runs are removed only after the loop.
  apagaLotes(admin);
  PQfinish(admin);
}
BENCHMARK(CinquentaLinhasDoisUsuarios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Every statement of the rules, each ending with ";", for zavik-sql --explain (all but the
// batch lock, a procedure call: its row lock goes by the batch's primary key).
void escreveSql(const QString& arquivo) {
  namespace s = purchasing::sql;
  const QList<QStringList> todos = {
      s::alcadasAtivas(),        s::dadosPrimeiroItemIncluido(), s::regraAlcadaCusto(),
      s::niveisCustoDivergentes(), s::faixasCustoDivergentes(), s::regraAlcadaGrupo(),   s::niveisGrupoDivergentes(),
      s::faixasGrupoDivergentes(), s::materialNoAlmoxarifado(true), s::materialPermitido(), s::materialProduto(),
      s::tipoDoMaterial(),     s::unidadeConversaoDefault(), s::liberacaoCompra(),        s::grupoAtivo(),
      s::contaPossuiCentroCusto(), s::objetoCustoDoUsuario(), s::objetoCustoDaConta(),   s::contaFinanceiraValida(),
      s::contaEstoqueDoGrupo(), s::objetoCustoDoAlmoxarifado(), s::estoqueDoMaterial(),  s::funcionarioDoUsuario(),
      s::linhasDoLote(),       s::linhaInsert()};
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::exit(1);
  for (const QStringList& linhas : todos) {
    QString texto = linhas.join(u'\n');
    // Adds ";" on its own line when the trimmed text does not already end with one, so every
    // statement in the file is terminated.
    if (!texto.trimmed().endsWith(u';')) texto += QStringLiteral("\n;");
    f.write((texto + u'\n').toUtf8());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QString arquivoSql;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last, with no value after it, is ignored.
    if (a == "--db" && i + 1 < argc) g_banco = argv[++i];
    if (a == "--sql" && i + 1 < argc) arquivoSql = QString::fromLocal8Bit(argv[++i]);
  }
  // With --sql the statements are written and the program ends without connecting or running any
  // benchmark.
  if (!arquivoSql.isEmpty()) {
    escreveSql(arquivoSql);
    return 0;
  }
  if (g_banco.empty()) {
    std::cerr << "usage: bench_posting_rules --db NAME [benchmark options] | --sql FILE\n";
    return 2;
  }
  zavik::test::ensureClusterEnvironment();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  pg_conn* admin = conecta("");
  // Clears leftovers, then makes the one batch that RegrasDeUmaLinha adds lines to.
  apagaLotes(admin);
  const int lote = novoLote(admin);
  pg_conn* usuario = conecta("DEMO");
  // Sets company 1 on the user's session before the platform layer takes the connection over.
  PQclear(PQexec(usuario, "select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(1)"));
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", usuario};
  {
    db::Database database;
    database.SetDatabaseName(session::kDatabaseAlias);
    database.Attach(&handle);
    // Answers any message the rules raise, so a run never waits on a dialog. Whatever was shown is
    // printed after the benchmarks.
    ui::ScriptedResponder respostas;
    ui::ScopedMessageService usaRespostas(respostas);

    db::Query cabecalho;
    cabecalho.SetDatabaseName(session::kDatabaseAlias);
    // The batch header the lines hang on; SetLote reads the batch from it.
    cabecalho.SQL().Assign({QStringLiteral("SELECT l.* FROM ZAVIK_MAT.SOLICITACAO_LOTE l"),
                            QStringLiteral(" WHERE l.id_solicitacao_lote = :id_solicitacao_lote")});
    cabecalho.ParamByName(QStringLiteral("id_solicitacao_lote"))->SetAsInteger(lote);
    cabecalho.Open();
    purchasing::SolicitacaoCompraLinhas linhas;
    linhas.SetLote(&cabecalho);
    std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>());
    purchasing::FormularioSolicitacaoUsuario formulario(*form);
    linhas.SetFormulario(&formulario);
    linhas.AbreLinhas();
    form->vOrigem = QStringLiteral("L");
    // The batch date feeds the delivery forecast set in preencheLinha.
    g = Contexto{&database, &linhas, cabecalho.FieldByName(QStringLiteral("DATA_SOLICITACAO"))->AsDateTime().date()};

    // The zero-delay timer runs the benchmarks only once the event loop turns while NovoRegistro
    // has the form up. done(Rejected) then closes the form so that call returns.
    QTimer::singleShot(0, form.get(), [&] {
      benchmark::RunSpecifiedBenchmarks();
      if (!respostas.texts().isEmpty()) std::cerr << "messages: " << respostas.texts().join(u'|').toStdString() << '\n';
      form->done(QDialog::Rejected);
    });
    form->NovoRegistro(linhas.Q_SolicitacaoCompra);
    // Discards the line still being inserted, so nothing is posted when the form goes away.
    linhas.Q_SolicitacaoCompra->CancelUpdates();
    // Detaches while the connection is still open; PQfinish comes only after the block ends.
    database.Detach();
  }
  PQfinish(usuario);
  apagaLotes(admin);
  PQfinish(admin);
  benchmark::Shutdown();
  return 0;
}
