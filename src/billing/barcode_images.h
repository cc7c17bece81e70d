#pragma once
// The slip's two symbols as pictures, both encoded by libzint: the Interleaved 2 of 5 bar code
// of the 44 digits and the Pix QR code. Each picture holds one pixel per module (narrow bar,
// QR module) in black and white; the layout stretches it to the printed size, without
// smoothing, so every bar keeps its width in modules.
#include <QImage>
#include <QString>

namespace zavik::billing {

// The narrow bar of the slip's bar code: 0.254 mm (1/100 inch). With the wide bars three
// times as wide, the 44 digits take 405 modules, the standard's 103 mm.
inline constexpr double kNarrowBarMillimetres = 0.254;
// Quiet zone on each side of the bar code, in narrow bars (the minimum is 10).
inline constexpr int kBarcodeQuietZone = 10;

// One row of the bar code (a pixel per module, quiet zones included), for a band to stretch
// to the bar height. A BillingError on "CodigoBarras" when the digits are not 44.
QImage interleaved2of5Image(const QString& digits44);

// The QR code of the text: its UTF-8 bytes (no byte-order mark), a quiet zone of one module, one
// pixel per module, black on white. A text that does not fit in a QR code is a BillingError
// on "QrCodePIX.QrCode".
QImage qrCodeImage(const QString& text);

}  // namespace zavik::billing
