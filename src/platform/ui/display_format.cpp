#include "platform/ui/display_format.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace zavik::ui {

namespace {

// A finite decimal: value = 0.digits * 10^pointPosition, digits without leading zeros.
struct Decimal {
  bool negative = false;
  QString digits;
  int pointPosition = 0;

  bool isZero() const { return digits.isEmpty(); }
};

void normalize(Decimal& number) {
  qsizetype leading = 0;
  while (leading < number.digits.size() && number.digits.at(leading) == u'0') ++leading;
  number.digits.remove(0, leading);
  number.pointPosition -= int(leading);
  while (number.digits.endsWith(u'0')) number.digits.chop(1);
  if (number.digits.isEmpty()) {
    number.negative = false;
    number.pointPosition = 0;
  }
}

std::optional<Decimal> parseDecimal(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
  const auto match = pattern.match(text);
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) return std::nullopt;
  Decimal number;
  number.negative = match.captured(1) == u"-";
  number.digits = match.captured(2) + match.captured(3);
  number.pointPosition = int(match.captured(2).size()) + match.captured(4).toInt();
  normalize(number);
  return number;
}

Decimal decimalOf(double value) {
  // Fifteen significant digits: the value as it was written, not its binary expansion.
  return *parseDecimal(QString::number(value, 'g', 15));
}

// Rounds half away from zero to `decimals` places after the point.
Decimal rounded(Decimal number, int decimals) {
  if (number.isZero()) return number;
  int cut = number.pointPosition + decimals;
  if (cut >= number.digits.size()) return number;
  if (cut < 0) {
    Decimal zero;
    return zero;
  }
  const bool roundUp = number.digits.at(cut) >= u'5';
  number.digits.truncate(cut);
  if (roundUp) {
    int i = cut - 1;
    while (i >= 0 && number.digits.at(i) == u'9') {
      number.digits[i] = u'0';
      --i;
    }
    if (i >= 0) {
      number.digits[i] = QChar(number.digits.at(i).unicode() + 1);
    } else {
      number.digits.prepend(u'1');
      ++number.pointPosition;
    }
  }
  normalize(number);
  return number;
}

QString integerDigits(const Decimal& number) {
  if (number.pointPosition <= 0) return {};
  QString digits = number.digits.left(number.pointPosition);
  return digits.leftJustified(number.pointPosition, u'0');
}

QString fractionDigits(const Decimal& number) {
  if (number.pointPosition >= number.digits.size()) return {};
  if (number.pointPosition >= 0) return number.digits.mid(number.pointPosition);
  return QString(-number.pointPosition, u'0') + number.digits;
}

// One section of a number pattern, read once.
struct Section {
  enum class Kind { Digit, Point, Literal };
  struct Token {
    Kind kind;
    QString text;  // "0" or "#" for a digit; the literal text
    bool inFraction = false;
  };
  QList<Token> tokens;
  bool thousands = false;
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0;
  int minimumIntegerDigits = 0;
  int minimumFractionDigits = 0;
  bool hasPoint = false;
};

QStringList splitSections(const QString& pattern) {
  QStringList sections{QString()};
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u';') {
      sections.append(QString());
      continue;
    }
    sections.last().append(c);
  }
  return sections;
}

Section readSection(const QString& text) {
  Section section;
  bool inFraction = false;
  int firstIntegerZero = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'0' || c == u'#') {
      section.tokens.append({Section::Kind::Digit, QString(c), inFraction});
      if (inFraction) {
        ++section.fractionPlaceholders;
        if (c == u'0') section.minimumFractionDigits = section.fractionPlaceholders;
      } else {
        if (c == u'0' && firstIntegerZero < 0) firstIntegerZero = section.integerPlaceholders;
        ++section.integerPlaceholders;
      }
    } else if (c == u'.') {
      if (!inFraction) section.tokens.append({Section::Kind::Point, {}, false});
      inFraction = true;  // a later "." is ignored
      section.hasPoint = true;
    } else if (c == u',') {
      section.thousands = true;
    } else if (c == u'\'' || c == u'"') {
      const qsizetype end = text.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? text.size() : end;
      section.tokens.append({Section::Kind::Literal, text.mid(i + 1, stop - i - 1), inFraction});
      i = stop;
    } else {
      section.tokens.append({Section::Kind::Literal, QString(c), inFraction});
    }
  }
  if (firstIntegerZero >= 0) section.minimumIntegerDigits = section.integerPlaceholders - firstIntegerZero;
  return section;
}

class SectionWriter {
 public:
  SectionWriter(const Section& section, const Decimal& number) : section_(section) {
    integer_ = integerDigits(number);
    if (integer_.size() < section.minimumIntegerDigits)
      integer_ = integer_.rightJustified(section.minimumIntegerDigits, u'0');
    fraction_ = fractionDigits(number).leftJustified(section.minimumFractionDigits, u'0');
  }

  QString write() {
    for (const Section::Token& token : section_.tokens) {
      switch (token.kind) {
        case Section::Kind::Digit: token.inFraction ? writeFractionDigit() : writeIntegerPlaceholder(); break;
        case Section::Kind::Point: writePoint(); break;
        case Section::Kind::Literal: out_ += token.text; break;
      }
    }
    return out_;
  }

 private:
  void writeIntegerDigit(int position) {  // position counted from the right, from 0
    out_ += integer_.at(integer_.size() - 1 - position);
    if (section_.thousands && position > 0 && position % 3 == 0) out_ += kThousandSeparator;
  }

  void writeIntegerPlaceholder() {
    const int position = section_.integerPlaceholders - 1 - integerPlaceholdersSeen_;
    if (integerPlaceholdersSeen_ == 0) {
      // The first placeholder takes every digit the pattern has no room for.
      for (int p = int(integer_.size()) - 1; p >= position; --p) writeIntegerDigit(p);
    } else if (position < integer_.size()) {
      writeIntegerDigit(position);
    }
    ++integerPlaceholdersSeen_;
  }

  void writePoint() {
    if (section_.integerPlaceholders == 0)
      for (int p = int(integer_.size()) - 1; p >= 0; --p) writeIntegerDigit(p);
    if (!fraction_.isEmpty()) out_ += kDecimalSeparator;
  }

  void writeFractionDigit() {
    if (fractionSeen_ < fraction_.size()) out_ += fraction_.at(fractionSeen_);
    ++fractionSeen_;
  }

  const Section& section_;
  QString integer_;
  QString fraction_;
  QString out_;
  int integerPlaceholdersSeen_ = 0;
  int fractionSeen_ = 0;
};

QString generalFormat(const Decimal& number) {
  QString integer = integerDigits(number);
  if (integer.isEmpty()) integer = QStringLiteral("0");
  const QString fraction = fractionDigits(number);
  QString text = number.negative ? QStringLiteral("-") : QString();
  text += integer;
  if (!fraction.isEmpty()) text += kDecimalSeparator + fraction;
  return text;
}

QString formatNumber(const QString& pattern, const Decimal& value) {
  if (pattern.isEmpty()) return generalFormat(value);
  const QStringList sections = splitSections(pattern);
  auto sectionAt = [&](int index) -> std::optional<QString> {
    if (index < sections.size() && !sections.at(index).isEmpty()) return sections.at(index);
    return std::nullopt;
  };

  std::optional<QString> chosen = value.isZero() ? sectionAt(2) : value.negative ? sectionAt(1) : std::nullopt;
  Section section = readSection(chosen.value_or(sections.first()));
  Decimal number = rounded(value, section.fractionPlaceholders);
  if (number.isZero() && !value.isZero()) {
    chosen = sectionAt(2);
    section = readSection(chosen.value_or(sections.first()));
  }
  const bool prefixMinus = value.negative && !number.isZero() && !chosen;
  return (prefixMinus ? QStringLiteral("-") : QString()) + SectionWriter(section, number).write();
}

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QString formatFloat(const QString& pattern, double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  return formatNumber(pattern, decimalOf(value));
}

QString formatDecimalText(const QString& pattern, const QString& decimalText) {
  const auto number = parseDecimal(decimalText);
  if (!number) return decimalText;
  return formatNumber(pattern, *number);
}

QString formatValue(const QString& pattern, const QVariant& value) {
  if (value.isNull() || !value.isValid()) return {};
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return formatFloat(pattern, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return formatDecimalText(pattern, value.toString());
    case QMetaType::QDate: return formatDate(value.toDate());
    case QMetaType::QDateTime: return formatDateTime(value.toDateTime());
    default: return value.toString();
  }
}

QString formatDate(const QDate& date) {
  if (!date.isValid()) return {};
  return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
         QString::number(date.year()).rightJustified(4, u'0');
}

QString formatDateTime(const QDateTime& dateTime) {
  return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dateTime);
}

QString formatDateTime(const QString& pattern, const QDateTime& dateTime) {
  if (!dateTime.isValid()) return {};
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  QString out;
  bool afterHour = false;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern.at(i).toLower();
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern.at(i + run).toLower() == c) ++run;
    if (c == u'\'' || c == u'"') {
      const qsizetype end = pattern.indexOf(pattern.at(i), i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      out += pattern.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    switch (c.unicode()) {
      case u'd': out += run >= 2 ? twoDigits(date.day()) : QString::number(date.day()); break;
      case u'm':
        if (afterHour)
          out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
        else
          out += run >= 2 ? twoDigits(date.month()) : QString::number(date.month());
        break;
      case u'y':
        out += run >= 3 ? QString::number(date.year()).rightJustified(4, u'0') : twoDigits(date.year() % 100);
        break;
      case u'h': out += run >= 2 ? twoDigits(time.hour()) : QString::number(time.hour()); break;
      case u'n': out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute()); break;
      case u's': out += run >= 2 ? twoDigits(time.second()) : QString::number(time.second()); break;
      case u'z':
        out += run >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        break;
      default: out += pattern.mid(i, run); break;
    }
    if (c == u'h') afterHour = true;
    else if (c.isLetter()) afterHour = false;
    i += run;
  }
  return out;
}

QDate parseDate(const QString& text, bool* ok) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{1,2})\s*/\s*(\d{2}|\d{4})\s*$)"));
  static const QRegularExpression blankMask(QStringLiteral(R"(^[\s/]*$)"));
  if (blankMask.match(text).hasMatch()) {
    if (ok) *ok = true;
    return {};
  }
  const auto match = pattern.match(text);
  QDate date;
  if (match.hasMatch()) {
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
  }
  if (ok) *ok = date.isValid();
  return date;
}

QVariant parseNumber(const QString& text, bool* ok) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)"));
  if (text.trimmed().isEmpty()) {
    if (ok) *ok = true;
    return {};
  }
  const auto match = pattern.match(text);
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
    if (ok) *ok = false;
    return {};
  }
  QString plain = match.captured(1) + QString(match.captured(2)).remove(kThousandSeparator);
  if (!match.captured(3).isEmpty()) plain += u'.' + match.captured(3);
  bool converted = false;
  const double value = plain.toDouble(&converted);
  if (ok) *ok = converted;
  return converted ? QVariant(value) : QVariant();
}

}  // namespace zavik::ui
