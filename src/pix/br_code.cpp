/*
 * Builds and reads Pix BR Code texts as flat strings of id-length-value objects. object() writes
 * each field, header() and merchantPart() assemble the parts shared by static and dynamic codes,
 * and finish() appends object 63 with a CRC over everything before it. BrCodeError reports any
 * field that cannot fit. readBrCode() runs the other way: split() cuts the text into objects,
 * nesting into template ids, and the stored CRC is checked against one recomputed with the same
 * table.
 */
#include "pix/br_code.h"

#include <QRegularExpression>

#include <cmath>

namespace zavik::pix {
namespace {

const QString kGui = QStringLiteral("br.gov.bcb.pix");

[[noreturn]] void fail(const QString& text) { throw BrCodeError(text); }

// Writes the CRC as four upper-case hex digits, most significant nibble first; 0x1D3F becomes
// "1D3F".
QString crcText(quint16 crc) {
  static const char hex[] = "0123456789ABCDEF";
  const char text[4] = {hex[(crc >> 12) & 0xF], hex[(crc >> 8) & 0xF], hex[(crc >> 4) & 0xF], hex[crc & 0xF]};
  return QString::fromLatin1(text, 4);
}

// Table of CRC-16/CCITT-FALSE: one lookup per byte instead of eight shifts.
struct CrcTable {
  quint16 value[256];
  // Built at compile time. Entry b holds the CRC register after feeding byte b through eight shift
  // steps from zero, so crc16CcittFalse needs one lookup per byte.
  constexpr CrcTable() : value() {
    for (int byte = 0; byte < 256; ++byte) {
      quint16 crc = quint16(byte << 8);
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
      value[byte] = crc;
    }
  }
};
constexpr CrcTable kCrcTable;


// Writes the two-character id, the length as exactly two digits, then the value; object("59",
// "FULANO") gives "5906FULANO". Values longer than 99 throw, since the length field has only two
// digits.
QString object(const char* id, const QString& value) {
  const qsizetype n = value.size();
  if (n > 99) fail(QStringLiteral("Campo %1 do BR Code excede 99 caracteres").arg(QLatin1String(id)));
  QString out;
  out.reserve(4 + n);
  out.append(QLatin1String(id, 2));
  out.append(QLatin1Char(char('0' + n / 10)));
  out.append(QLatin1Char(char('0' + n % 10)));
  out.append(value);
  return out;
}

// Keeps only the ASCII digits 0-9 and drops everything else; "70.040-010" becomes "70040010".
QString digitsOf(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  }
  return out;
}

// Every code opens with "000201". A dynamic code also gets "010212"; a static code leaves object
// 01 out.
QString header(const BrCodeMerchant&, bool dynamic) {
  return object("00", QStringLiteral("01")) + (dynamic ? object("01", QStringLiteral("12")) : QString());
}

// Fields go in ascending id order: 52, 53, 54 (only when amount > 0), 58, 59, 60, then 61. Name
// and city are cleaned before the empty check, so a name made only of non-ASCII characters fails
// as not given.
QString merchantPart(const BrCodeMerchant& merchant, double amount) {
  QString name = brCodeText(merchant.name, 25);
  QString city = brCodeText(merchant.city, 15);
  if (name.isEmpty()) fail(QStringLiteral("Nome do Recebedor não informado"));
  if (city.isEmpty()) fail(QStringLiteral("Cidade do Recebedor não informada"));
  if (merchant.categoryCode < 0 || merchant.categoryCode > 9999) fail(QStringLiteral("MCC fora da Faixa, 0100-9999"));
  const QString postal = digitsOf(merchant.postalCode);
  // The category is zero-padded to four digits, so 0 is written "0000" and 742 becomes "0742".
  QString out = object("52", QString::number(merchant.categoryCode).rightJustified(4, QLatin1Char('0'))) +
                object("53", QStringLiteral("986"));
  if (amount > 0) out += object("54", brCodeAmount(amount));
  out += object("58", QStringLiteral("BR")) + object("59", name) + object("60", city);
  // The postal code is left out when it has no digits, and only its first 10 digits are kept.
  if (!postal.isEmpty()) out += object("61", postal.left(10));
  return out;
}

// "6304" is added before the CRC is computed, because the CRC covers its own id and length.
// readBrCode recomputes it over the same span.
QString finish(QString code) {
  code += QStringLiteral("6304");
  return code + crcText(crc16CcittFalse(code.toUtf8()));
}

// Ids whose values are parsed again as nested objects. Any other id keeps its value as plain text.
bool isTemplate(int id) { return (id >= 26 && id <= 51) || id == 62 || (id >= 80 && id <= 99); }

// Splits text into objects; an error names the position where the text stopped making sense.
QString split(QStringView text, int base, QList<BrCodeObject>& out) {
  // base is this level's offset in the whole code, so nested errors report absolute positions.
  // "000201" gives id "00", length 2, value "01", and pos advances by 6.
  int pos = 0;
  while (pos < text.size()) {
    if (pos + 4 > text.size()) return QStringLiteral("objeto incompleto na posição %1").arg(base + pos);
    QStringView id = text.mid(pos, 2);
    bool okId = false, okLength = false;
    int numericId = id.toInt(&okId);
    int length = text.mid(pos + 2, 2).toInt(&okLength);
    // toInt() alone would accept a sign or a space, such as "+1". Requiring a digit in the first
    // place of the id and of the length rejects those.
    if (!okId || !okLength || !id.front().isDigit() || !text[pos + 2].isDigit()) {
      return QStringLiteral("identificador ou tamanho inválido na posição %1").arg(base + pos);
    }
    if (pos + 4 + length > text.size()) {
      return QStringLiteral("objeto %1 na posição %2 passa do fim do código").arg(id.toString()).arg(base + pos);
    }
    BrCodeObject item{id.toString(), text.mid(pos + 4, length).toString(), {}};
    if (isTemplate(numericId)) {
      QList<BrCodeObject> children;
      // A template's children are kept only when its value splits cleanly. Otherwise the item has
      // no children, and the outer split goes on without an error.
      if (split(item.value, base + pos + 4, children).isEmpty()) item.children = children;
    }
    out.append(item);
    pos += 4 + length;
  }
  return {};
}

}  // namespace

BrCodeError::BrCodeError(const QString& text) : std::runtime_error(text.toStdString()) {}

quint16 crc16CcittFalse(QByteArrayView data) {
  quint16 crc = 0xFFFF;
  // Table-driven MSB-first update: the high byte of the register, XORed with the next input byte,
  // selects the table entry, which is XORed into the register shifted left by 8.
  for (char c : data) crc = quint16((crc << 8) ^ kCrcTable.value[((crc >> 8) ^ quint8(c)) & 0xFF]);
  return crc;
}

QString brCodeText(const QString& text, int maxLength) {
  bool plain = true;
  // Pure printable ASCII takes the short path: trimmed and cut, with no normalization.
  for (QChar c : text) plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7F;
  if (plain) return text.trimmed().left(maxLength);
  // NFD splits accented letters into a base letter plus combining marks. The filter below drops
  // the marks, so "São" becomes "Sao".
  const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (QChar c : decomposed) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) out.append(c);  // combining accents and the rest fall out
  }
  return out.trimmed().left(maxLength);
}

// Rounds to cents, then prints two decimals with '.': 10.5 gives "10.50" and 3 gives "3.00".
QString brCodeAmount(double amount) { return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2); }

QString buildStaticBrCode(const BrCodeMerchant& merchant, const QString& key, const QString& info,
                          const QString& txid, double amount) {
  const QString cleanKey = key.trimmed();
  if (cleanKey.isEmpty()) fail(QStringLiteral("Chave Pix não informada"));
  // The GUI object takes 18 characters and the key object adds 4, so 77 is the longest key that
  // keeps template 26 within 99.
  if (cleanKey.size() > 77) fail(QStringLiteral("Chave Pix inválida"));
  const QString cleanInfo = brCodeText(info, 99);
  // A blank txid becomes "***". Any other txid must be 1 to 25 ASCII letters or digits.
  const QString reference = txid.trimmed().isEmpty() ? QStringLiteral("***") : txid.trimmed();
  static const QRegularExpression txidPattern(QStringLiteral("^[A-Za-z0-9]{1,25}$"));
  if (reference != QLatin1String("***") && !txidPattern.match(reference).hasMatch()) {
    fail(QStringLiteral("TxId inválido para QR Code estático (1 a 25 letras e dígitos): %1").arg(reference));
  }
  QString account = object("00", kGui) + object("01", cleanKey);
  if (!cleanInfo.isEmpty()) account += object("02", cleanInfo);
  // With free text added, the account can pass 99 even when the key alone fits, so the whole
  // template is checked here.
  if (account.size() > 99) fail(QStringLiteral("Chave Pix e informação adicional excedem 99 caracteres no BR Code"));
  return finish(header(merchant, false) + object("26", account) + merchantPart(merchant, amount) +
                object("62", object("05", reference)));
}

QString buildDynamicBrCode(const BrCodeMerchant& merchant, const QString& url, double amount) {
  QString location = url.trimmed();
  for (QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
    if (location.startsWith(scheme, Qt::CaseInsensitive)) location.remove(0, scheme.size());
  }
  if (location.isEmpty()) fail(QStringLiteral("URL do QR Code dinâmico não informada"));
  // The same 99-character budget applies as for the static key: 18 + 4 + 77.
  if (location.size() > 77) fail(QStringLiteral("URL do QR Code dinâmico excede 77 caracteres: %1").arg(location));
  return finish(header(merchant, true) + object("26", object("00", kGui) + object("25", location)) +
                merchantPart(merchant, amount) + object("62", object("05", QStringLiteral("***"))));
}

// Walks the dotted path one level at a time, taking the first object with a matching id. For
// "26.01", it finds 26 at the top, then 01 among its children. A missing id returns a null
// QString.
QString BrCodeReading::value(QStringView path) const {
  const QList<BrCodeObject>* level = &objects;
  const auto parts = path.split(u'.');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const BrCodeObject* found = nullptr;
    for (const BrCodeObject& o : *level) {
      if (o.id == parts[i]) {
        found = &o;
        break;
      }
    }
    if (!found) return {};
    if (i + 1 == parts.size()) return found->value;
    level = &found->children;
  }
  return {};
}

BrCodeReading readBrCode(const QString& code) {
  BrCodeReading reading;
  const QString text = code.trimmed();
  reading.error = split(text, 0, reading.objects);
  // Checks that the first object is 00 only when splitting raised no error, so the first error
  // found is the one kept.
  if (!reading.objects.isEmpty() && reading.objects.first().id != QLatin1String("00")) {
    if (reading.error.isEmpty()) reading.error = QStringLiteral("o código não começa pelo objeto 00");
  }
  // A valid code ends in "6304" plus four hex digits, so the CRC object starts 8 characters before
  // the end. With 100 characters, crcAt is 92, and the CRC is recomputed over the first 96.
  const int crcAt = int(text.size()) - 8;
  if (reading.error.isEmpty() && !reading.objects.isEmpty() && reading.objects.last().id == QLatin1String("63") &&
      crcAt >= 0 && text.mid(crcAt, 4) == QLatin1String("6304")) {
    reading.crcStored = reading.objects.last().value;
    reading.crcComputed = crcText(crc16CcittFalse(QStringView(text).left(crcAt + 4).toUtf8()));
    // The CRC is compared ignoring letter case, so a stored "1d3f" matches a computed "1D3F".
    // crcOk stays false when object 63 is missing, out of place, or the text has an error.
    reading.crcOk = reading.crcStored.compare(reading.crcComputed, Qt::CaseInsensitive) == 0;
  }
  return reading;
}

}  // namespace zavik::pix
