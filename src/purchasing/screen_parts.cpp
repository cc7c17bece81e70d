#include "purchasing/screen_parts.h"

#include "platform/ui/speed_button.h"

namespace zavik::purchasing {

ui::SpeedButton* lookupButton(QWidget* parent, const char* name) {
  auto* button = new ui::SpeedButton(ui::ToolIcon::Lookup, QString(), QString(), parent,
                                     ui::SpeedButton::Layout::PictureAbove, 23);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(23, 22);
  return button;
}

}  // namespace zavik::purchasing
