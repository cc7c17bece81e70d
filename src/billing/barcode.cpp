/*
 * Assembles and reads the FEBRABAN bar code shared by every bank. It computes the due-date factor
 * as a day count from kFactorBase and the ten amount digits. It joins these with bank, currency
 * and free field, inserting the general check digit at the fifth position. It also converts the 44
 * digits to the 47-digit digitable line and back, checking each field's modulo 10 digit.
 * formatAmount and isDigits serve the messages and the validation.
 */
#include "billing/barcode.h"

#include "billing/billing_error.h"
#include "billing/check_digits.h"

#include <QLocale>

namespace zavik::billing {

namespace {

// The factor is the number of days from this date to the due date, folded into two cycles.
const QDate kFactorBase(1997, 10, 7);
constexpr int kCycleLength = 9000;

QString fieldWithDigit(const QString& digits) { return digits + QString::number(modulo10(digits)); }

QString dotted(const QString& field) { return field.left(5) + u'.' + field.mid(5); }

}  // namespace

// The first factor date is 1000 days after the base. The last is 1000 + 2 × 9000 − 1 = 18999 days
// after it.
QDate firstFactorDate() { return kFactorBase.addDays(1000); }
QDate lastFactorDate() { return kFactorBase.addDays(1000 + 2 * kCycleLength - 1); }

QString dueDateFactor(const QDate& dueDate) {
  // A null QDate is also invalid, so this test must come before the validity test, or a slip
  // without a due date would fail.
  if (dueDate.isNull()) return QStringLiteral("0000");
  if (!dueDate.isValid() || dueDate < firstFactorDate() || dueDate > lastFactorDate())
    fail(QStringLiteral("DataVencimento"),
         QStringLiteral("O campo DataVencimento (%1) está fora dos dois ciclos do fator de vencimento (%2 a %3).")
             .arg(dueDate.toString(QStringLiteral("dd/MM/yyyy")), firstFactorDate().toString(QStringLiteral("dd/MM/yyyy")),
                  lastFactorDate().toString(QStringLiteral("dd/MM/yyyy"))));
  const qint64 days = kFactorBase.daysTo(dueDate);
  // For example, 1000 days give 1000 and 9999 days give 9999. At 10000 days the count wraps to
  // 1000, and 18999 days give 9999 again.
  return QStringLiteral("%1").arg((days - 1000) % kCycleLength + 1000, 4, 10, QLatin1Char('0'));
}

QString amountDigits(Cents amount) {
  if (amount < 0)
    fail(QStringLiteral("ValorDocumento"), QStringLiteral("O campo ValorDocumento não pode ser negativo (%1).").arg(formatAmount(amount)));
  if (amount > kLargestAmount)
    fail(QStringLiteral("ValorDocumento"),
         QStringLiteral("O campo ValorDocumento (%1) não cabe nos dez dígitos do código de barras (máximo %2).")
             .arg(formatAmount(amount), formatAmount(kLargestAmount)));
  // For example, 123456 cents give "0000123456".
  return QStringLiteral("%1").arg(amount, 10, 10, QLatin1Char('0'));
}

QString buildBarcode(const QString& bank, const QString& factor, const QString& amount, const QString& freeField) {
  const auto check = [](const QString& part, qsizetype length, const char* what) {
    if (part.size() != length || !isDigits(part))
      fail(QStringLiteral("CodigoBarras"), QStringLiteral("%1 do código de barras inválido: \"%2\" (%3 dígitos esperados).")
                                               .arg(QLatin1String(what), part)
                                               .arg(length));
  };
  check(bank, 3, "Banco");
  check(factor, 4, "Fator de vencimento");
  check(amount, 10, "Valor");
  check(freeField, 25, "Campo livre");
  // The widths are 3 + 1 + 4 + 10 + 25 = 43. The general check digit is then inserted after the
  // first four digits, making 44.
  const QString withoutDigit = bank + u'9' + factor + amount + freeField;
  return withoutDigit.left(4) + QString::number(generalCheckDigit(withoutDigit)) + withoutDigit.mid(4);
}

QString digitableLine(const QString& barcode) {
  if (barcode.size() != 44 || !isDigits(barcode))
    fail(QStringLiteral("CodigoBarras"), QStringLiteral("Código de barras inválido: \"%1\".").arg(barcode));
  // The first field is bank and currency plus the first five free-field digits, 9 digits, followed
  // by their modulo 10 digit.
  const QString field1 = fieldWithDigit(barcode.left(4) + barcode.mid(19, 5));
  const QString field2 = fieldWithDigit(barcode.mid(24, 10));
  const QString field3 = fieldWithDigit(barcode.mid(34, 10));
  // The fields have 10 + 11 + 11 + 1 + 14 = 47 digits. The last group is the factor and the
  // amount.
  return dotted(field1) + u' ' + dotted(field2) + u' ' + dotted(field3) + u' ' + barcode.at(4) + u' ' + barcode.mid(5, 14);
}

QString barcodeFromDigitableLine(const QString& line) {
  QString digits;
  for (const QChar c : line)
    if (c.isDigit()) digits += c;
  if (digits.size() != 47) return {};
  // Only the three field digits are checked. The general check digit at index 32 is copied without
  // being recomputed.
  if (fieldWithDigit(digits.left(9)) != digits.left(10) || fieldWithDigit(digits.mid(10, 10)) != digits.mid(10, 11) ||
      fieldWithDigit(digits.mid(21, 10)) != digits.mid(21, 11))
    return {};
  // The 44 digits are rebuilt in this order: 4 + 1 + 14 + 5 + 10 + 10.
  return digits.left(4) + digits.at(32) + digits.mid(33, 14) + digits.mid(4, 5) + digits.mid(10, 10) + digits.mid(21, 10);
}

QString formatAmount(Cents amount) {
  static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  const QString sign = amount < 0 ? QStringLiteral("-") : QString();
  const Cents magnitude = amount < 0 ? -amount : amount;
  // For example, 123456 cents give "1.234,56" and −5 cents give "-0,05".
  return sign + brazil.toString(magnitude / 100) + u',' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

bool isDigits(const QString& text) {
  // Only ASCII 0 to 9 count as digits. An empty string returns true, so callers must test for
  // blank values themselves.
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace zavik::billing
