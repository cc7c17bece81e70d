#pragma once
// Reports printed for real: a Database attached to this program's own Schema database,
// with a small table of items to list, and readers of the PDF files the reports write
// (poppler's pdftotext, pdfinfo, pdffonts and pdftoppm).
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "zavik/host.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

struct pg_conn;

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
#include "support/pdf_reader.h"

namespace zavik::report::testing {

// --- reading a PDF back ------------------------------------------------------------------

using test::findWords;
using test::pdfFonts;
using test::pdfPageCount;
using test::pdfPageImage;
using test::pdfPages;
using test::pdfPageSize;
using test::PdfWord;
using test::pdfWords;

inline constexpr double kPointsPerUnit = 0.75;
inline constexpr double kPointsPerMm = 72 / 25.4;

// --- the fixture -------------------------------------------------------------------------

class ReportTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Raw statements on the attached connection.
  static void exec(const QString& sql);
  // Items 1..count: NOME "ITEM 0001", PRECO code * 1.5, ATIVO code % 2, DATA 2024-03-(code % 28 + 1) 14:30.
  static void insertItems(int count);
  // An open query on ZAVIK_TESTE.RELATORIO_ITEM ordered by CODIGO.
  std::unique_ptr<db::Query> openItems(const QString& columns = QStringLiteral("*"));
  QString pdfPath(const QString& name) const { return dir_.filePath(name + QStringLiteral(".pdf")); }

  // A listing frame: page header "Relação de Itens" and page footer "Página: n de m" both
  // 30 units high, column header 20, detail 17 with CODIGO and NOME.
  struct Listing {
    Band* pageHeader;
    Band* columnHeader;
    Band* detail;
    Band* pageFooter;
  };
  static Listing buildListing(Report& report);

 protected:
  static pg_conn* connection_;
  static ZavikConnection handle_;
  std::unique_ptr<db::Database> database_;
  QTemporaryDir dir_;
};

}  // namespace zavik::report::testing
