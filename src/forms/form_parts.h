#pragma once
// What the list screen and the detail forms share: the white tool-bar frame and its
// buttons and menu items, the permission flags of the session, ordering a grid's query by
// a clicked title, Enter inside a grid, and the creation of a form in two steps.
#include "platform/ui/icons.h"
#include "platform/ui/speed_button.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QFrame;
class QMenu;
class QObject;
class QWidget;

namespace zavik::db {
class Query;
class StringList;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
}

namespace zavik::forms {

// ---------------------------------------------------------------------------------------
// The tool bar across the top of a screen: Panel_ToolBar (white, 37 px) holds the 5 px top
// strip Panel_TopToolBar, ToolBar1 with the buttons left to right, and Bevel_Panel, the
// line that separates the tool bar from the work area.
struct ToolBarFrame {
  QWidget* Panel_ToolBar = nullptr;
  QFrame* Bevel_Panel = nullptr;
  QWidget* Panel_TopToolBar = nullptr;
  QWidget* ToolBar1 = nullptr;
};

ToolBarFrame buildToolBarFrame(QWidget* parent);

// A 5 px gap in the tool bar.
QWidget* addToolSeparator(const ToolBarFrame& frame, const QString& name);
// A vertical line between groups of buttons.
QFrame* addToolDivider(const ToolBarFrame& frame, const QString& name);
ui::SpeedButton* addToolButton(const ToolBarFrame& frame, const QString& name, ui::ToolIcon icon,
                               const QString& caption, const QString& hint,
                               ui::SpeedButton::Layout layout = ui::SpeedButton::Layout::PictureAbove,
                               int width = 65);
// The "&OK" and "&Cancela" buttons of a lookup dialog (picture beside the caption, 76 wide),
// the row closed after them.
std::pair<ui::SpeedButton*, ui::SpeedButton*> addOkCancelButtons(const ToolBarFrame& frame);

// Closes the row of buttons: what is added afterwards would go after the stretch.
void finishToolBar(const ToolBarFrame& frame);

// A menu item with its shortcuts (none for a separator, which has an empty caption).
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QList<QKeySequence>& shortcuts = {});
QAction* addMenuSeparator(QMenu* menu, const QString& name);

// Enter as a shortcut: the main key and the one of the numeric pad, with the modifiers.
QList<QKeySequence> enterShortcut(Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// ---------------------------------------------------------------------------------------
// The session's permission flags, as the server's user rights say.
struct PermissionFlags {
  bool noInsert = false;
  bool noUpdate = false;
  bool noDelete = false;
  bool operator==(const PermissionFlags&) const = default;
};

// The statement that reads them, one line.
QString permissionStatement();

// Opens the statement on a query owned by `owner` and released before returning, also
// when it fails (the error goes on to the caller). Each flag is whether its column is 1.
PermissionFlags readPermissionFlags(QObject* owner);

// ---------------------------------------------------------------------------------------
// Ordering by a clicked title. The statement carries the marker lines
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */"; the ordering replaces the last
// ORDER BY marker line and everything after it.
inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

// A line is a marker only when it holds the marker and nothing else: a user's filter value
// that quotes a marker's text must never be taken for one.
inline bool isMarkerLine(const QString& line, const char* marker) { return line.trimmed() == QLatin1String(marker); }

// When the WHERE marker line is appended.
enum class WhereMarkerRule {
  // The list screens: whenever the statement does not contain the marker anywhere.
  WhenStatementHasNone,
  // The query screens and the detail forms: whenever no ORDER BY marker line was found
  // after the first line.
  WhenNoOrderByLine,
};

// What the user typed, as the only way it reaches statement text: a string literal with
// its quotes doubled ('O''NEIL').
QString sqlStringLiteral(const QString& text);
// A name in double quotes, a double quote inside it doubled ("NOME").
QString sqlQuotedName(const QString& name);

// "ORDER BY " and the field name in double quotes (a quote inside it doubled), then a
// blank and the direction when one is given.
QString orderByClause(const QString& fieldName, const QString& direction = {});

// Rewrites the statement so that it ends with the ORDER BY marker line and `orderBy`.
void orderStatement(db::StringList& sql, const QString& orderBy, WhereMarkerRule rule);

// ---------------------------------------------------------------------------------------
// Controls.

// The control of `form` that has the keyboard focus; nullptr when none does.
QWidget* focusedControl(QWidget* form);

// The plain data grid that `control` is (or is part of); nullptr for anything else.
ui::DataGrid* dataGridOf(QWidget* control);

// Whether `control` is (part of) a multi-line text box.
bool isMultiLineTextBox(QWidget* control);

// Selects the grid's next visible column; after the last one, the first.
void selectNextColumn(ui::DataGrid& grid);

// Whether a grid is the plain data grid (Enter walks its columns, a read-only showing locks
// it) rather than one of the toolkit's table views.
bool isPlainGrid(const ui::DataGrid& grid);

// Runs `reopen` (which changes and reopens the query, as a new ordering does) and goes back
// to the record that was current: the first row whose fields all hold the same values.
void reopenOnSameRecord(db::Query& query, const std::function<void()>& reopen);

// A grid's read-only flag. Our grid never edits its cells, so the flag only tells the
// form's own handlers (a grid whose rows open an editor asks it before doing so).
bool isGridReadOnly(const ui::DataGrid& grid);
void setGridReadOnly(ui::DataGrid& grid, bool readOnly);

// ---------------------------------------------------------------------------------------
// Forms are created in two steps, as their designer-made ancestors were: the constructors
// build the controls (each class its own), then the creation handler FormCreate runs on the
// complete form, so an heir's FormCreate sees its own controls and calls the base's first.
template <typename Form, typename... Args>
Form* createForm(Args&&... args) {
  std::unique_ptr<Form> form(new Form(std::forward<Args>(args)...));
  form->AfterConstruction();  // a failing creation releases the form
  return form.release();
}

}  // namespace zavik::forms
