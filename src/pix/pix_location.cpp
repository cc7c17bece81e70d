/*
 * Runs the Pix location and charge requests of a bank-slip title against the PSP and turns the
 * answers into QR code data. Each public operation builds a Clients pair, which configures a
 * TPixCDLoc and a TPixCDPSPItau through configurar and links them only for bank code 341. The
 * operation then fills the PSP endpoint's request object, makes the call and reads the completed
 * object back. On every call, TitlePix maps its EmissaoQrCode block into TConfiguracaoPix and
 * TCobranca, runs one operation and copies the result into QrCodePIX. EmissaoQrCode.IdTX is
 * cleared before operations that must not reuse an older transaction id.
 */
#include "pix/pix_location.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace zavik::pix {
namespace {

// Money travels as text with two decimals ("10.50"), as the Pix API's schema asks.
QString money(double value) { return QString::number(std::round(value * 100.0) / 100.0, 'f', 2); }

// The component and PSP of one operation, configured from the settings of the library.
struct Clients {
  TPixCDLoc pix;
  TPixCDPSPItau psp;
  // True only when configurar attached the PSP, which happens for bank code 341 alone; every
  // operation returns empty or false when it is false.
  bool linked = false;

  // The log file and level are set before configuration. The cobranca flag only picks which of the
  // two configure functions runs, and both delegate to configurar.
  Clients(const TConfiguracaoPix& config, bool cobranca) {
    pix.ArqLOG = itauAddresses().logFile;
    pix.NivelLog = quint8(itauAddresses().logLevel);
    linked = cobranca ? PixConfigurarCobranca(config, pix, psp) : PixConfigurarLocation(config, pix, psp);
  }
  // Members are destroyed in reverse order, psp before pix, so the PSP pointer is cleared first
  // and pix never points at a destroyed psp.
  ~Clients() { pix.SetPSP(nullptr); }

  // Builds the QR payload locally from a location URL and an optional txid, with no PSP request.
  QString qrDinamico(const QString& location, const QString& txid = {}) {
    return pix.GerarQRCodeDinamico(location, txid, 0);
  }
};

// Copies the receiver data into pix, then attaches and credentials the PSP only when the bank code
// rounds to 341 (341.0 and 340.6 both do). The environment and timeout are set in either case.
bool configurar(const TConfiguracaoPix& config, TPixCDLoc& pix, TPixCDPSPItau& psp) {
  pix.Recebedor.SetNome(config.RecebedorNome);
  pix.Recebedor.SetCEP(config.RecebedorCEP);
  pix.Recebedor.SetCidade(config.RecebedorCidade);
  pix.Recebedor.SetUF(config.RecebedorUF);
  bool linked = false;
  if (std::lround(config.CodigoBanco) == 341) {
    pix.SetPSP(&psp);
    psp.SetChavePIX(config.ChavePIX);
    psp.SetClientID(config.ClientID);
    psp.SetClientSecret(config.ClientSecret);
    psp.SetArquivoChavePrivada(config.ArqChavePrivada);
    psp.SetArquivoCertificado(config.ArqCertificado);
    linked = true;
  }
  switch (config.Ambiente) {
    case 1:
      pix.Ambiente = ambProducao;
      break;
    case 2:
      pix.Ambiente = ambPreProducao;
      break;
    // Any code other than 1 or 2, including 0, selects the test environment.
    default:
      pix.Ambiente = ambTeste;
  }
  pix.TimeOut = config.TimeOut;
  return linked;
}

// Prefers the copy-and-paste text the PSP returned; when that is blank, the QR is generated
// locally from the charge's location. A location id of 0 or less leaves idLocation empty, and IdTX
// is the txid the caller sent, not one read back.
TDadosQrCode resultadoDaCobranca(Clients& c, const TACBrPixCobCompleta& cob, const QString& txid) {
  TDadosQrCode out;
  out.QrCode = cob.pixCopiaECola.trimmed();
  if (out.QrCode.isEmpty()) out.QrCode = c.qrDinamico(cob.location);
  out.idLocation = cob.loc.id > 0 ? QString::number(cob.loc.id) : QString();
  out.Location = cob.location;
  out.IdTX = txid;
  return out;
}

}  // namespace

bool PixConfigurarCobranca(const TConfiguracaoPix& config, TPixCDLoc& pix, TPixCDPSPItau& psp) {
  return configurar(config, pix, psp);
}

bool PixConfigurarLocation(const TConfiguracaoPix& config, TPixCDLoc& pix, TPixCDPSPItau& psp) {
  return configurar(config, pix, psp);
}

QJsonObject PixDevedor(const TCobranca& cobranca) {
  QJsonObject devedor;
  const QString nome = cobranca.CompradorNome.trimmed();
  // A blank name gives an empty object, so the document is not even looked at.
  if (nome.isEmpty()) return devedor;
  devedor.insert(QStringLiteral("nome"), nome);
  const QString documento = OnlyNumber(cobranca.CompradorDocumento);
  // A name with no digit at all in the document raises an error to the caller before any request
  // is sent.
  if (documento.isEmpty()) throw PixError(QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
  // Chooses by digit count alone, without validating: "123.456.789-09" leaves 11 digits and
  // becomes cpf, while 14 digits become cnpj.
  devedor.insert(documento.size() < 12 ? QStringLiteral("cpf") : QStringLiteral("cnpj"), documento);
  return devedor;
}

TDadosQrCode PixGerarLocation(const TConfiguracaoPix& config, const TCobranca&) {
  Clients c(config, false);
  if (!c.linked) return {};
  c.psp.epLoc.LocSolicitada = {};
  const QString txid = CriarTxId();
  if (!c.psp.epLoc.CriarLocation(txid)) return {};
  const TACBrPixLocationCompleta& loc = c.psp.epLoc.LocCompleta;
  TDadosQrCode out;
  // The same fallback as resultadoDaCobranca: local generation from the location when the PSP sent
  // no copy-and-paste text.
  out.QrCode = c.psp.epLoc.CopiaECola.trimmed();
  if (out.QrCode.isEmpty()) out.QrCode = c.qrDinamico(loc.location);
  out.idLocation = QString::number(loc.id);
  out.Location = loc.location;
  // IdTX comes from the PSP's completed location rather than from the txid generated above.
  out.IdTX = loc.txid;
  return out;
}

TDadosQrCode PixConsultarLocation(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  Clients c(config, false);
  if (!c.linked) return {};
  c.psp.epLoc.LocSolicitada = {};
  // The lookup uses the stored QR_IDLOCATION, and on failure everything stays empty.
  if (!c.psp.epLoc.ConsultarLocation(cobranca.QR_IDLOCATION)) return {};
  const TACBrPixLocationCompleta& loc = c.psp.epLoc.LocCompleta;
  // Fields are given in TDadosQrCode's declaration order: idLocation, Location, QrCode, IdTX. The
  // QR is always rebuilt locally from the returned location.
  return {QString::number(loc.id), loc.location, c.qrDinamico(loc.location), loc.txid};
}

// Rebuilds the QR from a stored location with no PSP request. Both the stored id and the stored
// location must be non-blank, or all fields stay empty. The txid is trimmed for the payload, but
// IdTX keeps the stored text.
TDadosQrCode PixQrCodeLocationGravada(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  TDadosQrCode out;
  if (cobranca.QR_IDLOCATION.trimmed().isEmpty() || cobranca.QR_LOCATION.trimmed().isEmpty()) return out;
  TPixCDLoc pix;
  pix.ArqLOG = itauAddresses().logFile;
  pix.NivelLog = quint8(itauAddresses().logLevel);
  pix.Recebedor.SetNome(config.RecebedorNome);
  pix.Recebedor.SetCidade(config.RecebedorCidade);
  pix.Recebedor.SetCEP(config.RecebedorCEP);
  out.Location = cobranca.QR_LOCATION;
  out.idLocation = cobranca.QR_IDLOCATION;
  out.IdTX = cobranca.QR_TXID;
  out.QrCode = pix.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID.trimmed(), 0);
  return out;
}

TDadosQrCode PixQrCodeCobrancaAtiva(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  TDadosQrCode out;
  // Needs a stored txid and location. If generation throws, the QR stays empty while the stored
  // ids are still returned, so callers judge success by the QR alone.
  if (cobranca.QR_TXID.trimmed().isEmpty() || cobranca.QR_LOCATION.trimmed().isEmpty()) return out;
  out.Location = cobranca.QR_LOCATION;
  out.idLocation = cobranca.QR_IDLOCATION;
  out.IdTX = cobranca.QR_TXID;
  try {
    TPixCDLoc pix;
    pix.Recebedor.SetNome(config.RecebedorNome);
    pix.Recebedor.SetCidade(config.RecebedorCidade);
    pix.Recebedor.SetCEP(config.RecebedorCEP);
    out.QrCode = pix.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID, 0);
  } catch (const std::exception&) {
    out.QrCode.clear();
  }
  return out;
}

TDadosQrCode PixGerarCobrancaImediata(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  Clients c(config, true);
  if (!c.linked) return {};
  QJsonObject calendario;
  // The API refuses an expiry of 0; none at all means the PSP's default (a day).
  if (cobranca.TempoExpiracao > 0) calendario.insert(QStringLiteral("expiracao"), cobranca.TempoExpiracao);
  // money rounds to two decimals, so 10.5 becomes "10.50". modalidadeAlteracao is 1 when the payer
  // may change the amount.
  QJsonObject cob{{QStringLiteral("calendario"), calendario},
                  {QStringLiteral("valor"),
                   QJsonObject{{QStringLiteral("original"), money(cobranca.ValorOriginal)},
                               {QStringLiteral("modalidadeAlteracao"), cobranca.AlterarValor ? 1 : 0}}},
                  {QStringLiteral("chave"), c.psp.ChavePIX()}};
  // PixDevedor may throw here, before any request reaches the PSP.
  const QJsonObject devedor = PixDevedor(cobranca);
  if (!devedor.isEmpty()) cob.insert(QStringLiteral("devedor"), devedor);
  c.psp.epCob.CobSolicitada = cob;

  TDadosQrCode out;
  // A stored txid whose charge is still ATIVA is reused by rebuilding its QR locally. Only when
  // that yields no QR is a new charge created with a fresh txid.
  if (!cobranca.QR_TXID.trimmed().isEmpty() && c.psp.epCob.ConsultarCobrancaImediata(cobranca.QR_TXID) &&
      c.psp.epCob.CobCompleta.status == stcATIVA) {
    out = PixQrCodeCobrancaAtiva(config, cobranca);
  }
  if (!out.QrCode.isEmpty()) return out;
  const QString txid = CriarTxId();
  // A refused creation gives an empty result rather than an error.
  if (!c.psp.epCob.CriarCobrancaImediata(txid)) return {};
  return resultadoDaCobranca(c, c.psp.epCob.CobGerada, txid);
}

TDadosQrCode PixGerarCobrancaVencimento(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  Clients c(config, true);
  if (!c.linked) return {};
  QJsonObject valor{{QStringLiteral("original"), money(cobranca.ValorOriginal)}};
  auto modalidade = [](int mode, double value) {
    return QJsonObject{{QStringLiteral("modalidade"), mode}, {QStringLiteral("valorPerc"), money(value)}};
  };
  // Fines and interest are sent only for a positive mode, each as the mode plus a two-decimal
  // value.
  if (cobranca.MultaModaliade > 0) valor.insert(QStringLiteral("multa"), modalidade(cobranca.MultaModaliade, cobranca.MultaValorPerc));
  if (cobranca.JurosModaliade > 0) valor.insert(QStringLiteral("juros"), modalidade(cobranca.JurosModaliade, cobranca.JurosValorPerc));
  // Modes 1 and 2 are fixed-date discounts with a single entry dated on the due date itself. Any
  // other positive mode is sent in the plain mode-and-value form.
  if (cobranca.DescontoModaliade == 1 || cobranca.DescontoModaliade == 2) {
    valor.insert(QStringLiteral("desconto"),
                 QJsonObject{{QStringLiteral("modalidade"), cobranca.DescontoModaliade},
                             {QStringLiteral("descontoDataFixa"),
                              QJsonArray{QJsonObject{{QStringLiteral("data"), cobranca.Vencimento.toString(Qt::ISODate)},
                                                     {QStringLiteral("valorPerc"), money(cobranca.DescontoValorPerc)}}}}});
  } else if (cobranca.DescontoModaliade > 0) {
    valor.insert(QStringLiteral("desconto"), modalidade(cobranca.DescontoModaliade, cobranca.DescontoValorPerc));
  }
  // The due date is sent in ISO form (yyyy-MM-dd), together with the number of days payment is
  // still accepted after it.
  QJsonObject cobv{{QStringLiteral("calendario"),
                    QJsonObject{{QStringLiteral("dataDeVencimento"), cobranca.Vencimento.toString(Qt::ISODate)},
                                {QStringLiteral("validadeAposVencimento"), cobranca.DiasPagarAposVenc}}},
                   {QStringLiteral("valor"), valor},
                   {QStringLiteral("chave"), c.psp.ChavePIX()}};
  const QJsonObject devedor = PixDevedor(cobranca);
  if (!devedor.isEmpty()) cobv.insert(QStringLiteral("devedor"), devedor);
  c.psp.epCobV.CobVSolicitada = cobv;
  // A due-date charge is always created anew; no stored charge is looked up first.
  const QString txid = CriarTxId();
  if (!c.psp.epCobV.CriarCobranca(txid)) return {};
  return resultadoDaCobranca(c, c.psp.epCobV.CobVGerada, txid);
}

bool PixRemoverCobrancaVencimento(const TConfiguracaoPix& config, const TCobranca& cobranca) {
  // With no stored txid there is nothing to remove, which counts as success; an unlinked PSP gives
  // false.
  if (cobranca.QR_TXID.trimmed().isEmpty()) return true;
  Clients c(config, true);
  if (!c.linked) return false;
  // Removal is a revision of the charge's status, not a deletion.
  c.psp.epCobV.CobVRevisada = {{QStringLiteral("status"), QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR")}};
  return c.psp.epCobV.RevisarCobranca(cobranca.QR_TXID);
}

bool PixConsultarCobrancaImediata(const TConfiguracaoPix& config, const TCobranca& cobranca,
                                  TACBrPixCobCompleta& cobCompleta, TDadosPagamento& dados) {
  // Outputs are cleared first, so every false return leaves them empty.
  cobCompleta.Clear();
  dados = {};
  if (cobranca.QR_TXID.trimmed().isEmpty()) return false;
  Clients c(config, true);
  if (!c.linked) return false;
  if (!c.psp.epCob.ConsultarCobrancaImediata(cobranca.QR_TXID)) return false;
  cobCompleta = c.psp.epCob.CobCompleta;
  dados.Status = cobCompleta.status;
  dados.Retorno = cobCompleta.raw;
  // Payment details come from the first Pix entry, and only for a CONCLUIDA charge; otherwise only
  // the status and the raw reply are filled.
  if (cobCompleta.status == stcCONCLUIDA && !cobCompleta.pix.isEmpty()) {
    dados.Valor = cobCompleta.pix.first().valor;
    dados.endToEndId = cobCompleta.pix.first().endToEndId;
    dados.DataHora = cobCompleta.pix.first().horario;
  }
  return true;
}

// --- bank-slip title ----------------------------------------------------------------------------

TConfiguracaoPix TitlePix::Configuracao() const {
  // Positional initialisation: the order must follow TConfiguracaoPix's fields. Many of them are
  // QString, so a reordering there would still compile and silently swap values.
  const TEmissaoQrCode& e = EmissaoQrCode;
  return {e.ChavePIX, e.RecebedorNome, e.RecebedorCEP, e.RecebedorCidade, e.RecebedorUF, e.Ambiente,
          e.TimeOut,  e.CodigoBanco,   e.ClientID,     e.ClientSecret,    e.ArqChavePrivada, e.ArqCertificado};
}

// The last emission's IdTX, idLocation and Location become QR_TXID, QR_IDLOCATION and QR_LOCATION,
// which is how a stored charge or location is passed back into the operations.
TCobranca TitlePix::Cobranca() const {
  const TEmissaoQrCode& e = EmissaoQrCode;
  TCobranca c;
  c.CompradorDocumento = e.CompradorDocumento;
  c.CompradorNome = e.CompradorNome;
  c.Vencimento = e.Vencimento;
  c.DiasPagarAposVenc = e.DiasPagarAposVenc;
  c.ValorOriginal = e.ValorOriginal;
  c.MultaModaliade = e.MultaModaliade;
  c.MultaValorPerc = e.MultaValorPerc;
  c.JurosModaliade = e.JurosModaliade;
  c.JurosValorPerc = e.JurosValorPerc;
  c.DescontoModaliade = e.DescontoModaliade;
  c.DescontoValorPerc = e.DescontoValorPerc;
  c.TempoExpiracao = e.TempoExpiracao;
  c.AlterarValor = e.AlterarValor;
  c.QR_TXID = e.IdTX;
  c.QR_IDLOCATION = e.idLocation;
  c.QR_LOCATION = e.Location;
  return c;
}

// Any Gerar other than 1 clears QrCodePIX, so a disabled title always returns an empty QR.
bool TitlePix::ativo() {
  if (EmissaoQrCode.Gerar == 1) return true;
  QrCodePIX.Clear();
  return false;
}

// All four fields are overwritten, blanks included, so a failed operation leaves QrCodePIX empty.
void TitlePix::copiar(const TDadosQrCode& dados) {
  QrCodePIX.idLocation = dados.idLocation;
  QrCodePIX.Location = dados.Location;
  QrCodePIX.QrCode = dados.QrCode;
  QrCodePIX.IdTX = dados.IdTX;
}

TQrCodePIX& TitlePix::GerarLocationPix() {
  if (!ativo()) return QrCodePIX;
  QrCodePIX.IdTX = EmissaoQrCode.IdTX;
  // A stored location id means the QR is rebuilt locally from stored data; if Location is blank
  // too, the result is empty. The stored IdTX survives unless a non-empty one comes back.
  if (!EmissaoQrCode.idLocation.trimmed().isEmpty()) {
    const TDadosQrCode dados = PixQrCodeLocationGravada(Configuracao(), Cobranca());
    QrCodePIX.idLocation = dados.idLocation;
    QrCodePIX.Location = dados.Location;
    QrCodePIX.QrCode = dados.QrCode;
    if (!dados.IdTX.isEmpty()) QrCodePIX.IdTX = dados.IdTX;
    return QrCodePIX;
  }
  // Cleared so the title drops the previous txid; QrCodePIX.IdTX is then set from the new
  // location.
  EmissaoQrCode.IdTX.clear();
  copiar(PixGerarLocation(Configuracao(), Cobranca()));
  return QrCodePIX;
}

TQrCodePIX& TitlePix::ConsultarLocation() {
  if (!ativo()) return QrCodePIX;
  // Cleared first so a failed or skipped query leaves no stale QR behind.
  QrCodePIX.QrCode.clear();
  try {
    bool ok = false;
    // Only an id that parses as a positive integer is queried: " 42 " gives 42, while "0", "abc"
    // or a blank skip the request.
    const qint64 id = EmissaoQrCode.idLocation.trimmed().toLongLong(&ok);
    if (ok && id > 0) {
      EmissaoQrCode.IdTX.clear();
      copiar(PixConsultarLocation(Configuracao(), Cobranca()));
    }
  } catch (const std::exception&) {
    // A query shows what it could read.
  }
  return QrCodePIX;
}

TQrCodePIX& TitlePix::GerarCobrancaImediataPix() {
  if (!ativo()) return QrCodePIX;
  QrCodePIX.QrCode.clear();
  // Clearing IdTX before Cobranca() is built leaves QR_TXID empty. PixGerarCobrancaImediata
  // therefore skips its reuse of an active charge and always creates a new one.
  EmissaoQrCode.IdTX.clear();
  copiar(PixGerarCobrancaImediata(Configuracao(), Cobranca()));
  return QrCodePIX;
}

TQrCodePIX& TitlePix::GerarCobrancaPix() {
  if (!ativo()) return QrCodePIX;
  // The removal has to run before IdTX is cleared below, because Cobranca() is what passes the old
  // txid to it.
  if (!EmissaoQrCode.IdTX.isEmpty()) {
    try {
      PixRemoverCobrancaVencimento(Configuracao(), Cobranca());
    } catch (const std::exception&) {
      // The old charge may already be gone or paid; the new one is what matters.
    }
  }
  EmissaoQrCode.IdTX.clear();
  copiar(PixGerarCobrancaVencimento(Configuracao(), Cobranca()));
  return QrCodePIX;
}

TConsultaImediata TitlePix::ConsultarCobrancaImediataTXId() {
  TConsultaImediata result;
  if (EmissaoQrCode.Gerar != 1) {
    QrCodePIX.Clear();
    return result;
  }
  try {
    // ConsultarLocation refreshes QrCodePIX, including the txid tied to the stored location, and
    // that txid decides whether the charge is queried at all.
    ConsultarLocation();
    result.QrCodePIX = QrCodePIX;
    result.ConsultaJson = QrCodePIX.IdTX;
    if (!QrCodePIX.IdTX.isEmpty()) {
      // Stored into EmissaoQrCode so that Cobranca() passes it as QR_TXID to the charge query.
      EmissaoQrCode.IdTX = QrCodePIX.IdTX;
      TDadosPagamento dados;
      PixConsultarCobrancaImediata(Configuracao(), Cobranca(), result.CobCompleta, dados);
      result.RetornoJson = QString::fromUtf8(dados.Retorno);
      // A positional copy in TPagamentoPix's field order: endToEndId, Valor, DataHora, Status,
      // Retorno.
      result.DadosPagamento = {dados.endToEndId, dados.Valor, dados.DataHora, dados.Status, dados.Retorno};
    }
  } catch (const std::exception&) {
    // As far as it got.
  }
  return result;
}

}  // namespace zavik::pix
