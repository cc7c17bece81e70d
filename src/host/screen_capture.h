#pragma once
// The --screenshot mode: waits for the batch list the library shows, renders it to a PNG
// once its rows are loaded and closes it. Any other box the library shows on the way (the
// clock warning, an error) is written down and closed, so nothing waits for a user.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace zavik::host {

class ScreenCapture : public QObject {
  Q_OBJECT

 public:
  explicit ScreenCapture(const QString& file, QObject* parent = nullptr);

  // Watches modal windows from now on: a modal list is captured once its own event loop
  // runs (its rows are loaded by then), any other modal box is recorded and closed.
  void watchModal();
  // Captures the visible modeless list now; false when there is none.
  bool captureModeless();

  bool captured() const { return captured_; }
  int rows() const { return rows_; }
  QString title() const { return title_; }
  // Texts of the boxes closed on the way.
  const QStringList& messages() const { return messages_; }
  QString error() const { return error_; }

 private:
  void poll();
  bool capture(QWidget* screen);
  void recordAndClose(QWidget* box);

  QString file_;
  QTimer timer_;
  int baseLevel_ = 0;
  bool captured_ = false;
  int rows_ = -1;
  QString title_;
  QStringList messages_;
  QString error_;
};

// The batch list's object name, as the library names its form.
inline const QString kListObjectName = QStringLiteral("F_SolicitacaoCompraLote");

}  // namespace zavik::host
