#pragma once
// The flat tool-bar button of the screens: picture above the caption (or beside it), an
// Alt shortcut from the "&" of the caption, a hint, and a derived disabled picture.
#include "platform/ui/icons.h"

#include <QToolButton>

namespace zavik::ui {

class SpeedButton : public QToolButton {
 public:
  enum class Layout { PictureAbove, PictureBeside };

  SpeedButton(ToolIcon icon, const QString& caption, const QString& hint, QWidget* parent = nullptr,
              Layout layout = Layout::PictureAbove, int width = 65);
};

}  // namespace zavik::ui
