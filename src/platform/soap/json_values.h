#pragma once
// Request and response values as JSON, for calling an operation from a script or a shell
// (zavik-soap call). A class is an object of its elements by name, an array a JSON array, a
// date-time or a decimal the string of its XML form, base64 data a base64 string, an
// enumeration its XML value; null is xsi:nil. An element left out of an object is never
// assigned, so it is left out of the message. Numbers must fit the element's type exactly.
#include "platform/soap/message.h"
#include "platform/soap/value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <vector>

namespace zavik::soap_runtime {

// The value of one element of this type; throws SoapError (usage) naming the path of a
// member that does not fit (unknown element, wrong JSON type, number out of range).
Value valueFromJson(const TypeDesc& type, const QJsonValue& json, const QString& path);

// The operation's request values (in and in-out parameters, in order) from an object whose
// members are the parameters by name. A parameter left out is sent as the generated proxy
// sends a default argument: the zero value of a simple type, xsi:nil for an object or array.
std::vector<Value> requestFromJson(const MethodDesc& method, const QJsonObject& request);

// A value read from a response, as JSON (assigned elements only; xsi:nil as null).
QJsonValue valueToJson(const TypeDesc& type, const Value& value);

// The whole result: the return element under its registered name (or "Result"), then the
// out parameters by name.
QJsonObject resultToJson(const MethodRegistration& method, const CallResult& result);

}  // namespace zavik::soap_runtime
