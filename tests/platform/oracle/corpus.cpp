#include "corpus.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace zavik::test::oracle {
namespace {

ParameterType parseType(const QString& code, const QString& label) {
  if (code == u"n") return ParameterType::Numeric;
  if (code == u"d") return ParameterType::Timestamp;
  if (code == u"b") return ParameterType::Binary;
  if (code == u"s") return ParameterType::Untyped;
  throw std::runtime_error(
      QString(u"unknown parameter type '" + code + u"' in corpus entry " + label).toStdString());
}

void finish(QList<CorpusEntry>& entries, CorpusEntry& entry, QStringList& lines) {
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) throw std::runtime_error(QString(u"empty corpus entry " + entry.label).toStdString());
  entry.statement = lines.join(u'\n');
  entries.append(entry);
  lines.clear();
}

}  // namespace

QList<CorpusEntry> loadCorpus(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QString(u"cannot read the corpus " + path).toStdString());
  const QStringList fileLines = QString::fromUtf8(file.readAll()).split(u'\n');
  QList<CorpusEntry> entries;
  CorpusEntry entry;
  QStringList lines;
  bool inEntry = false;
  for (const QString& line : fileLines) {
    if (line.startsWith(u"#### ")) {
      if (inEntry) finish(entries, entry, lines);
      inEntry = true;
      entry = CorpusEntry{};
      const QString header = line.mid(5);
      const qsizetype bar = header.indexOf(u'|');
      entry.label = header.left(bar).trimmed();
      if (bar >= 0) {
        const QStringList typings = header.mid(bar + 1).split(u' ', Qt::SkipEmptyParts);
        for (const QString& typing : typings) {
          const qsizetype colon = typing.lastIndexOf(u':');
          if (colon <= 0)
            throw std::runtime_error(QString(u"bad parameter type in " + entry.label).toStdString());
          entry.types.insert(typing.left(colon).toUpper(), parseType(typing.mid(colon + 1), entry.label));
        }
      }
    } else if (inEntry) {
      lines.append(line);
    }
  }
  if (inEntry) finish(entries, entry, lines);
  return entries;
}

QString corpusPath() { return QStringLiteral(ZAVIK_ORACLE_CORPUS); }

}  // namespace zavik::test::oracle
