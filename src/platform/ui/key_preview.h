#pragma once
// Keys seen by the form before its controls (key preview), and the screens' Enter rule:
// Enter moves to the next control as Tab does, except in a multi-line text box or a grid,
// which take the key themselves.
#include "platform/ui/guard.h"

#include <QKeyEvent>

#include <functional>

namespace zavik::ui {

// Returns true to swallow the key. May throw: the key is then swallowed and the error
// handled by the guard.
using KeyPreviewHandler = std::function<bool(QWidget* focused, QKeyEvent& event)>;

// Installs the handler for key presses in `form` (the form itself or any control of it).
// The handler goes away with the form.
QObject* installKeyPreview(QWidget* form, KeyPreviewHandler handler);

// Whether a control handles Enter itself: multi-line text boxes and grids.
bool takesEnterItself(const QWidget* control);

// Moves the focus to the control after `from` in tab order, within its window.
void focusNextControl(QWidget* from);

// The Enter rule, installed as a key preview of the form.
QObject* enterMovesFocus(QWidget* form);

}  // namespace zavik::ui
