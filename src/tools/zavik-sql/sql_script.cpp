/*
 * Cuts a script into statements line by line. Each line goes in order to a Splitter, which gathers
 * lines until a ';' ends a line outside a block or a lone '/' line arrives. It then keeps the
 * joined text with its first line number, unless that text is only comments. Block status comes
 * from the first word of everything gathered so far, so a statement starting with BEGIN or DECLARE
 * keeps absorbing ';' lines. The closing finish call flushes what remains at the end of the text.
 */
#include "tools/zavik-sql/sql_script.h"

#include "platform/db/update_sql.h"

#include <QRegularExpression>

namespace zavik::tools {

namespace {

// The first word after blanks and comments, upper case.
QString firstWord(const QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    if (text.at(i).isSpace()) {
      ++i;
    } else if (text.mid(i, 2) == u"/*") {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      // An unclosed block comment yields no word, so the text is not treated as a block.
      if (end < 0) return {};
      i = end + 2;
    } else if (text.mid(i, 2) == u"--") {
      const qsizetype end = text.indexOf(u'\n', i);
      if (end < 0) return {};
      i = end + 1;
    } else {
      break;
    }
  }
  qsizetype end = i;
  while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'_')) ++end;
  return text.mid(i, end - i).toUpper();
}

class Splitter {
 public:
  void addLine(const QString& line, int number) {
    const QString trimmed = line.trimmed();
    if (trimmed == u"/") return finish();
    // Blank lines before a statement are skipped so start_ records its first real line.
    if (lines_.isEmpty() && trimmed.isEmpty()) return;
    if (lines_.isEmpty()) start_ = number;
    lines_ << line;
    if (!isBlock() && trimmed.endsWith(u';')) {
      // Cuts at the last ';' on the line, which also drops any spaces that followed it.
      lines_.last().truncate(lines_.last().lastIndexOf(u';'));
      finish();
    }
  }

  void finish() {
    const QString text = lines_.join(u'\n');
    if (!lines_.isEmpty() && !db::isOnlyComments(text)) statements_.append({text, start_, isBlock()});
    lines_.clear();
  }

  QList<ScriptStatement> statements() const { return statements_; }

 private:
  bool isBlock() const {
    const QString word = firstWord(lines_.join(u'\n'));
    return word == u"BEGIN" || word == u"DECLARE";
  }

  QStringList lines_;
  int start_ = 0;
  QList<ScriptStatement> statements_;
};

}  // namespace

QList<ScriptStatement> splitScript(const QString& script) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  Splitter splitter;
  const QStringList lines = script.split(breaks);
  for (qsizetype i = 0; i < lines.size(); ++i) splitter.addLine(lines.at(i), static_cast<int>(i + 1));
  splitter.finish();
  return splitter.statements();
}

}  // namespace zavik::tools
