#include "tools/zavik-pix/qr_picture.h"

#include <zint.h>

#include <cstring>

#include <memory>
#include <stdexcept>
#include <string>

namespace zavik::pix {
namespace {

struct SymbolFree {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

QImage qrPicture(const QString& text, int moduleSize) {
  std::unique_ptr<zint_symbol, SymbolFree> symbol(ZBarcode_Create());
  if (!symbol) throw std::runtime_error("zint: out of memory");
  symbol->symbology = BARCODE_QRCODE;
  symbol->option_1 = 2;  // error correction M, as payment QR codes usually carry
  symbol->input_mode = DATA_MODE;  // the bytes of the UTF-8 text, as payers' apps read them
  symbol->scale = float(moduleSize) / 2.0f;  // zint draws a module 2 pixels wide at scale 1
  symbol->whitespace_width = 4;
  symbol->whitespace_height = 4;
  const QByteArray data = text.toUtf8();
  const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
  if (status >= ZINT_ERROR) throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
  if (ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR) throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
  QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
  for (int y = 0; y < symbol->bitmap_height; ++y) {
    memcpy(image.scanLine(y), symbol->bitmap + size_t(y) * size_t(symbol->bitmap_width) * 3, size_t(symbol->bitmap_width) * 3);
  }
  return image;
}

}  // namespace zavik::pix
