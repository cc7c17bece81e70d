// The message service: what each call asks for, the scripted responder's bookkeeping, and
// the real boxes (titles, button texts, the answer of the button pressed).
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/message_service.h"
#include "platform/ui/scripted_responder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace zavik::ui {
namespace {

using B = MessageButton;

// Each convenience call must reach the responder as exactly one request of its kind and button
// set. warning, error and information offer Ok alone, confirm offers Yes and No, and ask passes
// its buttons through.
TEST(MessageService, EachCallAsksForItsKindAndButtons) {
  struct Case {
    const char* name;
    std::function<void(MessageService&)> call;
    MessageKind kind;
    MessageButtons buttons;
  };
  const Case cases[] = {
      {"warning", [](MessageService& m) { m.warning("w"); }, MessageKind::Warning, B::Ok},
      {"error", [](MessageService& m) { m.error("e"); }, MessageKind::Error, B::Ok},
      {"information", [](MessageService& m) { m.information("i"); }, MessageKind::Information, B::Ok},
      {"confirm", [](MessageService& m) { m.confirm("c"); }, MessageKind::Confirmation, B::Yes | B::No},
      {"ask", [](MessageService& m) { m.ask("a", B::Yes | B::No | B::Cancel); }, MessageKind::Confirmation,
       B::Yes | B::No | B::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedResponder responder;
    // An answer is queued so the calls that wait for one receive it; the table checks only the
    // request itself.
    responder.answer(B::No);
    ScopedMessageService use(responder);
    c.call(messages());
    ASSERT_EQ(responder.requests().size(), 1);
    EXPECT_EQ(responder.requests().first().kind, c.kind);
    EXPECT_EQ(responder.requests().first().buttons, c.buttons);
  }
}

TEST(MessageService, ConfirmProceedsOnlyOnYes) {
  ScriptedResponder responder;
  ScopedMessageService use(responder);
  // Answers are used in queue order, Yes for the first confirm and No for the second. A
  // pendingAnswers of 0 shows that both were consumed.
  responder.answer(B::Yes).answer(B::No);
  EXPECT_TRUE(messages().confirm(QStringLiteral("Deseja fechar a Solicitação de Compra?")));
  EXPECT_FALSE(messages().confirm(QStringLiteral("Deseja reabrir a Solicitação de Compra?")));
  EXPECT_EQ(responder.texts(), (QStringList{"Deseja fechar a Solicitação de Compra?",
                                            "Deseja reabrir a Solicitação de Compra?"}));
  EXPECT_TRUE(responder.mismatches().isEmpty());
  EXPECT_EQ(responder.pendingAnswers(), 0);
}

// The warning needs no answer. The unscripted confirm and the one answered with Cancel, which
// Yes/No does not offer, both return false and each adds a mismatch, yet all three messages count
// as shown.
TEST(MessageService, TheResponderFlagsQuestionsItCannotAnswer) {
  ScriptedResponder responder;
  ScopedMessageService use(responder);
  messages().warning(QStringLiteral("no answer needed"));
  EXPECT_FALSE(messages().confirm(QStringLiteral("unscripted")));
  responder.answer(B::Cancel);
  EXPECT_FALSE(messages().confirm(QStringLiteral("Cancel is not offered")));
  EXPECT_EQ(responder.mismatches().size(), 2);
  EXPECT_EQ(responder.shown().size(), 3);
}

// The inner scope overrides the outer one and restores it on exit. Once both scopes are gone,
// messages() is a QMessageBoxService again.
TEST(MessageService, ScopedServicesNestAndRestore) {
  ScriptedResponder outer, inner;
  {
    ScopedMessageService useOuter(outer);
    {
      ScopedMessageService useInner(inner);
      messages().information("inner");
    }
    messages().information("outer");
  }
  EXPECT_EQ(inner.texts(), QStringList{"inner"});
  EXPECT_EQ(outer.texts(), QStringList{"outer"});
  EXPECT_NE(dynamic_cast<QMessageBoxService*>(&messages()), nullptr);
}

// In the table, Enter picks Yes when offered, otherwise Ok, otherwise the only button. Escape
// picks Cancel when offered, otherwise No, otherwise the only button, as with Abort alone.
TEST(MessageService, DefaultAndEscapeButtons) {
  struct Case {
    MessageButtons buttons;
    MessageButton enter, escape;
  };
  const Case cases[] = {
      {B::Ok, B::Ok, B::Ok},
      {B::Yes | B::No, B::Yes, B::No},
      {B::Yes | B::No | B::Cancel, B::Yes, B::Cancel},
      {B::Ok | B::Cancel, B::Ok, B::Cancel},
      {B::Abort, B::Abort, B::Abort},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultButtonOf(c.buttons), c.enter) << unsigned(c.buttons.toInt());
    EXPECT_EQ(escapeButtonOf(c.buttons), c.escape) << unsigned(c.buttons.toInt());
  }
}

// Drives the next modal message box: records what it shows and presses a button.
struct BoxSeen {
  QString title, text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The zero-delay timer fires only once an event loop runs, which is the modal box's own loop, so
// the box is already up. seen is captured by reference and must outlive the box. Captions are
// sorted so the comparison ignores button layout order.
void whenBoxShows(BoxSeen& seen, std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [&seen, act = std::move(act)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    seen.buttons.sort();
    act(*box);
  });
}

// Matches the whole caption, mnemonic ampersand included, and returns null when no button has it.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == text) return button;
  return nullptr;
}

TEST(QMessageBoxService, ShowsTranslatedTitleAndButtonsAndReturnsThePressedOne) {
  struct Case {
    int language;
    QString press;
    MessageButton expected;
    BoxSeen box;
  };
  const Case cases[] = {
      {1, "&Não", B::No, {"Confirmação", "Gravar?", {"&Não", "&Sim", "Cancela"}, QMessageBox::Question}},
      {2, "&Sí", B::Yes, {"Confirmación", "Gravar?", {"&No", "&Sí", "Cancela"}, QMessageBox::Question}},
      {3, "Cancel", B::Cancel, {"Confirm", "Gravar?", {"&No", "&Yes", "Cancel"}, QMessageBox::Question}},
  };
  // One service serves every case; each pass sets the language through its own dispatcher.
  QMessageBoxService service;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    i18n::LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(c.language);
    BoxSeen seen;
    whenBoxShows(seen, [&](QMessageBox& box) {
      // Clicking the button closes the box, and show must return the MessageButton for that
      // button.
      if (QAbstractButton* button = buttonWithText(box, c.press)) button->click();
    });
    EXPECT_EQ(service.show({MessageKind::Confirmation, "Gravar?", B::Yes | B::No | B::Cancel}), c.expected);
    EXPECT_EQ(seen.title, c.box.title);
    EXPECT_EQ(seen.text, c.box.text);
    EXPECT_EQ(seen.buttons, c.box.buttons);
    EXPECT_EQ(seen.icon, c.box.icon);
  }
}

// Rejecting the box must return the escape button: No for Yes/No, and Ok for Ok alone. No
// dispatcher is made here, and the title is expected in Portuguese.
TEST(QMessageBoxService, ClosingTheBoxAnswersTheEscapeButton) {
  QMessageBoxService service;
  BoxSeen seen;
  whenBoxShows(seen, [](QMessageBox& box) { box.reject(); });
  EXPECT_EQ(service.show({MessageKind::Confirmation, "Excluir?", B::Yes | B::No}), B::No);
  // Reset so the second box's captions are not appended to the first box's list.
  seen = {};
  whenBoxShows(seen, [](QMessageBox& box) { box.reject(); });
  EXPECT_EQ(service.show({MessageKind::Warning, "Atenção", B::Ok}), B::Ok);
  EXPECT_EQ(seen.title, QStringLiteral("Advertência"));
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

}  // namespace
}  // namespace zavik::ui
