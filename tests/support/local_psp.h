#pragma once
// The local Pix PSP of the tests (local_psp.py): an HTTPS server on 127.0.0.1 that requires
// a client certificate, started by the test and stopped with it, and the certificates it
// and its clients use, made once per program with the openssl command.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace zavik::test {

struct PspCertificates {
  QString dir;
  QString caPem;  // authority of the PSP's server certificates (what clients trust)
  QString serverCert, serverKey;  // for 127.0.0.1 and localhost
  QString expiredServerCert;      // same key, validity in 2020
  QString rogueServerCert, rogueServerKey;  // for 127.0.0.1, signed by an unknown authority
  QString clientCaPem, clientCaKey;  // authority of the client certificates (the PSP trusts it)
  QString clientCert, clientKey;     // the key file has mode 600
  QString expiredClientCert;         // same key, validity in 2020
  QString encryptedClientKey;        // clientKey encrypted with pfxPassword
  QString clientPfx, legacyPfx;      // PKCS#12 of clientCert and clientKey (modern, RC2/3DES)
  QString pfxPassword;
  QString otherKey;                  // a key that belongs to no certificate here

  // Made on first call, in a folder removed when the program ends.
  static const PspCertificates& get();
};

class LocalPsp {
 public:
  struct Options {
    QString serverCert;  // empty: the valid server certificate
    QString serverKey;
    bool optionalClientCert = false;  // true: the handshake does not demand one
    double tokenSeconds = 60;
  };
  static constexpr const char* clientId = "zavik-client";
  static constexpr const char* clientSecret = "s3cr3t-Cl13nt-v4lue";
  static constexpr const char* pixKey = "123e4567-e12b-12d1-a456-426655440000";

  LocalPsp();
  explicit LocalPsp(Options options);
  ~LocalPsp();

  // "https://127.0.0.1:<port>" followed by path.
  QString url(const QString& path = {}) const;
  int port() const;

  void control(const QJsonObject& behaviour);  // delay, drop, redirectStatus, tokenSeconds, pixCopiaECola
  void expireTokens();
  void pay(const QString& txid, const QString& valor);
  void reset();            // requests, behaviour, tokens, locations and charges
  void forgetRequests();   // only the requests received so far
  QJsonArray requests() const;  // what the PSP received, oldest first

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace zavik::test
