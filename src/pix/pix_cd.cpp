/*
 * Client for Pix charge services. TPixCDLoc holds the receiver data, the log and the QR-code
 * generation. TPixCDPSP holds the token, the pending HTTP request (headers, body, path and query
 * parameters) and the endpoint objects. The two are linked by fPSP and fPixCD pointers that the
 * setters and destructors keep pointing at each other. Each call runs in order: PrepararHTTP
 * clears the request and authenticates; WriteStrToStream optionally sets a body; AcessarEndPoint
 * builds the URL; TransmitirHttp sends it through a cached HttpClient. A status other than the
 * expected one fills Problema through TratarRetornoComErro. Every log line passes through mascarar
 * first.
 */
#include "pix/pix_cd.h"

#include "pix/br_code.h"
#include "platform/http/http_client.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <mutex>

namespace zavik::pix {
namespace {

// Indexed by the numeric TACBrPixStatusCobranca value. Entry 0 is empty and never matched, because
// the lookup starts at 1.
const char* const kStatusNames[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"};
// Indexed by TACBrPixScope, so the order must follow that enum.
const char* const kScopeNames[] = {"cob.write",      "cob.read",      "cobv.write",          "cobv.read",
                                   "lotecobv.write", "lotecobv.read", "pix.write",           "pix.read",
                                   "webhook.write",  "webhook.read",  "payloadlocation.write", "payloadlocation.read"};

// Expects ISO dates with optional milliseconds. A missing or unparsable value gives an invalid
// QDateTime.
QDateTime readDateTime(const QJsonValue& value) {
  return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// Money may come as a JSON string ("10.50") or as a number. A string that is not numeric reads as
// 0.
double readMoney(const QJsonValue& value) {
  return value.isString() ? value.toString().toDouble() : value.toDouble();
}

// Masks what must never be written: token and secret fields of JSON and forms, bearer
// headers, private keys; then every secret the PSP holds, wherever it appears.
QString mascarar(QString line, const QList<QByteArray>& segredos) {
  static const QRegularExpression jsonFields(
      QStringLiteral("(\"(?:access_token|refresh_token|client_secret|token|id_token)\"\\s*:\\s*\")[^\"]*(\")"));
  static const QRegularExpression formFields(QStringLiteral("((?:client_secret|access_token|refresh_token)=)[^&\\s]*"));
  static const QRegularExpression headers(
      QStringLiteral("((?:Authorization|x-sandbox-token)\\s*:\\s*(?:Bearer\\s+)?)[^\\s,;]+"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression keys(
      QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----[\\s\\S]*?-----END [A-Z ]*PRIVATE KEY-----"));
  // `"access_token":"abc"` becomes `"access_token":"***"`. The captured prefix and closing quote
  // are kept, so the line stays valid JSON.
  line.replace(jsonFields, QStringLiteral("\\1***\\2"));
  line.replace(formFields, QStringLiteral("\\1***"));
  line.replace(headers, QStringLiteral("\\1***"));
  line.replace(keys, QStringLiteral("[chave privada]"));
  // Each secret is also masked in its URL-encoded form, the way it appears in form bodies and
  // query strings. Values shorter than four bytes are skipped, so a tiny value cannot mask
  // unrelated text.
  for (const QByteArray& s : segredos) {
    if (s.size() >= 4) {
      line.replace(QString::fromUtf8(s), QStringLiteral("***"));
      line.replace(QString::fromLatin1(http::urlEncode(QString::fromUtf8(s))), QStringLiteral("***"));
    }
  }
  return line;
}

// Logs the headers as "Name: value" pairs joined by " | ". The Authorization value is masked
// later, when the line passes through RegistrarLog.
QString headersText(const QList<std::pair<QByteArray, QByteArray>>& headers) {
  QStringList lines;
  for (const auto& h : headers) lines << QString::fromUtf8(h.first + ": " + h.second);
  return lines.join(QStringLiteral(" | "));
}

// Matches one of the 27 state codes exactly. SetUF upper-cases its input before calling this.
bool validUF(const QString& uf) {
  static const QStringList states = QStringLiteral(
      "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO").split(QLatin1Char(' '));
  return states.contains(uf);
}

}  // namespace

PixError::PixError(const QString& text) : std::runtime_error(text.toStdString()) {}

// Matches names ignoring case. An empty or unknown text gives stcNENHUM.
TACBrPixStatusCobranca StringToPixStatusCobranca(const QString& text) {
  for (int i = 1; i <= int(stcREMOVIDA_PELO_PSP); ++i) {
    if (text.compare(QLatin1String(kStatusNames[i]), Qt::CaseInsensitive) == 0) return TACBrPixStatusCobranca(i);
  }
  return stcNENHUM;
}

QString PixStatusCobrancaToString(TACBrPixStatusCobranca status) { return QLatin1String(kStatusNames[status]); }

QString ScopeToString(TACBrPixScope scope) { return QLatin1String(kScopeNames[scope]); }

// Each host comes from its own environment variable; an unset variable leaves the field empty. The
// log level is 1 when its variable is missing or not an integer.
ItauAddresses ItauAddresses::fromEnvironment() {
  ItauAddresses a;
  a.productionApiHost = qEnvironmentVariable("ZAVIK_PIX_ITAU_API");
  a.productionTokenHost = qEnvironmentVariable("ZAVIK_PIX_ITAU_TOKEN");
  a.sandboxHost = qEnvironmentVariable("ZAVIK_PIX_ITAU_SANDBOX");
  a.preProductionHost = qEnvironmentVariable("ZAVIK_PIX_ITAU_PREPRODUCAO");
  a.caFile = qEnvironmentVariable("ZAVIK_PIX_CA_FILE");
  a.logFile = qEnvironmentVariable("ZAVIK_PIX_LOG");
  bool ok = false;
  int level = qEnvironmentVariableIntValue("ZAVIK_PIX_NIVEL_LOG", &ok);
  a.logLevel = ok ? level : 1;
  return a;
}

// Reads the environment once, on the first call. Later changes to the environment are not seen,
// but callers may edit the returned object.
ItauAddresses& itauAddresses() {
  static ItauAddresses addresses = ItauAddresses::fromEnvironment();
  return addresses;
}

// --- receiver ----------------------------------------------------------------------------

void TACBrPixRecebedor::SetNome(const QString& value) { nome_ = brCodeText(value, 25); }
// Cleaned the same way buildDynamicBrCode cleans it, so the emptiness checks in the QR generators
// see exactly what the code would contain.
void TACBrPixRecebedor::SetCidade(const QString& value) { cidade_ = brCodeText(value, 15); }
void TACBrPixRecebedor::SetCEP(const QString& value) { cep_ = OnlyNumber(value); }

// An empty value clears the state. Otherwise input is trimmed and upper-cased, so " sp" is stored
// as "SP" and "XX" throws.
void TACBrPixRecebedor::SetUF(const QString& value) {
  const QString uf = value.trimmed().toUpper();
  if (!uf.isEmpty() && !validUF(uf)) throw PixError(QStringLiteral("UF inválida: %1").arg(value));
  uf_ = uf;
}

void TACBrPixRecebedor::SetCodCategoriaComerciante(int value) {
  // 0 passes and is later written "0000". Values from 100 to 9999 pass, while 50 or 10000 throw.
  if (value != 0 && (value < 100 || value > 9999)) throw PixError(QStringLiteral("MCC fora da Faixa, 0100-9999"));
  mcc_ = value;
}

// --- JSON records --------------------------------------------------------------------------

void TACBrPixProblema::ReadJson(const QByteArray& json) {
  // A body that is not a JSON object leaves every field unchanged, which is why callers Clear()
  // first.
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  if (o.isEmpty()) return;
  type = o.value(QLatin1String("type")).toString();
  title = o.value(QLatin1String("title")).toString();
  status = o.value(QLatin1String("status")).toInt();
  detail = o.value(QLatin1String("detail")).toString();
  correlationId = o.value(QLatin1String("correlationId")).toString();
  // One entry per item of "violacoes". A missing or non-array value adds none.
  for (const QJsonValue& v : o.value(QLatin1String("violacoes")).toArray()) {
    const QJsonObject item = v.toObject();
    violacoes.append({item.value(QLatin1String("razao")).toString(), item.value(QLatin1String("propriedade")).toString(),
                      item.value(QLatin1String("valor")).toString()});
  }
}

void TACBrPixLocationCompleta::ReadJson(const QJsonObject& o) {
  // Read as a 64-bit integer, so large PSP location ids are not cut to int.
  id = o.value(QLatin1String("id")).toInteger();
  txid = o.value(QLatin1String("txid")).toString();
  location = o.value(QLatin1String("location")).toString();
  tipoCob = o.value(QLatin1String("tipoCob")).toString();
  criacao = readDateTime(o.value(QLatin1String("criacao")));
}

void TACBrPixCobCompleta::ReadJson(const QByteArray& body) {
  // Cleared first, so a field missing from this answer cannot keep a value from an earlier read.
  // raw and json keep the whole answer for the caller.
  Clear();
  raw = body;
  json = QJsonDocument::fromJson(body).object();
  txid = json.value(QLatin1String("txid")).toString();
  revisao = json.value(QLatin1String("revisao")).toInt();
  status = StringToPixStatusCobranca(json.value(QLatin1String("status")).toString());
  loc.ReadJson(json.value(QLatin1String("loc")).toObject());
  location = json.value(QLatin1String("location")).toString();
  // Some answers carry the URL only inside "loc", so it is copied up to location.
  if (location.isEmpty()) location = loc.location;
  pixCopiaECola = json.value(QLatin1String("pixCopiaECola")).toString();
  for (const QJsonValue& v : json.value(QLatin1String("pix")).toArray()) {
    const QJsonObject p = v.toObject();
    pix.append({p.value(QLatin1String("endToEndId")).toString(), p.value(QLatin1String("txid")).toString(),
                readMoney(p.value(QLatin1String("valor"))), readDateTime(p.value(QLatin1String("horario")))});
  }
}

// --- endpoints -----------------------------------------------------------------------------

void TACBrPixEndPoint::TratarRetornoComErro(int resultCode, const QByteArray& body, const QByteArray& reason) {
  // Logged at level 3, the same level as the response body logged in AcessarEndPoint.
  fPSP->ACBrPixCD()->RegistrarLog(QStringLiteral("TratarRetornoComErro( %1 )").arg(resultCode), 3);
  // A refused token is dropped, so that the next access authenticates again.
  if (resultCode == 401) fPSP->InvalidarAutenticacao();
  Problema.Clear();
  if (!body.trimmed().isEmpty()) Problema.ReadJson(body);
  // A body with no "detail" (empty, HTML, or not a problem object) still yields a usable Problema.
  // A 500 with an HTML page gives status 500, the reason phrase as title, and the page as detail.
  if (Problema.detail.isEmpty()) {
    if (Problema.status == 0) Problema.status = resultCode;
    if (Problema.title.isEmpty()) Problema.title = QString::fromUtf8(reason);
    Problema.detail = QString::fromUtf8(body);
  }
}

void TACBrPixEndPointLoc::Clear() {
  LocCompleta.Clear();
  CopiaECola.clear();
  Problema.Clear();
}

bool TACBrPixEndPointLoc::CriarLocation(const QString& TxId) {
  TPixCDLoc* component = fPSP->ACBrPixCD();
  component->RegistrarLog(QStringLiteral("CriarLocation( ") + TxId + QStringLiteral(" )"), 2);
  // With no requested location, the minimal body {"tipoCob":"cob"} is sent.
  QJsonObject body = LocSolicitada.isEmpty() ? QJsonObject{{QStringLiteral("tipoCob"), QStringLiteral("cob")}} : LocSolicitada;
  // PrepararHTTP clears the body, so the body must be written after it. Clear() afterwards resets
  // only the results, not the request.
  fPSP->PrepararHTTP();
  fPSP->WriteStrToStream(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
  Clear();
  int resultCode = 0;
  QByteArray answer;
  fPSP->AcessarEndPoint(QStringLiteral("POST"), fEndPoint, resultCode, answer);
  // Only 201 counts as created. Anything else, 200 included, goes through TratarRetornoComErro and
  // returns false.
  if (resultCode != 201) {
    TratarRetornoComErro(resultCode, answer, fPSP->UltimoStatusTexto());
    return false;
  }
  LocCompleta.ReadJson(QJsonDocument::fromJson(answer).object());
  // The QR text is made only when the receiver has a name and a city, since GerarQRCodeDinamico
  // throws without them.
  if (CopiaECola.isEmpty() && component && !LocCompleta.location.isEmpty() && !component->Recebedor.Nome().isEmpty() &&
      !component->Recebedor.Cidade().isEmpty()) {
    try {
      CopiaECola = component->GerarQRCodeDinamico(LocCompleta.location);
    } catch (const std::exception&) {
      // The location exists at the PSP whatever happens to its QR text here.
    }
  }
  return true;
}

bool TACBrPixEndPointLoc::ConsultarLocation(const QString& IdLocation) {
  // A blank id returns false at once: nothing is logged or sent, and earlier results are kept.
  if (IdLocation.trimmed().isEmpty()) return false;
  fPSP->ACBrPixCD()->RegistrarLog(QStringLiteral("ConsultarLocation( ") + IdLocation + QStringLiteral(" )"), 2);
  Clear();
  fPSP->PrepararHTTP();
  // The id becomes one path segment, URL-encoded by AcessarEndPoint, so ".../loc/123" is the
  // result.
  fPSP->URLPathParams << IdLocation.trimmed();
  int resultCode = 0;
  QByteArray answer;
  fPSP->AcessarEndPoint(QStringLiteral("GET"), fEndPoint, resultCode, answer);
  if (resultCode != 200) {
    TratarRetornoComErro(resultCode, answer, fPSP->UltimoStatusTexto());
    return false;
  }
  LocCompleta.ReadJson(QJsonDocument::fromJson(answer).object());
  return true;
}

namespace {

// Shared sequence for the charge endpoints: log, clear the output and Problema, prepare the
// request, then compare the status with expected. A blank txid returns false after clearing,
// without sending anything. revisao is added as "?revisao=N" only when it is above 0.
bool chargeCall(TPixCDPSP* psp, TACBrPixEndPoint& endPoint, const QString& logName, const QString& method,
                const QString& txid, const QJsonObject* body, int revisao, int expected, TACBrPixCobCompleta& out) {
  psp->ACBrPixCD()->RegistrarLog(logName + QStringLiteral("( ") + txid + QStringLiteral(" )"), 2);
  out.Clear();
  endPoint.Problema.Clear();
  if (txid.trimmed().isEmpty()) return false;
  psp->PrepararHTTP();
  psp->URLPathParams << txid.trimmed();
  if (revisao > 0) psp->URLQueryParams.append({QStringLiteral("revisao"), QString::number(revisao)});
  if (body) psp->WriteStrToStream(QJsonDocument(*body).toJson(QJsonDocument::Compact), "application/json");
  int resultCode = 0;
  QByteArray answer;
  psp->AcessarEndPoint(method, endPoint.EndPoint(), resultCode, answer);
  if (resultCode != expected) {
    endPoint.TratarRetornoComErro(resultCode, answer, psp->UltimoStatusTexto());
    return false;
  }
  out.ReadJson(answer);
  return true;
}

}  // namespace

// Creating an immediate charge is a PUT of CobSolicitada. Only a 201 fills CobGerada.
bool TACBrPixEndPointCob::CriarCobrancaImediata(const QString& TxId) {
  return chargeCall(fPSP, *this, QStringLiteral("CriarCobrancaImediata"), QStringLiteral("PUT"), TxId, &CobSolicitada,
                    0, 201, CobGerada);
}

// A GET that needs a 200; a Revisao of 0 asks for the current revision.
bool TACBrPixEndPointCob::ConsultarCobrancaImediata(const QString& TxId, int Revisao) {
  return chargeCall(fPSP, *this, QStringLiteral("ConsultarCobrancaImediata"), QStringLiteral("GET"), TxId, nullptr,
                    Revisao, 200, CobCompleta);
}

// The CobV variant of creation: a PUT that needs a 201, filling CobVGerada.
bool TACBrPixEndPointCobV::CriarCobranca(const QString& TxId) {
  return chargeCall(fPSP, *this, QStringLiteral("CriarCobranca"), QStringLiteral("PUT"), TxId, &CobVSolicitada, 0,
                    201, CobVGerada);
}

// A PATCH of CobVRevisada that needs a 200. The answer also goes into CobVGerada.
bool TACBrPixEndPointCobV::RevisarCobranca(const QString& TxId) {
  return chargeCall(fPSP, *this, QStringLiteral("RevisarCobranca"), QStringLiteral("PATCH"), TxId, &CobVRevisada, 0,
                    200, CobVGerada);
}

// A GET that needs a 200, filling CobVCompleta.
bool TACBrPixEndPointCobV::ConsultarCobranca(const QString& TxId, int Revisao) {
  return chargeCall(fPSP, *this, QStringLiteral("ConsultarCobranca"), QStringLiteral("GET"), TxId, nullptr, Revisao,
                    200, CobVCompleta);
}

// --- component -------------------------------------------------------------------------------

TPixCDLoc::TPixCDLoc() = default;

// Clears the PSP's back pointer so it does not reach this component after it is destroyed.
TPixCDLoc::~TPixCDLoc() {
  if (fPSP) fPSP->fPixCD = nullptr;
}

// Unlinks the current PSP on both sides before linking. SetACBrPixCD then sets both pointers of
// the new pair.
void TPixCDLoc::SetPSP(TPixCDPSP* psp) {
  if (psp == fPSP) return;
  if (fPSP) fPSP->fPixCD = nullptr;
  fPSP = nullptr;
  if (psp) psp->SetACBrPixCD(this);
}

void TPixCDLoc::RegistrarLog(const QString& ALinha, quint8 aNivelLog) {
  // Masking runs before the callback, so QuandoGravarLog also sees only the masked line.
  const QString linha = mascarar(ALinha, fPSP ? fPSP->Segredos() : QList<QByteArray>{});
  bool tratado = false;
  if (QuandoGravarLog) QuandoGravarLog(linha, tratado);
  // A callback that sets tratado stops the file write. Otherwise the line is written only when its
  // level is at most NivelLog: with NivelLog 2, level 3 lines are skipped.
  if (tratado || NivelLog < aNivelLog || ArqLOG.isEmpty()) return;
  QFile file(ArqLOG);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;  // a log never stops the work
  file.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QStringLiteral(" - ") +
              linha + QLatin1Char('\n'))
                 .toUtf8());
}

void TPixCDLoc::DispararExcecao(const QString& texto) {
  // Errors are logged at level 1, so any log level from 1 up records them before the throw.
  RegistrarLog(QStringLiteral("PixError: ") + texto, 1);
  throw PixError(texto);
}

QString TPixCDLoc::GerarQRCodeEstatico(const QString& infoAdicional, const QString& TxId, double Valor) {
  // DispararExcecao throws, so fPSP is not null past this line.
  if (!fPSP) DispararExcecao(QStringLiteral("Componente ACBrPSP não atribuido"));
  return GerarQRCodeEstatico(fPSP->ChavePIX(), infoAdicional, TxId, Valor);
}

QString TPixCDLoc::GerarQRCodeEstatico(const QString& ChavePix, const QString& infoAdicional, const QString& TxId,
                                       double Valor) {
  RegistrarLog(QStringLiteral("GerarQRCodeEstatico( ") + brCodeAmount(Valor) + QStringLiteral(", ") + ChavePix +
               QStringLiteral(", ") + infoAdicional + QStringLiteral(", ") + TxId + QStringLiteral(" )"));
  // Every missing field goes into one message, so the caller sees all problems from a single call.
  QString erros;
  if (Recebedor.Nome().isEmpty()) erros += QStringLiteral("Nome do Recebedor não informado\n");
  if (Recebedor.Cidade().isEmpty()) erros += QStringLiteral("Cidade do Recebedor não informada\n");
  if (ChavePix.trimmed().isEmpty()) {
    erros += QStringLiteral("Chave Pix não informada\n");
  } else if (DetectarTipoChave(ChavePix) == tchNenhuma) {
    erros += QStringLiteral("Chave Pix inválida\n");
  }
  if (!erros.isEmpty()) DispararExcecao(erros);
  QString code;
  // BrCodeError is rethrown as PixError through DispararExcecao, so callers see one exception type
  // and the reason is logged.
  try {
    code = buildStaticBrCode({Recebedor.Nome(), Recebedor.Cidade(), Recebedor.CEP(), Recebedor.CodCategoriaComerciante()},
                             ChavePix.trimmed(), infoAdicional, TxId, Valor);
  } catch (const BrCodeError& e) {
    DispararExcecao(QString::fromUtf8(e.what()));
  }
  RegistrarLog(QStringLiteral("   ") + code);
  return code;
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString& Location, const QString& TxID, double Valor) {
  // TxID and Valor appear only in the log line. The code itself gets just the location and the
  // amount.
  QString line = QStringLiteral("GerarQRCodeDinamico( ") + Location;
  if (!TxID.isEmpty()) line += QStringLiteral(", ") + TxID;
  if (Valor > 0) line += QStringLiteral(", ") + brCodeAmount(Valor);
  RegistrarLog(line + QStringLiteral(" )"));
  QString erros;
  if (Recebedor.Nome().isEmpty()) erros += QStringLiteral("Nome do Recebedor não informado\n");
  if (Recebedor.Cidade().isEmpty()) erros += QStringLiteral("Cidade do Recebedor não informada\n");
  if (!erros.isEmpty()) DispararExcecao(erros);
  QString code;
  try {
    code = buildDynamicBrCode({Recebedor.Nome(), Recebedor.Cidade(), Recebedor.CEP(), Recebedor.CodCategoriaComerciante()},
                              Location, Valor);
  } catch (const BrCodeError& e) {
    DispararExcecao(QString::fromUtf8(e.what()));
  }
  RegistrarLog(QStringLiteral("   ") + code);
  return code;
}

// --- PSP base --------------------------------------------------------------------------------

TPixCDPSP::TPixCDPSP() : epLoc(this), epCob(this), epCobV(this) {}

// Mirror of ~TPixCDLoc: the component stops pointing at this PSP.
TPixCDPSP::~TPixCDPSP() {
  if (fPixCD) fPixCD->fPSP = nullptr;
}

// Keeps the link one-to-one. If component A is linked to P1 and P2->SetACBrPixCD(A) runs,
// P1.fPixCD becomes null and A.fPSP becomes P2.
void TPixCDPSP::SetACBrPixCD(TPixCDLoc* component) {
  if (component == fPixCD) return;
  if (fPixCD) fPixCD->fPSP = nullptr;
  fPixCD = component;
  if (component) {
    if (component->fPSP && component->fPSP != this) component->fPSP->fPixCD = nullptr;
    component->fPSP = this;
  }
}

void TPixCDPSP::SetChavePIX(const QString& key) {
  const QString trimmed = key.trimmed();
  const TACBrPixTipoChave kind = DetectarTipoChave(trimmed);
  // An empty key is accepted and clears the key. A non-empty key of no detected kind is refused,
  // and the stored key is left unchanged.
  if (kind == tchNenhuma && !trimmed.isEmpty()) {
    const QString text = QStringLiteral("Chave Inválida: %1").arg(trimmed);
    // DispararExcecao throws once it has logged, so the throw below runs only when no component is
    // linked.
    if (fPixCD) fPixCD->DispararExcecao(text);
    throw PixError(text);
  }
  fChavePIX = trimmed;
  fTipoChave = kind;
}

// Passed to mascarar on every log line, so the tokens never reach the log text.
QList<QByteArray> TPixCDPSP::Segredos() const { return {fpToken.toUtf8(), fpRefreshToken.toUtf8()}; }

// The next VerificarAutenticacao call sees false and authenticates again.
void TPixCDPSP::InvalidarAutenticacao() { fpAutenticado = false; }

void TPixCDPSP::RegistrarLog(const QString& linha, quint8 nivel) {
  if (fPixCD) fPixCD->RegistrarLog(linha, nivel);
}

void TPixCDPSP::DispararExcecao(const QString& texto) {
  // The component logs and throws. Without a component, the throw below still happens.
  if (fPixCD) fPixCD->DispararExcecao(texto);
  throw PixError(texto);
}

TPixCDLoc* TPixCDPSP::ComponenteOuErro() {
  if (!fPixCD) throw PixError(QStringLiteral("Componente ACBrPSP não atribuido"));
  return fPixCD;
}

void TPixCDPSP::LimparHTTP() {
  fHeaders.clear();
  fBody.clear();
  URLPathParams.clear();
  URLQueryParams.clear();
}

// Any earlier Content-Type is removed first, so the request always carries exactly one.
void TPixCDPSP::WriteStrToStream(const QByteArray& body, const QByteArray& mimeType) {
  fBody = body;
  fHeaders.removeIf([](const auto& h) { return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0; });
  fHeaders.append({"Content-Type", mimeType});
}

void TPixCDPSP::AddHeader(const QByteArray& name, const QByteArray& value) { fHeaders.append({name, value}); }

void TPixCDPSP::PrepararHTTP() {
  // Clearing comes before authentication; Autenticar restores what it finds, so the request starts
  // empty.
  LimparHTTP();
  VerificarAutenticacao();
}

void TPixCDPSP::VerificarAutenticacao() {
  if (!fpAutenticado) {
    QString token;
    QDateTime validade;
    if (OnAntesAutenticar) OnAntesAutenticar(token, validade);
    // A manual token needs both a token and a valid expiry. Otherwise the PSP-specific Autenticar
    // runs.
    if (!token.isEmpty() && validade.isValid()) {
      fpToken = token;
      fpValidadeToken = validade;
      fpAutenticado = true;
      RegistrarLog(QStringLiteral("Efetuada autenticação manual"), 2);
      RegistrarLog(QStringLiteral(" - Validade: ") + validade.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 2);
    } else {
      RegistrarLog(QStringLiteral("Autenticar"), 3);
      Autenticar();
    }
  }
  // Runs even right after authenticating. A token with no valid expiry is never renewed here.
  if (fpValidadeToken.isValid() && QDateTime::currentDateTime() > fpValidadeToken) {
    RegistrarLog(QStringLiteral("RenovarToken"), 3);
    Autenticar();
  }
}

void TPixCDPSP::Autenticar() {
  // The token request must not carry the request being prepared.
  const auto headers = fHeaders;
  const auto body = fBody;
  const auto pathParams = URLPathParams;
  const auto queryParams = URLQueryParams;
  // With fpToken empty, AcessarEndPoint adds no stale Authorization header during the token
  // request.
  fpAutenticado = false;
  fpToken.clear();
  fpValidadeToken = {};
  Autenticar_Interno();
  fHeaders = headers;
  fBody = body;
  URLPathParams = pathParams;
  URLQueryParams = queryParams;
  // The callback gets the new token and expiry after the saved request has been restored.
  if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, fpValidadeToken);
}

// Default hooks do nothing. PSP subclasses override them to add headers, query parameters or TLS
// material.
void TPixCDPSP::ConfigurarHeaders(const QString&, const QString&) {}
void TPixCDPSP::ConfigurarQueryParameters(const QString&, const QString&) {}
void TPixCDPSP::ConfigurarTLS(http::TlsSettings&, const QString&) {}

// Builds a form body: {("grant_type","client_credentials")} gives "grant_type=client_credentials",
// with each name and value URL-encoded.
QString TPixCDPSP::URLEncodeBody(const QList<std::pair<QString, QString>>& fields) const {
  QStringList parts;
  for (const auto& [name, value] : fields) {
    parts << QString::fromLatin1(http::urlEncode(name) + '=' + http::urlEncode(value));
  }
  return parts.join(QLatin1Char('&'));
}

void TPixCDPSP::AcessarEndPoint(const QString& method, const QString& endPoint, int& resultCode,
                                QByteArray& respostaHttp) {
  TPixCDLoc* component = ComponenteOuErro();
  RegistrarLog(QStringLiteral("AcessarEndPoint( ") + method + QStringLiteral(", ") + endPoint + QStringLiteral(" )"), 2);
  // The bearer header is put first in the header list, before any header added while preparing the
  // request.
  if (!fpToken.isEmpty()) fHeaders.prepend({"Authorization", "Bearer " + fpToken.toUtf8()});

  QString url = ObterURLAmbiente(component->Ambiente);
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  url += endPoint.trimmed();
  for (const QString& param : URLPathParams) {
    if (!url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    url += QString::fromLatin1(http::urlEncode(param));
  }
  // Called before the query is assembled, so parameters that subclasses add are included.
  ConfigurarQueryParameters(method, endPoint);
  if (!URLQueryParams.isEmpty()) {
    QStringList query;
    for (const auto& [name, value] : URLQueryParams) {
      query << QString::fromLatin1(http::urlEncode(name) + '=' + http::urlEncode(value));
    }
    url += QLatin1Char('?') + query.join(QLatin1Char('&'));
  }

  QString finalMethod = method;
  if (QuandoAcessarEndPoint) {
    const QString oldUrl = url, oldMethod = method;
    // The hook may rewrite the URL or the method. Each change is logged, and the rewritten values
    // are sent.
    QuandoAcessarEndPoint(endPoint, url, finalMethod);
    if (url != oldUrl) RegistrarLog(QStringLiteral("  URL modificada: ") + url, 2);
    if (finalMethod != oldMethod) RegistrarLog(QStringLiteral("  Method modificado: ") + finalMethod, 2);
  }
  TransmitirHttp(finalMethod, url, resultCode, respostaHttp);
  if (QuandoReceberRespostaEndPoint) QuandoReceberRespostaEndPoint(endPoint, url, finalMethod, resultCode, respostaHttp);
  RegistrarLog(QStringLiteral("  ResultCode:") + QString::number(resultCode), 2);
  RegistrarLog(QStringLiteral("  RespostaHttp: ") + QString::fromUtf8(respostaHttp), 3);
}

// Builds the client settings from the component (proxy, timeout, CA, tracing), then applies the
// subclass TLS and header hooks.
void TPixCDPSP::TransmitirHttp(const QString& method, const QString& url, int& resultCode, QByteArray& respostaHttp) {
  TPixCDLoc* component = ComponenteOuErro();
  http::ClientSettings settings;
  if (!component->Proxy.Host.isEmpty()) {
    settings.proxy = {http::ProxySettings::Mode::Explicit, component->Proxy.Host, component->Proxy.Port,
                      component->Proxy.User, component->Proxy.Pass.toUtf8()};
  }
  // TimeOut is in milliseconds and sets both the connect and the total limit. 0 keeps the client
  // defaults.
  if (component->TimeOut != 0) {
    settings.connectTimeout = settings.totalTimeout = std::chrono::milliseconds(component->TimeOut);
  }
  settings.acceptCompressed = true;
  settings.maxRedirects = 10;
  // The CA file from the environment is the default, and ConfigurarTLS may set more TLS material.
  settings.tls.caFile = itauAddresses().caFile;
  ConfigurarTLS(settings.tls, url);
  // Tracing is on only when level 4 is wanted or a log callback exists. Trace lines go through
  // RegistrarLog, so they are masked too.
  if (component->NivelLog >= 4 || component->QuandoGravarLog) {
    settings.trace = [component](const QByteArray& line) { component->RegistrarLog(QString::fromUtf8(line), 4); };
  }
  ConfigurarHeaders(method, url);

  QString finalUrl = url, finalMethod = method;
  QByteArray body = fBody;
  if (QuandoTransmitirHttp) QuandoTransmitirHttp(finalUrl, finalMethod, body);

  // The same settings keep the client (and its open connection); changed ones renew it.
  QCryptographicHash fingerprint(QCryptographicHash::Sha256);
  for (const QByteArray& part :
       {settings.tls.caFile.toUtf8(), settings.tls.pfxFile.toUtf8(), settings.tls.pfx, settings.tls.certificateFile.toUtf8(),
        settings.tls.certificate, settings.tls.keyFile.toUtf8(), settings.tls.key, settings.tls.password,
        settings.proxy.host.toUtf8(), QByteArray::number(settings.proxy.port), settings.proxy.user.toUtf8(),
        settings.proxy.password, QByteArray::number(qint64(settings.totalTimeout.count())),
        QByteArray::number(bool(settings.trace))}) {
    // Each part is prefixed with its length, so "ab","c" hashes as "2:ab1:c" and differs from
    // "a","bc" as "1:a2:bc".
    fingerprint.addData(QByteArray(QByteArray::number(part.size()) + ':' + part));
  }
  // A new client is created only when there is none or a hashed setting changed.
  if (!fHttp || fHttpFingerprint != fingerprint.result()) {
    fHttp = std::make_unique<http::HttpClient>(settings);
    fHttpFingerprint = fingerprint.result();
  }

  RegistrarLog(QStringLiteral("TransmitirHttp( ") + finalMethod + QStringLiteral(", ") + http::urlForDisplay(finalUrl) +
                   QStringLiteral(" )"),
               3);
  RegistrarLog(QStringLiteral("  Headers: ") + headersText(fHeaders), 3);
  if (!body.isEmpty()) RegistrarLog(QStringLiteral("  Body: ") + QString::fromUtf8(body), 3);
  http::Response response;
  // Transport failures are turned into PixError through DispararExcecao and logged. An HTTP error
  // status is returned normally.
  try {
    response = fHttp->send({finalMethod.toLatin1(), finalUrl, fHeaders, body});
  } catch (const http::HttpError& e) {
    DispararExcecao(e.text());
  }
  resultCode = response.status;
  respostaHttp = response.body;
  // Kept for UltimoStatusTexto, which the endpoints pass to TratarRetornoComErro.
  fLastReason = response.reason;
  if (response.redirects > 0) {
    RegistrarLog(QStringLiteral("  Redirecionamentos: %1, URL final: %2")
                     .arg(response.redirects)
                     .arg(http::urlForDisplay(response.url)),
                 3);
  }
  if (QuandoReceberRespostaHttp) QuandoReceberRespostaHttp(finalUrl, finalMethod, resultCode, respostaHttp);
}

// --- certificate PSP -------------------------------------------------------------------------

void ObscuredText::Set(const QString& value) {
  // Stores the text XORed with a random key of the same length; Get() XORs again to recover it. An
  // empty value leaves both arrays empty.
  const QByteArray clear = value.toUtf8();
  fKey.resize(clear.size());
  QRandomGenerator::system()->generate(fKey.begin(), fKey.end());
  fData.resize(clear.size());
  for (qsizetype i = 0; i < clear.size(); ++i) fData[i] = char(clear[i] ^ fKey[i]);
}

QString ObscuredText::Get() const {
  QByteArray clear(fData.size(), '\0');
  for (qsizetype i = 0; i < fData.size(); ++i) clear[i] = char(fData[i] ^ fKey[i]);
  return QString::fromUtf8(clear);
}

// A new client id or secret forces the next request to authenticate again.
void TACBrPSPCertificate::SetClientID(const QString& value) {
  fClientID.Set(value);
  fpAutenticado = false;
}

void TACBrPSPCertificate::SetClientSecret(const QString& value) {
  fClientSecret.Set(value);
  fpAutenticado = false;
}

void TACBrPSPCertificate::SetPFX(const QByteArray& content) { fPFX = content; }
// Giving a file path drops any content set before, so the file is used. ConfigurarTLS still
// prefers content when both are set.
void TACBrPSPCertificate::SetArquivoPFX(const QString& path) {
  fArquivoPFX = path;
  fPFX.clear();
}
void TACBrPSPCertificate::SetSenhaPFX(const QString& value) { fSenhaPFX.Set(value); }
void TACBrPSPCertificate::SetCertificado(const QByteArray& content) { fCertificado = content; }
void TACBrPSPCertificate::SetArquivoCertificado(const QString& path) {
  fArquivoCertificado = path;
  fCertificado.clear();
}
void TACBrPSPCertificate::SetChavePrivada(const QByteArray& content) { fChavePrivada = content; }
void TACBrPSPCertificate::SetArquivoChavePrivada(const QString& path) {
  fArquivoChavePrivada = path;
  fChavePrivada.clear();
}

QList<QByteArray> TACBrPSPCertificate::Segredos() const {
  QList<QByteArray> out = TPixCDPSP::Segredos();
  // Adds the client secret and the PFX password to the tokens, so log masking covers them too.
  out << ClientSecret().toUtf8() << SenhaPFX().toUtf8();
  return out;
}

void TACBrPSPCertificate::ConfigurarTLS(http::TlsSettings& tls, const QString& url) {
  // A PFX, given as content or as a file, takes precedence and is used for every URL. The separate
  // certificate and key are used only when PrecisaCertificado accepts the URL.
  if (!fPFX.isEmpty() || !fArquivoPFX.isEmpty()) {
    tls.pfx = fPFX;
    tls.pfxFile = fPFX.isEmpty() ? fArquivoPFX : QString();
    tls.password = SenhaPFX().toUtf8();
    RegistrarLog(QStringLiteral("  TLS: PFX ") + (fPFX.isEmpty() ? fArquivoPFX : QStringLiteral("(conteúdo)")), 4);
    return;
  }
  if (!PrecisaCertificado(url)) return;
  tls.certificate = fCertificado;
  if (fCertificado.isEmpty()) tls.certificateFile = fArquivoCertificado;
  tls.key = fChavePrivada;
  if (fChavePrivada.isEmpty()) tls.keyFile = fArquivoChavePrivada;
  // The PFX password is also sent as the password for the separate key.
  tls.password = SenhaPFX().toUtf8();
  RegistrarLog(QStringLiteral("  TLS: certificado ") +
                   (fCertificado.isEmpty() ? fArquivoCertificado : QStringLiteral("(conteúdo)")) +
                   QStringLiteral(", chave ") +
                   (fChavePrivada.isEmpty() ? fArquivoChavePrivada : QStringLiteral("(conteúdo)")),
               4);
}

// --- GUIDs -----------------------------------------------------------------------------------

QString NovoGUIDChaves() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// Gives 32 upper-case hex digits, with no braces or dashes.
QString CriarTxId() { return QUuid::createUuid().toString(QUuid::Id128).toUpper(); }

}  // namespace zavik::pix
