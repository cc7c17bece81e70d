// Display formats and typed input under the Brazilian conventions, as tables of cases.
#include "platform/ui/display_format.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace zavik::ui {
namespace {

// The patterns themselves are tested with the dataset layer's formatting; the screens and
// reports reach it through these calls.
TEST(FormatFloat, UsesTheDatasetLayersPatterns) {
  // -0.001 rounds to zero at two decimals and is expected with the first section, so no minus sign
  // appears.
  EXPECT_EQ(formatFloat(" ,0.00;- ,0.00", -0.001), " 0,00");
  // The literal prefix is kept, and with no negative section the minus goes in front of the whole
  // result.
  EXPECT_EQ(formatFloat("Total:,0", -1234), "-Total:1.234");
  // The input text uses a dot for decimals, and the output uses a comma. ".565" is expected to
  // round up to ",57".
  EXPECT_EQ(formatDecimalText("###,##0.00", "-1234.565"), "-1.234,57");
}

// The empty pattern still gives Brazilian output. Both an invalid QVariant and a null double give
// empty text.
TEST(FormatValue, EachKindOfFieldValue) {
  EXPECT_EQ(formatValue("#,##0", QVariant(1234)), "1.234");
  EXPECT_EQ(formatValue("#,##0", QVariant(qlonglong(-1234567))), "-1.234.567");
  EXPECT_EQ(formatValue("###,##0.00", QVariant(12.5)), "12,50");
  EXPECT_EQ(formatValue("", QVariant(12.5)), "12,5");
  EXPECT_EQ(formatValue("", QVariant(QDate(2024, 3, 5))), "05/03/2024");
  EXPECT_EQ(formatValue("", QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)))), "05/03/2024 07:08:09");
  EXPECT_EQ(formatValue("###,##0.00", QVariant()), "");
  // Building a QVariant from a QMetaType gives a null value of type double, which is also expected
  // to format as empty.
  EXPECT_EQ(formatValue("###,##0.00", QVariant(QMetaType(QMetaType::Double))), "");
  EXPECT_EQ(formatValue("", QVariant(QStringLiteral("Aplicação Direta"))), "Aplicação Direta");
}

TEST(FormatDate, DatesAndDateTimes) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
  EXPECT_EQ(formatDate(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(formatDate(QDate()), "");
  EXPECT_EQ(formatDateTime(moment), "05/03/2024 07:08:09");
  EXPECT_EQ(formatDateTime(QDateTime()), "");
  // "mm" means minutes after "hh" and month elsewhere, while "nn" always means minutes. Text in
  // single or double quotes is copied as is, and "zzz" is milliseconds padded to three digits.
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy hh:nn", "05/03/2024 07:08"},
      {"d/m/yy", "5/3/24"},
      {"hh:mm", "07:08"},
      {"h:n:s.zzz", "7:8:9.045"},
      {"yyyymmdd", "20240305"},
      {"'Emissão: 'dd/mm/yyyy", "Emissão: 05/03/2024"},
      {"\"hh\" hh", "hh 07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), moment), QString::fromUtf8(c.expected)) << c.pattern;
}

// Two-digit years are expected to read 24 as 2024 and 60 as 1960. A blank mask or empty text is
// accepted as a null date, and impossible days are refused.
TEST(ParseDate, TypedDates) {
  const struct {
    const char* text;
    bool ok;
    QDate expected;
  } cases[] = {
      {"05/03/2024", true, QDate(2024, 3, 5)},
      {"5/3/24", true, QDate(2024, 3, 5)},
      {" 1/1/60 ", true, QDate(1960, 1, 1)},
      {"29/02/2024", true, QDate(2024, 2, 29)},
      {"29/02/2023", false, QDate()},
      {"31/04/2024", false, QDate()},
      {"  /  /    ", true, QDate()},
      {"", true, QDate()},
      {"2024-03-05", false, QDate()},
      {"05/03", false, QDate()},
  };
  for (const auto& c : cases) {
    // ok starts as the opposite of the expected value, so the check proves that parseDate writes
    // it.
    bool ok = !c.ok;
    EXPECT_EQ(parseDate(c.text, &ok), c.expected) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

// A dot is only a thousands separator, and the comma is the decimal point, so "12.34" is refused.
// Empty text is accepted as a null value.
TEST(ParseNumber, TypedNumbers) {
  const struct {
    const char* text;
    bool ok;
    QVariant expected;
  } cases[] = {
      {"1234,5", true, 1234.5},
      {"1.234,5", true, 1234.5},
      {"1.234", true, 1234.0},
      {"-3", true, -3.0},
      {",5", true, 0.5},
      {" 10 ", true, 10.0},
      {"", true, QVariant()},
      {"12.34", false, QVariant()},
      {"1,2,3", false, QVariant()},
      {"abc", false, QVariant()},
      {"-", false, QVariant()},
  };
  for (const auto& c : cases) {
    // The same preset proves that parseNumber sets ok in both directions.
    bool ok = !c.ok;
    EXPECT_EQ(parseNumber(c.text, &ok), c.expected) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace
}  // namespace zavik::ui
