// The grid listing printed for real and read back from the PDF file.
#include "forms/listing/listagem5.h"

#include "platform/db/data_source.h"
#include "forms/filter/extra_fixture.h"
#include "platform/ui/data_grid.h"
#include "session/database_routines.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace zavik::forms::testing {
namespace {

using report::Alignment;

// One report unit taken as a pixel at 96 per inch: 72 / 96 = 0.75 points. The margin is 10 mm in
// points, 10 * 72 / 25.4, about 28.35.
constexpr double kPointsPerUnit = 0.75;
constexpr double kMarginPoints = 10 * 72 / 25.4;

// The left edge in points of something placed at `left` units on a band.
double pointsAt(double left) { return kMarginPoints + left * kPointsPerUnit; }

// Ordered by CODIGO so the printed rows come in code order 1, 2, 3...
const QStringList kItemsByCode{QStringLiteral("SELECT CODIGO, NOME, PRECO, DATA, OBS"),
                               QStringLiteral("FROM ZAVIK_TESTE_EXTRA.ITEM"), QStringLiteral("ORDER BY CODIGO")};

ui::GridColumn column(const char* field, const char* caption, int width, bool visible = true) {
  ui::GridColumn c;
  c.fieldName = QLatin1String(field);
  c.caption = QString::fromUtf8(caption);
  c.width = width;
  c.visible = visible;
  return c;
}

// The grid is bound to the items query through source_, as a screen's grid is; setColumns then
// decides what CriaRelatorio sees.
class ListingTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    // With ZAVIK_KEEP_PDF set the directory is kept and print writes each file's path to stderr.
    dir_.setAutoRemove(qEnvironmentVariableIsEmpty("ZAVIK_KEEP_PDF"));  // to look at the pages
    items_ = openQuery(kItemsByCode);
    source_.SetDataSet(items_.get());
    grid_.setDataSource(&source_);
  }

  void setColumns(const QList<ui::GridColumn>& columns) {
    grid_.clearColumns();
    for (const ui::GridColumn& c : columns) grid_.addColumn(c);
  }

  QString print(TF_Listagem5& listing, const QString& name = QStringLiteral("listing")) {
    const QString path = dir_.filePath(name + QStringLiteral(".pdf"));
    if (!dir_.autoRemove()) std::cerr << path.toStdString() << '\n';
    listing.PrintToPdf(path);
    return path;
  }

  // Every printable on a header band is taken as a Label, which is what CriaRelatorio puts there
  // in these cases.
  static QStringList captions(const report::Band& band) {
    QStringList found;
    for (int i = 0; i < band.PrintableCount(); ++i)
      found << static_cast<const report::Label*>(band.Printables(i))->Caption();
    return found;
  }

  // First word with that exact text, or nothing.
  static std::optional<PdfWord> word(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
      if (w.text == text) return w;
    return std::nullopt;
  }

  QTemporaryDir dir_;
  std::unique_ptr<db::Query> items_;
  db::DataSource source_;
  ui::DataGrid grid_;
};

TEST_F(ListingTest, ColumnsThatFitAPortraitPageListEveryRecordUnderTheirTitles) {
  // Columns are laid out from 1 with 10 between them: Código at 1 to 61, Nome at 71 to 271, Preço
  // at 281 to 361.
  setColumns({column("CODIGO", "Código", 60), column("NOME", "Nome", 200), column("PRECO", "Preço", 80)});
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  listing.QRLabel1->SetCaption(QStringLiteral("Listagem Itens"));
  const QString path = print(listing);

  EXPECT_FALSE(listing.Page().Landscape());
  EXPECT_EQ(pdfPageCount(path), 1);
  EXPECT_NEAR(pdfPageSize(path).width(), 595.3, 1);
  // Each PDF text line with its spacing collapsed, so lines can be compared as words joined by
  // single spaces.
  const QStringList lines = pdfText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList texts;
  for (const QString& line : lines) texts << line.simplified();
  // The title row locates the rest: the line before it ends with the report title, the lines after
  // it are the records.
  const qsizetype titles = texts.indexOf(QStringLiteral("Código Nome Preço"));
  ASSERT_GE(titles, 0) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.at(titles - 1).endsWith(QStringLiteral("Listagem Itens")));
  const QStringList names{QStringLiteral("PARAFUSO"), QStringLiteral("O'NEIL"), QStringLiteral("PORCA"),
                          QStringLiteral("ARRUELA"), QStringLiteral("ABC'; DROP")};
  // Row i starts with its code i + 1 and its name; the quotes and semicolon in the names are
  // printed as stored.
  for (int i = 0; i < names.size(); ++i)
    EXPECT_TRUE(texts.at(titles + 1 + i).startsWith(QString::number(i + 1) + QLatin1Char(' ') + names.at(i)))
        << texts.at(titles + 1 + i).toStdString();
  // Exactly one footer line, with the issue date and time in the given pattern and page 1.
  const QRegularExpression footer(
      QStringLiteral("^ZAVIK - Sistemas Corporativos Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d Página: 1$"));
  EXPECT_EQ(texts.filter(footer).size(), 1) << texts.join(QLatin1Char('|')).toStdString();

  // Columns one after another, 10 apart, from 1; the footer texts at the frame's portrait places.
  const std::vector<PdfWord> words = pdfWords(path);
  // Código holds numbers and is right-aligned, so its title ends at the column's right edge, 61
  // units.
  EXPECT_NEAR(word(words, QStringLiteral("Código"))->xMax, pointsAt(1 + 60), 2);  // numbers to the right
  EXPECT_NEAR(word(words, QStringLiteral("Nome"))->xMin, pointsAt(71), 1.5);
  EXPECT_NEAR(word(words, QStringLiteral("PARAFUSO"))->xMin, pointsAt(71), 1.5);
  // The price 10,5 is right-aligned too and ends at 281 + 80 = 361 units.
  EXPECT_NEAR(word(words, QStringLiteral("10,5"))->xMax, pointsAt(281 + 80), 2);
  // Footer texts at their portrait places, 388 and 624 units.
  EXPECT_NEAR(word(words, QStringLiteral("Emissão:"))->xMin, pointsAt(388), 1.5);
  EXPECT_NEAR(word(words, QStringLiteral("Página:"))->xMin, pointsAt(624), 1.5);
}

TEST_F(ListingTest, AWideListingTurnsToLandscapeAndLeavesOutWhatFitsNowhere) {
  // Left edges 1, 311, 621, 931. Observação would end at 1331, past even the landscape band, so it
  // is left out; Data ends at 1031 and fits in its place after Preço.
  setColumns({column("CODIGO", "Código", 300), column("NOME", "Nome", 300), column("PRECO", "Preço", 300),
              column("OBS", "Observação", 400), column("DATA", "Data", 100)});
  TF_Listagem5 listing;
  // Read before CriaRelatorio so the shift below is measured from the form's own layout.
  const double pageNumberLeft = listing.QRSysData2->Left();
  listing.CriaRelatorio(grid_);

  EXPECT_TRUE(listing.Page().Landscape());
  // Observação (931 + 400) passes even the landscape band; Data still fits after Preço.
  EXPECT_EQ(captions(*listing.ColumnHeaderBand1),
            (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Preço"), QStringLiteral("Data")}));
  EXPECT_EQ(listing.DetailBand1->PrintableCount(), 4);
  EXPECT_EQ(listing.DetailBand1->Printables(3)->Left(), 931);
  // Turning to landscape moves every footer text right by 328 units; 328 * 0.75 = 246 points, the
  // gap between 841.9 and 595.3.
  EXPECT_EQ(listing.QRLabel5->Left(), 388 + 328);
  EXPECT_EQ(listing.QRSysData1->Left(), 446 + 328);
  EXPECT_EQ(listing.QRLabel6->Left(), 624 + 328);
  EXPECT_EQ(listing.QRSysData2->Left(), pageNumberLeft + 328);

  const QString path = print(listing);
  EXPECT_NEAR(pdfPageSize(path).width(), 841.9, 1);
  const std::vector<PdfWord> words = pdfWords(path);
  EXPECT_FALSE(word(words, QStringLiteral("Observação")).has_value());
  // With Observação left out, none of its texts may appear on the page.
  EXPECT_FALSE(word(words, QStringLiteral("caixa")).has_value());
  EXPECT_NEAR(word(words, QStringLiteral("Data"))->xMin, pointsAt(931), 1.5);
  EXPECT_NEAR(word(words, QStringLiteral("Emissão:"))->xMin, pointsAt(388 + 328), 1.5);
  EXPECT_NEAR(word(words, QStringLiteral("Página:"))->xMin, pointsAt(624 + 328), 1.5);
}

TEST_F(ListingTest, TheListingTakesTheWidthTheUserDraggedAColumnTo) {
  setColumns({column("CODIGO", "Código", 60), column("NOME", "Nome", 100), column("PRECO", "Preço", 80)});
  // The dragged section width, 230, replaces the column's set width of 100 in the listing.
  grid_.view()->horizontalHeader()->resizeSection(1, 230);  // the user drags the edge of Nome's title
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  ASSERT_EQ(listing.DetailBand1->PrintableCount(), 3);
  EXPECT_EQ(listing.DetailBand1->Printables(1)->Width(), 230);
  EXPECT_EQ(listing.ColumnHeaderBand1->Printables(1)->Width(), 230);
  // The next column then starts at 1 + 60 + 10 + 230 + 10 = 311.
  EXPECT_EQ(listing.DetailBand1->Printables(2)->Left(), 1 + 60 + 10 + 230 + 10);
}

// A column too narrow for its texts gets what it needs while the page has room: the
// date-times and the notes print whole, one column after the other.
TEST_F(ListingTest, CutTextsGetTheRoomThePageHas) {
  // Data at 40 and Observação at 20 are too narrow for their texts; Código at 60 is already wide
  // enough.
  setColumns({column("CODIGO", "Código", 60), column("DATA", "Data", 40), column("OBS", "Observação", 20)});
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  const report::Band& detail = *listing.DetailBand1;
  ASSERT_EQ(detail.PrintableCount(), 3);
  EXPECT_EQ(detail.Printables(0)->Width(), 60) << "wide enough already";
  const auto* data = static_cast<const report::DataText*>(detail.Printables(1));
  QFont font = data->Font();
  // The font's size is turned into pixels at 96 per inch, for example 8 points gives qRound(10.67)
  // = 11, to measure the texts as the widening does.
  font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
  EXPECT_GE(data->Width(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("05/01/2020 08:00:00")));
  EXPECT_GE(detail.Printables(2)->Width(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("/* nota */")));
  for (int i = 1; i < 3; ++i) {
    // After widening, each column still starts 10 after the right edge of the one before, with its
    // title above it.
    EXPECT_EQ(detail.Printables(i)->Left(), detail.Printables(i - 1)->Right() + 10);
    EXPECT_EQ(listing.ColumnHeaderBand1->Printables(i)->Left(), detail.Printables(i)->Left());
  }
  // The widened columns stay inside the band, so the page does not turn.
  EXPECT_LE(detail.Printables(2)->Right(), detail.Width());
  EXPECT_FALSE(listing.Page().Landscape());
}

// The line under the page header and the one over the page footer, read back from the
// page's pixels: rows of dark pixels across most of the page.
TEST_F(ListingTest, TheHeaderAndFooterLinesArePrinted) {
  // A row of the page image counts as a line when more than 60 percent of its pixels have a gray
  // value under 110.
  setColumns({column("CODIGO", "Código", 60), column("NOME", "Nome", 200)});
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  const QImage page = zavik::test::pdfPageImage(print(listing), 1, 96);
  ASSERT_FALSE(page.isNull());
  QList<int> lines;
  for (int y = 0; y < page.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 110;
    if (dark > page.width() * 6 / 10) lines << y;
  }
  const double margin = 10 / 25.4 * 96;
  const auto near = [&](double y) {
    return std::any_of(lines.begin(), lines.end(), [y](int line) { return std::abs(line - y) <= 3; });
  };
  QStringList found;
  for (int y : lines) found << QString::number(y);
  EXPECT_TRUE(near(margin + 64)) << "under the title; dark rows at " << found.join(',').toStdString();
  EXPECT_TRUE(near(page.height() - margin - 33 + 4)) << "over the footer texts; dark rows at " << found.join(',').toStdString();
}

TEST_F(ListingTest, AColumnTooWideForAnyPageIsLeftOutAfterTheTurn) {
  // Nome at 1100 fits neither orientation: the listing turns, then leaves Nome out, and Código
  // moves to the first place, 1.
  setColumns({column("NOME", "Nome", 1100), column("CODIGO", "Código", 60)});
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  EXPECT_TRUE(listing.Page().Landscape());
  EXPECT_EQ(captions(*listing.ColumnHeaderBand1), QStringList{QStringLiteral("Código")});
  EXPECT_EQ(listing.ColumnHeaderBand1->Printables(0)->Left(), 1);
}

TEST_F(ListingTest, TheGridKindDecidesTheColumnsAndTheirAlignment) {
  // Nome is hidden in the grid; the kinds differ in whether it is listed and in how columns are
  // aligned.
  setColumns({column("CODIGO", "Código", 60), column("NOME", "Nome", 150, false), column("PRECO", "Preço", 80),
              column("DATA", "Data", 100)});
  struct Case {
    GridKind kind;
    QStringList titles;
    QList<Alignment> alignments;
  };
  const QStringList all{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Preço"), QStringLiteral("Data")};
  // Grid lists all four and aligns by field type; TableView lists the hidden column too with every
  // column right-aligned; BandedView leaves the hidden one out.
  const QList<Case> cases{
      {GridKind::Grid, all, {Alignment::Right, Alignment::Left, Alignment::Right, Alignment::Left}},
      {GridKind::TableView, all, {Alignment::Right, Alignment::Right, Alignment::Right, Alignment::Right}},
      {GridKind::BandedView,
       {QStringLiteral("Código"), QStringLiteral("Preço"), QStringLiteral("Data")},
       {Alignment::Right, Alignment::Right, Alignment::Right}},
  };
  for (const Case& c : cases) {
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid_, c.kind);
    EXPECT_EQ(captions(*listing.ColumnHeaderBand1), c.titles) << int(c.kind);
    ASSERT_EQ(listing.DetailBand1->PrintableCount(), c.alignments.size());
    for (int i = 0; i < c.alignments.size(); ++i) {
      const auto* title = listing.ColumnHeaderBand1->Printables(i);
      const auto* data = static_cast<const report::DataText*>(listing.DetailBand1->Printables(i));
      EXPECT_EQ(title->GetAlignment(), c.alignments.at(i)) << int(c.kind) << " column " << i;
      EXPECT_EQ(data->GetAlignment(), c.alignments.at(i)) << int(c.kind) << " column " << i;
      // Each data text sits exactly under its title and reads from the grid's query.
      EXPECT_EQ(data->Left(), title->Left());
      EXPECT_EQ(data->Width(), title->Width());
      EXPECT_EQ(data->DataSet(), items_.get());
    }
  }
  // Printed: the hidden column of a table view is listed too.
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_, GridKind::TableView);
  EXPECT_TRUE(word(pdfWords(print(listing)), QStringLiteral("PARAFUSO")).has_value());
}

TEST_F(ListingTest, AnEmptyDataSetStillPrintsTheFrame) {
  // A query that returns no rows, so the listing prints only the frame.
  items_ = openQuery({QStringLiteral("SELECT CODIGO, NOME FROM ZAVIK_TESTE_EXTRA.ITEM WHERE 1 = 0")});
  source_.SetDataSet(items_.get());
  setColumns({column("CODIGO", "Código", 60), column("NOME", "Nome", 200)});
  TF_Listagem5 listing;
  listing.CriaRelatorio(grid_);
  listing.QRLabel1->SetCaption(QStringLiteral("Listagem Vazia"));
  const QString path = print(listing);
  EXPECT_EQ(pdfPageCount(path), 1);
  const QString text = pdfText(path).simplified();
  // Title, column titles, footer and page number must all be on the single page.
  for (const char* expected : {"Listagem Vazia", "Código Nome", "ZAVIK - Sistemas Corporativos", "Emissão:", "Página: 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
}

TEST_F(ListingTest, AGridWithoutDataSetGivesTheFrameOnly) {
  // A grid with a column but no data source gives no column at all, only the frame and the form's
  // default title.
  ui::DataGrid bare;
  bare.addColumn(column("CODIGO", "Código", 60));
  TF_Listagem5 listing;
  listing.CriaRelatorio(bare);
  EXPECT_EQ(listing.ColumnHeaderBand1->PrintableCount(), 0);
  EXPECT_EQ(listing.DetailBand1->PrintableCount(), 0);
  const QString path = print(listing);
  EXPECT_EQ(pdfPageCount(path), 1);
  EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Título do Relatório")));
}

TEST_F(ListingTest, TheLogoIsFetchedOncePerReport) {
  // Company 1 is set on the session so the logo checked below exists.
  exec(QStringLiteral(R"(select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(1))"));
  ASSERT_NE(session::LogotipoEmpresa(), nullptr) << "company 1 of the demo data has a logo";
  setColumns({column("CODIGO", "Código", 60)});
  struct Case {
    const char* name;
    bool enabled;
    bool fails;
    int fetches;
    int images;
  };
  // Loaded: one fetch and one image on each print. Failing: one fetch, not retried on the second
  // print, and no image. Disabled: never fetched.
  for (const Case& c : {Case{"loaded", true, false, 1, 1}, Case{"failing", true, true, 1, 0},
                        Case{"disabled", false, false, 0, 0}}) {
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid_);
    listing.QRImage1->SetEnabled(c.enabled);
    int fetches = 0;
    // Replaces the fetch so the calls can be counted; the same listing is printed twice below.
    listing.LogoSource = [&fetches, &c]() -> std::unique_ptr<QImage> {
      ++fetches;
      if (c.fails) throw std::runtime_error("no logo");
      return session::LogotipoEmpresa();
    };
    const QString first = print(listing, QStringLiteral("first"));
    const QString second = print(listing, QStringLiteral("second"));
    EXPECT_EQ(fetches, c.fetches) << c.name;
    EXPECT_EQ(pdfImageCount(first), c.images) << c.name;
    EXPECT_EQ(pdfImageCount(second), c.images) << c.name;
    EXPECT_EQ(pdfPageCount(second), 1) << c.name;
  }
}

}  // namespace
}  // namespace zavik::forms::testing
