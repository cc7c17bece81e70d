#pragma once
// The language dispatcher of the library: one active screen language, numbered as the
// host numbers it (1 Portuguese, 2 Spanish, 3 English). Changing it installs the
// matching catalogue, and Qt's own translation of its dialogs and menus (the print preview,
// an edit box's context menu) where the system has one, and every open widget receives
// QEvent::LanguageChange at once.
#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace zavik::i18n {

enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

class LangDispatcher : public QObject {
  Q_OBJECT

 public:
  explicit LangDispatcher(QObject* parent = nullptr);
  ~LangDispatcher() override;

  // The number last set; 1 until someone sets another.
  int activeLanguage() const { return active_; }

  // Accepts any number, as the host hands it over unchecked: 2 and 3 select Spanish and
  // English, every other number shows the source texts (Portuguese). Open widgets have
  // received their LanguageChange event when this returns.
  void setActiveLanguage(int language);

  // "Portuguese", "Spanish", "English"; empty for other numbers.
  static QString languageName(int language);

  // The resource path of the compiled catalogue for a language (":/zavik/translations/...").
  static QString catalogueFor(int language);
  // The file of Qt's own translation for a language ("qtbase_pt_BR"), looked up in Qt's
  // translations folder; empty for English, Qt's own language.
  static QString qtCatalogueFor(int language);

 Q_SIGNALS:
  void activeLanguageChanged(int language);

 private:
  void installCatalogue(int language);
  void removeCatalogue();

  int active_ = Portuguese;
  std::unique_ptr<QTranslator> translator_;
  std::unique_ptr<QTranslator> qtTranslator_;
};

}  // namespace zavik::i18n
