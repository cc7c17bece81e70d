#pragma once
// The filter dialog and the listing against this program's own copy of the demo database:
// "Data_Base" attached to a superuser connection on which a small table of items lives
// (schema ZAVIK_TESTE_EXTRA), the scripted message service, the error presenter replaced
// by a recorder, a driver for modal dialogs, and readers of the PDF files the listings write.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_responder.h"
#include "zavik/host.h"

#include <QDialog>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "support/pdf_reader.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

struct pg_conn;


class QComboBox;
class QLineEdit;

namespace zavik::forms::testing {

class ExtraTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static void exec(const QString& sql);
  static QString value(const QString& sql);

  // An open query on "Data_Base" with this statement.
  std::unique_ptr<db::Query> openQuery(const QStringList& sql);

  // Runs `whileOpen` once the dialog is shown modally and active; a dialog still open
  // afterwards is rejected and the test fails.
  static void whenShown(QDialog& dialog, std::function<void()> whileOpen);

  ui::ScriptedResponder responder_;
  QStringList presented_;  // what reached the error presenter

 protected:
  static pg_conn* connection_;
  static ZavikConnection handle_;
  std::unique_ptr<db::Database> database_;

 private:
  std::unique_ptr<ui::ScopedMessageService> useResponder_;
};

// Items: CODIGO 1..5, NOME, PRECO, DATA, OBS (see the fixture).
inline constexpr int kItemCount = 5;

// --- reading a PDF back ---------------------------------------------------------------------
using test::pdfImageCount;
using test::pdfPageCount;
using test::pdfPageSize;
using test::pdfText;
using test::PdfWord;
using test::pdfWords;

// Chooses an item of a drop-down list with the keyboard, as the user does.
void choose(QComboBox* box, const QString& text);
// Clicks into an edit box, clears it and types the text.
void typeInto(QLineEdit* box, const QString& text);

}  // namespace zavik::forms::testing
