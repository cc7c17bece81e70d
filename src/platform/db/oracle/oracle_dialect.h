#pragma once
// Oracle dialect layer: turns an Oracle statement, as the library writes it, into a
// PostgreSQL + orafce statement with numbered parameters. Depends on Qt Core only.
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
};

// An Oracle statement becomes one PostgreSQL statement; an anonymous block
// BEGIN ... END; becomes the statements it holds, to be run in order.
struct Translation {
  QList<TranslatedStatement> statements;
  bool isBlock = false;
};

// A statement the layer cannot read or cannot convert. Never sent to the server.
class DialectError : public std::runtime_error {
 public:
  DialectError(const QString& message, qsizetype position);
  qsizetype position() const { return position_; }  // 0-based offset into the Oracle text
  QString message() const;

 private:
  qsizetype position_;
};

// Translates once per distinct text and keeps the result (thread-confined cache).
std::shared_ptr<const Translation> translate(const QString& oracleText);

// Translates without the cache.
Translation translateUncached(const QString& oracleText);

}  // namespace zavik::db::oracle
