// The HTTP client against the local PSP: mutual TLS with every form of credential, the
// ways a TLS connection fails, time-outs, dropped connections, redirects, compression,
// the size limit, proxies, and what an error text may say.
#include "platform/http/http_client.h"

#include "support/local_psp.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zavik::http {
namespace {

using test::LocalPsp;
using test::PspCertificates;

QByteArray readAll(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

ClientSettings pemFiles() {
  const PspCertificates& c = PspCertificates::get();
  ClientSettings s;
  s.proxy.mode = ProxySettings::Mode::None;
  s.tls.caFile = c.caPem;
  s.tls.certificateFile = c.clientCert;
  s.tls.keyFile = c.clientKey;
  return s;
}

Request tokenRequest(const LocalPsp& psp, const QString& prefix = {}) {
  return {"POST", psp.url(prefix + QStringLiteral("/api/jwt")),
          {{"Content-Type", "application/x-www-form-urlencoded"}},
          QByteArray("grant_type=client_credentials&client_id=") + LocalPsp::clientId +
              "&client_secret=" + LocalPsp::clientSecret};
}

class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { psp = new LocalPsp; }
  static void TearDownTestSuite() { delete psp; }
  void SetUp() override { psp->reset(); }
  static LocalPsp* psp;
};
LocalPsp* HttpClientTest::psp = nullptr;

TEST_F(HttpClientTest, TokenOverMutualTlsAndTheConnectionIsKept) {
  QStringList trace;
  ClientSettings settings = pemFiles();
  settings.trace = [&](const QByteArray& line) { trace << QString::fromUtf8(line); };
  HttpClient client(settings);
  Response first = client.send(tokenRequest(*psp));
  ASSERT_EQ(first.status, 200) << first.body.toStdString();
  EXPECT_EQ(first.reason, "OK");
  EXPECT_FALSE(QJsonDocument::fromJson(first.body)["access_token"].toString().isEmpty());
  EXPECT_EQ(first.header("content-type"), "application/json");
  EXPECT_EQ(first.header("Content-Encoding"), "gzip") << "the PSP compresses what was asked compressed";

  Response second = client.send(tokenRequest(*psp));
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(trace.filter(QStringLiteral("Connected to")).size(), 1) << trace.join('\n').toStdString();
  EXPECT_EQ(trace.filter(QStringLiteral("Re-using existing connection")).size(), 1);
  EXPECT_EQ(psp->requests()[0].toObject()["headers"].toObject()["Accept-Encoding"].toString(), "gzip, deflate");
}

// Every form a client credential may take gets the same answer from the PSP.
TEST_F(HttpClientTest, EveryFormOfClientCredential) {
  const PspCertificates& c = PspCertificates::get();
  struct Case {
    const char* name;
    void (*apply)(TlsSettings&, const PspCertificates&);
  };
  const Case cases[] = {
      {"PEM files", [](TlsSettings& t, const PspCertificates& c) { t.certificateFile = c.clientCert; t.keyFile = c.clientKey; }},
      {"PEM contents", [](TlsSettings& t, const PspCertificates& c) { t.certificate = readAll(c.clientCert); t.key = readAll(c.clientKey); }},
      {"content wins over file", [](TlsSettings& t, const PspCertificates& c) {
         t.certificateFile = c.expiredClientCert; t.certificate = readAll(c.clientCert); t.key = readAll(c.clientKey); }},
      {"encrypted key with password", [](TlsSettings& t, const PspCertificates& c) {
         t.certificateFile = c.clientCert; t.keyFile = c.encryptedClientKey; t.password = c.pfxPassword.toUtf8(); }},
      {"PFX file", [](TlsSettings& t, const PspCertificates& c) { t.pfxFile = c.clientPfx; t.password = c.pfxPassword.toUtf8(); }},
      {"PFX content", [](TlsSettings& t, const PspCertificates& c) { t.pfx = readAll(c.clientPfx); t.password = c.pfxPassword.toUtf8(); }},
      {"legacy PFX (RC2/3DES)", [](TlsSettings& t, const PspCertificates& c) { t.pfxFile = c.legacyPfx; t.password = c.pfxPassword.toUtf8(); }},
      {"PFX wins over PEM", [](TlsSettings& t, const PspCertificates& c) {
         t.pfxFile = c.clientPfx; t.password = c.pfxPassword.toUtf8(); t.certificateFile = c.expiredClientCert; t.keyFile = c.otherKey; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClientSettings settings = pemFiles();
    settings.tls.certificateFile.clear();
    settings.tls.keyFile.clear();
    k.apply(settings.tls, c);
    HttpClient client(settings);
    try {
      EXPECT_EQ(client.send(tokenRequest(*psp)).status, 200);
    } catch (const HttpError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Credentials that cannot work fail before any connection, with a text naming the fault
// and never the password.
TEST_F(HttpClientTest, BadCredentialsAreClearConfigurationErrors) {
  const PspCertificates& c = PspCertificates::get();
  const QString openKey = c.dir + QStringLiteral("/open.key");
  QFile::remove(openKey);
  QFile::copy(c.clientKey, openKey);
  QFile::setPermissions(openKey, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  struct Case {
    const char* name;
    QString certificateFile, keyFile, pfxFile;
    QByteArray password;
    const char* expected;
  };
  const Case cases[] = {
      {"wrong PFX password", {}, {}, c.clientPfx, "Wrong-Secret-77", "wrong password"},
      {"key file readable by others", c.clientCert, openKey, {}, {}, "open to other users (mode 0644)"},
      {"key of another certificate", c.clientCert, c.otherKey, {}, {}, "does not belong to client certificate"},
      {"encrypted key, wrong password", c.clientCert, c.encryptedClientKey, {}, "Wrong-Secret-77", "wrong password"},
      {"certificate without key", c.clientCert, {}, {}, {}, "without its private key"},
      {"missing key file", c.clientCert, c.dir + QStringLiteral("/none.key"), {}, {}, "cannot be read"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClientSettings settings = pemFiles();
    settings.tls.certificateFile = k.certificateFile;
    settings.tls.keyFile = k.keyFile;
    settings.tls.pfxFile = k.pfxFile;
    settings.tls.password = k.password;
    HttpClient client(settings);
    try {
      client.send(tokenRequest(*psp));
      ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
      EXPECT_EQ(e.kind(), HttpError::Kind::Configuration) << e.what();
      EXPECT_TRUE(e.text().contains(QLatin1String(k.expected))) << e.what();
      if (!k.password.isEmpty()) {
        EXPECT_FALSE(e.text().contains(QString::fromUtf8(k.password))) << e.what();
      }
    }
  }
  EXPECT_EQ(psp->requests().size(), 0);
}

// The ways a TLS connection goes wrong, each with libcurl's own words.
TEST(HttpClientTls, FailuresAreClearErrors) {
  const PspCertificates& c = PspCertificates::get();
  LocalPsp rogue({c.rogueServerCert, c.rogueServerKey});
  LocalPsp expired({c.expiredServerCert, c.serverKey});
  LocalPsp strict;
  struct Case {
    const char* name;
    LocalPsp* psp;
    QString certificateFile;
    HttpError::Kind kind;
    const char* expected;
  };
  const Case cases[] = {
      {"server certificate of an unknown authority", &rogue, c.clientCert, HttpError::Kind::Tls, "unable to get local issuer certificate"},
      {"expired server certificate", &expired, c.clientCert, HttpError::Kind::Tls, "certificate has expired"},
      // The server's alert ("certificate required", "certificate expired") may be overtaken
      // by the connection's end; the text then says what the server most likely refused.
      {"client without certificate", &strict, {}, HttpError::Kind::Tls, "certificate"},
      {"expired client certificate", &strict, c.expiredClientCert, HttpError::Kind::Tls, "certificate"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClientSettings settings = pemFiles();
    settings.tls.certificateFile = k.certificateFile;
    if (k.certificateFile.isEmpty()) settings.tls.keyFile.clear();
    HttpClient client(settings);
    try {
      client.send(tokenRequest(*k.psp));
      ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
      EXPECT_EQ(e.kind(), k.kind) << e.what();
      EXPECT_TRUE(e.text().contains(QLatin1String(k.expected))) << e.what();
      EXPECT_TRUE(e.text().startsWith(QStringLiteral("POST https://127.0.0.1:"))) << e.what();
    }
  }
  // Verification off is a person's choice for a test server: the rogue server answers.
  ClientSettings unverified = pemFiles();
  unverified.tls.verifyPeer = false;
  EXPECT_EQ(HttpClient(unverified).send(tokenRequest(rogue)).status, 200);
}

TEST_F(HttpClientTest, TimeOutAndDroppedConnection) {
  ClientSettings settings = pemFiles();
  settings.totalTimeout = std::chrono::milliseconds(400);
  HttpClient client(settings);
  psp->control({{"delay", 1.5}});
  try {
    client.send(tokenRequest(*psp));
    ADD_FAILURE() << "no time-out";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpError::Kind::Timeout) << e.what();
    EXPECT_TRUE(e.text().contains(QLatin1String("timed out"))) << e.what();
  }
  psp->control({{"delay", 0}, {"drop", 1}});
  try {
    client.send(tokenRequest(*psp));
    ADD_FAILURE() << "dropped connection went unnoticed";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpError::Kind::Transfer) << e.what();
  }
  EXPECT_EQ(client.send(tokenRequest(*psp)).status, 200) << "the same client works again";
}

TEST_F(HttpClientTest, RedirectChains) {
  struct Case {
    const char* name;
    int chain;
    int status;  // of each redirect
    int expectedStatus;
    int expectedRedirects;
    const char* finalMethod;
  };
  const Case cases[] = {
      {"307 keeps POST and body", 3, 307, 200, 3, "POST"},
      {"ten redirects are followed", 10, 307, 200, 10, "POST"},
      {"the eleventh is returned", 11, 307, 307, 10, "POST"},
      // The token address takes only a POSTed form: the GET that arrives is refused.
      {"303 turns POST into GET", 1, 303, 401, 1, "GET"},
      {"302 turns POST into GET", 2, 302, 401, 2, "GET"},
  };
  HttpClient client(pemFiles());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    psp->reset();
    psp->control({{"redirectStatus", k.status}});
    Response r = client.send(tokenRequest(*psp, QStringLiteral("/r/%1").arg(k.chain)));
    EXPECT_EQ(r.status, k.expectedStatus) << r.body.toStdString();
    EXPECT_EQ(r.redirects, k.expectedRedirects);
    const QJsonArray seen = psp->requests();
    ASSERT_EQ(seen.size(), k.expectedRedirects + 1);
    const QJsonObject last = seen.last().toObject();
    EXPECT_EQ(last["method"].toString(), QLatin1String(k.finalMethod));
    if (QLatin1String(k.finalMethod) == QLatin1String("POST")) {
      EXPECT_TRUE(last["body"].toString().startsWith(QLatin1String("grant_type=")));
    } else {
      EXPECT_TRUE(last["body"].toString().isEmpty());
    }
  }
}

TEST_F(HttpClientTest, RedirectToAnotherHostDropsTheAuthorization) {
  HttpClient client(pemFiles());
  psp->control({{"redirectStatus", 307}, {"redirectHost", "localhost"}});
  Request request = tokenRequest(*psp, QStringLiteral("/r/1"));
  request.headers.append(Header("Authorization", "Bearer must-not-travel"));
  Response r = client.send(request);
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.url.startsWith(QStringLiteral("https://localhost:"))) << r.url.toStdString();
  const QJsonArray seen = psp->requests();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].toObject()["headers"].toObject()["Authorization"].toString(), "Bearer must-not-travel");
  EXPECT_FALSE(seen[1].toObject()["headers"].toObject().contains("Authorization"));
}

TEST_F(HttpClientTest, ResponseSizeLimit) {
  ClientSettings settings = pemFiles();
  settings.maxResponseBytes = 40;  // a token answer is longer, once decoded
  HttpClient client(settings);
  try {
    client.send(tokenRequest(*psp));
    ADD_FAILURE() << "no error";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpError::Kind::TooLarge) << e.what();
  }
}

TEST_F(HttpClientTest, ProxySettings) {
  // Nothing listens on port 9 of the loopback: a proxy there cannot be reached.
  ClientSettings explicitProxy = pemFiles();
  explicitProxy.proxy = {ProxySettings::Mode::Explicit, QStringLiteral("127.0.0.1"), 9, QStringLiteral("user"), "Proxy-Pass-9"};
  try {
    HttpClient(explicitProxy).send(tokenRequest(*psp));
    ADD_FAILURE() << "the proxy was not used";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpError::Kind::Connect) << e.what();
    EXPECT_FALSE(e.text().contains(QLatin1String("Proxy-Pass-9")));
  }

  ::setenv("https_proxy", "http://127.0.0.1:9", 1);
  ::unsetenv("no_proxy");
  ClientSettings fromEnvironment = pemFiles();
  fromEnvironment.proxy.mode = ProxySettings::Mode::Environment;
  EXPECT_THROW(HttpClient(fromEnvironment).send(tokenRequest(*psp)), HttpError);
  EXPECT_EQ(HttpClient(pemFiles()).send(tokenRequest(*psp)).status, 200) << "Mode::None ignores the environment";
  ::unsetenv("https_proxy");
}

TEST(HttpClientErrors, TextHasNoUserInformation) {
  HttpClient client;
  try {
    client.send({"GET", QStringLiteral("http://someone:Hidden-Pw@127.0.0.1:9/x"), {}, {}});
    ADD_FAILURE() << "no error";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.kind(), HttpError::Kind::Connect) << e.what();
    EXPECT_FALSE(e.text().contains(QLatin1String("Hidden-Pw"))) << e.what();
    EXPECT_TRUE(e.text().startsWith(QLatin1String("GET http://127.0.0.1:9/x: "))) << e.what();
  }
}

TEST(HttpUrl, EncodeComponents) {
  EXPECT_EQ(urlEncode(QStringLiteral("a b/c?d=é&~")), "a%20b%2Fc%3Fd%3D%C3%A9%26~");
  EXPECT_EQ(urlForDisplay(QStringLiteral("https://u:p@h/x")), "https://h/x");
}

}  // namespace
}  // namespace zavik::http
