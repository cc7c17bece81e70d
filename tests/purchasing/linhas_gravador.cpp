// One user of the batch window adding lines to a batch, as a program of its own, so that a
// test (or the benchmark) can run two users on two connections at the same moment:
//
//   linhas_gravador CONNINFO USUARIO EMPRESA LOTE LINHAS MATERIAL CONTA OBJETO
//
// It prints "pronto" once the request form is ready, waits for a line on standard input,
// then saves LINHAS lines of MATERIAL (direct application, charged to CONTA and cost object
// OBJETO) through the request form and prints, for each, "gravou MS" or
// "recusou MS TEXT" (TEXT: the message or the error presented), then "fim".
#include "purchasing/formulario_linha.h"
#include "purchasing/solicitacao_compra_linhas.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "forms/form_parts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/scripted_responder.h"
#include "platform/ui/speed_button.h"
#include "session/database_routines.h"
#include "session/own_query.h"
#include "zavik/host.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace zavik;
using purchasing::TF_Detalhe_Solicitacao_Compra_Usuario;

namespace {

// The three per-line values taken from the command line: material code, the account written to
// CODIGO_EMPENHO and the budget cost object, the same for every line this process saves.
struct Linha {
  int material;
  int conta;
  int objeto;
};

// Fills the current record of `q` the way the request form's checks fill it after the user types
// the material. Name, family and group come from one join of material, family and group. Quantity
// is always 1, and the delivery forecast is three days after the batch date at midnight; for
// example, a batch dated the 10th gives the 13th, 00:00.
void preenche(db::Query& q, const Linha& linha, const QDate& dataLote) {
  auto nomes = std::make_unique<db::Query>();
  nomes->SetDatabaseName(session::kDatabaseAlias);
  nomes->SQL().Assign({QStringLiteral("SELECT m.nome, m.codigo_familia, f.nome familia, m.codigo_grupo, g.nome grupo"),
                       QStringLiteral("  FROM zavik_mat.material m, zavik_mat.familia f, zavik_mat.grupo g"),
                       QStringLiteral(" WHERE f.codigo_familia = m.codigo_familia AND g.codigo_familia = m.codigo_familia"),
                       QStringLiteral("   AND g.codigo_grupo = m.codigo_grupo AND m.codigo_material = :material")});
  nomes->ParamByName(QStringLiteral("material"))->SetAsInteger(linha.material);
  nomes->Open();
  auto set = [&q](const char* nome, const QVariant& valor) { q.FieldByName(QString::fromLatin1(nome))->SetValue(valor); };
  set("CODIGO_MATERIAL", linha.material);
  set("MATERIAL", nomes->FieldByName(QStringLiteral("NOME"))->Value());
  set("CODIGO_FAMILIA", nomes->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value());
  set("FAMILIA", nomes->FieldByName(QStringLiteral("FAMILIA"))->Value());
  set("CODIGO_GRUPO", nomes->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value());
  set("GRUPO", nomes->FieldByName(QStringLiteral("GRUPO"))->Value());
  set("QUANTIDADE", 1);
  set("PREVISAO_ENTREGA", QDateTime(dataLote.addDays(3), QTime(0, 0)));
  set("CODIGO_EMPENHO", linha.conta);
  set("CODIGO_OBJETO_CUSTO_ORCAMENTO", linha.objeto);
}

}  // namespace

int main(int argc, char** argv) {
  // The program name plus the eight arguments. A wrong count exits with 2, a failed connection
  // with 1.
  if (argc != 9) {
    std::cerr << "usage: linhas_gravador CONNINFO USUARIO EMPRESA LOTE LINHAS MATERIAL CONTA OBJETO\n";
    return 2;
  }
  QApplication app(argc, argv);
  // USUARIO is appended as `user=`, so each process logs in as its own user on its own connection.
  const std::string conninfo = std::string(argv[1]) + " user=" + argv[2];
  const int empresa = std::atoi(argv[3]);
  const int lote = std::atoi(argv[4]);
  const int linhas = std::atoi(argv[5]);
  const Linha linha{std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8])};

  pg_conn* conexao = PQconnectdb(conninfo.c_str());
  if (PQstatus(conexao) != CONNECTION_OK) {
    std::cerr << PQerrorMessage(conexao);
    return 1;
  }
  // Sets the session's company through the database function before the library takes the
  // connection. The result is cleared unchecked.
  PQclear(PQexec(conexao, ("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(" + std::to_string(empresa) + ")").c_str()));
  // The library's db::Database attaches to this existing libpq connection instead of opening one,
  // so it works in the session whose company was just set.
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", conexao};

  // Stays 0: refusals are reported on standard output, not in the exit code.
  int resultado = 0;
  {
    db::Database database;
    database.SetDatabaseName(session::kDatabaseAlias);
    database.Attach(&handle);
    // Message boxes are answered from a script instead of waiting for a user, and their texts are
    // recorded for the refusal line.
    ui::ScriptedResponder respostas;
    ui::ScopedMessageService usaRespostas(respostas);
    QString apresentado;
    // Keeps the description of any error the application would present, so a refused save can
    // print it.
    ui::Application::instance().OnException = [&apresentado](std::exception_ptr erro) {
      apresentado = ui::describeException(erro);
    };

    // The batch header as the batch window hands it over; its DATA_SOLICITACAO is the base of each
    // line's delivery forecast.
    db::Query cabecalho;
    cabecalho.SetDatabaseName(session::kDatabaseAlias);
    cabecalho.SQL().Assign({QStringLiteral("SELECT l.* FROM ZAVIK_MAT.SOLICITACAO_LOTE l"),
                            QStringLiteral(" WHERE l.id_solicitacao_lote = :id_solicitacao_lote")});
    cabecalho.ParamByName(QStringLiteral("id_solicitacao_lote"))->SetAsInteger(lote);
    cabecalho.Open();
    const QDate dataLote = cabecalho.FieldByName(QStringLiteral("DATA_SOLICITACAO"))->AsDateTime().date();

    // The component needs its batch and its form before AbreLinhas opens the batch's lines.
    purchasing::SolicitacaoCompraLinhas componente;
    componente.SetLote(&cabecalho);
    std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>());
    purchasing::FormularioSolicitacaoUsuario formulario(*form);
    componente.SetFormulario(&formulario);
    componente.AbreLinhas();
    form->vOrigem = QStringLiteral("L");

    // "pronto" then a blocking read: a test can start two processes and release both at the same
    // moment by writing a line to each.
    std::cout << "pronto" << std::endl;
    std::string vai;
    std::getline(std::cin, vai);

    for (int i = 0; i < linhas; ++i) {
      // Cleared for each line, so a refusal reports only its own message.
      respostas.clear();
      apresentado.clear();
      qint64 ms = 0;
      bool gravou = false;
      // The zero-delay timer fires inside the event loop NovoRegistro runs while the form is open.
      // The line is filled and saved from there, and NovoRegistro returns once the form has
      // closed.
      QTimer::singleShot(0, form.get(), [&] {
        QApplication::setActiveWindow(form.get());
        preenche(*componente.Q_SolicitacaoCompra, linha, dataLote);
        // Focus sits in DBEdit5 when Grava is clicked, so the focus change runs the exit check of
        // that box and not of another field.
        form->DBEdit5->setFocus(Qt::OtherFocusReason);
        QElapsedTimer relogio;
        relogio.start();
        form->B_Grava->click();
        // Measures only the save click, not the filling.
        ms = relogio.elapsed();
        gravou = !form->isVisible();
        // A form still open means the save was refused. No is queued for the question about
        // unsaved changes, then Sair is clicked, and if the form still stays open it is rejected
        // so NovoRegistro can return.
        if (form->isVisible()) {
          respostas.answer(ui::MessageButton::No);
          form->B_Sair->click();
          if (form->isVisible()) form->done(QDialog::Rejected);
        }
      });
      form->NovoRegistro(componente.Q_SolicitacaoCompra);
      if (gravou) {
        std::cout << "gravou " << ms << std::endl;
      } else {
        // The presented error takes precedence; otherwise the first recorded message, empty when
        // there was none. simplified() folds line breaks so the report stays on one line.
        const QString texto = apresentado.isEmpty() ? respostas.texts().value(0) : apresentado;
        std::cout << "recusou " << ms << ' ' << texto.simplified().toStdString() << std::endl;
      }
      // Reopened after every line, so the next NovoRegistro starts from the batch's current rows.
      componente.AbreLinhas();
    }
    std::cout << "fim" << std::endl;
    // Cleared before `apresentado`, which the handler captures, goes out of scope.
    ui::Application::instance().OnException = nullptr;
    // Detached inside the block, so the library is done with the connection before PQfinish closes
    // it.
    database.Detach();
  }
  PQfinish(conexao);
  return resultado;
}
