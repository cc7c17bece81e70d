// Paper, orientation and margins; screen units mapped onto the page; printables aligned
// to their band; band backgrounds.
#include "report_fixture.h"

namespace zavik::report::testing {
namespace {

// The bounding box of the pixels of a colour (within a tolerance) on a page picture.
QRect boundsOf(const QImage& image, QRgb colour, int tolerance = 40) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      if (std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
              std::abs(qBlue(pixel) - qBlue(colour)) <=
          tolerance)
        bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

struct PageCase {
  const char* name;
  Paper paper;
  Orientation orientation;
  Margins margins;
  QSizeF points;      // the sheet as it lies
  double bandWidth;   // units
};
void PrintTo(const PageCase& test, std::ostream* out) { *out << test.name; }

class PageGeometryTest : public ReportTest, public ::testing::WithParamInterface<PageCase> {};

// A blue band across the top of the page and a label near its left edge show where the
// printable area is.
TEST_P(PageGeometryTest, SheetSizeMarginsAndBandWidth) {
  const PageCase& page = GetParam();
  Report report;
  report.Page().SetPaper(page.paper);
  report.Page().SetOrientation(page.orientation);
  report.Page().SetMargins(page.margins);
  Band* header = report.AddBand(BandKind::PageHeader);
  header->SetHeight(40);
  header->SetColor(QColor(0, 0, 255));
  EXPECT_DOUBLE_EQ(header->Width(), page.bandWidth);
  auto* label = header->Add<Label>();
  label->SetCaption(QStringLiteral("ORIGEM"));
  label->SetBounds(100, 10, 200, 20);
  label->SetFontColor(Qt::white);
  // The band's last unit: a red square at the right edge.
  auto* corner = header->Add<Shape>();
  corner->SetBounds(header->Width() - 10, 30, 10, 10);
  corner->SetPenWidth(0);
  corner->SetFillColor(QColor(255, 0, 0));

  const QString path = pdfPath(QString::fromLatin1(page.name));
  ASSERT_EQ(report.PrintToPdf(path), 1);
  const QSizeF size = pdfPageSize(path);
  EXPECT_NEAR(size.width(), page.points.width(), 0.5);
  EXPECT_NEAR(size.height(), page.points.height(), 0.5);

  // At 72 dpi a pixel is a point.
  const QImage image = pdfPageImage(path, 1, 72);
  ASSERT_FALSE(image.isNull());
  const QRect blue = boundsOf(image, qRgb(0, 0, 255));
  EXPECT_NEAR(blue.left(), page.margins.left * kPointsPerMm, 1.5);
  EXPECT_NEAR(blue.top(), page.margins.top * kPointsPerMm, 1.5);
  EXPECT_NEAR(blue.bottom() + 1, page.margins.top * kPointsPerMm + 40 * kPointsPerUnit, 1.5);
  EXPECT_NEAR(blue.right() + 1, size.width() - page.margins.right * kPointsPerMm, 1.5 + kPointsPerUnit);
  const QRect red = boundsOf(image, qRgb(255, 0, 0));
  EXPECT_NEAR(red.right() + 1, page.margins.left * kPointsPerMm + page.bandWidth * kPointsPerUnit, 1.5);

  const auto words = findWords(pdfWords(path), QStringLiteral("ORIGEM"));
  ASSERT_EQ(words.size(), 1u);
  EXPECT_NEAR(words[0].xMin, page.margins.left * kPointsPerMm + 100 * kPointsPerUnit, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Report, PageGeometryTest,
    ::testing::Values(PageCase{"a4_portrait", Paper::A4, Orientation::Portrait, {10, 10, 10, 10}, {595.28, 841.89}, 718},
                      PageCase{"a4_landscape", Paper::A4, Orientation::Landscape, {10, 10, 10, 10}, {841.89, 595.28}, 1046},
                      PageCase{"letter_portrait", Paper::Letter, Orientation::Portrait, {6.35, 6.35, 6.35, 6.35}, {612, 792}, 768},
                      // every side different, so a swapped pair shows
                      PageCase{"a4_uneven", Paper::A4, Orientation::Portrait, {6.35, 19.05, 15, 25}, {595.28, 841.89}, 642},
                      PageCase{"letter_landscape", Paper::Letter, Orientation::Landscape, {20, 10, 30, 5}, {792, 612}, 923}),
    [](const auto& info) { return std::string(info.param.name); });

// Turned after the bands were made: the band widens, what is aligned to its right edge
// follows, and the body gets shorter.
TEST_F(ReportTest, TurningToLandscapeAfterCreationWidensBandsAndMovesRightAlignedPrintables) {
  insertItems(40);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);
  auto* right = listing.pageHeader->Add<Label>(QStringLiteral("Direita"));
  right->SetCaption(QStringLiteral("DIREITA"));
  right->SetAlignment(Alignment::Right);
  right->SetAlignToBand(true);
  auto* centre = listing.pageHeader->Add<Label>(QStringLiteral("Centro"));
  centre->SetCaption(QStringLiteral("CENTRO"));
  centre->SetAlignment(Alignment::Center);
  centre->SetAlignToBand(true);
  EXPECT_EQ(listing.detail->Width(), 718);

  report.Page().SetOrientation(Orientation::Landscape);
  EXPECT_EQ(listing.detail->Width(), 1046);
  const QString path = pdfPath(QStringLiteral("turned"));
  const int pages = report.PrintToPdf(path);

  const double right_edge = 10 * kPointsPerMm + 1046 * kPointsPerUnit;
  const auto words = pdfWords(path);
  const auto rightWords = findWords(words, QStringLiteral("DIREITA"));
  ASSERT_EQ(rightWords.size(), static_cast<size_t>(pages));
  EXPECT_NEAR(rightWords[0].xMax, right_edge, 1.5);
  const auto centreWords = findWords(words, QStringLiteral("CENTRO"));
  ASSERT_FALSE(centreWords.empty());
  EXPECT_NEAR((centreWords[0].xMin + centreWords[0].xMax) / 2, 841.89 / 2, 1.5);
  // 190 mm of body height: 40 records no longer fit a page.
  const int perPage = static_cast<int>((report.Page().PrintableHeight() - 80) / 17);
  EXPECT_EQ(pages, (40 + perPage - 1) / perPage);
  EXPECT_GT(pages, 1);
}

TEST_F(ReportTest, BandBackgroundsFillTheirBandsAndTransparentTextLetThemShow) {
  insertItems(3);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);
  listing.columnHeader->SetColor(QColor(192, 192, 192));  // silver
  listing.detail->SetColor(Qt::white);
  auto* title = static_cast<Label*>(report.FindPrintable(QStringLiteral("TituloNome")));
  title->SetTransparent(true);
  title->SetColor(QColor(255, 255, 0));  // ignored: transparent
  auto* code = static_cast<Label*>(report.FindPrintable(QStringLiteral("TituloCodigo")));
  code->SetColor(QColor(0, 255, 0));  // painted behind its text

  const QString path = pdfPath(QStringLiteral("colours"));
  report.PrintToPdf(path);
  const QImage image = pdfPageImage(path, 1, 72);
  const double top = 10 * kPointsPerMm + 30 * kPointsPerUnit;  // under the page header
  // Grey text pixels look silver too: measure the band along a column and a row without text.
  const QRect column = boundsOf(image.copy(image.width() - 40, 0, 1, image.height()), qRgb(192, 192, 192), 6);
  EXPECT_NEAR(column.top(), top, 1.5);
  EXPECT_NEAR(column.bottom() + 1, top + 20 * kPointsPerUnit, 1.5);
  const QRect row = boundsOf(image.copy(0, qRound(top) + 1, image.width(), 1), qRgb(192, 192, 192), 6);
  EXPECT_NEAR(row.left(), 10 * kPointsPerMm, 1.5);
  EXPECT_NEAR(row.right() + 1, 595.28 - 10 * kPointsPerMm, 1.5);
  EXPECT_TRUE(boundsOf(image, qRgb(255, 255, 0), 10).isNull());
  const QRect green = boundsOf(image, qRgb(0, 255, 0), 10);
  EXPECT_NEAR(green.left(), 10 * kPointsPerMm + 1 * kPointsPerUnit, 1.5);
  // Automatic size: the green box is as wide as "Código", not the 60 units designed.
  EXPECT_LT(green.width(), 60 * kPointsPerUnit - 5);
  // The detail rows below stay white.
  EXPECT_EQ(image.pixel(image.width() / 2, qRound(top + 20 * kPointsPerUnit + 8)), qRgb(255, 255, 255));
}

struct AlignmentCase {
  const char* name;
  Alignment alignment;
  bool autoSize;
};
void PrintTo(const AlignmentCase& test, std::ostream* out) { *out << test.name; }

class TextAlignmentTest : public ReportTest, public ::testing::WithParamInterface<AlignmentCase> {};

// Texts in a 200-unit box at left 100: the alignment places the text in the box whether
// the box is sized to the text or not.
TEST_P(TextAlignmentTest, TextSitsAtTheEdgeItsAlignmentNames) {
  Report report;
  Band* detail = report.AddBand(BandKind::Detail);
  auto* label = detail->Add<Label>();
  label->SetCaption(QStringLiteral("ALINHADO"));
  label->SetBounds(100, 5, 200, 17);
  label->SetAlignment(GetParam().alignment);
  label->SetAutoSize(GetParam().autoSize);
  const QString path = pdfPath(QStringLiteral("aligned"));
  report.PrintToPdf(path);

  const auto words = findWords(pdfWords(path), QStringLiteral("ALINHADO"));
  ASSERT_EQ(words.size(), 1u);
  const double left = 10 * kPointsPerMm + 100 * kPointsPerUnit;
  const double right = left + 200 * kPointsPerUnit;
  switch (GetParam().alignment) {
    case Alignment::Left: EXPECT_NEAR(words[0].xMin, left, 1.5); break;
    case Alignment::Right: EXPECT_NEAR(words[0].xMax, right, 1.5); break;
    case Alignment::Center: EXPECT_NEAR((words[0].xMin + words[0].xMax) / 2, (left + right) / 2, 1.5); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Report, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{"left_fixed", Alignment::Left, false},
                                           AlignmentCase{"right_fixed", Alignment::Right, false},
                                           AlignmentCase{"centre_fixed", Alignment::Center, false},
                                           AlignmentCase{"left_auto", Alignment::Left, true},
                                           AlignmentCase{"right_auto", Alignment::Right, true},
                                           AlignmentCase{"centre_auto", Alignment::Center, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, TextTooLongForAFixedBoxIsCutAtTheBox) {
  Report report;
  Band* detail = report.AddBand(BandKind::Detail);
  auto* label = detail->Add<Label>();
  label->SetCaption(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  label->SetBounds(0, 0, 60, 17);
  label->SetAutoSize(false);
  auto* next = detail->Add<Label>();
  next->SetCaption(QStringLiteral("VIZINHO"));
  next->SetBounds(62, 0, 100, 17);
  const QString path = pdfPath(QStringLiteral("cut"));
  report.PrintToPdf(path);
  const auto words = pdfWords(path);
  ASSERT_FALSE(words.empty());
  EXPECT_TRUE(words[0].text.startsWith(QStringLiteral("ABC")));
  EXPECT_LT(words[0].text.size(), 26);
  EXPECT_LE(words[0].xMax, 10 * kPointsPerMm + 60 * kPointsPerUnit + 0.5);
  EXPECT_EQ(findWords(words, QStringLiteral("VIZINHO")).size(), 1u);
}

}  // namespace
}  // namespace zavik::report::testing
