#include "platform/ui/icons.h"

#include <QApplication>

namespace zavik::ui {

namespace {

struct IconSource {
  const char* themeName;
  QStyle::StandardPixmap fallback;
};

IconSource sourceOf(ToolIcon icon) {
  switch (icon) {
    case ToolIcon::New: return {"document-new", QStyle::SP_FileIcon};
    case ToolIcon::Edit: return {"document-properties", QStyle::SP_FileDialogDetailedView};
    case ToolIcon::Delete: return {"edit-delete", QStyle::SP_TrashIcon};
    case ToolIcon::Find: return {"edit-find", QStyle::SP_FileDialogContentsView};
    case ToolIcon::Filter: return {"view-list", QStyle::SP_FileDialogListView};
    case ToolIcon::Print: return {"document-print", QStyle::SP_DriveFDIcon};
    case ToolIcon::Exit: return {"application-exit", QStyle::SP_DialogCloseButton};
    case ToolIcon::Save: return {"document-save", QStyle::SP_DialogSaveButton};
    case ToolIcon::Details: return {"document-open", QStyle::SP_FileDialogInfoView};
    case ToolIcon::Chart: return {"x-office-spreadsheet", QStyle::SP_ComputerIcon};
    case ToolIcon::Lock: return {"system-lock-screen", QStyle::SP_DialogApplyButton};
    case ToolIcon::Unlock: return {"view-refresh", QStyle::SP_BrowserReload};
    case ToolIcon::Lookup: return {"system-search", QStyle::SP_FileDialogContentsView};
  }
  return {"", QStyle::SP_FileIcon};
}

void ensureFallbackTheme() {
  static const bool done = [] {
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
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app->style()->standardIcon(fallback);
  return {};
}

QIcon toolIcon(ToolIcon icon) {
  const IconSource source = sourceOf(icon);
  return themedIcon(QString::fromLatin1(source.themeName), source.fallback);
}

}  // namespace zavik::ui
