#include "platform/db/oracle/oracle_dialect.h"

#include "platform/db/oracle/oracle_lexer.h"
#include "platform/db/oracle/oracle_translator.h"

#include <unordered_map>

namespace zavik::db::oracle {
namespace {

// Hashes a sample of the text (its length, both ends and evenly spaced characters):
// statements are long and differ in many places, and a look-up must stay far below a
// microsecond. Equal samples are told apart by the full comparison of the map.
struct SampledHash {
  size_t operator()(const QString& text) const noexcept {
    const qsizetype n = text.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    size_t h = 1469598103934665603ull ^ size_t(n);
    auto mix = [&h](char16_t c) { h = (h ^ c) * 1099511628211ull; };
    if (n <= 128) {
      for (qsizetype i = 0; i < n; ++i) mix(data[i]);
      return h;
    }
    for (qsizetype i = 0; i < 32; ++i) mix(data[i]);
    for (qsizetype i = n - 32; i < n; ++i) mix(data[i]);
    const qsizetype stride = (n - 64) / 64;
    for (qsizetype i = 32; i < n - 32; i += stride) mix(data[i]);
    return h;
  }
};

// Texts the program builds from user input (filters, look-ups) are many; the cache is
// emptied when it grows past this, and refills with the statements still in use.
constexpr size_t kCacheLimit = 4096;

using Cache = std::unordered_map<QString, std::shared_ptr<const Translation>, SampledHash>;

Cache& cache() {
  thread_local Cache perThread;
  return perThread;
}

}  // namespace

DialectError::DialectError(const QString& message, qsizetype position)
    : std::runtime_error(QStringLiteral("%1 (at position %2)").arg(message).arg(position).toStdString()),
      description_(message),
      position_(position) {}

QString DialectError::message() const { return QString::fromStdString(what()); }

Translation translateUncached(const QString& oracleText) {
  // PostgreSQL's text cannot hold the character 0, and the statement would be cut there.
  const qsizetype nul = oracleText.indexOf(QChar(0));
  if (nul >= 0) throw DialectError(QStringLiteral("the statement contains a NUL character (code 0)"), nul);
  Translation translation;
  if (detail::translateSetRole(oracleText, translation)) return translation;
  return detail::Translator(oracleText).run();
}

std::shared_ptr<const Translation> translate(const QString& oracleText) {
  Cache& c = cache();
  const auto found = c.find(oracleText);
  if (found != c.end()) return found->second;
  auto translation = std::make_shared<const Translation>(translateUncached(oracleText));
  if (c.size() >= kCacheLimit) c.clear();
  c.emplace(oracleText, translation);
  return translation;
}

qsizetype cachedTranslationCount() { return qsizetype(cache().size()); }

void clearTranslationCache() { cache().clear(); }

}  // namespace zavik::db::oracle
