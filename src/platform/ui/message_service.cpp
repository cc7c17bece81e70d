/*
 * Routes every message box through a replaceable service and builds the real boxes with
 * QMessageBox. The helpers warning, error, information, confirm and ask all lead into the virtual
 * show. messages() returns the installed service, or else a function-local QMessageBoxService.
 * Which button Enter and Esc choose is decided by defaultButtonOf and escapeButtonOf, and one
 * fixed button order is used both to add buttons and to search them. failValidation sits on top:
 * it shows a box, moves the focus and ends the action with SilentAbort.
 */
#include "platform/ui/message_service.h"

#include "platform/ui/exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace zavik::ui {

namespace {

// The left-to-right order of the buttons in a box, and the order in which defaultButtonOf picks
// the first button present.
constexpr std::array kButtonOrder = {MessageButton::Yes, MessageButton::No, MessageButton::Ok,
                                     MessageButton::Cancel, MessageButton::Abort};

QMessageBoxService& standardService() {
  static QMessageBoxService service;
  return service;
}

// Returns a reference to the pointer, so that ScopedMessageService can swap it; nullptr means the
// standard service.
MessageService*& currentService() {
  static MessageService* service = nullptr;
  return service;
}

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(MessageButton button) {
  switch (button) {
    case MessageButton::Ok:
    case MessageButton::Yes: return QMessageBox::AcceptRole;
    case MessageButton::No: return QMessageBox::NoRole;
    case MessageButton::Cancel:
    case MessageButton::Abort: return QMessageBox::RejectRole;
    case MessageButton::None: break;
  }
  return QMessageBox::InvalidRole;
}

}  // namespace

void MessageService::warning(const QString& text) { show({MessageKind::Warning, text, MessageButton::Ok}); }

void MessageService::error(const QString& text) { show({MessageKind::Error, text, MessageButton::Ok}); }

void MessageService::information(const QString& text) {
  show({MessageKind::Information, text, MessageButton::Ok});
}

bool MessageService::confirm(const QString& text) {
  return show({MessageKind::Confirmation, text, MessageButton::Yes | MessageButton::No}) == MessageButton::Yes;
}

MessageButton MessageService::ask(const QString& text, MessageButtons buttons) {
  return show({MessageKind::Confirmation, text, buttons});
}

MessageService& messages() {
  MessageService* service = currentService();
  return service ? *service : standardService();
}

// Scopes nest: each one restores the pointer it found, so they have to end in the reverse order of
// their creation.
ScopedMessageService::ScopedMessageService(MessageService& replacement) : previous_(currentService()) {
  currentService() = &replacement;
}

ScopedMessageService::~ScopedMessageService() { currentService() = previous_; }

QString messageTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QCoreApplication::translate("zavik::ui::MessageService", "Advertência");
    case MessageKind::Error: return QCoreApplication::translate("zavik::ui::MessageService", "Erro");
    case MessageKind::Information: return QCoreApplication::translate("zavik::ui::MessageService", "Informação");
    case MessageKind::Confirmation: return QCoreApplication::translate("zavik::ui::MessageService", "Confirmação");
  }
  return {};
}

QString buttonText(MessageButton button) {
  switch (button) {
    case MessageButton::Ok: return QCoreApplication::translate("zavik::ui::MessageService", "OK");
    case MessageButton::Yes: return QCoreApplication::translate("zavik::ui::MessageService", "&Sim");
    case MessageButton::No: return QCoreApplication::translate("zavik::ui::MessageService", "&Não");
    case MessageButton::Cancel: return QCoreApplication::translate("zavik::ui::MessageService", "Cancela");
    case MessageButton::Abort: return QCoreApplication::translate("zavik::ui::MessageService", "&Aborta");
    case MessageButton::None: break;
  }
  return {};
}

MessageButton defaultButtonOf(MessageButtons buttons) {
  if (buttons.testFlag(MessageButton::Ok)) return MessageButton::Ok;
  if (buttons.testFlag(MessageButton::Yes)) return MessageButton::Yes;
  // E.g. Cancel|Abort has neither OK nor Yes, so the scan picks Cancel, the first of the two in
  // kButtonOrder.
  for (MessageButton button : kButtonOrder)
    if (buttons.testFlag(button)) return button;
  return MessageButton::None;
}

MessageButton escapeButtonOf(MessageButtons buttons) {
  if (buttons.testFlag(MessageButton::Cancel)) return MessageButton::Cancel;
  if (buttons.testFlag(MessageButton::No)) return MessageButton::No;
  if (buttons.testFlag(MessageButton::Ok)) return MessageButton::Ok;
  return defaultButtonOf(buttons);
}

MessageButton QMessageBoxService::show(const MessageRequest& request) {
  // A request with no buttons still shows OK.
  const MessageButtons buttons = request.buttons ? request.buttons : MessageButtons(MessageButton::Ok);
  QMessageBox box(iconOf(request.kind), messageTitle(request.kind), request.text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  // ApplicationModal blocks every window of the program, not only the active one the box is
  // parented to.
  box.setWindowModality(Qt::ApplicationModal);

  QList<std::pair<QAbstractButton*, MessageButton>> shown;
  for (MessageButton button : kButtonOrder) {
    if (!buttons.testFlag(button)) continue;
    QPushButton* pushButton = box.addButton(buttonText(button), roleOf(button));
    shown.append({pushButton, button});
    if (button == defaultButtonOf(buttons)) box.setDefaultButton(pushButton);
    if (button == escapeButtonOf(buttons)) box.setEscapeButton(pushButton);
  }
  // exec() runs a nested event loop until a button is clicked or the box is closed.
  box.exec();
  for (const auto& [pushButton, button] : shown)
    if (box.clickedButton() == pushButton) return button;
  // Reached when clickedButton matches none of the shown buttons; the escape button's value stands
  // in for the answer.
  return escapeButtonOf(buttons);
}

void failValidation(const QString& text, QWidget* field, MessageKind kind) {
  messages().show({kind, text, MessageButton::Ok});
  // A disabled field cannot take focus, so it is left alone. The box is modal, so the focus moves
  // only after the box has closed.
  if (field && field->isEnabled()) field->setFocus(Qt::OtherFocusReason);
  abortSilently();
}

}  // namespace zavik::ui
