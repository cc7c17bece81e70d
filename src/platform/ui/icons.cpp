/*
 * Maps each tool action to a freedesktop icon name and a QStyle standard pixmap, and resolves the
 * pair through QIcon's theme lookup. The first lookup makes Oxygen the theme when its index.theme
 * is found on a search path. It also sets Adwaita as the fallback theme when none, or only
 * hicolor, was set; after that the theme settings are not touched again. When no theme has the
 * name, the style's picture is used as long as a QApplication exists.
 */
#include "platform/ui/icons.h"

#include <QApplication>
#include <QFileInfo>

namespace zavik::ui {

namespace {

struct IconSource {
  const char* themeName;
  QStyle::StandardPixmap fallback;
};

IconSource sourceOf(ToolIcon icon) {
  switch (icon) {
    case ToolIcon::New: return {"document-new", QStyle::SP_FileIcon};
    case ToolIcon::Edit: return {"document-edit", QStyle::SP_FileDialogDetailedView};
    case ToolIcon::Delete: return {"edit-delete", QStyle::SP_TrashIcon};
    case ToolIcon::Find: return {"edit-find", QStyle::SP_FileDialogContentsView};
    case ToolIcon::Filter: return {"view-filter", QStyle::SP_FileDialogListView};
    case ToolIcon::Print: return {"document-print", QStyle::SP_DriveFDIcon};
    case ToolIcon::Exit: return {"application-exit", QStyle::SP_DialogCloseButton};
    case ToolIcon::Save: return {"document-save", QStyle::SP_DialogSaveButton};
    case ToolIcon::Details: return {"view-list-details", QStyle::SP_FileDialogInfoView};
    case ToolIcon::Chart: return {"office-chart-bar", QStyle::SP_ComputerIcon};
    case ToolIcon::Lock: return {"object-locked", QStyle::SP_DialogApplyButton};
    case ToolIcon::Unlock: return {"object-unlocked", QStyle::SP_BrowserReload};
    case ToolIcon::Lookup: return {"edit-find", QStyle::SP_FileDialogContentsView};
    case ToolIcon::Ok: return {"dialog-ok", QStyle::SP_DialogOkButton};
    case ToolIcon::Cancel: return {"dialog-cancel", QStyle::SP_DialogCancelButton};
    case ToolIcon::Add: return {"list-add", QStyle::SP_FileDialogNewFolder};
    case ToolIcon::Remove: return {"list-remove", QStyle::SP_TrashIcon};
    case ToolIcon::Copy: return {"edit-copy", QStyle::SP_FileDialogDetailedView};
    case ToolIcon::SelectAll: return {"edit-select-all", QStyle::SP_DialogYesButton};
    case ToolIcon::SelectNone: return {"edit-select-none", QStyle::SP_DialogNoButton};
    case ToolIcon::InvertSelection: return {"view-refresh", QStyle::SP_BrowserReload};
  }
  // Reached only for a value outside the enumeration.
  return {"", QStyle::SP_FileIcon};
}

bool themeInstalled(const QString& name) {
  for (const QString& folder : QIcon::themeSearchPaths())
    if (QFileInfo::exists(folder + u'/' + name + QStringLiteral("/index.theme"))) return true;
  return false;
}

void ensureFallbackTheme() {
  // The static initializer runs the setup once, on the first icon request, and C++ makes that
  // initialization thread-safe.
  static const bool done = [] {
    if (themeInstalled(QStringLiteral("oxygen"))) QIcon::setThemeName(QStringLiteral("oxygen"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == u"hicolor")
      QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  (void)done;
}

}  // namespace

QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback) {
  ensureFallbackTheme();
  QIcon icon = QIcon::fromTheme(themeName);
  if (!icon.isNull()) return icon;
  // Without a QApplication, e.g. under a QCoreApplication, there is no style, and the icon comes
  // back null.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app->style()->standardIcon(fallback);
  return {};
}

QIcon toolIcon(ToolIcon icon) {
  const IconSource source = sourceOf(icon);
  return themedIcon(QString::fromLatin1(source.themeName), source.fallback);
}

}  // namespace zavik::ui
