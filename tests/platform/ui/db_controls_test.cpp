// Data-aware controls on a real dataset: what they show, when they write, how leaving
// them can be refused, and which keys they leave to the form.
#include "platform/ui/db_controls.h"

#include "platform/i18n/lang_dispatcher.h"

#include "platform/ui/control_exit.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/message_service.h"
#include "support/qt_printers.h"
#include "ui_db_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace zavik::ui::testing {
namespace {

using db::DataSetState;

// A form that records the keys that reach it.
class Form : public QWidget {
 public:
  // The layout created here is parented to the form, and it is the one add() reaches through
  // layout().
  Form() { new QVBoxLayout(this); }
  template <typename Control>
  Control* add(Control* control) {
    layout()->addWidget(control);
    // A child added to a widget that is already visible stays hidden until shown. This matters for
    // controls added after showForm has run.
    if (isVisible()) control->show();
    return control;
  }
  // Key codes that got past every control, in arrival order. Tests compare this list to tell the
  // keys a control passes on from the keys it swallows.
  QList<int> keys;

 protected:
  // Only the key code is recorded, and the base handler is not called.
  void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Two edits bound to the same data source. The quantity edit is bound with a lower-case field
// name, while its display format is set through the upper-case one.
class DBEditTest : public UiDbTest {
 protected:
  void SetUp() override {
    UiDbTest::SetUp();
    descricao_ = form_.add(new DBEdit);
    descricao_->setDataSource(&lotes());
    descricao_->setDataField("DESCRICAO");
    // Typed text is upper-cased, so typing "novo lote" is expected to show "NOVO LOTE".
    descricao_->setCharCase(CharCase::Upper);
    quantidade_ = form_.add(new DBEdit);
    quantidade_->setDataSource(&lotes());
    quantidade_->setDataField("quantidade");
    // With this format an unfocused 1234.5 reads "1.234,50". While focused, the edit text "1234,5"
    // is shown instead.
    lote().FieldByName("QUANTIDADE")->SetDisplayFormat("###,##0.00");
    // The form is shown only after both controls are added, so they can take focus and keys.
    showForm(form_);
  }

  // Reads the stored field value rather than a control's text, so tests can tell what has actually
  // been written.
  QVariant value(const char* field) { return lote().FieldByName(field)->Value(); }

  Form form_;
  DBEdit* descricao_ = nullptr;
  DBEdit* quantidade_ = nullptr;
};

// A text longer than its box shows its start: on showing, on leaving and on entering it
// (entering still selects it all, so typing replaces it).
TEST_F(DBEditTest, ALongTextShowsItsStart) {
  // A narrow box makes the posted description overflow, so the cursor position decides which part
  // is visible.
  descricao_->setFixedWidth(60);
  // The record is changed through the dataset, not the control, so the control must refresh itself
  // from the Post.
  lote().Edit();
  lote().FieldByName("DESCRICAO")->SetAsString("PARAFUSOS SEXTAVADOS DE ACO INOX");
  lote().Post();
  EXPECT_EQ(descricao_->cursorPosition(), 0);
  quantidade_->setFocus();
  // Backtab from the quantity edit enters the description edit by keyboard, which is the path that
  // selects the whole text.
  QTest::keyClick(quantidade_, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), descricao_);
  EXPECT_EQ(descricao_->cursorPosition(), 0);
  EXPECT_EQ(descricao_->selectedText(), descricao_->text());
  // Leaving by Tab must reset the cursor to the start again.
  QTest::keyClick(descricao_, Qt::Key_Tab);
  EXPECT_EQ(descricao_->cursorPosition(), 0);
}

// A focused edit shows the raw edit text, and an unfocused one shows the display format. Both
// change as the cursor moves between records.
TEST_F(DBEditTest, ShowsTheDisplayTextAndTheEditTextWhileFocused) {
  quantidade_->setFocus();
  EXPECT_EQ(quantidade_->text(), "1234,5");
  descricao_->setFocus();
  EXPECT_EQ(quantidade_->text(), "1.234,50");
  EXPECT_EQ(descricao_->text(), "PARAFUSOS");
  lote().Next();
  EXPECT_EQ(quantidade_->text(), "10,00");
  EXPECT_EQ(descricao_->text(), "PORCAS");
  lote().Next();
  // The third record's quantity is expected as empty text, not "0,00".
  EXPECT_EQ(quantidade_->text(), "");
  // Once the dataset is closed, the bound edits show no text.
  lote().Close();
  EXPECT_EQ(descricao_->text(), "");
}

// Typing puts the dataset into Edit at once, but the field only receives the text when the control
// is left.
TEST_F(DBEditTest, TypingEditsTheRecordAndLeavingWritesTheField) {
  descricao_->setFocus();
  descricao_->selectAll();
  QTest::keyClicks(descricao_, "novo lote");
  EXPECT_EQ(lote().State(), DataSetState::Edit);
  EXPECT_EQ(descricao_->text(), "NOVO LOTE");
  EXPECT_EQ(value("DESCRICAO"), "PARAFUSOS") << "nothing is written while the user types";
  // Tab both moves the focus and writes the pending description.
  QTest::keyClick(descricao_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), quantidade_);
  EXPECT_EQ(value("DESCRICAO"), "NOVO LOTE");

  quantidade_->selectAll();
  // The comma is the decimal separator, so "2,5" is stored as 2.5. After leaving, it is
  // redisplayed with the format as "2,50".
  QTest::keyClicks(quantidade_, "2,5");
  descricao_->setFocus();
  EXPECT_EQ(value("QUANTIDADE").toDouble(), 2.5);
  EXPECT_EQ(quantidade_->text(), "2,50");
  EXPECT_TRUE(handled_.isEmpty());
}

TEST_F(DBEditTest, ARefusedExitKeepsTheFocusAndTheNextControlIsNotLeft) {
  int quantityExits = 0;
  // The handler reads the field rather than the text. It works only because the field is written
  // before OnExit runs.
  descricao_->OnExit = [this] {
    if (lote().FieldByName("DESCRICAO")->IsNull())
      failValidation("ATENÇÃO! Não foi informada a descrição da Solicitação.", descricao_);
  };
  quantidade_->OnExit = [&] { ++quantityExits; };
  descricao_->setFocus();
  descricao_->selectAll();
  // Backspace over the full selection empties the edit, and the emptied edit is written as a null
  // field.
  QTest::keyClick(descricao_, Qt::Key_Backspace);
  QTest::keyClick(descricao_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), descricao_);
  EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Warning,
                                                       "ATENÇÃO! Não foi informada a descrição da Solicitação."}}));
  EXPECT_TRUE(value("DESCRICAO").isNull()) << "the field is written before the exit handler runs";
  // The focus never settled on the quantity edit, so its exit must not run when the refusal brings
  // the focus back.
  EXPECT_EQ(quantityExits, 0);
  // failValidation shows its warning and then ends without reaching the exception handler.
  EXPECT_TRUE(handled_.isEmpty()) << "the refusal is silent after its message";

  QTest::keyClicks(descricao_, "x");
  QTest::keyClick(descricao_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), quantidade_);
  // Once the description is valid, the Tab passes and no second warning appears.
  EXPECT_EQ(responder_.shown().size(), 1);
  descricao_->setFocus();
  // Leaving the quantity edit normally now runs its exit exactly once.
  EXPECT_EQ(quantityExits, 1);
}

// Text that does not parse is refused before OnExit. Unlike failValidation, the error reaches the
// exception handler with the text in its message.
TEST_F(DBEditTest, TextThatIsNotAValueIsRefusedBeforeTheExitHandler) {
  bool exitRan = false;
  quantidade_->OnExit = [&] { exitRan = true; };
  quantidade_->setFocus();
  quantidade_->selectAll();
  QTest::keyClicks(quantidade_, "abc");
  descricao_->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), quantidade_);
  // The bad text stays selected, so the user can retype it at once.
  EXPECT_EQ(quantidade_->selectedText(), "abc");
  EXPECT_FALSE(exitRan);
  ASSERT_EQ(handled_.size(), 1);
  EXPECT_TRUE(handled_.first().contains("abc")) << handled_.first().toStdString();
  // The field keeps its earlier value because nothing was written.
  EXPECT_EQ(value("QUANTIDADE").toDouble(), 1234.5);
}

TEST_F(DBEditTest, TheFieldOrTheDataSetOrTheControlCanForbidTyping) {
  struct Case {
    const char* name;
    std::function<void()> forbid;
  };
  // Each case applies one restriction of its own kind: field, control, data source setting or
  // dataset state.
  const Case cases[] = {
      {"read-only field", [this] { lote().FieldByName("DESCRICAO")->SetReadOnly(true); }},
      {"read-only control", [this] { descricao_->setReadOnly(true); }},
      {"no automatic edit", [this] { lotes().SetAutoEdit(false); }},
      {"closed dataset", [this] { lote().Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing and reopening drops any Edit state a previous case left behind. The lines that
    // follow then undo every restriction before the current one is applied.
    lote().Close();
    lote().Open();
    lote().FieldByName("DESCRICAO")->SetReadOnly(false);
    lotes().SetAutoEdit(true);
    descricao_->setReadOnly(false);
    c.forbid();
    const QString before = descricao_->text();
    descricao_->setFocus();
    // Both inserting and deleting must be ignored, so the text and the dataset state are checked
    // after both.
    QTest::keyClicks(descricao_, "zz");
    QTest::keyClick(descricao_, Qt::Key_Backspace);
    EXPECT_EQ(descricao_->text(), before);
    EXPECT_NE(lote().State(), DataSetState::Edit);
  }
}

TEST_F(DBEditTest, PostingWritesWhatTheFocusedControlHolds) {
  descricao_->setFocus();
  descricao_->selectAll();
  QTest::keyClicks(descricao_, "lote a");
  // Post is called while the edit still has focus, and it must still pick up the text waiting in
  // the control.
  lote().Post();
  EXPECT_EQ(lote().State(), DataSetState::Browse);
  EXPECT_EQ(value("DESCRICAO"), "LOTE A");

  quantidade_->setFocus();
  quantidade_->selectAll();
  // "1,2,3" does not parse as a number, so this Post is expected to throw.
  QTest::keyClicks(quantidade_, "1,2,3");
  EXPECT_THROW(lote().Post(), std::exception);
  EXPECT_EQ(lote().State(), DataSetState::Edit) << "the record stays in edit after the refused value";
  // The text is kept for correction instead of being reset from the field.
  EXPECT_EQ(quantidade_->text(), "1,2,3");
}

TEST_F(DBEditTest, KeysTheEditDoesNotUseReachTheForm) {
  QList<int> seen;
  // OnKeyDown sees every key first. Returning true swallows the key, and false lets it continue to
  // the form.
  descricao_->OnKeyDown = [&](int key, Qt::KeyboardModifiers) {
    seen << key;
    return key == Qt::Key_F4;  // swallowed
  };
  descricao_->setFocus();
  QTest::keyClick(descricao_, Qt::Key_F3);
  QTest::keyClick(descricao_, Qt::Key_F4);
  QTest::keyClick(descricao_, Qt::Key_Escape);
  EXPECT_EQ(seen, (QList<int>{Qt::Key_F3, Qt::Key_F4, Qt::Key_Escape}));
  // F4 was swallowed by the handler. F3 and Escape, which the edit does not use, reach the form.
  EXPECT_EQ(form_.keys, (QList<int>{Qt::Key_F3, Qt::Key_Escape}));
}

// leaveActiveControl runs the focused control's write and exit the same way a focus change does. A
// refusal comes back to the caller as SilentAbort.
TEST_F(DBEditTest, LeavingTheActiveControlOnRequestRunsItsExit) {
  descricao_->OnExit = [this] {
    if (descricao_->text().isEmpty()) failValidation("Informe a descrição", descricao_);
  };
  descricao_->setFocus();
  descricao_->selectAll();
  // Delete over the full selection leaves the edit empty, which the exit handler refuses.
  QTest::keyClick(descricao_, Qt::Key_Delete);
  EXPECT_THROW(leaveActiveControl(&form_), SilentAbort);
  EXPECT_EQ(QApplication::focusWidget(), descricao_);

  QTest::keyClicks(descricao_, "ok");
  // With valid text the call returns normally, writes the field and leaves no control active.
  leaveActiveControl(&form_);
  EXPECT_EQ(value("DESCRICAO"), "OK");
  EXPECT_EQ(form_.focusWidget() && form_.focusWidget()->hasFocus(), false) << "no control is active afterwards";
  EXPECT_EQ(activeExitControl(&form_), nullptr);
}

// After enterMovesFocus, Return and keypad Enter act like Tab in edits. A memo still uses Return
// to break lines.
TEST_F(DBEditTest, EnterMovesToTheNextControlButBreaksLinesInAMemo) {
  auto* memo = form_.add(new DBMemo);
  memo->setDataSource(&lotes());
  memo->setDataField("USO_INTERNO");
  enterMovesFocus(&form_);
  EXPECT_EQ(memo->toPlainText(), "uso geral");
  descricao_->setFocus();
  QTest::keyClick(descricao_, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), quantidade_);
  // Keypad Enter arrives with KeypadModifier and must move the focus just like Return does.
  QTest::keyClick(quantidade_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), memo);
  // The cursor moves to the end, so the new line is appended after "uso geral".
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "mais");
  EXPECT_EQ(QApplication::focusWidget(), memo);
  // Leaving the memo writes its text, with the line break stored as a newline character.
  descricao_->setFocus();
  EXPECT_EQ(value("USO_INTERNO"), "uso geral\nmais");
  // Every Enter was consumed by a control or turned into a focus move; none reached the form.
  EXPECT_TRUE(form_.keys.isEmpty()) << "Enter was used, not passed on";
}

// ---------------------------------------------------------------------------------------

class ChoiceControlsTest : public UiDbTest {
 protected:
  // The fixture adds an edit to take the focus from the control under test. Each test adds its own
  // control and calls showForm itself.
  void SetUp() override {
    UiDbTest::SetUp();
    other_ = form_.add(new DBEdit);
    other_->setDataSource(&lotes());
    other_->setDataField("DESCRICAO");
  }
  QVariant value(const char* field) { return lote().FieldByName(field)->Value(); }
  // Moving the focus to the other edit makes the control under test run its write and exit.
  void leave() { other_->setFocus(); }

  Form form_;
  DBEdit* other_ = nullptr;
};

TEST_F(ChoiceControlsTest, CheckBoxStoresItsCheckedAndUncheckedValues) {
  auto* prioridade = form_.add(new DBCheckBox("Prioridade Compra"));
  prioridade->setDataSource(&lotes());
  prioridade->setDataField("PRIORIDADE");
  // The checked and unchecked values are given as text. The field is read back as a number, so "1"
  // and "0" are stored as 1 and 0.
  prioridade->setValueChecked("1");
  prioridade->setValueUnchecked("0");
  showForm(form_);
  const bool shown[] = {true, false, false};  // 1, 0, null
  // The third record holds null, which shows as unchecked just like the unchecked value.
  for (bool checked : shown) {
    EXPECT_EQ(prioridade->isChecked(), checked) << lote().RecNo();
    lote().Next();
  }
  lote().First();
  prioridade->setFocus();
  // Space toggles the box and puts the record into Edit at once.
  QTest::keyClick(prioridade, Qt::Key_Space);
  EXPECT_EQ(lote().State(), DataSetState::Edit);
  EXPECT_FALSE(prioridade->isChecked());
  leave();
  EXPECT_EQ(value("PRIORIDADE").toDouble(), 0);
  prioridade->setFocus();
  QTest::keyClick(prioridade, Qt::Key_Space);
  // Toggling back and posting writes 1 without leaving the control.
  lote().Post();
  EXPECT_EQ(value("PRIORIDADE").toDouble(), 1);

  // A read-only box ignores Space: it stays checked, and the dataset remains in Browse after the
  // Post.
  prioridade->setReadOnly(true);
  QTest::keyClick(prioridade, Qt::Key_Space);
  EXPECT_TRUE(prioridade->isChecked());
  EXPECT_EQ(lote().State(), DataSetState::Browse);
}

TEST_F(ChoiceControlsTest, RadioGroupStoresTheValueOfTheChosenItem) {
  auto* tipo = form_.add(new DBRadioGroup("Tipo Solicitação"));
  // The labels and the stored values are paired by position: "Estoque" stores "1", and "Aplicação
  // Direta" stores "2".
  tipo->setItems({"Estoque", "Aplicação Direta"}, {"1", "2"}, 2);
  tipo->setDataSource(&lotes());
  tipo->setDataField("TIPO");
  showForm(form_);
  // A null field selects no item, which is reported as index -1.
  const int shown[] = {0, 1, -1};  // 1, 2, null
  for (int index : shown) {
    EXPECT_EQ(tipo->itemIndex(), index) << lote().RecNo();
    lote().Next();
  }
  lote().First();
  QTest::mouseClick(tipo->button(1), Qt::LeftButton);
  EXPECT_EQ(tipo->itemIndex(), 1);
  // Clicking one item unchecks the others.
  EXPECT_FALSE(tipo->button(0)->isChecked());
  EXPECT_EQ(lote().State(), DataSetState::Edit);
  leave();
  EXPECT_EQ(value("TIPO").toDouble(), 2);

  // A read-only group ignores the click and keeps the second item.
  tipo->setReadOnly(true);
  QTest::mouseClick(tipo->button(0), Qt::LeftButton);
  EXPECT_EQ(tipo->itemIndex(), 1);
}

TEST_F(ChoiceControlsTest, DateEditShowsWritesAndClearsTheDate) {
  auto* data = form_.add(new DBDateEdit);
  data->setDataSource(&lotes());
  data->setDataField("DATA");
  showForm(form_);
  EXPECT_EQ(data->text(), "05/03/2024");
  lote().Next();
  // The second record shows a blank date instead of any placeholder date.
  EXPECT_TRUE(data->isBlank());
  lote().Prior();

  data->setFocus();
  data->lineEdit()->selectAll();
  // Only digits are typed, and "07042024" is read as day, month and year.
  QTest::keyClicks(data->lineEdit(), "07042024");
  leave();
  // The date is stored as a date and time at midnight.
  EXPECT_EQ(value("DATA").toDateTime(), QDateTime(QDate(2024, 4, 7), QTime(0, 0)));

  data->setFocus();
  data->lineEdit()->selectAll();
  // Deleting the whole text clears the date, and leaving stores null without an error.
  QTest::keyClick(data->lineEdit(), Qt::Key_Delete);
  leave();
  EXPECT_TRUE(value("DATA").isNull());
  EXPECT_TRUE(handled_.isEmpty());
}

TEST_F(ChoiceControlsTest, ADateThatDoesNotExistIsRefused) {
  auto* data = form_.add(new DBDateEdit);
  data->setDataSource(&lotes());
  data->setDataField("DATA");
  showForm(form_);
  data->setFocus();
  data->lineEdit()->selectAll();
  // 31 February 2024 does not exist, so leaving must be refused.
  QTest::keyClicks(data->lineEdit(), "31022024");
  leave();
  // The focus stays inside the date edit, on its line edit, which is why the check uses
  // isAncestorOf.
  EXPECT_TRUE(data->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(handled_, QStringList{"'31/02/2024' não é uma data válida"});
  EXPECT_EQ(value("DATA").toDateTime().date(), QDate(2024, 3, 5));

  // The focus is still inside the date edit, so leaving again repeats the refusal. The new message
  // is expected in the wording of the newly active language.
  i18n::LangDispatcher dispatcher;
  dispatcher.setActiveLanguage(3);
  leave();
  EXPECT_EQ(handled_.last(), "'31/02/2024' is not a valid date");
}

TEST_F(ChoiceControlsTest, AnUnboundDateEditMayStayEmpty) {
  auto* inicial = form_.add(new DateEdit);
  bool exitRan = false;
  inicial->OnExit = [&] {
    exitRan = true;
    if (inicial->date().isNull()) inicial->setDate(QDate(2024, 6, 1));  // the server date, say
  };
  showForm(form_);
  EXPECT_TRUE(inicial->isBlank());
  inicial->setFocus();
  // An unbound DateEdit is not refused for being blank. Its exit still runs and may fill in a
  // date.
  leave();
  EXPECT_TRUE(exitRan);
  EXPECT_EQ(inicial->date(), QDate(2024, 6, 1));
  EXPECT_EQ(inicial->text(), "01/06/2024");
}

TEST_F(ChoiceControlsTest, ComboBoxStoresTheChosenText) {
  auto* situacao = form_.add(new DBComboBox);
  situacao->addItems({"A", "F"});
  situacao->setDataSource(&lotes());
  situacao->setDataField("SITUACAO");
  showForm(form_);
  EXPECT_EQ(situacao->currentText(), "A");
  lote().Next();
  EXPECT_EQ(situacao->currentText(), "F");
  lote().Next();
  // The third record's value is not one of the items, so nothing is selected.
  EXPECT_EQ(situacao->currentIndex(), -1);
  lote().First();
  situacao->setFocus();
  // Down selects the next item, "F", and starts editing the record.
  QTest::keyClick(situacao, Qt::Key_Down);
  EXPECT_EQ(lote().State(), DataSetState::Edit);
  leave();
  EXPECT_EQ(value("SITUACAO"), "F");
}

class LookupTest : public ChoiceControlsTest {
 protected:
  void SetUp() override {
    ChoiceControlsTest::SetUp();
    // The query is declared before listSource_. As a result, it is destroyed after the data source
    // that points to it.
    almoxarifados_ = openEditable("Q_Almoxarifado", {"select CODIGO, NOME from ZAVIK_TESTE_UI.ALMOXARIFADO order by CODIGO"});
    listSource_.SetDataSet(almoxarifados_.get());
    // The combo is not bound in the fixture: one test binds it to a field, and the other uses it
    // alone.
    combo_ = form_.add(new DBLookupComboBox);
    combo_->setListSource(&listSource_);
    combo_->setKeyField("CODIGO");
    combo_->setListField("NOME");
  }
  std::unique_ptr<db::Query> almoxarifados_;
  db::DataSource listSource_;
  DBLookupComboBox* combo_ = nullptr;
};

TEST_F(LookupTest, BoundItShowsTheListTextOfTheKeyAndStoresTheChosenKey) {
  combo_->setDataSource(&lotes());
  combo_->setDataField("CODIGO_ALMOXARIFADO");
  showForm(form_);
  EXPECT_EQ(combo_->count(), 3);
  EXPECT_EQ(combo_->currentText(), "CENTRAL");
  lote().Next();
  EXPECT_EQ(combo_->currentText(), "FILIAL");
  EXPECT_EQ(almoxarifados_->RecNo(), 2) << "the list follows the key";
  lote().Next();
  EXPECT_EQ(combo_->currentIndex(), -1);
  lote().First();
  combo_->setFocus();
  // Two presses of Down move from "CENTRAL" to the third item. The list dataset's cursor follows
  // each move.
  QTest::keyClick(combo_, Qt::Key_Down);
  QTest::keyClick(combo_, Qt::Key_Down);
  EXPECT_EQ(combo_->currentText(), "OBRA");
  EXPECT_EQ(almoxarifados_->RecNo(), 3);
  leave();
  // Leaving stores the key of the chosen row, not its text.
  EXPECT_EQ(value("CODIGO_ALMOXARIFADO").toDouble(), 30);
}

TEST_F(LookupTest, AloneItMovesTheListAndReportsTheCloseUp) {
  showForm(form_);
  // setKeyValue alone both shows the row's text and moves the list cursor to that row.
  combo_->setKeyValue(20);
  EXPECT_EQ(combo_->currentText(), "FILIAL");
  EXPECT_EQ(almoxarifados_->RecNo(), 2);
  combo_->setKeyValue(99);
  EXPECT_EQ(combo_->currentIndex(), -1) << "an unknown key shows nothing";
  EXPECT_EQ(almoxarifados_->RecNo(), 2) << "and leaves the list where it was";

  QVariant seenAtCloseUp;
  int closeUps = 0;
  // The handler reads the list dataset's current key. This shows that the list cursor is already
  // on the chosen row when the close-up is reported.
  combo_->OnCloseUp = [&] {
    ++closeUps;
    seenAtCloseUp = almoxarifados_->FieldByName("CODIGO")->Value();
  };
  combo_->setFocus();
  combo_->showPopup();
  QAbstractItemView* list = combo_->view();
  // Keys are sent only after the popup window is exposed, so they reach the list view.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  list->setCurrentIndex(list->model()->index(2, 0));
  QTest::keyClick(list, Qt::Key_Return);
  // The popup closes through the event loop, so the count is polled for up to 2000 ms.
  QTRY_COMPARE_WITH_TIMEOUT(closeUps, 1, 2000);
  EXPECT_EQ(seenAtCloseUp.toDouble(), 30);
  EXPECT_EQ(combo_->keyValue().toDouble(), 30);

  combo_->showPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // Escape closes the popup without choosing. The close-up is still reported, and the key stays
  // 30.
  QTest::keyClick(list, Qt::Key_Escape);
  QTRY_COMPARE_WITH_TIMEOUT(closeUps, 2, 2000);
  // The short wait lets any duplicate close-up arrive before the count is checked.
  QTest::qWait(20);
  EXPECT_EQ(closeUps, 2) << "one close-up per closing";
  EXPECT_EQ(combo_->keyValue().toDouble(), 30);
}

// A label has no focus or editing of its own. It must follow the field's display text through
// edits, cancels and record moves.
TEST_F(ChoiceControlsTest, TextLabelFollowsItsField) {
  auto* label = form_.add(new DBText);
  label->setDataSource(&lotes());
  label->setDataField("QUANTIDADE");
  lote().FieldByName("QUANTIDADE")->SetDisplayFormat("#,0.00;-#,0.00");
  lote().First();
  EXPECT_EQ(label->text(), "1.234,50");
  lote().Edit();
  // The changed value shows while the record is still in Edit, before any Post.
  lote().FieldByName("QUANTIDADE")->SetAsFloat(-3);
  EXPECT_EQ(label->text(), "-3,00");
  // Cancel restores the label to the stored value.
  lote().Cancel();
  EXPECT_EQ(label->text(), "1.234,50");
  lote().Last();
  EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace zavik::ui::testing
