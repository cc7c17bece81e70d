#pragma once
// The four print layouts of a bank slip, each an A4 page of four sections, top to bottom:
//
//   QRBandComprovanteEntrega  delivery receipt (printed when ImprimeComprovanteEntrega is aSim)
//   QRSubDetail1              payer's receipt, instructions txtInstrucoes
//   QRFichaRegistro           registration form, instructions txtInstrucoes2 (when tSim)
//   bandDetalhe               compensation form: txtLinhaDigitavel3, txtInstrucoes3, imgCodigoBarras3
//
// TBoleto serves every bank without a layout of its own and is the only one that prints the
// Pix QR code (ImgQRCode, ImgQRCode2, ImgQRCode3, at the right of each instructions memo);
// TBoleto104 is CAIXA's, TBoleto021 Banestes', TBoletoSemRegistro HSBC's unregistered
// collection. Positions are report units (a pixel at 96 dpi); the band is 718 wide.
#include "billing/titulo.h"
#include "platform/report/report.h"

#include <memory>

namespace zavik::billing {

enum class LayoutKind { Boleto, Boleto104, Boleto021, BoletoSemRegistro };

// Bank 399 outside registered collection → TBoletoSemRegistro; 104 → TBoleto104;
// 021 → TBoleto021; any other → TBoleto.
LayoutKind layoutFor(const TgbTitulo& titulo);

// The instructions memo's width and font size with and without the QR code beside it.
inline constexpr double kInstructionsWidth = 502;
inline constexpr double kInstructionsFontSize = 7;
inline constexpr double kInstructionsWidthBesideQr = 368;
inline constexpr double kInstructionsFontSizeBesideQr = 6;

class BoletoLayout {
 public:
  virtual ~BoletoLayout();
  BoletoLayout(const BoletoLayout&) = delete;
  BoletoLayout& operator=(const BoletoLayout&) = delete;

  LayoutKind Kind() const { return kind_; }
  report::Report& Report() { return report_; }

  // Fills every section from the title. Every number is computed before anything is
  // filled, so a title that cannot make a correct bar code leaves the layout untouched.
  void Preencher(const TgbTitulo& titulo);

  report::Band* QRBandComprovanteEntrega = nullptr;
  report::Band* QRSubDetail1 = nullptr;
  report::Band* QRFichaRegistro = nullptr;
  report::Band* bandDetalhe = nullptr;
  report::Memo* txtInstrucoes = nullptr;
  report::Memo* txtInstrucoes2 = nullptr;
  report::Memo* txtInstrucoes3 = nullptr;
  report::Label* txtLinhaDigitavel3 = nullptr;
  report::Image* imgCodigoBarras3 = nullptr;

  // A printed text by name ("txtNossoNumero3"); nullptr when there is none.
  report::Label* Text(const QString& name) const;

 protected:
  BoletoLayout(LayoutKind kind, const QString& name);

  // What a layout computes before filling; may throw, and nothing is filled then.
  virtual void prepare(const TgbTitulo& titulo);
  // What a layout fills differently, called after the common filling.
  virtual void fillBank(const TgbTitulo& titulo);
  // Whether the compensation band draws the bar code again just before it prints.
  virtual bool repaintsBarcode() const { return true; }

  void setText(const QString& name, const QString& text);
  void setCaption(const QString& name, const QString& caption);

 private:
  void build();
  void buildDeliveryReceipt();
  void buildPayerReceipt(report::Band* band, const QString& suffix, const QString& title, double top);
  void buildCompensationForm();
  void fillLogo(const TgbTitulo& titulo, const QString& bankCode);

  LayoutKind kind_;
  report::Report report_;
  QString barcode_;
};

class TBoleto : public BoletoLayout {
 public:
  TBoleto();
  report::Image* ImgQRCode = nullptr;
  report::Image* ImgQRCode2 = nullptr;
  report::Image* ImgQRCode3 = nullptr;

 protected:
  void prepare(const TgbTitulo& titulo) override;
  void fillBank(const TgbTitulo& titulo) override;

 private:
  QImage qrPicture_;
};

class TBoleto104 : public BoletoLayout {
 public:
  TBoleto104();

 protected:
  void fillBank(const TgbTitulo& titulo) override;
};

class TBoleto021 : public BoletoLayout {
 public:
  TBoleto021();

 protected:
  void fillBank(const TgbTitulo& titulo) override;
};

class TBoletoSemRegistro : public BoletoLayout {
 public:
  TBoletoSemRegistro();

 protected:
  void fillBank(const TgbTitulo& titulo) override;
  bool repaintsBarcode() const override { return false; }
};

std::unique_ptr<BoletoLayout> createLayout(LayoutKind kind);

}  // namespace zavik::billing
