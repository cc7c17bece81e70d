/*
 * Maps cursor kinds to Qt shapes and keeps an override cursor for a guard's lifetime, pushed in
 * the constructor and popped in the destructor.
 */
#include "platform/ui/cursor_guard.h"

#include <QCursor>
#include <QGuiApplication>

namespace zavik::ui {

Qt::CursorShape cursorShapeOf(CursorKind kind) {
  switch (kind) {
    case CursorKind::Default: return Qt::ArrowCursor;
    case CursorKind::Hourglass: return Qt::WaitCursor;
    case CursorKind::DatabaseWait: return Qt::BusyCursor;
  }
  // Reached only for a value outside the enumeration.
  return Qt::ArrowCursor;
}

CursorGuard::CursorGuard(CursorKind kind) {
  // Without a GUI application nothing is pushed and active_ stays false, so the destructor pops
  // nothing.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setOverrideCursor(QCursor(cursorShapeOf(kind)));
  active_ = true;
}

CursorGuard::~CursorGuard() {
  // The application may already be gone when the guard ends.
  if (active_ && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace zavik::ui
