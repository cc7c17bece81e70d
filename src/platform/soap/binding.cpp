/*
 * Calls one operation of a registered SOAP interface over HTTP and turns the answer into a
 * CallResult or a SoapError. A Binding keeps a pointer to the interface registration, its own copy
 * of the options, and an HttpClient of its own built from the options' HTTP settings. A call looks
 * up the operation, writes the request body, posts it with the SOAPAction header and passes both
 * directions, masked, to the trace callback. An answer outside 2xx becomes a fault or a transport
 * error before the response is read.
 */
#include "platform/soap/binding.h"

#include "platform/soap/soap_error.h"

namespace zavik::soap_runtime {

namespace {
// Reports an unknown interface as a usage error, and names the module in the message only when one
// was given.
const InterfaceRegistration& lookUp(const QString& name, const QString& module) {
  const InterfaceRegistration* found = Registry::instance().findInterface(name, module);
  if (!found)
    SoapError::fail(SoapError::Kind::Usage, module.isEmpty()
                                                ? QStringLiteral("interface %1 is not registered").arg(name)
                                                : QStringLiteral("interface %1 is not registered in module %2").arg(name, module));
  return *found;
}
}  // namespace

// The client is built from options_, not from the moved-from parameter; this works because
// options_ is declared before client_ and is therefore initialised first.
Binding::Binding(const InterfaceRegistration& iface, BindingOptions options)
    : iface_(&iface), options_(std::move(options)), client_(std::make_unique<http::HttpClient>(options_.http)) {}

// Looks up the registration by name, then delegates to the constructor that takes the
// registration.
Binding::Binding(const QString& interfaceName, BindingOptions options, const QString& module)
    : Binding(lookUp(interfaceName, module), std::move(options)) {}

Binding::~Binding() = default;
// Moving takes the HTTP client along, so a moved-from Binding has no client left to send with.
Binding::Binding(Binding&&) noexcept = default;
Binding& Binding::operator=(Binding&&) noexcept = default;

CallResult Binding::call(const QString& operation, Arguments arguments) {
  const MethodRegistration* method = iface_->method(operation);
  if (!method)
    SoapError::fail(SoapError::Kind::Usage, QStringLiteral("interface %1 has no operation %2").arg(iface_->name(), operation));
  // There is no default endpoint: a call without an address fails before anything is written or
  // sent.
  if (options_.address.isEmpty())
    SoapError::fail(SoapError::Kind::Usage,
                    QStringLiteral("interface %1 is bound to no address (the endpoint is configuration)").arg(iface_->name()));

  const QByteArray body = writeRequest(*iface_, *method, arguments, options_.namespaces);
  // Only ISO-8859-1, in any letter case, gets that charset; any other encoding, including an empty
  // one, is declared as UTF-8.
  const bool latin1 = iface_->encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
  http::Request request;
  request.method = "POST";
  request.url = options_.address;
  request.headers = {
      {"Content-Type", latin1 ? QByteArray("text/xml; charset=ISO-8859-1") : QByteArray("text/xml; charset=utf-8")},
      {"SOAPAction", '"' + soapActionFor(*iface_, *method, options_.namespaces).toUtf8() + '"'},
  };
  request.body = body;
  // Both the request and the response are passed through maskCredentials before they reach the
  // trace, and the address is shown through urlForDisplay.
  if (options_.trace)
    options_.trace(QStringLiteral("%1.%2 request to %3: %4")
                       .arg(iface_->name(), operation, http::urlForDisplay(options_.address), maskCredentials(body)));

  http::Response response;
  try {
    // Only HttpError is turned into a transport SoapError with the fault code Client.Transport;
    // any other exception passes through unchanged.
    response = client_->send(request);
  } catch (const http::HttpError& error) {
    throw SoapError(SoapError::Kind::Transport, QStringLiteral("Client.Transport"), error.text());
  }
  if (options_.trace)
    options_.trace(QStringLiteral("%1.%2 response %3: %4")
                       .arg(iface_->name(), operation)
                       .arg(response.status)
                       .arg(maskCredentials(response.body)));

  // When the body holds a SOAP fault, throwFaultIfAny throws it; otherwise the code falls through
  // to a transport error that carries the status code, reason text and URL.
  if (response.status < 200 || response.status > 299) {
    // A SOAP 1.1 service answers faults with status 500: the fault says more than the status.
    throwFaultIfAny(response.body, options_.limits, response.status);
    throw SoapError(SoapError::Kind::Transport, QStringLiteral("Client.Transport"),
                    QStringLiteral("HTTP %1 %2 from %3")
                        .arg(response.status)
                        .arg(QString::fromLatin1(response.reason), http::urlForDisplay(response.url)),
                    {}, response.status);
  }
  // An operation answers nothing when it has no result and every parameter is In; only then is an
  // empty or blank body accepted as an empty result.
  bool answersNothing = !method->desc->result;
  for (const ParamDesc& param : method->desc->params)
    if (param.direction != Direction::In) answersNothing = false;
  if (answersNothing && response.body.trimmed().isEmpty()) return {};
  return readResponse(*iface_, *method, response.body, options_.namespaces, options_.limits);
}

}  // namespace zavik::soap_runtime
