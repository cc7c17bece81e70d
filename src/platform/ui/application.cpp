/*
 * Keeps one process-wide Application, made on first use by instance(), that owns library forms
 * through guarded pointers and routes exceptions no screen handled. handleException passes an
 * error to OnException when it is set, and falls back to showException when there is no handler or
 * the handler throws. showException swallows its own failure, so neither entry throws.
 */
#include "platform/ui/application.h"

#include "platform/ui/exceptions.h"
#include "platform/ui/message_service.h"

#include <QApplication>

namespace zavik::ui {

Application& Application::instance() {
  static Application application;
  return application;
}

Application::~Application() {
  // Widgets can only be deleted while Qt's application object exists.
  if (QApplication::instance()) releaseForms();
}

void Application::handleException(std::exception_ptr error) noexcept {
  if (!error || isSilentAbort(error)) return;
  if (!OnException) {
    showException(error);
    return;
  }
  try {
    OnException(error);
  } catch (...) {
    showException(error);
  }
}

void Application::showException(std::exception_ptr error) noexcept {
  try {
    messages().error(describeException(error));
  } catch (...) {
    // Nothing is left that could show it; the action has ended either way.
  }
}

void Application::own(QWidget* form) {
  if (form && !forms_.contains(form)) forms_.append(form);
}

QList<QWidget*> Application::ownedForms() const {
  // Forms deleted elsewhere have null guarded pointers and are left out of the list.
  QList<QWidget*> alive;
  for (const auto& form : forms_)
    if (form) alive.append(form.data());
  return alive;
}

void Application::releaseForms() {
  while (!forms_.isEmpty()) {
    // Taking from the back deletes the newest first; a form already deleted leaves a null pointer,
    // and deleting null does nothing.
    QPointer<QWidget> form = forms_.takeLast();
    delete form.data();
  }
}

void Application::processMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace zavik::ui
