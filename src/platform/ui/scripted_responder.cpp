/*
 * Records each message request and answers it without showing anything. A box with a single
 * button, or none (treated as Ok), gets its default button. A question takes the next queued
 * answer, in order. A missing answer, or one that is not among the box's buttons, is logged as a
 * mismatch and replaced by the escape button. clear() empties the script and every record.
 */
#include "platform/ui/scripted_responder.h"

namespace zavik::ui {

namespace {

// Counts the set flags from the lowest bit up to Abort's value. Yes|No counts 2 and is a question;
// Ok alone counts 1 and is not.
bool isQuestion(MessageButtons buttons) {
  int count = 0;
  for (unsigned bit = 1; bit <= unsigned(MessageButton::Abort); bit <<= 1)
    if (buttons.testFlag(MessageButton(bit))) ++count;
  return count > 1;
}

}  // namespace

ScriptedResponder& ScriptedResponder::answer(MessageButton button) {
  script_.append(button);
  return *this;
}

MessageButton ScriptedResponder::show(const MessageRequest& request) {
  shown_.append({request.kind, request.text});
  requests_.append(request);
  const MessageButtons buttons = request.buttons ? request.buttons : MessageButtons(MessageButton::Ok);
  if (!isQuestion(buttons)) return defaultButtonOf(buttons);

  if (script_.isEmpty()) {
    mismatches_.append(QStringLiteral("no answer scripted for: ") + request.text);
    return escapeButtonOf(buttons);
  }
  const MessageButton answer = script_.takeFirst();
  if (!buttons.testFlag(answer)) {
    mismatches_.append(QStringLiteral("scripted answer is not a button of: ") + request.text);
    return escapeButtonOf(buttons);
  }
  return answer;
}

QStringList ScriptedResponder::texts() const {
  QStringList result;
  for (const ShownMessage& message : shown_) result << message.text;
  return result;
}

void ScriptedResponder::clear() {
  script_.clear();
  shown_.clear();
  requests_.clear();
  mismatches_.clear();
}

const char* toString(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return "Warning";
    case MessageKind::Error: return "Error";
    case MessageKind::Information: return "Information";
    case MessageKind::Confirmation: return "Confirmation";
  }
  return "?";
}

void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << toString(message.kind) << " \"" << message.text.toStdString() << '"';
}

}  // namespace zavik::ui
