// The filter dialog driven through its widgets, on the items table of the fixture.
#include "forms/filter/criteria_memory.h"
#include "forms/filter/filtro_global2.h"

#include "platform/db/statement_trace.h"
#include "platform/db/update_sql.h"
#include "extra_fixture.h"
#include "platform/ui/exceptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavik::forms::testing {
namespace {

using ui::MessageKind;
using ui::ShownMessage;

// The texts are compared whole with what the scripted responder recorded, so the line break pair
// inside kInvalidDate must match the dialog's message character for character.
const QString kInvalidCriteria = QStringLiteral("Erro no Critério de Seleção!");
const QString kInvalidDate = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// A list screen's statement with both markers and an ordering.
const QStringList kItems{QStringLiteral("SELECT CODIGO, NOME, PRECO, DATA, OBS"),
                         QStringLiteral("FROM ZAVIK_TESTE_EXTRA.ITEM"), QStringLiteral("/* Clausula WHERE */"),
                         QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY CODIGO DESC")};
// The last two lines of kItems; every filter must leave them at the end of the statement, after
// any WHERE lines it adds.
const QStringList kOrdering{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY CODIGO DESC")};

// One criteria row as the user fills it in.
struct Typed {
  // The text addRow picks with the keyboard in the row's field list; op is picked the same way in
  // the operator list.
  QString field;
  QString op;
  // An empty value1 or value2 is not typed at all, so the box keeps whatever the operator left in
  // it.
  QString value1{};
  QString value2{};
  QString connector{};  // empty: left as the new row has it
};

// Inserts a row with the navigator's insert button and fills the last row, relying on the new row
// appearing there. The connector, field and operator are chosen before any value is typed because
// the operator decides which value boxes accept text: typing into a box the operator does not use
// leaves it empty.
void addRow(TF_FiltroGlobal2& dialog, const Typed& typed) {
  QTest::mouseClick(dialog.NavInsert, Qt::LeftButton);
  const auto& row = dialog.criteriaRow(dialog.criteriaRowCount() - 1);
  if (!typed.connector.isEmpty()) choose(row.DBComboBox3, typed.connector);
  choose(row.DBComboBox1, typed.field);
  choose(row.DBComboBox2, typed.op);
  if (!typed.value1.isEmpty()) typeInto(row.DBEdit1, typed.value1);
  if (!typed.value2.isEmpty()) typeInto(row.DBEdit2, typed.value2);
}

// Walks the query from First to Eof, so the codes come in the statement's own order (CODIGO DESC
// for kItems, giving 5, 4, 3, 2, 1 unfiltered) and the cursor is left at the end.
QList<int> codes(db::Query& query) {
  QList<int> found;
  for (query.First(); !query.Eof(); query.Next()) found << query.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  return found;
}

// Runs `whileBack` each time the dialog comes back after a refused criterion.
class WhenShownAgain : public QObject {
 public:
  // Installs itself as the dialog's event filter; it has to be built before Filtro is called so
  // that the first Show is counted too.
  WhenShownAgain(TF_FiltroGlobal2& dialog, std::function<void()> whileBack)
      : dialog_(dialog), whileBack_(std::move(whileBack)) {
    dialog.installEventFilter(this);
  }
  // Counts every Show of the dialog, the first one included.
  int showings = 0;

 protected:
  // Only the second and later Show events run whileBack, since whenShown handles the first
  // showing. The callback is queued on a zero timer with the dialog as context, so it runs from
  // the dialog's modal loop once the show has finished; returning false lets the dialog still
  // receive the event.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && ++showings > 1) QTimer::singleShot(0, &dialog_, whileBack_);
    return false;
  }

 private:
  TF_FiltroGlobal2& dialog_;
  std::function<void()> whileBack_;
};

// Every test starts from kItems opened as main_, so an unfiltered run yields all five items
// ordered by CODIGO descending.
class FilterDialogTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    main_ = openQuery(kItems);
  }

  // Runs a filter whose rows are typed in; the dialog ends with OK unless `confirm` is false.
  // When a criterion is refused the dialog comes back: `whileBack` runs in it (by default the
  // user cancels), and `comebacks_` counts it.
  void filterWith(const QList<Typed>& rows, bool confirm = true, std::function<void(TF_FiltroGlobal2&)> whileBack = {}) {
    // A fresh dialog for tests that do not need to look at it afterwards.
    TF_FiltroGlobal2 dialog;
    filterWith(dialog, rows, confirm, std::move(whileBack));
  }
  void filterWith(TF_FiltroGlobal2& dialog, const QList<Typed>& rows, bool confirm = true,
                  std::function<void(TF_FiltroGlobal2&)> whileBack = {}) {
    // Filtro shows the dialog modally and does not return until it closes, so the user's actions
    // are arranged beforehand; the lambdas capture locals by reference and run only while Filtro
    // is executing inside this call.
    whenShown(dialog, [&] {
      for (const Typed& typed : rows) addRow(dialog, typed);
      QTest::mouseClick(confirm ? dialog.B_OK : dialog.B_Cancela, Qt::LeftButton);
    });
    // With the default whileBack the comeback is cancelled, so a refused criterion ends with OK
    // false.
    WhenShownAgain again(dialog, [&] {
      if (whileBack)
        whileBack(dialog);
      else
        QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
    dialog.Filtro(*main_);
    applied_ = dialog.OK;
    // showings includes the first showing: two showings mean one comeback, and a dialog never
    // shown (zero) is clamped to zero rather than -1.
    comebacks_ = std::max(0, again.showings - 1);
  }

  // The lines main_ carries now; compared against kItems to see whether the statement changed.
  QStringList statement() const { return main_->SQL().Lines(); }

  std::unique_ptr<db::Query> main_;
  bool applied_ = false;
  int comebacks_ = 0;
};

// The quote is doubled inside the literal, and only item 2 has that name.
TEST_F(FilterDialogTest, AQuoteInATextValueIsDoubledAndTheFilterWorks) {
  filterWith({{QStringLiteral("NOME"), QStringLiteral("IGUAL"), QStringLiteral("O'NEIL")}});
  EXPECT_TRUE(applied_);
  EXPECT_TRUE(responder_.shown().isEmpty());
  // The WHERE marker is followed by the word WHERE on its own line and one condition line, and the
  // ordering marker and ORDER BY stay last.
  EXPECT_EQ(statement(), (QStringList{kItems[0], kItems[1], QStringLiteral("/* Clausula WHERE */"),
                                      QStringLiteral("WHERE "), QStringLiteral(R"(  "NOME" = 'O''NEIL')")} +
                          kOrdering));
  EXPECT_TRUE(main_->Active());
  EXPECT_EQ(codes(*main_), QList<int>{2});
}

// Hostile values reach the server only inside a literal: the rows found are those whose
// text really is the value, the table keeps its rows, and the ordering still applies.
TEST_F(FilterDialogTest, TypedTextCannotChangeTheStatement) {
  // found lists the codes expected from the fixture's rows, in CODIGO DESC order; an empty list
  // means the value matched no name as literal text.
  struct Case {
    QString op;
    QString value;
    QList<int> found;
  };
  // The last case is split at its commas by DENTRO; only the element PORCA equals a name, that of
  // item 3 as in FilteringTwiceReplacesTheFirstFilter, and the pieces holding quotes and OR stay
  // text inside their literals.
  const QList<Case> cases{
      {QStringLiteral("IGUAL"), QStringLiteral("x' OR '1'='1"), {}},
      {QStringLiteral("IGUAL"), QStringLiteral("'; DELETE FROM ZAVIK_TESTE_EXTRA.ITEM; --"), {}},
      {QStringLiteral("IGUAL"), QStringLiteral("*/ OR 1=1 /*"), {}},
      {QStringLiteral("IGUAL"), QStringLiteral("-- "), {}},
      {QStringLiteral("IGUAL"), QStringLiteral(R"(\' OR 1=1 --)"), {}},
      {QStringLiteral("IGUAL"), QStringLiteral(":CODIGO"), {}},
      {QStringLiteral("IGUAL"), QStringLiteral("ABC'; DROP"), {5}},
      {QStringLiteral("CONTENDO"), QStringLiteral("'"), {5, 2}},
      {QStringLiteral("CONTENDO"), QStringLiteral(";"), {5}},
      {QStringLiteral("DENTRO"), QStringLiteral("PORCA, 'O''NEIL', x') OR ('1'='1"), {3}},
  };
  // The same main_ is filtered by each case in turn, so each filter also replaces the previous
  // one's WHERE lines.
  for (const Case& c : cases) {
    filterWith({{QStringLiteral("NOME"), c.op, c.value}});
    EXPECT_TRUE(applied_) << c.value.toStdString();
    EXPECT_EQ(codes(*main_), c.found) << c.value.toStdString();
    EXPECT_EQ(statement().mid(statement().size() - 2), kOrdering);
  }
  // No case showed a message: every value was accepted as text.
  EXPECT_TRUE(responder_.shown().isEmpty());
  // Counted on the server with a separate query, so a DELETE carried in a value would show as
  // fewer than five rows.
  EXPECT_EQ(value(QStringLiteral(R"(select count(*) from "ZAVIK_TESTE_EXTRA"."ITEM")")), QStringLiteral("5"));
}

// PRECO is a number field: each value here is refused by the dialog, and the trace check below
// shows the typed text never reached the server at all, not even in the test run.
TEST_F(FilterDialogTest, ANumberThatIsNotANumberIsNeverSent) {
  for (const QString& typed : {QStringLiteral("1 OR 1=1"), QStringLiteral("1; DELETE FROM ZAVIK_TESTE_EXTRA.ITEM"),
                               QStringLiteral("1--"), QStringLiteral("1,5")}) {
    // Cleared each pass so shown() holds only this pass's message; the trace recorder is likewise
    // created per pass.
    responder_.clear();
    db::TraceRecorder trace;
    filterWith({{QStringLiteral("PRECO"), QStringLiteral("MAIOR"), typed}});
    EXPECT_FALSE(applied_);
    EXPECT_EQ(comebacks_, 1) << "the dialog came back for a correction";
    EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Error, kInvalidCriteria}}));
    // The refusal leaves the statement and its rows exactly as opened.
    EXPECT_EQ(statement(), kItems);
    EXPECT_EQ(codes(*main_), (QList<int>{5, 4, 3, 2, 1}));
    for (const QString& sent : trace.Texts()) EXPECT_FALSE(sent.contains(typed)) << sent.toStdString();
  }
}

TEST_F(FilterDialogTest, EntreOnADateComparesWithTwoDates) {
  filterWith({{QStringLiteral("DATA"), QStringLiteral("ENTRE"), QStringLiteral("01/01/2020"),
               QStringLiteral("31/01/2020")}});
  EXPECT_TRUE(applied_);
  // Each date goes through TO_DATE with a day-month-year format, so the typed DD/MM/YYYY text is
  // parsed by the server.
  EXPECT_EQ(statement().at(4),
            QStringLiteral(R"(  "DATA" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND TO_DATE('31/01/2020', 'DD-MM-YYYY'))"));
  // 31/01/2020 23:59 lies after the second date, which means its midnight.
  EXPECT_EQ(codes(*main_), QList<int>{1});
}

// Three ways a date is refused: a day that does not exist, a pattern operator on a date field, and
// text after a valid date. Each shows the date message, not the criteria message, and the dialog
// comes back with its row.
TEST_F(FilterDialogTest, AnInvalidDateShowsItsBoxAndBringsTheRowsBack) {
  for (const auto& [op, typed] : {std::pair{QStringLiteral("IGUAL"), QStringLiteral("32/01/2020")},
                                  std::pair{QStringLiteral("INICIADO"), QStringLiteral("01/01/2020")},
                                  std::pair{QStringLiteral("MAIOR"), QStringLiteral("01/01/2020' OR '1'='1")}}) {
    responder_.clear();
    TF_FiltroGlobal2 dialog;
    // Starts at -1 so a dialog that never came back fails the check instead of passing by chance.
    int rowsBack = -1;
    // The dialog is built here rather than inside filterWith so its OK flag can be read once
    // Filtro returns.
    filterWith(dialog, {{QStringLiteral("DATA"), op, typed}}, true, [&](TF_FiltroGlobal2& back) {
      rowsBack = back.criteriaRowCount();
      QTest::mouseClick(back.B_Cancela, Qt::LeftButton);
    });
    EXPECT_EQ(rowsBack, 1) << typed.toStdString();
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Error, kInvalidDate}}));
    EXPECT_EQ(statement(), kItems);
    // RecordCount still equals kItemCount because the query was not reopened with a filter.
    EXPECT_EQ(main_->RecordCount(), kItemCount);
  }
}

// NULO takes no value; the condition ends with a blank after NULL, and only item 2 has no OBS.
TEST_F(FilterDialogTest, NuloLooksForEmptyValues) {
  filterWith({{QStringLiteral("OBS"), QStringLiteral("NULO")}});
  EXPECT_TRUE(applied_);
  EXPECT_EQ(statement().at(4), QStringLiteral(R"(  "OBS" IS NULL )"));
  EXPECT_EQ(codes(*main_), QList<int>{2});
}

TEST_F(FilterDialogTest, RowsAreJoinedByTheirConnectors) {
  // The first row keeps the new row's connector, which is not written out; the later rows' OU and
  // E become OR and AND prefixes on their lines.
  filterWith({{QStringLiteral("PRECO"), QStringLiteral("MAIOR"), QStringLiteral("15")},
              {QStringLiteral("NOME"), QStringLiteral("INICIADO"), QStringLiteral("PAR"), {}, QStringLiteral("OU")},
              {QStringLiteral("CODIGO"), QStringLiteral("DIFERENTE"), QStringLiteral("2"), {}, QStringLiteral("E")}});
  EXPECT_TRUE(applied_);
  EXPECT_EQ(statement().mid(4, 3), (QStringList{QStringLiteral(R"(  "PRECO" > 15)"),
                                                QStringLiteral(R"(OR  "NOME" LIKE 'PAR%')"),
                                                QStringLiteral(R"(AND  "CODIGO" <> 2)")}));
  // AND binds before OR: PRECO > 15 OR (NOME LIKE 'PAR%' AND CODIGO <> 2).
  EXPECT_EQ(codes(*main_), (QList<int>{2, 1}));
}

// The first filter leaves three items; the second must replace its WHERE lines rather than add to
// them, so exactly one WHERE word and one condition remain before the ordering.
TEST_F(FilterDialogTest, FilteringTwiceReplacesTheFirstFilter) {
  filterWith({{QStringLiteral("PRECO"), QStringLiteral("MAIOR"), QStringLiteral("5")}});
  ASSERT_EQ(codes(*main_), (QList<int>{5, 2, 1}));
  filterWith({{QStringLiteral("NOME"), QStringLiteral("IGUAL"), QStringLiteral("PORCA")}});
  EXPECT_TRUE(applied_);
  EXPECT_EQ(statement(), (QStringList{kItems[0], kItems[1], QStringLiteral("/* Clausula WHERE */"),
                                      QStringLiteral("WHERE "), QStringLiteral(R"(  "NOME" = 'PORCA')")} +
                          kOrdering));
  EXPECT_EQ(codes(*main_), QList<int>{3});
}

// Two criteria rows, with only CAMPO set, are put into Q_Criterio before the dialog is shown, and
// the dialog lists them as rows. Deleting both and pressing OK still counts as applying a filter:
// with no rows the WHERE marker and its lines go, and the statement becomes the body plus the
// ordering.
TEST_F(FilterDialogTest, ConfirmingWithEveryRowDeletedRemovesTheFilter) {
  filterWith({{QStringLiteral("PRECO"), QStringLiteral("MAIOR"), QStringLiteral("5")}});
  ASSERT_EQ(main_->RecordCount(), 3);

  TF_FiltroGlobal2 dialog;
  // Q_Criterio must be open before Append.
  dialog.Q_Criterio->Open();
  for (int i = 0; i < 2; ++i) {
    dialog.Q_Criterio->Append();
    dialog.Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->SetAsString(QStringLiteral("NOME"));
    dialog.Q_Criterio->Post();
  }
  whenShown(dialog, [&] {
    EXPECT_EQ(dialog.criteriaRowCount(), 2);
    // Each click deletes the current row, so two clicks empty the list.
    QTest::mouseClick(dialog.NavDelete, Qt::LeftButton);
    QTest::mouseClick(dialog.NavDelete, Qt::LeftButton);
    EXPECT_EQ(dialog.criteriaRowCount(), 0);
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  });
  dialog.Filtro(*main_);
  EXPECT_TRUE(dialog.OK);
  EXPECT_EQ(statement(), (QStringList{kItems[0], kItems[1]} + kOrdering));
  EXPECT_EQ(codes(*main_), (QList<int>{5, 4, 3, 2, 1}));
}

// With Cancel nothing is tried against the server: no statement sent carries the typed value, no
// message appears and the query keeps its five rows.
TEST_F(FilterDialogTest, CancelChangesNothing) {
  db::TraceRecorder trace;
  filterWith({{QStringLiteral("NOME"), QStringLiteral("IGUAL"), QStringLiteral("PORCA")}}, false);
  EXPECT_FALSE(applied_);
  EXPECT_TRUE(responder_.shown().isEmpty());
  EXPECT_EQ(statement(), kItems);
  EXPECT_EQ(main_->RecordCount(), kItemCount);
  for (const QString& sent : trace.Texts()) EXPECT_FALSE(sent.contains(QStringLiteral("PORCA")));
}

// The user's rows survive a refusal: he corrects the value and the filter applies.
TEST_F(FilterDialogTest, ARefusedCriterionKeepsTheRowTheUserTyped) {
  // The first row's value is not a number for CODIGO, so the dialog refuses it and comes back. The
  // callback checks that both rows kept what was typed, retypes the value as 3 and presses OK,
  // giving CODIGO > 3 AND a NOME containing O: only item 5. The criteria message was shown once,
  // for the refusal.
  filterWith({{QStringLiteral("CODIGO"), QStringLiteral("MAIOR"), QStringLiteral("3 OU 4")},
              {QStringLiteral("NOME"), QStringLiteral("CONTENDO"), QStringLiteral("O")}},
             true, [&](TF_FiltroGlobal2& back) {
               ASSERT_EQ(back.criteriaRowCount(), 2);
               EXPECT_EQ(back.criteriaRow(0).DBComboBox1->currentText(), QStringLiteral("CODIGO"));
               EXPECT_EQ(back.criteriaRow(0).DBEdit1->text(), QStringLiteral("3 OU 4"));
               EXPECT_EQ(back.criteriaRow(1).DBEdit1->text(), QStringLiteral("O"));
               typeInto(back.criteriaRow(0).DBEdit1, QStringLiteral("3"));
               QTest::mouseClick(back.B_OK, Qt::LeftButton);
             });
  EXPECT_EQ(comebacks_, 1);
  EXPECT_TRUE(applied_);
  EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Error, kInvalidCriteria}}));
  EXPECT_EQ(codes(*main_), (QList<int>{5}));
}

// The row "−" deletes is the one shown marked: the row the user last worked in.
TEST_F(FilterDialogTest, TheCurrentRowIsMarkedAndIsTheOneDeleted) {
  // Three rows are added and addRow leaves the last one current; clicking into row 0's value box
  // moves the mark there, its panel's background then differing from row 1's.
  TF_FiltroGlobal2 dialog;
  whenShown(dialog, [&] {
    for (const QString& name : {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PRECO")})
      addRow(dialog, {name, QStringLiteral("IGUAL"), QStringLiteral("1")});
    auto marked = [&] {
      QList<int> rows;
      for (int row = 0; row < dialog.criteriaRowCount(); ++row)
        if (dialog.isMarkedCurrent(row)) rows << row;
      return rows;
    };
    EXPECT_EQ(marked(), QList<int>{2}) << "the row just added";
    QTest::mouseClick(dialog.criteriaRow(0).DBEdit1, Qt::LeftButton);
    EXPECT_EQ(marked(), QList<int>{0});
    EXPECT_NE(dialog.criteriaRow(0).panel->palette().color(QPalette::Window),
              dialog.criteriaRow(1).panel->palette().color(QPalette::Window));
    // Deleting removes row 0 (CODIGO), so the NOME row moves up and exactly one row is still
    // marked.
    QTest::mouseClick(dialog.NavDelete, Qt::LeftButton);
    ASSERT_EQ(dialog.criteriaRowCount(), 2);
    EXPECT_EQ(dialog.criteriaRow(0).DBComboBox1->currentText(), QStringLiteral("NOME"));
    EXPECT_EQ(marked().size(), 1);
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  dialog.Filtro(*main_);
}

TEST_F(FilterDialogTest, AStatementTheServerRefusesLeavesTheQueryAsItWas) {
  // A column alias of the select list cannot be used in the WHERE clause.
  const QStringList doubled{QStringLiteral("SELECT CODIGO, PRECO * 2 DOBRO"), QStringLiteral("FROM ZAVIK_TESTE_EXTRA.ITEM"),
                            QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY CODIGO")};
  // This statement has no WHERE marker; the condition on the alias DOBRO is refused by the server
  // in the test run.
  main_ = openQuery(doubled);
  // Moves to the second record so the check at the end can show that the position survives the
  // refusal.
  main_->Next();
  filterWith({{QStringLiteral("DOBRO"), QStringLiteral("IGUAL"), QStringLiteral("40")}});
  EXPECT_FALSE(applied_);
  EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Error, kInvalidCriteria}}));
  EXPECT_EQ(statement(), doubled);
  EXPECT_TRUE(main_->Active());
  // The query is still open and its cursor is where it was before the dialog ran.
  EXPECT_EQ(main_->RecNo(), 2);
}

// The parameter LIMITE sits inside a subquery, so the filter must keep its value in both
// statements it sends.
TEST_F(FilterDialogTest, TheParametersKeepTheirValues) {
  const QStringList limited{QStringLiteral("SELECT CODIGO, NOME, PRECO"),
                            QStringLiteral("FROM (SELECT * FROM ZAVIK_TESTE_EXTRA.ITEM I WHERE I.CODIGO <= :LIMITE) X"),
                            QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                            QStringLiteral("ORDER BY CODIGO")};
  // Built by hand because openQuery takes no parameter values.
  main_ = std::make_unique<db::Query>();
  main_->SetDatabaseName(QStringLiteral("Data_Base"));
  main_->SQL().Assign(limited);
  main_->ParamByName(QStringLiteral("LIMITE"))->SetAsInteger(4);
  main_->Open();
  db::TraceRecorder trace;
  filterWith({{QStringLiteral("PRECO"), QStringLiteral("MAIOR"), QStringLiteral("0")}});
  EXPECT_TRUE(applied_);
  // LIMITE 4 keeps items 1 to 4, PRECO > 0 drops item 3, and ORDER BY CODIGO is ascending here.
  EXPECT_EQ(codes(*main_), (QList<int>{1, 2, 4}));
  // The test run and the reopening both had the value.
  QList<db::TraceEntry> runs;
  // Only the statements reading the fixture's schema are kept; the first is the test run, the
  // second the reopening.
  for (const db::TraceEntry& entry : trace.Entries())
    if (entry.text.contains(QStringLiteral("ZAVIK_TESTE_EXTRA"))) runs << entry;
  ASSERT_EQ(runs.size(), 2);
  for (const db::TraceEntry& entry : runs) {
    ASSERT_EQ(entry.parameters.size(), 1);
    EXPECT_EQ(entry.parameters.at(0).value.toInt(), 4);
  }
  // The test run drops the ordering and, as a WHERE already exists, joins the always-false
  // condition with AND; the reopening keeps the ordering marker and ORDER BY after the condition.
  EXPECT_TRUE(runs.at(0).text.endsWith(QStringLiteral("  \"PRECO\" > 0\nAND 1 = 0\n")));
  EXPECT_TRUE(runs.at(1).text.endsWith(QStringLiteral("  \"PRECO\" > 0\n/* Clausula ORDER BY */\nORDER BY CODIGO\n")));
}

// TestaCriterio is called directly on QryTeste with no criteria rows: it appends WHERE 1 = 0,
// returns true, sends one statement that returns no rows and leaves the query closed.
TEST_F(FilterDialogTest, TheTestRunAddsAnAlwaysFalseCondition) {
  TF_FiltroGlobal2 dialog;
  dialog.QryTeste->SQL().Assign({QStringLiteral("SELECT CODIGO FROM ZAVIK_TESTE_EXTRA.ITEM")});
  db::TraceRecorder trace;
  EXPECT_TRUE(dialog.TestaCriterio(*dialog.QryTeste));  // no criteria rows: WHERE 1 = 0
  EXPECT_FALSE(dialog.QryTeste->Active());
  ASSERT_EQ(trace.Entries().size(), 1);
  EXPECT_TRUE(trace.Entries().at(0).text.endsWith(QStringLiteral("WHERE 1 = 0\n")));
  EXPECT_EQ(trace.Entries().at(0).rowsReturned, 0);

  // A table that does not exist makes it return false while nothing reaches the error presenter,
  // so the failure is reported only through the result.
  dialog.QryTeste->SQL().Assign({QStringLiteral("SELECT CODIGO FROM ZAVIK_TESTE_EXTRA.NADA")});
  EXPECT_FALSE(dialog.TestaCriterio(*dialog.QryTeste));
  EXPECT_TRUE(presented_.isEmpty());
}

// A new row starts with connector E, the first field and IGUAL; the field list holds the five
// columns of kItems, and the grid's viewport shows exactly kVisibleRows rows of kRowHeight.
TEST_F(FilterDialogTest, ANewRowHasTheDefaults) {
  TF_FiltroGlobal2 dialog;
  whenShown(dialog, [&] {
    QTest::mouseClick(dialog.NavInsert, Qt::LeftButton);
    ASSERT_EQ(dialog.criteriaRowCount(), 1);
    const auto& row = dialog.criteriaRow(0);
    EXPECT_EQ(row.DBComboBox3->currentText(), QStringLiteral("E"));
    EXPECT_EQ(row.DBComboBox1->currentText(), QStringLiteral("CODIGO"));  // the first field
    EXPECT_EQ(row.DBComboBox2->currentText(), QStringLiteral("IGUAL"));
    EXPECT_EQ(row.DBComboBox1->count(), 5);
    EXPECT_EQ(dialog.DBCtrlGrid1->viewport()->height(), TF_FiltroGlobal2::kVisibleRows * TF_FiltroGlobal2::kRowHeight);
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  // Cancel closes the dialog, yet Q_Criterio still holds the new row with its defaults.
  dialog.Filtro(*main_);
  EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString(), QStringLiteral("E"));
  EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("CODIGO"));
  EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString(), QStringLiteral("IGUAL"));
}

// Each operator decides which value boxes take text: ENTRE both, IGUAL and MAIOR the first only,
// NULO none. A box the operator does not use is emptied, becomes read-only with a forbidden
// cursor, and ignores typing.
TEST_F(FilterDialogTest, TheValueBoxesFollowTheOperator) {
  TF_FiltroGlobal2 dialog;
  whenShown(dialog, [&] {
    addRow(dialog, {QStringLiteral("NOME"), QStringLiteral("ENTRE"), QStringLiteral("A"), QStringLiteral("M")});
    const auto& row = dialog.criteriaRow(0);
    EXPECT_EQ(row.DBEdit2->text(), QStringLiteral("M"));
    EXPECT_FALSE(row.DBEdit2->isReadOnly());

    choose(row.DBComboBox2, QStringLiteral("IGUAL"));  // the second value goes
    EXPECT_EQ(row.DBEdit1->text(), QStringLiteral("A"));
    EXPECT_TRUE(row.DBEdit2->text().isEmpty());
    typeInto(row.DBEdit2, QStringLiteral("Z"));  // entering the box makes it read-only first
    EXPECT_TRUE(row.DBEdit2->isReadOnly());
    EXPECT_EQ(row.DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(row.DBEdit2->text().isEmpty());

    choose(row.DBComboBox2, QStringLiteral("NULO"));  // both values go
    EXPECT_TRUE(row.DBEdit1->text().isEmpty());
    typeInto(row.DBEdit1, QStringLiteral("B"));
    EXPECT_TRUE(row.DBEdit1->isReadOnly());
    EXPECT_TRUE(row.DBEdit1->text().isEmpty());

    // MAIOR makes the first box editable again, with the text cursor.
    choose(row.DBComboBox2, QStringLiteral("MAIOR"));
    typeInto(row.DBEdit1, QStringLiteral("C"));
    EXPECT_FALSE(row.DBEdit1->isReadOnly());
    EXPECT_EQ(row.DBEdit1->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  // After Cancel Q_Criterio keeps the row's last state: MAIOR, C in VALOR1, and a null VALOR2
  // since IGUAL emptied that box.
  dialog.Filtro(*main_);
  EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString(), QStringLiteral("MAIOR"));
  EXPECT_EQ(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString(), QStringLiteral("C"));
  EXPECT_TRUE(dialog.Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->IsNull());
}

// What the list screen does around the dialog: its criteria memory is copied in, shown in
// the rows, and copied back only when a filter was applied.
TEST_F(FilterDialogTest, TheCriteriaMemoryGoesInAndComesBackOnlyOnOK) {
  // memory plays the list screen's criteria memory: set up by setUpCriteriaQuery with its update
  // object, opened and given one row (E, NOME, CONTENDO, O).
  db::Query memory;
  db::UpdateSql memoryUpdates;
  setUpCriteriaQuery(memory, memoryUpdates);
  memory.Open();
  memory.Append();
  for (const auto& [field, text] : {std::pair{"CONECTOR", "E"}, std::pair{"CAMPO", "NOME"},
                                    std::pair{"OPERADOR", "CONTENDO"}, std::pair{"VALOR1", "O"}})
    memory.FieldByName(QLatin1String(field))->SetAsString(QLatin1String(text));
  memory.Post();

  // Copies memory into the dialog's Q_Criterio, checks the row is shown, adds a PRECO MENOR 10 row
  // and closes with OK or Cancel; memory receives the dialog's rows only when OK is set.
  const auto runWith = [&](bool confirm) {
    TF_FiltroGlobal2 dialog;
    copyCriteria(memory, *dialog.Q_Criterio);
    whenShown(dialog, [&] {
      EXPECT_EQ(dialog.criteriaRowCount(), 1);
      EXPECT_EQ(dialog.criteriaRow(0).DBComboBox2->currentText(), QStringLiteral("CONTENDO"));
      EXPECT_EQ(dialog.criteriaRow(0).DBEdit1->text(), QStringLiteral("O"));
      addRow(dialog, {QStringLiteral("PRECO"), QStringLiteral("MENOR"), QStringLiteral("10")});
      QTest::mouseClick(confirm ? dialog.B_OK : dialog.B_Cancela, Qt::LeftButton);
    });
    dialog.Filtro(*main_);
    if (dialog.OK) copyCriteria(*dialog.Q_Criterio, memory);
  };

  // After Cancel memory still has its single row.
  runWith(false);
  EXPECT_EQ(memory.RecordCount(), 1);
  runWith(true);
  EXPECT_EQ(codes(*main_), (QList<int>{5, 3}));  // an O and a price under 10
  // After OK memory holds both rows, the added one last and with no second value.
  const QList<FilterCriterion> kept = criteriaRows(memory);
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept.at(1), (FilterCriterion{QStringLiteral("E"), QStringLiteral("PRECO"), QStringLiteral("MENOR"),
                                         QStringLiteral("10"), QString()}));
}

}  // namespace
}  // namespace zavik::forms::testing
