// The exception guard and the application object: what reaches the handler, what is
// dropped, and that nothing escapes into Qt.
#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/scripted_responder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zavik::ui {
namespace {

// The fixture routes guarded exceptions into handled_ as text and sends message boxes to the
// scripted responder.
class GuardTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::instance().OnException = [this](std::exception_ptr error) {
      handled_.append(describeException(error));
    };
  }
  // The handler captures this, so it must be cleared before the fixture dies.
  // Application::instance() outlives every test.
  void TearDown() override { Application::instance().OnException = nullptr; }

  ScriptedResponder responder_;
  // Declared after responder_, so it is built after and destroyed before the responder it uses.
  ScopedMessageService useResponder_{responder_};
  QStringList handled_;
};

TEST_F(GuardTest, SilentAbortIsDroppedAndOtherExceptionsReachTheHandler) {
  struct Case {
    const char* name;
    std::function<void()> action;
    bool completes;
    QStringList handled;
  };
  // runGuarded returns true only on a normal return. SilentAbort reports nothing, and a thrown
  // non-exception is described as "Erro desconhecido".
  const Case cases[] = {
      {"normal return", [] {}, true, {}},
      {"silent abort", [] { abortSilently(); }, false, {}},
      {"standard exception", [] { throw std::runtime_error("Falha na gravação"); }, false, {"Falha na gravação"}},
      {"user error", [] { throw UserError(QStringLiteral("Material bloqueado")); }, false, {"Material bloqueado"}},
      {"foreign object", [] { throw 42; }, false, {"Erro desconhecido"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handled_.clear();
    EXPECT_EQ(runGuarded(c.action), c.completes);
    EXPECT_EQ(handled_, c.handled);
  }
  // While a handler is set, nothing goes to a message box.
  EXPECT_TRUE(responder_.shown().isEmpty());
}

TEST_F(GuardTest, WithoutHandlerTheErrorIsShownInAnErrorBox) {
  Application::instance().OnException = nullptr;
  runGuarded([] { throw std::runtime_error("ORA-00001: restrição exclusiva violada"); });
  // A silent abort shows nothing even without a handler, so exactly one error box is expected.
  runGuarded([] { abortSilently(); });
  EXPECT_EQ(responder_.shown(),
            (QList<ShownMessage>{{MessageKind::Error, QStringLiteral("ORA-00001: restrição exclusiva violada")}}));
}

// The box shows the original error, not the one thrown by the broken handler.
TEST_F(GuardTest, AFailingHandlerFallsBackToTheErrorBox) {
  Application::instance().OnException = [](std::exception_ptr) { throw std::logic_error("presenter broken"); };
  EXPECT_FALSE(runGuarded([] { throw std::runtime_error("original"); }));
  EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Error, QStringLiteral("original")}}));
}

TEST_F(GuardTest, AThrowingSlotDoesNotStopTheOtherReceiversNorTheEmitter) {
  QPushButton button;
  int laterSlotRuns = 0;
  // Each slot is wrapped by guarded, so the exception stops inside its own slot.
  QObject::connect(&button, &QPushButton::clicked, &button, guarded([] { throw std::runtime_error("first slot"); }));
  QObject::connect(&button, &QPushButton::clicked, &button, guarded([&] { ++laterSlotRuns; }));
  button.click();
  button.click();
  // The second slot runs on both clicks, and click() returns normally each time.
  EXPECT_EQ(laterSlotRuns, 2);
  EXPECT_EQ(handled_, (QStringList{"first slot", "first slot"}));
}

class Handlers : public QObject {
 public:
  void B_NovoClick() { ++clicks; }
  // Throws only when the button becomes checked, so only the first click is reported.
  void toggled(bool checked) {
    lastChecked = checked;
    if (checked) throw std::runtime_error("checked");
  }
  int clicks = 0;
  bool lastChecked = false;
};

TEST_F(GuardTest, GuardedMethodsTakeAllSignalArgumentsOrNone) {
  Handlers handlers;
  QPushButton button;
  button.setCheckable(true);
  // B_NovoClick takes none of clicked's arguments, while toggled takes its bool. guarded must
  // adapt to both.
  QObject::connect(&button, &QPushButton::clicked, &handlers, guarded(&handlers, &Handlers::B_NovoClick));
  QObject::connect(&button, &QPushButton::toggled, &handlers, guarded(&handlers, &Handlers::toggled));
  button.click();
  // The clicked slot still runs even though the toggled slot threw on the same click.
  EXPECT_EQ(handlers.clicks, 1);
  EXPECT_TRUE(handlers.lastChecked);
  EXPECT_EQ(handled_, QStringList{"checked"});
  // Unchecking does not throw, so no new error is added.
  button.click();
  EXPECT_FALSE(handlers.lastChecked);
  EXPECT_EQ(handled_, QStringList{"checked"});
}

TEST_F(GuardTest, AThrowingEventFilterSwallowsTheEventAndReportsTheError) {
  QLineEdit edit;
  // A filter that throws or aborts is treated as having consumed the event. Only the thrown error
  // is reported.
  installGuardedEventFilter(&edit, [](QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_X)
      throw std::runtime_error("tecla recusada");
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Z)
      abortSilently();
    return false;
  });
  // The x and z presses never reach the edit, which leaves "abc".
  QTest::keyClicks(&edit, "axbzc");
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
  EXPECT_EQ(handled_, QStringList{"tecla recusada"});
}

TEST_F(GuardTest, TimerActionsRunGuarded) {
  QObject context;
  bool later = false;
  // Both timers fire from the event loop. The first one's exception must not stop the second.
  singleShotGuarded(0, &context, [] { throw std::runtime_error("no timer"); });
  singleShotGuarded(0, &context, [&] { later = true; });
  QTRY_VERIFY_WITH_TIMEOUT(later, 2000);
  EXPECT_EQ(handled_, QStringList{"no timer"});
}

TEST_F(GuardTest, AFailedValidationShowsOneWarningMovesTheFocusAndEndsSilently) {
  QWidget form;
  auto* first = new QLineEdit(&form);
  auto* quantity = new QLineEdit(&form);
  auto* save = new QPushButton(QStringLiteral("&Grava"), &form);
  (void)first;
  QObject::connect(save, &QPushButton::clicked, &form, guarded([&] {
    // failValidation never returns here. If it did, the logic_error would appear in handled_.
    if (quantity->text().isEmpty()) failValidation(QStringLiteral("Informe a quantidade!"), quantity);
    throw std::logic_error("not reached");
  }));
  form.show();
  // The form is made the active window so that focus changes take effect under the test.
  QApplication::setActiveWindow(&form);
  first->setFocus();
  save->click();
  EXPECT_EQ(responder_.shown(),
            (QList<ShownMessage>{{MessageKind::Warning, QStringLiteral("Informe a quantidade!")}}));
  // The warning offers only an Ok button.
  EXPECT_EQ(responder_.requests().first().buttons, MessageButtons(MessageButton::Ok));
  EXPECT_TRUE(handled_.isEmpty());
  // The focus moves to the named control, possibly through the event loop, so it is polled.
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), quantity, 2000);
}

TEST_F(GuardTest, TheApplicationReleasesItsFormsNewestFirstAndSkipsDeletedOnes) {
  QStringList destroyed;
  // Each form records its name when destroyed and is handed to the application.
  auto make = [&](const QString& name) {
    auto* form = new QWidget;
    form->setObjectName(name);
    QObject::connect(form, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
    Application::instance().own(form);
    return form;
  };
  make("F_PesquisaGlobal5");
  QWidget* presenter = make("F_MostraErro");
  make("DataModule_Library");
  // Owning the same form again does not add a second entry.
  Application::instance().own(presenter);  // owning twice changes nothing
  // Deleting an owned form directly removes it from the list, leaving two.
  delete presenter;
  EXPECT_EQ(Application::instance().ownedForms().size(), 2);
  // The presenter's destruction is cleared, so only what releaseForms deletes is compared.
  destroyed.clear();
  Application::instance().releaseForms();
  // The forms are released in the reverse of the order they were owned.
  EXPECT_EQ(destroyed, (QStringList{"DataModule_Library", "F_PesquisaGlobal5"}));
  EXPECT_TRUE(Application::instance().ownedForms().isEmpty());
}

}  // namespace
}  // namespace zavik::ui
