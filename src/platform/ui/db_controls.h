#pragma once
// Data-aware controls: each shows one field of a dataset through a data source, follows
// scrolls, state changes and read-only rules, puts the dataset into edit state before it
// changes anything, and writes its value into the field when the focus leaves it (or when
// the record is posted while it still has the focus). Their OnExit handler runs after the
// write and may refuse (see control_exit.h). Keys they do not use (Enter, F3, Esc...)
// reach the form.
#include "platform/ui/control_exit.h"
#include "platform/ui/field_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>
#include <optional>

class QButtonGroup;
class QToolButton;

namespace zavik::ui {

enum class CharCase { Normal, Upper, Lower };

// Returns true to swallow the key (the control does not see it). Runs before the control.
using KeyDownHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

// Keys that change the text of an edit box.
bool isEditingKey(const QKeyEvent& event);

// Whether `control` is one of the data-aware controls below that the user edits, and, when
// it is, whether it is read-only now.
std::optional<bool> dataControlReadOnly(const QWidget* control);
// Makes one of them read-only, or editable again, and gives it the look of it: a read-only
// box on the window's face colour, so that nobody types where nothing is kept. False when
// `control` is none of them.
bool setDataControlReadOnly(QWidget* control, bool readOnly);

// ---------------------------------------------------------------------------------------
// One-line edit. Shows the field's display text, and its edit text while focused.
class DBEdit : public QLineEdit, public ExitControl {
  Q_OBJECT

 public:
  explicit DBEdit(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  db::DataSource* dataSource() const { return link_.dataSource(); }
  QString dataField() const { return link_.fieldName(); }
  db::Field* field() const { return link_.field(); }
  const FieldDataLink& link() const { return link_; }

  void setCharCase(CharCase charCase) { charCase_ = charCase; }
  KeyDownHandler OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void commitInput() override { link_.updateRecord(); }

 private:
  void showField();
  void textTyped(const QString& text);

  FieldDataLink link_;
  CharCase charCase_ = CharCase::Normal;
};

// ---------------------------------------------------------------------------------------
// Multi-line text; Enter inserts a line break.
class DBMemo : public QPlainTextEdit, public ExitControl {
  Q_OBJECT

 public:
  explicit DBMemo(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  db::Field* field() const { return link_.field(); }
  const FieldDataLink& link() const { return link_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void commitInput() override { link_.updateRecord(); }

 private:
  void showField();
  void textChangedByUser();

  FieldDataLink link_;
  bool loading_ = false;
};

// ---------------------------------------------------------------------------------------
// Date entry "dd/mm/yyyy" that may be left empty, with a calendar to pick from. Leaving it
// with text that is not a date is refused.
class DateEdit : public QWidget, public ExitControl {
  Q_OBJECT

 public:
  explicit DateEdit(QWidget* parent = nullptr);

  // The date shown; null when empty or not a date.
  QDate date() const;
  void setDate(const QDate& date);
  bool isBlank() const;
  QString text() const;
  QLineEdit* lineEdit() const;
  QToolButton* calendarButton() const { return button_; }

  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

  KeyDownHandler OnKeyDown;

 Q_SIGNALS:
  // The user changed the date (typing or picking).
  void edited();

 protected:
  void commitInput() override;
  // Whether the user may change the value now; data-aware heirs start editing here.
  virtual bool beforeChange() { return !readOnly_; }
  virtual void changed() {}
  void showDate(const QDate& date);

 private:
  class Line;
  void pick(const QDate& date);
  void buildCalendarMenu();

  Line* line_;
  QToolButton* button_;
  bool readOnly_ = false;
};

class DBDateEdit : public DateEdit {
  Q_OBJECT

 public:
  explicit DBDateEdit(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  db::Field* field() const { return link_.field(); }
  const FieldDataLink& link() const { return link_; }

 protected:
  void commitInput() override;
  bool beforeChange() override;
  void changed() override { link_.setModified(); }

 private:
  void showField();
  FieldDataLink link_;
};

// ---------------------------------------------------------------------------------------
// Check box storing one text for checked and another for unchecked ("1" and "0").
class DBCheckBox : public QCheckBox, public ExitControl {
  Q_OBJECT

 public:
  explicit DBCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  void setValueChecked(const QString& value);
  void setValueUnchecked(const QString& value);
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }
  db::Field* field() const { return link_.field(); }

 protected:
  void nextCheckState() override;
  void commitInput() override { link_.updateRecord(); }

 private:
  void showField();
  FieldDataLink link_;
  QString valueChecked_ = QStringLiteral("True");
  QString valueUnchecked_ = QStringLiteral("False");
  bool readOnly_ = false;
};

// ---------------------------------------------------------------------------------------
// A titled group of radio buttons, one per item; the field holds the value of the chosen
// item (its caption when no values are given).
class DBRadioGroup : public QGroupBox, public ExitControl {
  Q_OBJECT

 public:
  explicit DBRadioGroup(const QString& title = {}, QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  void setItems(const QStringList& captions, const QStringList& values = {}, int columns = 1);
  QStringList items() const { return captions_; }
  int itemIndex() const;  // -1 when no item is chosen
  QAbstractButton* button(int index) const;
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }
  db::Field* field() const { return link_.field(); }

 protected:
  void commitInput() override { link_.updateRecord(); }

 private:
  class Button;
  bool beforeChange();
  void showField();
  void choose(int index);

  FieldDataLink link_;
  QStringList captions_;
  QStringList values_;
  QButtonGroup* buttons_;
  bool readOnly_ = false;
};

// ---------------------------------------------------------------------------------------
// A fixed list of texts; the field holds the chosen text.
class DBComboBox : public QComboBox, public ExitControl {
  Q_OBJECT

 public:
  explicit DBComboBox(QWidget* parent = nullptr);

  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }
  db::Field* field() const { return link_.field(); }
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void commitInput() override { link_.updateRecord(); }

 private:
  bool beforeChange();
  void showField();
  FieldDataLink link_;
  bool readOnly_ = false;
};

// ---------------------------------------------------------------------------------------
// A list of the rows of another dataset (the list source): shows the list field of each,
// keeps the key field of the chosen one. Choosing a row moves the list dataset to it.
// Works bound to a field (it then holds the key) or alone (keyValue()).
class DBLookupComboBox : public QComboBox, public ExitControl {
  Q_OBJECT

 public:
  explicit DBLookupComboBox(QWidget* parent = nullptr);

  void setListSource(db::DataSource* source);
  void setKeyField(const QString& name);
  void setListField(const QString& name);
  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }
  db::Field* field() const { return link_.field(); }

  // The key of the row shown; null when none.
  QVariant keyValue() const;
  // Shows the row with this key and moves the list dataset to it; a key that no row has
  // shows nothing and leaves the list dataset where it is.
  void setKeyValue(const QVariant& key);

  // After the list closes: the list dataset is on the chosen row.
  std::function<void()> OnCloseUp;

  void showPopup() override;
  void hidePopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void commitInput() override { link_.updateRecord(); }

 private:
  bool beforeChange();
  void loadList();
  void showField();
  void chosen(int index);
  void locateInList(const QVariant& key);
  void fireCloseUp();
  int indexOfKey(const QVariant& key) const;

  FieldDataLink link_;
  QPointer<db::DataSource> listSource_;
  QList<QMetaObject::Connection> listConnections_;
  QString keyField_;
  QString listField_;
  bool readOnly_ = false;
  bool loading_ = false;
  bool closeUpPending_ = false;
};

// ---------------------------------------------------------------------------------------
// A label showing a field's display text.
class DBText : public QLabel {
  Q_OBJECT

 public:
  explicit DBText(QWidget* parent = nullptr);
  void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
  void setDataField(const QString& name) { link_.setFieldName(name); }

 private:
  void showField();
  FieldDataLink link_;
};

}  // namespace zavik::ui
