#pragma once
// HTTP client on libcurl (OpenSSL build), shared by the SOAP transport and the Pix client.
//
//   http::ClientSettings settings;
//   settings.tls.caFile = "/etc/zavik/psp-ca.pem";
//   settings.tls.certificateFile = "client.pem";
//   settings.tls.keyFile = "client.key";          // refused when group or others can read it
//   http::HttpClient client(settings);
//   http::Response r = client.send({"POST", url, {{"SOAPAction", "\"urn:x\""}}, body});
//
// One HttpClient keeps one libcurl handle, so consecutive requests to the same host reuse
// the connection (and the TLS session). A client is not shared between threads.
//
// Redirects (301, 302, 303, 307, 308) are followed by the client itself, at most
// maxRedirects times; the response that would need one more is returned as it is, not
// turned into an error. 303, and 301/302 after a POST, continue as GET without a body.
// A redirect to another origin (scheme, host or port) drops the Authorization and Cookie
// headers, so a token never travels to a host it was not meant for.
//
// Every failure is an HttpError whose text is libcurl's own description, with the method
// and the URL (without user information); passwords, keys and header values never appear.
#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace zavik::http {

using Header = std::pair<QByteArray, QByteArray>;  // name, value
using HeaderList = QList<Header>;

struct Request {
  QByteArray method = "GET";
  QString url;
  HeaderList headers;  // sent in this order; Content-Type goes here too
  QByteArray body;     // sent as is when not empty (and for POST, PUT and PATCH when empty)
};

struct Response {
  int status = 0;
  QByteArray reason;  // the status line's text ("Created")
  HeaderList headers;  // of the last response, in the order received
  QByteArray body;     // decompressed when the server compressed it
  QString url;         // the URL that gave this response (after redirects)
  int redirects = 0;   // how many redirects were followed to get here

  // The first header of that name (case-insensitive), or a null array.
  QByteArray header(QByteArrayView name) const;
};

struct TlsSettings {
  bool verifyPeer = true;  // peer certificate and host name; off only for a person's own tests
  QString caFile;          // PEM bundle of trusted authorities; empty: the system's store
  QByteArray caPem;        // the same as content; used instead of caFile when set

  // Client credentials for mutual TLS. A PFX (PKCS#12) wins over certificate and key.
  // Content wins over the file of the same credential. Certificates and keys may be PEM or
  // DER. Files holding a key (key file, PFX file) are read only when neither group nor
  // others have any permission on them.
  QString pfxFile;
  QByteArray pfx;
  QString certificateFile;
  QByteArray certificate;
  QString keyFile;
  QByteArray key;
  QByteArray password;  // of the PFX or of an encrypted key; a secret

  bool hasClientCredentials() const;
};

struct ProxySettings {
  enum class Mode {
    Environment,  // libcurl's own handling of http_proxy, https_proxy, no_proxy
    Explicit,     // host and port below
    None,         // never a proxy, whatever the environment says
  };
  Mode mode = Mode::Environment;
  QString host;
  int port = 0;
  QString user;
  QByteArray password;  // a secret
};

struct ClientSettings {
  std::chrono::milliseconds connectTimeout{30000};  // 0: libcurl's default
  std::chrono::milliseconds totalTimeout{90000};    // whole request, per hop; 0: none
  int maxRedirects = 10;                            // 0: redirects are returned, not followed
  bool acceptCompressed = true;  // Accept-Encoding: gzip, deflate; answers decoded
  qint64 maxResponseBytes = 32 * 1024 * 1024;  // decoded body; more is an error
  QByteArray userAgent;                        // empty: no User-Agent header
  TlsSettings tls;
  ProxySettings proxy;
  // libcurl's informational lines (name resolution, connection, TLS handshake), for a
  // detailed log. Never headers nor data.
  std::function<void(const QByteArray& line)> trace;
};

class HttpError : public std::runtime_error {
 public:
  enum class Kind {
    Configuration,  // bad settings: unreadable or unsafe credential file, bad PFX, bad URL
    Connect,        // name resolution, connection refused, proxy
    Timeout,        // connection or total time-out
    Tls,            // handshake, peer verification, client certificate refused
    TooLarge,       // the answer passed maxResponseBytes
    Transfer,       // the connection broke or the answer was not HTTP
  };
  HttpError(Kind kind, const QString& text);
  Kind kind() const { return kind_; }
  QString text() const;

 private:
  Kind kind_;
};

class HttpClient {
 public:
  explicit HttpClient(ClientSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const ClientSettings& settings() const;
  // Takes effect from the next request; the open connection is kept when it still fits.
  void setSettings(ClientSettings settings);

  // Sends the request, follows redirects, returns the last response whatever its status.
  // Throws HttpError when no HTTP answer came.
  Response send(const Request& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Percent-encoding of one URL component (path segment, query name or value): everything
// but the unreserved characters of RFC 3986, UTF-8 first.
QByteArray urlEncode(const QString& text);

// A URL fit for a message or a log: user information removed.
QString urlForDisplay(const QString& url);

}  // namespace zavik::http
