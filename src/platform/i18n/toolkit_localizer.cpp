/*
 * Holds one language's texts from an INI file in one process-wide localizer and answers the
 * controls' lookups by id. load checks that the file can be read, clears the previous state, reads
 * the language list and copies every key of the chosen language's group into texts_. Only then is
 * the localizer active. A lookup reads texts_ while active. Otherwise, or for a key the file
 * lacks, it returns a fallback, which for the one-argument text is the built-in Portuguese source
 * translated into the screen language.
 */
#include "platform/i18n/toolkit_localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace zavik::i18n {

namespace {

QStringList languagesListed(const QSettings& file) {
  QStringList names;
  for (const QString& name : file.value(QStringLiteral("Localizer/Languages")).toStringList()) {
    // Names are trimmed and blank entries dropped, so a list read as "pt_BR", " ", "es" keeps two
    // languages.
    if (!name.trimmed().isEmpty()) names << name.trimmed();
  }
  return names;
}

// The texts the controls show when no file says otherwise, in Portuguese; the catalogues
// translate them.
struct BuiltInText {
  const char* id;
  const char* source;
};
// builtInText searches this table in order, so an id missing from it yields an empty text.
// QT_TRANSLATE_NOOP only marks the source for the translation tools, and the translating happens
// in builtInText.
constexpr BuiltInText kBuiltInTexts[] = {
    {toolkit_text::kGridNoData, QT_TRANSLATE_NOOP("zavik::i18n::ToolkitLocalizer", "<Nenhum dado para exibir>")},
    {toolkit_text::kDateEditClear, QT_TRANSLATE_NOOP("zavik::i18n::ToolkitLocalizer", "Limpar")},
    {toolkit_text::kDateEditToday, QT_TRANSLATE_NOOP("zavik::i18n::ToolkitLocalizer", "Hoje")},
};

// QSettings reads an unquoted value with commas as a list; the text is the whole line.
QString textOf(const QVariant& value) {
  // A line read as the list "a", "b" comes back as "a,b".
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

}  // namespace

ToolkitLocalizer& ToolkitLocalizer::instance() {
  static ToolkitLocalizer localizer;
  return localizer;
}

void ToolkitLocalizer::load(const QString& path, int languageIndex) {
  QFileInfo info(path);
  if (!info.isFile() || !info.isReadable())
    throw LocalizerError("cannot read the translation file " + path.toStdString());
  QSettings file(path, QSettings::IniFormat);
  if (file.status() != QSettings::NoError)
    throw LocalizerError("cannot read the translation file " + path.toStdString());

  // Both read checks come before deactivation, so an unreadable file throws and the previous texts
  // stay in use. A readable file without languages leaves the localizer cleared and inactive.
  deactivate();
  languages_ = languagesListed(file);
  if (languages_.isEmpty()) return;

  // With three languages, index 5 selects 2 and -1 selects 0.
  languageIndex_ = std::clamp(languageIndex, 0, int(languages_.size()) - 1);
  file.beginGroup(languages_.at(languageIndex_));
  for (const QString& key : file.childKeys()) texts_.insert(key, textOf(file.value(key)));
  file.endGroup();
  active_ = true;
}

bool ToolkitLocalizer::loadBesideExecutable(int languageIndex) {
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(kFileName);
  // Only a missing file returns false; an existing file that cannot be read throws from load.
  if (!QFileInfo::exists(path)) return false;
  load(path, languageIndex);
  return true;
}

void ToolkitLocalizer::deactivate() {
  active_ = false;
  languages_.clear();
  languageIndex_ = -1;
  texts_.clear();
}

QString ToolkitLocalizer::builtInText(const char* id) {
  for (const BuiltInText& entry : kBuiltInTexts)
    if (qstrcmp(entry.id, id) == 0) return QCoreApplication::translate("zavik::i18n::ToolkitLocalizer", entry.source);
  return {};
}

QString ToolkitLocalizer::text(const char* id) const { return text(id, builtInText(id)); }

QString ToolkitLocalizer::text(const char* id, const QString& builtIn) const {
  if (!active_) return builtIn;
  // Keys match exactly as written in the file, case included.
  return texts_.value(QString::fromLatin1(id), builtIn);
}

}  // namespace zavik::i18n
