/*
 * Builds the standard report frame in the constructor: page settings, a page header band with
 * logo, title and a rule, and a page footer band with a rule, the system text, the issue date and
 * the page number. The two anonymous helpers give footer labels and full-width rules their shared
 * top and font size. The logo is not loaded while the report is built. The report's BeforePrint
 * and the header band's BeforePrint both call LoadLogo, and the image's tag lets only the first
 * call fetch the picture through LogoSource.
 */
#include "forms/listing/relatorio_default5.h"

#include "session/database_routines.h"

#include <QCoreApplication>

namespace zavik::forms {

namespace {

// Used by every footer label and by both system-data fields, so the footer texts share one size.
constexpr double kFooterFontSize = 10;

// Adds a label to the band at the given left, with the footer's fixed top of 12 and font size;
// callers set alignment afterwards.
report::Label* footerLabel(report::Band* band, const char* name, const QString& caption, double left) {
  auto* label = band->Add<report::Label>(QLatin1String(name));
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(12);
  label->SetFontSize(kFooterFontSize);
  return label;
}

// A rule one unit high across the band, its width read from the band at the time of the call.
report::Shape* lineAcross(report::Band* band, const char* name, double top) {
  auto* line = band->Add<report::Shape>(QLatin1String(name));
  line->SetKind(report::ShapeKind::HorizontalLine);
  line->SetBounds(0, top, band->Width(), 1);
  return line;
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() {
  SetName(QStringLiteral("F_Relatorio_Default5"));
  SetTitle(QCoreApplication::translate("TF_Relatorio_Default5", "Visualização"));
  Page().SetPaper(report::Paper::A4);
  Page().SetOrientation(report::Orientation::Portrait);
  Page().SetMargins(10);
  SetPrintIfEmpty(true);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  // Held as a function so a caller can replace where the logo comes from before printing; LoadLogo
  // calls it at most once while the image tag stays set.
  LogoSource = [] { return session::LogotipoEmpresa(); };

  QRBand2 = AddBand(report::BandKind::PageHeader);
  QRBand2->SetName(QStringLiteral("QRBand2"));
  QRBand2->SetHeight(56);
  QRImage1 = QRBand2->Add<report::Image>(QStringLiteral("QRImage1"));
  QRImage1->SetBounds(4, 2, 145, 47);
  QRImage1->SetFit(report::ImageFit::Stretch);
  QRLabel1 = QRBand2->Add<report::Label>(QStringLiteral("QRLabel1"));
  QRLabel1->SetCaption(QCoreApplication::translate("TF_Relatorio_Default5", "Título do Relatório"));
  QRLabel1->SetAlignment(report::Alignment::Right);
  // PlaceTitle sizes the title from QRBand2->Width(), so it needs the header band and the label to
  // exist already.
  PlaceTitle();
  QRLabel1->SetFontSize(14);
  QRLabel1->SetTop(26);
  QRShape2 = lineAcross(QRBand2, "QRShape2", 49);

  QRBand4 = AddBand(report::BandKind::PageFooter);
  QRBand4->SetName(QStringLiteral("QRBand4"));
  QRBand4->SetHeight(33);
  ShapeRodape = lineAcross(QRBand4, "ShapeRodape", 4);
  QRLabel4 = footerLabel(QRBand4, "QRLabel4", QStringLiteral(" ZAVIK - Sistemas Corporativos"), 0);
  QRLabel4->SetAlignToBand(true);
  // The left offsets 388, 446 and 624 are portrait positions; TF_Listagem5 moves footer texts by
  // kLandscapeShift when the page turns.
  QRLabel5 = footerLabel(QRBand4, "QRLabel5", QCoreApplication::translate("TF_Relatorio_Default5", "Emissão:"), 388);
  QRSysData1 = QRBand4->Add<report::SysData>(QStringLiteral("QRSysData1"));
  QRSysData1->SetKind(report::SysDataKind::DateTime);
  QRSysData1->SetLeft(446);
  QRSysData1->SetTop(12);
  QRSysData1->SetFontSize(kFooterFontSize);
  QRLabel6 = footerLabel(QRBand4, "QRLabel6", QCoreApplication::translate("TF_Relatorio_Default5", "Página:"), 624);
  QRSysData2 = QRBand4->Add<report::SysData>(QStringLiteral("QRSysData2"));
  QRSysData2->SetKind(report::SysDataKind::PageNumber);
  QRSysData2->SetAlignment(report::Alignment::Right);
  QRSysData2->SetAlignToBand(true);
  QRSysData2->SetTop(12);
  QRSysData2->SetFontSize(kFooterFontSize);

  // Both hooks call LoadLogo; whichever runs first loads the picture, and the tag check makes
  // every later call return at once.
  BeforePrint = [this](report::Report&) { LoadLogo(); };
  QRBand2->BeforePrint = [this](report::Band&, bool&) { LoadLogo(); };
}

// The title fills the band beside the logo and ends a little before the band's edge: its
// last letter is never cut, whatever resolution the preview or the printer draws it at.
void TF_Relatorio_Default5::PlaceTitle() {
  // With a header band 750 wide, the title runs from 160 to 744: width 750 - 160 - 6 = 584.
  constexpr double kBesideLogo = 160;
  constexpr double kRightInset = 6;
  QRLabel1->SetAlignToBand(false);
  QRLabel1->SetAutoSize(false);
  QRLabel1->SetLeft(kBesideLogo);
  QRLabel1->SetWidth(QRBand2->Width() - kBesideLogo - kRightInset);
  QRLabel1->SetHeight(24);
}

void TF_Relatorio_Default5::LoadLogo() {
  // A disabled image is never loaded, and tag 0 means no attempt yet. The tag is set before the
  // attempt, so a source that throws or returns null is not tried again on later pages.
  if (!QRImage1->Enabled() || QRImage1->Tag() != 0) return;
  QRImage1->SetTag(1);
  try {
    if (const std::unique_ptr<QImage> logo = LogoSource ? LogoSource() : nullptr) QRImage1->SetPicture(*logo);
  } catch (const std::exception&) {
    // The report prints without the logo.
  }
}

}  // namespace zavik::forms
