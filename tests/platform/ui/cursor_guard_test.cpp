// The cursor comes back on every path out of a guarded scope.
#include "platform/ui/cursor_guard.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace zavik::ui {
namespace {

// Returns the shape of the application's override cursor, or nullopt when none is set, so an arrow
// override can be told apart from no override at all.
std::optional<Qt::CursorShape> currentOverride() {
  if (const QCursor* cursor = QGuiApplication::overrideCursor()) return cursor->shape();
  return std::nullopt;
}

// Each guard sets its shape on entry. Leaving a scope brings back the enclosing guard's shape, and
// leaving the outermost one removes the override. The test requires no override at the start.
TEST(CursorGuard, NestedGuardsRestoreWhatWasBefore) {
  ASSERT_EQ(currentOverride(), std::nullopt);
  {
    CursorGuard wait(CursorKind::DatabaseWait);
    EXPECT_EQ(currentOverride(), Qt::BusyCursor);
    {
      CursorGuard hourglass(CursorKind::Hourglass);
      EXPECT_EQ(currentOverride(), Qt::WaitCursor);
      {
        CursorGuard normal(CursorKind::Default);
        EXPECT_EQ(currentOverride(), Qt::ArrowCursor);
      }
      EXPECT_EQ(currentOverride(), Qt::WaitCursor);
    }
    EXPECT_EQ(currentOverride(), Qt::BusyCursor);
  }
  EXPECT_EQ(currentOverride(), std::nullopt);
}

// Both guards are destroyed in reverse order while the exception unwinds, leaving no override
// behind.
TEST(CursorGuard, AnExceptionRestoresTheCursor) {
  EXPECT_THROW(
      {
        CursorGuard wait(CursorKind::DatabaseWait);
        CursorGuard hourglass(CursorKind::Hourglass);
        throw std::runtime_error("statement failed");
      },
      std::runtime_error);
  EXPECT_EQ(currentOverride(), std::nullopt);
}

}  // namespace
}  // namespace zavik::ui
