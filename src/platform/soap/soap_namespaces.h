/*
 * Holds the namespace URIs of the SOAP 1.1 envelope and encoding, XML Schema and its instance
 * attributes, and WSDL with its SOAP binding, as inline constexpr strings shared by every
 * includer.
 */
#pragma once
// The fixed namespaces of SOAP 1.1 and XML Schema.
namespace zavik::soap_runtime::ns {
inline constexpr const char* soapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* soapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* xsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* xsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* wsdl = "http://schemas.xmlsoap.org/wsdl/";
inline constexpr const char* wsdlSoap = "http://schemas.xmlsoap.org/wsdl/soap/";
}  // namespace zavik::soap_runtime::ns
