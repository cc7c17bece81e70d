#include "library/library_objects.h"

#include "platform/db/format_settings.h"
#include "forms/lookup/pesquisa_global.h"
#include "forms/lookup/pesquisa_global2.h"
#include "forms/lookup/pesquisa_global5.h"
#include "forms/lookup/pesquisa_global5_report.h"
#include "platform/ui/application.h"
#include "purchasing/lookup_dialog.h"
#include "session/data_module_library.h"
#include "forms/erro/erro.h"

#include <QApplication>
#include <QPointer>

#include <stdexcept>
#include <utility>

namespace zavik::library {
using namespace session;  // the data module and the utility routines
namespace {

struct Objects {
  forms::TF_PesquisaGlobal* pesquisaGlobal = nullptr;
  forms::TF_PesquisaGlobal2* pesquisaGlobal2 = nullptr;
  forms::TF_PesquisaGlobal5* pesquisaGlobal5 = nullptr;
  forms::TF_PesquisaGlobal5Report* pesquisaGlobal5Report = nullptr;
  forms::TF_Erro* erro = nullptr;
  // Watchers that see the objects die, whoever frees them.
  QList<QPointer<QObject>> created;
  QString releaseLog;
  LibraryState state = LibraryState::Unloaded;
  QApplication* ownApplication = nullptr;  // when the host has none
};

Objects& objects() {
  static Objects instance;
  return instance;
}

// Qt keeps references to argc and argv for the application's whole life.
int g_argc = 1;
char g_name[] = "zavik";
char* g_argv[] = {g_name, nullptr};

// Runs when the library is unloaded (or the process ends): what LibExit left, the
// multi-select lookup among it, goes with the library's application object, and then a
// QApplication of our own. It is made at the end of start-up, so that it runs before the
// exit handlers of everything Qt set up while starting: Qt's own process-wide objects
// must still exist when an application object is deleted.
struct UnloadGuard {
  ~UnloadGuard() {
    if (QCoreApplication::instance()) ui::Application::instance().releaseForms();
    if (auto* module = DataModule_Library()) {
      SetDataModule_Library(nullptr);
      delete module;
    }
    delete std::exchange(objects().ownApplication, nullptr);
  }
};

void adoptOrCreateApplication() {
  auto* existing = QCoreApplication::instance();
  if (existing) {
    if (!qobject_cast<QApplication*>(existing))
      throw std::runtime_error("the host's Qt application has no widget support (QApplication needed)");
    return;
  }
  objects().ownApplication = new QApplication(g_argc, g_argv);
}

// Records the release of an object, noting a reference that still reaches it.
template <typename T>
void watch(T* object, const char* name, T* Objects::* reference) {
  objects().created.append(object);
  QObject::connect(object, &QObject::destroyed, [name, reference, object] {
    const bool stillReferenced = objects().*reference == object;
    objects().releaseLog += QString::fromLatin1(name) +
                            (stillReferenced ? QStringLiteral(" (reference still set)") : QString()) +
                            QLatin1Char('\n');
  });
}

template <typename Form>
Form* createOwned(const char* name, Form* Objects::* reference) {
  auto* form = new Form;
  ui::Application::instance().own(form);
  objects().*reference = form;
  watch(form, name, reference);
  return form;
}

template <typename Form>
void releaseForm(Form* Objects::* reference) {
  Form* form = objects().*reference;
  objects().*reference = nullptr;
  delete form;
}

void createLibraryObjects() {
  createOwned("TF_PesquisaGlobal", &Objects::pesquisaGlobal);
  createOwned("TF_PesquisaGlobal2", &Objects::pesquisaGlobal2);
  createOwned("TF_PesquisaGlobal5", &Objects::pesquisaGlobal5);
  purchasing::setPesquisaGlobal5(objects().pesquisaGlobal5);  // the request form's lookups
  createOwned("TF_PesquisaGlobal5Report", &Objects::pesquisaGlobal5Report);
  createOwned("TF_Erro", &Objects::erro);
  // The data module is not a widget: the library object owns it until LibExit or unloading.
  auto* module = new TDataModule_Library;
  SetDataModule_Library(module);
  objects().created.append(module);
  QObject::connect(module, &QObject::destroyed, [] {
    objects().releaseLog += DataModule_Library() ? QStringLiteral("TDataModule_Library (reference still set)\n")
                                                 : QStringLiteral("TDataModule_Library\n");
  });
}

}  // namespace

forms::TF_PesquisaGlobal* F_PesquisaGlobal() { return objects().pesquisaGlobal; }
forms::TF_PesquisaGlobal2* F_PesquisaGlobal2() { return objects().pesquisaGlobal2; }
forms::TF_PesquisaGlobal5* F_PesquisaGlobal5() { return objects().pesquisaGlobal5; }
forms::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() { return objects().pesquisaGlobal5Report; }
forms::TF_Erro* F_Erro() { return objects().erro; }

LibraryState libraryState() { return objects().state; }
void setAttached() { objects().state = LibraryState::Attached; }

void ensureStarted() {
  Objects& o = objects();
  if (o.state == LibraryState::Finished)
    throw std::runtime_error("the library was finished by LibExit; it can only be unloaded");
  if (o.state != LibraryState::Unloaded) return;
  adoptOrCreateApplication();
  // The grid toolkit of this build initialises completely on first use: there is no
  // deferred step to run here.
  createLibraryObjects();
  db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
  static UnloadGuard unloadGuard;
  o.state = LibraryState::Loaded;
}

void releaseLibraryObjects() {
  Objects& o = objects();
  if (o.state == LibraryState::Finished)
    throw std::runtime_error("LibExit was already called; the library can only be unloaded");
  if (o.state != LibraryState::Unloaded) {
    ui::Application::instance().OnException = nullptr;  // its presenter is about to go
    releaseForm(&Objects::pesquisaGlobal);
    releaseForm(&Objects::pesquisaGlobal2);
    purchasing::setPesquisaGlobal5(nullptr);
    releaseForm(&Objects::pesquisaGlobal5);
    releaseForm(&Objects::erro);
    TDataModule_Library* module = DataModule_Library();
    SetDataModule_Library(nullptr);
    delete module;
  }
  // Nothing to finalise for the grid toolkit of this build (see ensureStarted).
  o.state = LibraryState::Finished;
}

unsigned liveObjects() {
  unsigned mask = 0;
  const auto& created = objects().created;
  for (qsizetype i = 0; i < created.size(); ++i)
    if (created[i]) mask |= 1u << i;
  return mask;
}

const QString& releaseLog() { return objects().releaseLog; }

}  // namespace zavik::library
