/*
 * Builds the runtime's single exception type, whose what() text matches message(), and throws
 * runtime-side errors under a fault code chosen by their kind.
 */
#include "platform/soap/soap_error.h"

namespace zavik::soap_runtime {

namespace {
QString ourCode(SoapError::Kind kind) {
  switch (kind) {
    case SoapError::Kind::Fault: return QStringLiteral("Server");
    case SoapError::Kind::Transport: return QStringLiteral("Client.Transport");
    case SoapError::Kind::Response: return QStringLiteral("Client.Response");
    case SoapError::Kind::Usage: return QStringLiteral("Client.Usage");
  }
  // Reached only for a value outside the enumerators, giving an empty code.
  return {};
}
}  // namespace

SoapError::SoapError(Kind kind, const QString& faultCode, const QString& faultString,
                     const QString& detail, int httpStatus)
    : std::runtime_error(QString(faultCode + QStringLiteral(": ") + faultString).toStdString()),
      kind_(kind),
      faultCode_(faultCode),
      faultString_(faultString),
      detail_(detail),
      httpStatus_(httpStatus) {}

// Errors raised here carry no detail and HTTP status 0.
void SoapError::fail(Kind kind, const QString& text) { throw SoapError(kind, ourCode(kind), text); }

QString SoapError::message() const { return faultCode_ + QStringLiteral(": ") + faultString_; }

}  // namespace zavik::soap_runtime
