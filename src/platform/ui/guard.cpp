/*
 * Runs code called from Qt inside one catch-all that hands any exception to the application's
 * handler, and builds event filters and timers on top of it.
 */
#include "platform/ui/guard.h"

#include "platform/ui/application.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zavik::ui {

bool runGuarded(const std::function<void()>& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    Application::instance().handleException(std::current_exception());
    return false;
  }
}

GuardedEventFilter::GuardedEventFilter(Filter filter, QObject* parent)
    : QObject(parent), filter_(std::move(filter)) {}

bool GuardedEventFilter::eventFilter(QObject* watched, QEvent* event) {
  bool filtered = false;
  // An exception in the filter makes the event count as handled, so the watched object never
  // receives it.
  if (!runGuarded([&] { filtered = filter_(watched, event); })) return true;
  return filtered;
}

GuardedEventFilter* installGuardedEventFilter(QObject* target, GuardedEventFilter::Filter filter) {
  auto* guard = new GuardedEventFilter(std::move(filter), target);
  target->installEventFilter(guard);
  return guard;
}

GuardedEventFilter* onLanguageChange(QWidget* widget, std::function<void()> retranslate) {
  return installGuardedEventFilter(widget, [widget, retranslate = std::move(retranslate)](QObject* watched, QEvent* event) {
    if (watched == widget && event->type() == QEvent::LanguageChange) retranslate();
    // Returning false lets the widget still process LanguageChange itself.
    return false;
  });
}

void singleShotGuarded(int milliseconds, QObject* context, std::function<void()> action) {
  // QTimer skips the call when context is destroyed before the delay ends.
  QTimer::singleShot(milliseconds, context, guarded(std::move(action)));
}

}  // namespace zavik::ui
