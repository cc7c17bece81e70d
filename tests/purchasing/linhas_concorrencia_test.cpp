// Lines of one batch saved by two users at once, each on its own connection in a program of
// its own (linhas_gravador); a save that waits too long for the other; and the server
// ending the session in the middle of a save, again and again.
#include "linhas_fixture.h"

#include "platform/db/database.h"
#include "session/own_query.h"
#include "support/sql_exec.h"
#include "support/test_database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zavik::purchasing::testing {
namespace {

using Conexao = std::unique_ptr<pg_conn, void (*)(pg_conn*)>;

// Direct application in warehouse 103: office material charged to account 3101002.
Cabecalho direta103() { return Cabecalho{1, 2, 103, 1, 2}; }

Conexao conectaAdmin() { return Conexao(zavik::test::connect(), PQfinish); }

// Waits (at most ten seconds) until `quantos` sessions of this database wait for a lock.
// A row's second waiter waits for the first one, not for the holder, so the count is of
// every waiting session. `admin` must not be inside a transaction: a transaction sees the
// activity of the cluster as it was when it first looked.
bool esperamPelaTrava(pg_conn* admin, int quantos) {
  for (int i = 0; i < 1000; ++i) {
    const QString n = zavik::test::sqlValue(
        admin, QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                              "and wait_event_type = 'Lock'"));
    if (n.toInt() >= quantos) return true;
    QThread::msleep(10);
  }
  return false;
}

struct Saida {
  int gravadas = 0;
  int recusadas = 0;
  qint64 maisLonga = 0;  // ms of the longest save
  QStringList recusas;
};

class Gravador {
 public:
  Gravador(const char* usuario, int lote, int linhas, int material, int conta, int objeto) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo_.setProcessEnvironment(env);
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo_.start(QStringLiteral(LINHAS_GRAVADOR),
                    {QString::fromStdString(zavik::test::databaseConninfo()), QString::fromLatin1(usuario),
                     QStringLiteral("1"), QString::number(lote), QString::number(linhas), QString::number(material),
                     QString::number(conta), QString::number(objeto)});
  }
  ~Gravador() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.kill();
      processo_.waitForFinished(5000);
    }
  }
  bool pronto() {
    while (!processo_.canReadLine())
      if (!processo_.waitForReadyRead(30000)) return false;
    return processo_.readLine().trimmed() == "pronto";
  }
  void vai() {
    processo_.write("vai\n");
    processo_.waitForBytesWritten(5000);
  }
  Saida termina() {
    Saida s;
    EXPECT_TRUE(processo_.waitForFinished(120000));
    EXPECT_EQ(processo_.exitCode(), 0);
    for (const QByteArray& linha : processo_.readAllStandardOutput().split('\n')) {
      const QString texto = QString::fromUtf8(linha);
      const QStringList partes = texto.split(u' ');
      if (partes.size() < 2) continue;
      s.maisLonga = std::max(s.maisLonga, partes[1].toLongLong());
      if (partes[0] == QLatin1String("gravou")) ++s.gravadas;
      if (partes[0] == QLatin1String("recusou")) {
        ++s.recusadas;
        s.recusas << texto.section(u' ', 2);
      }
    }
    return s;
  }

 private:
  QProcess processo_;
};

class DoisUsuarios : public LinhasTest {};

// Two users adding lines of the same approval rule: every line is stored, once.
TEST_F(DoisUsuarios, NenhumaLinhaPerdidaNemRepetida) {
  novoLote(direta103());
  Gravador a("DEMO", loteId(), 10, 10010, 3101002, 1001);
  Gravador b("DEMO_SEM_ALTERACAO", loteId(), 10, 10010, 3101002, 1001);
  ASSERT_TRUE(a.pronto());
  ASSERT_TRUE(b.pronto());
  a.vai();
  b.vai();
  const Saida sa = a.termina();
  const Saida sb = b.termina();
  EXPECT_EQ(sa.gravadas, 10) << sa.recusas.join(u'\n').toStdString();
  EXPECT_EQ(sb.gravadas, 10) << sb.recusas.join(u'\n').toStdString();
  EXPECT_EQ(linhasNoBanco(), 20);
  EXPECT_EQ(adminValue(QStringLiteral("select count(distinct (\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\")) from "
                                      "\"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1").arg(loteId())),
            QStringLiteral("20"));
}

// Two users whose first lines follow different approval rules, both let go at the same
// moment: the batch keeps one rule, and every line that a user was told was saved is there.
TEST_F(DoisUsuarios, LoteNaoMisturaRegras) {
  novoLote(direta103());
  Gravador a("DEMO", loteId(), 5, 10010, 3101002, 1001);
  Gravador b("DEMO_SEM_ALTERACAO", loteId(), 5, 10010, 3101002, 1003);
  ASSERT_TRUE(a.pronto());
  ASSERT_TRUE(b.pronto());
  // Both first saves start while the batch is held, and wait for it together.
  Conexao admin = conectaAdmin();
  zavik::test::execSql(admin.get(), QStringLiteral("begin; select 1 from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" "
                                                   "where \"ID_SOLICITACAO_LOTE\" = %1 for update").arg(loteId()));
  a.vai();
  b.vai();
  EXPECT_TRUE(esperamPelaTrava(conectaAdmin().get(), 2));
  zavik::test::execSql(admin.get(), QStringLiteral("rollback"));
  const Saida sa = a.termina();
  const Saida sb = b.termina();
  EXPECT_EQ(sa.gravadas + sb.gravadas, linhasNoBanco());
  EXPECT_EQ(adminValue(QStringLiteral("select count(distinct \"CODIGO_OBJETO_CUSTO_ORCAMENTO\") from "
                                      "\"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1").arg(loteId())),
            QStringLiteral("1"));
  // One user stored all his lines; the other was refused every time by the batch's rule.
  EXPECT_EQ(std::min(sa.gravadas, sb.gravadas), 0);
  EXPECT_EQ(std::max(sa.gravadas, sb.gravadas), 5);
  for (const QString& recusa : sa.recusas + sb.recusas)
    EXPECT_TRUE(recusa.contains(QStringLiteral("diverge da regra dos ítens já incluídos"))) << recusa.toStdString();
}

void linhaDeMaterialDeEscritorio(LinhasTest& t, Form& f) {
  LinhasTest::material(f, 10010);
  LinhasTest::campos(f, {{"QUANTIDADE", 4},
                         {"PREVISAO_ENTREGA", QDateTime(t.dataLote().addDays(3), QTime(0, 0))},
                         {"CODIGO_EMPENHO", 3101002},
                         {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 1001}});
}

// A user who would wait for the other longer than a few seconds reads why, and nothing
// of his line is stored.
TEST_F(DoisUsuarios, EsperaLongaTerminaComMensagem) {
  novoLote(direta103());
  Conexao admin = conectaAdmin();
  zavik::test::execSql(admin.get(), QStringLiteral("begin; select 1 from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" "
                                                   "where \"ID_SOLICITACAO_LOTE\" = %1 for update").arg(loteId()));
  // Should the wait not be bounded, the test fails instead of hanging.
  hostExec(QStringLiteral("set statement_timeout = '20s'"));
  bool gravou = true;
  qint64 ms = 0;
  abreLinha([&](Form& f) {
    linhaDeMaterialDeEscritorio(*this, f);
    QElapsedTimer relogio;
    relogio.start();
    gravou = grava(f);
    ms = relogio.elapsed();
  });
  zavik::test::execSql(admin.get(), QStringLiteral("rollback"));
  hostExec(QStringLiteral("reset statement_timeout"));
  EXPECT_FALSE(gravou);
  EXPECT_GE(ms, 4500);
  EXPECT_LT(ms, 30000);
  ASSERT_EQ(presented_.size(), 1);
  EXPECT_TRUE(presented_.first().contains(QStringLiteral("Outro usuário está gravando itens do lote de solicitação de compra")))
      << presented_.first().toStdString();
  EXPECT_TRUE(responder_.shown().isEmpty() || responder_.texts().first().startsWith(QStringLiteral("Dados alterados")));
  EXPECT_EQ(linhasNoBanco(), 0);
  EXPECT_FALSE(hostInTransaction());
  // The other user's lock is gone: the same line is stored now.
  presented_.clear();
  abreLinha([&](Form& f) {
    linhaDeMaterialDeEscritorio(*this, f);
    gravou = grava(f);
  });
  EXPECT_TRUE(gravou) << presented_.join(u'\n').toStdString();
  EXPECT_EQ(linhasNoBanco(), 1);
}

// The server ends the user's session while the line is being saved: waiting for the batch,
// waiting to write the row, or at any moment. The save ends with the lost connection
// through the error presenter, and the batch never holds a half-written line.
TEST_F(DoisUsuarios, SessaoEncerradaNoMeioDaGravacao) {
  novoLote(direta103());
  enum class Momento { EsperandoOLote, EsperandoAEscrita, QualquerUm };
  int informadas = 0;
  for (int volta = 0; volta < 12; ++volta) {
    const auto momento = static_cast<Momento>(volta % 3);
    SCOPED_TRACE(volta);
    pg_conn* conexao = PQconnectdb((zavik::test::databaseConninfo() + " user=DEMO").c_str());
    ASSERT_EQ(PQstatus(conexao), CONNECTION_OK);
    zavik::test::execSql(conexao, QStringLiteral("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(1)"));
    ZavikConnection handle{sizeof(ZavikConnection), "postgresql", conexao};
    database_->Detach();
    database_->Attach(&handle);
    cabecalho().Open();
    linhas().AbreLinhas();

    Conexao admin = conectaAdmin();
    if (momento == Momento::EsperandoOLote)
      zavik::test::execSql(admin.get(), QStringLiteral("begin; select 1 from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" "
                                                       "where \"ID_SOLICITACAO_LOTE\" = %1 for update").arg(loteId()));
    if (momento == Momento::EsperandoAEscrita)
      zavik::test::execSql(admin.get(), QStringLiteral("begin; select 1 from \"ZAVIK_MAT\".\"MATERIAL\" "
                                                       "where \"CODIGO_MATERIAL\" = 10010 for update"));
    const int pid = PQbackendPID(conexao);
    const int atraso = QRandomGenerator::global()->bounded(40);
    presented_.clear();
    bool gravou = false;
    abreLinha([&](Form& f) {
      linhaDeMaterialDeEscritorio(*this, f);
      std::thread encerra([&] {
        Conexao k = conectaAdmin();
        if (momento == Momento::QualquerUm)
          std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        else
          EXPECT_TRUE(esperamPelaTrava(k.get(), 1));
        zavik::test::sqlValue(k.get(), QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
      });
      gravou = grava(f);
      encerra.join();
    });
    if (momento != Momento::QualquerUm) zavik::test::execSql(admin.get(), QStringLiteral("rollback"));
    if (gravou) ++informadas;
    if (momento != Momento::QualquerUm) {
      EXPECT_FALSE(gravou);
      EXPECT_EQ(presented_.size(), 1);
      EXPECT_EQ(linhasNoBanco(), informadas);
    } else {
      // The session may end after the commit reached the server and before its answer.
      EXPECT_GE(linhasNoBanco(), informadas);
      informadas = linhasNoBanco();
    }
    EXPECT_EQ(adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where "
                                        "\"ID_SOLICITACAO_LOTE\" = %1 and (\"QUANTIDADE\" <> 4 or \"CODIGO_MATERIAL\" <> 10010 "
                                        "or \"CODIGO_UNIDADE_MEDIDA\" is null or \"APROVADO\" is null or \"CODIGO_EMPENHO\" is null "
                                        "or \"PREVISAO_ENTREGA\" is null or \"ORIGEM\" <> 'L' or \"CODIGO_OBJETO_CUSTO\" is null)")
                             .arg(loteId())),
              QStringLiteral("0"));
    database_->Detach();
    PQfinish(conexao);
  }
  attachAs("DEMO", 1);
}

}  // namespace
}  // namespace zavik::purchasing::testing
