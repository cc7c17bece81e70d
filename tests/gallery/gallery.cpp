// The gallery: every screen of the product, on the demo data, rendered to PNG in the three
// screen languages, for anyone reviewing a change to how the screens look.
//
//   scripts/gallery OUT_DIR                 (the program: zavik_gallery OUT_DIR [SCREEN...])
//
// It writes OUT_DIR/<pt|es|en>/<screen>[-<moment>].png. A screen is one line of kScreens:
// its name and the function that opens it on the demo data and takes its pictures. A list
// screen of the product needs no function of its own: listScreen<TF_...> opens it, pictures
// it, and pictures what "Novo" opens.
#include "forms/demo_forms.h"

#include "forms/erro/erro.h"
#include "forms/erro/processar_contabilizacao_inconsistencia.h"
#include "forms/filter/filtro_global2.h"
#include "forms/listing/listagem5.h"
#include "forms/lookup/pesquisa_global.h"
#include "forms/lookup/pesquisa_global2.h"
#include "forms/lookup/pesquisa_global5.h"
#include "forms/lookup/pesquisa_global5_report.h"
#include "platform/db/database.h"
#include "purchasing/relatorio_fechamento.h"
#include "purchasing/solicitacao_compra_lote.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/application.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"
#include "session/database_routines.h"
#include "support/test_database.h"
#include "zavik/host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zavik::gallery {
namespace {

using forms::createForm;

// Takes the pictures of one screen in one language.
class Shots {
 public:
  Shots(const QDir& folder, const QString& screen) : folder_(folder), screen_(screen) {}

  // Shows a window as a user opens it: on the screen's left top, at a size of a desktop.
  void showWindow(QWidget& window, QSize size = QSize(1180, 660)) {
    window.resize(size);
    window.move(20, 20);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "gallery: %s not exposed\n", qPrintable(screen_));
    settle();
  }

  // Saves what `widget` shows as <screen>[-<moment>].png.
  void take(QWidget& widget, const QString& moment = {}) {
    settle();
    const QString name = screen_ + (moment.isEmpty() ? QString() : u'-' + moment) + QStringLiteral(".png");
    const QString path = folder_.filePath(name);
    if (!widget.grab().save(path)) std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
  }
  void save(const QImage& picture, const QString& moment) {
    const QString path = folder_.filePath(screen_ + u'-' + moment + QStringLiteral(".png"));
    picture.save(path);
    std::printf("%s\n", qPrintable(path));
  }

  // Runs `act` on the next modal window that opens (a dialog, a message box), once it shows.
  // Call it before the action that opens the window.
  void whenModal(std::function<void(QWidget*)> act) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [=, this] {
      QWidget* now = QApplication::activeModalWidget();
      if (!now || now == before || !now->isVisible()) {
        if (started->elapsed() > 15000) {
          std::fprintf(stderr, "gallery: %s: no window opened\n", qPrintable(screen_));
          poll->deleteLater();
          poll->stop();
        }
        return;
      }
      poll->stop();
      poll->deleteLater();
      (void)QTest::qWaitForWindowExposed(now);
      try {
        act(now);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "gallery: %s: %s\n", qPrintable(screen_), error.what());
      }
    });
    poll->start(20);
  }

  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QTest::qWait(25);
    }
  }

 private:
  QDir folder_;
  QString screen_;
};

// Clicks the button of a message box that says `text` (one of the service's buttons).
void answer(QWidget* box, ui::MessageButton button) {
  for (QAbstractButton* candidate : box->findChildren<QAbstractButton*>())
    if (candidate->text() == ui::buttonText(button)) {
      candidate->click();
      return;
    }
  box->close();
}

void closeModal(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

// --- list screens of the product, one line each in kScreens ---------------------------------------

template <class Form>
void listScreen(Shots& shots) {
  std::unique_ptr<Form> form(createForm<Form>());
  shots.showWindow(*form);
  shots.take(*form);
  if (form->B_Novo->isEnabled()) {
    shots.whenModal([&](QWidget* detail) {
      shots.take(*detail, QStringLiteral("novo"));
      shots.whenModal([](QWidget* box) { answer(box, ui::MessageButton::No); });  // a question on leaving
      closeModal(detail);
    });
    form->B_Novo->click();
  }
  form->close();
}

// The batch window opened from the list as "Altera" opens it: on an open batch with requests
// awaiting approval and on a closed one.
void loteDetalhe(Shots& shots) {
  std::unique_ptr<purchasing::TF_SolicitacaoCompraLote> list(createForm<purchasing::TF_SolicitacaoCompraLote>());
  shots.showWindow(*list);
  list->chkIncompletas->click();
  for (const auto& [lote, moment] : {std::pair{1, "aberto"}, std::pair{2, "fechado"}}) {
    db::Query& rows = *list->MainTable;
    for (rows.First(); !rows.Eof(); rows.Next())
      if (rows.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"L" &&
          rows.FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->AsInteger() == lote)
        break;
    if (rows.Eof()) continue;
    shots.whenModal([&shots, moment = QString::fromLatin1(moment)](QWidget* window) {
      shots.take(*window, moment);
      closeModal(window);
    });
    list->B_Altera->click();
  }
  list->close();

  // The closing report of the first batch, its first page as the PDF shows it.
  purchasing::RelatorioFechamento relatorio;
  relatorio.AbreRelatorio(1);
  relatorio.Relatorio().Prepare();
  shots.save(relatorio.Relatorio().RenderPage(0, 96), QStringLiteral("relatorio-fechamento"));
}

// --- the framework's screens, on the demonstration pair of the form tests -------------------------

// The list screen and what it opens: both detail forms, the refusal of a value and the
// question on leaving, the view, the delete question, the filter, the preview and the page.
void listaLotes(Shots& shots) {
  std::unique_ptr<forms::demo::TF_DemoLotes> list(createForm<forms::demo::TF_DemoLotes>());
  shots.showWindow(*list);
  shots.take(*list);
  list->MainTable->SetRecNo(3);
  list->CliqueTitulo(*list->DBGrid1, 1);  // by description: the title shows it, the row stays
  shots.take(*list, QStringLiteral("ordenada"));

  shots.whenModal([&](QWidget* detail) {
    shots.take(*detail, QStringLiteral("detalhe-novo"));
    closeModal(detail);
  });
  list->B_Novo->click();

  list->MainTable->First();
  shots.whenModal([&](QWidget* detail) {
    shots.take(*detail, QStringLiteral("detalhe-altera"));
    ui::DBEdit* descricao = list->F_DemoLoteDetalhe->campos.DBEdit_Descricao;
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(descricao, QStringLiteral("AB"));  // fewer than three letters: refused
    shots.whenModal([&](QWidget* box) {
      shots.take(*box, QStringLiteral("detalhe-recusa"));
      closeModal(box);
    });
    QTest::keyClick(descricao, Qt::Key_Tab);
    shots.whenModal([&](QWidget* box) {
      shots.take(*box, QStringLiteral("detalhe-pergunta-sair"));
      answer(box, ui::MessageButton::No);
    });
    list->F_DemoLoteDetalhe->B_Sair->click();
  });
  list->B_Altera->click();

  shots.whenModal([&](QWidget* detail) {
    shots.take(*detail, QStringLiteral("detalhe-consulta"));
    closeModal(detail);
  });
  list->F_DemoLoteDetalhe->ConsultaRegistro(list->MainTable);

  std::unique_ptr<forms::demo::TF_DemoLoteDetalhe2> second(
      createForm<forms::demo::TF_DemoLoteDetalhe2>(list->DS_MainTable, list.get()));
  shots.whenModal([&](QWidget* detail) {
    shots.take(*detail, QStringLiteral("detalhe-geracao2"));
    closeModal(detail);
  });
  second->AlteraRegistro(list->MainTable);

  shots.whenModal([&](QWidget* box) {
    shots.take(*box, QStringLiteral("pergunta-excluir"));
    answer(box, ui::MessageButton::No);
  });
  list->B_Exclui->click();

  shots.whenModal([&](QWidget* window) {
    auto* filter = qobject_cast<forms::TF_FiltroGlobal2*>(window);
    if (!filter) return closeModal(window);
    for (const auto& [field, op, value] : {std::tuple{"DESCRICAO", "CONTENDO", "LOTE"},
                                           std::tuple{"PRIORIDADE", "MAIOR IGUAL", "0"}}) {
      filter->NavInsert->click();
      const auto& row = filter->criteriaRow(filter->criteriaRowCount() - 1);
      for (auto [box, word] : {std::pair{row.DBComboBox1, field}, std::pair{row.DBComboBox2, op}}) {
        const int index = box->findData(QLatin1String(word)) >= 0 ? box->findData(QLatin1String(word))
                                                                   : box->findText(QLatin1String(word));
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
      }
      row.DBEdit1->setFocus();
      QTest::keyClicks(row.DBEdit1, QLatin1String(value));
    }
    shots.take(*filter, QStringLiteral("filtro"));
    filter->B_OK->click();
  });
  list->B_Filtro->click();
  shots.take(*list, QStringLiteral("filtrada"));

  shots.whenModal([&](QWidget* preview) {
    preview->resize(1100, 720);  // maximised by a window manager; Xvfb has none
    shots.take(*preview, QStringLiteral("impressao"));
    closeModal(preview);
  });
  list->B_Print->click();

  forms::TF_Listagem5 listing;
  listing.CriaRelatorio(*list->DBGrid1);
  listing.QRLabel1->SetCaption(list->TituloListagem());
  listing.Prepare();
  shots.save(listing.RenderPage(0, 96), QStringLiteral("listagem"));
  list->close();
}

// The lookup dialogs over the demo materials, as the purchase screens call them.
const QString kMaterials = QStringLiteral(
    "SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\", CODIGO_UNIDADE_MEDIDA \"Unidade\" FROM ZAVIK_MAT.MATERIAL");

void pesquisa5(Shots& shots) {
  auto dialog = std::make_unique<forms::TF_PesquisaGlobal5>();
  shots.whenModal([&](QWidget* window) {
    shots.take(*window);
    dialog->Word_Search->setText(QStringLiteral("ROL"));
    dialog->Search();
    shots.take(*window, QStringLiteral("busca"));
    closeModal(window);
  });
  dialog->Open(kMaterials, 1, 2, 3, forms::pgStyle::pgWordSearch, QString());
}

void pesquisa2(Shots& shots) {
  auto dialog = std::make_unique<forms::TF_PesquisaGlobal2>();
  shots.whenModal([&](QWidget* window) {
    shots.take(*window);
    closeModal(window);
  });
  dialog->Open(kMaterials, 1, 2, 1, forms::pgStyle::pgWordSearch);
}

void pesquisa1(Shots& shots) {
  auto dialog = std::make_unique<forms::TF_PesquisaGlobal>();
  dialog->Query->SQL().Assign({QStringLiteral(
      "SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\" FROM ZAVIK_MAT.MATERIAL WHERE UPPER(NOME) LIKE :WordSearch")});
  dialog->WordSearch = true;
  shots.whenModal([&](QWidget* window) {
    shots.take(*window);
    closeModal(window);
  });
  dialog->Open();
}

void pesquisaMultipla(Shots& shots) {
  auto dialog = std::make_unique<forms::TF_PesquisaGlobal5Report>();
  forms::TParametrosPesquisa& p = dialog->parametrosPesquisa;
  p.Sql = QStringLiteral(
      "SELECT 0 SEL, CODIGO_MATERIAL \"Código\", NOME \"Descrição\", CASE WHEN SITUACAO = 'A' THEN 1 ELSE 0 END ATIVO "
      "FROM ZAVIK_MAT.MATERIAL");
  p.utilizaMultiplasSelecao = true;
  shots.whenModal([&](QWidget* window) {
    QAbstractItemModel* model = dialog->cxGrid1DBTableView1->view()->model();
    for (int row : {0, 2})
      if (row < model->rowCount()) model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    dialog->Query->SetRecNo(2);
    shots.take(*window);
    dialog->chkInativos->click();
    shots.take(*window, QStringLiteral("inativos"));
    closeModal(window);
  });
  dialog->Open();
}

// The error presenter, with the server's words for a refused delete.
void erro(Shots& shots) {
  auto box = std::make_unique<forms::TF_Erro>();
  shots.whenModal([&](QWidget* window) {
    shots.take(*window);
    closeModal(window);
  });
  box->Translate(nullptr, std::make_exception_ptr(std::runtime_error(
                              "ORA-02292: integrity constraint (ZAVIK_MAT.FK_SOLICITACAO_COMPRA_LOTE) violated - "
                              "child record found")));
}

void inconsistencias(Shots& shots) {
  std::unique_ptr<forms::TF_ProcessarContabilizacaoInconsistencia> form(
      createForm<forms::TF_ProcessarContabilizacaoInconsistencia>());
  form->Q_Inconsistencia->Open();
  shots.showWindow(*form, QSize(900, 480));
  shots.take(*form);
  form->close();
}

struct Screen {
  const char* name;
  void (*show)(Shots&);
};

// Every screen of the product, one line each.
const Screen kScreens[] = {
    {"solicitacao-compra-lote", listScreen<purchasing::TF_SolicitacaoCompraLote>},
    {"solicitacao-compra-lote-detalhe", loteDetalhe},
    {"lista-lotes", listaLotes},
    {"pesquisa5", pesquisa5},
    {"pesquisa2", pesquisa2},
    {"pesquisa1", pesquisa1},
    {"pesquisa-multipla", pesquisaMultipla},
    {"erro", erro},
    {"inconsistencias", inconsistencias},
};

// The library's database component on a connection of a demo user, as the host hands it over.
class DemoSession {
 public:
  DemoSession(const char* user, int company) {
    test::ensureClusterEnvironment();
    host_ = PQconnectdb((test::databaseConninfo() + " user=" + user).c_str());
    if (PQstatus(host_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(host_));
    const std::string select = "select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(" + std::to_string(company) + ")";
    PQclear(PQexec(host_, select.c_str()));
    handle_ = ZavikConnection{sizeof(ZavikConnection), "postgresql", host_};
    database_.SetDatabaseName(session::kDatabaseAlias);
    database_.Attach(&handle_);
  }
  ~DemoSession() {
    database_.Detach();
    PQfinish(host_);
  }

 private:
  pg_conn* host_ = nullptr;
  ZavikConnection handle_{};
  db::Database database_;
};

int run(const QStringList& arguments) {
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "usage: zavik_gallery OUT_DIR [SCREEN...]\n");
    return 2;
  }
  const QDir out(arguments.first());
  const QStringList only = arguments.mid(1);
  DemoSession session("DEMO", 1);
  forms::TF_Erro presenter;
  ui::Application::instance().OnException = presenter.ExceptionHandler();
  i18n::LangDispatcher languages;
  int failures = 0;
  for (const auto& [number, code] : {std::pair{int(i18n::Portuguese), "pt"}, std::pair{int(i18n::Spanish), "es"},
                                      std::pair{int(i18n::English), "en"}}) {
    languages.setActiveLanguage(number);
    QDir folder(out.filePath(QLatin1String(code)));
    if (!folder.mkpath(QStringLiteral("."))) throw std::runtime_error("cannot make " + folder.path().toStdString());
    for (const Screen& screen : kScreens) {
      if (!only.isEmpty() && !only.contains(QLatin1String(screen.name))) continue;
      Shots shots(folder, QLatin1String(screen.name));
      try {
        screen.show(shots);
      } catch (...) {
        ++failures;
        std::fprintf(stderr, "gallery: %s: %s\n", screen.name,
                     qPrintable(ui::describeException(std::current_exception())));
      }
    }
  }
  ui::Application::instance().OnException = nullptr;
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace zavik::gallery

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  try {
    return zavik::gallery::run(application.arguments().mid(1));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gallery: %s\n", error.what());
    return 1;
  }
}
