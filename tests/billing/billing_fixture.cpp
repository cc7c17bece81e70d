/*
 * Shared test fixtures: a complete bank-237 title that the rule tests spoil field by field and the
 * benchmark prints, a static PIX payload, and a CRC check on a payload. It also decodes the
 * symbols on rendered pages. Decoding writes the image to a temporary PNG, runs zbarimg on it and
 * returns one string per non-empty output line; the PDF overload renders the page at the given dpi
 * first.
 */
#include "billing_fixture.h"

#include "pix/br_code.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace zavik::billing::testing {

// Its bar code's free field reads 1100 06 00000000789 0102003 0: agency, carteira, nosso número
// padded to 11, account, then 0.
TgbTitulo bradescoTitle() {
  TgbTitulo t;
  t.Cedente.Nome = QStringLiteral("Indústria Zavik de Peças Ltda");
  t.Cedente.CPFCNPJ = QStringLiteral("11222333000181");
  t.Cedente.Endereco = {QStringLiteral("Rua das Fábricas"), QStringLiteral("120"), QStringLiteral("Galpão 3"),
                        QStringLiteral("Distrito Industrial"), QStringLiteral("Joinville"), QStringLiteral("SC"),
                        QStringLiteral("89219500")};
  t.Cedente.ContaBancaria = {QStringLiteral("237"), QStringLiteral("1100"), QStringLiteral("0"), QStringLiteral("0102003"),
                             QStringLiteral("5")};
  t.Sacado.Nome = QStringLiteral("Comércio de Ferragens São João Ltda");
  t.Sacado.CPFCNPJ = QStringLiteral("12345678000195");
  t.Sacado.Endereco = {QStringLiteral("Avenida Brasil"), QStringLiteral("2000"), QString(), QStringLiteral("Centro"),
                       QStringLiteral("Curitiba"), QStringLiteral("PR"), QStringLiteral("80010000")};
  t.DataDocumento = QDate(2016, 6, 1);
  t.DataProcessamento = QDate(2016, 6, 1);
  t.NumeroDocumento = QStringLiteral("NF 4521/1");
  t.NossoNumero = QStringLiteral("789");
  t.Carteira = QStringLiteral("06");
  t.ValorDocumento = 28990;
  t.DataVencimento = QDate(2016, 6, 16);
  t.Instrucoes = {QStringLiteral("Após o vencimento cobrar multa de 2%."), QStringLiteral("Juros de mora de R$ 0,19 ao dia."),
                  QStringLiteral("Não receber após 30 dias do vencimento.")};
  return t;
}

QString staticBrCode() {
  return QStringLiteral(
      "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA"
      "62070503***63041D3D");
}

bool brCodeCrcIsValid(const QString& payload) {
  const pix::BrCodeReading reading = pix::readBrCode(payload);
  // True only when the payload parses as well formed and its CRC matches.
  return reading.wellFormed() && reading.crcOk;
}

namespace {
QStringList zbar(const QString& pngPath) {
  QProcess process;
  process.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pngPath});
  // Waits up to 60 seconds, and the exit status is not read, so a failed run just yields no
  // symbols.
  process.waitForFinished(60000);
  // zbarimg exits 4 when it finds nothing: that is an answer, not a failure.
  QStringList symbols;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    symbols << line;
  return symbols;
}
}  // namespace

QStringList decodedSymbols(const QImage& image) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("page.png"));
  // The PNG lives in dir until this function returns, which is after zbar has finished reading it.
  image.save(png);
  return zbar(png);
}

QStringList decodedSymbols(const QString& pdfPath, int page, int dpi) {
  return decodedSymbols(test::pdfPageImage(pdfPath, page, dpi));
}

}  // namespace zavik::billing::testing
