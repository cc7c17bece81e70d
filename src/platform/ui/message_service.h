#pragma once
// Every message box and question of the library goes through one service. The titles
// and button texts follow the screen language:
//
//   kind          Portuguese      Spanish        English
//   Warning       Advertência     Warning        Warning
//   Error         Erro            Error          Error
//   Information   Informação      Informacíon    Information
//   Confirmation  Confirmação     Confirm        Confirm
//   buttons       &Sim &Não Cancela &Aborta / &Si &No Cancela &Abort / &Yes &No Cancel &Abort
//
// Tests install a ScriptedResponder (scripted_responder.h) in place of the real boxes.
#include <QFlags>
#include <QString>

#include <memory>

class QWidget;

namespace zavik::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };

enum class MessageButton : unsigned {
  None = 0,
  Ok = 1u << 0,
  Yes = 1u << 1,
  No = 1u << 2,
  Cancel = 1u << 3,
  Abort = 1u << 4,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)

// One box as the code asked for it.
struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  QString text;
  MessageButtons buttons = MessageButton::Ok;
};

class MessageService {
 public:
  virtual ~MessageService() = default;

  // Shows the box modally and returns the button chosen (the escape button when the box
  // was closed without choosing).
  virtual MessageButton show(const MessageRequest& request) = 0;

  void warning(const QString& text);
  void error(const QString& text);
  void information(const QString& text);
  // A Yes/No question; true only for Yes.
  bool confirm(const QString& text);
  // A question with the given buttons; returns the one chosen.
  MessageButton ask(const QString& text, MessageButtons buttons);
};

// The service in use: the QMessageBox one unless another was installed.
MessageService& messages();

// Puts a service in place for the lifetime of the object and restores the previous one.
class ScopedMessageService {
 public:
  explicit ScopedMessageService(MessageService& replacement);
  ~ScopedMessageService();
  ScopedMessageService(const ScopedMessageService&) = delete;
  ScopedMessageService& operator=(const ScopedMessageService&) = delete;

 private:
  MessageService* previous_;
};

// Boxes on QMessageBox, parented to the active window.
class QMessageBoxService : public MessageService {
 public:
  MessageButton show(const MessageRequest& request) override;
};

// Translated texts, in the active screen language.
QString messageTitle(MessageKind kind);
QString buttonText(MessageButton button);

// The button that Enter chooses: OK when present, else Yes, else the first.
MessageButton defaultButtonOf(MessageButtons buttons);
// The button that Esc or the close box chooses: Cancel when present, else No, else OK,
// else the default button.
MessageButton escapeButtonOf(MessageButtons buttons);

// A validation that failed: shows `text` in a box of the given kind with an OK button,
// moves the focus to `field` (when given) and throws SilentAbort.
[[noreturn]] void failValidation(const QString& text, QWidget* field = nullptr,
                                 MessageKind kind = MessageKind::Warning);

}  // namespace zavik::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(zavik::ui::MessageButtons)
