#pragma once
// Leaving a control. When the focus moves from one control to another of the same window,
// the control it leaves first writes what was typed into its field and then runs its
// OnExit handler. Either may refuse by throwing (a validation shows its message and
// throws SilentAbort): the focus then goes back to the control, and the control the
// focus had reached is treated as never entered (its own exit does not run). Focus that
// goes to another window (a message box, a popup, another form) is not an exit.
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zavik::ui {

class ExitControl {
 public:
  explicit ExitControl(QWidget* self);
  virtual ~ExitControl();
  ExitControl(const ExitControl&) = delete;
  ExitControl& operator=(const ExitControl&) = delete;

  // The form's exit handler; empty when detached. May throw to keep the focus here.
  std::function<void()> OnExit;

  // Writes pending input, then runs OnExit. Throws when either refuses.
  void runExit();

  QWidget* controlWidget() const { return self_; }

 protected:
  // Data-aware controls write what was typed into their field here.
  virtual void commitInput() {}
  // Puts the focus back after a refused exit.
  virtual void refocus();

 private:
  friend class ExitTracker;
  QWidget* self_;
};

// The control of `window` that the focus is in, as far as exits are concerned.
ExitControl* activeExitControl(QWidget* window);

// Runs the exit of the window's active control and then takes the focus away from it,
// so that no control is active. Throws (the focus staying in the control) when the exit
// refuses. Used before an action works with the values the user typed.
void leaveActiveControl(QWidget* window);

// Runs the exit of the window's active control without moving the focus; throws when
// it refuses.
void executeActiveExit(QWidget* window);

}  // namespace zavik::ui
