#pragma once
// Pictures of the tool-bar buttons, by action. They come from one icon theme, Oxygen
// (full-colour pictures, so that the greyed disabled picture Qt derives from each is told
// apart at a glance), looked up by their freedesktop names; Adwaita stands in where
// Oxygen is not installed, and the style's standard pictures where no theme has one.
#include <QIcon>
#include <QString>
#include <QStyle>

namespace zavik::ui {

enum class ToolIcon {
  New,      // Novo, Adiciona
  Edit,     // Altera, Modifica
  Delete,   // Exclui
  Find,     // Localiza, Pesquisa
  Filter,   // Filtro
  Print,    // Imprime
  Exit,     // Sair
  Save,     // Grava
  Details,  // Detalhes
  Chart,    // Gráfico
  Lock,     // Fechar (a batch)
  Unlock,   // Reabrir
  Lookup,   // the small lookup button beside a code field
  Ok,       // OK of a dialog
  Cancel,   // Cancela of a dialog
  Add,      // a row more (the filter's criteria)
  Remove,   // the current row less
  Copy,     // copying a text
  SelectAll,
  SelectNone,
  InvertSelection,
};

QIcon toolIcon(ToolIcon icon);

// A theme icon by name, or the style's picture when no theme has it.
QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback);

}  // namespace zavik::ui
