#pragma once
// The Pix client: the component (`TPixCDLoc`) with receiver, automation data, proxy,
// environment, time-out and log; the PSP chain (`TPixCDPSP` -> `TACBrPSPCertificate` ->
// `TPixCDPSPItau`) that authenticates with OAuth2 client credentials over mutual TLS and
// runs every request through one pipeline; and the endpoints /loc, /cob and /cobv of the
// Central Bank's Pix API.
//
//   TPixCDLoc pix;  TPixCDPSPItau itau;
//   itau.SetACBrPixCD(&pix);  itau.SetChavePIX(key);  itau.SetClientID(id); ...
//   if (itau.epLoc.CriarLocation()) use(itau.epLoc.LocCompleta.location);
//
// Hosts of the Itaú services are settings (ItauAddresses), never code. Secrets (client
// secret, token, PFX password, key) never reach the log or an error text.
#include "pix/pix_key.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace zavik::http {
class HttpClient;
struct TlsSettings;
}  // namespace zavik::http

namespace zavik::pix {

class TPixCDLoc;
class TPixCDPSP;

// Every error of the Pix client: validation, HTTP status, transport (the HTTP layer's text).
class PixError : public std::runtime_error {
 public:
  explicit PixError(const QString& text);
  QString text() const { return QString::fromUtf8(what()); }
};

enum TACBrPixCDAmbienteLoc { ambTeste, ambProducao, ambPreProducao };

enum TACBrPixStatusCobranca {
  stcNENHUM,
  stcATIVA,
  stcCONCLUIDA,
  stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
  stcREMOVIDA_PELO_PSP,
};
TACBrPixStatusCobranca StringToPixStatusCobranca(const QString& text);
QString PixStatusCobrancaToString(TACBrPixStatusCobranca status);

enum TACBrPixScope {
  scCobWrite, scCobRead, scCobVWrite, scCobVRead, scLoteCobVWrite, scLoteCobVRead,
  scPixWrite, scPixRead, scWebhookWrite, scWebhookRead, scPayloadLocationWrite, scPayloadLocationRead,
};
using TACBrPixScopes = unsigned;  // bit (1 << scope)
QString ScopeToString(TACBrPixScope scope);

// Where the Itaú services are. The paths are fixed by the PSP; the hosts (scheme, host and
// port, e.g. "https://api.example") are deployment settings. Read from the environment on
// first use (ZAVIK_PIX_ITAU_API, ZAVIK_PIX_ITAU_TOKEN, ZAVIK_PIX_ITAU_SANDBOX,
// ZAVIK_PIX_ITAU_PREPRODUCAO, ZAVIK_PIX_CA_FILE, ZAVIK_PIX_LOG, ZAVIK_PIX_NIVEL_LOG) and
// changeable by code.
struct ItauAddresses {
  QString productionApiHost;    // API base in production
  QString productionTokenHost;  // token and certificate services in production
  QString sandboxHost;          // developer portal: API, token and certificates outside production
  QString preProductionHost;    // pre-production portal; the sandbox host when empty
  QString caFile;               // trusted authorities of the PSP; empty: the system store
  QString logFile;              // log of the client objects made by the charge operations
  int logLevel = 1;

  static ItauAddresses fromEnvironment();
};
ItauAddresses& itauAddresses();

class TACBrPixRecebedor {
 public:
  QString Nome() const { return nome_; }
  void SetNome(const QString& value);  // trimmed, accents removed, cut to 25
  QString Cidade() const { return cidade_; }
  void SetCidade(const QString& value);  // trimmed, accents removed, cut to 15
  QString UF() const { return uf_; }
  void SetUF(const QString& value);  // a Brazilian state, else PixError
  QString CEP() const { return cep_; }
  void SetCEP(const QString& value);  // digits only
  int CodCategoriaComerciante() const { return mcc_; }
  void SetCodCategoriaComerciante(int value);  // 0 or 100..9999

 private:
  QString nome_, cidade_, uf_, cep_;
  int mcc_ = 0;
};

struct TACBrPixDadosAutomacao {
  QString NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
};

struct TACBrHttpProxy {
  QString Host;
  int Port = 0;
  QString User;
  QString Pass;
};

struct TACBrPixViolacao {
  QString razao, propriedade, valor;
};

// Problem details (RFC 7807) of the last failed call of an endpoint.
struct TACBrPixProblema {
  QString type, title, detail, correlationId;
  int status = 0;
  QList<TACBrPixViolacao> violacoes;
  void Clear() { *this = {}; }
  void ReadJson(const QByteArray& json);  // errors ignored
};

struct TACBrPixLocationCompleta {
  qint64 id = 0;
  QString txid, location, tipoCob;
  QDateTime criacao;
  void Clear() { *this = {}; }
  void ReadJson(const QJsonObject& json);
};

struct TACBrPixPix {  // one Pix received for a charge
  QString endToEndId, txid;
  double valor = 0;
  QDateTime horario;
};

// A charge as the PSP returns it (/cob or /cobv): the fields the library reads, and the
// JSON as received.
struct TACBrPixCobCompleta {
  QString txid;
  int revisao = 0;
  TACBrPixStatusCobranca status = stcNENHUM;
  TACBrPixLocationCompleta loc;
  QString location, pixCopiaECola;
  QList<TACBrPixPix> pix;
  QJsonObject json;
  QByteArray raw;
  void Clear() { *this = {}; }
  void ReadJson(const QByteArray& body);
};

// Common part of the endpoints: the PSP that carries the calls and the problem of the last.
class TACBrPixEndPoint {
 public:
  TACBrPixEndPoint(TPixCDPSP* psp, const QString& endPoint) : fPSP(psp), fEndPoint(endPoint) {}
  TACBrPixProblema Problema;
  QString EndPoint() const { return fEndPoint; }
  void TratarRetornoComErro(int resultCode, const QByteArray& body, const QByteArray& reason);

 protected:
  TPixCDPSP* fPSP;
  QString fEndPoint;
};

class TACBrPixEndPointLoc : public TACBrPixEndPoint {
 public:
  explicit TACBrPixEndPointLoc(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/loc")) {}
  QJsonObject LocSolicitada;  // {"tipoCob": "cob"} when empty
  TACBrPixLocationCompleta LocCompleta;
  QString CopiaECola;
  void Clear();
  bool CriarLocation(const QString& TxId = {});
  bool ConsultarLocation(const QString& IdLocation);
};

// /cob: immediate charges.
class TACBrPixEndPointCob : public TACBrPixEndPoint {
 public:
  explicit TACBrPixEndPointCob(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/cob")) {}
  QJsonObject CobSolicitada;
  TACBrPixCobCompleta CobGerada;
  TACBrPixCobCompleta CobCompleta;
  bool CriarCobrancaImediata(const QString& TxId);              // PUT /cob/{txid}, 201
  bool ConsultarCobrancaImediata(const QString& TxId, int Revisao = 0);  // GET /cob/{txid}, 200
};

// /cobv: charges with a due date.
class TACBrPixEndPointCobV : public TACBrPixEndPoint {
 public:
  explicit TACBrPixEndPointCobV(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/cobv")) {}
  QJsonObject CobVSolicitada;
  QJsonObject CobVRevisada;
  TACBrPixCobCompleta CobVGerada;
  TACBrPixCobCompleta CobVCompleta;
  bool CriarCobranca(const QString& TxId);                 // PUT /cobv/{txid}, 201
  bool RevisarCobranca(const QString& TxId);               // PATCH /cobv/{txid}, 200
  bool ConsultarCobranca(const QString& TxId, int Revisao = 0);  // GET /cobv/{txid}, 200
};

// The component: what the receiver is, where and how to talk, and the log.
class TPixCDLoc {
 public:
  TPixCDLoc();
  ~TPixCDLoc();
  TPixCDLoc(const TPixCDLoc&) = delete;
  TPixCDLoc& operator=(const TPixCDLoc&) = delete;

  TACBrPixRecebedor Recebedor;
  TACBrPixDadosAutomacao DadosAutomacao;
  TACBrHttpProxy Proxy;
  int TimeOut = 90000;  // ms; 0 leaves the HTTP layer's defaults
  TACBrPixCDAmbienteLoc Ambiente = ambTeste;
  QString ArqLOG;
  quint8 NivelLog = 1;
  // Sees every line first; setting handled keeps it out of the file.
  std::function<void(const QString& linha, bool& tratado)> QuandoGravarLog;

  TPixCDPSP* PSP() const { return fPSP; }
  void SetPSP(TPixCDPSP* psp);

  QString GerarQRCodeEstatico(const QString& infoAdicional, const QString& TxId, double Valor);
  QString GerarQRCodeEstatico(const QString& ChavePix, const QString& infoAdicional, const QString& TxId,
                              double Valor);
  QString GerarQRCodeDinamico(const QString& Location, const QString& TxID = {}, double Valor = 0);

  // Levels: 1 errors and main operations, 2 endpoint calls and results, 3 configuration,
  // headers and bodies, 4 TLS and socket details. The PSP's secrets are masked.
  void RegistrarLog(const QString& ALinha, quint8 aNivelLog = 1);
  // Logs "PixError: " and the text at level 1, then throws it.
  [[noreturn]] void DispararExcecao(const QString& texto);

 private:
  friend class TPixCDPSP;
  TPixCDPSP* fPSP = nullptr;
};

// The PSP base: token, pipeline, endpoints.
class TPixCDPSP {
 public:
  TPixCDPSP();
  virtual ~TPixCDPSP();
  TPixCDPSP(const TPixCDPSP&) = delete;
  TPixCDPSP& operator=(const TPixCDPSP&) = delete;

  TPixCDLoc* ACBrPixCD() const { return fPixCD; }
  void SetACBrPixCD(TPixCDLoc* component);

  QString ChavePIX() const { return fChavePIX; }
  void SetChavePIX(const QString& key);  // "Chave Inválida: %s" when its kind is unknown
  TACBrPixTipoChave TipoChave() const { return fTipoChave; }
  TACBrPixScopes Scopes = (1u << scCobWrite) | (1u << scCobRead) | (1u << scPixWrite) | (1u << scPixRead);
  QString APIVersionText = QStringLiteral("ver262");

  std::function<void(QString& url, QString& method, QByteArray& body)> QuandoTransmitirHttp;
  std::function<void(const QString& url, const QString& method, int& resultCode, QByteArray& body)>
      QuandoReceberRespostaHttp;
  std::function<void(QString& token, QDateTime& validade)> OnAntesAutenticar;
  std::function<void(const QString& token, const QDateTime& validade)> OnDepoisAutenticar;
  std::function<void(const QString& endPoint, QString& url, QString& method)> QuandoAcessarEndPoint;
  std::function<void(const QString& endPoint, const QString& url, const QString& method, int& resultCode,
                     QByteArray& body)>
      QuandoReceberRespostaEndPoint;

  bool Autenticado() const { return fpAutenticado; }
  QDateTime ValidadeToken() const { return fpValidadeToken; }
  bool TemToken() const { return !fpToken.isEmpty(); }
  // After a 401: the next access authenticates again.
  void InvalidarAutenticacao();

  TACBrPixEndPointLoc epLoc;
  TACBrPixEndPointCob epCob;
  TACBrPixEndPointCobV epCobV;
  QStringList URLPathParams;
  QList<std::pair<QString, QString>> URLQueryParams;

  // The request pipeline: authentication header, URL, hooks, transmission, logs.
  void AcessarEndPoint(const QString& method, const QString& endPoint, int& resultCode, QByteArray& respostaHttp);
  void PrepararHTTP();          // clears the request, then authenticates when needed
  void VerificarAutenticacao();
  void Autenticar();
  // Request under construction (cleared by PrepararHTTP and by LimparHTTP).
  void LimparHTTP();
  void WriteStrToStream(const QByteArray& body, const QByteArray& mimeType);
  void AddHeader(const QByteArray& name, const QByteArray& value);
  // Sends the request under construction; the response's status text is kept for errors.
  void TransmitirHttp(const QString& method, const QString& url, int& resultCode, QByteArray& respostaHttp);
  QByteArray UltimoStatusTexto() const { return fLastReason; }

  // Texts that must never be logged (token, secrets); the component masks them.
  virtual QList<QByteArray> Segredos() const;

 protected:
  virtual QString ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const = 0;
  virtual void Autenticar_Interno() = 0;  // the PSP's own token request
  virtual void ConfigurarHeaders(const QString& method, const QString& url);
  virtual void ConfigurarQueryParameters(const QString& method, const QString& endPoint);
  virtual void ConfigurarTLS(http::TlsSettings& tls, const QString& url);
  void RegistrarLog(const QString& linha, quint8 nivel = 1);
  [[noreturn]] void DispararExcecao(const QString& texto);
  TPixCDLoc* ComponenteOuErro();
  QString URLEncodeBody(const QList<std::pair<QString, QString>>& fields) const;

  bool fpAutenticado = false;
  QString fpToken;
  QString fpRefreshToken;
  QDateTime fpValidadeToken;

 private:
  friend class TPixCDLoc;
  TPixCDLoc* fPixCD = nullptr;
  QString fChavePIX;
  TACBrPixTipoChave fTipoChave = tchNenhuma;
  std::unique_ptr<http::HttpClient> fHttp;
  QByteArray fHttpFingerprint;
  QList<std::pair<QByteArray, QByteArray>> fHeaders;
  QByteArray fBody;
  QByteArray fLastReason;
};

// A secret held in memory masked with a key of its own, so it is not lying in clear in a
// memory dump beside its name.
class ObscuredText {
 public:
  void Set(const QString& value);
  QString Get() const;
  bool IsEmpty() const { return fData.isEmpty(); }

 private:
  QByteArray fData, fKey;
};

// The PSP that authenticates with client id and secret over mutual TLS.
class TACBrPSPCertificate : public TPixCDPSP {
 public:
  QString ClientID() const { return fClientID.Get(); }
  void SetClientID(const QString& value);  // resets the authentication
  void SetClientSecret(const QString& value);  // resets the authentication
  QString ClientSecret() const { return fClientSecret.Get(); }

  QByteArray PFX() const { return fPFX; }
  void SetPFX(const QByteArray& content);
  QString ArquivoPFX() const { return fArquivoPFX; }
  void SetArquivoPFX(const QString& path);  // clears the PFX content
  void SetSenhaPFX(const QString& value);
  QString SenhaPFX() const { return fSenhaPFX.Get(); }
  QByteArray Certificado() const { return fCertificado; }
  void SetCertificado(const QByteArray& content);
  QString ArquivoCertificado() const { return fArquivoCertificado; }
  void SetArquivoCertificado(const QString& path);  // clears the certificate content
  QByteArray ChavePrivada() const { return fChavePrivada; }
  void SetChavePrivada(const QByteArray& content);
  QString ArquivoChavePrivada() const { return fArquivoChavePrivada; }
  void SetArquivoChavePrivada(const QString& path);  // clears the key content

  QList<QByteArray> Segredos() const override;

 protected:
  void ConfigurarTLS(http::TlsSettings& tls, const QString& url) override;
  virtual bool PrecisaCertificado(const QString& url) const { return !url.isEmpty(); }

 private:
  ObscuredText fClientID, fClientSecret, fSenhaPFX;
  QByteArray fPFX, fCertificado, fChavePrivada;
  QString fArquivoPFX, fArquivoCertificado, fArquivoChavePrivada;
};

// Itaú (bank 341).
class TPixCDPSPItau : public TACBrPSPCertificate {
 public:
  QString APIVersion;
  QString xCorrelationID;
  QString SandboxStatusCode;
  // Asked for the private key (PEM text) when no key file or content is configured.
  std::function<void(const QString& tipo, QString& valor)> QuandoNecessitarCredenciais;

  // Requests a client certificate with a temporary token (the current one when empty);
  // answers the new certificate (PEM) as the PSP sends it.
  QString SolicitarCertificado(const QString& TokenTemporario = {});
  QString RenovarCertificado();
  // The certificate signing request (PEM) for the configured key and receiver.
  QByteArray GerarCertificadoCSR();

  QString URLToken() const;
  QString URLCertificado(const char* operacao) const;  // "solicitacao" or "renovacao"

 protected:
  QString ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const override;
  void Autenticar_Interno() override;
  void ConfigurarHeaders(const QString& method, const QString& url) override;
  void ConfigurarQueryParameters(const QString& method, const QString& endPoint) override;
  bool PrecisaCertificado(const QString& url) const override;

 private:
  QString Host() const;  // of the API base and services for the component's environment
  QString EnviarCertificado(const QString& url, const QString& token);
};

// "{xxxxxxxx-...}" and the 32 upper-case hex digits form of a new GUID.
QString NovoGUIDChaves();
QString CriarTxId();

}  // namespace zavik::pix
