// Number display patterns: formatFloat and formatDecimalText of format_settings.h.
//
// Values are handled as decimal digit strings, never as binary fractions: a double is first
// written with 15 significant digits (the value as the user typed or the server sent it), so
// rounding half away from zero gives 2.675 -> 2,68 where the binary 2.67499... would not.
#include "platform/db/format_settings.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace zavik::db {

namespace {

// A finite decimal: value = 0.digits * 10^pointPosition, digits without leading or
// trailing zeros (zero has no digits and is never negative).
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
  static const QRegularExpression pattern(
      QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
    return std::nullopt;
  Decimal number;
  number.negative = match.captured(1) == u"-";
  number.digits = match.captured(2) + match.captured(3);
  number.pointPosition = int(match.captured(2).size()) + match.captured(4).toInt();
  normalize(number);
  return number;
}

Decimal decimalOf(double value) { return *parseDecimal(QString::number(value, 'g', 15)); }

// Rounds half away from zero to `decimals` places after the point.
Decimal rounded(Decimal number, int decimals) {
  if (number.isZero()) return number;
  const int cut = number.pointPosition + decimals;
  if (cut >= number.digits.size()) return number;
  if (cut < 0) return Decimal{};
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
  return number.digits.left(number.pointPosition).leftJustified(number.pointPosition, u'0');
}

QString fractionDigits(const Decimal& number) {
  if (number.pointPosition >= number.digits.size()) return {};
  if (number.pointPosition >= 0) return number.digits.mid(number.pointPosition);
  return QString(-number.pointPosition, u'0') + number.digits;
}

// One section of a pattern, read once into placeholders, the point and literals.
struct Section {
  enum class Kind { Digit, Point, Literal };
  struct Token {
    Kind kind;
    QString text;  // the literal text
    bool inFraction = false;
  };
  QList<Token> tokens;
  bool thousands = false;
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0;
  int minimumIntegerDigits = 0;
  int minimumFractionDigits = 0;
};

// Splits at ";" outside quoted literals; the quotes stay in the section text.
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
      section.tokens.append({Section::Kind::Digit, {}, inFraction});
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
  if (firstIntegerZero >= 0)
    section.minimumIntegerDigits = section.integerPlaceholders - firstIntegerZero;
  return section;
}

// Puts an already rounded magnitude into a section: integer digits right-aligned on their
// placeholders (the first one takes the digits the pattern has no room for), decimals
// left-aligned.
class SectionWriter {
 public:
  SectionWriter(const Section& section, const Decimal& number, const FormatSettings& settings)
      : section_(section), settings_(settings) {
    integer_ = integerDigits(number);
    if (integer_.size() < section.minimumIntegerDigits)
      integer_ = integer_.rightJustified(section.minimumIntegerDigits, u'0');
    fraction_ = fractionDigits(number).leftJustified(section.minimumFractionDigits, u'0');
  }

  QString write() {
    for (const Section::Token& token : section_.tokens) {
      switch (token.kind) {
        case Section::Kind::Digit:
          token.inFraction ? writeFractionDigit() : writeIntegerPlaceholder();
          break;
        case Section::Kind::Point: writePoint(); break;
        case Section::Kind::Literal: out_ += token.text; break;
      }
    }
    return out_;
  }

 private:
  void writeIntegerDigit(int position) {  // position counted from the right, from 0
    out_ += integer_.at(integer_.size() - 1 - position);
    if (section_.thousands && position > 0 && position % 3 == 0) out_ += settings_.thousandSeparator;
  }

  void writeIntegerPlaceholder() {
    const int position = section_.integerPlaceholders - 1 - integerPlaceholdersSeen_;
    if (integerPlaceholdersSeen_ == 0) {
      for (int p = int(integer_.size()) - 1; p >= position; --p) writeIntegerDigit(p);
    } else if (position < integer_.size()) {
      writeIntegerDigit(position);
    }
    ++integerPlaceholdersSeen_;
  }

  void writePoint() {
    if (section_.integerPlaceholders == 0)
      for (int p = int(integer_.size()) - 1; p >= 0; --p) writeIntegerDigit(p);
    if (!fraction_.isEmpty()) out_ += settings_.decimalSeparator;
  }

  void writeFractionDigit() {
    if (fractionSeen_ < fraction_.size()) out_ += fraction_.at(fractionSeen_);
    ++fractionSeen_;
  }

  const Section& section_;
  const FormatSettings& settings_;
  QString integer_;
  QString fraction_;
  QString out_;
  int integerPlaceholdersSeen_ = 0;
  int fractionSeen_ = 0;
};

// Every digit of the decimal, no grouping, no exponent.
QString generalFormat(const Decimal& number, const FormatSettings& settings) {
  QString integer = integerDigits(number);
  if (integer.isEmpty()) integer = QStringLiteral("0");
  const QString fraction = fractionDigits(number);
  QString text = number.negative ? QStringLiteral("-") : QString();
  text += integer;
  if (!fraction.isEmpty()) text += settings.decimalSeparator + fraction;
  return text;
}

// The section is chosen twice: by the value's sign, then again once rounding under the
// chosen section's decimals has shown whether the value still counts as zero.
QString formatNumber(const QString& pattern, const Decimal& value, const FormatSettings& settings) {
  const QStringList sections = splitSections(pattern);
  auto sectionAt = [&](int index) -> std::optional<QString> {
    if (index < sections.size() && !sections.at(index).isEmpty()) return sections.at(index);
    return std::nullopt;
  };

  std::optional<QString> chosen =
      value.isZero() ? sectionAt(2) : value.negative ? sectionAt(1) : std::nullopt;
  Section section = readSection(chosen.value_or(sections.first()));
  const Decimal number = rounded(value, section.fractionPlaceholders);
  if (number.isZero() && !value.isZero()) {
    chosen = sectionAt(2);
    section = readSection(chosen.value_or(sections.first()));
  }
  const bool prefixMinus = value.negative && !number.isZero() && !chosen;
  return (prefixMinus ? QStringLiteral("-") : QString()) +
         SectionWriter(section, number, settings).write();
}

}  // namespace

QString formatFloat(const QString& format, double value, const FormatSettings& settings) {
  if (format.isEmpty() || !std::isfinite(value)) return floatToText(value, settings);
  return formatNumber(format, decimalOf(value), settings);
}

QString formatDecimalText(const QString& format, const QString& decimalText,
                          const FormatSettings& settings) {
  const std::optional<Decimal> number = parseDecimal(decimalText);
  if (!number) return decimalText;
  if (format.isEmpty()) return generalFormat(*number, settings);
  return formatNumber(format, *number, settings);
}

}  // namespace zavik::db
