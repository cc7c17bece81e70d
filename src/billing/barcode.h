#pragma once
// The FEBRABAN bar code of a bank slip (44 digits) and its digitable line (47 digits in five
// fields), from the parts every bank shares: bank, currency, due-date factor, amount and the
// bank's 25-digit free field (bank_rules.h).
//
//   bc  1-3 bank | 4 currency 9 | 5 general check digit | 6-9 factor | 10-19 amount | 20-44 free field
#include <QDate>
#include <QString>

namespace zavik::billing {

// Amounts travel in cents; the bar code holds ten digits of them (9(8)V99).
using Cents = qint64;
inline constexpr Cents kLargestAmount = 9'999'999'999;

// The first and last due dates a factor can stand for: 1000 is 2000-07-03 in the first
// cycle; from 2025-02-22 the count starts again at 1000 and runs to 9999 on 2049-10-13.
QDate firstFactorDate();
QDate lastFactorDate();

// "0000" for a slip without due date; otherwise the four digits of the factor. A date
// outside both cycles is a BillingError on DataVencimento.
QString dueDateFactor(const QDate& dueDate);

// The amount's ten digits; a negative amount or one above 99.999.999,99 is a BillingError
// on ValorDocumento.
QString amountDigits(Cents amount);

// The 44 digits: bank (3 digits), currency "9", general check digit, factor (4), amount (10)
// and free field (25). Wrong lengths or non-digits are programming errors here (the bank
// rules check the title's fields) and throw BillingError on "CodigoBarras".
QString buildBarcode(const QString& bank, const QString& factor, const QString& amount, const QString& freeField);

// "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV" from the 44 digits.
QString digitableLine(const QString& barcode);
// Back from a digitable line (digits only are read) to the 44 bar-code digits; empty when the
// line is not 47 digits or a field check digit is wrong.
QString barcodeFromDigitableLine(const QString& line);

// "1.234,56", as the slip prints amounts.
QString formatAmount(Cents amount);

bool isDigits(const QString& text);

}  // namespace zavik::billing
