// zavik-soap: the SOAP proxy catalogue, read back from the runtime's registries.
//   zavik-soap catalog [MODULE]          the registration records, in registration order
//   zavik-soap modules                   the proxy modules, in registration order
//   zavik-soap wsdl INTERFACE [--module MODULE] [--set NAME=VALUE]... [--address URL] [-o FILE]
//                                        the WSDL the registrations describe
//   zavik-soap call MODULE OPERATION --address URL --request FILE.json [--set NAME=VALUE]...
//                   [--credentials FILE.json]
//                                        sends one operation, prints the response as JSON
// Namespace settings (SVC, RAVEX, SAFETRACE, PAMCARD) have no defaults: give the ones the
// interface uses with --set. The address defaults to a placeholder the WSDL only shows.
#include "platform/soap/binding.h"
#include "platform/soap/json_values.h"
#include "platform/soap/registry.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/wsdl_writer.h"
#include "soap/registration.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTextStream>

using namespace zavik;

namespace {

// Exit status for a malformed command line. The commands use 1 for a lookup, file or service
// failure.
constexpr int kUsageError = 2;

QTextStream& out() {
  static QTextStream stream(stdout);
  return stream;
}

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// The text also states the credential rule that call enforces.
int usage() {
  err() << "usage: zavik-soap catalog [MODULE]\n"
           "       zavik-soap modules\n"
           "       zavik-soap wsdl INTERFACE [--module MODULE] [--set NAME=VALUE]... [--address URL] [-o FILE]\n"
           "       zavik-soap call MODULE OPERATION --address URL --request FILE.json [--set NAME=VALUE]...\n"
           "                       [--credentials FILE.json]\n"
           "  call: credential elements (token, Senha, ...) come from --credentials or from the JSON\n"
           "  object in ZAVIK_SOAP_CREDENTIALS, never from the request file or the command line.\n";
  return kUsageError;
}

// An unknown module exits with 1 instead of printing nothing. A "module" heading is printed
// whenever a record's module differs from that of the previous printed record.
int catalog(const QStringList& args) {
  const auto& registry = soap_runtime::Registry::instance();
  if (args.size() > 1) return usage();
  if (!args.isEmpty() && !registry.modules().contains(args.first())) {
    err() << "zavik-soap: no module " << args.first() << " (see zavik-soap modules)\n";
    return 1;
  }
  QString module;
  for (const auto& record : registry.records()) {
    if (!args.isEmpty() && record.module != args.first()) continue;
    if (record.module != module) {
      module = record.module;
      out() << "module " << module << '\n';
    }
    out() << "  " << record.toText() << '\n';
  }
  return 0;
}

// After the interface name, every option is a flag/value pair. A missing value, an unknown flag,
// or a --set without '=' ends in usage.
int wsdl(const QStringList& args) {
  if (args.isEmpty()) return usage();
  const QString name = args.first();
  QString module, address = QStringLiteral("http://127.0.0.1/"), output;
  soap_runtime::NamespaceSettings settings;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (i + 1 >= args.size()) return usage();
    const QString value = args[++i];
    if (arg == QLatin1String("--module")) {
      module = value;
    } else if (arg == QLatin1String("--address")) {
      address = value;
    } else if (arg == QLatin1String("-o")) {
      output = value;
    } else if (arg == QLatin1String("--set") && value.contains(QLatin1Char('='))) {
      // The split is at the first '=', so the value may itself contain '='. For example,
      // "SVC=urn:a=b" gives the name SVC and the value "urn:a=b". A repeated name keeps the later
      // value.
      settings.insert(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
    } else {
      return usage();
    }
  }
  const auto* iface = soap_runtime::Registry::instance().findInterface(name, module);
  if (!iface) {
    err() << "zavik-soap: no interface " << name << (module.isEmpty() ? QString() : QStringLiteral(" in module ") + module)
          << '\n';
    return 1;
  }
  const QByteArray text = soap_runtime::writeWsdl(*iface, settings, address);
  // Without -o the WSDL goes to standard output.
  if (output.isEmpty()) {
    out() << QString::fromUtf8(text);
    return 0;
  }
  QFile file(output);
  // A failed open and a short write both count as failures.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    err() << "zavik-soap: cannot write " << output << ": " << file.errorString() << '\n';
    return 1;
  }
  return 0;
}

// `what` names the input in the message: a path, or the environment variable's name. Bad JSON and
// a non-object document are each reported through SoapError::fail with kind Usage.
QJsonObject readJsonObject(const QByteArray& text, const QString& what) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    soap_runtime::SoapError::fail(soap_runtime::SoapError::Kind::Usage,
                                  QStringLiteral("%1 is not valid JSON (offset %2: %3)").arg(what).arg(error.offset).arg(error.errorString()));
  if (!document.isObject())
    soap_runtime::SoapError::fail(soap_runtime::SoapError::Kind::Usage, QStringLiteral("%1 is not a JSON object").arg(what));
  return document.object();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    soap_runtime::SoapError::fail(soap_runtime::SoapError::Kind::Usage,
                                  QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  return file.readAll();
}

// The response as printed: credential elements a service echoes back are masked like in a trace.
QJsonValue masked(const QJsonValue& value) {
  // Arrays are walked item by item and objects member by member, so credentials nested at any
  // depth are masked. A credential member with a null value stays null, which keeps visible that
  // the service sent none. Scalars pass through unchanged.
  if (value.isArray()) {
    QJsonArray items;
    for (const QJsonValue& item : value.toArray()) items.append(masked(item));
    return items;
  }
  if (!value.isObject()) return value;
  QJsonObject members = value.toObject();
  for (auto it = members.begin(); it != members.end(); ++it)
    it.value() = soap_runtime::isCredentialName(it.key()) && !it.value().isNull() ? QJsonValue(QStringLiteral("***"))
                                                                                   : masked(it.value());
  return members;
}

// MODULE and OPERATION are positional. Everything after them is flag/value pairs, and --address
// and --request are required.
int call(const QStringList& args) {
  if (args.size() < 2) return usage();
  const QString module = args[0], operation = args[1];
  QString requestPath, credentialsPath;
  soap_runtime::BindingOptions options;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (i + 1 >= args.size()) return usage();
    const QString value = args[++i];
    if (arg == QLatin1String("--address")) {
      options.address = value;
    } else if (arg == QLatin1String("--request")) {
      requestPath = value;
    } else if (arg == QLatin1String("--credentials")) {
      credentialsPath = value;
    } else if (arg == QLatin1String("--set") && value.contains(QLatin1Char('='))) {
      options.namespaces.insert(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
    } else {
      return usage();
    }
  }
  if (options.address.isEmpty() || requestPath.isEmpty()) return usage();

  const soap_runtime::InterfaceRegistration* iface = nullptr;
  // When several interfaces of the module have the operation, the last one in registry order is
  // used.
  for (const auto* candidate : soap_runtime::Registry::instance().interfaces())
    if (candidate->module == module && candidate->method(operation)) iface = candidate;
  if (!iface) {
    err() << "zavik-soap: module " << module << " has no operation " << operation << " (see zavik-soap catalog)\n";
    return 1;
  }
  const auto* method = iface->method(operation);

  QJsonObject request = readJsonObject(readFile(requestPath), requestPath);
  // Only top-level members are checked. Any member with a credential name makes the call fail
  // before anything is sent.
  for (auto it = request.begin(); it != request.end(); ++it)
    if (soap_runtime::isCredentialName(it.key()))
      soap_runtime::SoapError::fail(soap_runtime::SoapError::Kind::Usage,
                                    QStringLiteral("%1 is a credential: give it in --credentials or ZAVIK_SOAP_CREDENTIALS, "
                                                   "not in the request file").arg(it.key()));
  // A --credentials file takes precedence. The environment variable is read only without one. With
  // neither, the object stays empty, which fails below only if the operation has a credential
  // parameter.
  QJsonObject credentials;
  if (!credentialsPath.isEmpty()) {
    credentials = readJsonObject(readFile(credentialsPath), credentialsPath);
  } else {
    const QString fromEnvironment = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZAVIK_SOAP_CREDENTIALS"));
    if (!fromEnvironment.isEmpty()) credentials = readJsonObject(fromEnvironment.toUtf8(), QStringLiteral("ZAVIK_SOAP_CREDENTIALS"));
  }
  // Only the operation's credential elements are taken; the same file serves every operation.
  for (const auto& param : method->desc->params) {
    const QString name = QLatin1String(param.name);
    if (!soap_runtime::isCredentialName(name)) continue;
    // Sent without it, the call would go out with an empty or zero credential.
    if (!credentials.contains(name))
      soap_runtime::SoapError::fail(soap_runtime::SoapError::Kind::Usage,
                                    QStringLiteral("%1: no credential given (--credentials FILE or ZAVIK_SOAP_CREDENTIALS)").arg(name));
    // The request can hold no credential names at this point, so insert adds the member rather
    // than replacing one.
    request.insert(name, credentials.value(name));
  }

  // The JSON is converted according to the operation's description. The views are taken only once
  // values is complete, and values stays in scope until the call returns.
  const std::vector<soap_runtime::Value> values = soap_runtime::requestFromJson(*method->desc, request);
  std::vector<soap_runtime::ValueView> views;
  views.reserve(values.size());
  for (const auto& value : values) views.push_back(soap_runtime::view(value));
  soap_runtime::Binding binding(*iface, options);
  const soap_runtime::CallResult result = binding.call(operation, views);
  // The result goes through masked before printing, so a credential the service echoes back is
  // shown as "***".
  out() << QString::fromUtf8(QJsonDocument(masked(soap_runtime::resultToJson(*method, result)).toObject())
                                 .toJson(QJsonDocument::Indented));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return usage();
  // The proxies are registered before any command reads the registry.
  soap::registerProxies();
  const QString command = args.takeFirst();
  // Only SoapError is caught here. Any other exception leaves main.
  try {
    if (command == QLatin1String("catalog")) return catalog(args);
    if (command == QLatin1String("wsdl")) return wsdl(args);
    if (command == QLatin1String("call")) return call(args);
    // modules takes no arguments. With arguments it falls through to usage.
    if (command == QLatin1String("modules") && args.isEmpty()) {
      for (const QString& module : soap::moduleNames()) out() << module << '\n';
      return 0;
    }
  } catch (const soap_runtime::SoapError& error) {
    err() << "zavik-soap: " << error.faultString() << '\n';
    return 1;
  }
  // Reached for an unknown command, or for modules given arguments.
  return usage();
}
