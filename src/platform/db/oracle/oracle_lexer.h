#pragma once
// Tokenizer of Oracle statements. Tokens keep their offsets, so whitespace and comments
// (the "trivia" before each token) pass through to the translated text unchanged.
#include <QString>
#include <QStringView>

#include <vector>

namespace zavik::db::oracle::detail {

enum class TokenKind : unsigned char {
  Word,        // unquoted name or keyword: letters, digits, _, $, #
  QuotedName,  // "Name"
  String,      // 'text', N'text', q'[text]'
  Number,      // 12, 0.99999, 1e3
  Parameter,   // :name or :1
  Operator,    // + - * / = < > <= >= <> != ^= || := => @ %
  OpenParen,
  CloseParen,
  Comma,
  Semicolon,
  Dot,
  JoinMarker,  // (+)
};

struct Token {
  TokenKind kind;
  qsizetype triviaBegin;  // where the whitespace and comments before the token start
  qsizetype begin;
  qsizetype end;
  qsizetype match = -1;  // parentheses: index of the matching one
  bool keyword = false;  // Word: one of Oracle's reserved or structural keywords
  // Word: upper-case form; QuotedName: the name between the quotes; String: the value
  // (quotes removed, doubled quotes undone); Parameter: upper-case name without ':'.
  QString value;
};

struct TokenList {
  std::vector<Token> tokens;
  qsizetype trailingTriviaBegin = 0;  // trivia after the last token
};

// Splits the statement. Throws DialectError on unterminated literals, quoted names or
// comments, unbalanced parentheses and characters that no Oracle token starts with.
TokenList tokenize(const QString& text);

// Oracle's folding of an unquoted name (upper case, also for accented letters).
QString foldName(QStringView name);

// The standard SQL form of a string value: single quotes, inner quotes doubled.
QString quoteString(QStringView value);

// True when the text holds only whitespace and comments.
bool isBlank(const TokenList& tokens);

}  // namespace zavik::db::oracle::detail
