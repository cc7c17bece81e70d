// Screen languages: the catalogues built into the library, the dispatcher switching open
// forms at once, and the grid localizer's INI file.
#include "platform/i18n/lang_dispatcher.h"
#include "platform/i18n/toolkit_localizer.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace zavik {
namespace {

using i18n::LangDispatcher;
using ui::MessageButton;
using ui::MessageKind;

// Each case switches a fresh dispatcher to one language. It then compares the four message titles
// and five button captions, in the order the Case fields name, with that language's catalogue.
TEST(Catalogues, MessageTitlesAndButtonsInEachLanguage) {
  struct Case {
    int language;
    QStringList titles;   // warning, error, information, confirmation
    QStringList buttons;  // yes, no, cancel, abort, ok
  };
  const Case cases[] = {
      {1, {"Advertência", "Erro", "Informação", "Confirmação"}, {"&Sim", "&Não", "Cancela", "&Aborta", "OK"}},
      {2, {"Advertencia", "Error", "Información", "Confirmación"}, {"&Sí", "&No", "Cancela", "&Aborta", "OK"}},
      {3, {"Warning", "Error", "Information", "Confirm"}, {"&Yes", "&No", "Cancel", "&Abort", "OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The dispatcher lives only for this pass, so each case starts from a new one and not from the
    // previous case's language.
    LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(c.language);
    EXPECT_EQ((QStringList{ui::messageTitle(MessageKind::Warning), ui::messageTitle(MessageKind::Error),
                           ui::messageTitle(MessageKind::Information), ui::messageTitle(MessageKind::Confirmation)}),
              c.titles);
    EXPECT_EQ((QStringList{ui::buttonText(MessageButton::Yes), ui::buttonText(MessageButton::No),
                           ui::buttonText(MessageButton::Cancel), ui::buttonText(MessageButton::Abort),
                           ui::buttonText(MessageButton::Ok)}),
              c.buttons);
  }
  // The last pass left language 3 active. Once its dispatcher was destroyed, the warning title is
  // expected to be Portuguese again, the language a new dispatcher starts in.
  EXPECT_EQ(ui::messageTitle(MessageKind::Warning), "Advertência") << "a dispatcher's catalogue goes with it";
}

// A small list screen whose tool bar follows the language, as the screens of the library do.
class ToolBarForm : public QWidget {
 public:
  // Creates three buttons and captions them once for the current language. It then registers
  // retranslateUi so that every later language change captions them again.
  ToolBarForm() {
    auto* layout = new QVBoxLayout(this);
    // Looping over the addresses of the member pointers lets one loop create and lay out all three
    // buttons.
    for (QPushButton** button : {&B_Novo, &B_Exclui, &B_Sair}) {
      *button = new QPushButton(this);
      layout->addWidget(*button);
    }
    // Called before the hook is registered, so a form built while a language is already active
    // shows that language at once, without waiting for a change.
    retranslateUi();
    ui::onLanguageChange(this, [this] { retranslateUi(); });
  }
  QStringList captions() const { return {B_Novo->text(), B_Exclui->text(), B_Sair->text()}; }

  QPushButton* B_Novo = nullptr;
  QPushButton* B_Exclui = nullptr;
  QPushButton* B_Sair = nullptr;

 private:
  // The context and the Portuguese source texts are the keys looked up in the catalogues. A key
  // with no entry keeps its source text.
  void retranslateUi() {
    B_Novo->setText(QCoreApplication::translate("TF_EntryGrid5", "&Novo"));
    B_Exclui->setText(QCoreApplication::translate("TF_EntryGrid5", "&Exclui"));
    B_Sair->setText(QCoreApplication::translate("TF_EntryGrid5", "&Sair"));
  }
};

// Two shown forms, plus one hidden and one made later, must follow each setActiveLanguage call
// with no call made on any form.
TEST(LangDispatcher, SwitchingTheLanguageSwitchesEveryOpenFormAtOnce) {
  LangDispatcher dispatcher;
  QSignalSpy changed(&dispatcher, &LangDispatcher::activeLanguageChanged);
  ToolBarForm list, other;
  list.show();
  other.show();
  // A new dispatcher reports language 1, and the forms start with the Portuguese source captions.
  EXPECT_EQ(dispatcher.activeLanguage(), 1);
  EXPECT_EQ(list.captions(), (QStringList{"&Novo", "&Exclui", "&Sair"}));

  dispatcher.setActiveLanguage(3);
  EXPECT_EQ(list.captions(), (QStringList{"&New", "&Delete", "E&xit"}));
  EXPECT_EQ(other.captions(), (QStringList{"&New", "&Delete", "E&xit"}));

  dispatcher.setActiveLanguage(2);
  EXPECT_EQ(list.captions(), (QStringList{"&Nuevo", "&Borra", "&Salir"}));

  dispatcher.setActiveLanguage(1);
  EXPECT_EQ(list.captions(), (QStringList{"&Novo", "&Exclui", "&Sair"}));

  // This form is never shown, so its check below proves that hidden forms are switched too.
  ToolBarForm hidden;  // a form made while another language is active starts in it
  dispatcher.setActiveLanguage(3);
  // Built after the switch to 3, so its English captions come from the constructor's first
  // retranslateUi call.
  ToolBarForm later;
  EXPECT_EQ(later.captions(), (QStringList{"&New", "&Delete", "E&xit"}));
  EXPECT_EQ(hidden.captions(), (QStringList{"&New", "&Delete", "E&xit"}));

  // Four switches were made, to 3, 2, 1 and 3, each away from a different language, and each
  // emitted the signal once.
  EXPECT_EQ(changed.count(), 4);
}

// Language 7 is accepted and reported back, but it has no catalogue, so the source texts show.
// Switching to 3 first proves the English captions are removed, not merely never applied.
TEST(LangDispatcher, NumbersOtherThanTwoAndThreeShowTheSourceTexts) {
  LangDispatcher dispatcher;
  ToolBarForm form;
  dispatcher.setActiveLanguage(3);
  dispatcher.setActiveLanguage(7);
  EXPECT_EQ(dispatcher.activeLanguage(), 7);
  EXPECT_EQ(form.captions(), (QStringList{"&Novo", "&Exclui", "&Sair"}));
  // A number without a catalogue has an empty name.
  EXPECT_EQ(LangDispatcher::languageName(7), "");
  EXPECT_EQ(LangDispatcher::languageName(2), "Spanish");
}

TEST(LangDispatcher, TheDetailFormTextsAreInTheCatalogues) {
  LangDispatcher dispatcher;
  const struct {
    int language;
    const char* remove;
    const char* save;
  } cases[] = {
      {1, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
      {2, "¿Desea borrar el registro?", "Datos modificados. ¿Desea grabar el registro?"},
      {3, "Delete this record?", "Data changed. Save the record?"},
  };
  for (const auto& c : cases) {
    dispatcher.setActiveLanguage(c.language);
    EXPECT_EQ(QCoreApplication::translate("TF_DetailGrid5", "Deseja excluir registro?"), QString::fromUtf8(c.remove));
    EXPECT_EQ(QCoreApplication::translate("TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?"),
              QString::fromUtf8(c.save));
  }
  // The loop ended on language 3, so another caption of the same context must come out in English.
  EXPECT_EQ(QCoreApplication::translate("TF_DetailGrid5", "&Grava"), "&Save") << "every caption in the language";
  dispatcher.setActiveLanguage(1);
}

// ToolkitLocalizer is one shared instance. Each test therefore writes its own INI file into a
// temporary folder, and TearDown deactivates the instance so no loaded file carries into the next
// test.
class ToolkitLocalizerTest : public testing::Test {
 protected:
  void TearDown() override { i18n::ToolkitLocalizer::instance().deactivate(); }

  // Opening for writing creates or truncates the file. A failed open is recorded, but the path is
  // still returned.
  QString write(const QByteArray& content, const QString& name = "traducao.ini") {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  // Languages lists the sections in order: pt_BR is index 0, es is 1 and en is 2. Only es has
  // DateEditToday, and en lacks DateEditClear, which the fallback checks rely on.
  static constexpr char kThreeLanguages[] =
      "[Localizer]\n"
      "Languages=pt_BR,es,en\n"
      "[pt_BR]\n"
      "GridNoDataText=<Nenhum dado>\n"
      "DateEditClear=Limpar\n"
      "[es]\n"
      "GridNoDataText=<Sin datos>\n"
      "DateEditToday=\"Hoy, ahora\"\n"
      "DateEditClear=Borrar, todo\n"
      "[en]\n"
      "GridNoDataText=<No data>\n";

  QTemporaryDir dir_;
};

// Out-of-range indexes are clamped: 9 selects 2, the last of three languages, and -3 selects 0.
TEST_F(ToolkitLocalizerTest, SelectsTheLanguageByItsPlaceInTheFileClamped) {
  const QString path = write(kThreeLanguages);
  auto& localizer = i18n::ToolkitLocalizer::instance();
  const struct {
    int index;
    int selected;
    const char* noData;
  } cases[] = {{1, 1, "<Sin datos>"}, {0, 0, "<Nenhum dado>"}, {9, 2, "<No data>"}, {-3, 0, "<Nenhum dado>"}};
  for (const auto& c : cases) {
    // Each reload of the same file replaces the selection. The second argument to text is the
    // built-in text returned when the selected section has no entry.
    localizer.load(path, c.index);
    EXPECT_TRUE(localizer.isActive());
    EXPECT_EQ(localizer.languageIndex(), c.selected) << c.index;
    EXPECT_EQ(localizer.text(i18n::toolkit_text::kGridNoData, "<No data to display>"), QString::fromUtf8(c.noData));
  }
  localizer.load(path, 1);
  EXPECT_EQ(localizer.languages(), (QStringList{"pt_BR", "es", "en"}));
  // The quoted value comes back without its quotes, keeping its comma and space.
  EXPECT_EQ(localizer.text(i18n::toolkit_text::kDateEditToday, "Today"), "Hoy, ahora");
  // The unquoted value comes back joined by a bare comma, with the space after the comma dropped.
  EXPECT_EQ(localizer.text(i18n::toolkit_text::kDateEditClear, "Clear"), "Borrar,todo");
  localizer.load(path, 2);
  EXPECT_EQ(localizer.text(i18n::toolkit_text::kDateEditClear, "Clear"), "Clear") << "missing entries keep the built-in text";
}

// Without a file the controls still speak the screen language: the library ships the texts.
TEST_F(ToolkitLocalizerTest, WithoutAFileTheLibrarysOwnTextsFollowTheLanguage) {
  auto& localizer = i18n::ToolkitLocalizer::instance();
  // Ensures no earlier file is loaded, so text must come from the library's built-in catalogue for
  // the active screen language.
  localizer.deactivate();
  LangDispatcher dispatcher;
  const struct {
    int language;
    const char* noData;
    const char* today;
  } cases[] = {{1, "<Nenhum dado para exibir>", "Hoje"},
               {2, "<No hay datos para mostrar>", "Hoy"},
               {3, "<No data to display>", "Today"}};
  for (const auto& c : cases) {
    dispatcher.setActiveLanguage(c.language);
    EXPECT_EQ(localizer.text(i18n::toolkit_text::kGridNoData), QString::fromUtf8(c.noData)) << c.language;
    EXPECT_EQ(localizer.text(i18n::toolkit_text::kDateEditToday), QString::fromUtf8(c.today)) << c.language;
  }
  // Index 1 selects es from the file while the dispatcher is still on language 3.
  localizer.load(write(kThreeLanguages), 1);
  EXPECT_EQ(localizer.text(i18n::toolkit_text::kGridNoData), "<Sin datos>") << "the host's file wins";
  localizer.deactivate();
}

// Qt's own texts (an edit box's menu, the print preview) follow the screen language too.
TEST(LangDispatcher, QtsOwnTextsFollowTheLanguage) {
  LangDispatcher dispatcher;
  QStringList undo;
  // Collects Qt's own QLineEdit undo caption once per language.
  for (int language : {1, 2, 3}) {
    dispatcher.setActiveLanguage(language);
    undo << QCoreApplication::translate("QLineEdit", "&Undo");
  }
  EXPECT_NE(undo.at(0), "&Undo") << "Portuguese";
  EXPECT_NE(undo.at(1), "&Undo") << "Spanish";
  // Portuguese and Spanish must differ from each other, not only from the English source.
  EXPECT_NE(undo.at(0), undo.at(1));
  EXPECT_EQ(undo.at(2), "&Undo") << "English is Qt's own";
  dispatcher.setActiveLanguage(1);
}

// A Localizer section with no Languages key gives nothing to select. The supplied fallback is
// therefore returned even though an es section exists.
TEST_F(ToolkitLocalizerTest, AFileWithoutLanguagesLeavesItInactive) {
  auto& localizer = i18n::ToolkitLocalizer::instance();
  localizer.load(write("[Localizer]\n[es]\nGridNoDataText=<Sin datos>\n"), 1);
  EXPECT_FALSE(localizer.isActive());
  EXPECT_EQ(localizer.text(i18n::toolkit_text::kGridNoData, "<No data to display>"), "<No data to display>");
}

TEST_F(ToolkitLocalizerTest, AnUnreadableFileIsAnError) {
  // A folder named like the INI file cannot be read as one, and the second path was never created;
  // both loads must throw LocalizerError.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta.ini"));
  EXPECT_THROW(i18n::ToolkitLocalizer::instance().load(dir_.filePath("pasta.ini"), 1), i18n::LocalizerError);
  EXPECT_THROW(i18n::ToolkitLocalizer::instance().load(dir_.filePath("nenhum.ini"), 1), i18n::LocalizerError);
}

TEST_F(ToolkitLocalizerTest, TheFileBesideTheProgramIsOptional) {
  const QString besideProgram =
      QDir(QCoreApplication::applicationDirPath()).filePath(i18n::ToolkitLocalizer::kFileName);
  // Removed first, so a leftover from an earlier run cannot make the missing-file case load.
  QFile::remove(besideProgram);
  auto& localizer = i18n::ToolkitLocalizer::instance();
  EXPECT_FALSE(localizer.loadBesideExecutable());
  EXPECT_FALSE(localizer.isActive());

  ASSERT_TRUE(QFile::copy(write(kThreeLanguages), besideProgram));
  const bool loaded = localizer.loadBesideExecutable();
  // Removed right after loading and before the checks, so a failed expectation cannot leave the
  // copy beside the program.
  QFile::remove(besideProgram);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(localizer.languageIndex(), 1) << "the second language of the file";
}

}  // namespace
}  // namespace zavik
