#pragma once
// The page frame of the library's run-time reports: A4 portrait, 10 mm margins, a page
// header with the company logo and the title, and a page footer with the system line, the
// issue date and the page number, on every page.
#include "platform/report/report.h"

#include <QImage>
#include <functional>
#include <memory>

namespace zavik::forms {

class TF_Relatorio_Default5 : public report::Report {
 public:
  TF_Relatorio_Default5();

  // Loads the company logo into QRImage1 the first time a print or a page header needs it
  // (the image's tag remembers it); a logo that cannot be had leaves the picture empty.
  void LoadLogo();
  // Lays the title out for the page's width (again after the page turned).
  void PlaceTitle();

  // Where the logo comes from (the current company's logo by default).
  std::function<std::unique_ptr<QImage>()> LogoSource;

  report::Band* QRBand2 = nullptr;  // page header
  report::Image* QRImage1 = nullptr;
  report::Label* QRLabel1 = nullptr;  // the title
  report::Shape* QRShape2 = nullptr;
  report::Band* QRBand4 = nullptr;  // page footer
  report::Shape* ShapeRodape = nullptr;
  report::Label* QRLabel4 = nullptr;
  report::Label* QRLabel5 = nullptr;  // "Emissão:"
  report::SysData* QRSysData1 = nullptr;
  report::Label* QRLabel6 = nullptr;  // "Página:"
  report::SysData* QRSysData2 = nullptr;
};

}  // namespace zavik::forms
