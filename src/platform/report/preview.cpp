// The preview window of a report: Qt's print preview, maximised, the whole page in view,
// with a button that saves the report as a PDF file.
#include "platform/report/report.h"

#include "platform/ui/guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace zavik::report {

namespace {

QString translated(const char* text) { return QCoreApplication::translate("zavik::report::Preview", text); }

QString askWithDialog(QWidget* parent, const QString& title) {
  // An empty title falls back to a fixed file name; either way the suggested name ends in .pdf.
  const QString suggested = (title.isEmpty() ? QStringLiteral("relatorio") : title) + QStringLiteral(".pdf");
  return QFileDialog::getSaveFileName(parent, translated("Salvar como PDF"), suggested,
                                      translated("Documentos PDF (*.pdf)"));
}

void fitWholePage(QPrintPreviewDialog& dialog) {
  // The dialog's own "fit page" button keeps its tool bar in step with the zoom.
  if (auto* fitPage = dialog.findChild<QAction*>(QStringLiteral("fitPageAction"))) {
    fitPage->trigger();
    return;
  }
  // Reached only when the dialog has no action by that object name; the preview widget is then
  // fitted directly.
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->fitInView();
}

}  // namespace

std::unique_ptr<QPrintPreviewDialog> Report::CreatePreview(QWidget* parent) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(parent);
  dialog->setWindowTitle(title_.isEmpty() ? translated("Visualização") : title_);
  // Set before any paint request, so the preview pages take the report's paper, orientation and
  // margins.
  dialog->printer()->setPageLayout(page_.ToPageLayout());
  dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
  // Each repaint of the preview calls printOn to draw the report again on the dialog's own
  // printer, through ui::guarded.
  QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                   ui::guarded([this](QPrinter* printer) { printOn(*printer); }));
  fitWholePage(*dialog);

  // Parented to the dialog, so it is destroyed with the dialog the caller owns.
  auto* save = new QAction(translated("Salvar como PDF"), dialog.get());
  save->setObjectName(QStringLiteral("savePdfAction"));
  save->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
  QPrintPreviewDialog* window = dialog.get();
  QObject::connect(save, &QAction::triggered, window, ui::guarded([this, window] {
                     // When an AskPdfFileName hook is set, it replaces the file dialog. An empty
                     // path means no file was chosen, and nothing is written.
                     QString path = AskPdfFileName ? AskPdfFileName(window) : askWithDialog(window, title_);
                     if (path.isEmpty()) return;
                     // The check ignores case, so "out.PDF" is kept as it is while "out" becomes
                     // "out.pdf".
                     if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
                     // Pages that are already prepared are written directly; when there are none,
                     // PrintToPdf is called instead.
                     if (PageCount() > 0)
                       writePdf(path);
                     else
                       PrintToPdf(path);
                   }));
  // The action goes on the first tool bar found, and on the dialog itself so that it stays among
  // the dialog's actions even when no tool bar exists.
  if (auto* toolBar = dialog->findChild<QToolBar*>()) toolBar->addAction(save);
  dialog->addAction(save);
  return dialog;
}

void Report::Preview(QWidget* parent) {
  // A report that prepares no pages opens no window.
  if (Prepare() == 0) return;
  auto dialog = CreatePreview(parent);
  dialog->exec();
}

}  // namespace zavik::report
