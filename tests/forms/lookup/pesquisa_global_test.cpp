// Generation 1 of the lookup dialog: the caller's statement with the parameter WordSearch,
// three search modes, and title clicks that alternate the direction.
#include "forms/lookup/pesquisa_global.h"

#include "forms/filter/extra_fixture.h"
#include "platform/ui/data_grid.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zavik::forms::testing {
namespace {

// The typed word reaches the query only through the :WordSearch parameter. The quote cases below
// rely on it staying a bound value, and the title-click test expects this WHERE clause to survive
// reordering.
const QString kWordStatement = QStringLiteral(
    "SELECT CODIGO, NOME FROM ZAVIK_TESTE_EXTRA.ITEM WHERE UPPER(NOME) LIKE :WordSearch");

class PesquisaGlobalTest : public ExtraTest {
 protected:
  // Statement, result column and WordSearch flag are set on the shared dialog before Open.
  // whileOpen does the work while the dialog is up, and Open returns the chosen column or null
  // when cancelled. resultField counts from 1: with 2 the test gets NOME, while GetResults(1)
  // gives CODIGO.
  QVariant lookup(std::function<void()> whileOpen, const QString& sql = kWordStatement, bool wordSearch = true,
                  int resultField = 1) {
    dialog_.Query->SQL().SetText(sql);
    dialog_.ResultField = resultField;
    dialog_.WordSearch = wordSearch;
    whenShown(dialog_, std::move(whileOpen));
    return dialog_.Open();
  }
  // Walks the query from First to Eof, collecting column 0 (CODIGO), so calling it leaves the
  // cursor past the last row.
  QList<int> codes() {
    QList<int> found;
    for (dialog_.Query->First(); !dialog_.Query->Eof(); dialog_.Query->Next())
      found << dialog_.Query->Fields(0)->AsInteger();
    return found;
  }
  // Return in the search box is what runs the search. Because the modes are radio buttons,
  // clicking one is enough to switch away from the previous mode.
  void search(QRadioButton* mode, const QString& word) {
    mode->click();
    typeInto(dialog_.Word_Search, word);
    QTest::keyClick(dialog_.Word_Search, Qt::Key_Return);
  }
  void cancel() { QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton); }
  // Trimmed so the endsWith and equality checks ignore surrounding whitespace.
  QString statement() const { return dialog_.Query->SQL().Text().trimmed(); }

  TF_PesquisaGlobal dialog_;
};

TEST_F(PesquisaGlobalTest, ModesBuildThePatternAndTheWordStaysAParameter) {
  struct Case {
    QRadioButton* TF_PesquisaGlobal::*mode;
    const char* word;
    QList<int> found;
  };
  // " p " still finds {1, 3}, so the word is trimmed before the pattern is built. "o'n" finds only
  // 2 and "'; drop" only 5, so quotes match as plain data. The searches run in order on one open
  // dialog, and each must replace the previous filter rather than narrow it.
  const Case cases[] = {
      {&TF_PesquisaGlobal::RadioConteudo, "r", {1, 3, 4, 5}},
      {&TF_PesquisaGlobal::RadioIniciado, " p ", {1, 3}},
      {&TF_PesquisaGlobal::RadioFinalizado, "a", {3, 4}},
      {&TF_PesquisaGlobal::RadioConteudo, "o'n", {2}},
      {&TF_PesquisaGlobal::RadioConteudo, "'; drop", {5}},
  };
  lookup([&] {
    EXPECT_TRUE(dialog_.Word_Search->hasFocus());
    EXPECT_EQ(codes().size(), kItemCount) << "opens with every row";
    for (const Case& c : cases) {
      search(dialog_.*c.mode, c.word);
      EXPECT_EQ(codes(), c.found) << c.word;
      // After each search the focus moves from the word box to the grid, ready for Return to pick
      // a row.
      EXPECT_TRUE(dialog_.DBGrid1->view()->hasFocus());
    }
    cancel();
  });
  // The fixture's presented_ list must stay empty through all the searches above.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

TEST_F(PesquisaGlobalTest, OkReturnsTheResultFieldAndKeepsTheWholeRow) {
  const QVariant result = lookup([&] {
    search(dialog_.RadioConteudo, "PORCA");
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Return);
  }, kWordStatement, true, 2);
  EXPECT_EQ(result.toString(), "PORCA");
  EXPECT_EQ(dialog_.GetResults(1).toInt(), 3);
  EXPECT_EQ(dialog_.GetResults(2).toString(), "PORCA");
  EXPECT_FALSE(dialog_.Query->Active());

  // Reuses dialog_ from the first lookup: Escape cancels, Open returns null, and GetResults still
  // holds the row picked by the OK above.
  const QVariant cancelled = lookup([&] { QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Escape); });
  EXPECT_TRUE(cancelled.isNull());
  EXPECT_EQ(dialog_.GetResults(2).toString(), "PORCA") << "a cancelled lookup leaves the last results";
}

TEST_F(PesquisaGlobalTest, TitleClicksAlternateTheDirectionAndKeepTheSearch) {
  lookup([&] {
    search(dialog_.RadioConteudo, "r");
    // Worked order: the first click on column 1 sorts by NOME ascending, giving {5, 4, 1, 3}. The
    // second click gives descending and the third ascending again. Column 0 then starts at
    // ascending rather than continuing the alternation. The rebuilt text keeps the parameter
    // clause and appends the order and a marker comment.
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    EXPECT_EQ(codes(), (QList<int>{5, 4, 1, 3}));
    EXPECT_TRUE(statement().endsWith(" where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */"))
        << statement().toStdString();
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    EXPECT_EQ(codes(), (QList<int>{3, 1, 4, 5}));
    EXPECT_TRUE(statement().endsWith("order by \"NOME\" DESC /* ORDER DESC */"));
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    EXPECT_EQ(codes(), (QList<int>{5, 4, 1, 3}));
    Q_EMIT dialog_.DBGrid1->titleClicked(0);
    EXPECT_EQ(codes(), (QList<int>{1, 3, 4, 5}));
    EXPECT_TRUE(statement().endsWith("order by \"CODIGO\" ASC /* ORDER ASC */"));
    // A search after sorting still filters by the parameter and returns in CODIGO order.
    search(dialog_.RadioIniciado, "p");
    EXPECT_EQ(codes(), (QList<int>{1, 3}));
    cancel();
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

TEST_F(PesquisaGlobalTest, RejectedReorderingSaysErroNoFiltroAndKeepsTheStatement) {
  // The first "where" is inside the alias, so the rebuilt text is not a statement.
  const QString sql = QStringLiteral(
      "SELECT CODIGO, NOME NOWHERE FROM ZAVIK_TESTE_EXTRA.ITEM WHERE UPPER(NOME) LIKE :WordSearch");
  lookup([&] {
    search(dialog_.RadioIniciado, "p");
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    // The rejection shows exactly one message, of kind Error. The statement goes back to the exact
    // original text, and the rows of the last search stay.
    EXPECT_EQ(responder_.texts(), QStringList{"Erro no filtro!"});
    EXPECT_EQ(statement(), sql);
    EXPECT_EQ(codes(), (QList<int>{1, 3}));
    cancel();
  }, sql);
  ASSERT_EQ(responder_.shown().size(), 1);
  EXPECT_EQ(responder_.shown().first().kind, ui::MessageKind::Error);
  EXPECT_TRUE(presented_.isEmpty());
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelIsHidden) {
  const QVariant result = lookup([&] {
    EXPECT_FALSE(dialog_.Panel1->isVisible());
    EXPECT_FALSE(dialog_.searchMenuItem->isEnabled());
    // This statement has no :WordSearch and its own ORDER BY. SetRecNo picks the record, and
    // Return confirms it, returning that row's OBS column.
    dialog_.Query->SetRecNo(5);
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Return);
  }, QStringLiteral("SELECT CODIGO, OBS FROM ZAVIK_TESTE_EXTRA.ITEM ORDER BY CODIGO"), false, 2);
  EXPECT_EQ(result.toString(), "/* nota */");
}

}  // namespace
}  // namespace zavik::forms::testing
