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

// Oracle type names in CAST, mapped to their PostgreSQL form; empty when unknown.
// `arguments` is the text inside the parentheses ("6,2"), empty when there are none.
QString mapTypeName(const QString& upper, const QString& arguments);

}  // namespace zavik::db::oracle::detail
