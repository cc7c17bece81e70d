/*
 * Builds the small controls the purchase screens share: a lookup button fixed at 23 by 22 pixels,
 * a check box bound to a column holding 1 or 0, and a horizontal row of controls spaced 4 apart in
 * which at most one control stretches.
 */
#include "purchasing/screen_parts.h"

#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QHBoxLayout>

namespace zavik::purchasing {

ui::SpeedButton* lookupButton(QWidget* parent, const char* name) {
  auto* button = new ui::SpeedButton(ui::ToolIcon::Lookup, QString(), QString(), parent,
                                     ui::SpeedButton::Layout::PictureAbove, 23);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(23, 22);
  return button;
}

ui::DBCheckBox* flagBox(QWidget* parent, const char* name, db::DataSource* source, const char* field) {
  auto* box = named(new ui::DBCheckBox(QString(), parent), name);
  box->setDataSource(source);
  box->setDataField(QString::fromLatin1(field));
  box->setValueChecked(QStringLiteral("1"));
  box->setValueUnchecked(QStringLiteral("0"));
  return box;
}

QHBoxLayout* linhaDeControles(std::initializer_list<QWidget*> widgets, int stretchIndex) {
  auto* layout = new QHBoxLayout;
  layout->setSpacing(4);
  int i = 0;
  // Only the widget whose position equals stretchIndex gets stretch factor 1. For example, three
  // widgets with stretchIndex 1 get factors 0, 1, 0. A negative index matches no position, so the
  // trailing stretch added next takes the spare width and packs the row to the left.
  for (QWidget* w : widgets) layout->addWidget(w, i++ == stretchIndex ? 1 : 0);
  if (stretchIndex < 0) layout->addStretch(1);
  return layout;
}

}  // namespace zavik::purchasing
