#include "billing/barcode_images.h"

#include "billing/barcode.h"
#include "billing/billing_error.h"

#include <zint.h>

#include <memory>

namespace zavik::billing {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol newSymbol(int symbology) {
  Symbol symbol(ZBarcode_Create());
  if (!symbol) throw std::bad_alloc();
  symbol->symbology = symbology;
  symbol->show_hrt = 0;
  // zint's raster has 2 pixels per module at scale 1: half gives one pixel per module.
  symbol->scale = 0.5f;
  return symbol;
}

// zint's RGB raster (black modules on white) as a one-bit picture.
QImage monochrome(const zint_symbol& symbol, int rows) {
  QImage image(symbol.bitmap_width, rows, QImage::Format_Mono);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = symbol.bitmap + static_cast<size_t>(y) * symbol.bitmap_width * 3;
    for (int x = 0; x < symbol.bitmap_width; ++x) image.setPixel(x, y, row[x * 3] < 128 ? 1 : 0);
  }
  return image;
}

QString zintMessage(const zint_symbol& symbol) { return QString::fromUtf8(symbol.errtxt); }

}  // namespace

QImage interleaved2of5Image(const QString& digits44) {
  if (digits44.size() != 44 || !isDigits(digits44))
    fail(QStringLiteral("CodigoBarras"), QStringLiteral("O código de barras deve ter 44 dígitos: \"%1\".").arg(digits44));
  Symbol symbol = newSymbol(BARCODE_C25INTER);
  symbol->whitespace_width = kBarcodeQuietZone;
  symbol->height = 1;
  const QByteArray data = digits44.toLatin1();
  const int status = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                static_cast<int>(data.size()), 0);
  if (status >= ZINT_ERROR)
    fail(QStringLiteral("CodigoBarras"), QStringLiteral("O código de barras não pôde ser desenhado: %1").arg(zintMessage(*symbol)));
  return monochrome(*symbol, 1);
}

QImage qrCodeImage(const QString& text) {
  Symbol symbol = newSymbol(BARCODE_QRCODE);
  symbol->whitespace_width = 1;
  symbol->whitespace_height = 1;
  // The BR Code's own bytes, with no byte-order mark in front: a reader hands the payer's
  // app whatever precedes "000201", and a mark there garbles the payload in common readers.
  // zint keeps ASCII as it is and marks any other text as UTF-8 with an ECI.
  symbol->input_mode = UNICODE_MODE;
  const QByteArray data = text.toUtf8();
  const int status = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                static_cast<int>(data.size()), 0);
  if (status >= ZINT_ERROR)
    fail(QStringLiteral("QrCodePIX.QrCode"), QStringLiteral("O texto do QR Code (%1 caracteres) não cabe num QR Code: %2")
                                                 .arg(text.size())
                                                 .arg(zintMessage(*symbol)));
  return monochrome(*symbol, symbol->bitmap_height);
}

}  // namespace zavik::billing
