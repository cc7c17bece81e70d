#pragma once
// Titles of the banks' worked examples, and reading a slip back as a person's scanner would:
// the PDF page rendered (pdftoppm) and its symbols decoded (zbarimg).
#include "billing/titulo.h"

#include "support/qt_printers.h"

#include <QString>
#include <QStringList>

namespace zavik::billing::testing {

// A complete title of bank 237 (the Bradesco example of the FEBRABAN notes): agência 1100,
// carteira 06, nosso número 789, conta 0102003, due 2016-06-16, R$ 289,90.
TgbTitulo bradescoTitle();

// The BCB manual's static BR Code (CRC 1D3D).
QString staticBrCode();

// True when the text reads as a BR Code to its end with its CRC right (the Pix client's reader).
bool brCodeCrcIsValid(const QString& payload);

// The symbols zbarimg finds on a page of the PDF rendered at the resolution given, as
// "I2/5:digits" and "QR-Code:text".
QStringList decodedSymbols(const QString& pdfPath, int page = 1, int dpi = 300);
QStringList decodedSymbols(const QImage& image);

}  // namespace zavik::billing::testing
