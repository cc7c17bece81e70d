// What each printable prints: field text with display formats, stretching memos, pictures,
// lines and shaded boxes, check boxes, system data, fonts.
#include "report_fixture.h"

#include <QBuffer>
#include <QRegularExpression>

namespace zavik::report::testing {
namespace {

using PrintableTest = ReportTest;

// Dark pixels in a rectangle of a page picture.
int darkPixels(const QImage& image, const QRect& rect) {
  // Visits every pixel of the rectangle, edges included, and counts those whose Qt grey level is
  // below 128, half of the 0 to 255 range: black text counts, a shade of 220 does not. The
  // rectangle must lie inside the image.
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

// Returns the smallest rectangle covering every pixel whose red, green and blue differences from
// the colour add up to at most the tolerance, or a null QRect when none match. Example: pixel
// (250, 5, 0) against red (255, 0, 0) differs by 5 + 5 + 0 = 10, within the default 30.
QRect boundsOf(const QImage& image, QRgb colour, int tolerance = 30) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
              std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance)
        bounds |= QRect(x, y, 1, 1);
    }
  return bounds;
}

// Page coordinates in points of a box given in units on a band at the top of the page.
QRectF onPage(const QRectF& units) {
  // Adds a 10 mm offset on both axes, taking the band's origin as 10 mm in from the page's left
  // and top edges, and scales every edge from units to points so results compare directly with PDF
  // word boxes.
  return {10 * kPointsPerMm + units.left() * kPointsPerUnit, 10 * kPointsPerMm + units.top() * kPointsPerUnit,
          units.width() * kPointsPerUnit, units.height() * kPointsPerUnit};
}

// --- field text and display formats --------------------------------------------------------

struct FormatCase {
  const char* name;
  // Spliced unquoted into the insert's values list, so text and timestamp literals carry their own
  // SQL quoting.
  const char* values;  // CODIGO, PRECO, DATA of the one row
  const char* field;
  const char* format;
  const char* expected;
};
// Lets gtest show the case's name, not its raw bytes, in failure messages.
void PrintTo(const FormatCase& test, std::ostream* out) { *out << test.name; }

class DataTextFormatTest : public ReportTest, public ::testing::WithParamInterface<FormatCase> {};

// The "VALOR:" label is an anchor: the value prints on the same text line further right, so the
// rest of that line after the anchor is the formatted field.
TEST_P(DataTextFormatTest, PrintsTheFieldAsItsDisplayFormatSays) {
  const FormatCase& test = GetParam();
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "PRECO", "DATA") values (%1))")
           .arg(QString::fromLatin1(test.values)));
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  auto* marker = detail->Add<Label>();
  marker->SetCaption(QStringLiteral("VALOR:"));
  marker->SetBounds(0, 0, 60, 17);
  auto* value = detail->Add<DataText>();
  value->SetDataField(QString::fromLatin1(test.field));
  value->SetDisplayFormat(QString::fromLatin1(test.format));
  value->SetBounds(100, 0, 200, 17);

  const QString path = pdfPath(QStringLiteral("format"));
  report.PrintToPdf(path);
  const QString text = pdfPages(path).join(QString());
  // Captures everything after the anchor up to the line's end; trimming drops the spacing between
  // label and value. A null field leaves an empty capture.
  const auto line = QRegularExpression(QStringLiteral(R"(VALOR:[ ]*([^\n]*))")).match(text);
  ASSERT_TRUE(line.hasMatch()) << text.toStdString();
  EXPECT_EQ(line.captured(1).trimmed(), QString::fromUtf8(test.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Report, DataTextFormatTest,
    ::testing::Values(
        FormatCase{"thousands", "1, 1234.5, null", "PRECO", "#,0.00;-#,0.00", "1.234,50"},
        FormatCase{"negative", "1, -2, null", "PRECO", "#,0.00;-#,0.00", "-2,00"},
        FormatCase{"zero", "1, 0, null", "PRECO", "#,0.00;-#,0.00", "0,00"},
        FormatCase{"millions", "1, 1234567.891, null", "PRECO", "#,0.00;-#,0.00", "1.234.567,89"},
        FormatCase{"whole_code", "1234567, null, null", "CODIGO", "#,0", "1.234.567"},
        FormatCase{"date_time", "1, null, timestamp '2024-03-05 14:30:00'", "DATA", "dd/mm/yyyy hh:nn", "05/03/2024 14:30"},
        FormatCase{"date_only", "1, null, timestamp '2024-03-05 14:30:00'", "DATA", "dd/mm/yyyy", "05/03/2024"},
        FormatCase{"date_unformatted", "1, null, timestamp '2024-03-05 14:30:00'", "DATA", "", "05/03/2024 14:30:00"},
        FormatCase{"null_number", "1, null, null", "PRECO", "#,0.00;-#,0.00", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The error must name all three: the printable's own name, the data set and the missing field.
TEST_F(PrintableTest, UnknownFieldIsAnErrorNamingPrintableDataSetAndField) {
  insertItems(1);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  auto* text = report.AddBand(BandKind::Detail)->Add<DataText>(QStringLiteral("QRDBText1"));
  text->SetDataField(QStringLiteral("NAO_EXISTE"));
  try {
    report.PrintToPdf(pdfPath(QStringLiteral("error")));
    // Reached only when printing does not throw.
    FAIL() << "no error";
  } catch (const ReportError& error) {
    for (const char* part : {"QRDBText1", "Q_Item", "NAO_EXISTE"})
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(part))) << error.message().toStdString();
  }
  // Checked after the catch, so it proves the error path also re-enables the data set.
  EXPECT_FALSE(items->ControlsDisabled());  // the data set was let go on the way out
}

// Two cursors over the same three rows: the report steps through items while other stays parked on
// its last record.
TEST_F(PrintableTest, DataTextReadsItsOwnDataSetWhenGivenOne) {
  insertItems(3);
  auto items = openItems();
  auto other = openItems();
  other->Last();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  auto* own = detail->Add<DataText>();
  own->SetDataField(QStringLiteral("NOME"));
  auto* fixed = detail->Add<DataText>();
  fixed->SetDataSet(other.get());
  fixed->SetDataField(QStringLiteral("CODIGO"));
  fixed->SetBounds(300, 0, 60, 17);
  // The prefix makes the fixed field's text countable in the PDF.
  fixed->OnPrint = [](TextPrintable&, QString& text) { text = QStringLiteral("ultimo=") + text; };
  const QString path = pdfPath(QStringLiteral("own"));
  report.PrintToPdf(path);
  const QString text = pdfPages(path).join(QString());
  // Three detail bands each print "ultimo=3", so the field read other's record 3 every time rather
  // than following the report's data set.
  EXPECT_EQ(text.count(QStringLiteral("ultimo=3")), 3);
  EXPECT_TRUE(text.contains(QStringLiteral("ITEM 0001")));
}

// --- memo ----------------------------------------------------------------------------------

QString longText(int words) {
  QStringList list;
  for (int i = 1; i <= words; ++i) list << QStringLiteral("palavra%1").arg(i, 2, 10, QChar(u'0'));
  return list.join(u' ');
}

class MemoStretchTest : public ReportTest, public ::testing::WithParamInterface<bool> {};

// A detail band of 36 units: the code, a memo of one line (15 units) and, at 20, a label
// that follows the memo down. Records 1 and 3 have a long text, record 2 a short one.
TEST_P(MemoStretchTest, StretchingMemoGrowsItsBandAndPushesWhatFollowsIt) {
  const bool stretch = GetParam();
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "OBS") values
     (1, '%1'), (2, 'curto'), (3, '%1'))")
           .arg(longText(60)));
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  detail->SetHeight(36);
  auto* code = detail->Add<DataText>();
  code->SetDataField(QStringLiteral("CODIGO"));
  code->SetBounds(0, 0, 40, 15);
  code->OnPrint = [](TextPrintable&, QString& text) { text = QStringLiteral("REG") + text; };
  auto* memo = detail->Add<Memo>();
  memo->SetDataField(QStringLiteral("OBS"));
  memo->SetBounds(60, 0, 200, 15);
  memo->SetStretch(stretch);
  auto* below = detail->Add<Label>();
  below->SetCaption(QStringLiteral("ABAIXO"));
  below->SetBounds(60, 20, 100, 15);
  // Ties the label to the memo, so the label moves down by as much as the memo grows.
  below->SetShiftRelativeTo(memo);

  const QString path = pdfPath(QStringLiteral("memo"));
  // All three records must share one page so their positions can be compared.
  ASSERT_EQ(report.PrintToPdf(path), 1);
  const auto words = pdfWords(path);
  const auto records = [&] {
    std::vector<PdfWord> found;
    // at(0) throws if any record's code is missing from the page.
    for (const char* name : {"REG1", "REG2", "REG3"}) found.push_back(findWords(words, QString::fromLatin1(name)).at(0));
    return found;
  }();
  const auto belows = findWords(words, QStringLiteral("ABAIXO"));
  ASSERT_EQ(belows.size(), 3u);

  const auto lastWord = findWords(words, QStringLiteral("palavra60"));
  // Without stretch the memo keeps its one designed line, so the 60th word never prints.
  if (!stretch) {
    // One line of the memo, the designed band height between records.
    EXPECT_TRUE(lastWord.empty());
    EXPECT_NEAR(records[1].yMin - records[0].yMin, 36 * kPointsPerUnit, 0.5);
    EXPECT_NEAR(belows[0].yMin - records[0].yMin, 20 * kPointsPerUnit, 1.0);
    return;
  }
  // Every word, in order; the label under the memo's last line; the next record under the label.
  ASSERT_EQ(lastWord.size(), 2u);
  const QString text = pdfPages(path).join(QString());
  const QString compact = QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  EXPECT_TRUE(compact.contains(QStringLiteral("palavra01 palavra02 palavra03")));
  // Checks reading order of the first copy of each word: the next word is either on a lower line
  // (more than 1 point down) or on the same line (within 1 point) and to its right.
  for (int i = 1; i < 60; ++i) {
    const auto a = findWords(words, QStringLiteral("palavra%1").arg(i, 2, 10, QChar(u'0')));
    const auto b = findWords(words, QStringLiteral("palavra%1").arg(i + 1, 2, 10, QChar(u'0')));
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_TRUE(b[0].yMin > a[0].yMin + 1 || (std::abs(b[0].yMin - a[0].yMin) < 1 && b[0].xMin > a[0].xMax)) << i;
  }
  // The label sits below the memo's last line, and record 2 starts below the label.
  EXPECT_GT(belows[0].yMin, lastWord[0].yMax);
  EXPECT_GT(records[1].yMin, belows[0].yMax);
  // The short memo does not grow: its band keeps 36 units.
  EXPECT_NEAR(records[2].yMin - records[1].yMin, 36 * kPointsPerUnit, 0.5);
  // Growth keeps the room under the label: label foot to band foot is still 1 unit.
  EXPECT_NEAR(records[1].yMin - belows[0].yMin, (36 - 20) * kPointsPerUnit, 1.0);
}

// Runs the test once with stretch off ("fixed") and once with it on ("stretch").
INSTANTIATE_TEST_SUITE_P(Report, MemoStretchTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "stretch" : "fixed"); });

// Only growth makes a band taller: a box drawn past the band's foot does not.
TEST_F(PrintableTest, PrintableDesignedPastTheFootOfItsBandDoesNotGrowIt) {
  insertItems(2);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  detail->SetHeight(17);
  auto* code = detail->Add<DataText>();
  code->SetDataField(QStringLiteral("NOME"));
  auto* tall = detail->Add<Memo>();
  tall->SetText(QStringLiteral("alto"));
  // The memo is 40 units tall in a 17-unit band and does not stretch, so rows must stay exactly 17
  // units apart.
  tall->SetBounds(200, 0, 100, 40);
  const QString path = pdfPath(QStringLiteral("overhang"));
  report.PrintToPdf(path);
  const auto words = findWords(pdfWords(path), QStringLiteral("ITEM"));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_NEAR(words[1].yMin - words[0].yMin, 17 * kPointsPerUnit, 0.5);
}

TEST_F(PrintableTest, StretchedDetailsThatDoNotFitGoToTheNextPageWhole) {
  // Twelve long memos, each opened by "registro<n>" and closed by "fim<n>", so each record's first
  // and last words can be found.
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "OBS")
     select g, 'registro' || g || ' ' || repeat('texto longo de observacao ', 40) || 'fim' || g
     from generate_series(1, 12) g)"));
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  detail->SetHeight(17);
  auto* memo = detail->Add<Memo>();
  memo->SetDataField(QStringLiteral("OBS"));
  memo->SetBounds(0, 0, 300, 15);
  memo->SetStretch(true);
  Band* footer = report.AddBand(BandKind::PageFooter);
  footer->SetHeight(20);
  footer->Add<Label>()->SetCaption(QStringLiteral("RODAPE"));

  const QString path = pdfPath(QStringLiteral("memo_pages"));
  const int pages = report.PrintToPdf(path);
  // The memos must overflow one page for the page-break rule to be tested.
  ASSERT_GT(pages, 1);
  const QStringList texts = pdfPages(path);
  for (int code = 1; code <= 12; ++code) {
    // Start and end of a record's memo are on the same page.
    int startPage = -1, endPage = -1;
    for (int page = 0; page < texts.size(); ++page) {
      // \b stops registro1 from matching inside registro10, registro11 or registro12, and fim1
      // inside fim10 to fim12.
      if (texts[page].contains(QRegularExpression(QStringLiteral("registro%1\\b").arg(code)))) startPage = page;
      if (texts[page].contains(QRegularExpression(QStringLiteral("fim%1\\b").arg(code)))) endPage = page;
    }
    EXPECT_GE(startPage, 0) << code;
    // Both markers last seen on the same page means the record was not split across pages.
    EXPECT_EQ(startPage, endPage) << code;
  }
  // Nothing prints over the footer.
  const auto words = pdfWords(path);
  // On every page carrying the footer, each other word must end above the footer's top edge.
  for (const PdfWord& footerWord : findWords(words, QStringLiteral("RODAPE")))
    for (const PdfWord& word : words) {
      if (word.page == footerWord.page && word.text != QStringLiteral("RODAPE")) {
        EXPECT_LT(word.yMax, footerWord.yMin);
      }
    }
}

// --- pictures, lines, boxes ----------------------------------------------------------------

struct FitCase {
  const char* name;
  ImageFit fit;
  // Where the red pixels should land, in band units before onPage converts them.
  QRectF expected;  // units, on the page header
};
void PrintTo(const FitCase& test, std::ostream* out) { *out << test.name; }

class ImageFitTest : public ReportTest, public ::testing::WithParamInterface<FitCase> {};

// A red picture of 30 x 20 pixels in a box of 120 x 40 units at (50, 10).
TEST_P(ImageFitTest, PictureFillsItsBoxAsItsFitSays) {
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 0));
  Report report;
  Band* header = report.AddBand(BandKind::PageHeader);
  header->SetHeight(60);
  auto* image = header->Add<Image>(QStringLiteral("QRImage1"));
  image->SetPicture(picture);
  image->SetBounds(50, 10, 120, 40);
  image->SetFit(GetParam().fit);
  const QString path = pdfPath(QStringLiteral("image"));
  report.PrintToPdf(path);

  // At 144 dpi, halving pixel coordinates gives points. QRect's right and bottom are inclusive,
  // hence the +1 before halving.
  const QImage page = pdfPageImage(path, 1, 144);  // 2 pixels a point
  const QRect red = boundsOf(page, qRgb(255, 0, 0));
  const QRectF expected = onPage(GetParam().expected);
  ASSERT_FALSE(red.isNull());
  EXPECT_NEAR(red.left() / 2.0, expected.left(), 1.0);
  EXPECT_NEAR(red.top() / 2.0, expected.top(), 1.0);
  EXPECT_NEAR((red.right() + 1) / 2.0, expected.right(), 1.0);
  EXPECT_NEAR((red.bottom() + 1) / 2.0, expected.bottom(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Report, ImageFitTest,
                         ::testing::Values(FitCase{"stretch", ImageFit::Stretch, {50, 10, 120, 40}},
                                           FitCase{"keep_aspect", ImageFit::KeepAspect, {80, 10, 60, 40}},
                                           FitCase{"centre", ImageFit::Center, {95, 20, 30, 20}},
                                           FitCase{"clip", ImageFit::Clip, {50, 10, 30, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintableTest, PictureFromABlobFieldChangesWithTheRecord) {
  // Encodes a solid 8 x 8 PNG as hex, so SQL decode(..., 'hex') can store it in the blob field.
  auto png = [](const QColor& colour) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex());
  };
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "FOTO") values
      (1, decode('%1', 'hex')), (2, null), (3, decode('%2', 'hex')))")
           .arg(png(QColor(0, 0, 255)), png(QColor(0, 200, 0))));
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  detail->SetHeight(40);
  auto* photo = detail->Add<Image>();
  photo->SetDataField(QStringLiteral("FOTO"));
  photo->SetBounds(10, 0, 40, 40);
  photo->SetFit(ImageFit::Stretch);
  const QString path = pdfPath(QStringLiteral("blob"));
  report.PrintToPdf(path);

  // At 72 dpi one pixel is one point, so pixel bounds compare directly with onPage results.
  const QImage page = pdfPageImage(path, 1, 72);
  const QRect blue = boundsOf(page, qRgb(0, 0, 255));
  const QRect green = boundsOf(page, qRgb(0, 200, 0));
  EXPECT_NEAR(blue.top(), onPage({0, 0, 1, 1}).top(), 1.0);
  // Stretch fills the 40-unit band's full height.
  EXPECT_NEAR(blue.height(), 40 * kPointsPerUnit, 1.5);
  // Record 2 has no picture: the third record's starts two bands below the first's.
  EXPECT_NEAR(green.top() - blue.top(), 80 * kPointsPerUnit, 1.5);
}

// The line is 2 units tall at 49, so its middle falls on unit 50 of the band.
TEST_F(PrintableTest, LinesAndAShadedBoxUnderItsLabels) {
  Report report;
  Band* header = report.AddBand(BandKind::PageHeader);
  header->SetHeight(100);
  auto* line = header->Add<Shape>(QStringLiteral("QRShape2"));
  line->SetKind(ShapeKind::HorizontalLine);
  line->SetBounds(0, 49, header->Width(), 2);
  line->SetPenWidth(1);
  auto* box = header->Add<Shape>(QStringLiteral("Sombra"));
  box->SetKind(ShapeKind::Rectangle);
  box->SetBounds(100, 60, 200, 30);
  box->SetFillColor(QColor(220, 220, 220));
  box->SetPenColor(QColor(220, 220, 220));
  auto* caption = header->Add<Label>();
  caption->SetCaption(QStringLiteral("Estoque"));
  caption->SetBounds(110, 65, 80, 17);
  const QString path = pdfPath(QStringLiteral("shapes"));
  report.PrintToPdf(path);

  const QImage page = pdfPageImage(path, 1, 72);
  // The line runs across the band's middle row, from margin to margin.
  const int lineY = qRound(onPage({0, 50, 1, 1}).top() - 0.5);
  int darkRows = 0;
  for (int y = lineY - 2; y <= lineY + 2; ++y)
    if (darkPixels(page, QRect(qRound(onPage({5, 0, 1, 1}).left()), y, qRound(708 * kPointsPerUnit), 1)) >
        0.95 * 708 * kPointsPerUnit)
      ++darkRows;
  EXPECT_GE(darkRows, 1);
  // A tolerance of 6 accepts only the box's own grey, leaving out black text and its anti-aliased
  // edges.
  const QRect shade = boundsOf(page, qRgb(220, 220, 220), 6);
  EXPECT_NEAR(shade.left(), onPage({100, 60, 200, 30}).left(), 1.5);
  EXPECT_NEAR(shade.bottom() + 1, onPage({100, 60, 200, 30}).bottom(), 1.5);
  // The label was added after the box: it prints on it.
  EXPECT_EQ(findWords(pdfWords(path), QStringLiteral("Estoque")).size(), 1u);
  // Dark pixels inside the label's area show its text was drawn over the grey fill, not under it.
  EXPECT_GT(darkPixels(page, onPage({110, 65, 80, 17}).toRect()), 10);
}

// --- check boxes ---------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  const char* field;  // empty: checked by the code
  const char* value;  // SQL literal for the field
  // Value given to SetChecked. checked is the state the picture must show.
  bool fixedChecked;
  bool checked;
};
void PrintTo(const CheckCase& test, std::ostream* out) { *out << test.name; }

class CheckBoxTest : public ReportTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxTest, CrossedOnlyWhenChecked) {
  const CheckCase& test = GetParam();
  // With no field, the row still gets an ATIVO value, but the check box has no data field, so
  // SetChecked alone decides. In code_checked, ATIVO is 0 yet the box is crossed.
  const QString field = QString::fromLatin1(test.field);
  exec(QStringLiteral(R"(insert into "ZAVIK_TESTE"."RELATORIO_ITEM" ("CODIGO", "%1") values (1, %2))")
           .arg(field.isEmpty() ? QStringLiteral("ATIVO") : field, QString::fromLatin1(test.value)));
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Band* detail = report.AddBand(BandKind::Detail);
  detail->SetHeight(20);
  auto* check = detail->Add<CheckBox>(QStringLiteral("ckbEstoque"));
  check->SetBounds(20, 2, 100, 15);
  check->SetCaption(QStringLiteral("Estoque"));
  check->SetDataField(field);
  check->SetChecked(test.fixedChecked);
  const QString path = pdfPath(QStringLiteral("check"));
  report.PrintToPdf(path);

  // At 288 dpi, multiplying points by 4 gives pixels.
  const QImage page = pdfPageImage(path, 1, 288);  // 4 pixels a point
  // The square is 15 units: look inside it, away from its border.
  const QRectF square = onPage({20, 2, 15, 15});
  // Insets the square by 3 points on each side, so only a cross, never the border, makes pixels
  // dark.
  const QRect inside(qRound((square.left() + 3) * 4), qRound((square.top() + 3) * 4), qRound((square.width() - 6) * 4),
                     qRound((square.height() - 6) * 4));
  // A strip 8 pixels (2 points) wide along the square's left edge, where the border lies.
  const QRect border(qRound(square.left() * 4), qRound(square.top() * 4), 8, qRound(square.height() * 4));
  EXPECT_GT(darkPixels(page, border), 20);  // the box is always drawn
  if (test.checked)
    EXPECT_GT(darkPixels(page, inside), 100);
  else
    EXPECT_EQ(darkPixels(page, inside), 0);
  EXPECT_EQ(findWords(pdfWords(path), QStringLiteral("Estoque")).size(), 1u);
}

// A field value overrides SetChecked: 1 crosses the box despite false, while 0 and null leave it
// empty despite true. Text 'S' and lower-case 'sim' count as checked; 'N' does not.
INSTANTIATE_TEST_SUITE_P(Report, CheckBoxTest,
                         ::testing::Values(CheckCase{"number_one", "ATIVO", "1", false, true},
                                           CheckCase{"number_zero", "ATIVO", "0", true, false},
                                           CheckCase{"null", "ATIVO", "null", true, false},
                                           CheckCase{"text_s", "SITUACAO", "'S'", false, true},
                                           CheckCase{"text_sim_lower", "SITUACAO", "'sim'", false, true},
                                           CheckCase{"text_n", "SITUACAO", "'N'", false, false},
                                           CheckCase{"code_checked", "", "0", true, true},
                                           CheckCase{"code_unchecked", "", "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- system data and fonts -----------------------------------------------------------------

TEST_F(PrintableTest, SystemDataPrintsTheMomentTheTitleAndTheDetailNumber) {
  insertItems(3);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  report.SetTitle(QStringLiteral("Inconsistências"));
  // A fixed moment keeps the expected date and time strings stable across runs.
  report.SetPrintedAt(QDateTime(QDate(2024, 7, 9), QTime(8, 5, 3)));
  Band* header = report.AddBand(BandKind::PageHeader);
  struct Shown {
    SysDataKind kind;
    const char* text;
    const char* format;
  };
  const std::vector<Shown> shown{{SysDataKind::Date, "Data:", ""},
                                 {SysDataKind::Time, "Hora:", ""},
                                 {SysDataKind::DateTime, "Emissão:", "dd/mm/yyyy hh:nn"},
                                 {SysDataKind::ReportTitle, "Título:", ""}};
  // Each system-data line is 16 units tall, stacked 17 apart, so the header ends at 4 × 17 = 68
  // units.
  double top = 0;
  for (const Shown& item : shown) {
    auto* data = header->Add<SysData>();
    data->SetKind(item.kind);
    // Text is printed before the value, hence the trailing space in "Data: 09/07/2024".
    data->SetText(QString::fromUtf8(item.text) + u' ');
    data->SetDisplayFormat(QString::fromLatin1(item.format));
    data->SetBounds(0, top, 300, 16);
    top += 17;
  }
  header->SetHeight(top);
  auto* number = report.AddBand(BandKind::Detail)->Add<SysData>();
  // Numbers detail bands from 1; three records give "Nº 1" to "Nº 3".
  number->SetKind(SysDataKind::DetailNumber);
  number->SetText(QStringLiteral("Nº "));

  const QString path = pdfPath(QStringLiteral("sysdata"));
  report.PrintToPdf(path);
  const QString text = pdfPages(path).join(QString());
  for (const char* expected : {"Data: 09/07/2024", "Hora: 08:05:03", "Emissão: 09/07/2024 08:05", "Título: Inconsistências",
                               "Nº 1", "Nº 2", "Nº 3"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PrintableTest, FontsAreEmbeddedOncePerStyleAndSizesShow) {
  // 150 rows push the listing past two pages, so fonts are reused across pages.
  insertItems(150);
  auto items = openItems();
  Report report;
  report.SetDataSet(items.get());
  Listing listing = buildListing(report);
  // Bolding the column header adds a second style to check that each style is embedded once.
  for (int i = 0; i < listing.columnHeader->PrintableCount(); ++i)
    static_cast<TextPrintable*>(listing.columnHeader->Printables(i))->SetBold(true);
  const QString path = pdfPath(QStringLiteral("fonts"));
  ASSERT_GT(report.PrintToPdf(path), 2);

  const QStringList fonts = pdfFonts(path);
  ASSERT_EQ(fonts.size(), 2) << fonts.join(u'\n').toStdString();  // regular and bold, for every page and size
  EXPECT_EQ(fonts.filter(QStringLiteral("Bold")).size(), 1);
  for (const QString& font : fonts) {
    const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6);
    // Counting from the end keeps the embedded column's position fixed even if earlier columns
    // contain spaces.
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << font.toStdString();  // embedded
  }
  // The title's 14 points stand taller than the 10 points of the rows.
  const auto words = pdfWords(path);
  const PdfWord title = findWords(words, QStringLiteral("Relação")).at(0);
  const PdfWord row = findWords(words, QStringLiteral("ITEM")).at(0);
  // Word box heights scale with font size: 14 / 10 = 1.4.
  EXPECT_NEAR((title.yMax - title.yMin) / (row.yMax - row.yMin), 1.4, 0.1);
}

}  // namespace
}  // namespace zavik::report::testing
