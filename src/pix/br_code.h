#pragma once
// BR Code: the text of a Pix QR code, as the Central Bank's BR Code manual lays it out
// (EMV merchant-presented QR: two-digit id, two-digit length, value; templates nested the
// same way; CRC16/CCITT-FALSE last). No network and no Qt GUI: the bank-slip layouts call
// this to get the QR text of a slip.
//
//   pix::BrCodeMerchant merchant{"Fulano de Tal", "BRASILIA"};
//   QString code = pix::buildStaticBrCode(merchant, key, {}, {}, 10.50);
//   pix::BrCodeReading read = pix::readBrCode(code);   // read.crcOk, read.value("26.01")
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <stdexcept>

namespace zavik::pix {

class BrCodeError : public std::runtime_error {
 public:
  explicit BrCodeError(const QString& text);
};

struct BrCodeMerchant {
  QString name = {};        // cut to 25 characters, accents removed
  QString city = {};        // cut to 15 characters, accents removed
  QString postalCode = {};  // digits kept; left out when empty
  int categoryCode = 0;  // MCC; 0 is written "0000"
};

// Static code (reusable): Pix key in 26-01, optional free text in 26-02, amount when
// greater than 0 (two decimals), txid in 62-05 ("***" when empty; else 1 to 25 letters and
// digits). Throws BrCodeError when a field cannot fit the manual's limits.
QString buildStaticBrCode(const BrCodeMerchant& merchant, const QString& key, const QString& info,
                          const QString& txid, double amount);

// Dynamic code (the payer's bank fetches the charge at the URL): point of initiation 12,
// URL in 26-25 without its scheme, amount when greater than 0, and 62-05 "***", as the
// manual asks of a dynamic code (its transaction id travels in the payload behind the URL).
QString buildDynamicBrCode(const BrCodeMerchant& merchant, const QString& url, double amount);

// One data object of a code; templates (26 to 51, 62, 80 to 99) carry their children.
struct BrCodeObject {
  QString id;
  QString value;
  QList<BrCodeObject> children;
};

struct BrCodeReading {
  QList<BrCodeObject> objects;
  QString error;          // empty when the text splits into objects to its end
  QString crcStored;      // the value of object 63
  QString crcComputed;    // what it should be
  bool crcOk = false;     // present, last, and equal (case-insensitive)

  bool wellFormed() const { return error.isEmpty(); }
  // Value by id path: "59", "26.01", "62.05"; null when absent.
  QString value(QStringView path) const;
  bool isDynamic() const { return !value(u"26.25").isNull(); }
};

BrCodeReading readBrCode(const QString& code);

// CRC-16/CCITT-FALSE (poly 0x1021, start 0xFFFF, no reflection, no final xor).
quint16 crc16CcittFalse(QByteArrayView data);

// Trimmed, accents removed, characters outside printable ASCII dropped, cut to maxLength.
QString brCodeText(const QString& text, int maxLength);

// Amount as the code writes it: "." and two decimals ("10.50").
QString brCodeAmount(double amount);

}  // namespace zavik::pix
