/*
 * Builds each slip layout as report bands once, in the base constructor, and then fills their
 * printables by name on each call to Preencher. Every printed field is named as a base name plus a
 * section suffix (Entrega, empty, "2", "3"), so one loop over kSuffixes fills all copies, and
 * setText ignores names a section lacks. Preencher first runs everything that can throw for the
 * bar code and numbers (bank numbers, digitable line, bar picture and the subclass's prepare),
 * then writes the common texts, and calls fillBank last so a bank's own texts override them.
 * layoutFor picks the kind from the title's bank code, and createLayout builds the matching
 * subclass.
 */
#include "billing/boleto_layouts.h"

#include "billing/bank_rules.h"
#include "billing/barcode_images.h"
#include "billing/billing_error.h"

namespace zavik::billing {

using report::Alignment;
using report::Band;
using report::BandKind;
using report::CheckBox;
using report::Image;
using report::ImageFit;
using report::Label;
using report::Memo;
using report::Shape;
using report::ShapeKind;

namespace {

// 190 mm of printable width at 96 units per inch is 190 / 25.4 × 96 ≈ 718 units.
constexpr double kWidth = 718;           // A4 portrait, 10 mm margins
constexpr double kRow = 23;              // a row of boxes: caption above, value below
constexpr double kHeader = 26;           // logo, bank code and digitable line
constexpr double kRightColumn = 530;     // where the right column of values starts
constexpr double kCutStrip = 14;         // dashed line to cut along
constexpr double kCaptionSize = 5.5;
constexpr double kValueSize = 8;
// With the QR image at the right end of a 502-wide memo, it starts 502 − 123 = 379 units into the
// memo, 11 units past the 368 left to the narrowed memo text.
constexpr double kQrWidth = 123;
constexpr double kQrHeight = 97;

// Suffixes of the printables' names per section.
const QString kEntrega = QStringLiteral("Entrega");
// The payer's receipt takes bare names ("txtInstrucoes", "txtLinhaDigitavel"), which build relies
// on when it looks them up.
const QString kRecibo = QString();
// The registration form's names end in "2" ("txtInstrucoes2").
const QString kRegistro = QStringLiteral("2");
// The compensation form's names end in "3" ("txtLinhaDigitavel3", "txtInstrucoes3").
const QString kCompensacao = QStringLiteral("3");

// A framed rectangle in band coordinates; 0.6 is the pen of ordinary cell borders.
Shape* addBox(Band* band, double x, double y, double w, double h, double pen = 0.6) {
  auto* shape = band->Add<Shape>();
  shape->SetKind(ShapeKind::Rectangle);
  shape->SetPenWidth(pen);
  shape->SetBounds(x, y, w, h);
  return shape;
}

// The shape's bounds are 4 units high and start 2 above y, so y is the middle of the line's box.
Shape* addLine(Band* band, double x, double y, double w, double pen, Qt::PenStyle style = Qt::SolidLine) {
  auto* shape = band->Add<Shape>();
  shape->SetKind(ShapeKind::HorizontalLine);
  shape->SetPenWidth(pen);
  shape->SetPenStyle(style);
  shape->SetBounds(x, y - 2, w, 4);
  return shape;
}

// A fixed-size, transparent label; an empty name is used for static captions that Preencher never
// looks up.
Label* addText(Band* band, const QString& name, double x, double y, double w, double h, double size, bool bold = false,
               Alignment alignment = Alignment::Left) {
  auto* label = band->Add<Label>(name);
  label->SetAutoSize(false);
  label->SetBounds(x, y, w, h);
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetAlignment(alignment);
  label->SetTransparent(true);
  return label;
}

// A box with its caption at the top left and, when named, a value along its foot.
Label* addCell(Band* band, double x, double y, double w, const QString& caption, const QString& valueName,
               Alignment alignment = Alignment::Left, bool bold = false, double h = kRow) {
  // In a 23-unit row the caption spans y+1 to y+10 at 5.5 pt, and the value sits 13 units above
  // the foot, from y+10 to y+22.
  addBox(band, x, y, w, h);
  addText(band, QString(), x + 2, y + 1, w - 4, 9, kCaptionSize)->SetCaption(caption);
  // Without a value name the box stays empty, to be written in by hand, and the caller gets
  // nullptr.
  if (valueName.isEmpty()) return nullptr;
  return addText(band, valueName, x + 3, y + h - 13, w - 6, 12, kValueSize, bold, alignment);
}

// The top line of a section: the bank's logo (or name), its code with digit, and at the
// right the digitable line or the section's title.
void addHeader(Band* band, const QString& suffix, double top, const QString& rightName, double rightSize) {
  // The logo starts disabled; fillLogo shows either it or lblBanco, which shares the same area.
  auto* logo = band->Add<Image>(QStringLiteral("imgLogo") + suffix);
  logo->SetBounds(0, top + 1, 140, kHeader - 3);
  logo->SetFit(ImageFit::KeepAspect);
  logo->SetEnabled(false);
  addText(band, QStringLiteral("lblBanco") + suffix, 0, top + 6, 146, 18, 11, true);
  auto* separator = band->Add<Shape>();
  separator->SetKind(ShapeKind::Rectangle);
  separator->SetPenWidth(1.2);
  // The framed box from 148 to 214 holds the bank code, centred.
  separator->SetBounds(148, top + 4, 66, kHeader - 4);
  addText(band, QStringLiteral("lblCodigoBanco") + suffix, 148, top + 6, 66, 18, 13, true, Alignment::Center);
  // The right-hand text runs from 218 to the band's right edge, 500 units, right-aligned.
  addText(band, rightName, 218, top + 9, kWidth - 218, 16, rightSize, true, Alignment::Right);
  // A thick rule at the foot of the 26-unit header separates it from the first row of cells.
  addLine(band, 0, top + kHeader, kWidth, 1.6);
}

// Takes kCutStrip units from y: the dashed line lies at y+6 and its caption spans y+2 to y+10.
void addCutLine(Band* band, double y) {
  addLine(band, 0, y + 6, kWidth, 0.6, Qt::DashLine);
  // The caption sits on the line, on white, as wide as its text.
  auto* label = addText(band, QString(), kWidth - 200, y + 2, 200, 8, 5, false, Alignment::Right);
  label->SetCaption(QStringLiteral("Corte na linha pontilhada"));
  label->SetAutoSize(true);
  label->SetTransparent(false);
  label->SetColor(Qt::white);
}

// Always built at the full width and font; TBoleto's fillBank narrows it when a QR code is shown.
Memo* addInstructions(Band* band, const QString& name, double x, double y, double h) {
  auto* memo = band->Add<Memo>(name);
  memo->SetBounds(x, y, kInstructionsWidth, h);
  memo->SetFontSize(kInstructionsFontSize);
  memo->SetTransparent(true);
  return memo;
}

// Keeps only the digits: 11 digits take the CPF mask ddd.ddd.ddd-dd (14 characters), 14 digits the
// CNPJ mask dd.ddd.ddd/dddd-dd (18 characters). Any other count returns the original text trimmed,
// so an empty document stays empty.
QString formatDocument(const QString& document) {
  QString digits;
  for (const QChar c : document)
    if (c.isDigit()) digits += c;
  if (digits.size() == 11)
    return QStringLiteral("%1.%2.%3-%4").arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
  if (digits.size() == 14)
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
  return document.trimmed();
}

QString nameWithDocument(const QString& name, const QString& document) {
  const QString formatted = formatDocument(document);
  // With no document only the trimmed name is printed, with no kind or dash.
  if (formatted.isEmpty()) return name.trimmed();
  QString kind = QStringLiteral("CPF/CNPJ");
  // The kind follows the formatted length: 14 characters gives CPF, 18 gives CNPJ, and anything
  // else, such as a 9-digit document left as typed, keeps "CPF/CNPJ".
  if (formatted.size() == 14) kind = QStringLiteral("CPF");
  if (formatted.size() == 18) kind = QStringLiteral("CNPJ");
  return QStringLiteral("%1 - %2: %3").arg(name.trimmed(), kind, formatted);
}

// A null date prints as an empty text, so unset dates leave their box blank.
QString date(const QDate& value) { return value.isNull() ? QString() : value.toString(QStringLiteral("dd/MM/yyyy")); }

// All four sections; Preencher, fillLogo and the bank fillBank overrides loop over it to reach
// every copy of a field.
const QStringList kSuffixes = {kEntrega, kRecibo, kRegistro, kCompensacao};

}  // namespace

// --- choice --------------------------------------------------------------------------------

LayoutKind layoutFor(const TgbTitulo& titulo) {
  const QString bank = titleBankCode(titulo);
  // Bank 399 gets its own layout only outside registered collection; a registered 399 title falls
  // through to the default layout.
  if (bank == QStringLiteral("399") && !titulo.CobrancaRegistrada) return LayoutKind::BoletoSemRegistro;
  if (bank == QStringLiteral("104")) return LayoutKind::Boleto104;
  if (bank == QStringLiteral("021")) return LayoutKind::Boleto021;
  return LayoutKind::Boleto;
}

std::unique_ptr<BoletoLayout> createLayout(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::Boleto104: return std::make_unique<TBoleto104>();
    case LayoutKind::Boleto021: return std::make_unique<TBoleto021>();
    case LayoutKind::BoletoSemRegistro: return std::make_unique<TBoletoSemRegistro>();
    // Boleto breaks out of the switch, so it and any value outside the enum both get TBoleto.
    case LayoutKind::Boleto: break;
  }
  return std::make_unique<TBoleto>();
}

// --- building ------------------------------------------------------------------------------

BoletoLayout::BoletoLayout(LayoutKind kind, const QString& name) : kind_(kind) {
  // The page is set up before build adds the bands. Because build runs in the base constructor,
  // the bands and memos already exist when a subclass constructor body runs.
  report_.SetName(name);
  report_.Page().SetPaper(report::Paper::A4);
  report_.Page().SetMargins(10);
  build();
}

BoletoLayout::~BoletoLayout() = default;

void BoletoLayout::build() {
  buildDeliveryReceipt();

  // A Detail band followed by its child, so the registration form prints right after the payer's
  // receipt and can be switched off alone.
  QRSubDetail1 = report_.AddBand(BandKind::Detail);
  QRSubDetail1->SetName(QStringLiteral("QRSubDetail1"));
  buildPayerReceipt(QRSubDetail1, kRecibo, QStringLiteral("Recibo do Pagador"), 0);
  // The cast relies on addInstructions having just created this name as a Memo; the empty suffix
  // makes the name plain "txtInstrucoes".
  txtInstrucoes = static_cast<Memo*>(QRSubDetail1->FindPrintable(QStringLiteral("txtInstrucoes")));

  QRFichaRegistro = QRSubDetail1->AddChildBand();
  QRFichaRegistro->SetName(QStringLiteral("QRFichaRegistro"));
  // The registration form begins with its own cut line, so its content starts kCutStrip lower.
  addCutLine(QRFichaRegistro, 0);
  buildPayerReceipt(QRFichaRegistro, kRegistro, QStringLiteral("Ficha de Registro"), kCutStrip);
  txtInstrucoes2 = static_cast<Memo*>(QRFichaRegistro->FindPrintable(QStringLiteral("txtInstrucoes2")));

  buildCompensationForm();
  // The handler runs at print time, once the object is fully built, so the virtual repaintsBarcode
  // resolves to the subclass. barcode_ is empty until the first Preencher, and nothing is drawn
  // then.
  bandDetalhe->BeforePrint = [this](Band&, bool&) {
    // The picture is drawn again from the digits right before the band prints, so the
    // printed bars are always those of the title just filled.
    if (repaintsBarcode() && !barcode_.isEmpty()) imgCodigoBarras3->SetPicture(interleaved2of5Image(barcode_));
  };
}

void BoletoLayout::buildDeliveryReceipt() {
  // A Title band, printed once at the top of the page.
  Band* band = report_.AddBand(BandKind::Title);
  QRBandComprovanteEntrega = band;
  band->SetName(QStringLiteral("QRBandComprovanteEntrega"));
  const QString s = kEntrega;
  addHeader(band, s, 0, QStringLiteral("lblTituloEntrega"), 10);
  // This section shows a title where the others show the digitable line, so the header's
  // right-hand text is given a fixed caption here.
  Text(QStringLiteral("lblTituloEntrega"))->SetCaption(QStringLiteral("Comprovante de Entrega"));
  double y = kHeader;
  addCell(band, 0, y, 420, QStringLiteral("Beneficiário"), QStringLiteral("txtBeneficiario") + s);
  addCell(band, 420, y, 160, QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("txtAgenciaCodigo") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumero") + s, Alignment::Right);
  y += kRow;
  addCell(band, 0, y, 420, QStringLiteral("Pagador"), QStringLiteral("txtPagador") + s);
  addCell(band, 420, y, 160, QStringLiteral("Nº do Documento"), QStringLiteral("txtNumeroDocumento") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("Vencimento"), QStringLiteral("txtVencimento") + s, Alignment::Right);
  y += kRow;
  // The receiving date and signature cells have no value name; they are left for the courier to
  // fill in.
  addCell(band, 0, y, 120, QStringLiteral("Data do Recebimento"), QString());
  addCell(band, 120, y, 300, QStringLiteral("Assinatura do Recebedor"), QString());
  addCell(band, 420, y, 160, QStringLiteral("Espécie"), QStringLiteral("txtEspecie") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("(=) Valor do Documento"), QStringLiteral("txtValorDocumento") + s,
          Alignment::Right, true);
  y += kRow;
  const double motivesHeight = 44;
  addBox(band, 0, y, kWidth, motivesHeight);
  addText(band, QString(), 2, y + 1, 400, 9, kCaptionSize)
      ->SetCaption(QStringLiteral("Motivos de não entrega (para uso do entregador)"));
  const QStringList motives = {QStringLiteral("Mudou-se"),        QStringLiteral("Recusado"),
                               QStringLiteral("Desconhecido"),    QStringLiteral("Ausente"),
                               QStringLiteral("Não procurado"),   QStringLiteral("Endereço insuficiente"),
                               QStringLiteral("Não existe o nº indicado"), QStringLiteral("Falecido"),
                               QStringLiteral("Outros (anotar no verso)")};
  // Nine motives in three columns 236 apart (i % 3) and three rows 11 apart (i / 3). x is 8, 244
  // and 480, and the last row ends at y+42, inside the 44-unit box.
  for (int i = 0; i < motives.size(); ++i) {
    auto* box = band->Add<CheckBox>();
    box->SetFontSize(6.5);
    box->SetCaption(motives[i]);
    box->SetBounds(8 + (i % 3) * 236, y + 10 + (i / 3) * 11, 230, 10);
  }
  y += motivesHeight;
  addCutLine(band, y + 2);
  // Three rows from 26 end at 95, and the motives box ends at 139. The cut line is drawn at 147,
  // and the band is 139 + 14 + 2 = 155 high.
  band->SetHeight(y + kCutStrip + 2);
}

// top is 0 for the payer's receipt and kCutStrip for the registration form. The band height is top
// + 26 + 3 × 23 + 110 + 6, which gives 211 and 225.
void BoletoLayout::buildPayerReceipt(Band* band, const QString& s, const QString& title, double top) {
  addHeader(band, s, top, QStringLiteral("txtLinhaDigitavel") + s, 10);
  double y = top + kHeader;
  addCell(band, 0, y, 420, QStringLiteral("Beneficiário"), QStringLiteral("txtBeneficiario") + s);
  addCell(band, 420, y, 160, QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("txtAgenciaCodigo") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("Vencimento"), QStringLiteral("txtVencimento") + s, Alignment::Right, true);
  y += kRow;
  addCell(band, 0, y, 420, QStringLiteral("Pagador"), QStringLiteral("txtPagador") + s);
  addCell(band, 420, y, 160, QStringLiteral("Nº do Documento"), QStringLiteral("txtNumeroDocumento") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumero") + s, Alignment::Right);
  y += kRow;
  addCell(band, 0, y, 420, QStringLiteral("Endereço do Beneficiário"), QStringLiteral("txtEnderecoBeneficiario") + s);
  addCell(band, 420, y, 80, QStringLiteral("Data do Documento"), QStringLiteral("txtDataDocumento") + s);
  addCell(band, 500, y, 80, QStringLiteral("Espécie"), QStringLiteral("txtEspecie") + s);
  addCell(band, 580, y, kWidth - 580, QStringLiteral("(=) Valor do Documento"), QStringLiteral("txtValorDocumento") + s,
          Alignment::Right, true);
  y += kRow;
  const double instructionsHeight = 110;
  addBox(band, 0, y, kRightColumn, instructionsHeight);
  addText(band, QString(), 2, y + 1, 400, 9, kCaptionSize)
      ->SetCaption(QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"));
  addInstructions(band, QStringLiteral("txtInstrucoes") + s, 4, y + 10, instructionsHeight - 12);
  addBox(band, kRightColumn, y, kWidth - kRightColumn, instructionsHeight);
  addText(band, QString(), kRightColumn + 2, y + 1, kWidth - kRightColumn - 4, 9, kCaptionSize)
      ->SetCaption(QStringLiteral("Autenticação Mecânica"));
  // The caption names which copy this is ("Recibo do Pagador" or "Ficha de Registro").
  addText(band, QStringLiteral("lblTitulo") + s, kRightColumn + 2, y + instructionsHeight - 16, kWidth - kRightColumn - 6, 14, 9,
          true, Alignment::Right)
      ->SetCaption(title);
  band->SetHeight(y + instructionsHeight + 6);
}

void BoletoLayout::buildCompensationForm() {
  // A Summary band, so the compensation form prints last, at the foot of the slip.
  Band* band = report_.AddBand(BandKind::Summary);
  bandDetalhe = band;
  band->SetName(QStringLiteral("bandDetalhe"));
  const QString s = kCompensacao;
  addCutLine(band, 0);
  const double top = kCutStrip;
  addHeader(band, s, top, QStringLiteral("txtLinhaDigitavel3"), 11);
  // The name is the base name plus "3", so Preencher's loop over kSuffixes fills this label too.
  txtLinhaDigitavel3 = Text(QStringLiteral("txtLinhaDigitavel3"));
  double y = top + kHeader;
  const double right = kWidth - kRightColumn;
  addCell(band, 0, y, kRightColumn, QStringLiteral("Local de Pagamento"), QStringLiteral("txtLocalPagamento") + s);
  addCell(band, kRightColumn, y, right, QStringLiteral("Vencimento"), QStringLiteral("txtVencimento") + s, Alignment::Right, true);
  y += kRow;
  // The beneficiary's box holds its name and document, and its address below.
  const double beneficiaryHeight = 32;
  // The cell is built without its own value so that two labels can share it: the name at y+9 and
  // the address below it at y+21, in a smaller font.
  addCell(band, 0, y, kRightColumn, QStringLiteral("Beneficiário"), QString(), Alignment::Left, false, beneficiaryHeight);
  addText(band, QStringLiteral("txtBeneficiario") + s, 3, y + 9, kRightColumn - 6, 12, kValueSize);
  addText(band, QStringLiteral("txtEnderecoBeneficiario") + s, 3, y + 21, kRightColumn - 6, 10, 6.5);
  addCell(band, kRightColumn, y, right, QStringLiteral("Agência/Código do Beneficiário"), QStringLiteral("txtAgenciaCodigo") + s,
          Alignment::Right, false, beneficiaryHeight);
  y += beneficiaryHeight;
  addCell(band, 0, y, 100, QStringLiteral("Data do Documento"), QStringLiteral("txtDataDocumento") + s);
  addCell(band, 100, y, 150, QStringLiteral("Nº do Documento"), QStringLiteral("txtNumeroDocumento") + s);
  addCell(band, 250, y, 70, QStringLiteral("Espécie Doc."), QStringLiteral("txtEspecieDoc") + s);
  addCell(band, 320, y, 50, QStringLiteral("Aceite"), QStringLiteral("txtAceite") + s);
  addCell(band, 370, y, kRightColumn - 370, QStringLiteral("Data Processamento"), QStringLiteral("txtDataProcessamento") + s);
  addCell(band, kRightColumn, y, right, QStringLiteral("Nosso Número"), QStringLiteral("txtNossoNumero") + s, Alignment::Right);
  y += kRow;
  addCell(band, 0, y, 100, QStringLiteral("Uso do Banco"), QStringLiteral("txtUsoBanco") + s);
  addCell(band, 100, y, 80, QStringLiteral("Carteira"), QStringLiteral("txtCarteira") + s);
  addCell(band, 180, y, 70, QStringLiteral("Espécie"), QStringLiteral("txtEspecie") + s);
  addCell(band, 250, y, 120, QStringLiteral("Quantidade"), QString());
  addCell(band, 370, y, kRightColumn - 370, QStringLiteral("(x) Valor"), QString());
  addCell(band, kRightColumn, y, right, QStringLiteral("(=) Valor do Documento"), QStringLiteral("txtValorDocumento") + s,
          Alignment::Right, true);
  y += kRow;
  // Five rows high, so the five deduction cells at the right stack exactly beside the instructions
  // box.
  const double instructionsHeight = 5 * kRow;
  addBox(band, 0, y, kRightColumn, instructionsHeight);
  addText(band, QString(), 2, y + 1, 400, 9, kCaptionSize)
      ->SetCaption(QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"));
  txtInstrucoes3 = addInstructions(band, QStringLiteral("txtInstrucoes3"), 4, y + 10, instructionsHeight - 12);
  const QStringList deductions = {QStringLiteral("(-) Desconto/Abatimento"), QStringLiteral("(-) Outras Deduções"),
                                  QStringLiteral("(+) Mora/Multa"), QStringLiteral("(+) Outros Acréscimos"),
                                  QStringLiteral("(=) Valor Cobrado")};
  for (int i = 0; i < deductions.size(); ++i) addCell(band, kRightColumn, y + i * kRow, right, deductions[i], QString());
  y += instructionsHeight;
  const double payerHeight = 42;
  addCell(band, 0, y, kWidth, QStringLiteral("Pagador"), QString(), Alignment::Left, false, payerHeight);
  // The payer's three lines start at x = 40, leaving room for the cell's caption at the left.
  addText(band, QStringLiteral("txtPagador") + s, 40, y + 3, kWidth - 44, 12, kValueSize);
  addText(band, QStringLiteral("txtEnderecoPagador") + s, 40, y + 15, kWidth - 44, 11, 7);
  addText(band, QStringLiteral("txtCidadePagador") + s, 40, y + 26, kWidth - 44, 11, 7);
  y += payerHeight;
  addText(band, QString(), 2, y + 2, 70, 9, kCaptionSize)->SetCaption(QStringLiteral("Sacador/Avalista"));
  addText(band, QStringLiteral("txtSacadorAvalista") + s, 72, y + 1, 440, 10, 7);
  addText(band, QString(), kRightColumn - 60, y + 2, right + 60, 9, 6, false, Alignment::Right)
      ->SetCaption(QStringLiteral("Autenticação Mecânica - Ficha de Compensação"));
  addLine(band, 0, y + 12, kWidth, 0.6);
  y += 16;
  imgCodigoBarras3 = band->Add<Image>(QStringLiteral("imgCodigoBarras3"));
  imgCodigoBarras3->SetFit(ImageFit::Stretch);
  imgCodigoBarras3->SetSmooth(false);
  // 425 modules (405 for the symbol, 10 of quiet zone each side) of 0.254 mm, 13 mm high.
  const double modules = 405 + 2 * kBarcodeQuietZone;
  // 425 modules × 0.254 mm = 107.95 mm, exactly 4.25 inches, which is 408 units at 96 dpi. The
  // 425-pixel picture is stretched without smoothing onto those 408 units.
  imgCodigoBarras3->SetBounds(report::millimetresToUnits(2.5), y, report::millimetresToUnits(modules * kNarrowBarMillimetres),
                              report::millimetresToUnits(13));
  // The band ends 4 units below the bar code, so its height follows the image's converted height.
  band->SetHeight(y + imgCodigoBarras3->Height() + 4);
}

// --- filling -------------------------------------------------------------------------------

report::Label* BoletoLayout::Text(const QString& name) const {
  // Searches the whole report; a name that belongs to an image or memo casts to nullptr, as an
  // unknown name does.
  return dynamic_cast<Label*>(report_.FindPrintable(name));
}

void BoletoLayout::setText(const QString& name, const QString& text) {
  // Unknown names are ignored, which lets the suffix loops try fields that only some sections
  // have, such as txtLocalPagamento or txtAceite.
  if (Label* label = Text(name)) label->SetCaption(text);
}

void BoletoLayout::setCaption(const QString& name, const QString& caption) { setText(name, caption); }

void BoletoLayout::Preencher(const TgbTitulo& titulo) {
  // Everything that can fail first: a title that cannot make a correct slip changes nothing.
  const QString bankCode = titleBankCode(titulo);
  const SlipNumbers numbers = bankNumbers(titulo);
  // The 44 digits; the bar picture and the digitable line are both derived from this one string.
  const QString barcode = titulo.CodigoBarras();
  const QString line = digitableLine(barcode);
  // Throws a BillingError on "CodigoBarras" unless there are 44 digits.
  const QImage bars = interleaved2of5Image(barcode);
  // A subclass's own computation, such as TBoleto's QR picture, also runs before any text is
  // written.
  prepare(titulo);

  // Kept so the compensation band's BeforePrint handler can draw the bars again.
  barcode_ = barcode;
  report_.SetTitle(QStringLiteral("Boleto %1").arg(titulo.NumeroDocumento));
  const BankInfo bank = bankInfo(bankCode);
  // With no check digit known, the code is printed bare, without the dash.
  const QString codeWithDigit = bank.digit.isEmpty() ? bankCode : bankCode + u'-' + bank.digit;
  const QString local = titulo.LocalPagamento.trimmed().isEmpty()
                            ? QStringLiteral("Pagável em qualquer banco até o vencimento")
                            : titulo.LocalPagamento.trimmed();
  // A title without a due date prints "Contra-apresentação" where the date would go.
  const QString vencimento =
      titulo.DataVencimento.isNull() ? QStringLiteral("Contra-apresentação") : date(titulo.DataVencimento);
  // An unset processing date becomes today's date at the time of filling.
  const QDate processamento = titulo.DataProcessamento.isNull() ? QDate::currentDate() : titulo.DataProcessamento;
  const TEndereco& cedente = titulo.Cedente.Endereco;
  const TEndereco& sacado = titulo.Sacado.Endereco;
  const QString beneficiaryAddress = QStringList{cedente.LinhaLogradouro(), cedente.LinhaCidade()}.join(QStringLiteral(" - "));

  for (const QString& s : kSuffixes) {
    // When bank information has no name, the text falls back to "Banco " plus the code.
    setText(QStringLiteral("lblBanco") + s, bank.name.isEmpty() ? QStringLiteral("Banco %1").arg(bankCode) : bank.name);
    setText(QStringLiteral("lblCodigoBanco") + s, codeWithDigit);
    setText(QStringLiteral("txtLinhaDigitavel") + s, line);
    setText(QStringLiteral("txtBeneficiario") + s, nameWithDocument(titulo.Cedente.Nome, titulo.Cedente.CPFCNPJ));
    setText(QStringLiteral("txtEnderecoBeneficiario") + s, beneficiaryAddress);
    setText(QStringLiteral("txtAgenciaCodigo") + s, numbers.agenciaCodigo);
    setText(QStringLiteral("txtVencimento") + s, vencimento);
    setText(QStringLiteral("txtNossoNumero") + s, numbers.nossoNumero);
    setText(QStringLiteral("txtNumeroDocumento") + s, titulo.NumeroDocumento);
    setText(QStringLiteral("txtDataDocumento") + s, date(titulo.DataDocumento));
    setText(QStringLiteral("txtEspecieDoc") + s, titulo.EspecieDocumento);
    setText(QStringLiteral("txtAceite") + s, titulo.AceiteDocumento);
    setText(QStringLiteral("txtDataProcessamento") + s, date(processamento));
    setText(QStringLiteral("txtCarteira") + s, titulo.Carteira);
    setText(QStringLiteral("txtEspecie") + s, titulo.EspecieMoeda);
    setText(QStringLiteral("txtValorDocumento") + s, formatAmount(titulo.ValorDocumento));
    setText(QStringLiteral("txtLocalPagamento") + s, local);
    setText(QStringLiteral("txtPagador") + s, nameWithDocument(titulo.Sacado.Nome, titulo.Sacado.CPFCNPJ));
    setText(QStringLiteral("txtEnderecoPagador") + s, sacado.LinhaLogradouro());
    setText(QStringLiteral("txtCidadePagador") + s, sacado.LinhaCidade());
    setText(QStringLiteral("txtSacadorAvalista") + s, nameWithDocument(titulo.SacadorAvalista.Nome, titulo.SacadorAvalista.CPFCNPJ));
  }
  // Each fill resets all three memos to full width and font, so a narrowing left by an earlier
  // title with a QR code does not carry over; TBoleto's fillBank narrows them again afterwards.
  for (Memo* memo : {txtInstrucoes, txtInstrucoes2, txtInstrucoes3}) {
    memo->SetLines(titulo.Instrucoes);
    memo->SetWidth(kInstructionsWidth);
    memo->SetFontSize(kInstructionsFontSize);
  }
  fillLogo(titulo, bankCode);
  imgCodigoBarras3->SetPicture(bars);

  // Each fill sets both optional bands again, so a title's choice never carries over to the next
  // one.
  QRBandComprovanteEntrega->SetEnabled(titulo.ImprimeComprovanteEntrega == aSim);
  QRFichaRegistro->SetEnabled(titulo.ImprimeFichaRegistro == tSim);
  // Called last, so a bank's own texts replace the common ones.
  fillBank(titulo);
}

void BoletoLayout::fillLogo(const TgbTitulo& titulo, const QString&) {
  QImage logo;
  // An empty or blank path leaves the image null, which hides the logos and shows the bank name
  // instead.
  if (!titulo.Logotipo.trimmed().isEmpty()) {
    // Loads the image from the path; a path that yields no image is a BillingError on "Logotipo".
    logo = QImage(titulo.Logotipo);
    if (logo.isNull())
      fail(QStringLiteral("Logotipo"), QStringLiteral("O logotipo \"%1\" não é uma imagem legível.").arg(titulo.Logotipo));
  }
  for (const QString& s : kSuffixes) {
    auto* image = dynamic_cast<Image*>(report_.FindPrintable(QStringLiteral("imgLogo") + s));
    Label* name = Text(QStringLiteral("lblBanco") + s);
    if (!image || !name) continue;
    image->SetPicture(logo);
    // The logo and the bank name are switched oppositely, so exactly one of the two shows in each
    // header.
    image->SetEnabled(!logo.isNull());
    name->SetEnabled(logo.isNull());
  }
}

void BoletoLayout::prepare(const TgbTitulo&) {}

void BoletoLayout::fillBank(const TgbTitulo&) {}

// --- TBoleto -------------------------------------------------------------------------------

TBoleto::TBoleto() : BoletoLayout(LayoutKind::Boleto, QStringLiteral("TBoleto")) {
  // Each QR image is placed at the memo's top, flush with the right end of the memo's full width.
  // Its 97-unit height fits within the memos' heights of 98 and 103.
  const auto addQr = [](Memo* memo, const QString& name) {
    auto* image = memo->GetBand()->Add<Image>(name);
    image->SetBounds(memo->Left() + kInstructionsWidth - kQrWidth, memo->Top(), kQrWidth, kQrHeight);
    image->SetFit(ImageFit::Stretch);
    image->SetSmooth(false);
    // Hidden until fillBank has a picture to show.
    image->SetEnabled(false);
    return image;
  };
  // The memos exist because the base constructor already built every section.
  ImgQRCode = addQr(txtInstrucoes, QStringLiteral("ImgQRCode"));
  ImgQRCode2 = addQr(txtInstrucoes2, QStringLiteral("ImgQRCode2"));
  ImgQRCode3 = addQr(txtInstrucoes3, QStringLiteral("ImgQRCode3"));
}

void TBoleto::prepare(const TgbTitulo& titulo) {
  // The QR picture is made only when the title asks for it; otherwise it is null and fillBank
  // hides the images. qrCodeImage throws before anything is filled.
  qrPicture_ = titulo.ImprimeQrCode() ? qrCodeImage(titulo.QrCodePIX.QrCode) : QImage();
}

void TBoleto::fillBank(const TgbTitulo&) {
  const bool withQr = !qrPicture_.isNull();
  for (auto [memo, image] : {std::pair{txtInstrucoes, ImgQRCode}, std::pair{txtInstrucoes2, ImgQRCode2},
                             std::pair{txtInstrucoes3, ImgQRCode3}}) {
    if (withQr) {
      image->SetPicture(qrPicture_);
    } else {
      // With no QR code the old picture is cleared, so an earlier title's code cannot reappear.
      image->Clear();
    }
    image->SetEnabled(withQr);
    // Beside the QR code the memo shrinks to 368 units with a 6 pt font, clear of the image that
    // starts at 379.
    memo->SetWidth(withQr ? kInstructionsWidthBesideQr : kInstructionsWidth);
    memo->SetFontSize(withQr ? kInstructionsFontSizeBesideQr : kInstructionsFontSize);
  }
}

// --- TBoleto104 ----------------------------------------------------------------------------

TBoleto104::TBoleto104() : BoletoLayout(LayoutKind::Boleto104, QStringLiteral("TBoleto104")) {}

void TBoleto104::fillBank(const TgbTitulo& titulo) {
  // CAIXA names the collection in the carteira box: RG registered, SR without registration.
  const QString carteira = titulo.CobrancaRegistrada ? QStringLiteral("RG") : QStringLiteral("SR");
  // Overwrites the common carteira text in every section.
  for (const QString& s : kSuffixes) setText(QStringLiteral("txtCarteira") + s, carteira);
  // The lottery-outlet text appears only on the compensation form, and only when the title gives
  // no payment place of its own; otherwise the title's text stays.
  if (titulo.LocalPagamento.trimmed().isEmpty())
    setText(QStringLiteral("txtLocalPagamento3"), QStringLiteral("Preferencialmente nas casas lotéricas até o valor limite"));
}

// --- TBoleto021 ----------------------------------------------------------------------------

TBoleto021::TBoleto021() : BoletoLayout(LayoutKind::Boleto021, QStringLiteral("TBoleto021")) {}

void TBoleto021::fillBank(const TgbTitulo& titulo) {
  // Replaces the default payment place on the compensation form only when the title gives none.
  if (titulo.LocalPagamento.trimmed().isEmpty())
    setText(QStringLiteral("txtLocalPagamento3"), QStringLiteral("Pagável preferencialmente no Banestes"));
}

// --- TBoletoSemRegistro --------------------------------------------------------------------

TBoletoSemRegistro::TBoletoSemRegistro() : BoletoLayout(LayoutKind::BoletoSemRegistro, QStringLiteral("TBoletoSemRegistro")) {}

void TBoletoSemRegistro::fillBank(const TgbTitulo& titulo) {
  // Outside registered collection the bank knows only the beneficiary's code.
  for (const QString& s : kSuffixes) setText(QStringLiteral("txtCarteira") + s, QStringLiteral("CNR"));
  (void)titulo;
}

}  // namespace zavik::billing
