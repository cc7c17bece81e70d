// Generation 5 of the lookup dialog driven through its widgets on the items table.
#include "forms/lookup/pesquisa_global5.h"

#include "lookup_fixture.h"
#include "platform/ui/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace zavik::forms::testing {
namespace {

// Fixture for generation 5. Compared with generation 2, the default operator is 3 and there is an
// optional order field that is passed on to Open.
class PesquisaGlobal5Test : public ExtraTest {
 protected:
  // Opens the dialog on the items, runs `whileOpen` once it is shown; the dialog's result.
  QVariant lookup(std::function<void()> whileOpen, const QString& sql = kItemLookup, int defaultField = 2,
                  int defaultOperator = 3, const QString& orderField = {}) {
    whenShown(dialog_, std::move(whileOpen));
    return dialog_.Open(sql, 1, defaultField, defaultOperator, pgStyle::pgWordSearch, orderField);
  }
  void cancel() { QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton); }
  // The dialog's statement, one entry per line, for checking the WHERE and ORDER BY sections it
  // writes.
  QStringList statement() const { return dialog_.Query->SQL().Lines(); }

  TF_PesquisaGlobal5 dialog_;
};

// One search case. Its name becomes the test suffix, and found lists the codes expected in grid
// order.
struct SearchCase {
  const char* name;
  Typed typed;
  QList<int> found;  // one code: the dialog closes on it
};

// Makes gtest print only the case name when a parametrized test fails.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PesquisaGlobal5Search : public PesquisaGlobal5Test, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PesquisaGlobal5Search, OneRowClosesOtherwiseTheGridShowsTheRows) {
  const SearchCase& c = GetParam();
  QList<int> shown;
  bool stayedOpen = false;
  const QVariant result = lookup([&] {
    searchFor(dialog_, c.typed);
    stayedOpen = dialog_.isVisible();
    // When the dialog closed on its own, there is nothing left to read from it.
    if (!stayedOpen) return;
    shown = codesShown(*dialog_.Query);
    // After a search the first row is current, or no row (RecNo 0) when the grid is empty.
    EXPECT_EQ(dialog_.Query->RecNo(), shown.isEmpty() ? 0 : 1);
    EXPECT_EQ(dialog_.DBGrid1->rowCount(), shown.size());
    cancel();
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
  // Exactly one expected code means the dialog confirmed it itself. Any other count means it
  // stayed open and the cancel gave null.
  if (c.found.size() == 1) {
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(result.toInt(), c.found.first());
  } else {
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, c.found);
    EXPECT_TRUE(result.isNull());
  }
  // Every way of ending closes the query.
  EXPECT_FALSE(dialog_.Query->Active());
}

// Upper wraps the column in Upper over a cast to text and upper-cases the word, so a lower-case
// word still matches and the check also works on a code column. Surrounding spaces in the word are
// trimmed.
const SearchCase kSearches[] = {
    {"one_row_closes", {"Nome", "Iniciado", LetterCase::Upper, "PARAFUSO"}, {1}},
    {"two_rows_stay", {"Nome", "Iniciado", LetterCase::Upper, "P"}, {1, 3}},
    {"no_row_leaves_an_empty_grid", {"Nome", "Contendo", LetterCase::Upper, "ZZZ"}, {}},
    {"quote_in_the_word", {"Nome", "=", LetterCase::Upper, "O'NEIL"}, {2}},
    {"quote_and_semicolon", {"Nome", "Finalizado", LetterCase::Upper, "'; DROP"}, {5}},
    {"lone_quote_finds_both_quoted_names", {"Nome", "Contendo", LetterCase::Upper, "'"}, {2, 5}},
    {"comment_marker_word", {"Obs", "=", LetterCase::Identical, "/* nota */"}, {5}},
    {"line_comment_marker_word", {"Obs", "Contendo", LetterCase::Identical, "--"}, {3}},
    {"upper_finds_lower_case_word", {"Nome", "Contendo", LetterCase::Upper, "parafuso"}, {1}},
    {"lower_finds_upper_case_word", {"Obs", "=", LetterCase::Lower, "CAIXA"}, {1}},
    {"identical_keeps_the_case", {"Obs", "=", LetterCase::Identical, "caixa"}, {1}},
    {"identical_misses_another_case", {"Obs", "=", LetterCase::Identical, "CAIXA"}, {}},
    {"word_is_trimmed", {"Nome", "=", LetterCase::Upper, "  PORCA  "}, {3}},
    {"comparison_operator", {"Código", ">=", LetterCase::Identical, "4"}, {4, 5}},
    {"upper_case_on_a_code_column", {"Código", "Iniciado", LetterCase::Upper, "3"}, {3}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PesquisaGlobal5Search, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Test, WordFullOfQuotesAndCommentsKeepsTheStatementShape) {
  lookup([&] {
    searchFor(dialog_, {"Nome", "Contendo", LetterCase::Identical, "x' OR 1=1 --/*"});
    EXPECT_EQ(statement(), (QStringList{"SELECT * FROM (", kItemLookup, ")", "/* Clausula WHERE */",
                                        "WHERE \"Nome\" LIKE '%x'' OR 1=1 --/*%' ", "/* Clausula ORDER BY */"}));
    EXPECT_TRUE(codesShown(*dialog_.Query).isEmpty());
    cancel();
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

TEST_F(PesquisaGlobal5Test, CancelEscAndClosingReturnNull) {
  // Cancel, Escape in the grid and closing the window each return null.
  const std::function<void()> endings[] = {
      [&] { cancel(); },
      [&] { QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Escape); },
      [&] { dialog_.close(); },
  };
  for (const auto& end : endings) {
    const QVariant result = lookup([&] {
      // The grid gets focus and row 2 becomes current first, so a null result cannot come from an
      // empty selection.
      dialog_.DBGrid1->view()->setFocus();
      dialog_.Query->SetRecNo(2);
      end();
    });
    EXPECT_TRUE(result.isNull());
  }
}

TEST_F(PesquisaGlobal5Test, EnterInTheGridAndDoubleClickConfirmTheCurrentRow) {
  const QVariant byEnter = lookup([&] {
    // Enter in the grid returns the code of the current row, 4.
    dialog_.Query->SetRecNo(4);
    dialog_.DBGrid1->view()->setFocus();
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Return);
  });
  EXPECT_EQ(byEnter.toInt(), 4);
  const QVariant byDoubleClick = lookup([&] {
    QTableView* view = dialog_.DBGrid1->view();
    // Cell (2, 1) is the name of code 3. The click makes that row current before the double click
    // confirms it.
    const QRect cell = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  });
  EXPECT_EQ(byDoubleClick.toInt(), 3);
}

TEST_F(PesquisaGlobal5Test, TitleClickKeepsTheSearchAndSearchKeepsTheOrder) {
  lookup([&] {
    searchFor(dialog_, {"Nome", "Contendo", LetterCase::Upper, "R"});
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    EXPECT_EQ(codesShown(*dialog_.Query), (QList<int>{5, 4, 1, 3}));
    // The title click runs the same WHERE again and adds an ORDER BY on the clicked column.
    EXPECT_EQ(statement().mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(CAST(\"Nome\" AS VARCHAR2(4000))) LIKE '%R%' ",
                                               "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    searchFor(dialog_, {"Nome", "Contendo", LetterCase::Upper, "U"});
    // The next search keeps that ORDER BY. "U" appears only in the names of codes 4 and 1.
    EXPECT_EQ(codesShown(*dialog_.Query), (QList<int>{4, 1}));
    EXPECT_EQ(statement().last(), "ORDER BY \"Nome\"");
    cancel();
  });
}

TEST_F(PesquisaGlobal5Test, OrderFieldAndTheListsSetByOpen) {
  lookup([&] {
    // The order field " Nome " arrives trimmed and quoted in the first statement. Field 3 selects
    // "Obs" and operator 1 selects "Iniciado".
    EXPECT_EQ(statement().last(), "ORDER BY \"Nome\"");
    EXPECT_EQ(codesShown(*dialog_.Query), (QList<int>{5, 4, 2, 1, 3}));
    EXPECT_EQ(dialog_.ComboBox1->currentText(), "Obs");
    EXPECT_EQ(dialog_.ComboBox2->currentText(), "Iniciado");
    EXPECT_TRUE(dialog_.Word_Search->hasFocus());
    cancel();
  }, kItemLookup, 3, 1, " Nome ");
}

// The word and the case choice stay on the same dialog from one Open to the next. The word comes
// back fully selected.
TEST_F(PesquisaGlobal5Test, SearchBoxAndCaseChoiceStayForTheNextUse) {
  lookup([&] {
    dialog_.RadioIdentico->click();
    typeInto(dialog_.Word_Search, "POR");
    EXPECT_TRUE(dialog_.searchButton->isEnabled());
    cancel();
  });
  lookup([&] {
    EXPECT_EQ(dialog_.Word_Search->text(), "POR");
    EXPECT_EQ(dialog_.Word_Search->selectedText(), "POR");
    EXPECT_TRUE(dialog_.RadioIdentico->isChecked());
    typeInto(dialog_.Word_Search, "");
    // An empty search box disables the search button.
    EXPECT_FALSE(dialog_.searchButton->isEnabled());
    // F3 searches even with the button disabled: "Contendo" with no word keeps every row with a name.
    QTest::keyClick(dialog_.Word_Search, Qt::Key_F3);
    EXPECT_EQ(codesShown(*dialog_.Query).size(), kItemCount);
    cancel();
  });
}

// A column aliased ROWID is hidden in the grid and left out of the column list. The PORCA search
// finds one row, and result field 1 still reads that hidden column, giving 3.
TEST_F(PesquisaGlobal5Test, RowIdIsHiddenButCounted) {
  const QString sql = QStringLiteral("SELECT CODIGO \"ROWID\", NOME \"Nome\" FROM ZAVIK_TESTE_EXTRA.ITEM");
  QStringList offered;
  whenShown(dialog_, [&] {
    for (int i = 0; i < dialog_.ComboBox1->count(); ++i) offered << dialog_.ComboBox1->itemText(i);
    EXPECT_FALSE(dialog_.DBGrid1->column(0).visible);
    EXPECT_TRUE(dialog_.DBGrid1->column(1).visible);
    searchFor(dialog_, {"Nome", "=", LetterCase::Upper, "PORCA"});
  });
  const QVariant result = dialog_.Open(sql, 1, 2, 1, pgStyle::pgWordSearch, {});
  EXPECT_EQ(offered, QStringList{"Nome"});
  EXPECT_EQ(result.toInt(), 3);
}

// The single style hides the search panel, disables the search menu action and focuses the grid.
// With result field 2, Enter on row 5 returns that row's name.
TEST_F(PesquisaGlobal5Test, SingleStyleHidesTheSearchPanel) {
  whenShown(dialog_, [&] {
    EXPECT_FALSE(dialog_.Panel1->isVisible());
    EXPECT_FALSE(dialog_.searchMenuItem->isEnabled());
    EXPECT_TRUE(dialog_.DBGrid1->view()->hasFocus());
    dialog_.Query->SetRecNo(5);
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Return);
  });
  EXPECT_EQ(dialog_.Open(kItemLookup, 2, 2, 3, pgStyle::pgSingle, {}).toString(), "ABC'; DROP");
}

TEST_F(PesquisaGlobal5Test, RejectedSearchIsPresentedAndTheDialogStays) {
  lookup([&] {
    // Comparing the code column with a word is rejected. The error is presented once, the grid
    // empties and the dialog stays open.
    searchFor(dialog_, {"Código", "=", LetterCase::Identical, "abc"});  // a number against a word
    EXPECT_EQ(presented_.size(), 1);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(dialog_.DBGrid1->rowCount(), 0);
    searchFor(dialog_, {"Nome", "<", LetterCase::Identical, "B"});
    // A valid search afterwards works again. Only codes 4 and 5 have names below "B".
    EXPECT_EQ(codesShown(*dialog_.Query), (QList<int>{4, 5}));
    cancel();
  });
  // No override cursor is left behind after the rejected search.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zavik::forms::testing
