// The Pix client and the bank-slip Pix methods against the local PSP over mutual TLS:
// locations, immediate and due-date charges, the token's life, problem answers, redirects,
// time-outs, certificates, and what the log and the errors may say.
#include "pix/br_code.h"
#include "pix/pix_cd.h"
#include "pix/pix_location.h"

#include "support/local_psp.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace zavik::pix {
namespace {

using test::LocalPsp;
using test::PspCertificates;

// One LocalPsp serves the whole suite. Each test starts from a reset server, addresses pointed
// back at it and no log file, so the request counts and log lines a test checks are its own.
class PixClientTest : public ::testing::Test {
 protected:
  // Created once for the suite and deleted in TearDownTestSuite. Tests that need a differently
  // configured server (the rogue one, the portal) make their own LocalPsp on the stack.
  static void SetUpTestSuite() { psp = new LocalPsp; }
  static void TearDownTestSuite() {
    delete psp;
    psp = nullptr;
  }

  void SetUp() override {
    // Clears what earlier tests left on the shared server, such as recorded requests, a delay or a
    // short token life.
    psp->reset();
    // Re-pointing is needed because RedirectChainStopsAfterTheTenth adds a path prefix and
    // TransportFailuresAreClearErrors points at a rogue server; both changes live in process-wide
    // state.
    pointAt(*psp);
    // Without this, SecretsNeverReachTheLog would read lines written by earlier tests.
    QFile::remove(logFile());
  }

  // Writes into the mutable address set returned by itauAddresses(), which every client built
  // afterwards reads.
  static void pointAt(const LocalPsp& server, const QString& prefix = {}) {
    ItauAddresses& a = itauAddresses();
    // The prefix goes only on the API host. The token host stays plain, so a redirect chain
    // affects API calls while the token is fetched directly.
    a.productionApiHost = server.url(prefix);
    a.productionTokenHost = server.url();
    a.sandboxHost = server.url();
    a.preProductionHost.clear();
    a.caFile = PspCertificates::get().caPem;
    a.logFile = logFile();
    // Level 4 is the level SecretsNeverReachTheLog also sets on its own client, so the file holds
    // request and response lines from TitlePix calls too.
    a.logLevel = 4;
  }

  static QString logFile() { return PspCertificates::get().dir + QStringLiteral("/pix.log"); }

  // A title that passes every check the emission methods make. Tests copy it and change one field
  // to reach a single case.
  static TitlePix title() {
    const PspCertificates& c = PspCertificates::get();
    TitlePix t;
    TEmissaoQrCode& e = t.EmissaoQrCode;
    e.Gerar = 1;
    e.ChavePIX = QString::fromLatin1(LocalPsp::pixKey);
    // The BR Code tag 59 is expected as "Metalurgica Zavik Industr": accents dropped and cut to 25
    // characters. The city below becomes "Sao Bento do Su", 15 characters.
    e.RecebedorNome = QStringLiteral("Metalúrgica Zavik Indústria e Comércio");
    // Punctuation is stripped, giving "89201000" in tag 61.
    e.RecebedorCEP = QStringLiteral("89.201-000");
    e.RecebedorCidade = QStringLiteral("São Bento do Sul");
    e.RecebedorUF = QStringLiteral("SC");
    e.Ambiente = 1;
    // TransportFailuresAreClearErrors lowers this to 400 against a delayed server to force a
    // time-out.
    e.TimeOut = 10000;
    // OtherBanksMakeNoCall switches this to 237 and expects no request at all.
    e.CodigoBanco = 341;
    e.ClientID = QString::fromLatin1(LocalPsp::clientId);
    e.ClientSecret = QString::fromLatin1(LocalPsp::clientSecret);
    // Key and certificate for the mutual TLS the local PSP demands in production.
    e.ArqChavePrivada = c.clientKey;
    e.ArqCertificado = c.clientCert;
    e.CompradorNome = QStringLiteral("Cliente Exemplo Ltda");
    // Sent as cnpj "11222333000181", digits only.
    e.CompradorDocumento = QStringLiteral("11.222.333/0001-81");
    // Relative to today so the due date stays in the future; DueDateChargeReplacesTheOldOne
    // rebuilds the same date to compare.
    e.Vencimento = QDate::currentDate().addDays(10);
    e.DiasPagarAposVenc = 30;
    // Three decimals on purpose: the charge body must carry "1234.57".
    e.ValorOriginal = 1234.567;
    // Becomes calendario.expiracao 3600 in the immediate charge.
    e.TempoExpiracao = 3600;
    return t;
  }

  // The PSP's requests other than token requests.
  static QJsonArray apiRequests() {
    QJsonArray out;
    for (const QJsonValue& v : psp->requests()) {
      if (!v.toObject()["path"].toString().endsWith(QLatin1String("/as/token.oauth2"))) out.append(v);
    }
    return out;
  }
  // Total minus API requests; e.g. one token call and one location call give 2 - 1 = 1.
  static int tokenRequests() { return int(psp->requests().size() - apiRequests().size()); }

  static QJsonObject body(const QJsonValue& request) {
    // The recorded body is text; a body that is not a JSON object yields an empty QJsonObject.
    return QJsonDocument::fromJson(request.toObject()["body"].toString().toUtf8()).object();
  }

  static LocalPsp* psp;
};
// Out-of-class definition of the static member.
LocalPsp* PixClientTest::psp = nullptr;

TEST_F(PixClientTest, LocationCreatedReadAndRebuiltFromStorage) {
  TitlePix t = title();
  const TQrCodePIX created = t.GerarLocationPix();
  ASSERT_FALSE(created.QrCode.isEmpty());
  EXPECT_GT(created.idLocation.toLongLong(), 0);
  // The location is host and path without a scheme.
  EXPECT_TRUE(created.Location.startsWith(QLatin1String("127.0.0.1/qr/v2/")));
  const BrCodeReading qr = readBrCode(created.QrCode);
  EXPECT_TRUE(qr.crcOk);
  // Subfield 25 of tag 26 carries the location URL, which must match the one the PSP returned.
  EXPECT_EQ(qr.value(u"26.25"), created.Location);
  EXPECT_EQ(qr.value(u"59"), "Metalurgica Zavik Industr");
  EXPECT_EQ(qr.value(u"60"), "Sao Bento do Su");
  EXPECT_EQ(qr.value(u"61"), "89201000");
  // Tag 54 (amount) is absent: a bare location has no fixed value.
  EXPECT_TRUE(qr.value(u"54").isNull());

  QJsonArray seen = apiRequests();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].toObject()["method"].toString(), "POST");
  EXPECT_EQ(seen[0].toObject()["path"].toString(), "/pix_recebimentos/v2/loc");
  // A location request asks only for tipoCob "cob".
  EXPECT_EQ(body(seen[0]), (QJsonObject{{"tipoCob", "cob"}}));
  const QJsonObject headers = seen[0].toObject()["headers"].toObject();
  EXPECT_EQ(headers["Content-Type"].toString(), "application/json");
  // A braced, 36-character uppercase identifier per request.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$")).match(headers["x-correlationID"].toString()).hasMatch());
  // Ambiente 1 means production, so the sandbox header must not appear.
  EXPECT_FALSE(headers.contains("x-sandbox-token")) << "production";
  // Exactly one token was fetched for the one API call.
  EXPECT_EQ(tokenRequests(), 1);

  // Stored location: the QR code comes back without a call.
  psp->forgetRequests();
  t.EmissaoQrCode.idLocation = created.idLocation;
  t.EmissaoQrCode.Location = created.Location;
  // With idLocation and Location already stored, the QR code is rebuilt locally. The check below
  // proves not even a token was requested.
  t.EmissaoQrCode.IdTX.clear();
  const TQrCodePIX stored = t.GerarLocationPix();
  EXPECT_EQ(stored.QrCode, created.QrCode);
  EXPECT_EQ(stored.idLocation, created.idLocation);
  EXPECT_EQ(psp->requests().size(), 0);

  // Reading it back.
  const TQrCodePIX read = t.ConsultarLocation();
  EXPECT_EQ(read.QrCode, created.QrCode);
  EXPECT_EQ(read.Location, created.Location);
  seen = apiRequests();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].toObject()["path"].toString(), "/pix_recebimentos/v2/loc/" + created.idLocation);
}

TEST_F(PixClientTest, BadLocationIdsMakeNoCall) {
  // Empty, zero, non-numeric and negative ids are refused before any network use.
  for (const QString& id : {QString(), QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("-5")}) {
    TitlePix t = title();
    // A stale value is planted to show the query clears the result rather than leaving it.
    t.QrCodePIX.QrCode = QStringLiteral("old");
    t.EmissaoQrCode.idLocation = id;
    EXPECT_TRUE(t.ConsultarLocation().QrCode.isEmpty()) << id.toStdString();
  }
  // Zero requests, not even for a token.
  EXPECT_EQ(psp->requests().size(), 0);
  // An id the PSP does not know: a 404, swallowed by the query.
  TitlePix t = title();
  // The PSP answers 404; the query returns an empty result instead of throwing.
  t.EmissaoQrCode.idLocation = QStringLiteral("999999");
  EXPECT_TRUE(t.ConsultarLocation().QrCode.isEmpty());
}

TEST_F(PixClientTest, ImmediateChargeAndItsPayment) {
  TitlePix t = title();
  const TQrCodePIX qr = t.GerarCobrancaImediataPix();
  ASSERT_FALSE(qr.QrCode.isEmpty());
  // The client makes up the txid: 32 uppercase hex characters.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(qr.IdTX).hasMatch()) << qr.IdTX.toStdString();
  EXPECT_TRUE(readBrCode(qr.QrCode).crcOk);
  EXPECT_EQ(readBrCode(qr.QrCode).value(u"26.25"), qr.Location);

  const QJsonArray seen = apiRequests();
  ASSERT_EQ(seen.size(), 1);
  // PUT with the client's txid in the path, rather than POST, creates the charge.
  EXPECT_EQ(seen[0].toObject()["method"].toString(), "PUT");
  EXPECT_EQ(seen[0].toObject()["path"].toString(), "/pix_recebimentos/v2/cob/" + qr.IdTX);
  const QJsonObject cob = body(seen[0]);
  EXPECT_EQ(cob["valor"].toObject()["original"].toString(), "1234.57");
  // 0 means the payer may not change the amount.
  EXPECT_EQ(cob["valor"].toObject()["modalidadeAlteracao"].toInt(), 0);
  EXPECT_EQ(cob["calendario"].toObject()["expiracao"].toInt(), 3600);
  // The payer carries the name plus the document with punctuation removed.
  EXPECT_EQ(cob["devedor"].toObject(), (QJsonObject{{"nome", "Cliente Exemplo Ltda"}, {"cnpj", "11222333000181"}}));

  // Not paid yet, then paid.
  t.EmissaoQrCode.idLocation = qr.idLocation;
  TConsultaImediata before = t.ConsultarCobrancaImediataTXId();
  EXPECT_EQ(before.ConsultaJson, qr.IdTX);
  // Before payment the charge is ATIVA and the paid value is 0.
  EXPECT_EQ(before.DadosPagamento.Status, stcATIVA);
  EXPECT_EQ(before.DadosPagamento.Valor, 0);

  // Makes the PSP record a payment of that value against the txid.
  psp->pay(qr.IdTX, QStringLiteral("1234.57"));
  TConsultaImediata after = t.ConsultarCobrancaImediataTXId();
  EXPECT_EQ(after.DadosPagamento.Status, stcCONCLUIDA);
  EXPECT_DOUBLE_EQ(after.DadosPagamento.Valor, 1234.57);
  // The end-to-end id of the payment has 32 characters.
  EXPECT_EQ(after.DadosPagamento.endToEndId.size(), 32);
  EXPECT_TRUE(after.DadosPagamento.DataHora.isValid());
  EXPECT_EQ(QJsonDocument::fromJson(after.RetornoJson.toUtf8())["txid"].toString(), qr.IdTX);
  // One payment entry in the full charge.
  EXPECT_EQ(after.CobCompleta.pix.size(), 1);
}

TEST_F(PixClientTest, PayerDocumentDecidesCpfOrCnpj) {
  const struct {
    const char* name;
    const char* document;
    const char* field;
    const char* digits;
  } cases[] = {
      {"Fulano", "111.444.777-35", "cpf", "11144477735"},
      {"Empresa", "44.038.188/0001-32", "cnpj", "44038188000132"},
      {"", "111.444.777-35", nullptr, nullptr},  // no payer name: no payer
  };
  // The formatted CPF (11 digits) maps to cpf and the CNPJ (14 digits) to cnpj. The case without a
  // name yields no payer at all.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.document);
    TCobranca cobranca;
    cobranca.CompradorNome = QString::fromUtf8(k.name);
    cobranca.CompradorDocumento = QString::fromUtf8(k.document);
    const QJsonObject devedor = PixDevedor(cobranca);
    if (!k.field) {
      EXPECT_TRUE(devedor.isEmpty());
      continue;
    }
    EXPECT_EQ(devedor[QLatin1String(k.field)].toString(), QLatin1String(k.digits));
    // Only nome and the one document field.
    EXPECT_EQ(devedor.size(), 2);
  }

  TitlePix t = title();
  // A name with a document made only of separators must be refused before any charge is sent.
  t.EmissaoQrCode.CompradorDocumento = QStringLiteral(" ./- ");
  try {
    t.GerarCobrancaImediataPix();
    ADD_FAILURE() << "no error";
  } catch (const PixError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
  }
  // The failed emission leaves no QR code behind.
  EXPECT_TRUE(t.QrCodePIX.QrCode.isEmpty());
}

TEST_F(PixClientTest, DueDateChargeReplacesTheOldOne) {
  TitlePix t = title();
  // The field names are spelled "Modaliade" as declared. Modality 2 with 2 becomes multa valorPerc
  // "2.00", juros 3 with 1.5 becomes "1.50", and discount 1 becomes a descontoDataFixa entry.
  t.EmissaoQrCode.MultaModaliade = 2;
  t.EmissaoQrCode.MultaValorPerc = 2;
  t.EmissaoQrCode.JurosModaliade = 3;
  t.EmissaoQrCode.JurosValorPerc = 1.5;
  t.EmissaoQrCode.DescontoModaliade = 1;
  t.EmissaoQrCode.DescontoValorPerc = 10;
  // A due-date charge is a PUT on cobv with the new txid.
  const TQrCodePIX first = t.GerarCobrancaPix();
  ASSERT_FALSE(first.IdTX.isEmpty());
  QJsonArray seen = apiRequests();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].toObject()["path"].toString(), "/pix_recebimentos/v2/cobv/" + first.IdTX);
  const QJsonObject cobv = body(seen[0]);
  const QString due = QDate::currentDate().addDays(10).toString(Qt::ISODate);
  // Due date in ISO form; validadeAposVencimento comes from DiasPagarAposVenc 30.
  EXPECT_EQ(cobv["calendario"].toObject(), (QJsonObject{{"dataDeVencimento", due}, {"validadeAposVencimento", 30}}));
  const QJsonObject valor = cobv["valor"].toObject();
  EXPECT_EQ(valor["multa"].toObject(), (QJsonObject{{"modalidade", 2}, {"valorPerc", "2.00"}}));
  EXPECT_EQ(valor["juros"].toObject(), (QJsonObject{{"modalidade", 3}, {"valorPerc", "1.50"}}));
  // The fixed-date discount uses the due date itself, at "10.00".
  EXPECT_EQ(valor["desconto"].toObject()["descontoDataFixa"].toArray()[0].toObject(),
            (QJsonObject{{"data", due}, {"valorPerc", "10.00"}}));

  // A new emission first removes the charge of the last one.
  psp->forgetRequests();
  // A stored IdTX marks the charge that the next emission must remove first.
  t.EmissaoQrCode.IdTX = first.IdTX;
  t.EmissaoQrCode.DescontoModaliade = 3;
  const TQrCodePIX second = t.GerarCobrancaPix();
  EXPECT_NE(second.IdTX, first.IdTX);
  seen = apiRequests();
  // Two calls, in this order: PATCH removing the old charge, then the new PUT.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].toObject()["method"].toString(), "PATCH");
  EXPECT_EQ(body(seen[0]), (QJsonObject{{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}}));
  // Modality 3 sends modalidade and valorPerc directly, with no date list.
  EXPECT_EQ(body(seen[1])["valor"].toObject()["desconto"].toObject(), (QJsonObject{{"modalidade", 3}, {"valorPerc", "10.00"}}));
  TPixCDLoc pix;
  TPixCDPSPItau itau;
  // Builds a client from the title's configuration to read the old charge back and see it removed.
  PixConfigurarCobranca(t.Configuracao(), pix, itau);
  ASSERT_TRUE(itau.epCobV.ConsultarCobranca(first.IdTX));
  EXPECT_EQ(itau.epCobV.CobVCompleta.status, stcREMOVIDA_PELO_USUARIO_RECEBEDOR);

  // Removing a charge the PSP does not know fails quietly; the new charge is still made.
  psp->forgetRequests();
  t.EmissaoQrCode.IdTX = QStringLiteral("DESCONHECIDA0000000000000000000");
  // The failed PATCH does not stop emission; a QR code still comes back.
  EXPECT_FALSE(t.GerarCobrancaPix().QrCode.isEmpty());
}

TEST_F(PixClientTest, ProblemAnswerGivesEmptyResult) {
  TitlePix t = title();
  // With a value of 0 the PSP answers with a problem; emission returns empty fields instead of
  // throwing.
  t.EmissaoQrCode.ValorOriginal = 0;  // the PSP refuses a charge of nothing
  const TQrCodePIX qr = t.GerarCobrancaImediataPix();
  EXPECT_TRUE(qr.QrCode.isEmpty());
  EXPECT_TRUE(qr.IdTX.isEmpty());

  // The endpoint keeps the problem details.
  TPixCDLoc pix;
  TPixCDPSPItau itau;
  PixConfigurarCobranca(t.Configuracao(), pix, itau);
  // Sets the request body directly, bypassing TitlePix, to inspect Problema on the endpoint.
  itau.epCob.CobSolicitada = {{"valor", QJsonObject{{"original", "0.00"}}}, {"chave", LocalPsp::pixKey}};
  EXPECT_FALSE(itau.epCob.CriarCobrancaImediata(CriarTxId()));
  EXPECT_EQ(itau.epCob.Problema.status, 400);
  // The problem JSON's type, status and violation list are copied into Problema.
  EXPECT_EQ(itau.epCob.Problema.type, "https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida");
  ASSERT_EQ(itau.epCob.Problema.violacoes.size(), 1);
  EXPECT_EQ(itau.epCob.Problema.violacoes[0].propriedade, "cob.valor.original");
  // An answer that is no problem JSON: status, reason and raw body.
  EXPECT_FALSE(itau.epCob.ConsultarCobrancaImediata(QStringLiteral("x/y")));
  // Without problem JSON, Problema.status still takes the HTTP status.
  EXPECT_EQ(itau.epCob.Problema.status, 404);
}

TEST_F(PixClientTest, OtherBanksMakeNoCall) {
  TitlePix t = title();
  t.EmissaoQrCode.CodigoBanco = 237;
  EXPECT_TRUE(t.GerarLocationPix().QrCode.isEmpty());
  EXPECT_TRUE(t.GerarCobrancaImediataPix().QrCode.isEmpty());
  EXPECT_TRUE(t.GerarCobrancaPix().QrCode.isEmpty());
  t.EmissaoQrCode.Gerar = 0;
  // All four QR fields non-empty, so clearing is visible.
  t.QrCodePIX = {"1", "l", "q", "t"};
  EXPECT_TRUE(t.GerarLocationPix().Location.isEmpty()) << "Gerar other than 1 clears the QR data";
  // Neither bank 237 nor Gerar 0 produced any request.
  EXPECT_EQ(psp->requests().size(), 0);
}

TEST_F(PixClientTest, TokenKeptRenewedAfterExpiryAndAfter401) {
  const TConfiguracaoPix config = title().Configuracao();
  TPixCDLoc pix;
  TPixCDPSPItau itau;
  PixConfigurarLocation(config, pix, itau);
  // Two calls on one client share one token.
  ASSERT_TRUE(itau.epLoc.CriarLocation());
  ASSERT_TRUE(itau.epLoc.CriarLocation());
  EXPECT_EQ(tokenRequests(), 1) << "the token lives while valid";

  psp->expireTokens();  // the PSP forgets the token: the next call meets a 401
  // The 401 is not retried inside this call. It fails, and the client drops its token, as
  // Autenticado shows.
  EXPECT_FALSE(itau.epLoc.CriarLocation());
  EXPECT_EQ(itau.epLoc.Problema.status, 401);
  EXPECT_FALSE(itau.Autenticado());
  // The next call fetches a fresh token, giving two in total.
  EXPECT_TRUE(itau.epLoc.CriarLocation());
  EXPECT_EQ(tokenRequests(), 2);

  TPixCDLoc pix2;
  TPixCDPSPItau shortLived;
  PixConfigurarLocation(config, pix2, shortLived);
  // Counting restarts before the second client so only its token requests count.
  psp->forgetRequests();
  // Tokens issued from now live one second.
  psp->control({{"tokenSeconds", 1}});
  ASSERT_TRUE(shortLived.epLoc.CriarLocation());
  // Waits past the token's one-second life.
  QThread::msleep(1300);
  // The client sees the token has expired and renews before sending. Two token requests: the first
  // and the renewal.
  ASSERT_TRUE(shortLived.epLoc.CriarLocation()) << "renewed before the call, not refused";
  EXPECT_EQ(tokenRequests(), 2);
}

TEST_F(PixClientTest, RedirectChainStopsAfterTheTenth) {
  const TConfiguracaoPix config = title().Configuracao();
  const struct {
    int chain;
    bool created;
  } cases[] = {{3, true}, {10, true}, {11, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.chain);
    // Each case needs a clean server and its own prefix.
    psp->reset();
    psp->control({{"redirectStatus", 307}});
    // The "/r/N" prefix starts a chain of N 307 answers on the API host.
    pointAt(*psp, QStringLiteral("/r/%1").arg(k.chain));
    TPixCDLoc pix;
    TPixCDPSPItau itau;
    PixConfigurarLocation(config, pix, itau);
    EXPECT_EQ(itau.epLoc.CriarLocation(), k.created);
    // The first request plus each followed redirect. For chain 3 that is 1 + 3 = 4; for chain 11
    // only 10 are followed, giving 11, and the last 307 becomes the result.
    EXPECT_EQ(apiRequests().size(), std::min(k.chain, 10) + 1);
    if (!k.created) {
      EXPECT_EQ(itau.epLoc.Problema.status, 307);
    }
  }
}

TEST_F(PixClientTest, TransportFailuresAreClearErrors) {
  const PspCertificates& c = PspCertificates::get();
  // Time-out: raised by the emission, swallowed by the query.
  psp->control({{"delay", 1.5}});
  TitlePix t = title();
  // 400 is below the 1.5 delay, so the emission times out.
  t.EmissaoQrCode.TimeOut = 400;
  try {
    t.GerarLocationPix();
    ADD_FAILURE() << "no time-out";
  } catch (const PixError& e) {
    EXPECT_TRUE(e.text().contains(QLatin1String("timed out"))) << e.what();
  }
  t.EmissaoQrCode.idLocation = QStringLiteral("1001");
  // The same time-out on a query is swallowed.
  EXPECT_NO_THROW(t.ConsultarLocation());
  // Later cases need prompt answers.
  psp->control({{"delay", 0}});

  const QString openKey = c.dir + QStringLiteral("/open-pix.key");
  QFile::remove(openKey);
  QFile::copy(c.clientKey, openKey);
  // Readable by others, so the client must refuse to use the key.
  QFile::setPermissions(openKey, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  const struct {
    const char* name;
    std::function<void(TEmissaoQrCode&)> change;
    const char* expected;
  } cases[] = {
      {"key file open to others", [&](TEmissaoQrCode& e) { e.ArqChavePrivada = openKey; }, "open to other users"},
      {"expired client certificate", [&](TEmissaoQrCode& e) { e.ArqCertificado = c.expiredClientCert; }, "certificate"},
      {"no client certificate", [&](TEmissaoQrCode& e) { e.ArqCertificado.clear(); e.ArqChavePrivada.clear(); }, "certificate"},
      {"wrong client secret", [&](TEmissaoQrCode& e) { e.ClientSecret = QStringLiteral("wrong-secret-xyz"); }, "Erro HTTP: 401, Metodo: POST"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TitlePix bad = title();
    k.change(bad.EmissaoQrCode);
    try {
      bad.GerarCobrancaImediataPix();
      ADD_FAILURE() << "no error";
    } catch (const PixError& e) {
      EXPECT_TRUE(e.text().contains(QLatin1String(k.expected))) << e.what();
      // Whatever the failure, the error text must never echo the client secret.
      EXPECT_FALSE(e.text().contains(QLatin1String(LocalPsp::clientSecret))) << e.what();
    }
  }

  // A server whose certificate is not signed by the CA in caFile. SetUp of the next test points
  // the addresses back at the shared server.
  LocalPsp rogue({c.rogueServerCert, c.rogueServerKey});
  pointAt(rogue);
  try {
    title().GerarLocationPix();
    ADD_FAILURE() << "a server of an unknown authority was trusted";
  } catch (const PixError& e) {
    EXPECT_TRUE(e.text().contains(QLatin1String("SSL certificate problem"))) << e.what();
  }
}

TEST_F(PixClientTest, SecretsNeverReachTheLog) {
  TitlePix t = title();
  // '+', '/', '&' and '=' change under form encoding; the encoded form is listed below.
  t.EmissaoQrCode.ClientSecret = QStringLiteral("Segredo+Com/Sinais&=");  // also URL-encoded in the form
  // The PSP refuses that secret: the log still must not show it, encoded or not.
  EXPECT_THROW(t.GerarLocationPix(), PixError);
  t = title();
  // A successful emission puts Bearer tokens into the recorded requests and the log.
  t.GerarCobrancaImediataPix();
  TPixCDLoc pix;
  TPixCDPSPItau itau;
  PixConfigurarLocation(t.Configuracao(), pix, itau);
  pix.ArqLOG = logFile();
  pix.NivelLog = 4;
  QStringList seenByEvent;
  // Receives every log line; the bool out-parameter is left untouched.
  pix.QuandoGravarLog = [&](const QString& line, bool&) { seenByEvent << line; };
  ASSERT_TRUE(itau.epLoc.CriarLocation());

  QFile file(logFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(log.contains(QLatin1String("AcessarEndPoint( POST, /loc )")));
  EXPECT_TRUE(log.contains(QLatin1String("RespostaHttp: ")));
  // The Bearer token is logged masked.
  EXPECT_TRUE(log.contains(QLatin1String("Authorization: Bearer ***")));
  // At least one line starts with a timestamp down to milliseconds, followed by " - ".
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - "),
                                 QRegularExpression::MultilineOption)
                  .match(log)
                  .hasMatch());
  // The plain secret, the refused one and its form-encoded spelling.
  QStringList secrets{QString::fromLatin1(LocalPsp::clientSecret), QStringLiteral("Segredo+Com/Sinais&="),
                      QStringLiteral("Segredo%2BCom%2FSinais%26%3D")};
  for (const QJsonValue& v : psp->requests()) {
    const QString auth = v.toObject()["headers"].toObject()["Authorization"].toString();
    // Every Bearer token the PSP saw is added, so no token may appear in the log either.
    if (auth.startsWith(QLatin1String("Bearer "))) secrets << auth.mid(7);
  }
  // The three fixed strings plus at least one token.
  ASSERT_GE(secrets.size(), 4);
  for (const QString& secret : secrets) {
    EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    EXPECT_FALSE(seenByEvent.join('\n').contains(secret)) << secret.toStdString();
  }
  // No PEM key text reaches the log.
  EXPECT_FALSE(log.contains(QLatin1String("PRIVATE KEY")));
}

// Outside production: the developer portal's paths, the sandbox token header, no client
// certificate; the certificate request and renewal signed by the PSP's client authority.
TEST(PixItauPortal, SandboxAndCertificates) {
  const PspCertificates& c = PspCertificates::get();
  LocalPsp portal(LocalPsp::Options{{}, {}, true, 60});
  ItauAddresses& a = itauAddresses();
  // Sandbox and production hosts all point at the portal server.
  a.sandboxHost = portal.url();
  a.productionApiHost = a.productionTokenHost = portal.url();
  a.caFile = c.caPem;
  // Logging is off for this client.
  a.logFile.clear();

  TPixCDLoc pix;
  TPixCDPSPItau itau;
  pix.SetPSP(&itau);
  // ambTeste switches to the portal's sandbox paths and header.
  pix.Ambiente = ambTeste;
  pix.Recebedor.SetNome(QStringLiteral("Zavik"));
  pix.Recebedor.SetCidade(QStringLiteral("Joinville"));
  itau.SetChavePIX(QString::fromLatin1(LocalPsp::pixKey));
  itau.SetClientID(QString::fromLatin1(LocalPsp::clientId));
  itau.SetClientSecret(QString::fromLatin1(LocalPsp::clientSecret));
  // Sent as the status_code query parameter on sandbox calls.
  itau.SandboxStatusCode = QStringLiteral("201");
  ASSERT_TRUE(itau.epLoc.CriarLocation());
  const QJsonArray seen = portal.requests();
  // First the token from /api/jwt, then the location.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].toObject()["path"].toString(), "/api/jwt");
  EXPECT_EQ(seen[1].toObject()["path"].toString(), "/sandboxapi/pix_recebimentos_ext_v2/v2/loc?status_code=201");
  EXPECT_FALSE(seen[1].toObject()["headers"].toObject()["x-sandbox-token"].toString().isEmpty());

  // Certificate request: every missing property is named.
  try {
    // Only UF is missing, so the message names that one property.
    itau.GerarCertificadoCSR();
    ADD_FAILURE();
  } catch (const PixError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Propriedade ACBrPixCD.Recebedor.UF não atribuida"));
  }
  pix.Recebedor.SetUF(QStringLiteral("SC"));
  pix.DadosAutomacao.NomeAplicacao = QStringLiteral("Zavik Compras");
  bool asked = false;
  // Asked for credentials during the request. `asked` ends true only if the last request was for
  // "ChavePrivada"; the key PEM text is returned.
  itau.QuandoNecessitarCredenciais = [&](const QString& tipo, QString& valor) {
    asked = tipo == QLatin1String("ChavePrivada");
    QFile key(c.clientKey);
    key.open(QIODevice::ReadOnly);
    valor = QString::fromUtf8(key.readAll());
  };
  const QString certificate = itau.SolicitarCertificado();
  EXPECT_TRUE(asked);
  ASSERT_TRUE(certificate.startsWith(QLatin1String("-----BEGIN CERTIFICATE-----"))) << certificate.toStdString();
  QTemporaryDir dir;
  QFile out(dir.filePath(QStringLiteral("new.pem")));
  out.open(QIODevice::WriteOnly);
  out.write(certificate.toUtf8());
  out.close();
  QProcess openssl;
  // Reads the issued certificate's subject with the openssl tool: OU from NomeAplicacao, L and ST
  // from the receiver's city and UF, O from its name.
  openssl.start(QStringLiteral("openssl"), {"x509", "-in", out.fileName(), "-noout", "-subject", "-nameopt", "RFC2253"});
  openssl.waitForFinished();
  EXPECT_EQ(QString::fromUtf8(openssl.readAllStandardOutput()).trimmed(),
            QStringLiteral("subject=OU=Zavik Compras,L=Joinville,ST=SC,C=BR,O=Zavik,CN=zavik-client"));

  // Production renewal goes over mutual TLS with the current certificate.
  pix.Ambiente = ambProducao;
  itau.SetArquivoCertificado(c.clientCert);
  itau.SetArquivoChavePrivada(c.clientKey);
  EXPECT_TRUE(itau.RenovarCertificado().startsWith(QLatin1String("-----BEGIN CERTIFICATE-----")));
  // The renewal is the last request; its body is sent as text/plain.
  const QJsonObject renewal = portal.requests().last().toObject();
  EXPECT_EQ(renewal["path"].toString(), "/seguranca/v1/certificado/renovacao");
  EXPECT_EQ(renewal["headers"].toObject()["Content-Type"].toString(), "text/plain");
}

}  // namespace
}  // namespace zavik::pix
