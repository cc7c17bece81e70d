#pragma once
// Pieces the purchase screens build alike: the colours that tell a request's situation
// (the list's rows, the batch window's rows and legend), the lookup button beside a code
// box, and naming a control as the screens have always named it.
#include <QColor>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace zavik::db {
class DataSource;
}
namespace zavik::ui {
class DBCheckBox;
class SpeedButton;
}

namespace zavik::purchasing {

namespace cores {
inline const QColor kAguardando(128, 0, 128);  // awaiting approval: purple
inline const QColor kAprovada(0, 128, 0);      // approved: green
inline const QColor kReprovada(255, 0, 0);     // refused: red
inline const QColor kEmCompra(0, 0, 255);      // in purchasing: blue
inline const QColor kComprada(0, 0, 0);        // bought: black
inline const QColor kBaixada(128, 128, 128);   // written off: grey
inline const QColor kIncompleta(0, 0, 0);      // a batch without requests (the list only): black
}  // namespace cores

// The small button with the binoculars that opens a code box's lookup (F3 clicks it).
ui::SpeedButton* lookupButton(QWidget* parent, const char* name);

// A check box bound to a column that holds 1 (checked) or 0 (unchecked).
ui::DBCheckBox* flagBox(QWidget* parent, const char* name, db::DataSource* source, const char* field);

// A row of controls, 4 apart: the one at `stretchIndex` takes the spare width, or with none
// the row is packed to the left.
QHBoxLayout* linhaDeControles(std::initializer_list<QWidget*> widgets, int stretchIndex = -1);

template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace zavik::purchasing
