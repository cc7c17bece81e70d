/*
 * Lets a form see key presses before its controls by filtering the events of the whole application
 * and keeping only those aimed at the form's own widgets. The Enter rule is built on this. A plain
 * Return or Enter moves the focus along the tab chain unless the control, or one of its parents,
 * is a text box or an item view.
 */
#include "platform/ui/key_preview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zavik::ui {

namespace {

class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget* form, KeyPreviewHandler handler) : QObject(form), form_(form), handler_(std::move(handler)) {
    // The filter sits on the whole application, because key events go to the focused child and not
    // to the form. It lives as the form's child and is destroyed with it.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != form_ || !(widget == form_ || form_->isAncestorOf(widget))) return false;
    // A key the focused control ignores travels on to its parents: preview it only once,
    // where it arrives first.
    const QWidget* focused = QApplication::focusWidget();
    if (focused && widget != focused) return false;
    bool swallow = false;
    // A handler that throws swallows the key, as GuardedEventFilter does.
    if (!runGuarded([&] { swallow = handler_(widget, *static_cast<QKeyEvent*>(event)); })) return true;
    return swallow;
  }

 private:
  QWidget* form_;
  KeyPreviewHandler handler_;
};

bool canTakeFocus(const QWidget* widget, const QWidget* window) {
  return widget->window() == window && widget->isEnabled() && widget->isVisible() &&
         (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

}  // namespace

QObject* installKeyPreview(QWidget* form, KeyPreviewHandler handler) { return new KeyPreview(form, std::move(handler)); }

bool takesEnterItself(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w))
      return true;
  return false;
}

void focusNextControl(QWidget* from) {
  QWidget* window = from->window();
  // The walk stops after a full turn back to from, so in a window with no other candidate the
  // focus stays where it is.
  for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
    if (canTakeFocus(next, window)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

QObject* enterMovesFocus(QWidget* form) {
  return installKeyPreview(form, [](QWidget* focused, QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    if (event.modifiers() & ~Qt::KeypadModifier) return false;  // Alt+Enter and the like are shortcuts
    if (takesEnterItself(focused)) return false;
    focusNextControl(focused);
    return true;
  });
}

}  // namespace zavik::ui
