/*
 * Sends HTTP requests through one libcurl easy handle. send runs one hop after another through
 * Impl::perform, which resets the handle, builds the header list, configures every option and lets
 * the onBody and onHeader callbacks fill the Response that current points to. A failed transfer
 * goes to fail, which combines the error buffer, the size-limit flag and the code's category into
 * an HttpError. Redirects are followed here rather than by libcurl, so method, body and credential
 * headers can be adjusted per hop. Client credentials are prepared on the first request that needs
 * them and reused until setSettings replaces the settings.
 */
#include "platform/http/http_client.h"

#include "platform/http/tls_credentials.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>
#include <optional>

namespace zavik::http {
namespace {

// curl_global_init must run once per process before any handle is made; call_once ensures that
// even when clients are created on several threads.
void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

struct CurlFree {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Only these statuses are followed; 300, 304 and any other status are returned as they are.
bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Maps libcurl's result codes onto HttpError kinds; every code not listed, such as a broken send
// or receive, counts as Transfer.
HttpError::Kind kindOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Kind::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PROXY:
      return HttpError::Kind::Connect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return HttpError::Kind::Tls;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::Kind::TooLarge;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::Kind::Configuration;
    default:
      return HttpError::Kind::Transfer;
  }
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
             b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// The headers dropped on a redirect to another origin; names are compared ignoring case.
bool isCredentialHeader(const QByteArray& name) {
  return name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
         name.compare("Cookie", Qt::CaseInsensitive) == 0 ||
         name.compare("Proxy-Authorization", Qt::CaseInsensitive) == 0;
}

}  // namespace

// Linear search in received order, so with repeated headers the first one wins; a missing header
// gives a null array.
QByteArray Response::header(QByteArrayView name) const {
  for (const Header& h : headers) {
    if (QByteArrayView(h.first).compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return {};
}

// True as soon as any of the six credential fields, file or content, is set; the password alone
// does not count.
bool TlsSettings::hasClientCredentials() const {
  return !pfxFile.isEmpty() || !pfx.isEmpty() || !certificateFile.isEmpty() || !certificate.isEmpty() ||
         !keyFile.isEmpty() || !key.isEmpty();
}

HttpError::HttpError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), kind_(kind) {}

QString HttpError::text() const { return QString::fromUtf8(what()); }

QByteArray urlEncode(const QString& text) { return QUrl::toPercentEncoding(text); }

// Only a valid URL with user information is rewritten; an unparsable string or one without user
// information is returned unchanged.
QString urlForDisplay(const QString& url) {
  QUrl parsed(url);
  if (!parsed.isValid() || parsed.userInfo().isEmpty()) return url;
  parsed.setUserInfo(QString());
  return parsed.toString();
}

struct HttpClient::Impl {
  ClientSettings settings;
  std::unique_ptr<CURL, CurlFree> handle;
  // Emptied by setSettings so that the next request reads the credentials again from the new
  // settings.
  std::optional<PreparedCredentials> credentials;  // prepared on first use
  // libcurl writes its detailed message here during a transfer; perform clears it before each hop
  // so fail reads only that hop's text.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // State of one hop, filled by the callbacks.
  Response* current = nullptr;
  // Set by onBody when the body limit would be passed, so fail reports TooLarge instead of
  // libcurl's write error.
  bool tooLarge = false;

  // Checks the limit before appending: with a limit of 100 bytes, a body of exactly 100 bytes is
  // kept and the chunk that would make it 101 is refused. A limit of 0 or less means no limit.
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    if (self->settings.maxResponseBytes > 0 &&
        self->current->body.size() + qint64(n) > self->settings.maxResponseBytes) {
      self->tooLarge = true;
      return 0;  // makes libcurl stop with a write error
    }
    self->current->body.append(data, qsizetype(n));
    return n;
  }

  // Called once per header line, CR LF included, which trimmed removes; the blank line that ends
  // the headers has no colon and is ignored.
  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    const size_t n = size * count;
    QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    if (line.startsWith("HTTP/")) {
      // A new status line (after a 100 Continue or a proxy's CONNECT answer): the headers
      // gathered so far belonged to another response.
      self->current->headers.clear();
      // For "HTTP/1.1 201 Created" the reason is everything after the second space, "Created"; a
      // status line with only one space, such as "HTTP/2 200", leaves the reason empty.
      int space = line.indexOf(' ');
      int second = space < 0 ? -1 : line.indexOf(' ', space + 1);
      self->current->reason = second < 0 ? QByteArray() : line.mid(second + 1);
    } else if (int colon = line.indexOf(':'); colon > 0) {
      self->current->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return n;
  }

  // Only libcurl's informational text reaches the trace; header and data blocks are never passed
  // on. libcurl expects 0 from this callback.
  static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (type == CURLINFO_TEXT && self->settings.trace) self->settings.trace(QByteArray(data, qsizetype(size)).trimmed());
    return 0;
  }

  // Builds the message from the error buffer, or libcurl's generic text for the code when the
  // buffer is empty, and prefixes it with the method and the URL without user information.
  [[noreturn]] void fail(CURLcode code, const Request& request) {
    QString detail = QString::fromUtf8(errorBuffer).trimmed();
    if (detail.isEmpty()) detail = QString::fromUtf8(curl_easy_strerror(code));
    HttpError::Kind kind = kindOf(code);
    // An empty reason means no status line was parsed during this hop.
    const bool nothingReceived = current == nullptr || current->reason.isEmpty();
    if (nothingReceived && request.url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) &&
        (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR)) {
      // With TLS 1.3 a server checks the client certificate after the client has finished
      // its side of the handshake; its refusal then reaches libcurl as a broken send or
      // receive whose text says little.
      kind = HttpError::Kind::Tls;
      detail = QStringLiteral("the server closed the TLS connection before answering; it may have refused "
                              "the client certificate (missing, expired or not trusted) (%1)")
                   .arg(detail);
    }
    // Checked last, so the size limit wins over the category of the code and over the TLS guess
    // above.
    if (tooLarge) {
      kind = HttpError::Kind::TooLarge;
      detail = QStringLiteral("answer larger than %1 bytes").arg(settings.maxResponseBytes);
    }
    throw HttpError(kind, QStringLiteral("%1 %2: %3")
                              .arg(QString::fromLatin1(request.method), urlForDisplay(request.url), detail));
  }

  void configure(CURL* h, const Request& request, curl_slist* headers) {
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for time-outs, which it would otherwise do during name
    // resolution.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A URL with any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which kindOf reports as
    // Configuration.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());  // libcurl copies strings it is given
    // send follows redirects itself so it can change the method and drop credential headers
    // between hops.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl does not copy this list; it must stay alive until curl_easy_perform returns, which
    // the local Slist in perform ensures.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    if (request.method == "GET") {
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
      curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }
    // A body is sent for any method when present, and an empty one is still sent for POST, PUT and
    // PATCH. libcurl does not copy POSTFIELDS; the hop request passed to perform outlives the
    // transfer.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT" || request.method == "PATCH") {
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
    }

    // A zero setting leaves libcurl's own default; the durations are passed in milliseconds.
    if (settings.connectTimeout.count() > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeout.count()));
    if (settings.totalTimeout.count() > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(settings.totalTimeout.count()));
    if (settings.acceptCompressed) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // Lets libcurl refuse early, with CURLE_FILESIZE_EXCEEDED, when the server announces a larger
    // size; onBody's check covers bodies whose size is not announced.
    if (settings.maxResponseBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings.maxResponseBytes));
    if (!settings.userAgent.isEmpty()) curl_easy_setopt(h, CURLOPT_USERAGENT, settings.userAgent.constData());

    // Both callbacks get this Impl as their user pointer and write into current.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    if (settings.trace) {
      curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
      curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Impl::onDebug);
      curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    }

    configureProxy(h);
    configureTls(h);
  }

  void configureProxy(CURL* h) {
    const ProxySettings& proxy = settings.proxy;
    switch (proxy.mode) {
      case ProxySettings::Mode::Environment:
        break;  // libcurl reads http_proxy, https_proxy and no_proxy itself
      case ProxySettings::Mode::None:
        // An empty proxy string disables any proxy, including one named by the environment.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
        break;
      case ProxySettings::Mode::Explicit: {
        const QByteArray host = proxy.host.toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, host.constData());
        // A port of 0 or less leaves the port to the host string or libcurl's default.
        if (proxy.port > 0) curl_easy_setopt(h, CURLOPT_PROXYPORT, long(proxy.port));
        if (!proxy.user.isEmpty()) {
          const QByteArray user = proxy.user.toUtf8();
          curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, user.constData());
          // The password is set only together with a user name.
          curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxy.password.constData());
        }
        break;
      }
    }
  }

  void configureTls(CURL* h) {
    const TlsSettings& tls = settings.tls;
    // VERIFYHOST 2 checks the certificate's names against the host; both checks are switched on or
    // off together.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, tls.verifyPeer ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, tls.verifyPeer ? 2L : 0L);
    if (!tls.caPem.isEmpty()) {
      // CURL_BLOB_COPY makes libcurl copy the bytes, so the local blob may go out of scope after
      // the call.
      curl_blob blob{const_cast<char*>(tls.caPem.constData()), size_t(tls.caPem.size()), CURL_BLOB_COPY};
      curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    } else if (!tls.caFile.isEmpty()) {
      const QByteArray file = QFile::encodeName(tls.caFile);
      curl_easy_setopt(h, CURLOPT_CAINFO, file.constData());
    }
    if (!tls.hasClientCredentials()) return;
    // Read and checked once, then reused by later requests; a bad credential throws HttpError from
    // here, before the transfer starts.
    if (!credentials) credentials = prepareCredentials(tls);
    curl_blob cert{const_cast<char*>(credentials->certificatePem.constData()),
                   size_t(credentials->certificatePem.size()), CURL_BLOB_COPY};
    curl_blob key{const_cast<char*>(credentials->keyPem.constData()), size_t(credentials->keyPem.size()),
                  CURL_BLOB_COPY};
    // prepareCredentials always yields PEM, whatever form the input had, so both types are fixed.
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &cert);
    curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
    curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &key);
  }

  Response perform(const Request& request) {
    CURL* h = handle.get();
    // Resetting also clears every option set for the previous hop, which is why configure sets
    // them all again.
    curl_easy_reset(h);  // keeps the connection cache and the TLS sessions
    // Per-hop state is cleared so fail never reports an earlier hop's message or size overflow.
    errorBuffer[0] = '\0';
    tooLarge = false;

    Slist headers;
    // curl_slist_append returns the new head, or null on failure while leaving the old list
    // intact; release then reset hands ownership to the returned head without freeing the list
    // twice.
    auto append = [&headers](const QByteArray& line) {
      curl_slist* grown = curl_slist_append(headers.get(), line.constData());
      if (!grown) throw std::bad_alloc();
      headers.release();
      headers.reset(grown);
    };
    for (const Header& header : request.headers) {
      // A header with an empty value is written as "Name;", which libcurl sends as a header with
      // no value; "Name:" would remove the header instead.
      append(header.second.isEmpty() ? QByteArray(header.first + ';') : QByteArray(header.first + ": " + header.second));
    }
    append("Expect:");  // no 100-continue round trip before each body

    Response response;
    response.url = request.url;
    // The callbacks write into this local response while curl_easy_perform runs.
    current = &response;
    configure(h, request, headers.get());
    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) fail(code, request);
    current = nullptr;
    long status = 0;
    // The status is read only after a successful transfer; every failure has already thrown.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
  }

  // libcurl works out the target from the Location header of the last hop even with following
  // switched off; without one it gives null and this gives an empty string.
  QString redirectTarget() {
    char* target = nullptr;
    curl_easy_getinfo(handle.get(), CURLINFO_REDIRECT_URL, &target);
    return target ? QString::fromUtf8(target) : QString();
  }
};

// A handle that cannot be created is reported as a Configuration error.
HttpClient::HttpClient(ClientSettings settings) : d(std::make_unique<Impl>()) {
  initialiseCurl();
  d->settings = std::move(settings);
  d->handle.reset(curl_easy_init());
  if (!d->handle) throw HttpError(HttpError::Kind::Configuration, QStringLiteral("libcurl cannot create a handle"));
}

HttpClient::~HttpClient() = default;

const ClientSettings& HttpClient::settings() const { return d->settings; }

void HttpClient::setSettings(ClientSettings settings) {
  d->settings = std::move(settings);
  // Dropping the prepared credentials makes the next request read them from the new settings.
  d->credentials.reset();
}

Response HttpClient::send(const Request& request) {
  Request hop = request;
  Response response = d->perform(hop);
  int redirects = 0;
  // With maxRedirects 2 and a chain of three redirects, two are followed and the third redirect
  // response is returned with redirects set to 2.
  while (isRedirect(response.status) && redirects < d->settings.maxRedirects) {
    const QString target = d->redirectTarget();  // resolved against the URL of this hop
    if (target.isEmpty()) break;                 // a redirect without Location: nothing to follow
    // 303 always continues as GET; 301 and 302 do so only after a POST; 307 and 308 keep method
    // and body.
    const bool toGet = response.status == 303 ||
                       ((response.status == 301 || response.status == 302) && hop.method == "POST");
    if (toGet) {
      hop.method = "GET";
      hop.body.clear();
      // Content-Type goes with the body; the other headers stay.
      hop.headers.removeIf([](const Header& h) {
        return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
      });
    }
    // Compared with the previous hop's URL, so headers removed once stay removed for the later
    // hops, even if the chain returns to the first origin.
    if (!sameOrigin(QUrl(hop.url), QUrl(target))) {
      hop.headers.removeIf([](const Header& h) { return isCredentialHeader(h.first); });
    }
    hop.url = target;
    response = d->perform(hop);
    ++redirects;
  }
  response.redirects = redirects;
  return response;
}

}  // namespace zavik::http
