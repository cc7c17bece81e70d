#pragma once
// What the layer knows of Oracle's words: keywords, built-in functions, pseudo-columns
// and type names. Everything else that is unquoted is a name and folds to upper case.
#include <QString>

namespace zavik::db::oracle::detail {

// Words that never name a table or column (Oracle's reserved words and the structural
// keywords of queries). Argument: the upper-case form.
bool isKeyword(const QString& upper);

// Built-in functions that PostgreSQL + orafce provide under the same name and meaning;
// their names are emitted as written.
bool isBuiltinFunction(const QString& upper);

// Oracle's pseudo-columns (SYSDATE, USER, ROWNUM...): true for every one the layer knows.
bool isPseudoColumn(const QString& upper);
// The PostgreSQL text of a pseudo-column; empty when it has none (ROWNUM, LEVEL...).
QString pseudoColumnTranslation(const QString& upper);

// Oracle words that name a construct without a faithful PostgreSQL form, wherever they
// appear unquoted (CONNECT_BY_ROOT, SYS_CONNECT_BY_PATH...); empty when the word is not one.
QString refusedConstruct(const QString& upper);

// Words that, written after a table in FROM and followed by '(' (or their own keyword),
// start a clause without a faithful PostgreSQL form (PIVOT, UNPIVOT, SAMPLE...); empty
// when the word is not one.
QString refusedTableClause(const QString& upper);

// Built-in functions whose PostgreSQL answer differs from Oracle's in a way a wrapper fixes.
enum class FunctionRewrite {
  None,
  EmptyTextIsNull,           // Oracle has no empty string: a result '' is null (SUBSTR past the end)
  NullWhenAnyArgumentIsNull  // GREATEST and LEAST give null when any argument is null
};
FunctionRewrite functionRewrite(const QString& upper);

// Oracle type names in CAST, mapped to their PostgreSQL form; empty when unknown.
// `arguments` is the text inside the parentheses ("6,2"), empty when there are none.
QString mapTypeName(const QString& upper, const QString& arguments);

}  // namespace zavik::db::oracle::detail
