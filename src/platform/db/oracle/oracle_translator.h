#pragma once
// The translation engine: a light parser of the statement structure (queries, FROM
// items, WHERE conjuncts, sub-queries, set operations, WITH, DML, blocks) that writes
// the PostgreSQL text token by token, rewriting what differs from Oracle.
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/oracle/oracle_lexer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace zavik::db::oracle::detail {

// A string literal as a view whose length is known at compile time.
template <size_t N>
constexpr QStringView sv(const char16_t (&text)[N]) {
  return QStringView(text, qsizetype(N - 1));
}

// One table of a FROM clause, as the (+) elimination and name resolution see it.
struct FromItem {
  qsizetype begin = 0;  // token range of the item, alias included
  qsizetype end = 0;
  QString qualifier;    // the alias, or the table's own name, upper case
  QString tableName;    // "SCHEMA.TABLE" (upper case); empty for a sub-query
  bool joined = false;  // part of an ANSI JOIN chain
};

// SET ROLE name [IDENTIFIED BY password], recognised before tokenizing (a password need
// not be a valid token). Returns false when the text is not a SET ROLE statement.
bool translateSetRole(const QString& text, Translation& translation);

class Translator {
 public:
  explicit Translator(const QString& text);
  Translation run();

 private:
  struct Range {
    qsizetype begin;
    qsizetype end;
  };
  struct Conjunct {
    Range range;
    int outerItem = -1;  // index of the outer-joined FROM item this condition belongs to
    bool filterOfMarkedTable = false;  // marked, but joins nothing: a filter without its (+)
  };
  struct SelectClauses {  // token indices; -1 when the clause is absent
    qsizetype select = -1, from = -1, fromEnd = -1, where = -1, whereEnd = -1;
  };

  // Statements.
  TranslatedStatement translateStatement(qsizetype b, qsizetype e);
  Translation translateBlock(qsizetype b, qsizetype e);
  TranslatedStatement translateProcedureCall(qsizetype b, qsizetype e);
  void emitInsert(qsizetype b, qsizetype e);
  void emitUpdate(qsizetype b, qsizetype e);
  void emitDelete(qsizetype b, qsizetype e);

  // Queries.
  void emitQuery(qsizetype b, qsizetype e);
  void emitWith(qsizetype& i, qsizetype e);
  void emitSelect(qsizetype b, qsizetype e);
  SelectClauses findClauses(qsizetype b, qsizetype e) const;
  std::vector<FromItem> parseFromItems(qsizetype b, qsizetype e) const;
  FromItem parseFromItem(qsizetype b, qsizetype e) const;
  void emitFromList(qsizetype b, qsizetype e);
  void emitFromItem(qsizetype b, qsizetype e);
  void emitTableName(qsizetype b, qsizetype e);

  // (+) elimination.
  bool hasJoinMarker(qsizetype b, qsizetype e) const;
  std::vector<Range> splitConjuncts(qsizetype b, qsizetype e) const;
  int outerItemOf(const Range& conjunct, const std::vector<FromItem>& items, std::vector<int>& references,
                  bool& unqualified) const;
  int findItem(const std::vector<FromItem>& items, const QString& qualifier) const;
  void emitOuterJoinedSelect(const SelectClauses& clauses, qsizetype e, const std::vector<FromItem>& items);
  std::vector<int> joinOrder(const std::vector<FromItem>& items, const std::vector<bool>& isOuter,
                             const std::vector<std::vector<int>>& dependencies, qsizetype where) const;

  // Expressions.
  void emitSequence(qsizetype b, qsizetype e);
  void emitPlain(qsizetype b, qsizetype e);
  void emitOperand(qsizetype b, qsizetype e);
  qsizetype emitLike(qsizetype like, qsizetype e);
  qsizetype emitIntervalLiteral(qsizetype i, qsizetype end);
  qsizetype emitAtTimeZone(qsizetype i, qsizetype at, qsizetype e);
  qsizetype emitIntervalExpression(qsizetype open, qsizetype qualifier, qsizetype e);
  qsizetype emitWindowModifier(qsizetype i, qsizetype e);
  qsizetype emitForUpdate(qsizetype i, qsizetype e);
  qsizetype rowLimitEnd(qsizetype i, qsizetype e) const;
  void emitRowLimit(qsizetype b, qsizetype e);
  qsizetype emitListagg(qsizetype open, qsizetype e);
  void refuseTableClause(qsizetype i, qsizetype e) const;
  bool yieldsTimestampOrInterval(const Range& operand) const;
  qsizetype emitAtom(qsizetype i, qsizetype e);
  qsizetype emitConcatChain(qsizetype i, qsizetype e);
  qsizetype atomEnd(qsizetype i, qsizetype e) const;
  qsizetype factorEnd(qsizetype i, qsizetype e) const;
  qsizetype intervalQualifierEnd(qsizetype k, qsizetype e) const;
  bool isPrecision(qsizetype open) const;
  qsizetype operandEnd(qsizetype i, qsizetype e) const;
  qsizetype nameChainEnd(qsizetype i, qsizetype e) const;
  qsizetype emitNameChain(qsizetype i, qsizetype e);
  void emitFunctionCall(const std::vector<qsizetype>& parts, qsizetype open);
  void emitGroup(qsizetype open);
  void emitDecode(qsizetype open);
  void emitNvl2(qsizetype open);
  void checkGrowth(qsizetype open, const QString& message) const;
  void emitCast(qsizetype open);
  void emitExtract(qsizetype open);
  void emitWmConcat(qsizetype open);
  void emitReplace(qsizetype open);
  void emitConcatFunction(qsizetype open);
  std::vector<Range> splitArguments(qsizetype open) const;
  void emitToken(qsizetype i);
  void emitWord(qsizetype i);
  void emitParameter(qsizetype i);
  void emitRange(const Range& range, bool withLeadingTrivia = true);

  // Output helpers.
  void emitTrivia(qsizetype i);
  void emitText(const QString& text) { out_ += text; }
  void emitSource(qsizetype i);
  QString quotedName(qsizetype i) const;
  QString functionName(const std::vector<qsizetype>& parts) const;
  bool isWord(qsizetype i, QStringView upper) const;
  bool isOperator(qsizetype i, QStringView text) const;
  bool startsQuery(qsizetype i) const;
  bool isTableQualifier(const QString& qualifiedName) const;
  [[noreturn]] void fail(const QString& message, qsizetype tokenIndex) const;
  void enter(qsizetype tokenIndex);

  const QString& source_;
  TokenList list_;
  const std::vector<Token>& t_;
  QString out_;
  QStringList parameters_;
  QHash<QString, int> parameterIndex_;
  std::vector<const std::vector<FromItem>*> scopes_;
  int depth_ = 0;  // nesting of the recursive descent, bounded to keep the stack safe
  bool stripJoinMarkers_ = false;
  qsizetype skipTriviaOf_ = -1;  // token whose leading trivia the next emitTrivia drops
  int derivedTables_ = 0;
};

}  // namespace zavik::db::oracle::detail
