#pragma once
// The mouse cursor for the length of a scope, restored on every path out of it,
// exceptions included. Guards nest: each restores what was there before it.
//
//   CursorGuard wait(CursorKind::DatabaseWait);
//   ... statements ...
#include <Qt>

namespace zavik::ui {

enum class CursorKind {
  Default,       // the arrow, also over a busy application
  Hourglass,     // the user waits for the screen
  DatabaseWait,  // the user waits for the database
};

Qt::CursorShape cursorShapeOf(CursorKind kind);

class CursorGuard {
 public:
  explicit CursorGuard(CursorKind kind);
  ~CursorGuard();
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;

 private:
  bool active_ = false;
};

}  // namespace zavik::ui
