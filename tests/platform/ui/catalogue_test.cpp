// The translation catalogues: every entry of every language finished, the three languages
// listing the same texts, and every text the screens' code asks for present in them. A
// caption left out here shows Portuguese on a Spanish or English screen.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kSourceDir = QStringLiteral(ZAVIK_SOURCE_DIR);
const QStringList kLanguages{QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("en")};

// The folders whose code the catalogues must cover: the framework and the purchase screens.
const QStringList kScannedFolders{QStringLiteral("src/platform"), QStringLiteral("src/forms"),
                                  QStringLiteral("src/purchasing")};

struct Entry {
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty
};

// (context, source) -> its translation, as the file holds it.
using Catalogue = QMap<std::pair<QString, QString>, Entry>;

Catalogue readCatalogue(const QString& path) {
  Catalogue entries;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QString context, source;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const QString type = xml.attributes().value(QStringLiteral("type")).toString();
      entries.insert({context, source}, Entry{xml.readElementText(), type});
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return entries;
}

QString cataloguePath(const QString& language) {
  return QDir(kSourceDir).filePath(QStringLiteral("translations/zavik_%1.ts").arg(language));
}

std::string named(const std::pair<QString, QString>& key) {
  return QString(key.first + QStringLiteral(" / \"") + key.second + u'"').toStdString();
}

TEST(Catalogues, EveryEntryOfEveryLanguageIsFinished) {
  QMap<QString, Catalogue> catalogues;
  for (const QString& language : kLanguages) catalogues.insert(language, readCatalogue(cataloguePath(language)));
  const Catalogue& portuguese = catalogues.value(QStringLiteral("pt"));
  ASSERT_FALSE(portuguese.isEmpty());
  for (const QString& language : kLanguages) {
    const Catalogue& catalogue = catalogues.value(language);
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
      EXPECT_TRUE(it.value().type.isEmpty()) << language.toStdString() << ": " << named(it.key()) << " is "
                                             << it.value().type.toStdString();
      EXPECT_FALSE(it.value().translation.isEmpty()) << language.toStdString() << ": " << named(it.key())
                                                     << " has no translation";
    }
    for (auto it = portuguese.cbegin(); it != portuguese.cend(); ++it)
      EXPECT_TRUE(catalogue.contains(it.key())) << language.toStdString() << " lacks " << named(it.key());
    EXPECT_EQ(catalogue.size(), portuguese.size()) << language.toStdString();
  }
}

// lupdate reads the code as the build's catalogue update does; every text it finds must be
// in each catalogue, finished.
TEST(Catalogues, EveryTextTheScreensAskForHasItsEntry) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString found = scratch.filePath(QStringLiteral("found.ts"));
  QProcess lupdate;
  lupdate.setWorkingDirectory(kSourceDir);
  lupdate.start(QStringLiteral(ZAVIK_LUPDATE),
                QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-recursive")} +
                    kScannedFolders + QStringList{QStringLiteral("-ts"), found});
  ASSERT_TRUE(lupdate.waitForFinished(120000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  const Catalogue asked = readCatalogue(found);
  ASSERT_GT(asked.size(), 50) << "lupdate found the texts of the screens";
  for (const QString& language : kLanguages) {
    const Catalogue catalogue = readCatalogue(cataloguePath(language));
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
      const auto entry = catalogue.constFind(it.key());
      EXPECT_TRUE(entry != catalogue.cend() && entry->type.isEmpty() && !entry->translation.isEmpty())
          << language.toStdString() << ": no finished entry for " << named(it.key());
    }
  }
}

}  // namespace
