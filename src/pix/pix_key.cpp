/*
 * Classifies a text as a Pix key kind and checks CPF and CNPJ check digits. Both validators share
 * one modulo-11 routine. DetectarTipoChave trims the text, then tries these in turn: digits-only
 * documents, "+55" phones, anything containing '@' as an e-mail, and last the hyphenated hex shape
 * of a random key.
 */
#include "pix/pix_key.h"

#include <QRegularExpression>

namespace zavik::pix {
namespace {

// Weighted modulo-11 digit over the first weights.size() characters. For example, "111444777" with
// weights 10..2 sums to 162, and 162 % 11 = 8, which gives 3. A remainder of 0 or 1 gives 0.
int checkDigit(const QString& base, const QList<int>& weights) {
  int sum = 0;
  for (int i = 0; i < weights.size(); ++i) sum += (base[i].unicode() - '0') * weights[i];
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString OnlyNumber(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  }
  return out;
}

bool ValidarCPF(const QString& d) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{11}$"));
  if (!digits.match(d).hasMatch()) return false;
  // The first digit is computed over nine characters and the second over ten, including the first
  // check digit, so "11144477735" passes with 3 and then 5.
  return checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9].unicode() - '0' &&
         checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10].unicode() - '0';
}

bool ValidarCNPJ(const QString& d) {
  // The alphanumeric CNPJ counts each character as its code minus 48 ('A' is 17).
  static const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
  if (!shape.match(d).hasMatch()) return false;
  return checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12].unicode() - '0' &&
         checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13].unicode() - '0';
}

TACBrPixTipoChave DetectarTipoChave(const QString& chave) {
  const QString key = chave.trimmed();
  if (key.isEmpty()) return tchNenhuma;
  static const QRegularExpression allDigits(QStringLiteral("^[0-9]+$"));
  // A digits-only key is never a phone, since phones need the "+55" prefix. Eleven or fourteen
  // digits that fail their check, or any other count of digits, give tchNenhuma.
  if (allDigits.match(key).hasMatch()) {
    if (key.size() == 11 && ValidarCPF(key)) return tchCPF;
    if (key.size() == 14 && ValidarCNPJ(key)) return tchCNPJ;
    return tchNenhuma;
  }
  static const QRegularExpression phone(QStringLiteral("^\\+55[0-9]{11}$"));
  if (phone.match(key).hasMatch()) return tchCelular;
  if (key.contains(QLatin1Char('@'))) {
    // The HTML5 rule for an e-mail address, at most 77 characters.
    static const QRegularExpression email(QStringLiteral(
        "^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?"
        "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$"));
    // The length test runs before the regex, so a well-formed address of 78 characters is still
    // rejected.
    return key.size() <= 77 && email.match(key).hasMatch() ? tchEmail : tchNenhuma;
  }
  static const QRegularExpression random(
      QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
  return random.match(key).hasMatch() ? tchAleatoria : tchNenhuma;
}

}  // namespace zavik::pix
