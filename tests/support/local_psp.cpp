/*
 * Generates a throwaway set of test keys and certificates with the openssl command line, and runs
 * a local Python PSP server over TLS that is steered through a separate plain HTTP control port.
 * PspCertificates::get builds everything once per process in a temporary folder and returns the
 * file paths. LocalPsp passes those paths to the server script, waits until the script prints its
 * two ports, and then sends it JSON calls on the control port. Every failed step throws
 * std::runtime_error, so a test stops at the first broken step.
 */
#include "support/local_psp.h"

#include "platform/http/http_client.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace zavik::test {
namespace {

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Runs openssl inside dir, so relative file names in arguments resolve there. A start failure, a
// run longer than 60 seconds or a nonzero exit code throws, with the command line and openssl's
// stderr in the message.
void openssl(const QString& dir, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(dir);
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    fail(QStringLiteral("openssl %1 failed: %2")
             .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError())));
  }
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  // WriteOnly truncates an existing file, and the file is closed when the QFile leaves scope.
  if (!file.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write %1").arg(path));
  file.write(content);
}

// Keeps private keys and PKCS#12 bundles readable and writable by the owner only; the result of
// setPermissions is not checked.
void ownerOnly(const QString& path) { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }

// A certificate signed by an authority, with the given validity window ("YYYYMMDDHHMMSSZ"
// dates through `openssl ca`, which can date a certificate in the past).
void issue(const QString& dir, const QString& caCert, const QString& caKey, const QString& key,
           const QString& subject, const QString& out, const QString& extensions, const QString& start,
           const QString& end) {
  const QString db = dir + QStringLiteral("/ca-db");
  QDir().mkpath(db);
  // The index is emptied on every call, so openssl ca holds no record of earlier certificates and
  // accepts the same subject again. The serial file is written only once, so serial numbers keep
  // rising across calls.
  writeFile(db + QStringLiteral("/index.txt"), {});
  if (!QFile::exists(db + QStringLiteral("/serial"))) writeFile(db + QStringLiteral("/serial"), "1000\n");
  // The policy demands only a commonName. The extensions argument picks the [server] section
  // (loopback SANs and serverAuth) or the [client] section (clientAuth).
  writeFile(dir + QStringLiteral("/ca.cnf"),
            "[ca]\ndefault_ca = d\n[d]\ndatabase = ca-db/index.txt\nnew_certs_dir = ca-db\nserial = ca-db/serial\n"
            "default_md = sha256\npolicy = p\nunique_subject = no\ncopy_extensions = copy\n"
            "[p]\ncommonName = supplied\n[server]\nsubjectAltName = IP:127.0.0.1,DNS:localhost\n"
            "extendedKeyUsage = serverAuth\n[client]\nextendedKeyUsage = clientAuth\n");
  const QString csr = out + QStringLiteral(".csr");
  // The request is written next to the output, as out plus ".csr".
  openssl(dir, {"req", "-new", "-key", key, "-subj", subject, "-out", csr});
  openssl(dir, {"ca", "-batch", "-config", "ca.cnf", "-cert", caCert, "-keyfile", caKey, "-in", csr, "-out", out,
                "-extensions", extensions, "-startdate", start, "-enddate", end, "-notext"});
}

void makeKey(const QString& dir, const QString& name) {
  openssl(dir, {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", name});
  ownerOnly(dir + QLatin1Char('/') + name);
}

void makeAuthority(const QString& dir, const QString& name, const QString& subject) {
  makeKey(dir, name + QStringLiteral(".key"));
  // A self-signed authority valid for 30 days from now.
  openssl(dir, {"req", "-x509", "-new", "-key", name + QStringLiteral(".key"), "-subj", subject, "-days", "30",
                "-out", name + QStringLiteral(".pem")});
}

}  // namespace

const PspCertificates& PspCertificates::get() {
  // The folder is static, so its files last until the program exits and are removed then. If the
  // lambda throws, static initialisation is retried on the next call.
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zavik-psp-XXXXXX"));
  static const PspCertificates made = [] {
    if (!folder.isValid()) fail(QStringLiteral("no temporary folder for the certificates"));
    const QString dir = folder.path();
    auto path = [&](const char* name) -> QString { return dir + QLatin1Char('/') + QLatin1String(name); };
    // The valid window covers the present and runs far ahead. The old window is one day long and
    // entirely in the past, for the expired variants.
    const QString valid = QStringLiteral("20240101000000Z"), validEnd = QStringLiteral("20991231000000Z");
    const QString old = QStringLiteral("20200101000000Z"), oldEnd = QStringLiteral("20200102000000Z");

    PspCertificates c;
    c.dir = dir;
    makeAuthority(dir, "server-ca", "/CN=Zavik Test PSP CA");
    makeAuthority(dir, "rogue-ca", "/CN=Unknown CA");
    makeAuthority(dir, "client-ca", "/CN=Zavik Test Client CA");
    makeKey(dir, "server.key");
    makeKey(dir, "rogue.key");
    makeKey(dir, "client.key");
    // No certificate is issued for this key, so it matches none of the certificates.
    makeKey(dir, "other.key");
    issue(dir, "server-ca.pem", "server-ca.key", "server.key", "/CN=127.0.0.1", path("server.pem"), "server", valid, validEnd);
    // Reuses server.key and the same subject, so the only difference from server.pem is the
    // expired validity.
    issue(dir, "server-ca.pem", "server-ca.key", "server.key", "/CN=127.0.0.1", path("server-expired.pem"), "server", old, oldEnd);
    // Same name and loopback SANs as the real server, but signed by an authority that is absent
    // from caPem.
    issue(dir, "rogue-ca.pem", "rogue-ca.key", "rogue.key", "/CN=127.0.0.1", path("rogue.pem"), "server", valid, validEnd);
    issue(dir, "client-ca.pem", "client-ca.key", "client.key", "/CN=zavik-client/O=Zavik", path("client.pem"), "client", valid, validEnd);
    issue(dir, "client-ca.pem", "client-ca.key", "client.key", "/CN=zavik-client/O=Zavik", path("client-expired.pem"), "client", old, oldEnd);
    c.pfxPassword = QStringLiteral("Pfx#Senha-123");
    const QString pass = QStringLiteral("pass:") + c.pfxPassword;
    // Both bundles are protected with pfxPassword. -legacy makes openssl use the older encryption
    // it keeps for compatibility.
    openssl(dir, {"pkcs12", "-export", "-in", "client.pem", "-inkey", "client.key", "-passout", pass, "-out", "client.pfx"});
    openssl(dir, {"pkcs12", "-export", "-legacy", "-in", "client.pem", "-inkey", "client.key", "-passout", pass, "-out",
                  "client-legacy.pfx"});
    // The same client key, re-encrypted with AES-256 under the same password.
    openssl(dir, {"pkey", "-in", "client.key", "-aes256", "-passout", pass, "-out", "client-encrypted.key"});
    for (const char* name : {"client.pfx", "client-legacy.pfx", "client-encrypted.key"}) ownerOnly(path(name));

    c.caPem = path("server-ca.pem");
    c.serverCert = path("server.pem");
    c.serverKey = path("server.key");
    c.expiredServerCert = path("server-expired.pem");
    c.rogueServerCert = path("rogue.pem");
    c.rogueServerKey = path("rogue.key");
    c.clientCaPem = path("client-ca.pem");
    c.clientCaKey = path("client-ca.key");
    c.clientCert = path("client.pem");
    c.clientKey = path("client.key");
    c.expiredClientCert = path("client-expired.pem");
    c.encryptedClientKey = path("client-encrypted.key");
    c.clientPfx = path("client.pfx");
    c.legacyPfx = path("client-legacy.pfx");
    c.otherKey = path("other.key");
    return c;
  }();
  return made;
}

struct LocalPsp::Impl {
  QProcess process;
  int port = 0;
  int controlPort = 0;
  http::HttpClient control;

  // Posts the compact JSON body to the control port and throws on any status other than 200. It
  // returns the raw response body.
  QByteArray call(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
    http::Request request{method, QStringLiteral("http://127.0.0.1:%1%2").arg(controlPort).arg(path),
                          {{"Content-Type", "application/json"}}, QJsonDocument(body).toJson(QJsonDocument::Compact)};
    // A GET goes out with no body, although the JSON Content-Type header stays.
    if (method == "GET") request.body.clear();
    http::Response response = control.send(request);
    if (response.status != 200) fail(QStringLiteral("PSP control %1 answered %2").arg(path).arg(response.status));
    return response.body;
  }
};

LocalPsp::LocalPsp() : LocalPsp(Options{}) {}

LocalPsp::LocalPsp(Options options) : d(std::make_unique<Impl>()) {
  const PspCertificates& c = PspCertificates::get();
  http::ClientSettings plain;
  plain.proxy.mode = http::ProxySettings::Mode::None;
  d->control.setSettings(plain);
  // A serverCert or serverKey given in options replaces the generated file. The client authority's
  // certificate and key are always passed.
  QStringList arguments{QStringLiteral(ZAVIK_SOURCE_DIR "/tests/support/local_psp.py"),
                        "--cert", options.serverCert.isEmpty() ? c.serverCert : options.serverCert,
                        "--key", options.serverKey.isEmpty() ? c.serverKey : options.serverKey,
                        "--client-ca", c.clientCaPem, "--client-ca-key", c.clientCaKey,
                        "--client-id", clientId, "--client-secret", clientSecret, "--pix-key", pixKey,
                        "--token-seconds", QString::number(options.tokenSeconds)};
  if (options.optionalClientCert) arguments << QStringLiteral("--optional-client-cert");
  // The script's stderr goes to the test's own stderr, while stdout stays readable here for the
  // ports line.
  d->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  d->process.start(QStringLiteral("/usr/bin/python3"), arguments);
  if (!d->process.waitForStarted(10000)) fail(QStringLiteral("the local PSP did not start"));
  // Reads stdout lines until one reads "PORTS <tls> <control>" and ignores every other line. For
  // example, "PORTS 40123 40124" sets port to 40123 and controlPort to 40124. Each wait lasts up
  // to 15 seconds, and a TLS port that parses as 0 keeps the loop going.
  while (d->port == 0) {
    if (!d->process.canReadLine() && !d->process.waitForReadyRead(15000)) {
      fail(QStringLiteral("the local PSP did not say its ports"));
    }
    const QList<QByteArray> words = d->process.readLine().trimmed().split(' ');
    if (words.size() == 3 && words[0] == "PORTS") {
      d->port = words[1].toInt();
      d->controlPort = words[2].toInt();
    }
  }
}

LocalPsp::~LocalPsp() {
  // Closing stdin signals end of input. If the process has not exited within 5 seconds, it is
  // killed and waited for once more.
  d->process.closeWriteChannel();
  if (!d->process.waitForFinished(5000)) {
    d->process.kill();
    d->process.waitForFinished(5000);
  }
}

QString LocalPsp::url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1").arg(d->port) + path; }
int LocalPsp::port() const { return d->port; }
void LocalPsp::control(const QJsonObject& behaviour) { d->call("POST", QStringLiteral("/control"), behaviour); }
void LocalPsp::expireTokens() { d->call("POST", QStringLiteral("/expire")); }
void LocalPsp::reset() { d->call("POST", QStringLiteral("/reset")); }
void LocalPsp::forgetRequests() { d->call("POST", QStringLiteral("/forget")); }

void LocalPsp::pay(const QString& txid, const QString& valor) {
  // txid and valor are sent as JSON strings.
  d->call("POST", QStringLiteral("/pay"), {{"txid", txid}, {"valor", valor}});
}

// The reply is parsed as JSON; a body that is not a JSON array yields an empty array.
QJsonArray LocalPsp::requests() const { return QJsonDocument::fromJson(d->call("GET", QStringLiteral("/requests"))).array(); }

}  // namespace zavik::test
