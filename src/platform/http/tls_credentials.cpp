/*
 * Turns the client credentials of TlsSettings into a PEM certificate chain and a PEM private key
 * for libcurl, using OpenSSL. prepareCredentials picks the source: PFX content, then PFX file,
 * else certificate and key separately, content before file in each case. readSecretFile guards
 * files that hold a key by their permission bits. The readers clear OpenSSL's error queue first,
 * so opensslReason reports the error of that step, and each failure ends in an HttpError of kind
 * Configuration through fail.
 */
#include "platform/http/tls_credentials.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace zavik::http {
namespace {

// These deleters let unique_ptr free the OpenSSL objects on every exit path, including the throws
// of fail.
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct Pkcs12Free {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
};
// Frees the stack together with every certificate in it.
struct X509StackFree {
  void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Pkcs12Free>;
using X509Stack = std::unique_ptr<STACK_OF(X509), X509StackFree>;

[[noreturn]] void fail(const QString& text) { throw HttpError(HttpError::Kind::Configuration, text); }

// The reason of OpenSSL's latest error ("mac verify failure"), queue emptied.
QString opensslReason() {
  // Takes the most recent error code, then empties the queue; a code without a reason string is
  // shown in hexadecimal.
  unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (code == 0) return QStringLiteral("unknown OpenSSL error");
  const char* reason = ERR_reason_error_string(code);
  return reason ? QString::fromLatin1(reason) : QStringLiteral("OpenSSL error %1").arg(code, 0, 16);
}

// A read-only memory BIO reads the array's bytes in place, so data must outlive the BIO.
Bio memoryBio(const QByteArray& data) { return Bio(BIO_new_mem_buf(data.constData(), int(data.size()))); }

QByteArray drain(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  return QByteArray(data, size);
}

// Any data containing a PEM marker is taken as PEM; everything else is read as DER.
bool isPem(const QByteArray& data) { return data.contains("-----BEGIN "); }

// A password callback that hands OpenSSL the configured password (and never prompts).
int passwordCallback(char* buffer, int size, int, void* user) {
  // Copies at most size bytes into OpenSSL's buffer and returns the count copied; an empty
  // password gives 0.
  const auto* password = static_cast<const QByteArray*>(user);
  int n = std::min<int>(size, int(password->size()));
  std::memcpy(buffer, password->constData(), size_t(n));
  return n;
}

// Writes the leaf first, then each chain certificate in order; a null leaf or chain is skipped.
QByteArray certificatesToPem(X509* leaf, STACK_OF(X509) * chain) {
  Bio out(BIO_new(BIO_s_mem()));
  if (leaf) PEM_write_bio_X509(out.get(), leaf);
  for (int i = 0; chain && i < sk_X509_num(chain); ++i) PEM_write_bio_X509(out.get(), sk_X509_value(chain, i));
  return drain(out.get());
}

QByteArray keyToPem(EVP_PKEY* key) {
  Bio out(BIO_new(BIO_s_mem()));
  // No cipher is given, so the key is written unencrypted and libcurl gets it without a password.
  PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  return drain(out.get());
}

X509Ptr readCertificate(const QByteArray& data, const QString& origin) {
  ERR_clear_error();
  Bio in = memoryBio(data);
  // From PEM only the first certificate is read here; the rest are gathered by readChain.
  X509Ptr cert(isPem(data) ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)
                           : d2i_X509_bio(in.get(), nullptr));
  if (!cert) fail(QStringLiteral("client certificate %1 cannot be read (%2)").arg(origin, opensslReason()));
  return cert;
}

// The chain certificates that follow the leaf in a PEM text.
X509Stack readChain(const QByteArray& data) {
  X509Stack chain(sk_X509_new_null());
  // DER input holds one certificate, so its chain is empty.
  if (!isPem(data)) return chain;
  Bio in = memoryBio(data);
  // The leaf is read and discarded so that the loop starts with the second certificate.
  X509Ptr leaf(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr));
  while (X509* next = PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)) sk_X509_push(chain.get(), next);
  ERR_clear_error();  // the end of the text reads as an error
  return chain;
}

PkeyPtr readKey(const QByteArray& data, const QByteArray& password, const QString& origin) {
  ERR_clear_error();
  QByteArray pass = password;
  Bio in = memoryBio(data);
  PkeyPtr key;
  if (isPem(data)) {
    key.reset(PEM_read_bio_PrivateKey(in.get(), nullptr, passwordCallback, &pass));
  } else {
    // DER is tried as PKCS#8, encrypted or plain, and then as a traditional unencrypted key from a
    // fresh BIO that reads from the start again.
    key.reset(d2i_PKCS8PrivateKey_bio(in.get(), nullptr, passwordCallback, &pass));
    if (!key) {
      Bio again = memoryBio(data);
      key.reset(d2i_PrivateKey_bio(again.get(), nullptr));
    }
  }
  if (!key) {
    fail(QStringLiteral("private key %1 cannot be read; wrong password or not a key (%2)")
             .arg(origin, opensslReason()));
  }
  return key;
}

// The legacy provider is loaded once, on the first old PFX file, and unloaded when the
// program ends (with the default one kept beside it).
void loadLegacyProvider() {
  struct Unload {
    void operator()(OSSL_PROVIDER* provider) const { OSSL_PROVIDER_unload(provider); }
  };
  // The static is initialised once, on the first call; a load that fails leaves it null, and the
  // second parse then fails with OpenSSL's reason.
  static const std::unique_ptr<OSSL_PROVIDER, Unload> legacy(OSSL_PROVIDER_try_load(nullptr, "legacy", 1));
}

PreparedCredentials readPfx(const QByteArray& data, const QByteArray& password, const QString& origin) {
  ERR_clear_error();
  Bio in = memoryBio(data);
  Pkcs12Ptr p12(d2i_PKCS12_bio(in.get(), nullptr));
  if (!p12) fail(QStringLiteral("PFX %1 is not a PKCS#12 file (%2)").arg(origin, opensslReason()));
  // An empty password is passed as null with length 0.
  const char* pass = password.isEmpty() ? nullptr : password.constData();
  const int passLength = password.isEmpty() ? 0 : int(password.size());
  // Tells a wrong password apart from other faults: the file is refused when neither the given
  // password nor, when none was given, the empty string verifies its MAC. A file without a MAC
  // skips this check.
  if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), pass, passLength) &&
      !(password.isEmpty() && PKCS12_verify_mac(p12.get(), "", 0))) {
    ERR_clear_error();
    fail(QStringLiteral("PFX %1: wrong password").arg(origin));
  }
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* rawChain = nullptr;
  if (!PKCS12_parse(p12.get(), pass, &rawKey, &rawCert, &rawChain)) {
    // PFX files exported by older tools encrypt with RC2 or 3DES, which OpenSSL 3 keeps in
    // its legacy provider; load it (beside the default one) and try once more.
    ERR_clear_error();
    loadLegacyProvider();
    if (!PKCS12_parse(p12.get(), pass, &rawKey, &rawCert, &rawChain)) {
      fail(QStringLiteral("PFX %1 cannot be opened (%2)").arg(origin, opensslReason()));
    }
  }
  // Ownership is taken at once so the objects are freed if the check below throws.
  PkeyPtr key(rawKey);
  X509Ptr cert(rawCert);
  X509Stack chain(rawChain);
  // A PFX that opens but lacks a certificate or a key is refused.
  if (!cert || !key) fail(QStringLiteral("PFX %1 holds no certificate with its private key").arg(origin));
  return {certificatesToPem(cert.get(), chain.get()), keyToPem(key.get())};
}

}  // namespace

// Reads a file only when its permissions are the owner's alone, so a key never comes from a file
// other users could reach.
QByteArray readSecretFile(const QString& path, const char* what) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  if (::stat(native.constData(), &info) != 0) {
    fail(QStringLiteral("%1 file %2 cannot be read: %3")
             .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  // Mode 0640 has bits of 077 set and is refused; 0600 and 0400 pass. The message prints the mode
  // as four octal digits, for example 0640.
  if ((info.st_mode & 077) != 0) {
    fail(QStringLiteral("%1 file %2 is open to other users (mode %3); allow only its owner (chmod 600)")
             .arg(QLatin1String(what), path)
             .arg(info.st_mode & 0777, 4, 8, QLatin1Char('0')));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    fail(QStringLiteral("%1 file %2 cannot be read: %3").arg(QLatin1String(what), path, file.errorString()));
  }
  return file.readAll();
}

PreparedCredentials prepareCredentials(const TlsSettings& tls) {
  // PFX content wins over the PFX file, and either wins over certificate and key, which are then
  // not read at all.
  if (!tls.pfx.isEmpty()) return readPfx(tls.pfx, tls.password, QStringLiteral("(content)"));
  if (!tls.pfxFile.isEmpty()) return readPfx(readSecretFile(tls.pfxFile, "PFX"), tls.password, tls.pfxFile);

  PreparedCredentials prepared;
  X509Ptr cert;
  QByteArray certData = tls.certificate;
  QString certOrigin = QStringLiteral("(content)");
  // The certificate file is opened without the permission check that key files get.
  if (certData.isEmpty() && !tls.certificateFile.isEmpty()) {
    QFile file(tls.certificateFile);
    if (!file.open(QIODevice::ReadOnly)) {
      fail(QStringLiteral("client certificate file %1 cannot be read: %2").arg(tls.certificateFile, file.errorString()));
    }
    certData = file.readAll();
    certOrigin = tls.certificateFile;
  }
  if (!certData.isEmpty()) {
    cert = readCertificate(certData, certOrigin);
    // libcurl gets the parsed leaf followed by every further PEM certificate of the same text.
    prepared.certificatePem = certificatesToPem(cert.get(), readChain(certData).get());
  }

  QByteArray keyData = tls.key;
  QString keyOrigin = QStringLiteral("(content)");
  if (keyData.isEmpty() && !tls.keyFile.isEmpty()) {
    keyData = readSecretFile(tls.keyFile, "private key");
    keyOrigin = tls.keyFile;
  }
  if (!keyData.isEmpty()) {
    PkeyPtr key = readKey(keyData, tls.password, keyOrigin);
    // The pair check runs only when a certificate was given; a key alone is refused by the check
    // below.
    if (cert && X509_check_private_key(cert.get(), key.get()) != 1) {
      ERR_clear_error();
      fail(QStringLiteral("private key %1 does not belong to client certificate %2").arg(keyOrigin, certOrigin));
    }
    prepared.keyPem = keyToPem(key.get());
  }
  // Refuses credentials where exactly one of certificate and key is present.
  if (prepared.keyPem.isEmpty() != prepared.certificatePem.isEmpty()) {
    fail(prepared.keyPem.isEmpty() ? QStringLiteral("client certificate without its private key")
                                   : QStringLiteral("private key without its client certificate"));
  }
  return prepared;
}

}  // namespace zavik::http
