// zavik-sql: runs Oracle statements through the dataset layer, for people.
//   zavik-sql --translate [FILE]                 print the PostgreSQL translation
//   zavik-sql --check [FILE]                     per statement: translated, or refused and why
//   zavik-sql --db NAME --explain [FILE]         print the server's plan, run nothing
//   zavik-sql --db NAME [--param N=V]... [FILE]  run, print rows as tab-separated text
// A parameter is bound as a screen binds it: --param NAME:TYPE=VALUE with TYPE integer,
// number, date (yyyy-mm-dd [hh:mm:ss]) or text; NAME=VALUE is text. An empty value is a
// null of that type (--param data_inicial:date=).
// Statements end as in SQL*Plus: ';' at the end of a line, or '/' alone on a line.
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/query.h"
#include "tools/zavik-sql/sql_script.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace zavik;

namespace {

// Exit status for a malformed command line. 1 means the script could not be read, or a statement
// was refused or failed.
constexpr int kUsageError = 2;

// A parameter value of the command line, typed as a screen would type it.
struct TypedParam {
  // The parameter is matched by this name through FindParam. A statement that lacks it simply
  // ignores it.
  QString name;
  // The type is set on the parameter even when the value is null.
  db::DataType type = db::DataType::String;
  QVariant value;  // invalid: null
};

// parse leaves exactly one mode set: translate, check, or a database name. explain is accepted
// only together with a database.
struct Options {
  bool translate = false;
  bool check = false;
  bool explain = false;
  QString database;
  QList<TypedParam> params;
  QString file;  // empty: standard input
};

QTextStream& out() {
  static QTextStream stream(stdout);
  return stream;
}

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// Writes the synopsis only; main returns kUsageError.
void usage() {
  err() << "usage: zavik-sql --translate [FILE]\n"
           "       zavik-sql --check [FILE]\n"
           "       zavik-sql --db NAME --explain [--param NAME[:TYPE]=VALUE]... [FILE]\n"
           "       zavik-sql --db NAME [--param NAME[:TYPE]=VALUE]... [FILE]\n"
           "TYPE: integer, number, date (yyyy-mm-dd [hh:mm:ss]) or text (the default);\n"
           "an empty VALUE is a null of that type\n";
  err().flush();
}

// NAME[:TYPE]=VALUE; nullopt (after saying why) when the type or the value is not valid.
std::optional<TypedParam> parseParam(const QString& argument) {
  // `equals <= 0` rejects both a missing '=' and an empty name such as "=5", without printing a
  // message. Only the first '=' splits, so the value may contain more of them.
  const qsizetype equals = argument.indexOf(u'=');
  if (equals <= 0) return std::nullopt;
  const QString left = argument.left(equals);
  const QString text = argument.mid(equals + 1);
  const qsizetype colon = left.indexOf(u':');
  TypedParam param;
  param.name = colon < 0 ? left : left.left(colon);
  // The type is lowercased, so "INTEGER" works. With no ':' the parameter is text.
  const QString type = colon < 0 ? QStringLiteral("text") : left.mid(colon + 1).toLower();
  // Catches a name that is empty before the colon, as in ":integer=5".
  if (param.name.isEmpty()) return std::nullopt;
  auto invalid = [&]() -> std::optional<TypedParam> {
    err() << "zavik-sql: --param " << param.name << ": '" << text << "' is not a valid " << type << "\n";
    return std::nullopt;
  };
  // A text value is kept exactly as given, without trimming. Numbers and dates are trimmed, so
  // "qtd:integer= 7 " gives 7.
  if (type == u"text") {
    param.type = db::DataType::String;
    if (!text.isEmpty()) param.value = text;
  } else if (type == u"integer") {
    param.type = db::DataType::Integer;
    bool ok = true;
    if (!text.isEmpty()) param.value = text.trimmed().toLongLong(&ok);
    if (!ok) return invalid();
  } else if (type == u"number") {
    param.type = db::DataType::Float;
    bool ok = true;
    if (!text.isEmpty()) param.value = text.trimmed().toDouble(&ok);
    if (!ok) return invalid();
  } else if (type == u"date") {
    param.type = db::DataType::DateTime;
    if (!text.isEmpty()) {
      // Three forms are tried in order: a space between date and time, a 'T' between them, then a
      // date alone taken as midnight.
      QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!moment.isValid()) moment = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
      if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
      if (!moment.isValid()) return invalid();
      param.value = moment;
    }
  } else {
    err() << "zavik-sql: --param " << param.name << ": unknown type '" << type
          << "' (integer, number, date or text)\n";
    return std::nullopt;
  }
  return param;
}

// Index 0 is the program name. The first non-flag argument is the file, and a second one or an
// unknown flag is rejected. --param accumulates, and a repeated --db keeps the last name.
std::optional<Options> parse(const QStringList& arguments) {
  Options options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    auto value = [&]() -> std::optional<QString> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments.at(++i);
    };
    if (argument == u"--translate") {
      options.translate = true;
    } else if (argument == u"--check") {
      options.check = true;
    } else if (argument == u"--explain") {
      options.explain = true;
    } else if (argument == u"--db") {
      const auto name = value();
      if (!name) return std::nullopt;
      options.database = *name;
    } else if (argument == u"--param") {
      const auto text = value();
      if (!text) return std::nullopt;
      const auto param = parseParam(*text);
      if (!param) return std::nullopt;
      options.params.append(*param);
    } else if (argument.startsWith(u"--") || !options.file.isEmpty()) {
      return std::nullopt;
    } else {
      options.file = argument;
    }
  }
  // "--translate --db x" counts 2 and no mode counts 0; both give usage.
  if (int(options.translate) + int(options.check) + int(!options.database.isEmpty()) != 1)
    return std::nullopt;  // exactly one of them
  if (options.explain && options.database.isEmpty()) return std::nullopt;
  return options;
}

std::optional<QString> readScript(const QString& path) {
  QFile file;
  // An empty path reads standard input, and an error message then shows an empty name.
  const bool opened = path.isEmpty() ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
  if (!opened) {
    err() << "zavik-sql: cannot read " << path << ": " << file.errorString() << "\n";
    return std::nullopt;
  }
  return QString::fromUtf8(file.readAll());
}

// Statements are numbered from 1. The line is the one splitScript recorded for the statement.
QString where(const tools::ScriptStatement& statement, int number) {
  return QStringLiteral("statement %1 (line %2)").arg(number).arg(statement.line);
}

// Stops at the first refused statement with status 1, after flushing what was translated so far.
// Each output statement lists its placeholders $1, $2 and so on, with the bind names they replace.
int translateAll(const QList<tools::ScriptStatement>& statements) {
  for (qsizetype n = 0; n < statements.size(); ++n) {
    const auto& statement = statements.at(n);
    try {
      const db::oracle::Translation translation = db::oracle::translateUncached(statement.text);
      // error.position() is zero-based, so 1 is added for the user.
      out() << "-- " << where(statement, static_cast<int>(n + 1)) << (translation.isBlock ? ", block" : "") << "\n";
      for (const auto& translated : translation.statements) {
        out() << translated.sql << ";\n";
        for (qsizetype i = 0; i < translated.parameters.size(); ++i)
          out() << "-- $" << (i + 1) << " = :" << translated.parameters.at(i) << "\n";
      }
    } catch (const db::oracle::DialectError& error) {
      out().flush();
      err() << "zavik-sql: " << where(statement, static_cast<int>(n + 1)) << ": " << error.description()
            << " (at character " << (error.position() + 1) << ")\n";
      return 1;
    }
  }
  return 0;
}

// Every statement is tried; the exit status is 1 when any was refused.
int checkAll(const QList<tools::ScriptStatement>& statements) {
  // Refused statements are counted so the summary can report translated as the total minus
  // refused.
  int refused = 0;
  for (qsizetype n = 0; n < statements.size(); ++n) {
    const auto& statement = statements.at(n);
    out() << where(statement, static_cast<int>(n + 1)) << ": ";
    try {
      db::oracle::translateUncached(statement.text);
      out() << "translated\n";
    } catch (const db::oracle::DialectError& error) {
      ++refused;
      out() << "refused: " << error.description() << " (at character " << (error.position() + 1) << ")\n";
    }
  }
  out() << statements.size() - refused << " translated, " << refused << " refused\n";
  return refused > 0 ? 1 : 0;
}

// Backslashes are doubled first; otherwise the backslash added for a tab would be doubled too. A
// tab becomes the two characters "\t", and a literal backslash-t in the data becomes "\\t". This
// keeps one row per line and one cell per tab.
QString escaped(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'\t', QStringLiteral("\\t"));
  text.replace(u'\n', QStringLiteral("\\n"));
  text.replace(u'\r', QStringLiteral("\\r"));
  return text;
}

// Values as a person reads them and a program parses them: '.' decimals, ISO dates.
QString cellText(const db::Field& field) {
  // A null prints as an empty cell, which looks the same as an empty string. Only string values
  // are escaped; a Blob prints only its size.
  if (field.IsNull()) return {};
  switch (field.GetDataType()) {
    case db::DataType::Float:
      return db::exactDecimal(field.AsFloat());
    case db::DataType::Integer:
      return QString::number(field.AsInteger());
    case db::DataType::DateTime:
      return field.AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case db::DataType::Blob:
      return QStringLiteral("<%1 bytes>").arg(field.AsBlob().size());
    case db::DataType::Boolean:
      return field.AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return escaped(field.AsString());
  }
}

// A header row of field names comes first, then one line per row. The field names are not escaped.
void printRows(db::Query& query) {
  QStringList header;
  for (int i = 0; i < query.FieldCount(); ++i) header << query.Fields(i)->FieldName();
  out() << header.join(u'\t') << "\n";
  for (query.First(); !query.Eof(); query.Next()) {
    QStringList cells;
    for (int i = 0; i < query.FieldCount(); ++i) cells << cellText(*query.Fields(i));
    out() << cells.join(u'\t') << "\n";
  }
}

// Only a single, non-block statement whose translation starts with SELECT, WITH, '(' or VALUES is
// opened and printed. Every other statement goes to ExecSQL.
bool returnsRows(const QString& text) {
  const auto translation = db::oracle::translate(text);
  if (translation->isBlock || translation->statements.size() != 1) return false;
  const QString sql = translation->statements.first().sql.trimmed();
  return sql.startsWith(u"SELECT", Qt::CaseInsensitive) || sql.startsWith(u"WITH", Qt::CaseInsensitive) ||
         sql.startsWith(u"(", Qt::CaseInsensitive) || sql.startsWith(u"VALUES", Qt::CaseInsensitive);
}

void runOne(db::Query& query, const tools::ScriptStatement& statement, const Options& options, bool separate) {
  // The text is set before the parameters, so FindParam looks at this statement's parameters.
  query.SQL().SetText(statement.text);
  for (const TypedParam& typed : options.params) {
    db::Param* param = query.FindParam(typed.name);
    if (!param) continue;
    param->SetDataType(typed.type);  // a null keeps its type: the server sees it typed
    // An invalid value, from an empty command-line value, clears the parameter to null.
    if (typed.value.isValid())
      param->SetValue(typed.value);
    else
      param->Clear();
  }
  // Plans are printed without executing anything. Several plans are separated by blank lines.
  if (options.explain) {
    const QStringList plans = query.ExplainPlan();
    if (separate) out() << "\n";
    out() << plans.join(QStringLiteral("\n\n")) << "\n";
    return;
  }
  // The affected-row count goes to standard error, so standard output carries only rows and plans.
  if (!returnsRows(statement.text)) {
    query.ExecSQL();
    err() << "-- " << query.RowsAffected() << " row(s) affected\n";
    return;
  }
  // A blank line separates the output of consecutive statements, but none comes before the first.
  // The query is closed after printing because it is reused for the next statement.
  if (separate) out() << "\n";
  query.Open();
  printRows(query);
  query.Close();
}

// One connection and one query serve every statement, with the name given by --db passed as
// "dbname=". The first error stops the run with status 1. Flushing after each statement keeps rows
// ahead of any message on standard error.
int runAll(const QList<tools::ScriptStatement>& statements, const Options& options) {
  db::Database database;
  database.SetDatabaseName(QStringLiteral("zavik-sql"));
  database.SetParams({QStringLiteral("dbname=") + options.database});
  db::Query query;
  query.SetName(QStringLiteral("zavik-sql"));
  query.SetDatabase(&database);
  for (qsizetype n = 0; n < statements.size(); ++n) {
    try {
      runOne(query, statements.at(n), options, n > 0);
      out().flush();
    } catch (const db::DatabaseError& error) {
      out().flush();
      err() << "zavik-sql: " << where(statements.at(n), static_cast<int>(n + 1)) << ": "
            << (error.isServerError() ? error.sqlState() + QStringLiteral(": ") : QString()) << error.message() << "\n";
      return 1;
    } catch (const db::oracle::DialectError& error) {
      out().flush();
      err() << "zavik-sql: " << where(statements.at(n), static_cast<int>(n + 1)) << ": " << error.description()
            << " (at character " << (error.position() + 1) << ")\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const auto options = parse(application.arguments());
  // Invalid options give usage and status 2. An unreadable script gives 1. Otherwise the status is
  // the one the chosen mode returns.
  if (!options) {
    usage();
    return kUsageError;
  }
  const auto script = readScript(options->file);
  if (!script) return 1;
  const auto statements = tools::splitScript(*script);
  const int status = options->translate ? translateAll(statements)
                     : options->check   ? checkAll(statements)
                                        : runAll(statements, *options);
  out().flush();
  err().flush();
  return status;
}
