#include "platform/ui/speed_button.h"

namespace zavik::ui {

SpeedButton::SpeedButton(ToolIcon icon, const QString& caption, const QString& hint, QWidget* parent, Layout layout,
                         int width)
    : QToolButton(parent) {
  setAutoRaise(true);
  setIcon(toolIcon(icon));
  setIconSize(QSize(16, 16));
  setText(caption);
  setToolTip(hint);
  setToolButtonStyle(layout == Layout::PictureAbove ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  setFocusPolicy(Qt::NoFocus);  // as a speed button, it never takes the focus from a field
  setMinimumWidth(width);
}

}  // namespace zavik::ui
