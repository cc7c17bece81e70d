#pragma once
// The statement corpus of the library (oracle_corpus.txt beside this file): every
// statement with the routine or screen it belongs to and the types of its parameters.
#include <QHash>
#include <QList>
#include <QString>

namespace zavik::test::oracle {

// How the driver binds a parameter: the PostgreSQL type OID it sends (0 = untyped).
enum class ParameterType : unsigned { Untyped = 0, Binary = 17, Numeric = 1700, Timestamp = 1114 };

struct CorpusEntry {
  QString label;
  QString statement;
  QHash<QString, ParameterType> types;  // upper-case parameter name -> type; others untyped
};

// Reads the corpus file; throws std::runtime_error when it is missing or malformed.
QList<CorpusEntry> loadCorpus(const QString& path);

// The corpus file of the source tree.
QString corpusPath();

}  // namespace zavik::test::oracle
