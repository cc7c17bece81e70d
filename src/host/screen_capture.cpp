/*
 * Drives the --screenshot mode. A 50 ms timer polls the active modal window while the library's
 * modal list runs its own event loop; it captures the list to a PNG once and rejects it, and
 * records and closes any other modal box. captureModeless does the same for a list that was shown
 * without a loop of its own. captured_, rows_, title_, messages_ and error_ hold the results that
 * run reads once the export returns.
 */
#include "host/screen_capture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableView>
#include <QThread>
#include <QWidget>

namespace zavik::host {

namespace {

// A message box gives its main text. Any other box joins its visible, non-blank labels and
// plain-text memos with " | ".
QString visibleTexts(QWidget* box) {
  if (auto* message = qobject_cast<QMessageBox*>(box)) return message->text();
  QStringList texts;
  for (QLabel* label : box->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().trimmed().isEmpty()) texts << label->text().trimmed();
  for (QPlainTextEdit* memo : box->findChildren<QPlainTextEdit*>())
    if (memo->isVisible() && !memo->toPlainText().trimmed().isEmpty()) texts << memo->toPlainText().trimmed();
  return texts.join(QStringLiteral(" | "));
}

// reject() ends a dialog's exec(), so the library's call returns. A plain window is only closed.
void closeWindow(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

}  // namespace

ScreenCapture::ScreenCapture(const QString& file, QObject* parent) : QObject(parent), file_(file) {
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, &ScreenCapture::poll);
}

void ScreenCapture::watchModal() {
  // The loop level at this moment is the host's own. poll acts only when a deeper loop, the modal
  // window's exec(), is running.
  baseLevel_ = QThread::currentThread()->loopLevel();
  timer_.start();
}

void ScreenCapture::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  // Inside the screen's show handler the event loop of the window has not started yet:
  // its rows may still be loading.
  if (!modal || QThread::currentThread()->loopLevel() <= baseLevel_) return;
  // Once a picture is taken, a second list is treated like any other box: it is recorded and
  // closed.
  if (modal->objectName() == kListObjectName && !captured_) {
    capture(modal);
    closeWindow(modal);
  } else {
    recordAndClose(modal);
  }
}

void ScreenCapture::recordAndClose(QWidget* box) {
  messages_ << QStringLiteral("%1: %2").arg(box->windowTitle(), visibleTexts(box));
  closeWindow(box);
}

bool ScreenCapture::captureModeless() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == kListObjectName && window->isVisible()) {
      const bool saved = capture(window);
      window->close();
      return saved;
    }
  return false;
}

// rows_ stays -1 when the named grid or its table view is not found, and becomes 0 when the table
// has no model.
bool ScreenCapture::capture(QWidget* screen) {
  QApplication::processEvents();  // layout and paint before rendering
  title_ = screen->windowTitle();
  // The list's grid, by the name the form gives it (its date edits hold tables too).
  if (auto* grid = screen->findChild<QWidget*>(QStringLiteral("cxGridPrincipalDBBandedTableView1")))
    if (auto* table = grid->findChild<QTableView*>()) rows_ = table->model() ? table->model()->rowCount() : 0;
  const QPixmap picture = screen->grab();
  // On failure captured_ stays false, so run exits with status 3 and prints error_.
  if (picture.isNull() || !picture.save(file_, "PNG")) {
    error_ = QStringLiteral("cannot write %1").arg(file_);
    return false;
  }
  captured_ = true;
  return true;
}

}  // namespace zavik::host
