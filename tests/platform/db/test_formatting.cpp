// Display formats and typed text under the Brazilian number format, and the typed writes of
// fields.
#include "db_fixture.h"

#include "platform/db/format_settings.h"

#include <limits>

namespace zavik::db::testing {
namespace {

struct FloatCase {
  const char* format;
  double value;
  const char* expected;
};

// Each row runs one pattern under the default settings, where ',' is the decimal separator and '.'
// groups thousands. Sections split on ';' are positive, negative and zero, and an empty negative
// section falls back to the first section with a leading '-'. Worked case: "###,##0.00" with
// 999.995 rounds to 1000.00 before grouping, which gives "1.000,00". "#.##" with 0 gives ""
// because '#' places print no digit when the value has none, and "0" with -0.5 gives "-1".
TEST(Formatting, FloatPatternsOfTheScreens) {
  const std::vector<FloatCase> cases = {
      // the general rules, one value of each kind
      {"", 1234, "1234"},
      {"", -1234, "-1234"},
      {"", 0.5, "0,5"},
      {"", 0, "0"},
      {"", 1234.5, "1234,5"},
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
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", -1.5, "(1,50)"},
      // field format of quantities and the stock panel: half away from zero on the
      // value's decimal digits, and what rounds to zero has no sign
      {"###,##0.00", 1234.5, "1.234,50"},
      {"###,##0.00", 1234567.891, "1.234.567,89"},
      {"###,##0.00", -1234567.891, "-1.234.567,89"},
      {"###,##0.00", 0, "0,00"},
      {"###,##0.00", 0.004, "0,00"},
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
      {"#,0.00;-#,0.00", 1000000, "1.000.000,00"},
      // row count footer: with one section the "-" goes before everything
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
      {"0.##", 2, "2"},
      {"0.0#", 1.5, "1,5"},
      {"0.0#", 1.255, "1,26"},
      {"0.0#", 1, "1,0"},
      {"#,##0", 999999.5, "1.000.000"},
      {"#,##0.00;(#,##0.00);Zero", -0.001, "Zero"},
  };
  // SCOPED_TRACE tags any failure with its pattern and value. std::to_string prints six decimals,
  // so the label for 1e-20 reads 0.000000 even though the value is not zero.
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.format + "\" " + std::to_string(c.value));
    // The two-argument call uses the default settings, so every expected text carries the comma
    // decimal and the point grouping.
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
  }
}

// The same patterns take their separators from the settings passed in, not from the pattern text.
// With the two characters swapped, "#,##0.00" turns -1234567.891 into "-1,234,567.89".
TEST(Formatting, FloatPatternsTakeTheSettingsSeparators) {
  FormatSettings english;
  english.decimalSeparator = u'.';
  english.thousandSeparator = u',';
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), -1234567.891, english), QStringLiteral("-1,234,567.89"));
  EXPECT_EQ(formatFloat(QStringLiteral(""), 0.25, english), QStringLiteral("0.25"));
  // "1234.25" rounds half away from zero on its own written digits, giving 1234.3 with the english
  // separators. The input text uses '.' here and in the default-settings cases below.
  EXPECT_EQ(formatDecimalText(QStringLiteral("#,##0.0"), QStringLiteral("1234.25"), english),
            QStringLiteral("1,234.3"));
  // With an empty pattern, trailing zeros of the text are dropped, so "-1234.50" becomes
  // "-1234.5".
  EXPECT_EQ(formatDecimalText(QStringLiteral(""), QStringLiteral("-1234.50"), english), QStringLiteral("-1234.5"));
}

// Not-a-number and infinite values ignore the pattern and give fixed texts with no separators.
TEST(Formatting, FloatValuesThatAreNotNumbers) {
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
  EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

// formatDecimalText rounds the digits of the text itself, never a double. So
// "123456789012345678.125" keeps all 18 integer digits, which a double cannot hold exactly, and
// .125 rounds to ,13. Exponent text such as "1e3" is read as 1000, and text that is not a number
// comes back unchanged.
TEST(Formatting, ExactDecimalsRoundOnTheirOwnDigits) {
  const struct {
    const char* format;
    const char* text;
    const char* expected;
  } cases[] = {
      {"###,##0.00", "1234.565", "1.234,57"},
      {"###,##0.00", "-1234.565", "-1.234,57"},
      {"0", "-0.5", "-1"},
      {"#,0.00;-#,0.00", "123456789012345678.125", "123.456.789.012.345.678,13"},
      {"", "123456789012345678.125", "123456789012345678,125"},
      {"0.00", "1e3", "1000,00"},
      {"0.00", "not a number", "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.format + "\" " + c.text);
    EXPECT_EQ(formatDecimalText(QString::fromUtf8(c.format), QString::fromUtf8(c.text)),
              QString::fromUtf8(c.expected));
  }
}

// In these patterns "mm" means minutes after an hour token and months otherwise, while "nn" always
// means minutes.
TEST(Formatting, DatePatternsAndDefaultTexts) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), moment), QStringLiteral("05/03/2024"));
  EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), moment), QStringLiteral("05/03/2024 14:07:09"));
  EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy h:mm"), moment), QStringLiteral("5/3/24 14:07"));  // m after h: minutes
  // dateTimeToText prints the time only when it is not midnight, as the second call shows.
  EXPECT_EQ(dateTimeToText(moment), QStringLiteral("05/03/2024 14:07:09"));
  EXPECT_EQ(dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
  EXPECT_EQ(floatToText(1234.5), QStringLiteral("1234,5"));
  // 0.1 prints as "0,1", the short form, not its full binary expansion.
  EXPECT_EQ(floatToText(0.1), QStringLiteral("0,1"));
}

// The parsers return a value that tests false on failure, as with "doze", empty text, an
// impossible date such as 31/02 or a date without a year. When the text holds both a point and a
// comma, the point is read as grouping.
TEST(Formatting, TypedTextReadsBack) {
  EXPECT_EQ(textToFloat(QStringLiteral("1234,5")), 1234.5);
  EXPECT_EQ(textToFloat(QStringLiteral("1.234,5")), 1234.5);
  EXPECT_EQ(textToFloat(QStringLiteral(" 15.5 ")), 15.5);  // a point without a comma is a decimal point
  EXPECT_EQ(textToFloat(QStringLiteral("-0,25")), -0.25);
  EXPECT_FALSE(textToFloat(QStringLiteral("doze")));
  EXPECT_FALSE(textToFloat(QStringLiteral("")));
  EXPECT_EQ(textToDateTime(QStringLiteral("05/03/2024")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  EXPECT_EQ(textToDateTime(QStringLiteral("5/3/24 14:07")), QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
  EXPECT_EQ(textToDateTime(QStringLiteral("2024-03-05 14:07:09")), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  EXPECT_FALSE(textToDateTime(QStringLiteral("31/02/2024")));
  EXPECT_FALSE(textToDateTime(QStringLiteral("05/03")));
  // exactDecimal always uses '.' and the shortest text that reads back to the value, switching to
  // an exponent at 1e21.
  EXPECT_EQ(exactDecimal(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(exactDecimal(-2.5), QStringLiteral("-2.5"));
  EXPECT_EQ(exactDecimal(1e21), QStringLiteral("1e+21"));
}

class FieldWrites : public DbTest {};

// Values written to a field become the field's type; display text uses its display format.
TEST_F(FieldWrites, WritesConvertToTheFieldsType) {
  UpdateSql memory;  // edits stay in memory
  auto q = query(QStringLiteral("Q_Memoria"),
                 {QStringLiteral("select 1.5 F, count(*) I, sysdate D, 'x' S from dual")});
  // Cached updates together with the memory update object make Edit and Post legal here. A query
  // with neither counts as read-only, as QueryStates shows.
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&memory);
  q->Open();
  q->Edit();
  struct WriteCase {
    const char* field;
    QVariant written;
    QVariant stored;
    const char* display;
  };
  // Writes convert on the way in. Text is parsed with the comma decimal, an empty QString stores
  // null, a QDate becomes midnight of that day, and a number written to S is stored as its typed
  // text "1,5". Integer fields round half to even, so 12.5 gives 12 and 13.5 gives 14.
  const std::vector<WriteCase> cases = {
      {"F", QStringLiteral("12,5"), 12.5, "12,50"},
      {"F", 3, 3.0, "3,00"},
      {"F", QString(), QVariant(), ""},
      {"I", 12.5, qint64(12), "12"},  // rounds half to even
      {"I", 13.5, qint64(14), "14"},
      {"I", QStringLiteral("42"), qint64(42), "42"},
      {"D", QStringLiteral("05/03/2024"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"},
      {"D", QDate(2024, 3, 6), QDateTime(QDate(2024, 3, 6), QTime(0, 0)), "06/03/2024"},
      {"S", 1.5, QStringLiteral("1,5"), "1,5"},
      {"S", QString(), QVariant(), ""},
  };
  // The format is set before the loop, so every F row displays with two decimals. The other fields
  // use their default texts.
  q->FieldByName(QStringLiteral("F"))->SetDisplayFormat(QStringLiteral("###,##0.00"));
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.written.toString().toStdString());
    Field* field = q->FieldByName(QString::fromLatin1(c.field));
    field->SetValue(c.written);
    EXPECT_EQ(field->Value(), c.stored);
    EXPECT_EQ(field->DisplayText(), QString::fromUtf8(c.display));
  }
  Field* s = q->FieldByName(QStringLiteral("S"));
  // AsBoolean takes "S", "T", "y" and "1" as true and "N" as false.
  for (const char* yes : {"S", "T", "y", "1"}) {
    s->SetAsString(QString::fromLatin1(yes));
    EXPECT_TRUE(s->AsBoolean()) << yes;
  }
  s->SetAsString(QStringLiteral("N"));
  EXPECT_FALSE(s->AsBoolean());
  Field* i = q->FieldByName(QStringLiteral("I"));
  i->SetDisplayFormat(QStringLiteral("#,##0"));
  // DisplayTextOf formats a value without writing it. 1234567890123456789 is above 2^53, so
  // keeping every digit shows that integers are formatted without passing through a double.
  EXPECT_EQ(i->DisplayTextOf(qint64(1234567890123456789)), QStringLiteral("1.234.567.890.123.456.789"));
  q->Post();
  EXPECT_EQ(q->FieldByName(QStringLiteral("I"))->AsFloat(), 42.0);
  EXPECT_EQ(q->FieldByName(QStringLiteral("D"))->AsString(), QStringLiteral("06/03/2024"));
}

}  // namespace
}  // namespace zavik::db::testing
