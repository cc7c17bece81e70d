/*
 * Shared helpers for the list screens and detail forms. They build the white tool bar: a vertical
 * column of top strip, button row and bevel line, with buttons, gaps and dividers appended left to
 * right to ToolBar1's horizontal layout and closed by a stretch. They also read the session's
 * permission flags, rewrite a statement's marker lines for a new ordering, walk a grid's columns,
 * and reopen a query back on its current record. buildToolBarFrame must run before any add* call
 * on a frame, since those calls reach ToolBar1's layout, and finishToolBar comes after the last
 * button.
 */
#include "forms/form_parts.h"

#include "session/database_routines.h"

#include "platform/db/query.h"
#include "platform/db/string_list.h"
#include "platform/ui/data_grid.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zavik::forms {

namespace {

// Stored as a dynamic property on the grid, so a grid that never had it set reads as not
// read-only, because an invalid QVariant converts to false.
constexpr const char* kReadOnlyProperty = "readOnly";

QWidget* whitePanel(QWidget* parent, const QString& name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  // Without auto-fill the palette's white Window colour would not be painted and the parent's
  // background would show through.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  panel->setPalette(palette);
  return panel;
}

// The static_cast holds only for a frame made by buildToolBarFrame, which gives ToolBar1 a
// QHBoxLayout.
QHBoxLayout* buttonRow(const ToolBarFrame& frame) { return static_cast<QHBoxLayout*>(frame.ToolBar1->layout()); }

}  // namespace

// ---------------------------------------------------------------------------------------

ToolBarFrame buildToolBarFrame(QWidget* parent) {
  ToolBarFrame frame;
  frame.Panel_ToolBar = whitePanel(parent, QStringLiteral("Panel_ToolBar"));
  frame.Panel_ToolBar->setMinimumHeight(37);

  frame.Panel_TopToolBar = whitePanel(frame.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
  frame.Panel_TopToolBar->setFixedHeight(5);

  frame.ToolBar1 = whitePanel(frame.Panel_ToolBar, QStringLiteral("ToolBar1"));
  frame.ToolBar1->setMinimumHeight(30);
  auto* row = new QHBoxLayout(frame.ToolBar1);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  frame.Bevel_Panel = new QFrame(frame.Panel_ToolBar);
  frame.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
  frame.Bevel_Panel->setFrameShape(QFrame::HLine);
  frame.Bevel_Panel->setFrameShadow(QFrame::Sunken);
  frame.Bevel_Panel->setFixedHeight(3);

  // The order of the adds is the order on screen from top to bottom: strip, buttons, bevel line.
  auto* column = new QVBoxLayout(frame.Panel_ToolBar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(frame.Panel_TopToolBar);
  column->addWidget(frame.ToolBar1);
  column->addWidget(frame.Bevel_Panel);
  return frame;
}

QWidget* addToolSeparator(const ToolBarFrame& frame, const QString& name) {
  auto* gap = new QWidget(frame.ToolBar1);
  gap->setObjectName(name);
  gap->setFixedWidth(5);
  buttonRow(frame)->addWidget(gap);
  return gap;
}

QFrame* addToolDivider(const ToolBarFrame& frame, const QString& name) {
  auto* line = new QFrame(frame.ToolBar1);
  line->setObjectName(name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  buttonRow(frame)->addWidget(line);
  return line;
}

ui::SpeedButton* addToolButton(const ToolBarFrame& frame, const QString& name, ui::ToolIcon icon,
                               const QString& caption, const QString& hint, ui::SpeedButton::Layout layout,
                               int width) {
  auto* button = new ui::SpeedButton(icon, caption, hint, frame.ToolBar1, layout, width);
  button->setObjectName(name);
  buttonRow(frame)->addWidget(button);
  return button;
}

void finishToolBar(const ToolBarFrame& frame) { buttonRow(frame)->addStretch(1); }

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QList<QKeySequence>& shortcuts) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  item->setShortcuts(shortcuts);
  return item;
}

QAction* addMenuSeparator(QMenu* menu, const QString& name) {
  QAction* item = menu->addSeparator();
  item->setObjectName(name);
  return item;
}

QList<QKeySequence> enterShortcut(Qt::KeyboardModifiers modifiers) {
  // The modifiers are OR-ed into both keys, so Qt::ControlModifier yields Ctrl+Return and
  // Ctrl+Enter.
  const int mask = int(modifiers);
  return {QKeySequence(mask | Qt::Key_Return), QKeySequence(mask | Qt::Key_Enter)};
}

// ---------------------------------------------------------------------------------------

QString permissionStatement() {
  return QStringLiteral(
      "SELECT NVL(zavik.pkg_zavik.get_NO_INSERT,0) NO_INSERT, NVL(zavik.pkg_zavik.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(zavik.pkg_zavik.get_NO_DELETE,0) NO_DELETE from DUAL");
}

PermissionFlags readPermissionFlags(QObject* owner) {
  session::OwnQuery query({permissionStatement()}, owner);
  query->Open();
  // A flag is set only when its column is exactly 1; the statement's NVL turns a null right into
  // 0, hence false.
  const auto isSet = [&](const char* column) { return query->FieldByName(QLatin1String(column))->AsInteger() == 1; };
  return PermissionFlags{isSet("NO_INSERT"), isSet("NO_UPDATE"), isSet("NO_DELETE")};
}

// ---------------------------------------------------------------------------------------

std::pair<ui::SpeedButton*, ui::SpeedButton*> addOkCancelButtons(const ToolBarFrame& frame) {
  auto* ok = addToolButton(frame, QStringLiteral("B_OK"), ui::ToolIcon::Ok, QStringLiteral("&OK"), QString(),
                           ui::SpeedButton::Layout::PictureBeside, 76);
  auto* cancel = addToolButton(frame, QStringLiteral("B_Cancela"), ui::ToolIcon::Cancel, QStringLiteral("&Cancela"),
                               QString(), ui::SpeedButton::Layout::PictureBeside, 76);
  finishToolBar(frame);
  return {ok, cancel};
}

QString sqlStringLiteral(const QString& text) {
  // Each single quote is doubled before wrapping, so O'NEIL becomes 'O''NEIL'.
  QString doubled = text;
  doubled.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString sqlQuotedName(const QString& name) {
  QString doubled = name;
  doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString orderByClause(const QString& fieldName, const QString& direction) {
  QString clause = QStringLiteral("ORDER BY ") + sqlQuotedName(fieldName);
  if (!direction.isEmpty()) clause += QLatin1Char(' ') + direction;
  return clause;
}

void orderStatement(db::StringList& sql, const QString& orderBy, WhereMarkerRule rule) {
  const QString where = QLatin1String(kWhereMarker);
  const QString orderMarker = QLatin1String(kOrderByMarker);
  // Works on a copy of the lines and assigns it back once at the end.
  QStringList lines = sql.Lines();
  // Counted before any truncation, so a WHERE marker that sits after the ORDER BY marker still
  // counts as present.
  const bool hadWhere =
      std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) { return isMarkerLine(line, kWhereMarker); });
  qsizetype last = -1;
  // Scans backwards and stops at the first hit, so the last ORDER BY marker line is the one
  // replaced.
  for (qsizetype i = lines.size() - 1; i >= 0 && last < 0; --i)
    if (isMarkerLine(lines.at(i), kOrderByMarker)) last = i;
  const bool foundOrderBy = last > 0;  // a marker on the first line is not taken
  if (foundOrderBy) lines.resize(last);
  // Example: lines SELECT, WHERE marker, ORDER BY marker, old clause. Both rules cut back to two
  // lines and append nothing for WHERE. Then the marker and new clause follow, giving four lines.
  // With no ORDER BY marker, WhenNoOrderByLine appends a WHERE marker even if one exists.
  const bool appendWhere = rule == WhereMarkerRule::WhenStatementHasNone ? !hadWhere : !foundOrderBy;
  if (appendWhere) lines.append(where);
  lines.append(orderMarker);
  lines.append(orderBy);
  sql.Assign(lines);
}

// ---------------------------------------------------------------------------------------

QWidget* focusedControl(QWidget* form) {
  QWidget* focused = QApplication::focusWidget();
  // QApplication reports the focus for the whole application; a widget outside `form` yields
  // nullptr.
  if (focused && (focused == form || form->isAncestorOf(focused))) return focused;
  return nullptr;
}

ui::DataGrid* dataGridOf(QWidget* control) {
  // Climbs from the control through its parents, so an editor inside a grid finds the grid. It
  // stops at the window, so it never reaches the grids of an owning form.
  for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* grid = qobject_cast<ui::DataGrid*>(w)) return grid;
  return nullptr;
}

bool isMultiLineTextBox(QWidget* control) {
  for (QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
  return false;
}

void selectNextColumn(ui::DataGrid& grid) {
  QTableView* view = grid.view();
  QAbstractItemModel* model = view->model();
  if (!model || model->columnCount() == 0) return;
  const QModelIndex current = view->currentIndex();
  // With no current cell the walk starts on row 0; an empty model returns on the next line.
  const int row = current.isValid() ? current.row() : 0;
  if (row >= model->rowCount()) return;
  QList<int> visible;
  for (int logical = 0; logical < model->columnCount(); ++logical)
    if (!view->isColumnHidden(logical)) visible.append(logical);
  if (visible.isEmpty()) return;
  // In the order the user sees the columns.
  std::sort(visible.begin(), visible.end(), [view](int a, int b) {
    return view->horizontalHeader()->visualIndex(a) < view->horizontalHeader()->visualIndex(b);
  });
  const qsizetype at = current.isValid() ? visible.indexOf(current.column()) : -1;
  // A current column that is hidden or absent gives -1 and restarts at the first visible column.
  // Example: visible order [2,0,3] with current column 3 wraps to 2.
  const int next = visible.at(at < 0 || at + 1 >= visible.size() ? 0 : at + 1);
  // Rows selects the whole row while moving the current cell to the new column.
  view->selectionModel()->setCurrentIndex(model->index(row, next), QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
}

bool isPlainGrid(const ui::DataGrid& grid) { return grid.kind() == ui::GridKind::Grid; }

void reopenOnSameRecord(db::Query& query, const std::function<void()>& reopen) {
  QVariantList current;
  // The snapshot is taken only when a record exists; an inactive or empty query reopens without
  // any repositioning.
  if (query.Active() && !query.IsEmpty())
    for (int i = 0; i < query.FieldCount(); ++i) current << query.Fields(i)->Value();
  reopen();
  if (current.isEmpty() || !query.Active()) return;
  // A linear scan over all loaded rows; values are compared by field position, and the first full
  // match wins.
  for (int row = 0; row < query.RecordCount(); ++row) {
    bool same = true;
    for (int i = 0; i < query.FieldCount() && same; ++i) {
      const QVariant value = query.ValueAt(row, query.Fields(i)->Index());
      // Two nulls match; a null never matches a non-null, whatever == would say for the converted
      // values.
      same = value.isNull() == current.at(i).isNull() && (value.isNull() || value == current.at(i));
    }
    if (same) {
      // SetRecNo counts from 1, hence row + 1. When no row matches, the query stays where reopen
      // left it.
      query.SetRecNo(row + 1);
      return;
    }
  }
}

bool isGridReadOnly(const ui::DataGrid& grid) { return grid.property(kReadOnlyProperty).toBool(); }

void setGridReadOnly(ui::DataGrid& grid, bool readOnly) { grid.setProperty(kReadOnlyProperty, readOnly); }

}  // namespace zavik::forms
