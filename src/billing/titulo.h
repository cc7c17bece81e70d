#pragma once
// The bank-slip title (`TgbTitulo`): what a receivable prints as a slip, the bar code and
// digitable line computed from it, and the slip's outputs: preview, print, PDF file and a
// picture of the page. Each output chooses the layout by bank (boleto_layouts.h), fills it,
// runs it and frees it, also when it fails.
//
//   TgbTitulo titulo;
//   titulo.Cedente.ContaBancaria.CodigoBanco = "237";
//   ... fill the fields ...
//   QString arquivo; QStringList instrucoes;
//   titulo.GerarPDF("V", "A", arquivo, instrucoes);   // writes, then previews
#include "billing/titulo_dados.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace zavik::report {
class Report;
}

namespace zavik::billing {

// Where a slip goes after it is laid out: the preview window and the printer. Tests and
// hosts without a printer put their own in its place (TgbTitulo::SetOutput).
class SlipOutput {
 public:
  virtual ~SlipOutput();
  virtual void Preview(report::Report& report, QWidget* parent);
  // An empty printer name is the system's default printer.
  virtual void Print(report::Report& report, const QString& printerName);
};

class TgbTitulo {
 public:
  TCedente Cedente;
  TSacado Sacado;
  TSacadorAvalista SacadorAvalista;

  QString LocalPagamento;
  QDate DataDocumento;
  QDate DataProcessamento;  // null: the day of printing
  QString NumeroDocumento;
  QString EspecieDocumento = QStringLiteral("DM");
  QString AceiteDocumento = QStringLiteral("N");
  QString EspecieMoeda = QStringLiteral("R$");
  // The number the bank knows the title by, without check digit; the bank rule pads it,
  // adds the parts its layout asks for and computes the digit it prints.
  QString NossoNumero;
  QString Carteira;
  QString Modalidade;  // Sicoob
  QString Posto;       // Sicredi
  QString Parcela;     // Sicoob, "001" for a single instalment
  QString IOF;         // Santander, insurers only; "0" for everyone else
  // The 25-digit free field, for a bank without a rule of its own.
  QString CampoLivre;
  Cents ValorDocumento = 0;
  QDate DataVencimento;  // null: no due date (factor 0000)
  QStringList Instrucoes;

  bool CobrancaRegistrada = true;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
  TEmissaoQrCode EmissaoQrCode;
  TQrCodePIX QrCodePIX;
  // A picture file with the bank's logo; without one the bank's name is printed in its place.
  QString Logotipo;

  // --- the numbers ---------------------------------------------------------------------------
  // Each throws BillingError naming the field that keeps the slip from being correct.
  QString CodigoBarras() const;   // 44 digits
  QString LinhaDigitavel() const;  // "23791.10006 60000.000079 89010.200304 4 68270000028990"
  QString NossoNumeroImpresso() const;
  QString AgenciaCodigoCedente() const;
  // True when the slip prints the Pix QR code (Gerar is 1 and there is a QR text).
  bool ImprimeQrCode() const;

  // --- outputs -------------------------------------------------------------------------------
  void Visualizar(QWidget* parent = nullptr);
  void Imprimir();
  // Writes the slip to "<temp>/Tit<NossoNumero><NumeroDocumento><date and time digits>.pdf",
  // gives the instructions memo's lines to Linhas (cleared first), then prints it when
  // Operacao starts with "I" or previews it when it starts with "V". Returns the file name,
  // also in NomeArquivo; on error both are empty and the error is passed on. OrigemGeracao
  // other than "A" sends a later print to the first printer whose name holds "PDF".
  QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QString& NomeArquivo, QStringList& Linhas);
  // The first page of the slip in the general layout, in black and white, at the resolution
  // given (the screen's by default).
  QImage CapturarImagemBoleto(double dpi = 96) const;

  // Writes the slip to the file given (the layout chosen by bank); what GerarPDF and the
  // zavik-slip tool use.
  void GravarPDF(const QString& path) const;

  // nullptr puts back the real preview and printer.
  void SetOutput(SlipOutput* output) { output_ = output; }
  SlipOutput& Output() const;

  // The PDF file name GerarPDF uses at the given moment.
  QString NomeArquivoPDF(const QDateTime& at) const;

 private:
  SlipOutput* output_ = nullptr;
  QString printerName_;
};

// Several titles, each on its own page, in one PDF file (a day's slips in one go).
void GravarPDF(const std::vector<const TgbTitulo*>& titulos, const QString& path);

}  // namespace zavik::billing
