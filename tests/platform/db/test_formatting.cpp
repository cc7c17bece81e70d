// Display formats and typed text under the Brazilian number format, and the typed writes of
// fields.
#include "db_fixture.h"

#include "format_settings.h"

namespace zavik::db::testing {
namespace {

TEST(Formatting, FloatPatternsOfTheScreens) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"###,##0.00", 1234.5, "1.234,50"},
      {"###,##0.00", 0, "0,00"},
      {"###,##0.00", -1234567.891, "-1.234.567,89"},
      {"###,##0.00", 0.004, "0,00"},
      {"#,0.00;-#,0.00", -5, "-5,00"},
      {"#,0.00;-#,0.00", 1000000, "1.000.000,00"},
      {"Total:,0", 1234, "Total:1.234"},
      {"Total:,0", 0, "Total:0"},
      {" ,0.00;- ,0.00", 1234.5, " 1.234,50"},
      {" ,0.00;- ,0.00", -3, "- 3,00"},
      {"0.##", 1.5, "1,5"},
      {"0.##", 2, "2"},
      {"000", 7, "007"},
      {"#.##", 0, ""},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", -1.5, "(1,50)"},
      {"'R$ '#,##0.00", 10, "R$ 10,00"},
      {"", 1234.5, "1234,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
  }
}

TEST(Formatting, DatePatternsAndDefaultTexts) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), moment), QStringLiteral("05/03/2024"));
  EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), moment), QStringLiteral("05/03/2024 14:07:09"));
  EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy h:mm"), moment), QStringLiteral("5/3/24 14:07"));  // m after h: minutes
  EXPECT_EQ(dateTimeToText(moment), QStringLiteral("05/03/2024 14:07:09"));
  EXPECT_EQ(dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
  EXPECT_EQ(floatToText(1234.5), QStringLiteral("1234,5"));
  EXPECT_EQ(floatToText(0.1), QStringLiteral("0,1"));
}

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
  q->FieldByName(QStringLiteral("F"))->SetDisplayFormat(QStringLiteral("###,##0.00"));
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.written.toString().toStdString());
    Field* field = q->FieldByName(QString::fromLatin1(c.field));
    field->SetValue(c.written);
    EXPECT_EQ(field->Value(), c.stored);
    EXPECT_EQ(field->DisplayText(), QString::fromUtf8(c.display));
  }
  Field* s = q->FieldByName(QStringLiteral("S"));
  for (const char* yes : {"S", "T", "y", "1"}) {
    s->SetAsString(QString::fromLatin1(yes));
    EXPECT_TRUE(s->AsBoolean()) << yes;
  }
  s->SetAsString(QStringLiteral("N"));
  EXPECT_FALSE(s->AsBoolean());
  q->Post();
  EXPECT_EQ(q->FieldByName(QStringLiteral("I"))->AsFloat(), 42.0);
  EXPECT_EQ(q->FieldByName(QStringLiteral("D"))->AsString(), QStringLiteral("06/03/2024"));
}

}  // namespace
}  // namespace zavik::db::testing
