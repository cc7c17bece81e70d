#pragma once
// Reading a PDF the program wrote back through poppler's tools (pdftotext, pdfinfo,
// pdffonts, pdfimages, pdftoppm), as a user's viewer would see it.
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace zavik::test {

// A word as pdftotext places it, in points from the page's top left corner.
struct PdfWord {
  int page = 0;  // from 1
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The output of a tool that must succeed (a failure fails the test and gives nothing).
QByteArray runTool(const QString& program, const QStringList& arguments);

// The text of each page, laid out as on paper (pdftotext -layout).
QStringList pdfPages(const QString& path);
// All pages' text in one, laid out as on paper.
QString pdfText(const QString& path);
int pdfPageCount(const QString& path);
// The size of the first page in points.
QSizeF pdfPageSize(const QString& path);
std::vector<PdfWord> pdfWords(const QString& path);
// The words with this text, in reading order.
std::vector<PdfWord> findWords(const std::vector<PdfWord>& words, const QString& text);
// Lines of pdffonts after its heading: name, type, encoding, embedded, subset, ...
QStringList pdfFonts(const QString& path);
// How many pictures the file holds (pdfimages -list).
int pdfImageCount(const QString& path);
// One page rendered at the given resolution.
QImage pdfPageImage(const QString& path, int page, int dpi);

}  // namespace zavik::test
