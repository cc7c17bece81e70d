// libFuzzer target of the dialect layer: random and mutated statements must never crash
// it, an error must point inside the text, and a translation must keep every string and
// number literal and every qualified column reference of the source at least as often as
// the source has them: a condition moved into an ON clause keeps them, a condition that
// vanished (as a (+) condition once did) loses them.
//   fuzz_oracle --write-seeds DIR   writes the statement corpus as seed files
//   fuzz_oracle -dict=fuzz_oracle.dict -max_total_time=300 DIR
#include "corpus.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/oracle/oracle_lexer.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void writeSeeds(const char* directory) {
  QDir().mkpath(QString::fromLocal8Bit(directory));
  int n = 0;
  for (const auto& entry : zavik::test::oracle::loadCorpus(zavik::test::oracle::corpusPath())) {
    QFile file(QStringLiteral("%1/seed-%2.sql")
                   .arg(QString::fromLocal8Bit(directory))
                   .arg(++n, 3, 10, QLatin1Char('0')));
    if (file.open(QIODevice::WriteOnly)) file.write(entry.statement.toUtf8());
  }
  std::printf("%d seeds written to %s\n", n, directory);
}

[[noreturn]] void violated(const char* what, const QString& text, const QString& output = {}) {
  std::fprintf(stderr, "property violated: %s\ninput: %s\noutput: %s\n", what, text.toUtf8().constData(),
               output.toUtf8().constData());
  std::abort();
}

using zavik::db::oracle::detail::Token;
using zavik::db::oracle::detail::TokenKind;

bool isName(const Token& token) {
  return (token.kind == TokenKind::Word && !token.keyword) || token.kind == TokenKind::QuotedName;
}

// Occurrences of `needle` in `haystack` that no word or number character touches on the left
// (so "1" is not counted inside "$1" or "X1") and, for numbers, no digit on the right.
qsizetype countStandalone(const QString& haystack, const QString& needle, bool number) {
  qsizetype count = 0;
  for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size())) {
    const QChar before = at > 0 ? haystack.at(at - 1) : QChar(u' ');
    const qsizetype after = at + needle.size();
    const QChar next = after < haystack.size() ? haystack.at(after) : QChar(u' ');
    // ".5" stands alone after "x."; "5" does not inside "1.5"
    const bool fraction = before == u'.' && !needle.startsWith(u'.');
    if (number && (before.isLetterOrNumber() || before == u'_' || before == u'$' || fraction ||
                   next.isDigit() || next == u'.'))
      continue;
    ++count;
  }
  return count;
}

// What a translation must keep of the source: literals and table.column references, each
// with the text the translation writes for it.
QHash<QString, std::pair<qsizetype, bool>> keptPieces(const QString& text,
                                                       const std::vector<Token>& tokens) {
  QHash<QString, std::pair<qsizetype, bool>> pieces;  // written form -> (count, is a number)
  bool update = false;  // inside an UPDATE statement (of a block, too)
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& tk = tokens[i];
    if (tk.kind == TokenKind::Semicolon) update = false;
    if (tk.kind == TokenKind::Word && tk.value == u"UPDATE" &&
        !(i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].value == u"FOR"))
      update = true;
    if (tk.kind == TokenKind::String && !tk.value.isEmpty()) {
      ++pieces[zavik::db::oracle::detail::quoteString(tk.value)].first;
    } else if (tk.kind == TokenKind::Number) {
      // DAY(3): PostgreSQL's interval fields take no leading precision; it only bounds digits
      const bool precision = i >= 2 && tokens[i - 1].kind == TokenKind::OpenParen &&
                             tokens[i - 2].kind == TokenKind::Word &&
                             QStringList{"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"}.contains(tokens[i - 2].value);
      if (precision) continue;
      auto& piece = pieces[text.mid(tk.begin, tk.end - tk.begin)];
      ++piece.first;
      piece.second = true;
    } else if (isName(tk) && i + 2 < tokens.size() && tokens[i + 1].kind == TokenKind::Dot &&
               isName(tokens[i + 2])) {
      // exactly two parts, written without blanks, not a call, not a sequence or DUAL
      const bool chained = (i > 0 && tokens[i - 1].kind == TokenKind::Dot) ||
                           (i + 3 < tokens.size() && (tokens[i + 3].kind == TokenKind::Dot ||
                                                      tokens[i + 3].kind == TokenKind::OpenParen));
      const bool spaced = tokens[i + 1].triviaBegin != tokens[i + 1].begin ||
                          tokens[i + 2].triviaBegin != tokens[i + 2].begin;
      const QString& last = tokens[i + 2].value;
      const bool special = tokens[i + 2].kind == TokenKind::Word &&
                           (last == u"NEXTVAL" || last == u"CURRVAL" || last == u"DUAL");
      // UPDATE t x SET x.col = ...: PostgreSQL takes the target column without its qualifier
      const bool target = update && i > 0 &&
                          ((tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].value == u"SET") ||
                           tokens[i - 1].kind == TokenKind::Comma);
      if (!chained && !spaced && !special && !target)
        ++pieces[u'"' + tk.value + QStringLiteral("\".\"") + last + u'"'].first;
    }
  }
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (*argc >= 3 && std::strcmp((*argv)[1], "--write-seeds") == 0) {
    writeSeeds((*argv)[2]);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  zavik::db::oracle::Translation translation;
  try {
    translation = zavik::db::oracle::translateUncached(text);
  } catch (const zavik::db::oracle::DialectError& error) {
    if (error.position() < 0 || error.position() > text.size())
      violated("error position outside the text", text);
    return 0;
  }
  QString output;
  for (const auto& statement : translation.statements) output += statement.sql + u'\n';
  zavik::db::oracle::detail::TokenList tokens;
  try {
    tokens = zavik::db::oracle::detail::tokenize(text);
  } catch (const zavik::db::oracle::DialectError&) {
    return 0;  // SET ROLE reads its password as raw text
  }
  if (!tokens.tokens.empty() && tokens.tokens.front().value == u"SET") return 0;  // SET ROLE binds its text
  const auto pieces = keptPieces(text, tokens.tokens);
  for (auto it = pieces.cbegin(); it != pieces.cend(); ++it) {
    const auto [count, number] = it.value();
    if (countStandalone(output, it.key(), number) < count)
      violated(QString(QStringLiteral("%1 vanished: ") + it.key())
                   .arg(number ? QStringLiteral("a number literal")
                        : it.key().startsWith(u'\'') ? QStringLiteral("a string literal")
                                                     : QStringLiteral("a column reference"))
                   .toUtf8()
                   .constData(),
               text, output);
  }
  return 0;
}
