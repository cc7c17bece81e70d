// Opens the user purchase request form on a database of the private cluster, outside the
// tests: on request NUMBER (its newest year) or, with "novo", on a new request. With
// --png the form is drawn offscreen into that file and closed; otherwise it is shown for
// the user (a display is needed).
//
//   eval "$(scripts/db env)"
//   build-form/tests/purchasing/solicitacao_compra_show --db zavik_demo --user DEMO 24
//   build-form/tests/purchasing/solicitacao_compra_show --db zavik_demo 34 --png /tmp/form.png
#include "bench_support.h"

#include "purchasing/solicitacao_compra_padrao.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "platform/db/query.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
  QString database = QStringLiteral("zavik_demo"), user = QStringLiteral("DEMO"), png, request, page;
  int company = 1;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--db") && i + 1 < argc) database = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--user") && i + 1 < argc) user = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--company") && i + 1 < argc) company = QString::fromLocal8Bit(argv[++i]).toInt();
    else if (arg == QLatin1String("--png") && i + 1 < argc) png = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--page") && i + 1 < argc) page = QString::fromLocal8Bit(argv[++i]);
    else request = arg;
  }
  if (!png.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  zavik::purchasing::tools::AttachedDatabase attached(database, user, company);
  QVariant id;
  if (!request.isEmpty() && request != QLatin1String("novo")) {
    zavik::db::Query q;
    q.SetDatabaseName(zavik::session::kDatabaseAlias);
    q.SQL().Assign({QStringLiteral("select id_solicitacao_compra from zavik_mat.solicitacao_compra"),
                    QStringLiteral(" where numero_solicitacao = :numero order by ano_solicitacao desc")});
    q.ParamByName(QStringLiteral("numero"))->SetAsFloat(request.toDouble());
    q.Open();
    if (q.IsEmpty()) {
      std::cerr << "no request " << request.toStdString() << "\n";
      return 1;
    }
    id = q.Fields(0)->Value();
  }
  if (!png.isEmpty()) {
    // Draws the form once it is up, then closes it without saving.
    QTimer::singleShot(200, [png, page] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<zavik::purchasing::TF_Detalhe_Solicitacao_Compra_Usuario*>(w);
        if (!form || !form->isVisible()) continue;
        if (page == QLatin1String("anexos")) form->PageControl1->setCurrentWidget(form->TabAnexos);
        form->grab().save(png);
        if (form->MainTable) form->MainTable->Cancel();
        form->done(0);
      }
    });
  }
  zavik::purchasing::AbreSolicitacaoCompra(nullptr, id);
  return 0;
}
