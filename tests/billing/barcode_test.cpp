// The arithmetic every bank shares: modulo 10 and 11, the general check digit, the due-date
// factor across its two cycles, the amount field, and the digitable line.
#include "billing/barcode.h"
#include "billing/billing_error.h"
#include "billing/check_digits.h"

#include "billing_fixture.h"

#include <gtest/gtest.h>

namespace zavik::billing::testing {
namespace {

// Modulo 10 over the digits, with products of two digits added digit by digit, as the 5 and 9
// cases show.
TEST(CheckDigits, Modulo10OfTheDigitableLineFields) {
  struct Case {
    const char* digits;
    int expected;
  } cases[] = {
      {"237911000", 6},   // sum 24
      {"6000000007", 9},  // sum 11
      {"8901020030", 4},  // sum 26
      {"0", 0},           // remainder 0 gives 0, not 10
      {"5", 9},           // 5 x 2 = 10 counts as 1 + 0
      {"9", 1},           // 18 counts as 1 + 8
  };
  for (const Case& c : cases) EXPECT_EQ(modulo10(QString::fromLatin1(c.digits)), c.expected) << c.digits;
}

// Remainders 0, 1 and 10 all turn into 1, so the general digit stays in 1 to 9.
TEST(CheckDigits, GeneralDigitIsNeverZero) {
  struct Case {
    QString digits43;
    int expected;
  } cases[] = {
      {QString(43, u'0'), 1},                                  // remainder 0: 11 becomes 1
      {QString(42, u'0') + u'6', 1},                           // sum 12, remainder 1: 10 becomes 1
      {QString(42, u'0') + u'5', 1},                           // sum 10, remainder 10: 1
      {QString(42, u'0') + u'1', 9},                           // sum 2: 11 - 2
      {QStringLiteral("2379682700000289901100060000000078901020030"), 4},  // sum 546, remainder 7
  };
  for (const Case& c : cases) EXPECT_EQ(generalCheckDigit(c.digits43), c.expected) << c.digits43.toStdString();
}

// The factor is 1000 on 2000-07-03 and rises to 9999 on 2025-02-21. It restarts at 1000 the next
// day and reaches 9999 again on 2049-10-13, while an invalid date gives 0000.
TEST(DueDateFactor, BothCyclesAndNoDueDate) {
  struct Case {
    QDate due;
    const char* factor;
  } cases[] = {
      {QDate(2000, 7, 3), "1000"},   {QDate(2000, 7, 4), "1001"},   {QDate(2012, 4, 27), "5316"},
      {QDate(2016, 6, 16), "6827"},  {QDate(2025, 2, 21), "9999"},  {QDate(2025, 2, 22), "1000"},
      {QDate(2025, 2, 24), "1002"},  {QDate(2026, 12, 21), "1667"}, {QDate(2035, 7, 9), "4789"},
      {QDate(2049, 10, 13), "9999"}, {QDate(), "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(dueDateFactor(c.due), QString::fromLatin1(c.factor)) << c.due.toString(Qt::ISODate).toStdString();
}

// Dates before the first cycle or after the second must raise an error on DataVencimento whose
// message shows the date as dd/MM/yyyy.
TEST(DueDateFactor, DateOutsideBothCyclesIsAnErrorOnTheDueDate) {
  for (const QDate& due : {QDate(2000, 7, 2), QDate(1997, 10, 7), QDate(2049, 10, 14), QDate(2100, 1, 1)}) {
    try {
      dueDateFactor(due);
      ADD_FAILURE() << "no error for " << due.toString(Qt::ISODate).toStdString();
    } catch (const BillingError& error) {
      EXPECT_EQ(error.Field(), QStringLiteral("DataVencimento"));
      EXPECT_TRUE(error.Message().contains(due.toString(QStringLiteral("dd/MM/yyyy")))) << error.Message().toStdString();
    }
  }
}

TEST(Amount, TenDigitsOfCentsAndNothingBeyond) {
  EXPECT_EQ(amountDigits(28990), QStringLiteral("0000028990"));
  EXPECT_EQ(amountDigits(0), QStringLiteral("0000000000"));
  EXPECT_EQ(amountDigits(kLargestAmount), QStringLiteral("9999999999"));
  // Both too large and negative amounts must fail on ValorDocumento.
  for (Cents wrong : {kLargestAmount + 1, Cents(-1), Cents(123456789012345)}) {
    try {
      amountDigits(wrong);
      ADD_FAILURE() << "no error for " << wrong;
    } catch (const BillingError& error) {
      EXPECT_EQ(error.Field(), QStringLiteral("ValorDocumento"));
    }
  }
  // Thousands are grouped with '.' and decimals follow ',', with at least one integer digit.
  EXPECT_EQ(formatAmount(123456789), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(formatAmount(5), QStringLiteral("0,05"));
}

// A round trip: bar code parts to bar code, to digitable line, and back to the same bar code.
TEST(DigitableLine, BuiltFromTheBarcodeAndBack) {
  const QString barcode = QStringLiteral("23794682700000289901100060000000078901020030");
  EXPECT_EQ(buildBarcode(QStringLiteral("237"), QStringLiteral("6827"), QStringLiteral("0000028990"),
                         QStringLiteral("1100060000000078901020030")),
            barcode);
  const QString line = digitableLine(barcode);
  EXPECT_EQ(line, QStringLiteral("23791.10006 60000.000079 89010.200304 4 68270000028990"));
  EXPECT_EQ(barcodeFromDigitableLine(line), barcode);
  QString wrongField = line;
  // Index 10 holds the '6' that ends "23791.10006"; changing it must make the reverse conversion
  // return empty.
  wrongField[10] = u'7';  // field 1's check digit
  EXPECT_TRUE(barcodeFromDigitableLine(wrongField).isEmpty());
}

}  // namespace
}  // namespace zavik::billing::testing
