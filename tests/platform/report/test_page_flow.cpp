// How records flow into pages: page breaks, the frame on every page, page numbers, the
// title, summary and child bands, print when empty, the events, disabled parts.
#include "report_fixture.h"

#include <QRegularExpression>

namespace zavik::report::testing {
namespace {

using PageFlowTest = ReportTest;

// "ITEM 0001"... in the order they appear, page by page.
std::vector<std::vector<int>> itemsByPage(const QStringList& pages) {
  // Compiled once and shared across calls; the capture group is the four-digit code.
  static const QRegularExpression item(QStringLiteral(R"(ITEM (\d{4}))"));
  std::vector<std::vector<int>> result;
  for (const QString& page : pages) {
    // An entry is added even for a page with no items, so result indexes match page indexes.
    result.emplace_back();
    for (auto match = item.globalMatch(page); match.hasNext();) result.back().push_back(match.next().captured(1).toInt());
  }
  return result;
}

TEST_F(PageFlowTest, DetailThatDoesNotFitStartsANewPageWithTheFrameAndNumbers) {
  insertItems(120);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  buildListing(report);

  const QString path = pdfPath(QStringLiteral("listing"));
  const int pages = report.PrintToPdf(path);

  // The body is what the page keeps between the header (30), column header (20) and footer (30).
  const int perPage = static_cast<int>((report.Page().PrintableHeight() - 30 - 20 - 30) / 17);
  // Rounds up: 120 rows at 56 a page give 3 pages.
  const int expectedPages = (120 + perPage - 1) / perPage;
  ASSERT_EQ(pages, expectedPages);
  ASSERT_EQ(pdfPageCount(path), expectedPages);
  const QStringList texts = pdfPages(path);
  ASSERT_EQ(texts.size(), expectedPages);

  int next = 1;
  const auto byPage = itemsByPage(texts);
  for (int page = 0; page < expectedPages; ++page) {
    SCOPED_TRACE(page + 1);
    EXPECT_TRUE(texts[page].contains(QStringLiteral("Relação de Itens")));
    EXPECT_TRUE(texts[page].contains(QStringLiteral("Código")));
    EXPECT_TRUE(texts[page].contains(QStringLiteral("Página: %1").arg(page + 1)));
    EXPECT_TRUE(texts[page].contains(QStringLiteral("de %1").arg(expectedPages)));
    // Full pages but the last; the header comes before the rows and the footer after them.
    EXPECT_EQ(static_cast<int>(byPage[page].size()), page + 1 < expectedPages ? perPage : 120 - perPage * page);
    for (int code : byPage[page]) EXPECT_EQ(code, next++);
    // The column header text comes before the first item, and the footer text after the last item
    // on the same page.
    EXPECT_LT(texts[page].indexOf(QStringLiteral("Código")), texts[page].indexOf(QStringLiteral("ITEM")));
    EXPECT_GT(texts[page].indexOf(QStringLiteral("Página:")), texts[page].lastIndexOf(QStringLiteral("ITEM")));
  }
  // Every code from 1 to 120 was seen once and in order.
  EXPECT_EQ(next, 121);
}

TEST_F(PageFlowTest, FooterSitsAtTheFootOfEveryPageEvenAShortOne) {
  insertItems(3);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  buildListing(report);
  const QString path = pdfPath(QStringLiteral("short"));
  ASSERT_EQ(report.PrintToPdf(path), 1);

  const auto words = findWords(pdfWords(path), QStringLiteral("Página:"));
  ASSERT_EQ(words.size(), 1u);
  // Footer band 30 units high at the bottom of the printable area, its text 8 units down.
  const double footerTop = pdfPageSize(path).height() - 10 * kPointsPerMm - 30 * kPointsPerUnit;
  // yMin is the top of the word, which sits 8 units below the top of the footer band.
  EXPECT_NEAR(words[0].yMin, footerTop + 8 * kPointsPerUnit, 3.0);
}

TEST_F(PageFlowTest, TitleOnceSummaryAfterTheLastDetailChildAfterItsParent) {
  insertItems(80);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);
  Band* title = report.AddBand(BandKind::Title);
  title->SetHeight(25);
  title->Add<Label>()->SetCaption(QStringLiteral("CAPA"));
  Band* summary = report.AddBand(BandKind::Summary);
  summary->SetHeight(20);
  summary->Add<Label>()->SetCaption(QStringLiteral("FIM"));
  // A child band prints after each record's detail line, as the loop below checks.
  Band* child = listing.detail->AddChildBand();
  child->SetHeight(12);
  auto* note = child->Add<DataText>();
  note->SetDataField(QStringLiteral("CODIGO"));
  note->SetBounds(300, 0, 60, 12);
  // The OnPrint handler rewrites the text, so record 1's child shows "nota-1".
  note->OnPrint = [](TextPrintable&, QString& text) { text = QStringLiteral("nota-") + text; };

  const QString path = pdfPath(QStringLiteral("bands"));
  const int pages = report.PrintToPdf(path);
  const QStringList texts = pdfPages(path);
  ASSERT_EQ(texts.size(), pages);
  ASSERT_GT(pages, 1);

  // The title band prints once, on the first page only, between the page header and the column
  // header.
  EXPECT_EQ(texts.join(QString()).count(QStringLiteral("CAPA")), 1);
  EXPECT_TRUE(texts.first().contains(QStringLiteral("CAPA")));
  EXPECT_LT(texts.first().indexOf(QStringLiteral("Relação de Itens")), texts.first().indexOf(QStringLiteral("CAPA")));
  EXPECT_LT(texts.first().indexOf(QStringLiteral("CAPA")), texts.first().indexOf(QStringLiteral("Código")));
  EXPECT_EQ(texts.join(QString()).count(QStringLiteral("FIM")), 1);
  // The summary prints once, after the last detail line.
  EXPECT_GT(texts.last().indexOf(QStringLiteral("FIM")), texts.last().indexOf(QStringLiteral("ITEM 0080")));

  // Each record's child follows its own detail line.
  const QString all = texts.join(QString());
  for (int code : {1, 40, 80}) {
    const qsizetype detail = all.indexOf(QStringLiteral("ITEM %1").arg(code, 4, 10, QChar(u'0')));
    // \b stops "nota-1" from matching "nota-10" or "nota-19".
    const qsizetype childLine = all.indexOf(QRegularExpression(QStringLiteral("nota-%1\\b").arg(code)));
    ASSERT_GE(detail, 0);
    EXPECT_GT(childLine, detail) << code;
    // The next record is searched for from this record's position; after record 80 the summary
    // marks the end.
    const qsizetype nextDetail = code < 80 ? all.indexOf(QStringLiteral("ITEM %1").arg(code + 1, 4, 10, QChar(u'0')), detail)
                                           : all.indexOf(QStringLiteral("FIM"));
    EXPECT_LT(childLine, nextDetail) << code;
  }
  // 17 + 12 units a record: fewer records a page than without the child.
  const int perPage = static_cast<int>((report.Page().PrintableHeight() - 30 - 20 - 30) / 29);
  // Page 2 is checked because page 1 also holds the 25-unit title band. With (1047 − 80) / 29 ≈ 33
  // rows, page 2 is full.
  EXPECT_EQ(static_cast<int>(itemsByPage(texts)[1].size()), perPage);
}

struct EmptyCase {
  const char* name;
  bool printIfEmpty;
  int pages;
};
// Names each parameter in gtest's messages by its case name.
void PrintTo(const EmptyCase& test, std::ostream* out) { *out << test.name; }

class PrintIfEmptyTest : public ReportTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(PrintIfEmptyTest, EmptyDataSetPrintsTheFrameOnlyWhenAsked) {
  auto items = openItems();  // no rows
  Report report;
  report.SetDataSet(items.get());
  buildListing(report);
  report.SetPrintIfEmpty(GetParam().printIfEmpty);
  Band* summary = report.AddBand(BandKind::Summary);
  summary->Add<Label>()->SetCaption(QStringLiteral("Nenhum item"));

  const QString path = pdfPath(QStringLiteral("empty"));
  // The "skipped" case prints no pages, and the check below shows no file is written either.
  ASSERT_EQ(report.PrintToPdf(path), GetParam().pages);
  if (GetParam().pages == 0) {
    EXPECT_FALSE(QFile::exists(path));
    return;
  }
  const QStringList texts = pdfPages(path);
  ASSERT_EQ(texts.size(), 1);
  // With no rows, the frame and the summary still print on one page.
  for (const char* text : {"Relação de Itens", "Código", "Nenhum item", "Página: 1"})
    EXPECT_TRUE(texts[0].contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(texts[0].contains(QStringLiteral("ITEM")));
}

INSTANTIATE_TEST_SUITE_P(Report, PrintIfEmptyTest,
                         ::testing::Values(EmptyCase{"printed", true, 1}, EmptyCase{"skipped", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageFlowTest, EventsRunOncePerRunAndPerBandPrintAndCanSkipABand) {
  insertItems(70);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);

  std::vector<QString> order;
  int reportRuns = 0;
  report.BeforePrint = [&](Report&) {
    ++reportRuns;
    order.push_back(QStringLiteral("report"));
  };
  int headers = 0;
  listing.pageHeader->BeforePrint = [&](Band&, bool&) {
    ++headers;
    order.push_back(QStringLiteral("header"));
  };
  // Odd codes only; the title of each page header shows the first code on it.
  listing.detail->BeforePrint = [&](Band&, bool& print) { print = items->FieldByName(QStringLiteral("CODIGO"))->AsInteger() % 2 == 1; };
  // A data text in the page header reads the record current when the header prints, giving "desde
  // 1" on the first page.
  auto* first = listing.pageHeader->Add<DataText>(QStringLiteral("Primeiro"));
  first->SetDataField(QStringLiteral("CODIGO"));
  first->SetBounds(400, 4, 100, 16);
  first->OnPrint = [](TextPrintable&, QString& text) { text = QStringLiteral("desde ") + text; };

  const QString path = pdfPath(QStringLiteral("events"));
  const int pages = report.PrintToPdf(path);
  EXPECT_EQ(pages, 1);  // 35 lines fit on one page
  EXPECT_EQ(reportRuns, 1);
  // The page header event runs once per printed page.
  EXPECT_EQ(headers, pages);
  ASSERT_FALSE(order.empty());
  // The report's own event runs before any band event.
  EXPECT_EQ(order.front(), QStringLiteral("report"));

  const QString text = pdfPages(path).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("desde 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("ITEM 0069")));
  EXPECT_FALSE(text.contains(QStringLiteral("ITEM 0002")));
  EXPECT_FALSE(text.contains(QStringLiteral("ITEM 0070")));

  // A second output runs the events again.
  report.PrintToPdf(pdfPath(QStringLiteral("again")));
  // The report event runs once per output, not once per report object.
  EXPECT_EQ(reportRuns, 2);
}

TEST_F(PageFlowTest, DisabledPrintablesAndBandsPrintNothingAndTakeNoRoom) {
  insertItems(60);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);
  // The first call disables one printable; the next disables a whole band.
  report.FindPrintable(QStringLiteral("TituloNome"))->SetEnabled(false);
  listing.columnHeader->SetEnabled(false);
  auto* hidden = listing.detail->Add<Label>(QStringLiteral("Oculto"));
  hidden->SetCaption(QStringLiteral("OCULTO"));
  hidden->SetBounds(400, 1, 100, 15);
  hidden->SetEnabled(false);

  const QString path = pdfPath(QStringLiteral("disabled"));
  report.PrintToPdf(path);
  const QStringList texts = pdfPages(path);
  const QString all = texts.join(QString());
  EXPECT_FALSE(all.contains(QStringLiteral("Código")));
  EXPECT_FALSE(all.contains(QStringLiteral("OCULTO")));
  // Without the column header's 20 units, one more line fits a page.
  const int perPage = static_cast<int>((report.Page().PrintableHeight() - 30 - 30) / 17);
  EXPECT_EQ(itemsByPage(texts)[0].size(), static_cast<size_t>(perPage));
  // Ensures the two counts differ, so the row count above can tell the cases apart.
  ASSERT_NE(perPage, static_cast<int>((report.Page().PrintableHeight() - 30 - 20 - 30) / 17));
}

TEST_F(PageFlowTest, WithoutADataSetTheDetailPrintsOnce) {
  Report report;
  Band* detail = report.AddBand(BandKind::Detail);
  detail->Add<Label>()->SetCaption(QStringLiteral("FORMULARIO"));
  const QString path = pdfPath(QStringLiteral("form"));
  // With no data set the detail band prints once, as a form.
  ASSERT_EQ(report.PrintToPdf(path), 1);
  EXPECT_EQ(pdfPages(path).join(QString()).count(QStringLiteral("FORMULARIO")), 1);
}

TEST_F(PageFlowTest, DataSetIsBackOnItsRecordAfterTheReport) {
  insertItems(10);
  auto items = openItems();
  // Moves from the first record forward by 4, to record 5.
  items->MoveBy(4);  // record 5
  int scrolledWhileDisabled = 0;
  // Counts the scrolls that happen while the query's controls are disabled.
  items->AfterScroll = [&](db::Query& query) { scrolledWhileDisabled += query.ControlsDisabled() ? 1 : 0; };
  Report report;
  report.SetDataSet(items.get());
  buildListing(report);
  report.PrintToPdf(pdfPath(QStringLiteral("position")));
  // After the run the query is back on record 5, with its controls enabled again.
  EXPECT_EQ(items->RecNo(), 5);
  EXPECT_FALSE(items->ControlsDisabled());
  // At least one disabled scroll per each of the 10 records.
  EXPECT_GE(scrolledWhileDisabled, 10);  // it walked every record with its controls disabled
}

TEST_F(PageFlowTest, ClosedDataSetIsOpened) {
  insertItems(2);
  auto items = openItems();
  // The report opens a closed data set before printing, as the checks below show.
  items->Close();
  Report report;
  report.SetDataSet(items.get());
  buildListing(report);
  const QString path = pdfPath(QStringLiteral("opened"));
  report.PrintToPdf(path);
  EXPECT_TRUE(items->Active());
  EXPECT_TRUE(pdfPages(path).join(QString()).contains(QStringLiteral("ITEM 0002")));
}

}  // namespace
}  // namespace zavik::report::testing
