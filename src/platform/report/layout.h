#pragma once
// Internal: a report laid out into pages. Each page holds the bands it prints, at their
// places, with the drawings of their printables as they were on the record printed.
#include "platform/report/canvas.h"
#include "platform/report/page_setup.h"

#include <QColor>
#include <QDateTime>

#include <vector>

namespace zavik::report {
class Report;
}

namespace zavik::report::detail {

struct PlacedDrawing {
  double shift = 0;  // down, after printables above it grew
  Drawing drawing;
};

struct PlacedBand {
  double top = 0;
  double height = 0;
  double width = 0;
  QColor color;
  std::vector<PlacedDrawing> drawings;
};

struct PreparedPage {
  std::vector<PlacedBand> bands;
};

struct PreparedReport {
  PageSetup page;
  QString title;
  QDateTime printedAt;
  std::vector<PreparedPage> pages;
};

// Runs the report's events and reads its data set.
PreparedReport LayOut(Report& report, const QDateTime& printedAt);

void PaintPage(QPainter& painter, const PreparedReport& report, int pageIndex);

}  // namespace zavik::report::detail
