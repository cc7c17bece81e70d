/*
 * Implements the title's address lines, its bar-code numbers and its outputs. Every number is
 * computed again on each call from bankNumbers and the bar-code helpers. Every output builds a
 * fresh layout, fills it from the title and hands its report to the SlipOutput in effect: the one
 * set on the title, or a shared real one. GerarPDF writes the file first and only then prints or
 * previews it. The batch GravarPDF reuses one layout per kind across the titles and removes the
 * file when any title fails.
 */
#include "billing/titulo.h"

#include "billing/bank_rules.h"
#include "billing/billing_error.h"
#include "billing/boleto_layouts.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <map>

namespace zavik::billing {

// --- addresses -----------------------------------------------------------------------------

namespace {
// Trims each part and drops the parts left empty, so a blank Numero gives "Rua X" rather than "Rua
// X, ".
QString joined(const QStringList& parts, const QString& separator) {
  QStringList kept;
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) kept << part.trimmed();
  return kept.join(separator);
}
}  // namespace

QString TEndereco::LinhaLogradouro() const {
  return joined({joined({Logradouro, Numero}, QStringLiteral(", ")), Complemento, Bairro}, QStringLiteral(" - "));
}

QString TEndereco::LinhaCidade() const {
  // Only an eight-character CEP gets the hyphen after its fifth digit, so "01001000" becomes
  // "01001-000"; a CEP of any other length is printed trimmed, as given.
  const QString cep = CEP.trimmed().size() == 8 ? CEP.trimmed().left(5) + u'-' + CEP.trimmed().mid(5) : CEP.trimmed();
  // Without a CEP the line is just "Cidade/UF", with no dangling separator.
  return joined({joined({Cidade, UF}, QStringLiteral("/")), cep.isEmpty() ? QString() : QStringLiteral("CEP ") + cep},
                QStringLiteral(" - "));
}

// --- outputs -------------------------------------------------------------------------------

SlipOutput::~SlipOutput() = default;

void SlipOutput::Preview(report::Report& report, QWidget* parent) { report.Preview(parent); }

void SlipOutput::Print(report::Report& report, const QString& printerName) {
  QPrinter printer(QPrinter::HighResolution);
  // With an empty name the QPrinter keeps the printer it chose by default.
  if (!printerName.isEmpty()) printer.setPrinterName(printerName);
  report.Print(printer);
}

SlipOutput& TgbTitulo::Output() const {
  // A function-local static: a single real output, shared by every title that has no output set.
  static SlipOutput real;
  return output_ ? *output_ : real;
}

// --- numbers -------------------------------------------------------------------------------

QString TgbTitulo::CodigoBarras() const {
  const QString bank = titleBankCode(*this);
  // bankNumbers applies the bank rule and can throw BillingError, which CodigoBarras and
  // everything built on it pass on.
  const SlipNumbers numbers = bankNumbers(*this);
  return buildBarcode(bank, dueDateFactor(DataVencimento), amountDigits(ValorDocumento), numbers.freeField);
}

QString TgbTitulo::LinhaDigitavel() const { return digitableLine(CodigoBarras()); }

QString TgbTitulo::NossoNumeroImpresso() const { return bankNumbers(*this).nossoNumero; }

QString TgbTitulo::AgenciaCodigoCedente() const { return bankNumbers(*this).agenciaCodigo; }

bool TgbTitulo::ImprimeQrCode() const { return EmissaoQrCode.Gerar == 1 && !QrCodePIX.QrCode.isEmpty(); }

// --- printing ------------------------------------------------------------------------------

namespace {

std::unique_ptr<BoletoLayout> filledLayout(const TgbTitulo& titulo) {
  // The unique_ptr frees the layout when the caller's scope ends, also when Preencher or the
  // output throws.
  auto layout = createLayout(layoutFor(titulo));
  layout->Preencher(titulo);
  return layout;
}

// A file name keeps the title's numbers but none of the characters a path cannot hold.
QString forFileName(const QString& text) {
  QString kept;
  for (const QChar c : text)
    if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') kept += c;
  return kept;
}

QString firstPdfPrinter() {
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    if (name.contains(QStringLiteral("PDF"), Qt::CaseInsensitive)) return name;
  return {};
}

}  // namespace

void TgbTitulo::Visualizar(QWidget* parent) {
  auto layout = filledLayout(*this);
  Output().Preview(layout->Report(), parent);
}

void TgbTitulo::Imprimir() {
  auto layout = filledLayout(*this);
  Output().Print(layout->Report(), printerName_);
}

QString TgbTitulo::NomeArquivoPDF(const QDateTime& at) const {
  QString stamp = at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  // Formatting and then keeping only the digits gives the ddMMyyyyhhmmss form, fourteen digits
  // long.
  stamp.removeIf([](QChar c) { return !c.isDigit(); });
  // Two titles with the same numbers written in the same second get the same file name.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("Tit") + forFileName(NossoNumero) + forFileName(NumeroDocumento) +
                                         stamp + QStringLiteral(".pdf"));
}

QString TgbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QString& NomeArquivo, QStringList& Linhas) {
  // Both outputs are cleared before any work, so they stay empty when a later step fails.
  NomeArquivo.clear();
  Linhas.clear();
  auto layout = filledLayout(*this);
  // The instructions memo is read from the filled layout before the report is run.
  Linhas = layout->txtInstrucoes3->Lines();
  // The chosen printer stays in printerName_, so it also applies to later Imprimir calls on this
  // title.
  if (OrigemGeracao != QStringLiteral("A")) printerName_ = firstPdfPrinter();
  const QString path = NomeArquivoPDF(QDateTime::currentDateTime());
  try {
    // A run that produces no page is reported through fail, and so is a ReportError, with the
    // report's message.
    if (layout->Report().PrintToPdf(path) == 0) fail(QString(), QStringLiteral("O boleto não gerou página."));
  } catch (const report::ReportError& error) {
    fail(QString(), QStringLiteral("O PDF do boleto não pôde ser gravado: %1").arg(error.message()));
  }
  // An Operacao starting with neither "I" nor "V" only writes the file.
  if (Operacao.startsWith(u'I'))
    Output().Print(layout->Report(), printerName_);
  else if (Operacao.startsWith(u'V'))
    Output().Preview(layout->Report(), nullptr);
  // Set only once the file has been written and any print or preview has returned.
  NomeArquivo = path;
  return path;
}

QImage TgbTitulo::CapturarImagemBoleto(double dpi) const {
  // Always the general TBoleto layout, whatever the bank. Prepare returning 0 pages yields a null
  // QImage.
  TBoleto layout;
  layout.Preencher(*this);
  if (layout.Report().Prepare() == 0) return {};
  // Threshold dithering to one bit per pixel leaves only pure black and white.
  return layout.Report().RenderPage(0, dpi).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// Forwards to the batch writer with a one-title list, so a failure there also removes the file.
void TgbTitulo::GravarPDF(const QString& path) const { billing::GravarPDF({this}, path); }

void GravarPDF(const std::vector<const TgbTitulo*>& titulos, const QString& path) {
  // One layout of each kind, filled again for each title: building the bands is most of
  // the cost of a slip.
  std::map<LayoutKind, std::unique_ptr<BoletoLayout>> layouts;
  try {
    report::PdfBook book(path, QStringLiteral("Boletos"));
    for (const TgbTitulo* titulo : titulos) {
      const LayoutKind kind = layoutFor(*titulo);
      // operator[] inserts an empty pointer the first time a kind appears; the next line creates
      // the layout for it.
      auto& layout = layouts[kind];
      if (!layout) layout = createLayout(kind);
      // Refilling replaces the previous title's data in the shared layout before this title's
      // pages are appended.
      layout->Preencher(*titulo);
      book.Append(layout->Report());
    }
    book.Close();
  } catch (const report::ReportError& error) {
    // The partly written file is removed before the error is reported.
    QFile::remove(path);
    fail(QString(), QStringLiteral("O PDF dos boletos não pôde ser gravado: %1").arg(error.message()));
  } catch (const BillingError&) {
    // A title that cannot make a correct slip stops the whole file: half a batch is not left
    // behind as if it were the batch.
    QFile::remove(path);
    throw;
  }
}

}  // namespace zavik::billing
