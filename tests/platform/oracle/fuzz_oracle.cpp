// libFuzzer target of the dialect layer: random and mutated statements must never crash
// it, an error must point inside the text, and a translation must keep the text of
// every string literal.
//   fuzz_oracle --write-seeds DIR   writes the statement corpus as seed files
//   fuzz_oracle -dict=fuzz_oracle.dict -max_total_time=300 DIR
#include "corpus.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/oracle/oracle_lexer.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void writeSeeds(const char* directory) {
  QDir().mkpath(QString::fromLocal8Bit(directory));
  int n = 0;
  for (const auto& entry : zavik::test::oracle::loadCorpus(zavik::test::oracle::corpusPath())) {
    QFile file(QStringLiteral("%1/seed-%2.sql")
                   .arg(QString::fromLocal8Bit(directory))
                   .arg(++n, 3, 10, QLatin1Char('0')));
    if (file.open(QIODevice::WriteOnly)) file.write(entry.statement.toUtf8());
  }
  std::printf("%d seeds written to %s\n", n, directory);
}

[[noreturn]] void violated(const char* what, const QString& text) {
  std::fprintf(stderr, "property violated: %s\ninput: %s\n", what, text.toUtf8().constData());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (*argc >= 3 && std::strcmp((*argv)[1], "--write-seeds") == 0) {
    writeSeeds((*argv)[2]);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  zavik::db::oracle::Translation translation;
  try {
    translation = zavik::db::oracle::translateUncached(text);
  } catch (const zavik::db::oracle::DialectError& error) {
    if (error.position() < 0 || error.position() > text.size())
      violated("error position outside the text", text);
    return 0;
  }
  QString output;
  for (const auto& statement : translation.statements) output += statement.sql + u'\n';
  zavik::db::oracle::detail::TokenList tokens;
  try {
    tokens = zavik::db::oracle::detail::tokenize(text);
  } catch (const zavik::db::oracle::DialectError&) {
    return 0;  // SET ROLE reads its password as raw text
  }
  for (const auto& token : tokens.tokens) {
    if (token.kind != zavik::db::oracle::detail::TokenKind::String || token.value.isEmpty()) continue;
    if (!output.contains(zavik::db::oracle::detail::quoteString(token.value)))
      violated("a string literal changed or vanished", text);
  }
  return 0;
}
