#pragma once
// The one exception type of the SOAP runtime. Whatever went wrong (the peer answered with a
// fault, the transport failed, the response could not be read, the call was malformed) the
// caller catches this and reads the fault code and text. Texts never carry credentials.
#include <QString>

#include <stdexcept>

namespace zavik::soap_runtime {

class SoapError : public std::runtime_error {
 public:
  enum class Kind {
    Fault,      // the peer answered with a SOAP fault
    Transport,  // connection, TLS, time-out, HTTP status without a fault
    Response,   // the response is not a message this call can read
    Usage,      // the call itself is wrong (unknown operation, missing setting)
  };

  SoapError(Kind kind, const QString& faultCode, const QString& faultString,
            const QString& detail = {}, int httpStatus = 0);

  [[noreturn]] static void fail(Kind kind, const QString& text);

  Kind kind() const { return kind_; }
  // The fault code as received ("soap:Server"), or ours: "Client.Transport",
  // "Client.Response", "Client.Usage".
  const QString& faultCode() const { return faultCode_; }
  const QString& faultString() const { return faultString_; }
  const QString& detail() const { return detail_; }
  int httpStatus() const { return httpStatus_; }
  // "faultcode: faultstring"
  QString message() const;

 private:
  Kind kind_;
  QString faultCode_;
  QString faultString_;
  QString detail_;
  int httpStatus_;
};

}  // namespace zavik::soap_runtime
