/*
 * Holds the three update statements of a dataset and turns one of them into a StatementRun. The
 * run carries the statement text, an origin name for messages, the text's translation and the
 * parameter values, which are drawn from a record's new or old values. isOnlyComments decides
 * whether a statement would send anything at all.
 */
#include "platform/db/update_sql.h"

#include "platform/db/database_error.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/query.h"

namespace zavik::db {

// Skips whitespace, block comments and line comments from the start of the text; the first other
// character means the statement sends something, and an empty text gives true.
bool isOnlyComments(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i).isSpace()) {
      ++i;
    } else if (text.mid(i, 2) == u"/*") {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) return false;  // an unclosed comment is for the server to refuse
      i = end + 2;
    } else if (text.mid(i, 2) == u"--") {
      // A line comment runs to the next line feed, or to the end of the text when none follows.
      const qsizetype end = text.indexOf(u'\n', i);
      i = end < 0 ? text.size() : end + 1;
    } else {
      return false;
    }
  }
  return true;
}

UpdateSql::UpdateSql(QObject* owner) : QObject(owner) {}

StringList& UpdateSql::SQL(UpdateKind kind) {
  // Any kind other than Modify or Insert selects the delete statement.
  return kind == UpdateKind::Modify ? modify_ : kind == UpdateKind::Insert ? insert_ : delete_;
}

const StringList& UpdateSql::SQL(UpdateKind kind) const {
  return kind == UpdateKind::Modify ? modify_ : kind == UpdateKind::Insert ? insert_ : delete_;
}

bool UpdateSql::SendsNothing(UpdateKind kind) const { return isOnlyComments(SQL(kind).Text()); }

StatementRun UpdateSql::runFor(UpdateKind kind, const Query& dataSet, const RowValues& values,
                               const RowValues& oldValues) const {
  StatementRun run;
  run.text = SQL(kind).Text();
  run.origin = dataSet.Name() + u'/' + Name();
  try {
    // A translation error becomes a DatabaseError naming the origin; the error's zero-based
    // position is shown one-based, so position 0 reads as character 1.
    run.translation = oracle::translate(run.text);
  } catch (const oracle::DialectError& error) {
    throw DatabaseError(QStringLiteral("%1: the update statement cannot be translated: %2 (at character %3)")
                            .arg(run.origin, error.description())
                            .arg(error.position() + 1));
  }
  for (const auto& statement : run.translation->statements) {
    for (const QString& name : statement.parameters) {
      // The prefix test ignores case: a parameter OLD_PRICE looks up field PRICE and takes its
      // value from oldValues, while PRICE takes it from values.
      const bool old = name.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
      const Field* field = dataSet.FindField(old ? name.mid(4) : name);
      // A parameter no field answers to stays null, as the code never gave it a value.
      if (!field) continue;
      // The value is picked from the chosen row by the field's index and stored together with the
      // field's data type.
      run.values.insert(name, {field->GetDataType(), (old ? oldValues : values)[field->Index()]});
    }
  }
  return run;
}

}  // namespace zavik::db
