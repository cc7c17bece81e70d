// Titles described in JSON and the zavik-slip tool run as a person runs it: the numbers of
// the example titles, a PDF that reads back, and errors that name the key.
#include "billing/billing_error.h"
#include "billing/titulo_json.h"

#include "billing_fixture.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavik::billing::testing {
namespace {

// Exit code, standard output and standard error of one run of the tool; exitCode starts at -1
// until a run fills it.
struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the tool at the path fixed at build time by ZAVIK_SLIP_TOOL, waits up to 120 seconds and
// decodes both output streams as UTF-8.
ToolRun runSlip(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ZAVIK_SLIP_TOOL), arguments);
  process.waitForFinished(120000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Path of an example JSON file in the directory fixed at build time by ZAVIK_BILLING_EXAMPLES.
QString example(const char* name) { return QDir(QStringLiteral(ZAVIK_BILLING_EXAMPLES)).filePath(QString::fromLatin1(name)); }

// With --lines the tool prints only the bar code digits and then the digitable line, one per line;
// each row below pairs an example file with the two values it must produce.
TEST(TituloJson, ExampleTitlesGiveTheWorkedExamplesLines) {
  struct Case {
    const char* file;
    const char* barcode;
    const char* line;
  } cases[] = {
      {"001-banco-do-brasil.json", "00193373700000001000500940144816060680935031",
       "00190.50095 40144.816069 06809.350314 3 37370000000100"},
      {"033-santander.json", "03396204600000273719028203356661245780020102",
       "03399.02827 03356.661243 57800.201022 6 20460000027371"},
      {"104-caixa.json", "10494324200000321120055077222133347777777771",
       "10490.05505 77222.133348 77777.777713 4 32420000032112"},
      {"237-bradesco.json", "23794682700000289901100060000000078901020030",
       "23791.10006 60000.000079 89010.200304 4 68270000028990"},
      // Due 2026-12-21: the second cycle's factor 1667 is the manual's 2002-05-01.
      {"341-itau-pix.json", "34196166700000123451101234567880057123457000",
       "34191.10121 34567.880058 71234.570001 6 16670000012345"},
      {"399-hsbc.json", "39998100100000311551111122222500546666666001",
       "39991.11119 22222.500542 66666.660015 8 10010000031155"},
      {"399-hsbc-sem-registro.json", "39991489700000414522848490000001701245906412",
       "39992.84841 90000.001702 12459.064122 1 48970000041452"},
      {"748-sicredi.json", "74891372600000150353107200003101650200623101",
       "74893.10727 00003.101656 02006.231019 1 37260000015035"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun run = runSlip({QStringLiteral("--lines"), example(c.file)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output must match exactly, trailing newlines included, so anything else the tool writes to
    // standard output breaks this check.
    EXPECT_EQ(run.out, QString::fromLatin1(c.barcode) + u'\n' + QString::fromLatin1(c.line) + u'\n');
  }
}

// Every example file, not only the ones listed above, is printed by the tool and decoded; the
// expected values come from parsing the same file in-process with titulosFromFile, so the tool and
// the library must agree.
TEST(TituloJson, EveryExamplePrintsASlipWhoseBarcodeReadsBack) {
  QTemporaryDir dir;
  const QStringList files = QDir(QStringLiteral(ZAVIK_BILLING_EXAMPLES)).entryList({QStringLiteral("*.json")});
  // At least 9 files are required, so an emptied or moved examples directory cannot pass with
  // nothing to check.
  ASSERT_GE(files.size(), 9);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString out = dir.filePath(file + QStringLiteral(".pdf"));
    const ToolRun run = runSlip({example(file.toLatin1().constData()), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TgbTitulo titulo = titulosFromFile(example(file.toLatin1().constData())).front();
    const QStringList symbols = decodedSymbols(out);
    EXPECT_TRUE(symbols.contains(QStringLiteral("I2/5:") + titulo.CodigoBarras())) << symbols.join(u'\n').toStdString();
    EXPECT_TRUE(test::pdfText(out).contains(titulo.LinhaDigitavel()));
  }
}

// Two single-title files joined into a JSON array make a batch that prints one page per title; the
// QR title comes second, so its QR has to appear on page 2.
TEST(TituloJson, ArrayOfTitlesPrintsOnePageEach) {
  QTemporaryDir dir;
  QFile bradesco(example("237-bradesco.json")), itau(example("341-itau-pix.json"));
  ASSERT_TRUE(bradesco.open(QIODevice::ReadOnly) && itau.open(QIODevice::ReadOnly));
  const QString batch = dir.filePath(QStringLiteral("lote.json"));
  QFile file(batch);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Joining the raw bytes with a comma inside brackets gives valid JSON only because each file
  // holds a single JSON value.
  file.write("[" + bradesco.readAll() + "," + itau.readAll() + "]");
  file.close();
  const QString out = dir.filePath(QStringLiteral("lote.pdf"));
  const ToolRun run = runSlip({batch, out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(test::pdfPageCount(out), 2);
  EXPECT_TRUE(decodedSymbols(out, 2).contains(QStringLiteral("QR-Code:") + staticBrCode()));
}

// Each description has one fault, and the BillingError must name the faulty key as a dotted path,
// with [i] for a title's index in an array; the message must contain that path too. The faults are
// an amount too large, in the wrong notation or with three decimals, an impossible date, a number
// where text is expected, a misplaced or misspelt key, and values of the wrong type.
TEST(TituloJson, BadDescriptionsAreErrorsNamingTheKey) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"ValorDocumento": "12345678901.00"})", "ValorDocumento"},
      {R"({"ValorDocumento": "1.234,56"})", "ValorDocumento"},
      {R"({"ValorDocumento": "10.001"})", "ValorDocumento"},
      {R"({"ValorDocumento": 10.001})", "ValorDocumento"},
      {R"({"DataVencimento": "31/02/2025"})", "DataVencimento"},
      {R"({"Cedente": {"ContaBancaria": {"Agencia": 1100}}})", "Cedente.ContaBancaria.Agencia"},
      {R"({"Cedente": {"Agencia": "1100"}})", "Cedente.Agencia"},
      {R"({"NossoNumer": "789"})", "NossoNumer"},
      {R"({"CobrancaRegistrada": "S"})", "CobrancaRegistrada"},
      {R"({"EmissaoQrCode": {"Gerar": "1"}})", "EmissaoQrCode.Gerar"},
      {R"([{}, {"Carteira": 6}])", "[1].Carteira"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      titulosFromJson(QByteArray(c.json));
      ADD_FAILURE() << "accepted";
    } catch (const BillingError& error) {
      EXPECT_EQ(error.Field(), QString::fromLatin1(c.field));
      EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.field))) << error.Message().toStdString();
    }
  }
  // parseAmount returns cents: "289,9" with a decimal comma gives 28990, leading zeros are
  // accepted ("0000000001.05" gives 105), and 99999999.99 is the largest amount it allows.
  EXPECT_EQ(parseAmount(QStringLiteral("289,9"), QStringLiteral("ValorDocumento")), 28990);
  EXPECT_EQ(parseAmount(QStringLiteral("0000000001.05"), QStringLiteral("ValorDocumento")), 105);
  EXPECT_EQ(parseAmount(QStringLiteral("99999999.99"), QStringLiteral("ValorDocumento")), kLargestAmount);
}

// An invalid agency ("11A0") must make the tool exit with 1, name the key path on standard error
// and leave no PDF; --lines fails the same way, and running with no arguments exits with 2.
TEST(TituloJson, ToolReportsTheFieldAndWritesNoPdf) {
  QTemporaryDir dir;
  QFile source(example("237-bradesco.json"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QByteArray json = source.readAll();
  // Relies on the example's exact spelling of the Agencia pair; if that changes, replace finds
  // nothing and the test fails on the exit code instead.
  json.replace("\"Agencia\": \"1100\"", "\"Agencia\": \"11A0\"");
  const QString bad = dir.filePath(QStringLiteral("bad.json"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(json);
  file.close();

  const QString out = dir.filePath(QStringLiteral("bad.pdf"));
  const ToolRun run = runSlip({bad, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Cedente.ContaBancaria.Agencia"))) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(runSlip({QStringLiteral("--lines"), bad}).exitCode, 1);
  EXPECT_EQ(runSlip({}).exitCode, 2);
}

}  // namespace
}  // namespace zavik::billing::testing
