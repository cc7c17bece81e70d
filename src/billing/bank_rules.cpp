/*
 * Builds, for each of nine bank codes, the 25-digit free field of a slip's bar code, the printed
 * nosso número and the printed agency/beneficiary code, all from a title's fields. bankNumbers
 * reads the title's bank code through titleBankCode and looks it up in a static table of rows.
 * Each row pairs the bank's printed info with its layout function. A code without a row falls back
 * to otherBank, which takes CampoLivre as given. Each layout reads its fields through digitsField,
 * so a missing, non-numeric or too long field fails with that field's name; fail does not return.
 * The banks' check-digit routines at the end turn modulo sums from check_digits.h into each bank's
 * digit.
 */
#include "billing/bank_rules.h"

#include "billing/barcode.h"
#include "billing/billing_error.h"
#include "billing/check_digits.h"
#include "billing/titulo.h"

#include <functional>
#include <set>

namespace zavik::billing {

namespace {

// A title's field as one bank's layout takes it: digits only, at most `length` of them,
// zero-padded on the left. `name` is the field's name in the title (and in its JSON).
QString digitsField(const QString& value, const QString& name, int length, const QString& bank) {
  // The blank test must come before the digit test: isDigits accepts an empty string, so without
  // it a missing field would pass and come out as all zeros.
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty())
    fail(name, QStringLiteral("O campo %1 é obrigatório para o banco %2.").arg(name, bank));
  if (!isDigits(trimmed))
    fail(name, QStringLiteral("O campo %1 deve ter só dígitos: \"%2\".").arg(name, trimmed));
  if (trimmed.size() > length)
    fail(name, QStringLiteral("O campo %1 tem %2 dígitos; o banco %3 aceita no máximo %4 (\"%5\").")
                   .arg(name)
                   .arg(trimmed.size())
                   .arg(bank)
                   .arg(length)
                   .arg(trimmed));
  // For example, "123" with length 7 becomes "0000123". Because of the trim, surrounding spaces
  // never count against the length.
  return trimmed.rightJustified(length, u'0');
}

// A blank or spaces-only value takes the fallback. A non-blank value is returned untrimmed, and
// every caller passes it on to digitsField, which trims it.
QString orDefault(const QString& value, const QString& fallback) {
  return value.trimmed().isEmpty() ? fallback : value;
}

// Both parts come back trimmed, and the separator appears only when both are non-empty. For
// example, ("1234", "-", "") gives "1234", and two blanks give an empty string.
QString joinNonEmpty(const QString& first, const QString& separator, const QString& second) {
  const QString a = first.trimmed(), b = second.trimmed();
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + separator + b;
}

// "agência-dígito / conta-dígito", as most banks print the beneficiary's account.
QString agencyAndAccount(const TContaBancaria& conta) {
  // For example, agency "1234" with digit "5" and account "67890" with no digit print as "1234-5 /
  // 67890".
  return joinNonEmpty(joinNonEmpty(conta.Agencia, QStringLiteral("-"), conta.DigitoAgencia), QStringLiteral(" / "),
                      joinNonEmpty(conta.NumeroConta, QStringLiteral("-"), conta.DigitoConta));
}

// These are the title's field paths, passed to digitsField and fail so that every error names the
// field to correct.
const QString kAgencia = QStringLiteral("Cedente.ContaBancaria.Agencia");
const QString kConta = QStringLiteral("Cedente.ContaBancaria.NumeroConta");
const QString kDigitoConta = QStringLiteral("Cedente.ContaBancaria.DigitoConta");
const QString kCodigoCedente = QStringLiteral("Cedente.CodigoCedente");
const QString kDigitoCodigoCedente = QStringLiteral("Cedente.DigitoCodigoCedente");
const QString kNossoNumero = QStringLiteral("NossoNumero");
const QString kCarteira = QStringLiteral("Carteira");

// --- 001 Banco do Brasil ------------------------------------------------------------------
// The convênio's length decides the layout: 4 digits with a 7-digit sequence, 6 digits with
// a 5-digit sequence (or, in carteira 21, a free 17-digit number), 7 digits with a 10-digit
// sequence. The 11-digit numbers carry a printed check digit, the 17-digit ones none.
SlipNumbers bank001(const TgbTitulo& t) {
  const QString bank = QStringLiteral("001");
  const QString convenio = t.Cedente.CodigoCedente.trimmed();
  // The convênio is checked here rather than through digitsField: its exact length picks the
  // layout, so it must not be zero-padded.
  if (!isDigits(convenio) || (convenio.size() != 4 && convenio.size() != 6 && convenio.size() != 7))
    fail(kCodigoCedente,
         QStringLiteral("O convênio do Banco do Brasil (campo %1) deve ter 4, 6 ou 7 dígitos: \"%2\".").arg(kCodigoCedente, convenio));
  // The carteira is padded to two digits, so a carteira of "1" becomes "01" and never matches "21"
  // below.
  const QString carteira = digitsField(t.Carteira, kCarteira, 2, bank);
  SlipNumbers numbers;
  numbers.agenciaCodigo = agencyAndAccount(t.Cedente.ContaBancaria);
  if (convenio.size() == 7) {
    const QString sequence = digitsField(t.NossoNumero, kNossoNumero, 10, bank);
    // The widths are 6 zeros + 7 + 10 + 2 = 25. The printed nosso número is the 17 digits without
    // a check digit.
    numbers.freeField = QStringLiteral("000000") + convenio + sequence + carteira;
    numbers.nossoNumero = convenio + sequence;
    return numbers;
  }
  if (convenio.size() == 6 && carteira == QStringLiteral("21")) {
    const QString free = digitsField(t.NossoNumero, kNossoNumero, 17, bank);
    // The widths are 6 + 17 + 2 = 25.
    numbers.freeField = convenio + free + carteira;
    numbers.nossoNumero = free;
    return numbers;
  }
  // A 4-digit convênio takes a 7-digit sequence and a 6-digit one takes 5, so both make an
  // 11-digit number. Agency and account are required only in this branch.
  const QString sequence = digitsField(t.NossoNumero, kNossoNumero, convenio.size() == 4 ? 7 : 5, bank);
  const QString agencia = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString conta = digitsField(t.Cedente.ContaBancaria.NumeroConta, kConta, 8, bank);
  // The widths are 11 + 4 + 8 + 2 = 25.
  numbers.freeField = convenio + sequence + agencia + conta + carteira;
  // For example, convênio "1234" and sequence "1" print "12340000001-" followed by a digit, which
  // may be "X".
  numbers.nossoNumero = convenio + sequence + u'-' + nossoNumeroDigit001(convenio + sequence);
  return numbers;
}

// --- 033 Santander ------------------------------------------------------------------------
SlipNumbers bank033(const TgbTitulo& t) {
  const QString bank = QStringLiteral("033");
  const QString psk = digitsField(t.Cedente.CodigoCedente, kCodigoCedente, 7, bank);
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 12, bank);
  // A blank IOF counts as "0"; a value of more than one digit fails.
  const QString iof = digitsField(orDefault(t.IOF, QStringLiteral("0")), QStringLiteral("IOF"), 1, bank);
  const QString carteira = digitsField(t.Carteira, kCarteira, 3, bank);
  const QString digit = QString::number(nossoNumeroDigit033(numero));
  SlipNumbers numbers;
  // The widths are "9" + 7 + 12 + 1 + 1 + 3 = 25.
  numbers.freeField = u'9' + psk + numero + digit + iof + carteira;
  numbers.nossoNumero = numero + u'-' + digit;
  // The printed code is the padded seven-digit code, not the account number.
  numbers.agenciaCodigo =
      joinNonEmpty(joinNonEmpty(t.Cedente.ContaBancaria.Agencia, QStringLiteral("-"), t.Cedente.ContaBancaria.DigitoAgencia),
                   QStringLiteral(" / "), psk);
  return numbers;
}

// --- 104 CAIXA (SIGCB) --------------------------------------------------------------------
// The 17-digit nosso número is X (1 registered, 2 not), Y (4: issued by the beneficiary)
// and 15 free digits; the title gives the 15 digits, or all 17.
SlipNumbers bank104(const TgbTitulo& t) {
  const QString bank = QStringLiteral("104");
  const QString code = digitsField(t.Cedente.CodigoCedente, kCodigoCedente, 7, bank);
  // Codes up to 999999 take six digits and their check digit; the seven-digit codes of the
  // newer range go in whole, without one.
  const bool shortCode = code.toLongLong() <= 999999;
  // For example, "0123456" is short and gives "123456" plus its digit, while "1234567" goes in
  // whole. codeField has seven characters either way.
  const QString codeDigit = shortCode ? QString::number(checkDigit104(code.right(6))) : QString();
  const QString codeField = shortCode ? code.right(6) + codeDigit : code;

  const QString given = t.NossoNumero.trimmed();
  QString numero17;
  // Seventeen digits are taken whole, with their own first two digits. Any other value must fit in
  // 15 digits and gets "14" (registered) or "24" in front.
  if (given.size() == 17 && isDigits(given)) {
    numero17 = given;
  } else {
    numero17 = (t.CobrancaRegistrada ? QStringLiteral("14") : QStringLiteral("24")) +
               digitsField(t.NossoNumero, kNossoNumero, 15, bank);
  }
  // The 17 digits are interleaved with the code. For example, "14000000000012345" gives the code +
  // "000" + "1" + "000" + "4" + "000012345", which is 24 digits.
  const QString body = codeField + numero17.mid(2, 3) + numero17.at(0) + numero17.mid(5, 3) + numero17.at(1) + numero17.mid(8, 9);
  SlipNumbers numbers;
  numbers.freeField = body + QString::number(checkDigit104(body));
  // The printed check digit is taken over all 17 digits, for example "14/000000000012345-"
  // followed by that digit.
  numbers.nossoNumero = numero17.left(2) + u'/' + numero17.mid(2) + u'-' + QString::number(checkDigit104(numero17));
  numbers.agenciaCodigo = joinNonEmpty(t.Cedente.ContaBancaria.Agencia, QStringLiteral(" / "),
                                       shortCode ? code.right(6) + u'-' + codeDigit : code);
  return numbers;
}

// --- 237 Bradesco -------------------------------------------------------------------------
SlipNumbers bank237(const TgbTitulo& t) {
  const QString bank = QStringLiteral("237");
  const QString agencia = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString carteira = digitsField(t.Carteira, kCarteira, 2, bank);
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 11, bank);
  const QString conta = digitsField(t.Cedente.ContaBancaria.NumeroConta, kConta, 7, bank);
  SlipNumbers numbers;
  // The widths are 4 + 2 + 11 + 7 + "0" = 25.
  numbers.freeField = agencia + carteira + numero + conta + u'0';
  // The check digit covers the 13 digits of carteira and number; a remainder of 1 prints "P".
  numbers.nossoNumero = carteira + u'/' + numero + u'-' + nossoNumeroDigit237(carteira + numero);
  numbers.agenciaCodigo = agencyAndAccount(t.Cedente.ContaBancaria);
  return numbers;
}

// --- 341 Itaú -----------------------------------------------------------------------------
// Carteiras whose DAC at position 31 covers only carteira and number (the escritural 112
// confirmed by a slip the bank issued).
const std::set<QString> kItauShortDacCarteiras = {
    QStringLiteral("112"), QStringLiteral("126"), QStringLiteral("131"), QStringLiteral("145"),
    QStringLiteral("146"), QStringLiteral("150"), QStringLiteral("168")};
// Carteiras of 15 positions: seu número and client code in the free field.
const std::set<QString> kItauLongCarteiras = {QStringLiteral("107"), QStringLiteral("122"), QStringLiteral("142"),
                                              QStringLiteral("143"), QStringLiteral("196"), QStringLiteral("198")};

// Agency and account are read before the carteira branch, so they are required even for the long
// carteiras, whose free field leaves them out.
SlipNumbers bank341(const TgbTitulo& t) {
  const QString bank = QStringLiteral("341");
  const QString carteira = digitsField(t.Carteira, kCarteira, 3, bank);
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 8, bank);
  const QString agencia = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString conta = digitsField(t.Cedente.ContaBancaria.NumeroConta, kConta, 5, bank);
  const QString accountDac = QString::number(modulo10(agencia + conta));
  const QString fullDac = QString::number(modulo10(agencia + conta + carteira + numero));
  SlipNumbers numbers;
  numbers.agenciaCodigo = agencia + QStringLiteral(" / ") + conta + u'-' + accountDac;
  // The widths are 3 + 8 + 7 + 5 = 23, then a modulo 10 digit over those 23, then "0", for 25.
  if (kItauLongCarteiras.count(carteira)) {
    const QString seuNumero = digitsField(t.NumeroDocumento, QStringLiteral("NumeroDocumento"), 7, bank);
    const QString cliente = digitsField(t.Cedente.CodigoCedente, kCodigoCedente, 5, bank);
    const QString body = carteira + numero + seuNumero + cliente;
    numbers.freeField = body + QString::number(modulo10(body)) + u'0';
    numbers.nossoNumero = carteira + u'/' + numero + u'-' + fullDac;
    return numbers;
  }
  // The same DAC goes into the free field and the printed nosso número. For the short-DAC
  // carteiras it covers carteira and number; for all others it also covers agency and account.
  const QString numberDac = kItauShortDacCarteiras.count(carteira) ? QString::number(modulo10(carteira + numero)) : fullDac;
  // The widths are 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25.
  numbers.freeField = carteira + numero + numberDac + agencia + conta + accountDac + QStringLiteral("000");
  numbers.nossoNumero = carteira + u'/' + numero + u'-' + numberDac;
  return numbers;
}

// --- 399 HSBC -----------------------------------------------------------------------------
SlipNumbers bank399(const TgbTitulo& t) {
  const QString bank = QStringLiteral("399");
  SlipNumbers numbers;
  if (!t.CobrancaRegistrada) {
    // CNR: cedente, number and the due date as day of the year and the year's last digit.
    const QString cedente = digitsField(t.Cedente.CodigoCedente, kCodigoCedente, 7, bank);
    const QString numero = digitsField(t.NossoNumero, kNossoNumero, 13, bank);
    // For example, day 32 of a year ending in 5 gives "0325". A slip without a due date takes
    // "0000".
    const QString dateCode =
        t.DataVencimento.isNull()
            ? QStringLiteral("0000")
            : QStringLiteral("%1%2").arg(t.DataVencimento.dayOfYear(), 3, 10, QLatin1Char('0')).arg(t.DataVencimento.year() % 10);
    // The widths are 7 + 13 + 4 + "2" = 25.
    numbers.freeField = cedente + numero + dateCode + u'2';
    numbers.nossoNumero = numero;
    numbers.agenciaCodigo = cedente;
    return numbers;
  }
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 10, bank);
  const QString agencia = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString conta = digitsField(t.Cedente.ContaBancaria.NumeroConta, kConta, 7, bank);
  const QString digit = QString::number(nossoNumeroDigit399(numero));
  // The widths are 10 + 1 + 4 + 7 + 3 = 25. The number and its digit print as 11 digits with no
  // separator.
  numbers.freeField = numero + digit + agencia + conta + QStringLiteral("001");
  numbers.nossoNumero = numero + digit;
  numbers.agenciaCodigo = agencia + QStringLiteral(" / ") + conta;
  return numbers;
}

// --- 021 Banestes -------------------------------------------------------------------------
// The "chave ASBACE": number, account with its digit, kind of collection, "021" and two
// check digits.
SlipNumbers bank021(const TgbTitulo& t) {
  const QString bank = QStringLiteral("021");
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 8, bank);
  // Account and digit are joined before padding, so the digit stays last. For example, "12345"
  // with "6" becomes "00000123456".
  const QString conta = digitsField(t.Cedente.ContaBancaria.NumeroConta.trimmed() + t.Cedente.ContaBancaria.DigitoConta.trimmed(),
                                    kConta, 11, bank);
  // A blank Carteira takes "4" for registered collection and "2" otherwise.
  const QString tipo = digitsField(orDefault(t.Carteira, t.CobrancaRegistrada ? QStringLiteral("4") : QStringLiteral("2")),
                                   kCarteira, 1, bank);
  // Both sides are single-digit strings, so this string comparison orders them as numbers.
  if (tipo < QStringLiteral("2") || tipo > QStringLiteral("7"))
    fail(kCarteira, QStringLiteral("O tipo de cobrança do Banestes (campo %1) vai de 2 a 7: \"%2\".").arg(kCarteira, tipo));
  // The widths are 8 + 11 + 1 + 3 = 23, and the two check digits make 25.
  const QString body = numero + conta + tipo + bank;
  SlipNumbers numbers;
  numbers.freeField = body + doubleDigit021(body);
  numbers.nossoNumero = numero;
  numbers.agenciaCodigo = agencyAndAccount(t.Cedente.ContaBancaria);
  return numbers;
}

// --- 748 Sicredi --------------------------------------------------------------------------
SlipNumbers bank748(const TgbTitulo& t) {
  const QString bank = QStringLiteral("748");
  const QString carteira = digitsField(orDefault(t.Carteira, QStringLiteral("1")), kCarteira, 1, bank);
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 8, bank);  // year, byte, sequence
  const QString agencia = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString posto = digitsField(t.Posto, QStringLiteral("Posto"), 2, bank);
  const QString beneficiario = digitsField(t.Cedente.CodigoCedente, kCodigoCedente, 5, bank);
  // The digit is taken over agency, posto, beneficiário and number, 4 + 2 + 5 + 8 = 19 digits.
  const QString numberDigit = QString::number(nossoNumeroDigit748(agencia + posto + beneficiario + numero));
  // The body starts with "1" for registered collection and "3" otherwise. Near the end it holds
  // "1" when ValorDocumento is above zero, else "0". The widths are 1 + 1 + 8 + 1 + 4 + 2 + 5 + 1
  // + 1 = 24.
  const QString body = (t.CobrancaRegistrada ? QStringLiteral("1") : QStringLiteral("3")) + carteira + numero + numberDigit +
                       agencia + posto + beneficiario + (t.ValorDocumento > 0 ? QStringLiteral("1") : QStringLiteral("0")) + u'0';
  SlipNumbers numbers;
  numbers.freeField = body + QString::number(freeFieldDigit748(body));
  // For example, "25200001" prints "25/200001-" followed by the digit.
  numbers.nossoNumero = numero.left(2) + u'/' + numero.mid(2) + u'-' + numberDigit;
  numbers.agenciaCodigo = agencia + u'.' + posto + u'.' + beneficiario;
  return numbers;
}

// --- 756 Sicoob ---------------------------------------------------------------------------
SlipNumbers bank756(const TgbTitulo& t) {
  const QString bank = QStringLiteral("756");
  const QString carteira = digitsField(t.Carteira, kCarteira, 1, bank);
  const QString cooperativa = digitsField(t.Cedente.ContaBancaria.Agencia, kAgencia, 4, bank);
  const QString modalidade = digitsField(orDefault(t.Modalidade, QStringLiteral("01")), QStringLiteral("Modalidade"), 2, bank);
  // This separate check makes a non-digit error name the digit's own field. A blank digit passes,
  // since isDigits accepts an empty string, and then the code stands alone in the seven digits.
  if (!isDigits(t.Cedente.DigitoCodigoCedente.trimmed()))
    fail(kDigitoCodigoCedente, QStringLiteral("O campo %1 deve ter só dígitos: \"%2\".").arg(kDigitoCodigoCedente, t.Cedente.DigitoCodigoCedente));
  // The client code goes with its check digit.
  const QString cliente =
      digitsField(t.Cedente.CodigoCedente.trimmed() + t.Cedente.DigitoCodigoCedente.trimmed(), kCodigoCedente, 7, bank);
  const QString numero = digitsField(t.NossoNumero, kNossoNumero, 7, bank);
  const QString parcela = digitsField(orDefault(t.Parcela, QStringLiteral("001")), QStringLiteral("Parcela"), 3, bank);
  // The client code is padded to 10 here, so the digit covers 4 + 10 + 7 = 21 digits.
  const QString digit = QString::number(nossoNumeroDigit756(cooperativa + cliente.rightJustified(10, u'0') + numero));
  SlipNumbers numbers;
  // The widths are 1 + 4 + 2 + 7 + 7 + 1 + 3 = 25.
  numbers.freeField = carteira + cooperativa + modalidade + cliente + numero + digit + parcela;
  numbers.nossoNumero = numero + u'-' + digit;
  // The printed code uses the raw, unpadded fields.
  numbers.agenciaCodigo = cooperativa + QStringLiteral(" / ") +
                          joinNonEmpty(t.Cedente.CodigoCedente, QStringLiteral("-"), t.Cedente.DigitoCodigoCedente);
  return numbers;
}

// --- any other bank -----------------------------------------------------------------------
SlipNumbers otherBank(const TgbTitulo& t) {
  const QString free = t.CampoLivre.trimmed();
  // An empty CampoLivre passes this digit test and then fails the length test, since 0 is not 25.
  if (!isDigits(free))
    fail(QStringLiteral("CampoLivre"), QStringLiteral("O campo CampoLivre deve ter só dígitos: \"%1\".").arg(free));
  if (free.size() != 25)
    fail(QStringLiteral("CampoLivre"),
         QStringLiteral("O campo CampoLivre tem %1 dígitos; o código de barras do banco %2 exige 25.").arg(free.size()).arg(titleBankCode(t)));
  SlipNumbers numbers;
  numbers.freeField = free;
  // The nosso número is printed exactly as the title brings it, with no check digit added.
  numbers.nossoNumero = t.NossoNumero;
  numbers.agenciaCodigo = agencyAndAccount(t.Cedente.ContaBancaria);
  return numbers;
}

// A bank's printed info paired with the function that composes its numbers.
struct BankRow {
  BankInfo info;
  std::function<SlipNumbers(const TgbTitulo&)> numbers;
};

const std::vector<BankRow>& bankRows() {
  // The table is built once, on first use. findRow returns the first row with a matching code.
  static const std::vector<BankRow> rows = {
      {{QStringLiteral("001"), QStringLiteral("9"), QStringLiteral("Banco do Brasil")}, bank001},
      {{QStringLiteral("021"), QStringLiteral("3"), QStringLiteral("Banestes")}, bank021},
      {{QStringLiteral("033"), QStringLiteral("7"), QStringLiteral("Santander")}, bank033},
      {{QStringLiteral("104"), QStringLiteral("0"), QStringLiteral("CAIXA")}, bank104},
      {{QStringLiteral("237"), QStringLiteral("2"), QStringLiteral("Bradesco")}, bank237},
      {{QStringLiteral("341"), QStringLiteral("7"), QStringLiteral("Itaú")}, bank341},
      {{QStringLiteral("399"), QStringLiteral("9"), QStringLiteral("HSBC")}, bank399},
      {{QStringLiteral("748"), QStringLiteral("X"), QStringLiteral("Sicredi")}, bank748},
      {{QStringLiteral("756"), QStringLiteral("0"), QStringLiteral("Sicoob")}, bank756},
  };
  return rows;
}

const BankRow* findRow(const QString& code) {
  // The match is exact on the three-digit form, so "1" finds no row and "001" does.
  for (const BankRow& row : bankRows())
    if (row.info.code == code) return &row;
  return nullptr;
}

}  // namespace

BankInfo bankInfo(const QString& code) {
  if (const BankRow* row = findRow(code)) return row->info;
  // For an unknown bank, this returns the code with an empty digit and an empty name.
  return {code, {}, {}};
}

bool bankHasRule(const QString& code) { return findRow(code) != nullptr; }

QString titleBankCode(const TgbTitulo& titulo) {
  // For example, "1" becomes "001". A blank, non-numeric or four-digit code fails, with "do
  // título" standing where the bank's code would go in the message.
  return digitsField(titulo.Cedente.ContaBancaria.CodigoBanco, QStringLiteral("Cedente.ContaBancaria.CodigoBanco"), 3,
                     QStringLiteral("do título"));
}

SlipNumbers bankNumbers(const TgbTitulo& titulo) {
  const QString code = titleBankCode(titulo);
  const BankRow* row = findRow(code);
  // Any code without a row, including one that bankHasRule rejects, takes the title's own
  // CampoLivre.
  SlipNumbers numbers = row ? row->numbers(titulo) : otherBank(titulo);
  // This catches any layout whose widths do not add up to 25 digits before the field reaches
  // buildBarcode.
  if (numbers.freeField.size() != 25 || !isDigits(numbers.freeField))
    fail(QStringLiteral("CampoLivre"), QStringLiteral("O campo livre do banco %1 saiu com %2 posições (\"%3\"); são 25 dígitos.")
                                           .arg(code)
                                           .arg(numbers.freeField.size())
                                           .arg(numbers.freeField));
  return numbers;
}

QString nossoNumeroDigit001(const QString& nossoNumero) {
  const int remainder = weightedSumFromRight(nossoNumero, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  // The remainder itself is the digit; a remainder of 10 prints "X".
  return remainder == 10 ? QStringLiteral("X") : QString::number(remainder);
}

int nossoNumeroDigit033(const QString& nossoNumero12) {
  const int remainder = modulo11Sum(nossoNumero12) % 11;
  // For example, a remainder of 10 gives 1, remainders of 0 and 1 give 0, and a remainder of 4
  // gives 7.
  if (remainder == 10) return 1;
  if (remainder <= 1) return 0;
  return 11 - remainder;
}

int checkDigit104(const QString& digits) {
  const int dv = 11 - modulo11Sum(digits) % 11;
  // Remainders of 0 and 1 give 11 and 10, and both become 0. A remainder of 3 gives 8.
  return dv > 9 ? 0 : dv;
}

QString nossoNumeroDigit237(const QString& carteiraAndNumero) {
  const int remainder = modulo11Sum(carteiraAndNumero, 7) % 11;
  // For example, a remainder of 0 gives "0", 1 gives "P" and 5 gives "6".
  if (remainder == 0) return QStringLiteral("0");
  if (remainder == 1) return QStringLiteral("P");
  return QString::number(11 - remainder);
}

int nossoNumeroDigit399(const QString& numero10) {
  const int remainder = modulo11Sum(numero10, 7) % 11;
  // Remainders of 0 and 1 both give 0; any other remainder r gives 11 - r.
  return remainder <= 1 ? 0 : 11 - remainder;
}

int nossoNumeroDigit748(const QString& digits19) {
  const int dv = 11 - modulo11Sum(digits19) % 11;
  // This gives the same digit as freeFieldDigit748 for the same remainder: 0 and 1 both give 0,
  // and any other remainder r gives 11 - r.
  return dv > 9 ? 0 : dv;
}

int freeFieldDigit748(const QString& digits24) {
  const int remainder = modulo11Sum(digits24) % 11;
  return remainder <= 1 ? 0 : 11 - remainder;
}

int nossoNumeroDigit756(const QString& digits21) {
  // The weights run from the left, unlike the other banks' sums.
  const int remainder = weightedSumFromLeft(digits21, {3, 1, 9, 7}) % 11;
  return remainder <= 1 ? 0 : 11 - remainder;
}

QString doubleDigit021(const QString& digits23) {
  // The first digit is the modulo 10 digit over the 23 digits. The second is taken over those 23
  // digits plus the first, 24 in all.
  int first = modulo10(digits23);
  // A remainder of 1 has no second digit: the first goes up by one and the second is
  // computed again. Each step moves the remainder, so two steps always settle it.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int remainder = modulo11Sum(digits23 + QString::number(first), 7) % 11;
    if (remainder == 0) return QString::number(first) + u'0';
    if (remainder != 1) return QString::number(first) + QString::number(11 - remainder);
    // A first digit of 9 wraps to 0.
    first = (first + 1) % 10;
  }
  // This is reached only after ten remainders of 1. fail does not return, which is why the
  // function needs no return here.
  fail(QStringLiteral("CampoLivre"), QStringLiteral("Dígitos do Banestes sem solução para \"%1\".").arg(digits23));
}

}  // namespace zavik::billing
