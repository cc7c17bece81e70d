/*
 * Sends each published TraceEntry to the "zavik.db.sql" logging category and to listeners held in
 * a process-wide map from id to callback. Publish masks the text after IDENTIFIED BY before either
 * one sees it. describeForLog builds the log line, hiding secret parameters and showing blobs by
 * size. TraceRecorder registers a listener that appends to its own list when it is built and
 * removes it when it is destroyed.
 */
#include "platform/db/statement_trace.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <map>
#include <optional>

namespace zavik::db {

// Messages below warning are disabled unless the logging rules enable them.
Q_LOGGING_CATEGORY(sqlLog, "zavik.db.sql", QtWarningMsg)

namespace {

std::map<int, StatementTrace::Listener>& listeners() {
  // Built on first use and shared by every caller.
  static std::map<int, StatementTrace::Listener> all;
  return all;
}

bool isSecretName(const QString& name) {
  // Matches anywhere in the name, so "USER_PWD" and "SENHA_NOVA" are masked.
  static const QRegularExpression secret(QStringLiteral("PASSWORD|SENHA|PASSWD|PWD|SECRET"),
                                         QRegularExpression::CaseInsensitiveOption);
  return secret.match(name).hasMatch();
}

QString describeValue(const TracedParameter& parameter) {
  // The secret flag is checked before null, so a secret is never shown. A null value under a
  // password-like name still shows as null.
  if (parameter.secret) return QStringLiteral("***");
  if (parameter.value.isNull()) return QStringLiteral("null");
  if (isSecretName(parameter.name)) return QStringLiteral("***");
  if (parameter.type == DataType::Blob)
    return QStringLiteral("<blob %1 bytes>").arg(parameter.value.toByteArray().size());
  if (parameter.type == DataType::String) return u'\'' + parameter.value.toString() + u'\'';
  return parameter.value.toString();
}

}  // namespace

int StatementTrace::AddListener(Listener listener) {
  // Ids start at 1 and are never reused, so removing an old id cannot drop a newer listener.
  static int next = 0;
  listeners().emplace(++next, std::move(listener));
  return next;
}

void StatementTrace::RemoveListener(int id) { listeners().erase(id); }

bool StatementTrace::Active() { return !listeners().empty() || sqlLog().isDebugEnabled(); }

void StatementTrace::Publish(const TraceEntry& original) {
  // Listeners keep what they are given (test records, tools): none is handed a password.
  std::optional<TraceEntry> masked;
  // The entry is copied only when masking changed its text.
  if (const QString text = maskIdentifiedBy(original.text); text != original.text) {
    masked = original;
    masked->text = text;
  }
  const TraceEntry& entry = masked ? *masked : original;
  if (sqlLog().isDebugEnabled()) qCDebug(sqlLog).noquote() << describeForLog(entry);
  // A listener may remove itself: walk a copy of the keys.
  std::vector<int> ids;
  for (const auto& [id, listener] : listeners()) ids.push_back(id);
  // Listeners added during the walk are not called for this entry, and ones removed are skipped by
  // the lookup.
  for (int id : ids) {
    auto it = listeners().find(id);
    if (it != listeners().end()) it->second(entry);
  }
}

TraceRecorder::TraceRecorder()
    : id_(StatementTrace::AddListener([this](const TraceEntry& entry) { entries_.append(entry); })) {}

TraceRecorder::~TraceRecorder() { StatementTrace::RemoveListener(id_); }

QStringList TraceRecorder::Texts(TraceKind kind) const {
  QStringList texts;
  for (const TraceEntry& entry : entries_)
    if (entry.kind == kind) texts << entry.text;
  return texts;
}

QString describeForLog(const TraceEntry& entry) {
  QStringList parameters;
  for (const TracedParameter& parameter : entry.parameters)
    parameters << parameter.name + u'=' + describeValue(parameter);
  const double milliseconds = std::chrono::duration<double, std::milli>(entry.elapsed).count();
  // The text is masked here as well, so a direct call with an unmasked entry still hides the
  // password. simplified() folds line breaks and runs of blanks into single spaces.
  QString line = QStringLiteral("[%1] %2").arg(entry.origin, maskIdentifiedBy(entry.text).simplified());
  if (!parameters.isEmpty()) line += QStringLiteral(" {%1}").arg(parameters.join(QStringLiteral(", ")));
  line += QStringLiteral(" %1 ms").arg(milliseconds, 0, 'f', 3);
  if (!entry.succeeded) line += QStringLiteral(" failed: %1 %2").arg(entry.sqlState, entry.error);
  return line;
}

QString maskIdentifiedBy(const QString& text) {
  static const QRegularExpression identifiedBy(QStringLiteral(R"(\bIDENTIFIED\s+BY\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = identifiedBy.match(text);
  if (!match.hasMatch()) return text;
  qsizetype end = text.size();
  while (end > match.capturedEnd() && text.at(end - 1).isSpace()) --end;
  return text.left(match.capturedEnd()) + QStringLiteral(" ***") + text.mid(end);
}

}  // namespace zavik::db
