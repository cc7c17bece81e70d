/*
 * Keeps the lines in a QStringList and calls the owner's change callback after each edit, so every
 * change made through these methods notifies. Text and SetText convert between the lines and one
 * text with a line feed after each line.
 */
#include "platform/db/string_list.h"

#include <QRegularExpression>

namespace zavik::db {

void StringList::Add(const QString& line) {
  lines_.append(line);
  changed();
}

void StringList::Insert(qsizetype index, const QString& line) {
  lines_.insert(index, line);
  changed();
}

void StringList::Delete(qsizetype index) {
  lines_.removeAt(index);
  changed();
}

void StringList::SetString(qsizetype index, const QString& line) {
  lines_[index] = line;
  changed();
}

void StringList::Clear() {
  // Clearing a list that is already empty notifies nothing; the other edits notify even when the
  // content stays the same.
  if (lines_.isEmpty()) return;
  lines_.clear();
  changed();
}

void StringList::Assign(const QStringList& lines) {
  lines_ = lines;
  changed();
}

QString StringList::Text() const {
  QString text;
  for (const QString& line : lines_) text += line + u'\n';
  return text;
}

void StringList::SetText(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(breaks);
  // Splitting "a\nb\n" gives "a", "b", "", and the trailing empty piece is dropped, so
  // SetText(Text()) gives back the same lines and SetText("") leaves no line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  Assign(lines);
}

void StringList::changed() {
  if (onChange_) onChange_();
}

}  // namespace zavik::db
