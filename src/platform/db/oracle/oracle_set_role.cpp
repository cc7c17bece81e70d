// SET ROLE name IDENTIFIED BY password. PostgreSQL has no role passwords; the server
// function "ZAVIK"."SET_ROLE_IDENTIFIED" checks the password against the deployment's
// salted hash and then sets the role. The password is read as raw text (it need not be
// a valid token), never appears in an error message, and travels bound: a statement
// text reaches the server's log when it fails or when statements are logged, a bound
// value does not.
#include "platform/db/oracle/oracle_lexer.h"
#include "platform/db/oracle/oracle_translator.h"

namespace zavik::db::oracle::detail {
namespace {

// The password's parameter: a blank keeps it apart from every :name of the code.
const QString kRolePasswordParameter = QStringLiteral("IDENTIFIED BY");

class SetRoleReader {
 public:
  explicit SetRoleReader(const QString& text) : text_(text) {}

  // Skips blanks and comments; an unterminated comment is left for the tokenizer.
  void skipTrivia() {
    while (i_ < text_.size()) {
      if (text_.at(i_).isSpace()) {
        ++i_;
      } else if (text_.mid(i_, 2) == u"--") {
        while (i_ < text_.size() && text_.at(i_) != u'\n') ++i_;
      } else if (text_.mid(i_, 2) == u"/*") {
        const qsizetype close = text_.indexOf(u"*/", i_ + 2);
        if (close < 0) return;
        i_ = close + 2;
      } else {
        return;
      }
    }
  }

  QString word() {
    const qsizetype start = i_;
    while (i_ < text_.size() && (text_.at(i_).isLetterOrNumber() || text_.at(i_) == u'_' ||
                                 text_.at(i_) == u'$' || text_.at(i_) == u'#'))
      ++i_;
    return foldName(QStringView(text_).mid(start, i_ - start));
  }

  QString roleName() {
    if (i_ < text_.size() && text_.at(i_) == u'"') {
      const qsizetype close = text_.indexOf(u'"', i_ + 1);
      if (close < 0) throw DialectError(QStringLiteral("unterminated quoted name"), i_);
      const QString name = text_.mid(i_ + 1, close - i_ - 1);
      i_ = close + 1;
      return name;
    }
    return word();
  }

  QString rest() const { return text_.mid(i_); }
  qsizetype position() const { return i_; }
  bool atEnd() const {
    return QStringView(text_).mid(i_).trimmed() == u";" || QStringView(text_).mid(i_).trimmed().isEmpty();
  }

 private:
  const QString& text_;
  qsizetype i_ = 0;
};

}  // namespace

bool translateSetRole(const QString& text, Translation& translation) {
  SetRoleReader reader(text);
  reader.skipTrivia();
  if (reader.word() != u"SET") return false;
  reader.skipTrivia();
  if (reader.word() != u"ROLE") return false;

  reader.skipTrivia();
  const qsizetype rolePosition = reader.position();
  const QString role = reader.roleName();
  if (role.isEmpty()) throw DialectError(QStringLiteral("SET ROLE needs a role name"), rolePosition);
  reader.skipTrivia();
  if (reader.atEnd()) {
    const QString sql =
        role == u"NONE" ? QStringLiteral("SET ROLE NONE") : QStringLiteral("SET ROLE \"%1\"").arg(role);
    translation = Translation{{TranslatedStatement{sql, {}}}, false};
    return true;
  }
  const qsizetype identifiedPosition = reader.position();
  if (reader.word() != u"IDENTIFIED")
    throw DialectError(QStringLiteral("SET ROLE name must be followed by IDENTIFIED BY and the password"),
                       identifiedPosition);
  reader.skipTrivia();
  if (reader.word() != u"BY")
    throw DialectError(QStringLiteral("SET ROLE name IDENTIFIED must be followed by BY and the password"),
                       identifiedPosition);
  QString password = reader.rest().trimmed();
  if (password.endsWith(u';')) password = password.chopped(1).trimmed();
  if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
    password = password.mid(1, password.size() - 2);
  if (password.isEmpty())
    throw DialectError(QStringLiteral("SET ROLE ... IDENTIFIED BY needs a password"), reader.position());
  const QString sql = QStringLiteral("SELECT \"ZAVIK\".\"SET_ROLE_IDENTIFIED\"(%1, $1)").arg(quoteString(role));
  TranslatedStatement statement{sql, {kRolePasswordParameter}};
  statement.secrets.insert(kRolePasswordParameter, password);
  translation = Translation{{statement}, false};
  return true;
}

}  // namespace zavik::db::oracle::detail
