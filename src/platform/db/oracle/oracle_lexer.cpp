/*
 * Splits an Oracle statement into tokens in one left-to-right pass, giving each token its offsets
 * and the offset where the whitespace and comments before it start. Lexer::run alternates
 * skipTrivia and next. next dispatches on the first one or two characters to a reader for words,
 * numbers, strings, quoted names, parameters, parentheses or operators, and each reader advances
 * pos_ past what it read. After the pass, parentheses are paired and their nesting bounded.
 * Malformed input stops the pass with a DialectError at the offending offset.
 */
#include "platform/db/oracle/oracle_lexer.h"

#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/oracle/oracle_vocabulary.h"

namespace zavik::db::oracle::detail {
namespace {

// Digits, '_', '$' and '#' can continue a word but never start one, so "_X" does not lex as a
// word.
bool isWordStart(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
  return c.isLetter();
}

bool isWordChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80)
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$' || u == u'#';
  return c.isLetterOrNumber();
}

bool isBlankChar(QChar c) {
  const char16_t u = c.unicode();
  // The ASCII blanks are space plus tab through carriage return (tab, newline, vertical tab, form
  // feed, CR).
  if (u < 0x80) return u == u' ' || (u >= u'\t' && u <= u'\r');
  return c.isSpace();
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Used by q-strings: a bracket closes with its partner, and any other character closes with
// itself, so q'!a!' has the value "a".
QChar closingDelimiter(QChar open) {
  switch (open.unicode()) {
    case u'[':
      return u']';
    case u'{':
      return u'}';
    case u'<':
      return u'>';
    case u'(':
      return u')';
    default:
      return open;
  }
}

class Lexer {
 public:
  explicit Lexer(const QString& text) : text_(text), n_(text.size()) {}

  // triviaBegin is taken before skipping, so each token records where its leading trivia began.
  // When the text ends, that same offset becomes trailingTriviaBegin.
  TokenList run() {
    TokenList list;
    list.tokens.reserve(n_ / 4 + 8);
    while (true) {
      const qsizetype triviaBegin = pos_;
      skipTrivia();
      if (pos_ >= n_) {
        list.trailingTriviaBegin = triviaBegin;
        break;
      }
      Token token = next();
      token.triviaBegin = triviaBegin;
      list.tokens.push_back(std::move(token));
    }
    matchParentheses(list.tokens);
    return list;
  }

 private:
  // Lookahead past the end yields a null QChar, which matches none of the characters the readers
  // test, so peeking needs no bounds checks.
  QChar at(qsizetype i) const { return i < n_ ? text_.at(i) : QChar(); }

  void skipTrivia() {
    // A "--" comment stops at its newline, which the next round skips as a blank. On the last line
    // it runs to the end of the text.
    while (pos_ < n_) {
      const QChar c = text_.at(pos_);
      if (isBlankChar(c)) {
        ++pos_;
      } else if (c == u'-' && at(pos_ + 1) == u'-') {
        while (pos_ < n_ && text_.at(pos_) != u'\n') ++pos_;
      } else if (c == u'/' && at(pos_ + 1) == u'*') {
        const qsizetype close = text_.indexOf(u"*/", pos_ + 2);
        if (close < 0) throw DialectError(QStringLiteral("unterminated comment"), pos_);
        pos_ = close + 2;
      } else {
        return;
      }
    }
  }

  // begin also fills triviaBegin until run overwrites it. end is the current pos_, so a reader
  // must advance pos_ before calling make.
  Token make(TokenKind kind, qsizetype begin, QString value = {}) {
    return Token{kind, begin, begin, pos_, -1, false, std::move(value)};
  }

  Token next() {
    const qsizetype begin = pos_;
    const QChar c = text_.at(pos_);
    const QChar c1 = at(pos_ + 1);
    // These prefix checks must precede isWordStart because q and n are letters. N'x' is a plain
    // string and Nq'[x]' is quote-delimited.
    if ((c == u'q' || c == u'Q') && c1 == u'\'') return quoteDelimitedString(begin, pos_ + 1);
    if ((c == u'n' || c == u'N') && c1 == u'\'') return plainString(begin, pos_ + 1);
    if ((c == u'n' || c == u'N') && (c1 == u'q' || c1 == u'Q') && at(pos_ + 2) == u'\'')
      return quoteDelimitedString(begin, pos_ + 2);
    if (isWordStart(c)) return word(begin);
    // A point starts a number only before a digit: ".5" is a Number, while the "." of "t.col" is a
    // Dot.
    if (isDigit(c) || (c == u'.' && isDigit(c1))) return number(begin);
    switch (c.unicode()) {
      case u'\'':
        return plainString(begin, pos_);
      case u'"':
        return quotedName(begin);
      case u':':
        return colon(begin);
      case u'(':
        return openParen(begin);
      case u')':
        ++pos_;
        return make(TokenKind::CloseParen, begin);
      case u',':
        ++pos_;
        return make(TokenKind::Comma, begin);
      case u';':
        ++pos_;
        return make(TokenKind::Semicolon, begin);
      case u'.':
        ++pos_;
        return make(TokenKind::Dot, begin);
      default:
        return op(begin);
    }
  }

  Token word(qsizetype begin) {
    while (pos_ < n_ && isWordChar(text_.at(pos_))) ++pos_;
    Token token = make(TokenKind::Word, begin, foldName(QStringView(text_).mid(begin, pos_ - begin)));
    token.keyword = isKeyword(token.value);
    return token;
  }

  Token number(qsizetype begin) {
    while (pos_ < n_ && isDigit(text_.at(pos_))) ++pos_;
    // The point is refused when another follows, so "1..5" lexes as 1, ".", ".5".
    if (pos_ < n_ && text_.at(pos_) == u'.' && at(pos_ + 1) != u'.') {
      ++pos_;
      while (pos_ < n_ && isDigit(text_.at(pos_))) ++pos_;
    }
    // The exponent is consumed only when a digit follows the e or its sign. "1e+5" is one Number,
    // while "1e" is the Number 1 followed by the Word E.
    if ((at(pos_) == u'e' || at(pos_) == u'E') &&
        (isDigit(at(pos_ + 1)) ||
         ((at(pos_ + 1) == u'+' || at(pos_ + 1) == u'-') && isDigit(at(pos_ + 2))))) {
      pos_ += 2;
      while (pos_ < n_ && isDigit(text_.at(pos_))) ++pos_;
    }
    return make(TokenKind::Number, begin);
  }

  // 'text' with '' standing for one quote; `quote` is the offset of the opening quote.
  Token plainString(qsizetype begin, qsizetype quote) {
    QString value;
    qsizetype i = quote + 1;
    while (true) {
      // A doubled quote continues the literal: 'it''s' yields the value "it's".
      const qsizetype close = text_.indexOf(u'\'', i);
      if (close < 0) throw DialectError(QStringLiteral("unterminated string literal"), begin);
      value += QStringView(text_).mid(i, close - i);
      if (at(close + 1) == u'\'') {
        value += u'\'';
        i = close + 2;
        continue;
      }
      pos_ = close + 1;
      return make(TokenKind::String, begin, value);
    }
  }

  // q'[text]': the character after the quote opens, its partner followed by a quote closes.
  Token quoteDelimitedString(qsizetype begin, qsizetype quote) {
    const qsizetype open = quote + 1;
    // The delimiter must exist and must not be blank.
    if (open >= n_ || isBlankChar(text_.at(open)))
      throw DialectError(QStringLiteral("unterminated string literal"), begin);
    const QChar close = closingDelimiter(text_.at(open));
    // The bound i + 1 < n_ guarantees room for the closing quote after the delimiter.
    for (qsizetype i = open + 1; i + 1 < n_; ++i) {
      if (text_.at(i) == close && text_.at(i + 1) == u'\'') {
        pos_ = i + 2;
        return make(TokenKind::String, begin, text_.mid(open + 1, i - open - 1));
      }
    }
    throw DialectError(QStringLiteral("unterminated string literal"), begin);
  }

  Token quotedName(qsizetype begin) {
    const qsizetype close = text_.indexOf(u'"', begin + 1);
    if (close < 0) throw DialectError(QStringLiteral("unterminated quoted name"), begin);
    if (close == begin + 1) throw DialectError(QStringLiteral("empty quoted name"), begin);
    pos_ = close + 1;
    return make(TokenKind::QuotedName, begin, text_.mid(begin + 1, close - begin - 1));
  }

  Token colon(qsizetype begin) {
    const QChar c1 = at(pos_ + 1);
    // ":=" is an operator. Otherwise the colon must be followed by a word character, so ":1" and
    // ":name" are parameters whose value is the folded name without the colon.
    if (c1 == u'=') {
      pos_ += 2;
      return make(TokenKind::Operator, begin);
    }
    if (!isWordChar(c1))
      throw DialectError(QStringLiteral("a colon must start a parameter name (:name)"), begin);
    pos_ += 1;
    while (pos_ < n_ && isWordChar(text_.at(pos_))) ++pos_;
    return make(TokenKind::Parameter, begin, foldName(QStringView(text_).mid(begin + 1, pos_ - begin - 1)));
  }

  // "(+)", blanks allowed inside, is the outer join marker; any other "(" opens a group.
  Token openParen(qsizetype begin) {
    qsizetype i = pos_ + 1;
    while (i < n_ && isBlankChar(text_.at(i))) ++i;
    // "( + )" becomes a JoinMarker. In "(+1)" the scan fails, and only the "(" is consumed as an
    // OpenParen.
    if (at(i) == u'+') {
      ++i;
      while (i < n_ && isBlankChar(text_.at(i))) ++i;
      if (at(i) == u')') {
        pos_ = i + 1;
        return make(TokenKind::JoinMarker, begin);
      }
    }
    ++pos_;
    return make(TokenKind::OpenParen, begin);
  }

  Token op(qsizetype begin) {
    // The two-character operators are tried before the single ones, so "<=" is not split into "<"
    // and "=".
    static const char16_t twoCharacter[][2] = {{u'|', u'|'}, {u'<', u'='}, {u'>', u'='}, {u'<', u'>'},
                                               {u'!', u'='}, {u'^', u'='}, {u'=', u'>'}, {u'*', u'*'}};
    for (const auto& candidate : twoCharacter) {
      if (text_.at(pos_) == QChar(candidate[0]) && at(pos_ + 1) == QChar(candidate[1])) {
        pos_ += 2;
        return make(TokenKind::Operator, begin);
      }
    }
    const QChar c = text_.at(pos_);
    // A lone '|', '!' or '^' matches nothing here and throws.
    if (QStringView(u"+-*/=<>@%").contains(c)) {
      ++pos_;
      return make(TokenKind::Operator, begin);
    }
    throw DialectError(QStringLiteral("unexpected character '%1'").arg(c), begin);
  }

  // The translator descends recursively into parentheses: nesting deeper than any real
  // statement is refused here, before it could exhaust the stack.
  static void matchParentheses(std::vector<Token>& tokens) {
    // Depth counts the parentheses open at once: opening the 201st while 200 are still open
    // throws.
    constexpr size_t kMaxDepth = 200;
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
      if (tokens[i].kind == TokenKind::OpenParen) {
        if (open.size() == kMaxDepth)
          throw DialectError(QStringLiteral("the statement is nested too deeply"), tokens[i].begin);
        open.push_back(i);
      } else if (tokens[i].kind == TokenKind::CloseParen) {
        if (open.empty())
          throw DialectError(QStringLiteral("unbalanced parentheses: ')' without a matching '('"),
                             tokens[i].begin);
        // Both ends store each other's index, so the translator can jump across a group in either
        // direction.
        tokens[i].match = open.back();
        tokens[open.back()].match = i;
        open.pop_back();
      }
    }
    if (!open.empty())
      throw DialectError(QStringLiteral("unbalanced parentheses: '(' is never closed"),
                         tokens[open.back()].begin);
  }

  // text_ is a reference, so the Lexer must not outlive the string it was given. tokenize builds
  // and runs it within one expression.
  const QString& text_;
  const qsizetype n_;
  qsizetype pos_ = 0;
};

}  // namespace

TokenList tokenize(const QString& text) { return Lexer(text).run(); }

QString foldName(QStringView name) {
  // ASCII is upper-cased in place. The first non-ASCII character abandons the buffer and
  // upper-cases the whole name through Unicode.
  QString folded(name.size(), Qt::Uninitialized);
  QChar* out = folded.data();
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c < 0x80) {
      out[i] = (c >= u'a' && c <= u'z') ? QChar(char16_t(c - 32)) : QChar(c);
    } else {
      return name.toString().toUpper();  // accented letters: Unicode upper case, as Oracle folds
    }
  }
  return folded;
}

// Each quote is doubled, so O'Brien becomes 'O''Brien'.
QString quoteString(QStringView value) {
  QString quoted;
  quoted.reserve(value.size() + 2);
  quoted += u'\'';
  for (QChar c : value) {
    quoted += c;
    if (c == u'\'') quoted += c;
  }
  quoted += u'\'';
  return quoted;
}

// Trivia never becomes a token, so a comment-only text yields an empty list.
bool isBlank(const TokenList& tokens) { return tokens.tokens.empty(); }

}  // namespace zavik::db::oracle::detail
