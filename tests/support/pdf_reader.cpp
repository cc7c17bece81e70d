/*
 * Runs poppler's command-line tools on a PDF and parses what they print on standard output. Every
 * reader goes through runTool, which turns a failed, crashed or timed-out tool into a test failure
 * and empty bytes, so each parser then yields empty text, zero counts or a null size or image
 * instead of throwing. Page count and size both come from one parse of pdfinfo's "Key: value"
 * lines.
 */
#include "pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace zavik::test {

QByteArray runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished also returns false when the program cannot be started, and it allows 60
  // seconds; a nonzero exit code counts as failure as well.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " failed: "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput();
}

QStringList pdfPages(const QString& path) {
  // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B", "" and the empty
  // last piece is dropped; empty output gives no pages.
  QStringList pages = pdfText(path).split(u'\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString pdfText(const QString& path) {
  return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

namespace {

QString pdfInfoLine(const QString& path, const QString& key) {
  const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {path}));
  // Takes the first line that starts with the key and a colon, so "Pages:      3" gives "3"; a
  // missing key gives empty text, which pdfPageCount reads as 0.
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(key + u':')) return line.mid(key.size() + 1).trimmed();
  return {};
}

}  // namespace

int pdfPageCount(const QString& path) { return pdfInfoLine(path, QStringLiteral("Pages")).toInt(); }

QSizeF pdfPageSize(const QString& path) {
  // "595.276 x 841.89 pts (A4)"
  static const QRegularExpression size(QStringLiteral(R"(^([\d.]+) x ([\d.]+) pts)"));
  const auto match = size.match(pdfInfoLine(path, QStringLiteral("Page size")));
  // "595.276 x 841.89 pts (A4)" gives QSizeF(595.276, 841.89); no match gives an empty QSizeF.
  return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

std::vector<PdfWord> pdfWords(const QString& path) {
  QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
  std::vector<PdfWord> words;
  int page = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Pages are counted as their elements open, so each word gets the number of the page that
    // encloses it, from 1.
    if (xml.name() == u"page") ++page;
    if (xml.name() != u"word") continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    PdfWord word;
    word.page = page;
    word.xMin = attributes.value(QStringLiteral("xMin")).toDouble();
    word.yMin = attributes.value(QStringLiteral("yMin")).toDouble();
    word.xMax = attributes.value(QStringLiteral("xMax")).toDouble();
    word.yMax = attributes.value(QStringLiteral("yMax")).toDouble();
    // readElementText consumes the word up to its closing tag, so the loop resumes after it.
    word.text = xml.readElementText();
    words.push_back(word);
  }
  return words;
}

std::vector<PdfWord> findWords(const std::vector<PdfWord>& words, const QString& text) {
  std::vector<PdfWord> found;
  for (const PdfWord& word : words)
    if (word.text == text) found.push_back(word);
  return found;
}

QStringList pdfFonts(const QString& path) {
  QStringList lines = QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {path})).split(u'\n', Qt::SkipEmptyParts);
  return lines.mid(2);  // heading and rule
}

int pdfImageCount(const QString& path) {
  const QStringList lines =
      QString::fromUtf8(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})).split(u'\n', Qt::SkipEmptyParts);
  // With five lines, three images; empty output gives max(0, -2), which is 0.
  return std::max<int>(0, static_cast<int>(lines.size()) - 2);  // after the two heading lines
}

QImage pdfPageImage(const QString& path, int page, int dpi) {
  const QByteArray png = runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                              QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                              QString::number(page), path});
  // A failed run gives a null image; RGB32 gives every rendered page the same pixel format for
  // comparison.
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

}  // namespace zavik::test
