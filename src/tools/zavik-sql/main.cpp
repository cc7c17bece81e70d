// zavik-sql: runs Oracle statements through the dataset layer, for people.
//   zavik-sql --translate [FILE]                 print the PostgreSQL translation
//   zavik-sql --db NAME --explain [FILE]         print the server's plan, run nothing
//   zavik-sql --db NAME [--param N=V]... [FILE]  run, print rows as tab-separated text
// Statements end as in SQL*Plus: ';' at the end of a line, or '/' alone on a line.
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/query.h"
#include "tools/zavik-sql/sql_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace zavik;

namespace {

constexpr int kUsageError = 2;

struct Options {
  bool translate = false;
  bool explain = false;
  QString database;
  QList<QPair<QString, QString>> params;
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

void usage() {
  err() << "usage: zavik-sql --translate [FILE]\n"
           "       zavik-sql --db NAME --explain [--param NAME=VALUE]... [FILE]\n"
           "       zavik-sql --db NAME [--param NAME=VALUE]... [FILE]\n";
  err().flush();
}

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
    } else if (argument == u"--explain") {
      options.explain = true;
    } else if (argument == u"--db") {
      const auto name = value();
      if (!name) return std::nullopt;
      options.database = *name;
    } else if (argument == u"--param") {
      const auto pair = value();
      if (!pair || pair->indexOf(u'=') <= 0) return std::nullopt;
      const qsizetype equals = pair->indexOf(u'=');
      options.params.append({pair->left(equals), pair->mid(equals + 1)});
    } else if (argument.startsWith(u"--") || !options.file.isEmpty()) {
      return std::nullopt;
    } else {
      options.file = argument;
    }
  }
  if (options.translate == !options.database.isEmpty()) return std::nullopt;  // exactly one of them
  if (options.explain && options.database.isEmpty()) return std::nullopt;
  return options;
}

std::optional<QString> readScript(const QString& path) {
  QFile file;
  const bool opened = path.isEmpty() ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
  if (!opened) {
    err() << "zavik-sql: cannot read " << path << ": " << file.errorString() << "\n";
    return std::nullopt;
  }
  return QString::fromUtf8(file.readAll());
}

QString where(const tools::ScriptStatement& statement, int number) {
  return QStringLiteral("statement %1 (line %2)").arg(number).arg(statement.line);
}

int translateAll(const QList<tools::ScriptStatement>& statements) {
  for (qsizetype n = 0; n < statements.size(); ++n) {
    const auto& statement = statements.at(n);
    try {
      const db::oracle::Translation translation = db::oracle::translateUncached(statement.text);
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

QString escaped(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'\t', QStringLiteral("\\t"));
  text.replace(u'\n', QStringLiteral("\\n"));
  text.replace(u'\r', QStringLiteral("\\r"));
  return text;
}

// Values as a person reads them and a program parses them: '.' decimals, ISO dates.
QString cellText(const db::Field& field) {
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

bool returnsRows(const QString& text) {
  const auto translation = db::oracle::translate(text);
  if (translation->isBlock || translation->statements.size() != 1) return false;
  const QString sql = translation->statements.first().sql.trimmed();
  return sql.startsWith(u"SELECT", Qt::CaseInsensitive) || sql.startsWith(u"WITH", Qt::CaseInsensitive) ||
         sql.startsWith(u"(", Qt::CaseInsensitive) || sql.startsWith(u"VALUES", Qt::CaseInsensitive);
}

void runOne(db::Query& query, const tools::ScriptStatement& statement, const Options& options, bool separate) {
  query.SQL().SetText(statement.text);
  for (const auto& [name, value] : options.params)
    if (db::Param* param = query.FindParam(name)) param->SetAsString(value);
  if (options.explain) {
    const QStringList plans = query.ExplainPlan();
    if (separate) out() << "\n";
    out() << plans.join(QStringLiteral("\n\n")) << "\n";
    return;
  }
  if (!returnsRows(statement.text)) {
    query.ExecSQL();
    err() << "-- " << query.RowsAffected() << " row(s) affected\n";
    return;
  }
  if (separate) out() << "\n";
  query.Open();
  printRows(query);
  query.Close();
}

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
  if (!options) {
    usage();
    return kUsageError;
  }
  const auto script = readScript(options->file);
  if (!script) return 1;
  const auto statements = tools::splitScript(*script);
  const int status = options->translate ? translateAll(statements) : runAll(statements, *options);
  out().flush();
  err().flush();
  return status;
}
