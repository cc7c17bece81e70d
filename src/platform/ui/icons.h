#pragma once
// Pictures of the tool-bar buttons, by action. They come from the installed icon theme
// (looked up by their freedesktop names, with Adwaita as the fallback theme) and, where
// no theme has them, from the style's standard pictures. The disabled look is derived.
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
};

QIcon toolIcon(ToolIcon icon);

// A theme icon by name, or the style's picture when no theme has it.
QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback);

}  // namespace zavik::ui
