// The Itaú PSP: its addresses, its token request, its headers, and its certificate
// request and renewal (a certificate signing request built with OpenSSL).
#include "pix/pix_cd.h"

#include "platform/http/http_client.h"
#include "platform/http/tls_credentials.h"

#include <QFile>
#include <QJsonDocument>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace zavik::pix {
namespace {

// Deleter for the owning std::unique_ptr of an OpenSSL memory BIO, so the BIO is freed on every
// exit path, including the throws from DispararExcecao.
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ReqFree {
  void operator()(X509_REQ* r) const { X509_REQ_free(r); }
};

// OpenSSL's PEM password callback: user points to the QByteArray holding SenhaPFX. It copies at
// most size bytes, with no terminator, and returns the count, which OpenSSL takes as the
// password's length. The read/write flag is ignored.
int passwordCallback(char* buffer, int size, int, void* user) {
  const auto* password = static_cast<const QByteArray*>(user);
  const int n = std::min<int>(size, int(password->size()));
  std::memcpy(buffer, password->constData(), size_t(n));
  return n;
}

// Production and sandbox paths. Every environment other than ambProducao, pre-production included,
// uses the sandbox paths.
const char* kPathApiProducao = "/pix_recebimentos/v2";
const char* kPathApiSandbox = "/sandboxapi/pix_recebimentos_ext_v2/v2";
const char* kPathTokenProducao = "/as/token.oauth2";
const char* kPathTokenSandbox = "/api/jwt";
const char* kPathCertificadoProducao = "/seguranca/v1/certificado/";
const char* kPathCertificadoSandbox = "/sandboxapi/seguranca/v1/certificado/";

QString semBarraFinal(QString host) {
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

}  // namespace

// Picks the configured host for the component's environment, or for ambTeste when no component is
// set. Pre-production falls back to the sandbox host. An empty result throws, and the error text
// names the environment setting to fill.
QString TPixCDPSPItau::Host() const {
  const ItauAddresses& a = itauAddresses();
  const TACBrPixCDAmbienteLoc ambiente = ACBrPixCD() ? ACBrPixCD()->Ambiente : ambTeste;
  QString host;
  const char* setting = "ZAVIK_PIX_ITAU_SANDBOX";
  switch (ambiente) {
    case ambProducao:
      host = a.productionApiHost;
      setting = "ZAVIK_PIX_ITAU_API";
      break;
    case ambPreProducao:
      host = a.preProductionHost.isEmpty() ? a.sandboxHost : a.preProductionHost;
      setting = "ZAVIK_PIX_ITAU_PREPRODUCAO";
      break;
    case ambTeste:
      host = a.sandboxHost;
      break;
  }
  if (host.isEmpty()) {
    throw PixError(QStringLiteral("Endereço do PSP Itaú não configurado para o ambiente (%1)").arg(QLatin1String(setting)));
  }
  return semBarraFinal(host);
}

// The path follows the argument, but the host follows the component's own environment through
// Host().
QString TPixCDPSPItau::ObterURLAmbiente(TACBrPixCDAmbienteLoc ambiente) const {
  return Host() + QLatin1String(ambiente == ambProducao ? kPathApiProducao : kPathApiSandbox);
}

QString TPixCDPSPItau::URLToken() const {
  const bool producao = ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao;
  if (!producao) return Host() + QLatin1String(kPathTokenSandbox);
  if (itauAddresses().productionTokenHost.isEmpty()) {
    throw PixError(QStringLiteral("Endereço do PSP Itaú não configurado para o ambiente (ZAVIK_PIX_ITAU_TOKEN)"));
  }
  return semBarraFinal(itauAddresses().productionTokenHost) + QLatin1String(kPathTokenProducao);
}

// The operation is appended after the path's trailing slash, e.g.
// "…/seguranca/v1/certificado/renovacao". Production uses the token host, not the API host.
QString TPixCDPSPItau::URLCertificado(const char* operacao) const {
  const bool producao = ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao;
  if (!producao) return Host() + QLatin1String(kPathCertificadoSandbox) + QLatin1String(operacao);
  if (itauAddresses().productionTokenHost.isEmpty()) {
    throw PixError(QStringLiteral("Endereço do PSP Itaú não configurado para o ambiente (ZAVIK_PIX_ITAU_TOKEN)"));
  }
  return semBarraFinal(itauAddresses().productionTokenHost) + QLatin1String(kPathCertificadoProducao) +
         QLatin1String(operacao);
}

// A client certificate is presented only in production, and never on the solicitation URL, since
// that call is what obtains the certificate.
bool TPixCDPSPItau::PrecisaCertificado(const QString& url) const {
  return ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao && !url.contains(QLatin1String("/solicitacao"));
}

// Each request gets a new GUID as correlation id unless xCorrelationID is fixed. The sandbox token
// header is added only in ambTeste and only once a token exists.
void TPixCDPSPItau::ConfigurarHeaders(const QString&, const QString&) {
  AddHeader("x-correlationID", (xCorrelationID.isEmpty() ? NovoGUIDChaves() : xCorrelationID).toUtf8());
  if (ACBrPixCD() && ACBrPixCD()->Ambiente == ambTeste && !fpToken.isEmpty()) {
    AddHeader("x-sandbox-token", fpToken.toUtf8());
  }
}

// Forces a response status in the sandbox. It is appended on each call, so URLQueryParams must be
// cleared between requests.
void TPixCDPSPItau::ConfigurarQueryParameters(const QString&, const QString&) {
  if (!SandboxStatusCode.isEmpty()) URLQueryParams.append({QStringLiteral("status_code"), SandboxStatusCode});
}

// Client-credentials grant as a form body. LimparHTTP runs before, to drop any pending request,
// and after, so the body with the secret does not linger in the request under construction.
void TPixCDPSPItau::Autenticar_Interno() {
  LimparHTTP();
  const QString body = URLEncodeBody({{QStringLiteral("grant_type"), QStringLiteral("client_credentials")},
                                      {QStringLiteral("client_id"), ClientID()},
                                      {QStringLiteral("client_secret"), ClientSecret()}});
  WriteStrToStream(body.toUtf8(), "application/x-www-form-urlencoded");
  const QString url = URLToken();
  int resultCode = 0;
  QByteArray answer;
  TransmitirHttp(QStringLiteral("POST"), url, resultCode, answer);
  LimparHTTP();
  if (resultCode != 200) {
    DispararExcecao(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(resultCode).arg(QStringLiteral("POST"), url));
  }
  // A body that is not a JSON object yields an empty object, so the token is empty and the call
  // fails with "Erro de Autenticação".
  const QJsonObject json = QJsonDocument::fromJson(answer).object();
  fpToken = json.value(QLatin1String("access_token")).toString();
  fpRefreshToken = json.value(QLatin1String("refresh_token")).toString();
  if (fpToken.trimmed().isEmpty()) DispararExcecao(QStringLiteral("Erro de Autenticação"));
  // A missing expires_in gives 0, making the token expire at once. An expires_in of 3600 sets the
  // validity to now plus one hour.
  const qint64 segundos = qint64(json.value(QLatin1String("expires_in")).toDouble());
  fpValidadeToken = QDateTime::currentDateTime().addSecs(segundos);
  fpAutenticado = true;
}

// Builds a PEM certificate signing request. It fails early, naming the first empty field among
// client id, receiver name, city, state and application name.
QByteArray TPixCDPSPItau::GerarCertificadoCSR() {
  TPixCDLoc* component = ComponenteOuErro();
  const struct {
    QString value;
    const char* name;
  } required[] = {{ClientID(), "ClientID"},
                  {component->Recebedor.Nome(), "ACBrPixCD.Recebedor.Nome"},
                  {component->Recebedor.Cidade(), "ACBrPixCD.Recebedor.Cidade"},
                  {component->Recebedor.UF(), "ACBrPixCD.Recebedor.UF"},
                  {component->DadosAutomacao.NomeAplicacao, "ACBrPixCD.DadosAutomacao.NomeAplicacao"}};
  for (const auto& r : required) {
    if (r.value.trimmed().isEmpty()) DispararExcecao(QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(r.name)));
  }

  // The key source is chosen in this order: the key file when it exists, then the key content,
  // then the QuandoNecessitarCredenciais callback. A configured but missing file falls through to
  // the next source.
  QByteArray keyText;
  if (!ArquivoChavePrivada().isEmpty() && QFile::exists(ArquivoChavePrivada())) {
    try {
      keyText = http::readSecretFile(ArquivoChavePrivada(), "private key");
    } catch (const http::HttpError& e) {
      DispararExcecao(e.text());
    }
  } else if (!ChavePrivada().isEmpty()) {
    keyText = ChavePrivada();
  } else if (QuandoNecessitarCredenciais) {
    QString valor;
    QuandoNecessitarCredenciais(QStringLiteral("ChavePrivada"), valor);
    keyText = valor.toUtf8();
  }
  if (keyText.trimmed().isEmpty()) DispararExcecao(QStringLiteral("Propriedade ChavePrivada não atribuida"));

  // Clears any earlier OpenSSL errors so they do not mix with this call's. The key may be
  // encrypted with the same password as the PFX.
  ERR_clear_error();
  QByteArray password = SenhaPFX().toUtf8();
  std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(keyText.constData(), int(keyText.size())));
  std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PrivateKey(in.get(), nullptr, passwordCallback, &password));
  if (!key) {
    ERR_clear_error();
    DispararExcecao(QStringLiteral("Chave privada inválida ou senha incorreta"));
  }
  std::unique_ptr<X509_REQ, ReqFree> req(X509_REQ_new());
  // Version value 0 is the only version defined for a certificate request.
  X509_REQ_set_version(req.get(), 0);
  X509_NAME* name = X509_REQ_get_subject_name(req.get());
  // The subject uses the client id as CN and the receiver's data as O, ST and L, with country BR.
  const std::pair<const char*, QString> entries[] = {
      {"CN", ClientID()},
      {"O", component->Recebedor.Nome()},
      {"C", QStringLiteral("BR")},
      {"ST", component->Recebedor.UF()},
      {"L", component->Recebedor.Cidade()},
      {"OU", component->DadosAutomacao.NomeAplicacao},
  };
  for (const auto& [field, value] : entries) {
    const QByteArray utf8 = value.toUtf8();
    X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(utf8.constData()),
                               int(utf8.size()), -1, 0);
  }
  // The public key must be set before signing, since the signature covers it. Signing uses
  // SHA-512.
  if (X509_REQ_set_pubkey(req.get(), key.get()) != 1 || X509_REQ_sign(req.get(), key.get(), EVP_sha512()) <= 0) {
    ERR_clear_error();
    DispararExcecao(QStringLiteral("Falha ao assinar a requisição de certificado"));
  }
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509_REQ(out.get(), req.get());
  char* data = nullptr;
  // data points into the BIO's buffer, and QByteArray copies it before out frees the BIO on
  // return.
  const long size = BIO_get_mem_data(out.get(), &data);
  return QByteArray(data, size);
}

// Posts the CSR as plain text with the given bearer token. Only 200 is accepted, and the response
// body is returned as text.
QString TPixCDPSPItau::EnviarCertificado(const QString& url, const QString& token) {
  const QByteArray csr = GerarCertificadoCSR();
  LimparHTTP();
  AddHeader("Authorization", "Bearer " + token.toUtf8());
  WriteStrToStream(csr, "text/plain");
  int resultCode = 0;
  QByteArray answer;
  TransmitirHttp(QStringLiteral("POST"), url, resultCode, answer);
  LimparHTTP();
  if (resultCode != 200) {
    DispararExcecao(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(resultCode).arg(QStringLiteral("POST"), url));
  }
  return QString::fromUtf8(answer);
}

// Outside production, it authenticates first so that fpToken can serve as the default token. In
// production, the temporary token or the current token is used as is.
QString TPixCDPSPItau::SolicitarCertificado(const QString& TokenTemporario) {
  RegistrarLog(QStringLiteral("SolicitarCertificado"), 2);
  // Runs before ACBrPixCD() is dereferenced on the next line.
  ComponenteOuErro();
  if (ACBrPixCD()->Ambiente != ambProducao) VerificarAutenticacao();
  return EnviarCertificado(URLCertificado("solicitacao"), TokenTemporario.isEmpty() ? fpToken : TokenTemporario);
}

// PrepararHTTP authenticates when needed, so fpToken is current. In production the renewal URL
// presents the existing client certificate.
QString TPixCDPSPItau::RenovarCertificado() {
  RegistrarLog(QStringLiteral("RenovarCertificado"), 2);
  ComponenteOuErro();
  PrepararHTTP();
  return EnviarCertificado(URLCertificado("renovacao"), fpToken);
}

}  // namespace zavik::pix
