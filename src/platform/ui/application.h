#pragma once
// The library's application object, apart from Qt's QApplication (which may be the
// host's): it owns the library-wide forms and holds the handler of exceptions that no
// screen handled.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace zavik::ui {

class Application {
 public:
  static Application& instance();

  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Receives every exception that a guarded entry let through, SilentAbort excepted.
  // When empty, showException presents it. Pointed at the error presenter once the
  // library is attached to the host.
  std::function<void(std::exception_ptr)> OnException;

  // Drops SilentAbort; hands anything else to OnException, or shows it when there is no
  // handler or the handler itself fails. Never throws.
  void handleException(std::exception_ptr error) noexcept;

  // The plain presentation: an error box with the exception's text.
  static void showException(std::exception_ptr error) noexcept;

  // The form lives until releaseForms(), unless it is deleted before.
  void own(QWidget* form);
  QList<QWidget*> ownedForms() const;
  // Deletes the owned forms that still exist, the newest first.
  void releaseForms();

  // Lets pending window events be processed once, so that a screen paints before long work.
  static void processMessages();

 private:
  QList<QPointer<QWidget>> forms_;
};

inline Application& application() { return Application::instance(); }

}  // namespace zavik::ui
