#pragma once
// The library's database component attached, as the host hands it over, to a connection of
// one of the demo users on this program's own copy of the demo database; the scripted
// message service; the error presenter replaced by a recorder; and helpers that drive the
// modal forms offscreen.
#include "support/qt_printers.h"

#include "platform/db/database.h"
#include "platform/ui/scripted_responder.h"
#include "zavik/host.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

struct pg_conn;

namespace zavik::forms::testing {

class FormsTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Attaches "Data_Base" to a connection of `user` whose current company is `company`.
  void attachAs(const std::string& user, int company);

  // Raw statements on the attached connection (the host's session).
  void hostExec(const QString& sql);
  // Whether the host's session is inside a transaction.
  bool hostInTransaction() const;

  // Statements of the deployment (the cluster's superuser), outside every session of the
  // screens: what is really stored.
  static void adminExec(const QString& sql);
  static QString adminValue(const QString& sql);
  static int loteCount(const QString& where);

  // Runs `whileOpen` once `form` is shown modally and active. The form must be closed by
  // then; one that is still open is ended (without its closing question) and the test fails.
  static void whenShown(QDialog& form, std::function<void()> whileOpen);
  // Makes the window the active one, as the window system does when a modal form closes.
  static void activate(QWidget& window);

  ui::ScriptedResponder responder_;
  QStringList presented_;  // what reached the error presenter

 protected:
  std::unique_ptr<db::Database> database_;
  pg_conn* host_ = nullptr;
  ZavikConnection handle_{};

 private:
  std::unique_ptr<ui::ScopedMessageService> useResponder_;
};

// Types `text` into the control after selecting what it holds, as the user does.
void typeInto(QWidget* control, const QString& text);
// The widget with the focus, or nullptr.
QWidget* focused();

}  // namespace zavik::forms::testing
