// Display formats under the Brazilian conventions, as tables of cases.
#include "platform/ui/display_format.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace zavik::ui {
namespace {

struct FloatCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatFloat, PatternsOfTheScreens) {
  const FloatCase cases[] = {
      // the general rules, one value of each kind
      {"", 1234, "1234"},
      {"", -1234, "-1234"},
      {"", 0.5, "0,5"},
      {"", 0, "0"},
      {"0", 1234, "1234"},
      {"0", -1234, "-1234"},
      {"0", 0.5, "1"},
      {"0", -0.5, "-1"},
      {"0", 0, "0"},
      {"0.00", 1234, "1234,00"},
      {"0.00", 0.5, "0,50"},
      {"#.##", 1234, "1234"},
      {"#.##", -1234, "-1234"},
      {"#.##", 0.5, ",5"},
      {"#.##", 0, ""},
      {"#,##0.00", 1234, "1.234,00"},
      {"#,##0.00", -1234, "-1.234,00"},
      {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
      {"#,##0.00;(#,##0.00)", 0, "0,00"},
      {"#,##0.00;;Zero", -1234, "-1.234,00"},
      {"#,##0.00;;Zero", 0, "Zero"},
      // field format of quantities and the stock panel
      {"###,##0.00", 1234567.891, "1.234.567,89"},
      {"###,##0.00", 0, "0,00"},
      {"###,##0.00", 0.005, "0,01"},
      {"###,##0.00", -0.005, "-0,01"},
      {"###,##0.00", 2.675, "2,68"},
      {"###,##0.00", 1.005, "1,01"},
      {"###,##0.00", 999.995, "1.000,00"},
      {"###,##0.00", -0.004, "0,00"},
      {"###,##0.00", 1e15, "1.000.000.000.000.000,00"},
      {"###,##0.00", 1e-20, "0,00"},
      // report money columns
      {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
      {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
      {"#,0.00;-#,0.00", 0, "0,00"},
      {"#,0.00;-#,0.00", 12.3, "12,30"},
      // row count footer
      {"Total:,0", 0, "Total:0"},
      {"Total:,0", 12, "Total:12"},
      {"Total:,0", 1234567, "Total:1.234.567"},
      {"Total:,0", -5, "-Total:5"},
      // quantity sum footer
      {" ,0.00;- ,0.00", 1234.5, " 1.234,50"},
      {" ,0.00;- ,0.00", -1234.5, "- 1.234,50"},
      {" ,0.00;- ,0.00", 0, " 0,00"},
      {" ,0.00;- ,0.00", -0.001, " 0,00"},
      // literals, placement and optional decimals
      {"'R$ '#,##0.00", 1500, "R$ 1.500,00"},
      {"\"Qtde: \"0", 3, "Qtde: 3"},
      {"'a;b'0", 5, "a;b5"},
      {"00-00", 1234, "12-34"},
      {"00-00", 123456, "1234-56"},
      {"000", 7, "007"},
      {"0.0#", 1.5, "1,5"},
      {"0.0#", 1.255, "1,26"},
      {"0.0#", 1, "1,0"},
      {"#,##0", 999999.5, "1.000.000"},
      {"#,##0.00;(#,##0.00);Zero", -0.001, "Zero"},
  };
  for (const FloatCase& c : cases)
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
        << "pattern \"" << c.pattern << "\" value " << c.value;
}

TEST(FormatFloat, ValuesThatAreNotNumbers) {
  EXPECT_EQ(formatFloat("#,##0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(formatFloat("#,##0.00", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(formatFloat("#,##0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatDecimalText, ExactDecimalsRoundOnTheirOwnDigits) {
  const struct {
    const char* pattern;
    const char* text;
    const char* expected;
  } cases[] = {
      {"###,##0.00", "1234.565", "1.234,57"},
      {"###,##0.00", "-1234.565", "-1.234,57"},
      {"0", "-0.5", "-1"},
      {"#,0.00;-#,0.00", "123456789012345678.125", "123.456.789.012.345.678,13"},
      {"0.00", "1e3", "1000,00"},
      {"0.00", "not a number", "not a number"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatDecimalText(c.pattern, c.text), QString::fromUtf8(c.expected)) << c.text;
}

TEST(FormatValue, EachKindOfFieldValue) {
  EXPECT_EQ(formatValue("#,##0", QVariant(1234)), "1.234");
  EXPECT_EQ(formatValue("#,##0", QVariant(qlonglong(-1234567))), "-1.234.567");
  EXPECT_EQ(formatValue("###,##0.00", QVariant(12.5)), "12,50");
  EXPECT_EQ(formatValue("", QVariant(12.5)), "12,5");
  EXPECT_EQ(formatValue("", QVariant(QDate(2024, 3, 5))), "05/03/2024");
  EXPECT_EQ(formatValue("", QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)))), "05/03/2024 07:08:09");
  EXPECT_EQ(formatValue("###,##0.00", QVariant()), "");
  EXPECT_EQ(formatValue("###,##0.00", QVariant(QMetaType(QMetaType::Double))), "");
  EXPECT_EQ(formatValue("", QVariant(QStringLiteral("Aplicação Direta"))), "Aplicação Direta");
}

TEST(FormatDate, DatesAndDateTimes) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
  EXPECT_EQ(formatDate(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(formatDate(QDate()), "");
  EXPECT_EQ(formatDateTime(moment), "05/03/2024 07:08:09");
  EXPECT_EQ(formatDateTime(QDateTime()), "");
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
    bool ok = !c.ok;
    EXPECT_EQ(parseDate(c.text, &ok), c.expected) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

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
    bool ok = !c.ok;
    EXPECT_EQ(parseNumber(c.text, &ok), c.expected) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace
}  // namespace zavik::ui
