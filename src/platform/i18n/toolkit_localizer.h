#pragma once
// Translations of the grid and editor controls' own texts (the empty-grid text, the date
// edit's buttons and the like), kept apart from the screens' catalogues. They come from an
// optional INI file beside the host executable, read with QSettings:
//
//   [Localizer]
//   Languages=pt_BR,es,en          ; the languages of the file, counted from 0
//
//   [pt_BR]
//   GridNoDataText=<Nenhum dado para exibir>
//   DateEditClear=Limpar
//
// A value with commas is best quoted ("a, b"); unquoted, the blanks after its commas are
// lost. A control asks text(id) and, while the localizer is inactive or the file has no entry
// for the id, gets the library's own text for it in the screen language (the catalogues of
// translations/ carry them under the context "zavik::i18n::ToolkitLocalizer").
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zavik::i18n {

// Identifiers of the texts our controls ask for.
namespace toolkit_text {
inline constexpr auto kGridNoData = "GridNoDataText";
inline constexpr auto kDateEditClear = "DateEditClear";
inline constexpr auto kDateEditToday = "DateEditToday";
}  // namespace toolkit_text

class LocalizerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ToolkitLocalizer {
 public:
  static inline const QString kFileName = QStringLiteral("traducaodevexpress.ini");

  // The one localizer the controls consult.
  static ToolkitLocalizer& instance();

  // Loads the file and activates the language at `languageIndex` (counted from 0, clamped
  // to the languages the file lists). A file without languages leaves the localizer
  // inactive. Throws LocalizerError when the file cannot be read.
  void load(const QString& path, int languageIndex);

  // The start-up rule: the file beside the running program; a missing file changes
  // nothing and returns false. Language 1 is the second language of the file.
  bool loadBesideExecutable(int languageIndex = 1);

  void deactivate();

  bool isActive() const { return active_; }
  QStringList languages() const { return languages_; }
  int languageIndex() const { return languageIndex_; }

  QString text(const char* id, const QString& builtIn) const;
  // The file's text, else the library's own text in the screen language.
  QString text(const char* id) const;
  // The library's own text for an id, in the screen language; empty for an unknown id.
  static QString builtInText(const char* id);

 private:
  bool active_ = false;
  QStringList languages_;
  int languageIndex_ = -1;
  QHash<QString, QString> texts_;
};

}  // namespace zavik::i18n
