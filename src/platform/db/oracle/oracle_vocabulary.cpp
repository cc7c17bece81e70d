/*
 * Answers the translator's questions about Oracle words: whether a word is a keyword, a built-in
 * function, a pseudo-column or a refused construct, which rewrite a function needs, and what
 * PostgreSQL type an Oracle type name becomes. The larger word lists are WordSet hash sets, each
 * built once as a function-local static on first use. The small tables are Entry lists that lookUp
 * scans in order. Every look-up compares exactly, so callers must pass the word already in upper
 * case; "select" matches nothing.
 */
#include "platform/db/oracle/oracle_vocabulary.h"

#include <QStringList>

#include <unordered_set>
#include <vector>

namespace zavik::db::oracle::detail {
namespace {

// Word look-ups run for every name of every statement: a plain FNV hash over the
// upper-case word is much cheaper than Qt's seeded string hash.
struct WordHash {
  // 64-bit FNV-1a: start from the offset basis, then for each UTF-16 unit XOR it in and multiply
  // by the FNV prime. An empty view hashes to the start value. Case matters, so "Abs" and "ABS"
  // hash differently.
  size_t operator()(QStringView word) const noexcept {
    size_t h = 1469598103934665603ull;
    for (QChar c : word) h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
  }
};

// Owns its words in storage_ and indexes views into them, so the hash set never copies a string.
// Those views stay valid only while storage_ is not reallocated.
class WordSet {
 public:
  // Views are inserted only after every word has been pushed, so no later push_back can move a
  // string out from under the set. Words are read as Latin-1, which fits the ASCII upper-case
  // lists below. A word given twice keeps one entry.
  WordSet(std::initializer_list<const char*> words) {
    storage_.reserve(words.size());
    for (const char* w : words) storage_.push_back(QString::fromLatin1(w));
    for (const QString& w : storage_) set_.insert(QStringView(w));
  }
  // Exact, case-sensitive comparison through QStringView equality. A QString argument converts to
  // a view without copying.
  bool contains(QStringView word) const { return set_.count(word) != 0; }

 private:
  std::vector<QString> storage_;
  std::unordered_set<QStringView, WordHash> set_;
};

// Returns a prvalue, so the static it initialises is constructed in place and the views still
// point into that object's own storage.
WordSet makeSet(std::initializer_list<const char*> words) { return WordSet(words); }

// Oracle's reserved words (they cannot name a column unquoted) and the structural
// keywords of queries. Pseudo-columns (USER, SYSDATE, ROWNUM...) are handled apart.
const WordSet& keywords() {
  // Built on first call; C++ makes this static's initialisation thread-safe.
  static const WordSet set = makeSet(
      {"ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK",
       "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL",
       "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR",
       "FROM", "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL",
       "INSERT", "INTEGER", "INTERSECT", "INTO", "IS", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS",
       "MLSLABEL", "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF",
       "OFFLINE", "ON", "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PRIVILEGES", "PUBLIC", "RAW",
       "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT",
       "START", "SUCCESSFUL", "SYNONYM", "TABLE", "THEN", "TO", "TRIGGER", "UNION", "UNIQUE", "UPDATE",
       "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER", "WHERE", "WITH",
       // structural keywords that Oracle does not reserve
       "CASE", "WHEN", "END", "JOIN", "INNER", "OUTER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "USING",
       "OVER", "PARTITION", "NULLS", "EXCEPT", "ESCAPE", "LEADING", "TRAILING", "BOTH", "RANGE", "PRECEDING",
       "FOLLOWING", "UNBOUNDED", "BEGIN", "DECLARE", "INTERVAL", "TIMESTAMP", "MERGE", "KEEP", "WITHIN"});
  return set;
}

// Functions that PostgreSQL + orafce (with `oracle` first in the search path) provide
// with Oracle's name and meaning. DECODE, NVL, NVL2, CAST, EXTRACT and WM_CONCAT are
// rewritten by the translator and are listed here too.
const WordSet& builtinFunctions() {
  // Only membership is tested, so order does not matter (NANVL follows NEXT_DAY). A name in this
  // list is not rewritten here; any rewrite of the listed DECODE, NVL and others happens in the
  // translator.
  static const WordSet set = makeSet({"ABS",
                                      "ACOS",
                                      "ADD_MONTHS",
                                      "ASCII",
                                      "ASIN",
                                      "ATAN",
                                      "ATAN2",
                                      "AVG",
                                      "BITAND",
                                      "CAST",
                                      "CEIL",
                                      "CHR",
                                      "COALESCE",
                                      "CONCAT",
                                      "CORR",
                                      "COS",
                                      "COSH",
                                      "COUNT",
                                      "COVAR_POP",
                                      "COVAR_SAMP",
                                      "CUME_DIST",
                                      "DECODE",
                                      "DENSE_RANK",
                                      "EXP",
                                      "EXTRACT",
                                      "FIRST_VALUE",
                                      "FLOOR",
                                      "GREATEST",
                                      "INITCAP",
                                      "INSTR",
                                      "LAG",
                                      "LAST_DAY",
                                      "LAST_VALUE",
                                      "LEAD",
                                      "LEAST",
                                      "LENGTH",
                                      "LISTAGG",
                                      "LN",
                                      "LOG",
                                      "LOWER",
                                      "LPAD",
                                      "LTRIM",
                                      "MAX",
                                      "MEDIAN",
                                      "MIN",
                                      "MOD",
                                      "MONTHS_BETWEEN",
                                      "NEXT_DAY",
                                      "NANVL",
                                      "NTH_VALUE",
                                      "NTILE",
                                      "NULLIF",
                                      "NVL",
                                      "NVL2",
                                      "PERCENT_RANK",
                                      "PERCENTILE_CONT",
                                      "PERCENTILE_DISC",
                                      "POWER",
                                      "RANK",
                                      "REMAINDER",
                                      "REGEXP_COUNT",
                                      "REGEXP_INSTR",
                                      "REGEXP_LIKE",
                                      "REGEXP_REPLACE",
                                      "REGEXP_SUBSTR",
                                      "REPLACE",
                                      "ROUND",
                                      "ROW_NUMBER",
                                      "RPAD",
                                      "RTRIM",
                                      "SIGN",
                                      "SIN",
                                      "SINH",
                                      "SQRT",
                                      "STDDEV",
                                      "STDDEV_POP",
                                      "STDDEV_SAMP",
                                      "SUBSTR",
                                      "SUM",
                                      "TAN",
                                      "TANH",
                                      "TO_CHAR",
                                      "TO_DATE",
                                      "TO_NUMBER",
                                      "TRANSLATE",
                                      "TRIM",
                                      "TRUNC",
                                      "UPPER",
                                      "VAR_POP",
                                      "VAR_SAMP",
                                      "VARIANCE",
                                      "WM_CONCAT"});
  return set;
}

// Text functions that can return an empty string for a non-empty input (SUBSTR past the
// end, TRIM of blanks, LPAD to zero, TRANSLATE or REGEXP_REPLACE removing everything).
const WordSet& emptyTextIsNullFunctions() {
  // functionRewrite checks this set before the GREATEST/LEAST set, so a word placed in both would
  // get EmptyTextIsNull.
  static const WordSet set =
      makeSet({"SUBSTR", "TRIM", "LTRIM", "RTRIM", "LPAD", "RPAD", "TRANSLATE", "REGEXP_REPLACE", "REGEXP_SUBSTR",
               "INITCAP"});
  return set;
}

// The words that functionRewrite maps to NullWhenAnyArgumentIsNull.
const WordSet& nullWhenAnyArgumentIsNullFunctions() {
  static const WordSet set = makeSet({"GREATEST", "LEAST"});
  return set;
}

}  // namespace

namespace {

// A word (upper case) and its text. Both point to string literals, so a text pointer outlives the
// initializer list it came from.
struct Entry {
  const char* word;
  const char* text;
};

// Linear scan, first exact match wins. nullptr means the word is absent, which differs from an
// entry whose text is "".
const char* lookUp(std::initializer_list<Entry> entries, const QString& upper) {
  for (const Entry& entry : entries)
    if (upper == QLatin1String(entry.word)) return entry.text;
  return nullptr;
}

// Pseudo-columns and their PostgreSQL text ("" when they have none); nullptr for other words.
const char* pseudoColumn(const QString& upper) {
  // Three outcomes: nullptr for an ordinary word, "" for a pseudo-column with no PostgreSQL text
  // (ROWNUM, ROWID, LEVEL...), and the replacement text otherwise, e.g. SYSDATE gives
  // "oracle.sysdate()".
  return lookUp({{"SYSDATE", "oracle.sysdate()"},
                             {"USER", "upper(session_user)"},
                             {"SYSTIMESTAMP", "current_timestamp"},
                             {"CURRENT_TIMESTAMP", "current_timestamp"},
                             {"LOCALTIMESTAMP", "localtimestamp"},
                             // Oracle's CURRENT_DATE is a DATE of the session's clock, time included
                             {"CURRENT_DATE", "CAST(localtimestamp(0) AS oracle.date)"},
                             {"SESSIONTIMEZONE", "current_setting('TimeZone')"},
                             {"ROWNUM", ""},
                             {"ROWID", ""},
                             {"LEVEL", ""},
                             {"UID", ""},
                             {"DBTIMEZONE", "oracle.dbtimezone()"},
                             {"CONNECT_BY_ISLEAF", ""},
                             {"CONNECT_BY_ISCYCLE", ""}},
                upper);
}

}  // namespace

// True also for entries whose text is "", so ROWNUM counts as a pseudo-column.
bool isPseudoColumn(const QString& upper) { return pseudoColumn(upper) != nullptr; }

// Gives an empty string both for an ordinary word and for a pseudo-column without translation; use
// isPseudoColumn to tell the two apart. Example: ROWNUM is a pseudo-column yet translates to an
// empty string.
QString pseudoColumnTranslation(const QString& upper) {
  const char* text = pseudoColumn(upper);
  return text ? QString::fromLatin1(text) : QString();
}

// Returns the message for a construct that cannot be translated, or an empty string when the word
// is allowed.
QString refusedConstruct(const QString& upper) {
  const char* text = lookUp({{"CONNECT_BY_ROOT", "hierarchical queries (CONNECT_BY_ROOT) are not supported"},
                             {"SYS_CONNECT_BY_PATH", "hierarchical queries (SYS_CONNECT_BY_PATH) are not supported"},
                             {"MATCH_RECOGNIZE", "MATCH_RECOGNIZE has no PostgreSQL form"}},
                            upper);
  return text ? QString::fromLatin1(text) : QString();
}

// Words that start a clause after a FROM item, each with its refusal message; an empty result lets
// the word through. MATCH_RECOGNIZE is refused here and in refusedConstruct alike.
QString refusedTableClause(const QString& upper) {
  const char* text = lookUp({{"PIVOT", "PIVOT has no PostgreSQL form"},
                             {"UNPIVOT", "UNPIVOT has no PostgreSQL form"},
                             {"SAMPLE", "SAMPLE (and SEED) has no PostgreSQL form that returns the same rows"},
                             {"MODEL", "the MODEL clause has no PostgreSQL form"},
                             {"MATCH_RECOGNIZE", "MATCH_RECOGNIZE has no PostgreSQL form"}},
                            upper);
  return text ? QString::fromLatin1(text) : QString();
}

// Checks the empty-text set first, then GREATEST/LEAST; any other word needs no rewrite.
FunctionRewrite functionRewrite(const QString& upper) {
  if (emptyTextIsNullFunctions().contains(upper)) return FunctionRewrite::EmptyTextIsNull;
  if (nullWhenAnyArgumentIsNullFunctions().contains(upper)) return FunctionRewrite::NullWhenAnyArgumentIsNull;
  return FunctionRewrite::None;
}

// The word must already be upper case.
bool isKeyword(const QString& upper) { return keywords().contains(upper); }

// The word must already be upper case.
bool isBuiltinFunction(const QString& upper) { return builtinFunctions().contains(upper); }

// arguments is the raw text between the type's parentheses, possibly empty. An empty result means
// the type is not mapped, and the caller must handle that.
QString mapTypeName(const QString& upper, const QString& arguments) {
  const QString args = arguments.trimmed();
  const QString withArgs = args.isEmpty() ? QString() : u'(' + args + u')';
  // Example: VARCHAR2 with "10 CHAR" loses the word CHAR, leaving "10 ", which trims to "10" and
  // gives "varchar(10)". With no arguments the result is plain varchar.
  if (upper == u"VARCHAR2" || upper == u"NVARCHAR2" || upper == u"VARCHAR") {
    // VARCHAR2(10 CHAR) / (10 BYTE): PostgreSQL lengths are in characters.
    QString length = args;
    // Removes every case-insensitive occurrence of CHAR, anywhere in the argument text.
    length.remove(QStringLiteral("CHAR"), Qt::CaseInsensitive);
    length.remove(QStringLiteral("BYTE"), Qt::CaseInsensitive);
    length = length.trimmed();
    return length.isEmpty() ? QStringLiteral("varchar") : QStringLiteral("varchar(%1)").arg(length);
  }
  // CHAR(5) becomes char(5); with no arguments the result is plain char.
  if (upper == u"CHAR" || upper == u"NCHAR") return QStringLiteral("char") + withArgs;
  if (upper == u"NUMBER" || upper == u"NUMERIC" || upper == u"DECIMAL") {
    // A star stands for the maximum precision. "*,2" gives "numeric(38" + ",2" + ")" =
    // numeric(38,2), and "*" alone gives numeric(38).
    if (args.startsWith(u'*')) return QStringLiteral("numeric(38") + args.mid(1) + u')';
    // NUMBER(10,2) keeps its arguments; a bare NUMBER becomes unconstrained numeric.
    return QStringLiteral("numeric") + withArgs;
  }
  // Any arguments are dropped; every integer type becomes numeric(38,0).
  if (upper == u"INTEGER" || upper == u"INT" || upper == u"SMALLINT") return QStringLiteral("numeric(38,0)");
  // Any precision argument, such as FLOAT(10), is dropped.
  if (upper == u"FLOAT" || upper == u"BINARY_DOUBLE" || upper == u"BINARY_FLOAT" || upper == u"REAL")
    return QStringLiteral("double precision");
  // DATE maps to orafce's oracle.date, the same type that the CURRENT_DATE translation casts to.
  if (upper == u"DATE") return QStringLiteral("oracle.date");
  // TIMESTAMP(6) becomes timestamp(6), keeping the fractional precision.
  if (upper == u"TIMESTAMP") return QStringLiteral("timestamp") + withArgs;
  if (upper == u"CLOB" || upper == u"NCLOB" || upper == u"LONG") return QStringLiteral("text");
  if (upper == u"BLOB" || upper == u"RAW") return QStringLiteral("bytea");
  // Any other type, NVARCHAR for one, returns an empty string.
  return {};
}

}  // namespace zavik::db::oracle::detail
