/*
 * Runs a control's exit when the focus leaves it for another control of the same window, through
 * one ExitTracker that listens to QApplication::focusChanged. Each ExitControl registers its
 * widget with the tracker when constructed and unregisters when destroyed. The tracker remembers,
 * per window, which control is active, and on a focus change it runs that control's exit before
 * marking the new one active. leaving_ marks an exit in progress, so focus moves caused by the
 * exit itself (refocus, clearFocus) only update the active control and start no exit of their own.
 */
#include "platform/ui/control_exit.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>

namespace zavik::ui {

// Follows the focus of the application and runs exits; one for the whole program.
class ExitTracker : public QObject {
 public:
  static ExitTracker& instance() {
    // Held by a static pointer and given no parent, so no static destructor runs for it.
    static ExitTracker* tracker = new ExitTracker;
    return *tracker;
  }

  void add(ExitControl* control) {
    controls_.insert(control->self_, control);
    // The focus signal is connected once, and only when a QApplication exists; when that object is
    // destroyed connected_ is reset, so the next add connects to a later one.
    if (!connected_ && qApp) {
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
      connect(qApp, &QObject::destroyed, this, [this] { connected_ = false; });
      connected_ = true;
    }
  }

  void remove(ExitControl* control) {
    controls_.remove(control->self_);
    if (leaving_ == control) leaving_ = nullptr;
  }

  // Walks up the parents but stops at the window, so focus on a child widget counts for its
  // nearest registered ancestor in the same window, never for a control of another window.
  ExitControl* controlOf(QWidget* widget) const {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (ExitControl* control = controls_.value(w)) return control;
    return nullptr;
  }

  ExitControl* active(QWidget* window) const {
    // active_ holds a guarded pointer, so a control widget deleted since reads as null; the lookup
    // in controls_ also gives null for a control that has unregistered.
    const QPointer<QWidget> widget = active_.value(window);
    return widget ? controls_.value(widget.data()) : nullptr;
  }

  void setActive(QWidget* window, ExitControl* control) {
    if (control)
      active_.insert(window, control->self_);
    else
      active_.remove(window);
  }

  // Runs the exit as the focus-independent step of leaving; throws on refusal, after the
  // focus went back to the control.
  void runExitOf(QWidget* window, ExitControl* control) {
    // leaving_ is saved and restored rather than cleared, so an exit that leaves another control
    // restores the outer exit's marker afterwards.
    ExitControl* previous = leaving_;
    leaving_ = control;
    try {
      control->runExit();
    } catch (...) {
      // On refusal the focus goes back and the control is marked active again, so the control the
      // focus had reached counts as never entered and its own exit does not run.
      control->refocus();
      setActive(window, control);
      leaving_ = previous;
      throw;
    }
    leaving_ = previous;
  }

  void leaveActive(QWidget* window, bool clearFocus) {
    ExitControl* control = active(window);
    if (!control) return;
    runExitOf(window, control);
    if (!clearFocus) return;
    ExitControl* previous = leaving_;
    leaving_ = control;
    // leaving_ is set while the focus is cleared, so any focusChanged this causes starts no second
    // exit; only focus inside this window is cleared.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == window) focused->clearFocus();
    leaving_ = previous;
    // No control of the window is active afterwards, so the next focus into a control starts from
    // none and runs no exit.
    setActive(window, nullptr);
  }

 private:
  void focusChanged(QWidget*, QWidget* now) {
    // Focus leaving the application (now is null) is not an exit; the active control stays
    // recorded.
    if (!now) return;
    QWidget* window = now->window();
    ExitControl* next = controlOf(now);
    ExitControl* current = active(window);
    if (current == next) return;
    if (leaving_ || !current) {  // focus moved by an exit in progress, or from no control
      setActive(window, next);
      return;
    }
    std::exception_ptr refusal;
    try {
      runExitOf(window, current);
    } catch (...) {
      // The refusal is handed to the application's handler here, so it does not propagate out of
      // the focus signal.
      refusal = std::current_exception();
    }
    if (refusal) {
      Application::instance().handleException(refusal);
      return;
    }
    // The exit may have moved the focus itself; the control actually focused in this window then
    // becomes active, otherwise the one the focus had reached.
    QWidget* focused = QApplication::focusWidget();
    setActive(window, focused && focused->window() == window ? controlOf(focused) : next);
  }

  QHash<QWidget*, ExitControl*> controls_;
  QHash<QWidget*, QPointer<QWidget>> active_;
  ExitControl* leaving_ = nullptr;
  bool connected_ = false;
};

ExitControl::ExitControl(QWidget* self) : self_(self) { ExitTracker::instance().add(this); }

ExitControl::~ExitControl() { ExitTracker::instance().remove(this); }

void ExitControl::runExit() {
  // Input is written before OnExit so the handler sees the typed value; a throw from commitInput
  // skips OnExit.
  commitInput();
  if (OnExit) OnExit();
}

void ExitControl::refocus() {
  // The focus goes to the focus proxy when there is one, and is only set when it is not already in
  // the control or its children; a line edit holding the focus then has its whole text selected.
  QWidget* target = self_->focusProxy() ? self_->focusProxy() : self_;
  if (!self_->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != self_)
    target->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->selectAll();
}

ExitControl* activeExitControl(QWidget* window) { return ExitTracker::instance().active(window); }

void leaveActiveControl(QWidget* window) { ExitTracker::instance().leaveActive(window, true); }

// The focus and the active control stay as they are, so the exit runs again the next time the
// focus leaves.
void executeActiveExit(QWidget* window) { ExitTracker::instance().leaveActive(window, false); }

}  // namespace zavik::ui
