/*
 * Binds editing widgets to a dataset field through each control's link_, whose OnDataChange and
 * OnStateChange callbacks repaint the widget from the field and whose OnUpdateData writes the
 * widget's value back into it. Before a key, click, wheel turn or calendar pick changes a control,
 * the control asks the link to enter edit. If the link refuses or throws, the input is dropped or
 * the field is shown again. After an accepted change the link is marked modified, so OnUpdateData
 * can write it later. Free helpers read and set read-only on any of the seven data controls,
 * greying the box's base colour and restoring the saved palette afterwards. DBLookupComboBox fills
 * its list from the key and list fields of a second dataset and moves that dataset to the chosen
 * key.
 */
#include "platform/ui/db_controls.h"

#include "platform/i18n/toolkit_localizer.h"
#include "platform/ui/display_format.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

#include "platform/db/query.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace zavik::ui {

namespace {

// CharCase::Normal gives back the text unchanged.
QString applyCase(const QString& text, CharCase charCase) {
  switch (charCase) {
    case CharCase::Upper: return text.toUpper();
    case CharCase::Lower: return text.toLower();
    case CharCase::Normal: break;
  }
  return text;
}

// Runs a step of a Qt entry that may throw; false when it threw (already reported).
bool ask(const std::function<bool()>& step) {
  // allowed starts false, so a step that throws before assigning counts as a refusal.
  bool allowed = false;
  runGuarded([&] { allowed = step(); });
  return allowed;
}

// Whether a key handler swallowed the key.
bool swallowedBy(const KeyDownHandler& handler, const QKeyEvent& event) {
  if (!handler) return false;
  bool swallow = false;
  // A handler that throws counts as having swallowed the key, so the key goes no further.
  if (!runGuarded([&] { swallow = handler(event.key(), event.modifiers()); })) return true;
  return swallow;
}

bool sameValue(const QVariant& a, const QVariant& b) {
  // An invalid value on either side never matches, not even two invalid ones. Two numbers compare
  // by value, so the key 5 matches item data "5.0"; otherwise the texts must be equal.
  if (!a.isValid() || !b.isValid()) return false;
  bool aNumber = false, bNumber = false;
  const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
  if (aNumber && bNumber) return x == y;
  return a.toString() == b.toString();
}

}  // namespace

// Only these keys need the field in edit; navigation keys such as arrows pass through without
// asking the link.
bool isEditingKey(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  for (auto key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                   QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
                   QKeySequence::DeleteCompleteLine})
    if (event.matches(key)) return true;
  const QString text = event.text();
  // A key counts as typing when its text starts with a printable character and Ctrl is not held:
  // 'a' or Shift+A counts, Ctrl+A does not, and keys without text never do.
  return !text.isEmpty() && text.at(0).isPrint() && !event.modifiers().testFlag(Qt::ControlModifier);
}

namespace {

// Dynamic property that keeps a control's own palette while it is shown read-only.
constexpr const char* kEditablePalette = "zavikEditablePalette";

// The look of a read-only box: the window's face colour behind the text.
void showReadOnlyLook(QWidget* control, bool readOnly) {
  if (readOnly) {
    // Only the first switch to read-only saves the palette, so a second call cannot save the
    // greyed palette over the editable one.
    if (!control->property(kEditablePalette).isValid())
      control->setProperty(kEditablePalette, QVariant::fromValue(control->palette()));
    QPalette look = control->palette();
    look.setColor(QPalette::Base, look.color(QPalette::Window));
    control->setPalette(look);
  } else if (const QVariant editable = control->property(kEditablePalette); editable.isValid()) {
    control->setPalette(editable.value<QPalette>());
    control->setProperty(kEditablePalette, QVariant());
  }
}

}  // namespace

// std::nullopt means the widget is none of the data controls, which callers can tell apart from an
// editable one.
std::optional<bool> dataControlReadOnly(const QWidget* control) {
  if (auto* edit = qobject_cast<const DBEdit*>(control)) return edit->isReadOnly();
  if (auto* memo = qobject_cast<const DBMemo*>(control)) return memo->isReadOnly();
  if (auto* date = qobject_cast<const DBDateEdit*>(control)) return date->isReadOnly();
  if (auto* check = qobject_cast<const DBCheckBox*>(control)) return check->isReadOnly();
  if (auto* radio = qobject_cast<const DBRadioGroup*>(control)) return radio->isReadOnly();
  if (auto* combo = qobject_cast<const DBComboBox*>(control)) return combo->isReadOnly();
  if (auto* lookup = qobject_cast<const DBLookupComboBox*>(control)) return lookup->isReadOnly();
  return std::nullopt;
}

// Boxes showing text also get the greyed look, and for the date edit it goes on its inner line.
// Check boxes and radio groups only get the flag. Any other widget is left untouched and gives
// false.
bool setDataControlReadOnly(QWidget* control, bool readOnly) {
  if (auto* edit = qobject_cast<DBEdit*>(control)) {
    edit->setReadOnly(readOnly);
    showReadOnlyLook(edit, readOnly);
  } else if (auto* memo = qobject_cast<DBMemo*>(control)) {
    memo->setReadOnly(readOnly);
    showReadOnlyLook(memo, readOnly);
  } else if (auto* date = qobject_cast<DBDateEdit*>(control)) {
    date->setReadOnly(readOnly);
    showReadOnlyLook(date->lineEdit(), readOnly);
  } else if (auto* check = qobject_cast<DBCheckBox*>(control)) {
    check->setReadOnly(readOnly);
  } else if (auto* radio = qobject_cast<DBRadioGroup*>(control)) {
    radio->setReadOnly(readOnly);
  } else if (auto* combo = qobject_cast<DBComboBox*>(control)) {
    combo->setReadOnly(readOnly);
    showReadOnlyLook(combo, readOnly);
  } else if (auto* lookup = qobject_cast<DBLookupComboBox*>(control)) {
    lookup->setReadOnly(readOnly);
    showReadOnlyLook(lookup, readOnly);
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), ExitControl(this) {
  // textEdited fires only for the user's edits, not for setText, so showField does not feed back
  // into textTyped.
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  link_.OnUpdateData = [this] { link_.field()->SetText(QLineEdit::text()); };
  connect(this, &QLineEdit::textEdited, this, guarded([this](const QString& text) { textTyped(text); }));
}

void DBEdit::showField() {
  const db::Field* target = link_.field();
  if (!target) {
    setText({});
    return;
  }
  // Only string fields with a positive size cap the length; for other fields the box keeps
  // whatever maximum it had.
  if (target->GetDataType() == db::DataType::String && target->Size() > 0) setMaxLength(target->Size());
  // The focused box shows the raw Text for editing; elsewhere it shows the formatted DisplayText.
  // The focus handlers call this again so the box switches between the two.
  setText(hasFocus() ? target->Text() : target->DisplayText());
  // A text longer than the box shows its start, not its end.
  setCursorPosition(0);
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
  // OnKeyDown sees the key first; a swallowed key reaches neither the edit check nor the line
  // edit.
  if (swallowedBy(OnKeyDown, *event)) return;
  // Only editing keys on an editable box ask the link to enter edit; a refusal or a throw inside
  // edit() drops the key.
  if (isEditingKey(*event) && !isReadOnly() && !ask([this] { return link_.edit(); })) {
    event->accept();  // the field cannot change: the key does nothing
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DBEdit::textTyped(const QString& text) {
  QString typed = applyCase(text, charCase_);
  if (!link_.editing() && !link_.edit()) {  // changed other than by a key (a paste from the menu)
    showField();
    return;
  }
  // If entering edit repainted the box from the field, or the case changed, the typed text is put
  // back. The cursor is saved first because setText moves it to the end.
  if (typed != QLineEdit::text()) {
    const int cursor = cursorPosition();
    setText(typed);
    setCursorPosition(cursor);
  }
  // Marking the link modified is what lets OnUpdateData write the text later.
  link_.setModified();
}

void DBEdit::focusInEvent(QFocusEvent* event) {
  // A pending, unwritten change is never overwritten when the box gains focus.
  if (!link_.modified()) showField();
  QLineEdit::focusInEvent(event);
  // Entering the box selects its text, as ever, but keeps its start in view: the
  // selection runs from the end back to the start, where the cursor stands.
  if (!text().isEmpty() && selectedText() == text()) setSelection(int(text().size()), -int(text().size()));
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // An unmodified box goes back to the formatted text; modified text stays until it is written.
  if (!link_.modified()) showField();
  setCursorPosition(0);
}

// ---------------------------------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), ExitControl(this) {
  // Tab moves focus instead of inserting a tab character.
  setTabChangesFocus(true);
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  link_.OnUpdateData = [this] { link_.field()->SetText(toPlainText()); };
  connect(this, &QPlainTextEdit::textChanged, this, guarded([this] { textChangedByUser(); }));
}

void DBMemo::showField() {
  // loading_ marks text set by code: textChanged also fires for setPlainText, and
  // textChangedByUser must ignore it.
  loading_ = true;
  const db::Field* target = link_.field();
  const QString text = target ? target->AsString() : QString();
  // The text is only replaced when it differs, which leaves cursor and undo history alone
  // otherwise.
  if (text != toPlainText()) setPlainText(text);
  loading_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* event) {
  // Return and Enter insert a line break here, so they need edit too.
  const bool editing = isEditingKey(*event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (editing && !isReadOnly() && !ask([this] { return link_.edit(); })) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::textChangedByUser() {
  if (loading_) return;
  if (!link_.editing()) {
    // The typed text is kept because entering edit can fire OnStateChange, whose showField puts
    // the field's text back. The restore below runs under loading_ so it is not taken as a second
    // change.
    const QString typed = toPlainText();
    if (!link_.edit()) {
      showField();
      return;
    }
    loading_ = true;
    if (toPlainText() != typed) setPlainText(typed);
    loading_ = false;
  }
  link_.setModified();
}

// ---------------------------------------------------------------------------------------

class DateEdit::Line : public QLineEdit {
 public:
  explicit Line(DateEdit& owner) : QLineEdit(&owner), owner_(owner) {
    // The mask admits two, two and four digits with slashes between them.
    setInputMask(QStringLiteral("99/99/9999"));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (swallowedBy(owner_.OnKeyDown, *event)) return;
    // The owner's beforeChange decides, so a refusal leaves the masked text untouched.
    if (isEditingKey(*event) && !ask([this] { return owner_.beforeChange(); })) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  DateEdit& owner_;
};

// The line is the focus proxy, and the button never takes focus, so a click on the arrow leaves
// focus in the line. InstantPopup opens the calendar menu on press.
DateEdit::DateEdit(QWidget* parent) : QWidget(parent), ExitControl(this), line_(new Line(*this)), button_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(line_, 1);
  layout->addWidget(button_);
  setFocusProxy(line_);
  setFocusPolicy(Qt::StrongFocus);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setPopupMode(QToolButton::InstantPopup);
  button_->setArrowType(Qt::DownArrow);
  button_->setAutoRaise(true);
  buildCalendarMenu();
  // Typing reports both changed() and edited, the same as a pick from the menu does.
  connect(line_, &QLineEdit::textEdited, this, guarded([this] {
    changed();
    Q_EMIT edited();
  }));
}

// The calendar sits inside the drop-down menu through a QWidgetAction, followed by Today and Clear
// entries.
void DateEdit::buildCalendarMenu() {
  auto* menu = new QMenu(button_);
  auto* calendar = new QCalendarWidget(menu);
  calendar->setGridVisible(true);
  auto* calendarAction = new QWidgetAction(menu);
  calendarAction->setDefaultWidget(calendar);
  menu->addAction(calendarAction);
  const auto& localizer = i18n::ToolkitLocalizer::instance();
  QAction* today = menu->addAction(localizer.text(i18n::toolkit_text::kDateEditToday));
  QAction* clear = menu->addAction(localizer.text(i18n::toolkit_text::kDateEditClear));
  // Each opening refreshes the two texts from the localizer. It also starts the calendar on the
  // box's date, or on today when the box holds no valid date.
  connect(menu, &QMenu::aboutToShow, this, [this, calendar, today, clear] {
    const auto& texts = i18n::ToolkitLocalizer::instance();
    today->setText(texts.text(i18n::toolkit_text::kDateEditToday));
    clear->setText(texts.text(i18n::toolkit_text::kDateEditClear));
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
  });
  // The menu is closed before pick, which may raise dialogs or throw.
  connect(calendar, &QCalendarWidget::clicked, this, guarded([this, menu](const QDate& picked) {
    menu->close();
    pick(picked);
  }));
  connect(today, &QAction::triggered, this, guarded([this] { pick(QDate::currentDate()); }));
  // An invalid QDate empties the line.
  connect(clear, &QAction::triggered, this, guarded([this] { pick(QDate()); }));
  button_->setMenu(menu);
}

void DateEdit::pick(const QDate& picked) {
  // A refused change leaves the line as it was and reports nothing.
  if (!beforeChange()) return;
  showDate(picked);
  changed();
  Q_EMIT edited();
}

QDate DateEdit::date() const {
  bool ok = false;
  // Text that does not parse gives an invalid QDate rather than a partial one.
  const QDate value = parseDate(line_->text(), &ok);
  return ok ? value : QDate();
}

void DateEdit::setDate(const QDate& value) { showDate(value); }

void DateEdit::showDate(const QDate& value) {
  if (value.isValid())
    line_->setText(formatDate(value));
  else
    line_->clear();
}

bool DateEdit::isBlank() const {
  bool ok = false;
  // Blank means parseDate accepted the text but returned a null date; text that does not parse is
  // not blank.
  return parseDate(line_->text(), &ok).isNull() && ok;
}

QString DateEdit::text() const { return line_->text(); }

QLineEdit* DateEdit::lineEdit() const { return line_; }

void DateEdit::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  line_->setReadOnly(readOnly);
  // Disabling the button keeps the calendar from changing a read-only date.
  button_->setEnabled(!readOnly);
}

void DateEdit::commitInput() {
  bool ok = false;
  parseDate(line_->text(), &ok);
  // The message quotes the text as typed.
  if (!ok)
    throw UserError(QCoreApplication::translate("zavik::ui::DateEdit", "'%1' não é uma data válida").arg(line_->text()));
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent) {
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  // A valid date is stored at midnight; an empty or invalid line clears the field.
  link_.OnUpdateData = [this] {
    const QDate value = date();
    if (value.isValid())
      link_.field()->SetAsDateTime(QDateTime(value, QTime(0, 0)));
    else
      link_.field()->Clear();
  };
}

void DBDateEdit::showField() {
  const db::Field* target = link_.field();
  // No field or a null field shows an empty line.
  showDate(target && !target->IsNull() ? target->AsDateTime().date() : QDate());
}

// The link is asked to enter edit only after the base check allows it.
bool DBDateEdit::beforeChange() { return DateEdit::beforeChange() && link_.edit(); }

void DBDateEdit::commitInput() {
  // Only modified input is checked. A throw stops here, before the record is updated.
  if (link_.modified()) DateEdit::commitInput();
  link_.updateRecord();
}

// ---------------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), ExitControl(this) {
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  // The field receives the text valueChecked_ or valueUnchecked_, not a boolean.
  link_.OnUpdateData = [this] { link_.field()->SetText(isChecked() ? valueChecked_ : valueUnchecked_); };
}

void DBCheckBox::setValueChecked(const QString& value) {
  valueChecked_ = value;
  // Changing a value re-evaluates the tick against the current field.
  showField();
}

void DBCheckBox::setValueUnchecked(const QString& value) {
  valueUnchecked_ = value;
  showField();
}

void DBCheckBox::showField() {
  const db::Field* target = link_.field();
  const QString value = target && !target->IsNull() ? target->AsString().trimmed() : QString();
  // The box is ticked only when the trimmed field equals the trimmed valueChecked_, ignoring case:
  // " y " ticks for "Y". A null field, an empty field or any other text leaves it unticked.
  setChecked(!value.isEmpty() && value.compare(valueChecked_.trimmed(), Qt::CaseInsensitive) == 0);
}

void DBCheckBox::nextCheckState() {
  // A click or Space lands here; read-only or a refused edit leaves the tick and the field
  // unchanged.
  if (readOnly_ || !ask([this] { return link_.edit(); })) return;
  QCheckBox::nextCheckState();
  link_.setModified();
}

// ---------------------------------------------------------------------------------------

class DBRadioGroup::Button : public QRadioButton {
 public:
  Button(const QString& caption, DBRadioGroup& group) : QRadioButton(caption, &group), group_(group) {}

 protected:
  void nextCheckState() override {
    // Clicking an already checked button does nothing, so a choice can't be cleared by clicking.
    // Otherwise the group's beforeChange decides.
    if (isChecked() || !group_.beforeChange()) return;
    QRadioButton::nextCheckState();
    group_.choose(group_.buttons_->id(this));
  }

 private:
  DBRadioGroup& group_;
};

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), ExitControl(this), buttons_(new QButtonGroup(this)) {
  buttons_->setExclusive(false);  // no item chosen is a state of its own (a null field)
  // The layout is parented to the group, which installs it; setItems fetches it back through
  // layout().
  new QGridLayout(this);
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  link_.OnUpdateData = [this] {
    const int index = itemIndex();
    if (index < 0)
      link_.field()->Clear();
    else
      link_.field()->SetText(values_.value(index, captions_.value(index)));
  };
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values, int columns) {
  // Deleting a button also removes it from the QButtonGroup.
  for (QAbstractButton* old : buttons_->buttons()) delete old;
  captions_ = captions;
  values_ = values;
  auto* grid = static_cast<QGridLayout*>(layout());
  // perColumn is the number of rows, rounded up, and columns below 1 count as 1. Five captions in
  // two columns give 3: items 0–2 go in column 0 and items 3–4 in column 1. With no captions it is
  // 0, and the loop doesn't run.
  const int perColumn = (int(captions.size()) + std::max(columns, 1) - 1) / std::max(columns, 1);
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new Button(captions.at(i), *this);
    buttons_->addButton(button, i);
    grid->addWidget(button, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
  }
  showField();
}

int DBRadioGroup::itemIndex() const {
  // The group isn't exclusive, so the first checked button found gives the index; none checked
  // gives -1.
  for (QAbstractButton* button : buttons_->buttons())
    if (button->isChecked()) return buttons_->id(button);
  return -1;
}

QAbstractButton* DBRadioGroup::button(int index) const { return buttons_->button(index); }

bool DBRadioGroup::beforeChange() {
  return !readOnly_ && ask([this] { return link_.edit(); });
}

void DBRadioGroup::choose(int index) {
  // The group isn't exclusive, so exclusivity is kept here by unchecking every other button.
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(buttons_->id(button) == index);
  link_.setModified();
}

void DBRadioGroup::showField() {
  const db::Field* target = link_.field();
  const QString value = target && !target->IsNull() ? target->AsString().trimmed() : QString();
  // Field values match values_ when it is given, otherwise the captions, trimmed and ignoring
  // case. A later match overrides an earlier one, and a null or empty field checks no button.
  const QStringList& keys = values_.isEmpty() ? captions_ : values_;
  int chosen = -1;
  for (int i = 0; i < keys.size() && !value.isEmpty(); ++i)
    if (keys.at(i).trimmed().compare(value, Qt::CaseInsensitive) == 0) chosen = i;
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(buttons_->id(button) == chosen);
}

// ---------------------------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), ExitControl(this) {
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  // With no item chosen the field is cleared; otherwise it gets the shown text.
  link_.OnUpdateData = [this] {
    if (currentIndex() < 0)
      link_.field()->Clear();
    else
      link_.field()->SetText(currentText());
  };
  // activated fires only on the user's choice, so only that marks the link modified.
  connect(this, &QComboBox::activated, this, [this] { link_.setModified(); });
}

bool DBComboBox::beforeChange() { return !readOnly_ && ask([this] { return link_.edit(); }); }

void DBComboBox::showPopup() {
  // The list opens only once the field may change.
  if (beforeChange()) QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
  // These keys move the selection, so they need edit just like typing.
  const bool changes = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Home ||
                       event->key() == Qt::Key_End || event->key() == Qt::Key_PageUp ||
                       event->key() == Qt::Key_PageDown || isEditingKey(*event);
  if (changes && !beforeChange()) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event) {
  // A wheel turn changes the selection too, so it is gated the same way.
  if (!beforeChange()) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

void DBComboBox::showField() {
  const db::Field* target = link_.field();
  // A field value that is not among the items, or a null field, leaves the box with no selection.
  setCurrentIndex(target && !target->IsNull() ? findText(target->AsString()) : -1);
}

// ---------------------------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), ExitControl(this) {
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
  // The field receives the chosen item's key (its item data), not the shown text.
  link_.OnUpdateData = [this] {
    const QVariant key = keyValue();
    if (key.isValid())
      link_.field()->SetValue(key);
    else
      link_.field()->Clear();
  };
  connect(this, &QComboBox::activated, this, guarded([this](int index) { chosen(index); }));
}

void DBLookupComboBox::setListSource(db::DataSource* source) {
  // Connections to the previous list source are dropped so that it no longer reloads this box.
  for (const auto& connection : listConnections_) disconnect(connection);
  listConnections_.clear();
  listSource_ = source;
  if (source) {
    auto reload = guarded([this] { loadList(); });
    // The list is rebuilt whenever the list dataset changes or changes state.
    listConnections_ << connect(source, &db::DataSource::dataSetChanged, this, reload);
    listConnections_ << connect(source, &db::DataSource::stateChanged, this, reload);
  }
  loadList();
}

void DBLookupComboBox::setKeyField(const QString& name) {
  keyField_ = name;
  loadList();
}

void DBLookupComboBox::setListField(const QString& name) {
  listField_ = name;
  loadList();
}

void DBLookupComboBox::loadList() {
  // The shown key is taken before clear() so the selection can be restored by key afterwards. Rows
  // are read by index with ValueAt, and the list dataset's current record is not moved while
  // reading. An inactive list, or a missing key or list field, leaves the box empty.
  const QVariant shown = keyValue();
  loading_ = true;
  clear();
  db::Query* list = listSource_ ? listSource_->DataSet() : nullptr;
  db::Field* key = list && list->Active() && !keyField_.isEmpty() ? list->FindField(keyField_) : nullptr;
  db::Field* text = list && list->Active() && !listField_.isEmpty() ? list->FindField(listField_) : nullptr;
  if (key && text) {
    for (int row = 0; row < list->RecordCount(); ++row)
      addItem(text->DisplayTextOf(list->ValueAt(row, text->Index())), list->ValueAt(row, key->Index()));
  }
  // A key that is no longer listed gives index -1.
  setCurrentIndex(indexOfKey(shown));
  loading_ = false;
  // A bound field then decides what is shown, over the remembered key.
  if (link_.field()) showField();
}

int DBLookupComboBox::indexOfKey(const QVariant& key) const {
  // An invalid key gives -1 without searching.
  for (int i = 0; key.isValid() && i < count(); ++i)
    if (sameValue(itemData(i), key)) return i;
  return -1;
}

QVariant DBLookupComboBox::keyValue() const { return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant(); }

void DBLookupComboBox::setKeyValue(const QVariant& key) {
  setCurrentIndex(indexOfKey(key));
  // A key found in the box also moves the list dataset to its record.
  if (currentIndex() >= 0) locateInList(key);
}

void DBLookupComboBox::locateInList(const QVariant& key) {
  db::Query* list = listSource_ ? listSource_->DataSet() : nullptr;
  if (list && list->Active()) list->Locate(keyField_, key);
}

void DBLookupComboBox::showField() {
  // showField is skipped while loadList rebuilds; loadList calls it once it has finished.
  if (loading_) return;
  const db::Field* target = link_.field();
  if (!link_.dataSource()) return;  // unbound: keeps what keyValue was set to
  setKeyValue(target && !target->IsNull() ? target->Value() : QVariant());
}

bool DBLookupComboBox::beforeChange() {
  if (readOnly_) return false;
  // An unbound box only refuses when it is read-only.
  if (!link_.dataSource()) return true;
  return ask([this] { return link_.edit(); });
}

void DBLookupComboBox::chosen(int index) {
  locateInList(itemData(index));
  if (link_.dataSource()) link_.setModified();
  // This fires the close-up that hidePopup left pending, before its zero-delay timer can.
  fireCloseUp();
}

void DBLookupComboBox::showPopup() {
  if (beforeChange()) QComboBox::showPopup();
}

void DBLookupComboBox::hidePopup() {
  QComboBox::hidePopup();
  // closeUpPending_ lets OnCloseUp fire only once for each close: from chosen() when a choice
  // follows, else from the timer.
  closeUpPending_ = true;
  // A choice is reported (activated) right after the list closes; without one, the
  // close itself is reported once the events of the click are done.
  QTimer::singleShot(0, this, [this] { fireCloseUp(); });
}

void DBLookupComboBox::fireCloseUp() {
  if (!closeUpPending_) return;
  closeUpPending_ = false;
  if (OnCloseUp) runGuarded(OnCloseUp);
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event) {
  const bool changes = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Home ||
                       event->key() == Qt::Key_End || event->key() == Qt::Key_PageUp ||
                       event->key() == Qt::Key_PageDown || isEditingKey(*event);
  // These keys change the chosen item, so they need edit, as in DBComboBox.
  if (changes && !beforeChange()) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event) {
  if (!beforeChange()) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

// ---------------------------------------------------------------------------------------

DBText::DBText(QWidget* parent) : QLabel(parent) {
  // DBText only displays: no OnUpdateData is set, and it shows the field's DisplayText.
  link_.OnDataChange = [this] { showField(); };
  link_.OnStateChange = [this] { showField(); };
}

void DBText::showField() {
  const db::Field* target = link_.field();
  setText(target ? target->DisplayText() : QString());
}

}  // namespace zavik::ui
