// BR Codes against the Central Bank's worked examples, the manual's limits, the reader,
// Pix keys and documents, and QR pictures read back by zbarimg.
#include "pix/br_code.h"
#include "pix/pix_cd.h"
#include "pix/pix_key.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavik::pix {
namespace {

// The manual's static example. Its last eight characters are the CRC object, whose value is 1D3D.
const QString kManualStatic = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal"
    "6008BRASILIA62070503***63041D3D");
// Dynamic code with a recurrence template (object 80), from the API's examples.
const QString kApiComposite = QStringLiteral(
    "00020101021226760014br.gov.bcb.pix2554pix.example.com/qr/v2/8b3da2f39a4140d1a91abd93113bd441520400005303986"
    "5802BR5913Fulano de Tal6008BRASILIA62070503***80800014br.gov.bcb.pix2558pix.example.com/qr/v2/rec/"
    "94ed2badcbc04c15b0bb7fa35319489063047741");
const QString kEvp = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");

// 0x29B1 is the standard check value of CRC-16/CCITT-FALSE over the ASCII digits 1 to 9.
TEST(BrCode, CrcCheckValue) { EXPECT_EQ(crc16CcittFalse("123456789"), 0x29B1); }

TEST(BrCode, ManualExamples) {
  // With no info, no txid and amount 0, the builder must reproduce the manual's example character
  // for character.
  EXPECT_EQ(buildStaticBrCode({"Fulano de Tal", "BRASILIA"}, kEvp, {}, {}, 0), kManualStatic);

  const BrCodeReading composite = readBrCode(kApiComposite);
  ASSERT_TRUE(composite.wellFormed()) << composite.error.toStdString();
  EXPECT_TRUE(composite.crcOk) << composite.crcComputed.toStdString();
  // A path such as "80.25" names sub-object 25 inside object 80.
  EXPECT_EQ(composite.value(u"80.25"), "pix.example.com/qr/v2/rec/94ed2badcbc04c15b0bb7fa353194890");

  // The same code without the recurrence object is the plain dynamic code of its URL.
  const QString dynamic = buildDynamicBrCode({"Fulano de Tal", "BRASILIA"},
                                             QStringLiteral("pix.example.com/qr/v2/8b3da2f39a4140d1a91abd93113bd441"), 0);
  // The composite code's recurrence object starts at the first "8080", and everything before that
  // point must match.
  const qsizetype cut = kApiComposite.indexOf(QLatin1String("8080"));
  // The dynamic code is compared without its last eight characters, the CRC object, which differs
  // because the CRC covers the whole code.
  EXPECT_EQ(dynamic.left(dynamic.size() - 8), kApiComposite.left(cut));
  EXPECT_TRUE(readBrCode(dynamic).crcOk);
}

TEST(BrCode, FieldsAsTheManualAsks) {
  struct Case {
    const char* name;
    QString code;
    const char* path;
    QString expected;  // null: the object must be absent
  };
  // A padded, accented and over-long name and city, plus a postal code with punctuation. Together
  // they exercise trimming, accent removal, cutting and digit extraction.
  const BrCodeMerchant longNames{"  Indústria de Peças Ação Mecânica Ltda  ", "São José dos Campos", "12.245-000", 0};
  const Case cases[] = {
      {"name cut to 25, accents removed", buildStaticBrCode(longNames, kEvp, {}, {}, 0), "59", "Industria de Pecas Acao M"},
      {"city cut to 15, accents removed", buildStaticBrCode(longNames, kEvp, {}, {}, 0), "60", "Sao Jose dos Ca"},
      {"postal code as digits", buildStaticBrCode(longNames, kEvp, {}, {}, 0), "61", "12245000"},
      {"static amount two decimals", buildStaticBrCode(longNames, kEvp, {}, {}, 1234.5), "54", "1234.50"},
      {"amount rounded to the cent", buildStaticBrCode(longNames, kEvp, {}, {}, 0.125), "54", "0.13"},
      {"static amount 0 left out", buildStaticBrCode(longNames, kEvp, {}, {}, 0), "54", QString()},
      {"dynamic amount 0 left out", buildDynamicBrCode(longNames, "h.example/qr/1", 0), "54", QString()},
      {"dynamic amount kept", buildDynamicBrCode(longNames, "h.example/qr/1", 7), "54", "7.00"},
      {"dynamic is single use", buildDynamicBrCode(longNames, "h.example/qr/1", 0), "01", "12"},
      {"static has no initiation method", buildStaticBrCode(longNames, kEvp, {}, {}, 0), "01", QString()},
      {"dynamic URL without scheme", buildDynamicBrCode(longNames, "https://h.example/qr/1", 0), "26.25", "h.example/qr/1"},
      {"dynamic reference is ***", buildDynamicBrCode(longNames, "h.example/qr/1", 0), "62.05", "***"},
      {"static txid", buildStaticBrCode(longNames, kEvp, {}, "PEDIDO123", 0), "62.05", "PEDIDO123"},
      {"static info", buildStaticBrCode(longNames, kEvp, "Nota 5", {}, 0), "26.02", "Nota 5"},
      {"dynamic has no key", buildDynamicBrCode(longNames, "h.example/qr/1", 0), "26.01", QString()},
  };
  // Every code must also read back as well formed with a correct CRC, whichever field the case
  // checks.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const BrCodeReading r = readBrCode(k.code);
    ASSERT_TRUE(r.wellFormed()) << r.error.toStdString();
    EXPECT_TRUE(r.crcOk);
    EXPECT_EQ(r.value(QString::fromLatin1(k.path)), k.expected) << k.code.toStdString();
  }
}

TEST(BrCode, RefusesWhatCannotFit) {
  // A valid merchant, so each case fails on one thing only.
  const BrCodeMerchant m{"Fulano", "Brasilia"};
  const struct {
    const char* name;
    std::function<void()> build;
    const char* message;
  } cases[] = {
      {"empty name", [] { buildStaticBrCode({" ", "X"}, kEvp, {}, {}, 0); }, "Nome do Recebedor não informado"},
      {"empty city", [] { buildDynamicBrCode({"X", ""}, "h/1", 0); }, "Cidade do Recebedor não informada"},
      {"static txid longer than 25", [&] { buildStaticBrCode(m, kEvp, {}, QString(26, 'A'), 0); }, "TxId inválido"},
      {"static txid with a space", [&] { buildStaticBrCode(m, kEvp, {}, "A B", 0); }, "TxId inválido"},
      {"key and info over 99", [&] { buildStaticBrCode(m, kEvp, QString(60, 'i'), {}, 0); }, "excedem 99"},
      {"URL over 77", [&] { buildDynamicBrCode(m, QString(78, 'u'), 0); }, "excede 77"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      // A build that returns normally marks the case failed. An exception of another type is not
      // caught here.
      k.build();
      ADD_FAILURE() << "built";
    } catch (const BrCodeError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(k.message))) << e.what();
    }
  }
}

TEST(BrCode, ReaderFindsDamage) {
  // Changing one letter keeps the structure intact, and the stored CRC stays 1D3D, but it no
  // longer matches the content.
  QString wrongCrc = kManualStatic;
  wrongCrc.replace(QLatin1String("Fulano"), QLatin1String("Fulana"));
  BrCodeReading r = readBrCode(wrongCrc);
  EXPECT_TRUE(r.wellFormed());
  EXPECT_FALSE(r.crcOk);
  EXPECT_EQ(r.crcStored, "1D3D");
  EXPECT_NE(r.crcComputed, "1D3D");

  QString lowerCrc = kManualStatic;
  lowerCrc.replace(QLatin1String("1D3D"), QLatin1String("1d3d"));
  EXPECT_TRUE(readBrCode(lowerCrc).crcOk) << "the CRC compares without regard to case";

  // Cutting off ten characters leaves a truncated object at the end, so the code is not well
  // formed.
  EXPECT_FALSE(readBrCode(kManualStatic.left(kManualStatic.size() - 10)).wellFormed());
  // An object whose length is not a number.
  EXPECT_FALSE(readBrCode(QStringLiteral("00020126X9")).wellFormed());
  // Cutting off eight characters removes the whole CRC object. The rest still reads, but no CRC
  // can match.
  EXPECT_FALSE(readBrCode(kManualStatic.left(kManualStatic.size() - 8)).crcOk) << "no CRC object";
}

TEST(PixKey, KindsAndDocuments) {
  const struct {
    const char* key;
    TACBrPixTipoChave kind;
  } cases[] = {
      {"11144477735", tchCPF},           {"11144477736", tchNenhuma},    {"44038188000132", tchCNPJ},
      {"11222333000181", tchCNPJ},       {"11222333000182", tchNenhuma}, {"+5510998765432", tchCelular},
      {"+551099876543", tchNenhuma},     {"fulano@example.com", tchEmail}, {"fulano@", tchNenhuma},
      {"123e4567-e12b-12d1-a456-426655440000", tchAleatoria}, {"123e4567e12b-12d1-a456-4266554400000", tchNenhuma},
      {" 12345678909 ", tchCPF},         {"", tchNenhuma},
  };
  for (const auto& k : cases) EXPECT_EQ(DetectarTipoChave(QString::fromLatin1(k.key)), k.kind) << k.key;
  EXPECT_TRUE(ValidarCNPJ(QStringLiteral("12ABC34501DE35"))) << "alphanumeric CNPJ";
  // OnlyNumber strips the punctuation and keeps the digits.
  EXPECT_EQ(OnlyNumber(QStringLiteral("111.444.777-35")), "11144477735");
}

TEST(PixComponent, QrCodesValidateTheReceiverAndTheKey) {
  TPixCDLoc pix;
  TPixCDPSPItau psp;
  // Without a PSP, no code can be made.
  EXPECT_THROW(pix.GerarQRCodeEstatico(QString(), QString(), 1), PixError) << "no PSP";
  pix.SetPSP(&psp);
  EXPECT_EQ(psp.ACBrPixCD(), &pix);
  try {
    // With no receiver set and an invalid key, all three problems come back in one error, one per
    // line and in this order.
    pix.GerarQRCodeEstatico(QStringLiteral("chave-ruim"), {}, {}, 1);
    ADD_FAILURE();
  } catch (const PixError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\nChave Pix inválida\n"));
  }
  // A CPF with a wrong check digit is refused as a key.
  EXPECT_THROW(psp.SetChavePIX(QStringLiteral("11144477736")), PixError);
  try {
    psp.SetChavePIX(QStringLiteral("nao-e-chave"));
  } catch (const PixError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Chave Inválida: nao-e-chave"));
  }
  psp.SetChavePIX(kEvp);
  EXPECT_EQ(psp.TipoChave(), tchAleatoria);
  pix.Recebedor.SetNome(QStringLiteral("Fulano de Tal"));
  pix.Recebedor.SetCidade(QStringLiteral("BRASILIA"));
  EXPECT_EQ(pix.GerarQRCodeEstatico(QString(), QString(), 0), kManualStatic);
  // An unknown state code and an out-of-range merchant category are both refused.
  EXPECT_THROW(pix.Recebedor.SetUF(QStringLiteral("XX")), PixError);
  EXPECT_THROW(pix.Recebedor.SetCodCategoriaComerciante(99), PixError);
  {
    // Linking a second PSP moves the component's link to it and unlinks the first. Leaving the
    // block destroys the second PSP.
    TPixCDPSPItau other;
    other.SetACBrPixCD(&pix);
    EXPECT_EQ(pix.PSP(), &other);
    EXPECT_EQ(psp.ACBrPixCD(), nullptr) << "linking another PSP unlinks the first";
  }
  EXPECT_EQ(pix.PSP(), nullptr) << "a PSP that goes away leaves no dangling link";
}

// The QR picture of zavik-pix, decoded by an independent reader.
TEST(PixTool, QrPictureDecodesToTheCode) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("qr.png"));
  const QString codes[] = {kManualStatic,
                           buildDynamicBrCode({"Indústria São João", "Goiânia"}, "127.0.0.1/qr/v2/cob/abc", 150.75)};
  for (const QString& code : codes) {
    QProcess tool;
    // zavik-pix writes the code's QR picture to png. Both codes share the file, and each run
    // overwrites it.
    tool.start(QStringLiteral(ZAVIK_PIX_TOOL), {QStringLiteral("qr"), code, png});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QProcess zbar;
    // -q silences the summary and --raw prints only the decoded data, so the trimmed output must
    // equal the code.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), code);
  }
}

TEST(PixTool, BuildAndRead) {
  // Runs zavik-pix, returns its standard output and reports its exit code through status.
  auto run = [](const QStringList& args, int& status) {
    QProcess tool;
    tool.start(QStringLiteral(ZAVIK_PIX_TOOL), args);
    tool.waitForFinished(30000);
    status = tool.exitCode();
    return QString::fromUtf8(tool.readAllStandardOutput());
  };
  int status = -1;
  EXPECT_EQ(run({"brcode", "--key", kEvp, "--name", "Fulano de Tal", "--city", "BRASILIA"}, status).trimmed(), kManualStatic);
  EXPECT_EQ(status, 0);
  const QString listing = run({"read", kManualStatic}, status);
  EXPECT_EQ(status, 0);
  // The listing shows each field with its length in parentheses.
  EXPECT_TRUE(listing.contains(QLatin1String("  01 (36) 123e4567-e12b-12d1-a456-426655440000\n")));
  EXPECT_TRUE(listing.contains(QLatin1String("CRC: 1D3D (right)")));
  QString damaged = kManualStatic;
  damaged.replace(QLatin1String("BRASILIA"), QLatin1String("BRASILIO"));
  // Changing the city breaks only the CRC. read reports the expected value and ends with status 1.
  EXPECT_TRUE(run({"read", damaged}, status).contains(QLatin1String("(wrong; expected")));
  EXPECT_EQ(status, 1);
  // A key that is not a Pix key makes brcode end with status 1.
  run({"brcode", "--key", "not-a-key", "--name", "A", "--city", "B"}, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zavik::pix
