// The four layouts printed for real: the PDF's text read back with pdftotext, its bar code
// and QR code decoded from the rendered page with zbarimg, the QR rule of TBoleto, the
// layout choice, and the operations of the title (PDF, preview, print, page picture).
#include "billing/boleto_layouts.h"
#include "billing/billing_error.h"
#include "billing/titulo.h"

#include "billing_fixture.h"
#include "support/pdf_reader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace zavik::billing::testing {
namespace {

// Stands in for the printer, which this machine does not have, and records the preview.
class RecordingOutput : public SlipOutput {
 public:
  // Each call records the operation and the report's name, so a test can tell which layout reached
  // the output and in what order; nothing is rendered.
  void Preview(report::Report& report, QWidget*) override { calls << QStringLiteral("Preview ") + report.Name(); }
  void Print(report::Report& report, const QString&) override { calls << QStringLiteral("Print ") + report.Name(); }
  QStringList calls;
};

// Takes the title by value and returns a changed copy; Gerar set to 1 together with a non-empty BR
// Code is the pair that makes TBoleto print the QR, as the QR test below shows.
TgbTitulo withQr(TgbTitulo t) {
  t.EmissaoQrCode.Gerar = 1;
  t.QrCodePIX.QrCode = staticBrCode();
  return t;
}

// Turns on both optional sections, the delivery receipt and the registration form; the layout test
// further down shows they are left out when the title does not ask for them.
TgbTitulo withAllSections(TgbTitulo t) {
  t.ImprimeComprovanteEntrega = aSim;
  t.ImprimeFichaRegistro = tSim;
  return t;
}

// Each test gets its own temporary directory, removed together with the fixture; pdf() builds a
// path in it from a name plus ".pdf".
class SlipLayoutTest : public ::testing::Test {
 protected:
  QString pdf(const QString& name) const { return dir_.filePath(name + QStringLiteral(".pdf")); }
  QTemporaryDir dir_;
};

// The layout follows the bank code and, for 399 only, the registration flag: unregistered 399 gets
// the SemRegistro layout, 104 and 021 get their own layouts whatever the flag, and other banks
// such as 237 and 001 fall back to TBoleto. The code "21" maps like "021", so leading zeros do not
// matter.
TEST_F(SlipLayoutTest, LayoutIsChosenByBankAndRegistration) {
  struct Case {
    const char* bank;
    bool registered;
    LayoutKind kind;
    const char* reportName;
  } cases[] = {
      {"399", false, LayoutKind::BoletoSemRegistro, "TBoletoSemRegistro"},
      {"399", true, LayoutKind::Boleto, "TBoleto"},
      {"104", true, LayoutKind::Boleto104, "TBoleto104"},
      {"104", false, LayoutKind::Boleto104, "TBoleto104"},
      {"021", true, LayoutKind::Boleto021, "TBoleto021"},
      {"21", true, LayoutKind::Boleto021, "TBoleto021"},
      {"237", true, LayoutKind::Boleto, "TBoleto"},
      {"001", false, LayoutKind::Boleto, "TBoleto"},
  };
  for (const Case& c : cases) {
    TgbTitulo t;
    t.Cedente.ContaBancaria.CodigoBanco = QString::fromLatin1(c.bank);
    t.CobrancaRegistrada = c.registered;
    EXPECT_EQ(layoutFor(t), c.kind) << c.bank << (c.registered ? " registered" : " not registered");
    // createLayout must build the report that layoutFor names; that report name is what
    // RecordingOutput records and what later tests use as file names.
    EXPECT_EQ(createLayout(layoutFor(t))->Report().Name(), QString::fromLatin1(c.reportName));
  }
}

// The layout is chosen anew at each call: the same title previews as TBoleto while registered and
// prints as TBoletoSemRegistro once the flag is cleared.
TEST_F(SlipLayoutTest, RegisteredHsbcSlipPreviewsWithTheGeneralLayout) {
  TgbTitulo t;
  t.Cedente.ContaBancaria = {QStringLiteral("399"), QStringLiteral("0054"), {}, QStringLiteral("6666666"), {}};
  t.NossoNumero = QStringLiteral("1111122222");
  t.DataVencimento = QDate(2025, 3, 10);
  // Amounts are whole cents (parseAmount turns "289,9" into 28990), so 31155 is R$ 311,55.
  t.ValorDocumento = 31155;
  RecordingOutput output;
  t.SetOutput(&output);
  t.Visualizar();
  t.CobrancaRegistrada = false;
  t.Cedente.CodigoCedente = QStringLiteral("2848490");
  t.Imprimir();
  EXPECT_EQ(output.calls, (QStringList{QStringLiteral("Preview TBoleto"), QStringLiteral("Print TBoletoSemRegistro")}));
}

// Writes one A4 page and checks it three ways: the symbols decoded from the rendered image, the QR
// payloads, and the extracted text.
TEST_F(SlipLayoutTest, SlipPdfCarriesTheComputedBarcodeTheQrCodeAndTheFields) {
  const TgbTitulo t = withQr(withAllSections(bradescoTitle()));
  const QString path = pdf(QStringLiteral("bradesco"));
  t.GravarPDF(path);

  ASSERT_EQ(test::pdfPageCount(path), 1);
  const QSizeF size = test::pdfPageSize(path);
  EXPECT_NEAR(size.width(), 595, 1);  // A4
  EXPECT_NEAR(size.height(), 842, 1);

  const QStringList symbols = decodedSymbols(path);
  // The decoded interleaved 2 of 5 symbol must equal CodigoBarras exactly, so a layout that draws
  // digits other than the ones the title computes fails here.
  EXPECT_TRUE(symbols.contains(QStringLiteral("I2/5:") + t.CodigoBarras())) << symbols.join(u'\n').toStdString();
  QStringList qrTexts;
  for (const QString& symbol : symbols)
    if (symbol.startsWith(QStringLiteral("QR-Code:"))) qrTexts << symbol.mid(8);
  ASSERT_EQ(qrTexts.size(), 3);  // one beside each instructions memo
  for (const QString& text : qrTexts) {
    EXPECT_EQ(text, staticBrCode());
    EXPECT_TRUE(brCodeCrcIsValid(text));
  }

  // Each expected string is a field as the layout formats it; for example 06/00000000789-9 is
  // carteira 06 and nosso número 789 padded to 11 digits, followed by its check digit.
  const QString text = test::pdfText(path);
  for (const QString& expected :
       {t.LinhaDigitavel(), QStringLiteral("06/00000000789-9"), QStringLiteral("289,90"), QStringLiteral("16/06/2016"),
        QStringLiteral("NF 4521/1"), QStringLiteral("Indústria Zavik de Peças Ltda - CNPJ: 11.222.333/0001-81"),
        QStringLiteral("Comércio de Ferragens São João Ltda - CNPJ: 12.345.678/0001-95"), QStringLiteral("1100-0 / 0102003-5"),
        QStringLiteral("Após o vencimento cobrar multa de 2%."), QStringLiteral("237-2"), QStringLiteral("Comprovante de Entrega"),
        QStringLiteral("Recibo do Pagador"), QStringLiteral("Ficha de Registro"),
        QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), QStringLiteral("Curitiba/PR - CEP 80010-000")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  // The digitable line heads the payer's receipt, the registration form and the compensation form.
  EXPECT_EQ(text.count(t.LinhaDigitavel()), 3);
}

// Builds one title per layout from the 237 title (104 and 021 have their own layouts, unregistered
// 399 gets SemRegistro, the unchanged title the general one); each page must show a bar code that
// decodes to that title's own CodigoBarras.
TEST_F(SlipLayoutTest, EveryLayoutPrintsABarcodeThatReadsBackAsTheTitlesDigits) {
  TgbTitulo caixa = bradescoTitle();
  caixa.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("104");
  caixa.Cedente.CodigoCedente = QStringLiteral("005507");
  caixa.NossoNumero = QStringLiteral("222333777777777");
  TgbTitulo banestes = bradescoTitle();
  banestes.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("021");
  banestes.Carteira.clear();
  TgbTitulo cnr = bradescoTitle();
  cnr.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("399");
  cnr.CobrancaRegistrada = false;
  cnr.Cedente.CodigoCedente = QStringLiteral("2848490");
  cnr.NossoNumero = QStringLiteral("17012459");
  TgbTitulo general = bradescoTitle();

  // Each PDF is named after its layout's report, so the two checks after the loop can reopen the
  // 104 and SemRegistro files.
  for (const TgbTitulo* t : std::initializer_list<const TgbTitulo*>{&general, &caixa, &banestes, &cnr}) {
    const QString path = pdf(createLayout(layoutFor(*t))->Report().Name());
    t->GravarPDF(path);
    SCOPED_TRACE(path.toStdString());
    // Exactly one symbol is expected: no title here asks for a QR, so the bar code is the only one
    // on the page.
    EXPECT_EQ(decodedSymbols(path), QStringList{QStringLiteral("I2/5:") + t->CodigoBarras()});
    const QString text = test::pdfText(path);
    EXPECT_TRUE(text.contains(t->LinhaDigitavel()));
    EXPECT_TRUE(text.contains(t->NossoNumeroImpresso()));
    // Without the delivery receipt and the registration form unless the title asks for them.
    EXPECT_FALSE(text.contains(QStringLiteral("Comprovante de Entrega")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ficha de Registro")));
  }
  // Reopens files written in the loop; their names are the report names of the 104 and SemRegistro
  // layouts.
  EXPECT_TRUE(test::pdfText(pdf(QStringLiteral("TBoleto104"))).contains(QStringLiteral("RG")));
  EXPECT_TRUE(test::pdfText(pdf(QStringLiteral("TBoletoSemRegistro"))).contains(QStringLiteral("CNR")));
}

// The QR is printed only when Gerar is 1 and the QR text is non-empty; the other two cases must
// leave the layout just as it is with no QR at all.
TEST_F(SlipLayoutTest, QrCodeNarrowsTheInstructionsOnlyWhenThereIsAQrText) {
  struct Case {
    const char* name;
    int gerar;
    bool withText;
    bool printsQr;
  } cases[] = {
      {"Gerar 1 with a QR text", 1, true, true},
      {"Gerar 1 with an empty QR text", 1, false, false},
      {"Gerar 0 with a QR text", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgbTitulo t = bradescoTitle();
    t.EmissaoQrCode.Gerar = c.gerar;
    if (c.withText) t.QrCodePIX.QrCode = staticBrCode();
    // Preencher fills a fresh TBoleto without GravarPDF, so the memos and images can be inspected
    // before anything is printed.
    TBoleto layout;
    layout.Preencher(t);
    for (auto [memo, image] : {std::pair{layout.txtInstrucoes, layout.ImgQRCode}, std::pair{layout.txtInstrucoes2, layout.ImgQRCode2},
                               std::pair{layout.txtInstrucoes3, layout.ImgQRCode3}}) {
      // With a QR each memo narrows from 502 to 368 and its font drops from 7 to 6 points, leaving
      // room for the 123-wide image on its right; without one it keeps its full width.
      EXPECT_EQ(memo->Width(), c.printsQr ? 368 : 502);
      EXPECT_EQ(memo->Font().pointSizeF(), c.printsQr ? 6 : 7);
      EXPECT_EQ(image->Enabled(), c.printsQr);
      // An image is enabled exactly when it holds a picture, so a disabled slot never carries one.
      EXPECT_EQ(image->Picture().isNull(), !c.printsQr);
      EXPECT_EQ(image->Width(), 123);
      EXPECT_EQ(image->Height(), 97);
      // This geometry holds in every case, even when the image is disabled.
      EXPECT_LE(memo->Left() + 368, image->Left());  // the QR sits right of the narrowed memo
    }
    const QString path = pdf(QString::fromLatin1(c.name).replace(u' ', u'_'));
    ASSERT_EQ(layout.Report().PrintToPdf(path), 1);
    // The bar code is always there; the QR code, when printed, beside the payer's receipt's
    // and the compensation form's instructions (the registration form is not printed).
    EXPECT_EQ(test::pdfImageCount(path), c.printsQr ? 3 : 1);
    // Three symbols with a QR (the bar code plus the two printed QRs), one without, matching the
    // image count above.
    EXPECT_EQ(decodedSymbols(path).size(), c.printsQr ? 3 : 1);
  }
}

// Preencher must reset the QR state: after a title with a QR, filling the layout with one that has
// none leaves the third image disabled and the third memo back at 502.
TEST_F(SlipLayoutTest, RefilledLayoutForgetsThePreviousTitlesQrCode) {
  TBoleto layout;
  layout.Preencher(withQr(bradescoTitle()));
  layout.Preencher(bradescoTitle());
  EXPECT_FALSE(layout.ImgQRCode3->Enabled());
  EXPECT_EQ(layout.txtInstrucoes3->Width(), 502);
}

// GerarPDF always writes the PDF into the temporary directory, returns its path, also stores it in
// nome and copies the title's Instrucoes into linhas. Only "I"/"Imprimir" print and only
// "V"/"Visualizar" preview; anything else, including "E", an empty string and lower-case "v", just
// writes the file.
TEST_F(SlipLayoutTest, GerarPdfWritesTheFileByTheNameRuleThenPrintsOrPreviews) {
  struct Case {
    const char* operacao;
    QStringList calls;
  } cases[] = {
      {"I", {QStringLiteral("Print TBoleto")}},
      {"Imprimir", {QStringLiteral("Print TBoleto")}},
      {"V", {QStringLiteral("Preview TBoleto")}},
      {"Visualizar", {QStringLiteral("Preview TBoleto")}},
      {"E", {}},
      {"", {}},
      {"v", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operacao);
    TgbTitulo t = bradescoTitle();
    RecordingOutput output;
    t.SetOutput(&output);
    QString nome = QStringLiteral("antigo");
    QStringList linhas = {QStringLiteral("linha de antes")};
    // The file name carries a timestamp, so it is compared with the names for the moments just
    // before and just after the call; the call falls between them, so one of the two must match.
    const QDateTime before = QDateTime::currentDateTime();
    const QString returned = t.GerarPDF(QString::fromLatin1(c.operacao), QStringLiteral("A"), nome, linhas);
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(returned, nome);
    EXPECT_EQ(output.calls, c.calls);
    EXPECT_EQ(linhas, t.Instrucoes);
    EXPECT_TRUE(nome == t.NomeArquivoPDF(before) || nome == t.NomeArquivoPDF(after)) << nome.toStdString();
    // absoluteFilePath on tempPath normalises it the same way absolutePath normalises the file's
    // directory, so the two strings are comparable.
    EXPECT_EQ(QFileInfo(nome).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The name starts with "Tit", the nosso número 789 and the printed "NF 4521/1" with its space
    // and slash dropped.
    EXPECT_TRUE(QFileInfo(nome).fileName().startsWith(QStringLiteral("Tit789NF45211"))) << nome.toStdString();
    ASSERT_TRUE(QFile::exists(nome));
    EXPECT_TRUE(test::pdfText(nome).contains(t.LinhaDigitavel()));
    // Removed so repeated runs leave nothing behind in the shared temporary directory.
    QFile::remove(nome);
  }
}

// When the bar code cannot be made, GerarPDF throws BillingError, empties both out-parameters and
// never reaches the output, so the earlier "antigo" and "linha de antes" must be gone.
TEST_F(SlipLayoutTest, GerarPdfOfATitleThatCannotMakeItsBarcodeReturnsNoName) {
  TgbTitulo t = bradescoTitle();
  t.DataVencimento = QDate(2051, 1, 1);
  RecordingOutput output;
  t.SetOutput(&output);
  QString nome = QStringLiteral("antigo");
  QStringList linhas = {QStringLiteral("linha de antes")};
  EXPECT_THROW(t.GerarPDF(QStringLiteral("V"), QStringLiteral("A"), nome, linhas), BillingError);
  EXPECT_TRUE(nome.isEmpty());
  EXPECT_TRUE(linhas.isEmpty());
  EXPECT_TRUE(output.calls.isEmpty());
}

// 8000 characters exceed what a QR code can hold; the error must name the field and leave no file,
// not even a partial one, at the path.
TEST_F(SlipLayoutTest, QrTextTooLongForAQrCodeStopsTheSlip) {
  TgbTitulo t = bradescoTitle();
  t.EmissaoQrCode.Gerar = 1;
  t.QrCodePIX.QrCode = QString(8000, u'A');
  const QString path = pdf(QStringLiteral("too-long"));
  try {
    t.GravarPDF(path);
    ADD_FAILURE() << "the slip printed";
  } catch (const BillingError& error) {
    EXPECT_EQ(error.Field(), QStringLiteral("QrCodePIX.QrCode"));
    EXPECT_TRUE(error.Message().contains(QStringLiteral("QR Code")));
  }
  EXPECT_FALSE(QFile::exists(path));
}

// A batch is written all or nothing: one bad title (a non-numeric agency) throws and leaves no
// file, while three good titles give three pages, one per title, even when all three are the same
// object.
TEST_F(SlipLayoutTest, BatchWithABadTitleLeavesNoFile) {
  TgbTitulo good = bradescoTitle();
  TgbTitulo bad = bradescoTitle();
  bad.Cedente.ContaBancaria.Agencia = QStringLiteral("ABCD");
  const QString path = pdf(QStringLiteral("batch"));
  EXPECT_THROW(GravarPDF({&good, &bad}, path), BillingError);
  EXPECT_FALSE(QFile::exists(path));

  GravarPDF({&good, &good, &good}, path);
  EXPECT_EQ(test::pdfPageCount(path), 3);
}

// CapturarImagemBoleto renders one page as a 1-bit image; at 300 dpi an A4 page is 210/25.4*300 ≈
// 2480 by 297/25.4*300 ≈ 3508 pixels. The 104 title is still drawn with the general layout here,
// so its QR appears.
TEST_F(SlipLayoutTest, PagePictureIsTheGeneralLayoutInBlackAndWhite) {
  TgbTitulo t = withQr(bradescoTitle());
  t.Cedente.ContaBancaria.CodigoBanco = QStringLiteral("104");  // still the general layout
  t.Cedente.CodigoCedente = QStringLiteral("005507");
  t.NossoNumero = QStringLiteral("222333777777777");
  const QImage page = t.CapturarImagemBoleto(300);
  EXPECT_EQ(page.format(), QImage::Format_Mono);
  EXPECT_NEAR(page.width(), 210 / 25.4 * 300, 2);
  EXPECT_NEAR(page.height(), 297 / 25.4 * 300, 2);
  const QStringList symbols = decodedSymbols(page);
  EXPECT_TRUE(symbols.contains(QStringLiteral("I2/5:") + t.CodigoBarras())) << symbols.join(u'\n').toStdString();
  EXPECT_TRUE(symbols.contains(QStringLiteral("QR-Code:") + staticBrCode()));  // only TBoleto prints the QR
  // With no argument the resolution is 96 dpi: 210/25.4*96 ≈ 793.7, rounded to 794.
  EXPECT_EQ(t.CapturarImagemBoleto().width(), qRound(210 / 25.4 * 96));
}

// No output is set, so Visualizar opens a real modal preview dialog; the zero-delay timer fires
// inside the dialog's event loop, finds it as the active modal widget and rejects it so that
// Visualizar returns.
TEST_F(SlipLayoutTest, PreviewWindowShowsTheSlip) {
  TgbTitulo t = bradescoTitle();
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      dialog->reject();
    }
  });
  t.Visualizar();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace zavik::billing::testing
