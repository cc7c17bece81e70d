#pragma once
// Client credentials turned into what libcurl takes best: one PEM certificate (with its
// chain) and one unencrypted PEM key, both in memory. Reading them here, with OpenSSL,
// gives a clear error for each way they go wrong (wrong password, key of another
// certificate, unsafe key file) before any connection is tried, and takes PFX files with
// the old encryption that OpenSSL 3 keeps in its legacy provider.
#include "platform/http/http_client.h"

namespace zavik::http {

struct PreparedCredentials {
  QByteArray certificatePem;  // leaf first, then the chain
  QByteArray keyPem;          // unencrypted; lives only in this process's memory
  bool empty() const { return certificatePem.isEmpty() && keyPem.isEmpty(); }
};

// Throws HttpError(Configuration) with a text that names the credential and never its
// content or password.
PreparedCredentials prepareCredentials(const TlsSettings& tls);

// Reads a file that holds a private key, refusing it when group or others have any
// permission on it.
QByteArray readSecretFile(const QString& path, const char* what);

}  // namespace zavik::http
