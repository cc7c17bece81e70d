#pragma once
// The one guard around every entry from Qt into our code: slots, event filters, timers,
// focus changes. It drops SilentAbort and hands any other exception to the application
// object's handler, so that no exception crosses Qt's event loop.
//
//   connect(button, &QPushButton::clicked, this, guarded([this] { B_NovoClick(); }));
//   connect(button, &QPushButton::clicked, this, guarded(this, &TF_Form::B_NovoClick));
//   installGuardedEventFilter(edit, [this](QObject*, QEvent* e) { return keyFilter(e); });
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

class QEvent;
class QWidget;

namespace zavik::ui {

// Runs the action; true when it completed, false when an exception ended it (that
// exception has then been dropped or handled).
bool runGuarded(const std::function<void()>& action) noexcept;

namespace detail {
// A slot may take all of a signal's arguments or none of them.
template <typename F, typename... Args>
void invokeWithArgumentsOrNone(F& action, Args&&... args) {
  if constexpr (std::is_invocable_v<F&, Args...>)
    std::invoke(action, std::forward<Args>(args)...);
  else
    std::invoke(action);
}
}  // namespace detail

// Wraps a callable for a connection: the wrapper returns nothing and never throws.
template <typename F>
auto guarded(F&& action) {
  return [action = std::forward<F>(action)](auto&&... args) mutable {
    runGuarded([&] { detail::invokeWithArgumentsOrNone(action, std::forward<decltype(args)>(args)...); });
  };
}

// The same for a handler method of an object.
template <typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
auto guarded(Object* object, Method method) {
  return guarded([object, method](auto&&... args) {
    if constexpr (std::is_invocable_v<Method, Object*, decltype(args)...>)
      std::invoke(method, object, std::forward<decltype(args)>(args)...);
    else
      std::invoke(method, object);
  });
}

// An event filter whose function may throw. When it throws, the event counts as handled
// (filtered out): the action it belonged to has ended, as an exception in a key or mouse
// handler ends the processing of that key or click.
class GuardedEventFilter : public QObject {
 public:
  using Filter = std::function<bool(QObject* watched, QEvent* event)>;
  GuardedEventFilter(Filter filter, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Filter filter_;
};

// Installs a guarded filter on `target`; the filter is a child of the target.
GuardedEventFilter* installGuardedEventFilter(QObject* target, GuardedEventFilter::Filter filter);

// Calls `retranslate` whenever the widget receives QEvent::LanguageChange.
GuardedEventFilter* onLanguageChange(QWidget* widget, std::function<void()> retranslate);

// A single-shot timer whose action runs guarded; nothing runs once `context` is gone.
void singleShotGuarded(int milliseconds, QObject* context, std::function<void()> action);

}  // namespace zavik::ui
