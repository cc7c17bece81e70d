// Each bank's free field and printed numbers against the worked examples of its manual (or a
// slip the bank issued), and the bad input that must stop a slip before it prints.
#include "billing/bank_rules.h"
#include "billing/billing_error.h"
#include "billing/titulo.h"

#include "billing_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace zavik::billing::testing {
namespace {

// Builds a title with only the account, carteira, nosso número, due date and amount set, so each
// example fills in just the fields its bank reads.
TgbTitulo title(const char* bank, const char* agencia, const char* conta, const char* carteira, const char* nossoNumero,
                const QDate& due, Cents amount) {
  TgbTitulo t;
  t.Cedente.ContaBancaria.CodigoBanco = QString::fromLatin1(bank);
  t.Cedente.ContaBancaria.Agencia = QString::fromLatin1(agencia);
  t.Cedente.ContaBancaria.NumeroConta = QString::fromLatin1(conta);
  t.Carteira = QString::fromLatin1(carteira);
  t.NossoNumero = QString::fromLatin1(nossoNumero);
  t.DataVencimento = due;
  t.ValorDocumento = amount;
  return t;
}

// One worked case: make builds the title, and the three strings are the expected bar code,
// digitable line and printed nosso número.
struct Example {
  const char* name;
  std::function<TgbTitulo()> make;
  const char* barcode;
  const char* line;         // empty when the source gives only the bar code
  const char* nossoNumero;  // as printed; empty when the source does not show it
};

// The two bank-001 cases pair a 4-digit convênio with a 7-digit number and a 6-digit convênio with
// a 5-digit number. Both spell out the same 11 digits, 05009401448, and must yield the identical
// bar code.
const Example kExamples[] = {
    {"001 convenio 4 digits",
     [] {
       TgbTitulo t = title("001", "1606", "06809350", "31", "9401448", QDate(2007, 12, 31), 100);
       t.Cedente.CodigoCedente = QStringLiteral("0500");
       return t;
     },
     "00193373700000001000500940144816060680935031", "00190.50095 40144.816069 06809.350314 3 37370000000100",
     "05009401448-1"},
    {"001 convenio 6 digits, same digits",
     [] {
       TgbTitulo t = title("001", "1606", "06809350", "31", "01448", QDate(2007, 12, 31), 100);
       t.Cedente.CodigoCedente = QStringLiteral("050094");
       return t;
     },
     "00193373700000001000500940144816060680935031", "00190.50095 40144.816069 06809.350314 3 37370000000100",
     "05009401448-1"},
    {"033 Santander",
     [] {
       // Agency and account are left empty because this bank's expected free field is built from
       // the client code and nosso número.
       TgbTitulo t = title("033", "", "", "102", "566612457800", QDate(2003, 5, 15), 27371);
       t.Cedente.CodigoCedente = QStringLiteral("0282033");
       return t;
     },
     "03396204600000273719028203356661245780020102", "03399.02827 03356.661243 57800.201022 6 20460000027371",
     "566612457800-2"},
    {"104 CAIXA SIGCB",
     [] {
       TgbTitulo t = title("104", "", "", "", "222333777777777", QDate(2006, 8, 23), 32112);
       t.Cedente.CodigoCedente = QStringLiteral("005507");
       return t;
     },
     "10494324200000321120055077222133347777777771", "10490.05505 77222.133348 77777.777713 4 32420000032112",
     "14/222333777777777-2"},
    {"237 Bradesco (published sample)", [] { return bradescoTitle(); }, "23794682700000289901100060000000078901020030",
     "23791.10006 60000.000079 89010.200304 4 68270000028990", "06/00000000789-9"},
    {"237 Bradesco (manual)", [] { return title("237", "0031", "0095279", "04", "00317720028", QDate(2000, 7, 4), 0); },
     "23797100100000000000031040031772002800952790", "23790.03102 40031.772003 28009.527905 7 10010000000000",
     "04/00317720028-3"},
    {"341 Itau", [] { return title("341", "0057", "12345", "110", "12345678", QDate(2002, 5, 1), 12345); },
     "34196166700000123451101234567880057123457000", "34191.10121 34567.880058 71234.570001 6 16670000012345",
     "110/12345678-8"},
    {"341 Itau carteira 112 (bank-issued slip)",
     [] { return title("341", "0672", "28454", "112", "80685867", QDate(2018, 11, 30), 40000); },
     "34198772400000400001128068586790672284544000", "", "112/80685867-9"},
    {"399 HSBC registered",
     [] { return title("399", "0054", "6666666", "", "1111122222", QDate(2000, 7, 4), 31155); },
     "39998100100000311551111122222500546666666001", "39991.11119 22222.500542 66666.660015 8 10010000031155",
     "11111222225"},
    {"399 HSBC CNR",
     [] {
       // Unregistered collection, with the client code carried in the free field.
       TgbTitulo t = title("399", "", "", "", "0000017012459", QDate(2011, 3, 5), 41452);
       t.CobrancaRegistrada = false;
       t.Cedente.CodigoCedente = QStringLiteral("2848490");
       return t;
     },
     "39991489700000414522848490000001701245906412", "39992.84841 90000.001702 12459.064122 1 48970000041452", ""},
    {"748 Sicredi",
     [] {
       TgbTitulo t = title("748", "0165", "", "1", "07200003", QDate(2007, 12, 20), 15035);
       t.CobrancaRegistrada = false;
       t.Posto = QStringLiteral("02");
       t.Cedente.CodigoCedente = QStringLiteral("00623");
       return t;
     },
     "74891372600000150353107200003101650200623101", "74893.10727 00003.101656 02006.231019 1 37260000015035",
     "07/200003-1"},
};

// Every example must match its bar code exactly, while the line and nosso número are compared only
// when the example gives them.
TEST(BankRules, WorkedExamplesAreReproducedDigitForDigit) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    const TgbTitulo t = example.make();
    EXPECT_EQ(t.CodigoBarras(), QString::fromLatin1(example.barcode));
    // An empty expected line skips the comparison; the carteira 112 slip gives only its bar code.
    if (*example.line) {
      EXPECT_EQ(t.LinhaDigitavel(), QString::fromLatin1(example.line));
    }
    if (*example.nossoNumero) {
      EXPECT_EQ(t.NossoNumeroImpresso(), QString::fromLatin1(example.nossoNumero));
    }
  }
}

// Check digits of the nosso número from the manuals, including cases where the result is a letter,
// or where a remainder is mapped to a fixed digit.
TEST(BankRules, NossoNumeroDigitsOfTheManuals) {
  EXPECT_EQ(nossoNumeroDigit237(QStringLiteral("1900000000002")), QStringLiteral("8"));
  EXPECT_EQ(nossoNumeroDigit237(QStringLiteral("1900000000001")), QStringLiteral("P"));
  EXPECT_EQ(nossoNumeroDigit237(QStringLiteral("1900000000006")), QStringLiteral("0"));
  EXPECT_EQ(nossoNumeroDigit033(QStringLiteral("566612457800")), 2);
  EXPECT_EQ(nossoNumeroDigit033(QStringLiteral("400000192433")), 0);  // remainder 1: the bank asked for 0
  EXPECT_EQ(checkDigit104(QStringLiteral("14000000000000019")), 7);
  EXPECT_EQ(checkDigit104(QStringLiteral("005507")), 7);
  EXPECT_EQ(nossoNumeroDigit399(QStringLiteral("1111122222")), 5);
  EXPECT_EQ(nossoNumeroDigit001(QStringLiteral("05009401448")), QStringLiteral("1"));  // sum 221
  // Sicoob's sheet: cooperativa 0001, client 1-9, number 21.
  EXPECT_EQ(nossoNumeroDigit756(QStringLiteral("0001") + QStringLiteral("0000000019") + QStringLiteral("0000021")), 8);
}

TEST(BankRules, ItauDacsOfTheManual) {
  TgbTitulo t = title("341", "0057", "72192", "198", "98712345", QDate(2002, 5, 1), 100);
  t.NumeroDocumento = QStringLiteral("1234567");
  t.Cedente.CodigoCedente = QStringLiteral("54321");
  // Carteira 198: seu número and client code in the free field, DAC of 20-42 at 43.
  const QString free = t.CodigoBarras().mid(19);
  // The 23 digits are carteira 198 (3), nosso número 98712345 (8), document 1234567 (7) and client
  // code 54321 (5).
  EXPECT_EQ(free.left(23), QStringLiteral("198987123451234567") + QStringLiteral("54321"));
  EXPECT_EQ(free.right(1), QStringLiteral("0"));
  EXPECT_EQ(t.NossoNumeroImpresso(), QStringLiteral("198/98712345-1"));
  // Agency and client code printed with a DAC after the dash, without a due date or amount.
  EXPECT_EQ(title("341", "0057", "12345", "110", "12345678", {}, 0).AgenciaCodigoCedente(), QStringLiteral("0057 / 12345-7"));
}

// The expected free field totals 25 digits: carteira 1, agency 0001, modalidade 01, code and digit
// 0000019, number 0000021, its digit 8 (the same as the manual case above), and instalment 001.
TEST(BankRules, SicoobFreeFieldCarriesClientCodeWithDigitAndInstalment) {
  TgbTitulo t = title("756", "0001", "", "1", "21", QDate(2025, 3, 10), 5000);
  t.Cedente.CodigoCedente = QStringLiteral("1");
  t.Cedente.DigitoCodigoCedente = QStringLiteral("9");
  t.Modalidade = QStringLiteral("01");
  const QString free = t.CodigoBarras().mid(19);
  EXPECT_EQ(free, QStringLiteral("1") + QStringLiteral("0001") + QStringLiteral("01") + QStringLiteral("0000019") +
                      QStringLiteral("0000021") + QStringLiteral("8") + QStringLiteral("001"));
  EXPECT_EQ(t.NossoNumeroImpresso(), QStringLiteral("0000021-8"));
}

TEST(BankRules, BanestesDoubleDigitRecomputesOnRemainderOne) {
  // Worked by hand: the first digit 7 gives remainder 4, so 11 - 4; the second body's first
  // digit 5 gives remainder 1, so it becomes 6, whose remainder 3 gives 8.
  EXPECT_EQ(doubleDigit021(QStringLiteral("00000001000001234564021")), QStringLiteral("77"));
  EXPECT_EQ(doubleDigit021(QStringLiteral("00000003000001234564021")), QStringLiteral("68"));
  EXPECT_EQ(doubleDigit021(QStringLiteral("00000009000001234564021")), QStringLiteral("06"));  // 9 + 1 wraps to 0

  // The free field must be the 23 digits checked above followed by their double digit, 68: number
  // 00000003, account 00000123456, then 4021.
  TgbTitulo t = title("021", "0010", "0000123456", "", "3", QDate(2025, 3, 10), 1000);
  EXPECT_EQ(t.CodigoBarras().mid(19), QStringLiteral("0000000300000123456402168"));
}

// Bank 422 has no rule of its own, so the title's CampoLivre is copied verbatim, and bankInfo
// reports no digit for it.
TEST(BankRules, OtherBankTakesTheTitlesFreeField) {
  TgbTitulo t = title("422", "", "", "", "", QDate(2025, 3, 10), 1000);
  t.CampoLivre = QStringLiteral("1234567890123456789012345");
  EXPECT_EQ(t.CodigoBarras().mid(19), t.CampoLivre);
  EXPECT_EQ(t.CodigoBarras().left(3), QStringLiteral("422"));
  EXPECT_TRUE(bankInfo(QStringLiteral("422")).digit.isEmpty());
}

// A way to break a valid title, and the dotted field path the resulting error must name.
struct BadInput {
  const char* name;
  std::function<void(TgbTitulo&)> spoil;
  const char* field;
};

// Each entry spoils a fresh copy of the bank-237 fixture title, so only one field is wrong at a
// time.
const BadInput kBadInputs[] = {
    {"letter in the agency", [](TgbTitulo& t) { t.Cedente.ContaBancaria.Agencia = QStringLiteral("11O0"); },
     "Cedente.ContaBancaria.Agencia"},
    {"agency too long for Bradesco", [](TgbTitulo& t) { t.Cedente.ContaBancaria.Agencia = QStringLiteral("11000"); },
     "Cedente.ContaBancaria.Agencia"},
    {"nosso número too long", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789012"); }, "NossoNumero"},
    {"missing carteira", [](TgbTitulo& t) { t.Carteira.clear(); }, "Carteira"},
    {"amount with eleven integer digits", [](TgbTitulo& t) { t.ValorDocumento = Cents(12345678901) * 100; },
     "ValorDocumento"},
    {"amount just above the ten digits", [](TgbTitulo& t) { t.ValorDocumento = kLargestAmount + 1; }, "ValorDocumento"},
    {"due date before the first cycle", [](TgbTitulo& t) { t.DataVencimento = QDate(1999, 12, 31); }, "DataVencimento"},
    {"due date after the second cycle", [](TgbTitulo& t) { t.DataVencimento = QDate(2050, 1, 1); }, "DataVencimento"},
    {"bank code not numeric", [](TgbTitulo& t) { t.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("23A"); },
     "Cedente.ContaBancaria.CodigoBanco"},
    {"free field of 24 digits for another bank",
     [](TgbTitulo& t) {
       t.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("422");
       t.CampoLivre = QStringLiteral("123456789012345678901234");
     },
     "CampoLivre"},
    {"free field with a letter",
     [](TgbTitulo& t) {
       t.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("422");
       t.CampoLivre = QStringLiteral("12345678901234567890123A5");
     },
     "CampoLivre"},
    {"Banco do Brasil convênio of 5 digits",
     [](TgbTitulo& t) {
       t.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("001");
       t.Cedente.CodigoCedente = QStringLiteral("12345");
     },
     "Cedente.CodigoCedente"},
};

// Every spoiled title must throw BillingError rather than return a bar code. Field() must equal
// the full path, and the message must contain its last part, e.g. "Agencia" for
// "Cedente.ContaBancaria.Agencia".
TEST(BankRules, BadInputIsAnErrorNamingTheField) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    TgbTitulo t = bradescoTitle();
    bad.spoil(t);
    try {
      const QString barcode = t.CodigoBarras();
      // Reached only when no error was thrown, and that counts as a failure.
      ADD_FAILURE() << "a bar code was made: " << barcode.toStdString();
    } catch (const BillingError& error) {
      EXPECT_EQ(error.Field(), QString::fromLatin1(bad.field));
      EXPECT_TRUE(error.Message().contains(QString::fromLatin1(bad.field).section(u'.', -1))) << error.Message().toStdString();
    }
  }
}

}  // namespace
}  // namespace zavik::billing::testing
