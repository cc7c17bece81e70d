/*
 * Keeps at most one application catalogue and one Qt catalogue installed in the running
 * application, and owns both translators. setActiveLanguage removes the old pair, installs the new
 * one, records the number, delivers the posted LanguageChange events and then emits the signal.
 * The destructor removes whatever is still installed. Each call into QCoreApplication is guarded,
 * so the lookups and the bookkeeping also run without an application object.
 */
#include "platform/i18n/lang_dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <stdexcept>

namespace zavik::i18n {

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher() { removeCatalogue(); }

QString LangDispatcher::languageName(int language) {
  switch (language) {
    case Portuguese: return QStringLiteral("Portuguese");
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return {};
  }
}

QString LangDispatcher::catalogueFor(int language) {
  switch (language) {
    case Spanish: return QStringLiteral(":/zavik/translations/zavik_es.qm");
    case English: return QStringLiteral(":/zavik/translations/zavik_en.qm");
    // Every number other than 2 and 3 lands here, so 0 or 7 load the Portuguese catalogue, even
    // though languageName gives them an empty name.
    default: return QStringLiteral(":/zavik/translations/zavik_pt.qm");
  }
}

QString LangDispatcher::qtCatalogueFor(int language) {
  switch (language) {
    case Spanish: return QStringLiteral("qtbase_es");
    case English: return {};
    default: return QStringLiteral("qtbase_pt_BR");
  }
}

void LangDispatcher::setActiveLanguage(int language) {
  // active_ starts at 1 with nothing installed, so the translator_ test lets a first call with 1
  // still install the Portuguese catalogue.
  if (language == active_ && translator_) return;
  // If installCatalogue throws, the old catalogue is already gone and active_ keeps its previous
  // number.
  removeCatalogue();
  installCatalogue(language);
  active_ = language;
  // QApplication posts LanguageChange to the top-level widgets; deliver them now so the
  // captions of every open form have changed when the caller goes on.
  if (QCoreApplication::instance())
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  Q_EMIT activeLanguageChanged(language);
}

void LangDispatcher::installCatalogue(int language) {
  auto translator = std::make_unique<QTranslator>();
  // The application catalogue is required, and a failed load throws before anything is installed.
  if (!translator->load(catalogueFor(language)))
    throw std::runtime_error("translation catalogue missing for language " + std::to_string(language));
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(translator.get());
  // Ownership moves to translator_ only after installation, which is what removeCatalogue relies
  // on to find and remove it.
  translator_ = std::move(translator);
  // Qt's own texts are a nicety: a system without them keeps Qt's English.
  const QString qtCatalogue = qtCatalogueFor(language);
  auto qtTranslator = std::make_unique<QTranslator>();
  // An empty name (English) or a failed load leaves qtTranslator_ null, and the local translator
  // is destroyed when the scope ends.
  if (!qtCatalogue.isEmpty() && qtTranslator->load(qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(qtTranslator.get());
    qtTranslator_ = std::move(qtTranslator);
  }
}

void LangDispatcher::removeCatalogue() {
  // Each translator is taken out of the application before it is destroyed, Qt's first.
  if (qtTranslator_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(qtTranslator_.get());
  qtTranslator_.reset();
  if (!translator_) return;
  if (QCoreApplication::instance()) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
}

}  // namespace zavik::i18n
