/*
 * Lists the accounting inconsistencies recorded on the server in
 * zavik_fis.inconsistencia_contabilizacao, both in a grid and in a printable report. The
 * constructor builds the query, ordered by date and species, and opens it at once. One data source
 * feeds both the grid and the report's pipeline, so both show the same rows in the same order.
 * FormCreate stores the company name and the period as strings, and the report's BeforePrint hook
 * copies them into the header labels just before each print. The Imprime button prints to Printer
 * when the form has one, else through the report's own Print().
 */
#include "forms/erro/processar_contabilizacao_inconsistencia.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/speed_button.h"
#include "session/database_routines.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace zavik::forms {
using namespace session;  // the data module and the utility routines

namespace {

constexpr double kMarginMm = 6.35;
constexpr double kBottomMarginMm = 19.05;
constexpr double kHeadingFontSize = 8;
constexpr double kDetailFontSize = 8;

// Where each column of the report starts and how wide it is, in units.
struct ReportColumn {
  // heading is only a translation key, translated when the header is built; field names both the
  // column the detail text reads and the heading label.
  const char* heading;
  const char* field;
  double left;
  // A width of 0 means the text runs from left to the detail band's right edge; buildReport
  // derives the real width there.
  double width;
  report::Alignment alignment;
};

// Headings and detail texts share these offsets, so each heading sits over its column:
// left-aligned ones start at the same left, right-aligned ones end at the same right edge (Empresa
// ends at 0+48=48).
const ReportColumn kReportColumns[] = {
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), "CODIGO_EMPRESA", 0, 48, report::Alignment::Right},
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), "DATA", 58, 110, report::Alignment::Left},
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), "CHAVE", 172, 70, report::Alignment::Right},
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), "ESPECIE", 252, 56, report::Alignment::Left},
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), "DOCUMENTO", 312, 110, report::Alignment::Left},
    {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), "DESCRICAO_ERRO", 426, 0, report::Alignment::Left},  // to the band's end
};

// Builds one grid column bound to a field by name, with its title centred.
ui::GridColumn gridColumn(const QString& caption, const char* field, int width) {
  ui::GridColumn column;
  column.caption = caption;
  column.fieldName = QLatin1String(field);
  column.width = width;
  column.headerAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
  return column;
}

// Adds a named label at the given position with no width set; callers that need a fixed width set
// it afterwards, as the right-aligned headings do.
report::Label* label(report::Band* band, const char* name, const QString& caption, double left, double top,
                     double fontSize = 10) {
  auto* printable = band->Add<report::Label>(QLatin1String(name));
  printable->SetCaption(caption);
  printable->SetLeft(left);
  printable->SetTop(top);
  printable->SetFontSize(fontSize);
  return printable;
}

// The line is one unit high and as wide as the band is when the line is added.
void lineAcross(report::Band* band, const char* name, double top) {
  auto* line = band->Add<report::Shape>(QLatin1String(name));
  line->SetKind(report::ShapeKind::HorizontalLine);
  line->SetBounds(0, top, band->Width(), 1);
}

}  // namespace

// Everything is built and the query opened here, so the rows are there before the form is shown; a
// caller that wants fresh rows closes and reopens Q_Inconsistencia.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Inconsistências Contábeis"));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(760, 420);
  B_Imprime = forms::addToolButton(toolBar(), QStringLiteral("B_Imprime"), ui::ToolIcon::Print, QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "&Imprime"),
                                   QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Imprimir o relatório"));
  connect(B_Imprime, &QAbstractButton::clicked, this,
          ui::guarded(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick));

  Q_Inconsistencia = new db::Query(this);
  Q_Inconsistencia->SetName(QStringLiteral("Q_Inconsistencia"));
  Q_Inconsistencia->SetDatabaseName(kDatabaseAlias);
  // The statement is added line by line; descricao is the first 250 characters of descricao_erro
  // and feeds the grid, while the report prints the whole descricao_erro.
  for (const char* line : {"select i.*,", "substr(i.descricao_erro, 1, 250) descricao",
                           "from zavik_fis.inconsistencia_contabilizacao i", "order by i.data,", "i.especie"})
    Q_Inconsistencia->SQL().Add(QLatin1String(line));
  DS_Inconsistencia = new db::DataSource(this);
  DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

  buildGrid();
  buildReport();
  Q_Inconsistencia->Open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
  cxGrid1 = new ui::DataGrid(this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  // The view pointer is the grid itself, so code that names the view reaches this same grid.
  cxGrid1DBTableView1 = cxGrid1;
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), "CODIGO_EMPRESA", 70));
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Data"), "DATA", 90));
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Chave"), "CHAVE", 80));
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), "ESPECIE", 70));
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Documento"), "DOCUMENTO", 110));
  cxGrid1->addColumn(gridColumn(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), "DESCRICAO", 320));
  // Counts the rows in the grid's footer under the first column.
  cxGrid1->setFooterSummary(0, ui::SummaryKind::Count, QStringLiteral("Total:,0"));
  cxGrid1->setDataSource(DS_Inconsistencia);
  ClientLayout()->addWidget(cxGrid1);
}

void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
  Relatorio = std::make_unique<report::Report>();
  Relatorio->SetName(QStringLiteral("Relatorio"));
  Relatorio->SetTitle(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Relação Inconsistências Contabilização"));
  Relatorio->Page().SetPaper(report::Paper::A4);
  Relatorio->Page().SetOrientation(report::Orientation::Portrait);
  Relatorio->Page().SetMargins(report::Margins{kMarginMm, kBottomMarginMm, kMarginMm, kMarginMm});
  // The pipeline reads the data set behind DS_Inconsistencia, which is Q_Inconsistencia, so the
  // report walks the grid's rows in the grid's order.
  Q_Relatorio = std::make_unique<report::DataPipeline>(DS_Inconsistencia->DataSet());
  Q_Relatorio->SetName(QStringLiteral("Q_Relatorio"));
  Relatorio->SetPipeline(Q_Relatorio.get());
  // The hook captures this form and runs before each print, filling the company and period labels.
  Relatorio->BeforePrint = [this](report::Report&) { RelatorioBeforePrint(); };

  report::Band* header = Relatorio->AddBand(report::BandKind::PageHeader);
  header->SetName(QStringLiteral("ppHeaderBand1"));
  header->SetHeight(96);
  auto* title = label(header, "ppLabel1", QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Relação Inconsistências Contabilização"), 0, 4, 14);
  title->SetAlignment(report::Alignment::Right);
  title->SetAlignToBand(true);
  label(header, "ppLabel2", QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Empresa:"), 0, 34);
  pplbEmpresa = label(header, "pplbEmpresa", QString(), 70, 34);
  label(header, "ppLabel3", QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Período:"), 0, 52);
  pplbPeriodo = label(header, "pplbPeriodo", QString(), 70, 52);
  lineAcross(header, "ppLine1", 72);
  for (const ReportColumn& column : kReportColumns) {
    auto* heading = label(header, column.field, QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", column.heading), column.left, 76, kHeadingFontSize);
    // The heading's name becomes ppHeading_ plus the field, ppHeading_DATA for the date, rather
    // than the bare field name.
    heading->SetName(QStringLiteral("ppHeading_") + QLatin1String(column.field));
    // A right-aligned heading needs the column's fixed width so its right edge meets the
    // right-aligned detail text beneath; a left-aligned one only needs the shared left.
    if (column.alignment == report::Alignment::Right) {
      heading->SetAutoSize(false);
      heading->SetWidth(column.width);
      heading->SetAlignment(report::Alignment::Right);
    }
  }
  lineAcross(header, "ppLine2", 91);

  report::Band* detail = Relatorio->AddBand(report::BandKind::Detail);
  detail->SetName(QStringLiteral("ppDetailBand1"));
  detail->SetHeight(16);
  for (const ReportColumn& column : kReportColumns) {
    // A zero width takes the rest of the band: with the description at 426 and a band 700 units
    // wide, that is 274.
    const double width = column.width > 0 ? column.width : detail->Width() - column.left;
    report::TextPrintable* text = nullptr;
    // Only the error description uses a memo that stretches and wraps, so a long message takes as
    // many lines as it needs; the other fields are one-line texts.
    if (QLatin1String(column.field) == QLatin1String("DESCRICAO_ERRO")) {
      auto* memo = detail->Add<report::Memo>(QStringLiteral("ppDBMemo1"));
      memo->SetDataField(QLatin1String(column.field));
      memo->SetStretch(true);
      memo->SetWordWrap(true);
      text = memo;
    } else {
      auto* field = detail->Add<report::DataText>(QStringLiteral("ppDB") + QLatin1String(column.field));
      field->SetDataField(QLatin1String(column.field));
      text = field;
    }
    // Every detail text gets a fixed box 14 high, one unit below the top of the 16-high band.
    text->SetAutoSize(false);
    text->SetBounds(column.left, 1, width, 14);
    text->SetAlignment(column.alignment);
    text->SetFontSize(kDetailFontSize);
  }

  report::Band* footer = Relatorio->AddBand(report::BandKind::PageFooter);
  footer->SetName(QStringLiteral("ppFooterBand1"));
  footer->SetHeight(28);
  lineAcross(footer, "ppLine3", 2);
  label(footer, "ppLabel4", QStringLiteral("Zavik - Sistemas Corporativos - RB"), 0, 8, 8);
  label(footer, "ppLabel5", QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Emissão:"), 360, 8, 8);
  auto* printedAt = footer->Add<report::SysData>(QStringLiteral("ppSystemVariable1"));
  printedAt->SetKind(report::SysDataKind::DateTime);
  printedAt->SetLeft(408);
  printedAt->SetTop(8);
  printedAt->SetFontSize(8);
  label(footer, "ppLabel6", QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia", "Pag.:"), 680, 8, 8);
  // The page number is aligned right against the band, so it needs no left position.
  auto* page = footer->Add<report::SysData>(QStringLiteral("ppSystemVariable2"));
  page->SetKind(report::SysDataKind::PageNumber);
  page->SetAlignment(report::Alignment::Right);
  page->SetAlignToBand(true);
  page->SetTop(8);
  page->SetFontSize(8);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
  TF_Single_Form5::FormCreate();
  // The strings are taken once, at creation; every later print of the same form reuses them.
  sEmpresaContabil = NomeEmpresa(EmpresaAtual());
  // Each end of the period is formatted as day/month/year from its own DataHoraServidor() call.
  const QString from = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
  const QString to = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
  sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

// With no Printer set, the report's parameterless Print() decides where the output goes.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  if (Printer)
    Relatorio->Print(*Printer);
  else
    Relatorio->Print();
}

// Reached only through the BeforePrint hook set in buildReport; it reads the strings FormCreate
// stored, so before FormCreate runs the labels get empty strings.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
  pplbEmpresa->SetCaption(sEmpresaContabil);
  pplbPeriodo->SetCaption(sPeriodoContabil);
}

}  // namespace zavik::forms
