#pragma once
// A message service for tests: records every box and answers questions from a script,
// without showing anything. Boxes with only an OK button need no scripted answer.
//
//   ScriptedResponder responder;
//   ScopedMessageService use(responder);
//   responder.answer(MessageButton::Yes);
//   ... code under test ...
//   EXPECT_EQ(responder.shown(), (QList<ShownMessage>{{MessageKind::Confirmation, "Deseja ...?"}}));
#include "platform/ui/message_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

namespace zavik::ui {

struct ShownMessage {
  MessageKind kind = MessageKind::Information;
  QString text;
  bool operator==(const ShownMessage&) const = default;
};

class ScriptedResponder : public MessageService {
 public:
  // Queues the answer to the next question (a box with more than one button).
  ScriptedResponder& answer(MessageButton button);

  MessageButton show(const MessageRequest& request) override;

  // Everything shown, in order.
  const QList<ShownMessage>& shown() const { return shown_; }
  const QList<MessageRequest>& requests() const { return requests_; }
  QStringList texts() const;

  // Answers still queued.
  qsizetype pendingAnswers() const { return script_.size(); }

  // Questions that found no scripted answer, or an answer that was not one of the box's
  // buttons; each such question was answered with its escape button.
  const QStringList& mismatches() const { return mismatches_; }

  void clear();

 private:
  QList<MessageButton> script_;
  QList<ShownMessage> shown_;
  QList<MessageRequest> requests_;
  QStringList mismatches_;
};

const char* toString(MessageKind kind);
void PrintTo(const ShownMessage& message, std::ostream* out);

}  // namespace zavik::ui
