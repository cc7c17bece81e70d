/*
 * Lays out and prints the closing report of a purchase request batch: one detail band per request
 * line with its stock and consumption figures, under a page header showing the batch's data. The
 * constructor loads the statement into Q_Relatorio and builds the report, whose data pipeline
 * reads that query. At print time, the report's BeforePrint hook loads the company logo once and
 * copies the first row's batch fields into the header. ImprimePdf opens the query for one batch,
 * prints to a temporary file beside the target and renames it into place, closing the query on
 * every exit.
 */
#include "purchasing/relatorio_fechamento.h"

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/display_format.h"
#include "session/database_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zavik::purchasing {

namespace {

// 6.35 mm is a quarter inch. On an 8.5 in Letter page this leaves 8 in of width, so the 768 units
// of the column table come to 96 per inch.
constexpr double kMarginMm = 6.35;
const QString kFontFamily = QStringLiteral("Arial");
constexpr double kTitleFontSize = 14;
constexpr double kHeaderFontSize = 9;
constexpr double kHeadingFontSize = 7.5;
constexpr double kDetailFontSize = 7.5;
constexpr double kStockFontSize = 7;
// Fill of the header bar. The stock box uses the lighter kBoxShade, and both are framed in kFrame.
const QColor kShade(224, 224, 224);
const QColor kBoxShade(242, 242, 242);
const QColor kFrame(128, 128, 128);

// Two decimals with thousands grouping; negatives get a leading minus.
const QString kMoney = QStringLiteral("#,0.00;-#,0.00");
// Quantities keep the decimals they have (up to the four the tables store).
const QString kQuantity = QStringLiteral("#,0.####;-#,0.####");

// One column of the request line: its heading, field, place and alignment on the band.
struct Column {
  const char* heading;
  const char* field;
  // left and width are in band units. The heading in the page header and the value in the detail
  // band both use them, so the two stay aligned.
  double left;
  double width;
  report::Alignment alignment;
  // Display format for the detail value; nullptr prints the field as it comes.
  const QString* format;
};

// The line of a request across the 768 units of a Letter page with 6.35 mm margins.
const Column kColumns[] = {
    // Keys of six digits and numbers such as "2099/990100" print whole at 7.5 pt.
    {"Chave", "CHAVE_SOLICITACAO", 0, 34, report::Alignment::Right, nullptr},
    {"Solicitação", "SOLICITACAO", 40, 62, report::Alignment::Left, nullptr},
    {"Código", "CODIGO_MATERIAL", 104, 34, report::Alignment::Right, nullptr},
    {"Material", "DESCRICAO_MATERIAL", 142, 170, report::Alignment::Left, nullptr},
    {"Classif.", "CLASSIFICACAO", 314, 36, report::Alignment::Center, nullptr},
    {"Marca", "MARCA", 354, 62, report::Alignment::Left, nullptr},
    {"Qtde", "QUANTIDADE", 416, 44, report::Alignment::Right, &kQuantity},
    {"Und", "UNIDADE_MEDIDA", 464, 58, report::Alignment::Left, nullptr},
    {"Custo Médio", "CUSTO_MEDIO", 522, 58, report::Alignment::Right, &kMoney},
    {"Ult Compra", "PRECO_ULTIMA_COMPRA", 582, 54, report::Alignment::Right, &kMoney},
    {"Observação", "OBSERVACAO", 644, 124, report::Alignment::Left, nullptr},
};

// A labelled figure of the stock box: caption, field, and the left edge of its pair.
struct Figure {
  const char* caption;
  const char* field;
  // Where the caption starts; buildDetail later moves the value to just past the caption's end.
  double left;
};

// Adds a text printable of type T in the report's font at fixed bounds. Auto-size is off, so the
// box keeps the width passed in unless a caller turns auto-size back on.
template <class T>
T* text(report::Band* band, const QString& name, double left, double top, double width, double height,
        double fontSize, bool bold = false) {
  T* printable = band->Add<T>(name);
  printable->SetFontFamily(kFontFamily);
  printable->SetFontSize(fontSize);
  printable->SetBold(bold);
  printable->SetAutoSize(false);
  printable->SetBounds(left, top, width, height);
  return printable;
}

// A fixed caption built on text(); the layout's captions use it, data values do not.
report::Label* label(report::Band* band, const QString& name, const QString& caption, double left, double top,
                     double width, double height, double fontSize, bool bold = false) {
  auto* printable = text<report::Label>(band, name, left, top, width, height, fontSize, bold);
  printable->SetCaption(caption);
  return printable;
}

report::Shape* shape(report::Band* band, const QString& name, report::ShapeKind kind, double left, double top,
                     double width, double height) {
  auto* printable = band->Add<report::Shape>(name);
  printable->SetKind(kind);
  printable->SetBounds(left, top, width, height);
  return printable;
}

// Where a memo's text would end on the current record, below its designed box.
double growthOf(report::TextPrintable* memo, const report::PrintContext& context) {
  const report::Placement placement = memo->Place(context);
  return placement.box.bottom() - memo->DesignBox(context.bandWidth).bottom();
}

// Reports every ImprimePdf failure as a ReportError naming the target path and the reason; it
// never returns.
[[noreturn]] void failWriting(const QString& pdfPath, const QString& reason) {
  throw report::ReportError(
      QStringLiteral("Não foi possível gravar o relatório de fechamento em \"%1\": %2").arg(pdfPath, reason));
}

}  // namespace

// c_dados gathers each request of the batch with its company, requester and warehouse names. These
// are outer-joined, so a missing name still leaves the row. c_estoque adds the figures. Rows come
// ordered by material and then by request key, so the row the header reads is the first one in
// that order.
QStringList RelatorioFechamento::sqlRelatorio() {
  // Every request of the batch prints: the stock row is joined to the request's own
  // warehouse and only when it is active, so a material without one still has its line
  // (minimum and maximum from the material record). Consumption is counted for the
  // company of the request's warehouse, as every other figure of the line is for the
  // request's company. Prices are cast wide enough for five-digit amounts.
  return {
      QStringLiteral("with c_dados as"),
      QStringLiteral(" (select s.id_solicitacao_lote chave_lote,"),
      QStringLiteral("         s.ano_solicitacao||'/'||s.id_solicitacao_lote numero,"),
      QStringLiteral("         emp.codigo_empresa codigo_empresa,"),
      QStringLiteral("         '('||emp.codigo_empresa||') '||emp.razao_social empresa,"),
      QStringLiteral("         trunc(s.data) data,"),
      QStringLiteral("         s.descricao_ordem_servico descricao,"),
      QStringLiteral("         s.tipo tipo,"),
      QStringLiteral("         alm.codigo_almoxarifado codigo_almoxarifado,"),
      QStringLiteral("         alm.codigo_almoxarifado||' - '||alm.nome almoxarifado,"),
      QStringLiteral("         func.codigo_funcionario||' - '||func.nome solicitante,"),
      QStringLiteral("         s.sequencial_ordem_servico ordem_servico,"),
      QStringLiteral("         s.prioridade prioridade_compra,"),
      QStringLiteral("         s.uso_interno uso_interno,"),
      QStringLiteral("         s.id_solicitacao_compra chave_solicitacao,"),
      QStringLiteral("         s.ano_solicitacao ano_solicitacao,"),
      QStringLiteral("         s.numero_solicitacao numero_solicitacao,"),
      QStringLiteral("         s.ano_solicitacao||'/'||s.numero_solicitacao solicitacao,"),
      QStringLiteral("         s.codigo_material codigo_material,"),
      QStringLiteral("         s.material descricao_material,"),
      QStringLiteral("         s.marca marca,"),
      QStringLiteral("         s.quantidade quantidade,"),
      QStringLiteral("         s.unidade_medida unidade_medida,"),
      QStringLiteral("         s.observacao observacao"),
      QStringLiteral("    from zavik_mat.v_solicitacao_compra_usuario s,"),
      QStringLiteral("         zavik_fis.empresa emp,"),
      QStringLiteral("         zavik_rh.funcionario func,"),
      QStringLiteral("         zavik_mat.almoxarifado alm"),
      QStringLiteral("   where s.codigo_empresa = emp.codigo_empresa(+)"),
      QStringLiteral("     and s.codigo_funcionario = func.codigo_funcionario(+)"),
      QStringLiteral("     and s.codigo_almoxarifado = alm.codigo_almoxarifado(+)"),
      QStringLiteral("     and s.id_solicitacao_lote = :id_solicitacao_lote),"),
      QStringLiteral("c_estoque as"),
      QStringLiteral(" (select c.*,"),
      QStringLiteral("         zavik_mat.estoque_atual_almoxarifado(m.codigo_material,c.codigo_almoxarifado, sysdate) estoque_atual,"),
      QStringLiteral("         nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,"),
      QStringLiteral("         nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo,"),
      QStringLiteral("         zavik_mat.saidas(m.codigo_material, trunc(sysdate, 'MONTH'), sysdate, a.codigo_empresa) consumo_mes_atual,"),
      QStringLiteral("         zavik_mat.saidas(m.codigo_material, add_months(trunc(sysdate, 'MONTH'), - 1), last_day(add_months(sysdate, - 1)), a.codigo_empresa) consumo_mes_anterior,"),
      QStringLiteral("         nvl(zavik_mat.pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, c.data, a.codigo_empresa),0) consumo_medio_trimestral,"),
      QStringLiteral("         nvl(zavik_mat.pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, c.codigo_almoxarifado, c.codigo_empresa, c.data, c.ano_solicitacao, c.numero_solicitacao),0) qtde_solicitacao_pendente,"),
      QStringLiteral("         nvl(zavik_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material, c.codigo_empresa),0) oc_pendente,"),
      QStringLiteral("         cast(nvl(zavik_mat.pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,c.data, c.codigo_empresa),0) as number(15,2)) preco_ultima_compra,"),
      QStringLiteral("         cast(zavik_mat.custo_medio(m.codigo_material, sysdate, c.codigo_empresa) as number(15,2)) custo_medio,"),
      QStringLiteral("         m.xyz classificacao"),
      QStringLiteral("    from zavik_mat.estoque e,"),
      QStringLiteral("         zavik_mat.material m,"),
      QStringLiteral("         zavik_mat.almoxarifado a,"),
      QStringLiteral("         c_dados c"),
      QStringLiteral("   where m.codigo_material = c.codigo_material"),
      QStringLiteral("     and e.codigo_material(+) = c.codigo_material"),
      QStringLiteral("     and e.codigo_almoxarifado(+) = c.codigo_almoxarifado"),
      QStringLiteral("     and e.ativo(+) = 1"),
      QStringLiteral("     and a.codigo_almoxarifado(+) = c.codigo_almoxarifado)"),
      QStringLiteral("select *"),
      QStringLiteral("  from c_estoque"),
      QStringLiteral(" order by codigo_material, chave_solicitacao"),
  };
}

// The statement is added line by line before buildReport, whose pipeline is built over this query.
RelatorioFechamento::RelatorioFechamento(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("RelatorioFechamento"));
  Q_Relatorio = new db::Query(this);
  Q_Relatorio->SetName(QStringLiteral("Q_Relatorio"));
  Q_Relatorio->SetDatabaseName(session::kDatabaseAlias);
  for (const QString& line : sqlRelatorio()) Q_Relatorio->SQL().Add(line);
  buildReport();
}

RelatorioFechamento::~RelatorioFechamento() = default;

// Portrait Letter with the same margin on every side. The pipeline over Q_Relatorio drives one
// detail band per row, and BeforePrint refreshes the logo and header before each print.
void RelatorioFechamento::buildReport() {
  RelatorioFechamento_ = std::make_unique<report::Report>();
  report::Report& r = *RelatorioFechamento_;
  r.SetName(QStringLiteral("RelatorioFechamento"));
  r.SetTitle(QStringLiteral("Solicitação de Compra"));
  r.Page().SetPaper(report::Paper::Letter);
  r.Page().SetOrientation(report::Orientation::Portrait);
  r.Page().SetMargins(kMarginMm);
  PipeRelatorio = std::make_unique<report::DataPipeline>(Q_Relatorio);
  PipeRelatorio->SetName(QStringLiteral("PipeRelatorio"));
  r.SetPipeline(PipeRelatorio.get());
  r.BeforePrint = [this](report::Report&) { RelatorioFechamentoBeforePrint(); };
  buildHeader();
  buildDetail();
  buildFooter();
}

// Logo and title, the shaded bar with the batch's key, number, company and date, the
// batch's data in two columns, and the column headings of the request lines.
void RelatorioFechamento::buildHeader() {
  report::Band* header = RelatorioFechamento_->AddBand(report::BandKind::PageHeader);
  header->SetName(QStringLiteral("ppHeaderBand1"));
  // 204 units tall: the column headings at 187 and their rule at 201 are the lowest items on the
  // band.
  header->SetHeight(204);
  const double width = header->Width();

  LogoEmpresa = header->Add<report::Image>(QStringLiteral("LogoEmpresa"));
  LogoEmpresa->SetFit(report::ImageFit::Stretch);
  LogoEmpresa->SetBounds(0, 0, 132, 52);
  auto* title = label(header, QStringLiteral("ppLabelTitulo"), QStringLiteral("Solicitação de Compra"), 0, 14,
                      width, 26, kTitleFontSize, true);
  title->SetAlignment(report::Alignment::Center);

  auto* bar = shape(header, QStringLiteral("ppShapeBarra"), report::ShapeKind::Rectangle, 0, 58, width, 22);
  bar->SetFillColor(kShade);
  bar->SetPenColor(kFrame);

  // Header values are plain labels, not data-bound fields. Each is recorded with its field name in
  // headerValues_, and setHeaderFromFirstRow sets its caption from the first result row at print
  // time.
  auto value = [&](const char* field, double left, double top, double valueWidth) {
    auto* printable = label(header, QStringLiteral("ppDB") + QLatin1String(field), QString(), left, top, valueWidth,
                            16, kHeaderFontSize);
    headerValues_.emplace_back(QLatin1String(field), printable);
    return printable;
  };
  // Bold fixed captions of the header, 16 units high at the header font size.
  auto caption = [&](const char* name, const QString& captionText, double left, double top, double captionWidth) {
    return label(header, QLatin1String(name), captionText, left, top, captionWidth, 16, kHeaderFontSize, true);
  };

  // On the bar.
  caption("ppLabelChave", QStringLiteral("Chave:"), 6, 61, 42);
  value("CHAVE_LOTE", 50, 61, 60);
  caption("ppLabelNumero", QStringLiteral("Número"), 116, 61, 50);
  value("NUMERO", 168, 61, 80);
  caption("ppLabelEmpresa", QStringLiteral("Empresa:"), 256, 61, 58);
  value("EMPRESA", 316, 61, 330);
  caption("ppLabelData", QStringLiteral("Data:"), 654, 61, 36);
  value("DATA", 692, 61, 72);

  // The batch's data.
  constexpr double kValues = 124;
  caption("ppLabelDescricao", QStringLiteral("Descrição:"), 6, 86, 110);
  value("DESCRICAO", kValues, 86, width - kValues);

  caption("ppLabelTipo", QStringLiteral("Tipo Solicitação"), 6, 104, 110);
  // setHeaderFromFirstRow sets these check boxes from TIPO and PRIORIDADE_COMPRA.
  ckbEstoque = text<report::CheckBox>(header, QStringLiteral("ckbEstoque"), kValues, 104, 70, 16, kHeaderFontSize);
  ckbEstoque->SetCaption(QStringLiteral("Estoque"));
  ckbAplicacaoDireta =
      text<report::CheckBox>(header, QStringLiteral("ckbAplicacaoDireta"), kValues + 76, 104, 120, 16, kHeaderFontSize);
  ckbAplicacaoDireta->SetCaption(QStringLiteral("Aplicação Direta"));
  caption("ppLabelPrioridade", QStringLiteral("Prioridade Compra?"), 420, 104, 124);
  ckbPrioridadeCompra =
      text<report::CheckBox>(header, QStringLiteral("ckbPrioridadeCompra"), 548, 104, 16, 16, kHeaderFontSize);

  caption("ppLabelAlmoxarifado", QStringLiteral("Almoxarifado"), 6, 122, 110);
  value("ALMOXARIFADO", kValues, 122, 290);
  caption("ppLabelOrdemServico", QStringLiteral("Ordem Serviço"), 420, 122, 124);
  value("ORDEM_SERVICO", 548, 122, 100);

  caption("ppLabelSolicitante", QStringLiteral("Solicitante"), 6, 140, 110);
  value("SOLICITANTE", kValues, 140, width - kValues);

  caption("ppLabelUsoInterno", QStringLiteral("Uso Interno"), 6, 158, 110);
  // Word-wrapped one point smaller than the other values, in a 26-unit box ending just above the
  // line at 184; its text is set at print time.
  usoInterno_ = text<report::Memo>(header, QStringLiteral("ppDBMemoUsoInterno"), kValues, 158, width - kValues, 26,
                                   kHeaderFontSize - 1);
  usoInterno_->SetWordWrap(true);

  shape(header, QStringLiteral("ppLineCabecalho"), report::ShapeKind::HorizontalLine, 0, 184, width, 1);
  // One heading per detail column, at the same left and width as the value below it.
  for (const Column& column : kColumns) {
    auto* heading = label(header, QStringLiteral("ppLabel_") + QLatin1String(column.field),
                          QString::fromUtf8(column.heading), column.left, 187, column.width, 14, kHeadingFontSize, true);
    heading->SetAlignment(column.alignment);
    heading->SetAutoSize(true);  // a heading wider than its column shows whole
  }
  shape(header, QStringLiteral("ppLineColunas"), report::ShapeKind::HorizontalLine, 0, 201, width, 1)
      ->SetPenWidth(1.5);
}

// The request's line, and below it the shaded stock box. The material and the remarks
// wrap; the box moves down under whichever of them took more lines.
void RelatorioFechamento::buildDetail() {
  report::Band* detail = RelatorioFechamento_->AddBand(report::BandKind::Detail);
  detail->SetName(QStringLiteral("ppDetailBand1"));
  detail->SetHeight(62);
  const double width = detail->Width();

  report::TextPrintable* material = nullptr;
  report::TextPrintable* observacao = nullptr;
  // Material and remarks become stretching, word-wrapped memos, and the stock box follows them
  // down. Every other column is a single-line data text with its column's format.
  for (const Column& column : kColumns) {
    const QString field = QLatin1String(column.field);
    report::TextPrintable* printable = nullptr;
    if (field == u"DESCRICAO_MATERIAL" || field == u"OBSERVACAO") {
      auto* memo = text<report::Memo>(detail, QStringLiteral("ppDBMemo_") + field, column.left, 3, column.width, 13,
                                      kDetailFontSize);
      memo->SetDataField(field);
      memo->SetWordWrap(true);
      memo->SetStretch(true);
      (field == u"OBSERVACAO" ? observacao : material) = memo;
      printable = memo;
    } else {
      auto* data = text<report::DataText>(detail, QStringLiteral("ppDB") + field, column.left, 3, column.width, 13,
                                          kDetailFontSize);
      data->SetDataField(field);
      if (column.format) data->SetDisplayFormat(*column.format);
      printable = data;
    }
    printable->SetAlignment(column.alignment);
  }

  // The stock box.
  std::vector<report::Printable*> box;
  // box collects every printable of the stock box in creation order: frame, title, divider, then
  // for each group its heading, rule and caption/value pairs. The measuring loop and the band's
  // BeforePrint both rely on this order. The box starts at 19, below the 13-unit line that starts
  // at 3, and its 36 units end at 55 of the 62-unit band.
  constexpr double kBoxLeft = 42;
  constexpr double kBoxTop = 19;
  const double boxWidth = width - kBoxLeft;
  auto* frame = shape(detail, QStringLiteral("ppShapeEstoque"), report::ShapeKind::Rectangle, kBoxLeft, kBoxTop,
                      boxWidth, 36);
  frame->SetFillColor(kBoxShade);
  frame->SetPenColor(kFrame);
  box.push_back(frame);
  box.push_back(label(detail, QStringLiteral("ppLabelEstoqueBox"), QStringLiteral("Estoque"), kBoxLeft + 6,
                      kBoxTop + 10, 60, 14, kHeaderFontSize, true));
  auto* divider = shape(detail, QStringLiteral("ppLineEstoqueBox"), report::ShapeKind::VerticalLine, kBoxLeft + 64,
                        kBoxTop + 4, 1, 28);
  divider->SetPenColor(kFrame);
  box.push_back(divider);

  // Adds a group's heading and rule, then each figure's caption and bold value on one row 19 units
  // below the box top. Each value is pushed directly after its caption.
  auto group = [&](const char* name, const char* title, double left, double groupWidth,
                   std::initializer_list<Figure> figures) {
    auto* heading = label(detail, QLatin1String(name), QString::fromUtf8(title), left, kBoxTop + 2, groupWidth, 12,
                          kStockFontSize, true);
    box.push_back(heading);
    auto* rule = shape(detail, QLatin1String(name) + QStringLiteral("Linha"), report::ShapeKind::HorizontalLine, left,
                       kBoxTop + 14, groupWidth, 1);
    rule->SetPenColor(kFrame);
    box.push_back(rule);
    for (const Figure& figure : figures) {
      const QString field = QLatin1String(figure.field);
      auto* figureCaption = label(detail, QStringLiteral("ppLabel_") + field, QString::fromUtf8(figure.caption) + u':',
                                  figure.left, kBoxTop + 19, 120, 13, kStockFontSize);
      figureCaption->SetAutoSize(true);
      box.push_back(figureCaption);
      auto* figureValue = text<report::DataText>(detail, QStringLiteral("ppDB") + field, figure.left, kBoxTop + 19,
                                                 60, 13, kStockFontSize, true);
      figureValue->SetDataField(field);
      figureValue->SetDisplayFormat(kQuantity);
      box.push_back(figureValue);
    }
  };
  // Stock starts 76 units past the box's left edge, at 118, with figures at 118, 204 and 290.
  // Consumption starts 270 further on, at 388, and ends 8 units short of the band's right edge,
  // which makes it 372 wide on a 768 band; its figures sit at 388, 488 and 600.
  constexpr double kStockLeft = kBoxLeft + 76;
  group("ppLabelGrupoEstoque", "Estoque", kStockLeft, 250,
        {{"Atual", "ESTOQUE_ATUAL", kStockLeft}, {"Mínimo", "ESTOQUE_MINIMO", kStockLeft + 86},
         {"Máximo", "ESTOQUE_MAXIMO", kStockLeft + 172}});
  constexpr double kConsumoLeft = kStockLeft + 270;
  group("ppLabelGrupoConsumo", "Consumo", kConsumoLeft, width - 8 - kConsumoLeft,
        {{"Mês Atual", "CONSUMO_MES_ATUAL", kConsumoLeft},
         {"Mês Anterior", "CONSUMO_MES_ANTERIOR", kConsumoLeft + 100},
         {"Solicitações Pendentes", "QTDE_SOLICITACAO_PENDENTE", kConsumoLeft + 212}});
  // A figure's value follows its caption, as wide as the engine lays the caption out.
  report::PrintContext measuring;
  // A context without a data set, which is enough to lay out fixed captions.
  measuring.report = RelatorioFechamento_.get();
  measuring.bandWidth = width;
  // Every data text in box is a figure value whose caption is the element just before it. The
  // value is moved to 3 units past the caption's laid-out right edge and reset to 60 wide.
  // Starting at 1 keeps i - 1 in range; the frame at 0 is not a data text.
  for (std::size_t i = 1; i < box.size(); ++i) {
    auto* figureValue = dynamic_cast<report::DataText*>(box[i]);
    if (!figureValue) continue;
    auto* figureCaption = static_cast<report::Label*>(box[i - 1]);
    figureValue->SetLeft(figureCaption->Place(measuring).box.right() + 3);
    figureValue->SetWidth(60);
  }

  // Before each row prints, whichever memo grows more on that row becomes the one the whole box
  // shifts below; a tie picks the material memo. The lambda captures box by copy, so it keeps its
  // own list of the printables.
  detail->BeforePrint = [this, material, observacao, box](report::Band& band, bool&) {
    report::PrintContext context;
    context.report = RelatorioFechamento_.get();
    context.dataSet = Q_Relatorio;
    context.bandWidth = band.Width();
    report::Printable* taller =
        growthOf(observacao, context) > growthOf(material, context) ? observacao : material;
    for (report::Printable* printable : box) printable->SetShiftRelativeTo(taller);
  };
}

// A rule, a fixed caption, the current user (set before each print), the emission date and time,
// and the page number.
void RelatorioFechamento::buildFooter() {
  report::Band* footer = RelatorioFechamento_->AddBand(report::BandKind::PageFooter);
  footer->SetName(QStringLiteral("ppFooterBand1"));
  footer->SetHeight(24);
  const double width = footer->Width();
  shape(footer, QStringLiteral("ppLineRodape"), report::ShapeKind::HorizontalLine, 0, 2, width, 1);
  label(footer, QStringLiteral("ppLabelTressiva"), QStringLiteral("TRESSIVA Software"), 0, 7, 140, 14, 7.5, true);
  ppNomeUsuario = label(footer, QStringLiteral("ppNomeUsuario"), QString(), 190, 7, 230, 14, 7.5);
  label(footer, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão"), 470, 7, 48, 14, 7.5, true);
  auto* emissao = text<report::SysData>(footer, QStringLiteral("ppSystemVariableEmissao"), 520, 7, 100, 14, 7.5);
  emissao->SetKind(report::SysDataKind::DateTime);
  // Date-time pattern in which nn is the minutes.
  emissao->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
  label(footer, QStringLiteral("ppLabelPag"), QStringLiteral("Pag."), 700, 7, 28, 14, 7.5, true);
  auto* page = text<report::SysData>(footer, QStringLiteral("ppSystemVariablePagina"), 728, 7, 40, 14, 7.5);
  page->SetKind(report::SysDataKind::PageNumber);
}

void RelatorioFechamento::RelatorioFechamentoBeforePrint() {
  // Tag marks the logo as already tried, so it is requested once per report object even when
  // loading failed; a disabled logo is never loaded.
  if (LogoEmpresa->Enabled() && LogoEmpresa->Tag() == 0) {
    LogoEmpresa->SetTag(1);
    try {
      const std::unique_ptr<QImage> logo = session::LogotipoEmpresa();
      if (logo)
        LogoEmpresa->SetPicture(*logo);
      else
        LogoEmpresa->Clear();
    } catch (const std::exception&) {
      LogoEmpresa->Clear();  // a report without a logo is still the closing report
    }
  }
  // Runs on every print, so the header follows whichever batch the query was last opened for.
  setHeaderFromFirstRow();
  ppNomeUsuario->SetCaption(QStringLiteral("Usuário: ") + session::UsuarioAtual());
}

// The header shows the batch as its first request carries it, on every page.
void RelatorioFechamento::setHeaderFromFirstRow() {
  // Without an open, non-empty query every header value is null. The captions show formatValue's
  // output for a null, the memo is empty and all check boxes are unchecked.
  const bool hasRow = Q_Relatorio->Active() && !Q_Relatorio->IsEmpty();
  auto firstRow = [&](const QString& fieldName) -> QVariant {
    if (!hasRow) return {};
    return Q_Relatorio->ValueAt(0, Q_Relatorio->FieldByName(fieldName)->Index());
  };
  for (const auto& [fieldName, printable] : headerValues_) {
    const QVariant value = firstRow(fieldName);
    // DATA prints as day/month/year; every other field, and a null DATA, goes through the generic
    // formatter.
    printable->SetCaption(fieldName == u"DATA" && !value.isNull()
                              ? ui::formatDateTime(QStringLiteral("dd/mm/yyyy"), value.toDateTime())
                                               : ui::formatValue(QString(), value));
  }
  usoInterno_->SetText(firstRow(QStringLiteral("USO_INTERNO")).toString());

  // TIPO 1 checks Estoque and 2 checks Aplicação Direta; any other value, or a null, leaves both
  // unchecked.
  const QVariant tipo = firstRow(QStringLiteral("TIPO"));
  ckbEstoque->SetChecked(false);
  ckbAplicacaoDireta->SetChecked(false);
  if (!tipo.isNull()) {
    ckbEstoque->SetChecked(tipo.toInt() == 1);
    ckbAplicacaoDireta->SetChecked(tipo.toInt() == 2);
  }
  const QVariant prioridade = firstRow(QStringLiteral("PRIORIDADE_COMPRA"));
  // Any non-zero priority checks the box; null or 0 leaves it empty.
  ckbPrioridadeCompra->SetChecked(!prioridade.isNull() && prioridade.toDouble() != 0);
}

// Closing first lets the batch key be rebound; the report reads the rows of this open.
void RelatorioFechamento::AbreRelatorio(qint64 idSolicitacaoLote) {
  Q_Relatorio->Close();
  Q_Relatorio->ParamByName(QStringLiteral("id_solicitacao_lote"))->SetAsInteger(idSolicitacaoLote);
  Q_Relatorio->Open();
}

void RelatorioFechamento::ImprimePdf(qint64 idSolicitacaoLote, const QString& pdfPath) {
  // Closes Q_Relatorio when ImprimePdf leaves, whether it returns or throws.
  struct CloseQuery {
    db::Query* query;
    ~CloseQuery() { query->Close(); }
  } closeQuery{Q_Relatorio};

  AbreRelatorio(idSolicitacaoLote);
  // A batch without requests is refused before any file is created.
  if (Q_Relatorio->IsEmpty())
    throw report::ReportError(
        QStringLiteral("O lote %1 não tem solicitações de compra para o relatório de fechamento.").arg(idSolicitacaoLote));

  // The PDF is written beside its final name and renamed over it once complete, so a
  // failure never leaves a half-written file where the batch window reads it from.
  const QFileInfo target(pdfPath);
  // A path ending in a separator has no file name, and a folder cannot be replaced by the PDF.
  if (target.fileName().isEmpty()) failWriting(pdfPath, QStringLiteral("o caminho não nomeia um arquivo"));
  if (target.isDir()) failWriting(pdfPath, QStringLiteral("o caminho é uma pasta"));
  // The partial file sits in the target's folder under a dot-prefixed name, so the rename below
  // stays within one folder; QTemporaryFile replaces the six X's with random characters.
  QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
  if (!partial.open()) failWriting(pdfPath, partial.errorString());
  // Closed again at once, since only its name is needed and the report writes the file itself. The
  // QTemporaryFile object still deletes the file when it goes out of scope, unless told otherwise
  // below.
  partial.close();
  try {
    // A zero result is treated as an empty report, and engine errors are rethrown with the target
    // path. In both cases the partial file is deleted on the way out.
    if (RelatorioFechamento_->PrintToPdf(partial.fileName()) == 0)
      failWriting(pdfPath, QStringLiteral("o relatório não tem páginas"));
  } catch (const report::ReportError& error) {
    failWriting(pdfPath, error.message());
  }
  const QByteArray from = QFile::encodeName(partial.fileName());
  const QByteArray to = QFile::encodeName(target.absoluteFilePath());
  // Moves the finished file onto the final name; on failure, the C library's error text becomes
  // the reason.
  if (std::rename(from.constData(), to.constData()) != 0)
    failWriting(pdfPath, QString::fromLocal8Bit(std::strerror(errno)));
  // Keeps the destructor from deleting the file, which now sits at pdfPath.
  partial.setAutoRemove(false);  // it is pdfPath now
}

}  // namespace zavik::purchasing
