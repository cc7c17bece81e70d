#pragma once
// A QR code picture of a text (libzint), written as PNG.
#include <QImage>
#include <QString>

namespace zavik::pix {

// The QR code of text with error correction level M, each module `moduleSize` pixels,
// with the four-module quiet zone. Throws std::runtime_error with zint's message.
QImage qrPicture(const QString& text, int moduleSize = 8);

}  // namespace zavik::pix
