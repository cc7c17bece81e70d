#pragma once
// The error presenter installed as the application's exception handler, on the demo
// database attached as the host hands it over; helpers that provoke real errors, drive
// the modal windows it opens and read a printed PDF back.
#include "forms/forms_fixture.h"

#include "forms/erro/erro.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

namespace zavik::forms::testing {

class ErroTest : public forms::testing::FormsTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // The error that running `sql` on "Data_Base" raises (none when it succeeds).
  static std::exception_ptr failureOf(const QString& sql);
  // Lets the error reach the application's exception dispatch, as a handler's error does.
  static void raise(std::exception_ptr error);
  // A count on the session of "Data_Base" (the inconsistency rows are the session's own).
  static int sessionCount(const QString& sql);
  // Forgets the failed postings of the host's session and deletes their recorded rows.
  void clearInconsistencies();

  // Runs `whileOpen` on the first modal window of type T that opens during the test; a
  // window still open afterwards is closed and the test fails. With `required`, the test
  // also fails when none opened within five seconds.
  template <class T>
  void whenModal(std::function<void(T&)> whileOpen, bool required = true);

  std::unique_ptr<TF_Erro> erro_;
  std::unique_ptr<QObject> watchers_;  // the pollers of whenModal, gone with the test
};

// The posting that fails with two inconsistencies (company 1, key 9001, REQ-000123).
inline const QString kFailingPosting = QStringLiteral("BEGIN ZAVIK_FIS.PKG_CONTABILIZACAO.CONTABILIZA(9001); END;");
inline const QString kRecordBlock =
    QStringLiteral("BEGIN  ZAVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
inline const QString kClearBlock = QStringLiteral(
    "BEGIN  ZAVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZAVIK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");

// Counts the times a window is shown; with `closeAtOnce` it closes it right away, so a
// window that should not have opened cannot hang the test.
class ShowCounter : public QObject {
 public:
  ShowCounter(QDialog& window, bool closeAtOnce);
  int shows() const { return shows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QDialog& window_;
  bool closeAtOnce_;
  int shows_ = 0;
};

QString pdfText(const QString& path);  // pdftotext -layout

// A key event's route to a shortcut needs the window active; this waits for it.
bool waitActive(QWidget& window);

template <class T>
void ErroTest::whenModal(std::function<void(T&)> whileOpen, bool required) {
  auto* poll = new QTimer(watchers_.get());
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, whileOpen, required] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window) {
      if (++*waited > 500) {
        if (required) ADD_FAILURE() << "no such window opened";
        poll->stop();
        poll->deleteLater();
      }
      return;
    }
    poll->stop();
    poll->deleteLater();
    if (!waitActive(*window)) ADD_FAILURE() << "the window did not become active";
    whileOpen(*window);
    if (window->isVisible()) {
      ADD_FAILURE() << "the window was left open";
      window->done(QDialog::Rejected);
    }
  });
  poll->start(10);
}

}  // namespace zavik::forms::testing
