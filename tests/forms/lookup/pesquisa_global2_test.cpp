// Generation 2 of the lookup dialog: no single-row confirmation, "Contendo" first, ROWID
// shown, and the search button always enabled.
#include "forms/lookup/pesquisa_global2.h"

#include "lookup_fixture.h"
#include "platform/ui/data_grid.h"

#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace zavik::forms::testing {
namespace {

// Fixture for the generation-2 dialog. The result comes back only after the dialog is closed, so
// each test checks the open dialog inside the callback that whenShown registers.
class PesquisaGlobal2Test : public ExtraTest {
 protected:
  // In this generation operator 1 is the first entry, "Contendo", and test 104 shows that 3 is
  // "Finalizado". Field 2 and operator 1 are only defaults that a test can override.
  QVariant lookup(std::function<void()> whileOpen, const QString& sql = kItemLookup, int defaultField = 2,
                  int defaultOperator = 1) {
    whenShown(dialog_, std::move(whileOpen));
    // Every test here passes the result field 1 and the word-search style to Open.
    return dialog_.Open(sql, 1, defaultField, defaultOperator, pgStyle::pgWordSearch);
  }
  void TearDown() override {
    // presented_ collects each error the screens presented. If any text is left, the test fails
    // and prints all of them, one per line.
    EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
    ExtraTest::TearDown();
  }

  TF_PesquisaGlobal2 dialog_;
};

TEST_F(PesquisaGlobal2Test, OneRowFoundStaysOpenUntilConfirmed) {
  const QVariant result = lookup([&] {
    EXPECT_EQ(dialog_.ComboBox2->currentText(), "Contendo");
    EXPECT_TRUE(dialog_.searchButton->isEnabled());
    EXPECT_EQ(dialog_.searchButton->objectName(), "B_Pesquisa");
    // The empty column and operator keep the defaults from Open. "o'n", upper-cased, matches the
    // one row with code 2, yet the dialog stays open.
    searchFor(dialog_, {"", "", LetterCase::Upper, "o'n"});
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(codesShown(*dialog_.Query), QList<int>{2});
    EXPECT_TRUE(dialog_.DBGrid1->view()->hasFocus()) << "Enter in the search box moves to the grid";
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Return);
  });
  EXPECT_EQ(result.toInt(), 2);
}

TEST_F(PesquisaGlobal2Test, DefaultOperatorThreeIsFinalizado) {
  lookup([&] {
    EXPECT_EQ(dialog_.ComboBox2->currentText(), "Finalizado");
    QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton);
  }, kItemLookup, 2, 3);
}

TEST_F(PesquisaGlobal2Test, RowIdIsShownAndOffered) {
  const QString sql = QStringLiteral("SELECT CODIGO \"ROWID\", NOME \"Nome\" FROM ZAVIK_TESTE_EXTRA.ITEM");
  const QVariant result = lookup([&] {
    EXPECT_EQ(dialog_.ComboBox1->count(), 2);
    EXPECT_TRUE(dialog_.DBGrid1->column(0).visible);
    // The rows come in code order, so row 4 is code 4. OK returns the column aliased ROWID, which
    // this generation shows in the grid and offers in the column list.
    dialog_.Query->SetRecNo(4);
    QTest::mouseClick(dialog_.B_OK, Qt::LeftButton);
  }, sql);
  EXPECT_EQ(result.toInt(), 4);
}

TEST_F(PesquisaGlobal2Test, SearchAfterTitleClickKeepsTheOrderAndCancelGivesNull) {
  const QVariant result = lookup([&] {
    // Clicking title 1 sorts by name. The search that follows keeps that order, so the codes come
    // as 5, 4, 1, 3 rather than in code order.
    Q_EMIT dialog_.DBGrid1->titleClicked(1);
    searchFor(dialog_, {"Nome", "Contendo", LetterCase::Upper, "r"});
    EXPECT_EQ(codesShown(*dialog_.Query), (QList<int>{5, 4, 1, 3}));
    QTest::keyClick(dialog_.DBGrid1->view(), Qt::Key_Escape);
  });
  EXPECT_TRUE(result.isNull());
  // Escape gives a null result and also closes the query.
  EXPECT_FALSE(dialog_.Query->Active());
}

}  // namespace
}  // namespace zavik::forms::testing
