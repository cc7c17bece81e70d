#pragma once
// Oracle dialect layer: turns an Oracle statement, as the library writes it, into a
// PostgreSQL + orafce statement with numbered parameters. Depends on Qt Core only.
//
// Conventions of the translated text (shared with the reference schema in database/):
// unquoted names fold to upper case and are emitted quoted; SCHEMA.PACKAGE.MEMBER is the
// function "SCHEMA"."PACKAGE$MEMBER"; SYSDATE is oracle.sysdate(); USER is
// upper(session_user); (+) joins become LEFT JOINs; DECODE and NVL2 become CASE, NVL
// COALESCE; a || chain treats null as empty; '' is NULL; MINUS is EXCEPT. Arithmetic is
// Oracle's: a quotient is exact (trim_scale(CAST(a AS numeric) / CAST(b AS numeric))), a
// difference goes through "ZAVIK"."DIALECT$DAYS" (database/schema/005_dialect.sql), which
// turns an interval into days; text functions that can answer '' answer NULL, GREATEST and
// LEAST null when an argument is; LIKE gets ESCAPE '' unless it names one. What has no
// faithful PostgreSQL form is refused with a DialectError naming it, never copied through.
//
// Binding (the driver's part): each name of `parameters` is bound to $i at index i-1.
// Numbers bind as numeric (OID 1700), dates as timestamp (1114), strings untyped (0) so
// that the server converts a string compared with a number as Oracle does; an empty
// string binds as null.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace zavik::db::oracle {

// One statement ready for the PostgreSQL server.
struct TranslatedStatement {
  QString sql;             // PostgreSQL text; parameters are $1..$n
  QStringList parameters;  // name bound to $i at index i-1, folded to upper case ("EMPRESA", "1")
  // Values the Oracle text itself carried that must not be written into the SQL (the
  // password of SET ROLE ... IDENTIFIED BY): a parameter named here is bound to this
  // text instead of a value of the code. Secret: traces and logs never show them.
  QHash<QString, QString> secrets = {};
};

// An Oracle statement becomes one PostgreSQL statement; an anonymous block
// BEGIN ... END; becomes the statements it holds, to be run in order (and undone
// together when one fails, as Oracle undoes a failed block). A block may hold none
// (BEGIN NULL; END;).
struct Translation {
  QList<TranslatedStatement> statements;
  bool isBlock = false;
};

// A statement the layer cannot read or cannot convert. Never sent to the server.
class DialectError : public std::runtime_error {
 public:
  DialectError(const QString& message, qsizetype position);
  qsizetype position() const { return position_; }  // 0-based offset into the Oracle text
  // "what is wrong (at position N)"; never holds a password of SET ROLE.
  QString message() const;
  // What is wrong, without the position.
  QString description() const { return description_; }

 private:
  QString description_;
  qsizetype position_;
};

// Translates once per distinct text and keeps the result (thread-confined cache).
std::shared_ptr<const Translation> translate(const QString& oracleText);

// Translates without the cache.
Translation translateUncached(const QString& oracleText);

// The calling thread's cache: how many texts it holds, and emptying it.
qsizetype cachedTranslationCount();
void clearTranslationCache();

}  // namespace zavik::db::oracle
