// The outputs besides a PDF file: a printer, the preview window, a page picture; and the
// report changed at run time between prints.
#include "report_fixture.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

#include <string_view>

namespace zavik::report::testing {
namespace {

using OutputTest = ReportTest;

// Letter landscape is 792 × 612 points. 130 rows need more than two pages, so the count check
// covers several page breaks.
TEST_F(OutputTest, PrinterGetsEveryPageInTheReportsPageSetUp) {
  insertItems(130);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  report.SetTitle(QStringLiteral("Relação Inconsistências Contabilização"));
  report.Page().SetPaper(Paper::Letter);
  report.Page().SetOrientation(Orientation::Landscape);
  buildListing(report);

  const QString path = pdfPath(QStringLiteral("printer"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));  // the report's set-up wins
  // Print returns the number of pages it sent to the printer.
  const int pages = report.Print(printer);

  ASSERT_GT(pages, 2);
  EXPECT_EQ(pdfPageCount(path), pages);
  const QSizeF size = pdfPageSize(path);
  EXPECT_NEAR(size.width(), 792, 0.5);
  EXPECT_NEAR(size.height(), 612, 0.5);
  const QStringList texts = pdfPages(path);
  ASSERT_EQ(texts.size(), pages);
  // The last page holds the last item, and its footer number equals the total page count.
  EXPECT_TRUE(texts.last().contains(QStringLiteral("ITEM 0130")));
  EXPECT_TRUE(texts.last().contains(QStringLiteral("Página: %1").arg(pages)));
}

// Returns the first preview widget found among the dialog's children, or null when there is none.
QPrintPreviewWidget* previewWidget(QPrintPreviewDialog& dialog) { return dialog.findChild<QPrintPreviewWidget*>(); }

TEST_F(OutputTest, PreviewIsMaximisedFitsThePageShowsEveryPageAndSavesAsPdf) {
  insertItems(100);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  report.SetTitle(QStringLiteral("Visualização"));
  report.Page().SetOrientation(Orientation::Landscape);
  buildListing(report);
  // Prepare lays out the pages without writing output; the preview then shows those prepared
  // pages.
  const int pages = report.Prepare();
  ASSERT_GT(pages, 2);

  auto dialog = report.CreatePreview();
  EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Visualização"));
  QPrintPreviewWidget* view = previewWidget(*dialog);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
  EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);

  dialog->show();
  // Lets the shown dialog run its pending events so the preview widget has its pages before they
  // are counted.
  QApplication::processEvents();
  EXPECT_EQ(view->pageCount(), pages);

  // Found by object name; a null result means the dialog offers no save-as-PDF action.
  QAction* save = dialog->findChild<QAction*>(QStringLiteral("savePdfAction"));
  ASSERT_NE(save, nullptr);
  bool onToolBar = false;
  // |= keeps true once any toolbar holds the action.
  for (QToolBar* toolBar : dialog->findChildren<QToolBar*>()) onToolBar |= toolBar->actions().contains(save);
  EXPECT_TRUE(onToolBar);

  const QString chosen = dir_.filePath(QStringLiteral("salvo"));  // the suffix is added
  // Stands in for the file dialog; the check proves the preview dialog is passed as its parent.
  report.AskPdfFileName = [&](QWidget* parent) {
    EXPECT_EQ(parent, dialog.get());
    return chosen;
  };
  save->trigger();
  // The chosen name had no suffix, so the file is looked up with ".pdf" appended.
  EXPECT_EQ(pdfPageCount(chosen + QStringLiteral(".pdf")), pages);
  EXPECT_TRUE(pdfPages(chosen + QStringLiteral(".pdf")).first().contains(QStringLiteral("Relação de Itens")));

  // Cancelling the file name writes nothing.
  report.AskPdfFileName = [](QWidget*) { return QString(); };
  save->trigger();
  // Prepare wrote no file, so the folder holds only salvo.pdf; a second file would mean the
  // cancelled save wrote something.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
  dialog->close();
}

TEST_F(OutputTest, PreviewOfAReportWithoutPagesShowsNothing) {
  // SetUp truncated the table and nothing is inserted, so the query opens with no rows.
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  report.SetPrintIfEmpty(false);
  buildListing(report);
  bool shown = false;
  // Should a window open, close it rather than hang the test.
  QTimer::singleShot(2000, [&] {
    // Only a modal window counts as a preview having opened.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = true;
      modal->close();
    }
  });
  report.Preview();
  EXPECT_FALSE(shown);
  // With print-if-empty off and no rows, no page is produced at all.
  EXPECT_EQ(report.PageCount(), 0);
}

TEST_F(OutputTest, PagePictureHasThePapersSizeAndTheBandsInPlace) {
  Report report;
  Band* header = report.AddBand(BandKind::PageHeader);
  header->SetHeight(20);
  header->SetColor(QColor(0, 0, 255));
  ASSERT_EQ(report.Prepare(), 1);
  // A4 at 96 dpi: 210 / 25.4 × 96 ≈ 793.7 → 794 and 297 / 25.4 × 96 ≈ 1122.5 → 1123 pixels.
  const QImage page = report.RenderPage(0, 96);
  EXPECT_EQ(page.size(), QSize(794, 1123));
  // 10 mm ≈ 37.8 → 38 pixels.
  const int margin = qRound(10 / 25.4 * 96);  // a unit is a pixel at 96 dpi
  // One pixel inside the band's corner is blue. Two pixels left of the margin, or 22 pixels down
  // (past the 20-unit band), is white paper.
  EXPECT_EQ(page.pixel(margin + 1, margin + 1), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(margin - 2, margin + 1), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(margin + 1, margin + 22), qRgb(255, 255, 255));
  // Page index 1 is past the only prepared page, so the picture is null.
  EXPECT_TRUE(report.RenderPage(1).isNull());
}

TEST_F(OutputTest, UnwritablePdfPathIsAnError) {
  Report report;
  report.AddBand(BandKind::Detail)->Add<Label>()->SetCaption(QStringLiteral("x"));
  // The folders in the path do not exist, so the file cannot be opened and PrintToPdf throws.
  EXPECT_THROW(report.PrintToPdf(dir_.filePath(QStringLiteral("nao/existe/relatorio.pdf"))), ReportError);
}

// What a listing built at run time does: printables added, moved and removed between
// prints, and a picture loaded once by the page header's event.
TEST_F(OutputTest, ReportChangedAtRunTimePrintsItsLatestShape) {
  insertItems(90);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);

  int loads = 0;
  auto* logo = listing.pageHeader->Add<Image>(QStringLiteral("QRImage1"));
  logo->SetBounds(600, 2, 40, 20);
  logo->SetFit(ImageFit::Stretch);
  listing.pageHeader->BeforePrint = [&](Band&, bool&) {
    // The tag marks the picture as loaded. Only the first page header loads it, and later headers
    // return at once.
    if (!logo->Enabled() || logo->Tag() != 0) return;
    logo->SetTag(1);
    ++loads;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    logo->SetPicture(picture);
  };

  const QString first = pdfPath(QStringLiteral("first"));
  const int pages = report.PrintToPdf(first);
  ASSERT_GT(pages, 1);
  EXPECT_EQ(loads, 1);
  for (int page = 1; page <= pages; ++page) {
    const QImage image = pdfPageImage(first, page, 72);
    // The logo spans 600–640 × 2–22 units, so its centre is (620, 12). With the 10 mm margin that
    // is x ≈ 28.35 + 465 = 493.35 and y ≈ 28.35 + 9 = 37.35 points.
    const QPointF centre(10 * kPointsPerMm + 620 * kPointsPerUnit, 10 * kPointsPerMm + 12 * kPointsPerUnit);
    const QRgb pixel = image.pixel(centre.toPoint());
    // Red on every page shows the picture loaded once stays on the printable for the rest of the
    // run.
    EXPECT_TRUE(qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16) << page;
  }

  report.Prepare();
  Printable* nameTitle = report.FindPrintable(QStringLiteral("TituloNome"));
  // Removing a printable drops the prepared pages, which is checked next.
  listing.columnHeader->Remove(nameTitle);
  EXPECT_EQ(report.PageCount(), 0);  // the prepared pages painted what was removed
  EXPECT_EQ(report.FindPrintable(QStringLiteral("TituloNome")), nullptr);
  // Moves the NOME data text right to make room for the price column.
  report.FindPrintable(QStringLiteral("Nome"))->SetLeft(400);
  auto* price = listing.detail->Add<DataText>(QStringLiteral("Preco"));
  price->SetDataField(QStringLiteral("PRECO"));
  price->SetDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
  price->SetBounds(200, 1, 80, 15);
  price->SetAutoSize(false);
  price->SetAlignment(Alignment::Right);

  const QString second = pdfPath(QStringLiteral("second"));
  // The detail band's height is unchanged, so the new column leaves the page count as before.
  EXPECT_EQ(report.PrintToPdf(second), pages);
  // The tag set in the first run is still 1, so the header event does not load the picture again.
  EXPECT_EQ(loads, 1);
  const auto words = pdfWords(second);
  EXPECT_TRUE(findWords(words, QStringLiteral("Nome")).empty());
  const auto names = findWords(words, QStringLiteral("0001"));
  ASSERT_EQ(names.size(), 1u);
  // The word "0001" begins after "ITEM ", roughly 28 points right of the text's left edge, hence
  // the 12-point tolerance.
  EXPECT_NEAR(names[0].xMin, 10 * kPointsPerMm + 400 * kPointsPerUnit + 28, 12);  // after "ITEM "
  // 90 × 1.5 = 135, printed through the display format.
  const auto prices = findWords(words, QStringLiteral("135,00"));  // item 90
  ASSERT_EQ(prices.size(), 1u);
  // Right-aligned with auto size off, the text ends at the box's right edge: 200 + 80 = 280 units.
  EXPECT_NEAR(prices[0].xMax, 10 * kPointsPerMm + 280 * kPointsPerUnit, 1.5);
}

TEST_F(OutputTest, PdfBookPutsSeveralReportsInOneFileEachInItsPageSetUp) {
  Report form;
  Band* detail = form.AddBand(BandKind::Detail);
  auto* caption = detail->Add<Label>(QStringLiteral("lblTexto"));
  const QString path = pdfPath(QStringLiteral("book"));
  // Each Append prints the report as it stands into the same file; Close ends the file.
  PdfBook book(path, QStringLiteral("Lote"));
  for (const char* text : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"}) {
    caption->SetCaption(QString::fromLatin1(text));
    // Only the second entry is landscape, so each page's own set-up can be checked.
    form.Page().SetOrientation(std::string_view(text) == "SEGUNDO" ? Orientation::Landscape : Orientation::Portrait);
    EXPECT_EQ(book.Append(form), 1);
  }
  book.Close();

  EXPECT_EQ(book.PageCount(), 3);
  const QStringList pages = pdfPages(path);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("PRIMEIRO")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("SEGUNDO")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("TERCEIRO")));
  // Page 2 (landscape) is wider than tall; page 3 (portrait) is taller than wide.
  EXPECT_GT(pdfPageImage(path, 2, 20).width(), pdfPageImage(path, 2, 20).height());
  EXPECT_LT(pdfPageImage(path, 3, 20).width(), pdfPageImage(path, 3, 20).height());

  // A book that had nothing appended writes no file when closed.
  PdfBook empty(pdfPath(QStringLiteral("empty-book")));
  empty.Close();
  EXPECT_FALSE(QFile::exists(pdfPath(QStringLiteral("empty-book"))));
}

}  // namespace
}  // namespace zavik::report::testing
