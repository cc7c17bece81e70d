// zavik-soap: the SOAP proxy catalogue, read back from the runtime's registries.
//   zavik-soap catalog [MODULE]          the registration records, in registration order
//   zavik-soap modules                   the proxy modules, in registration order
//   zavik-soap wsdl INTERFACE [--module MODULE] [--set NAME=VALUE]... [--address URL] [-o FILE]
//                                        the WSDL the registrations describe
// Namespace settings (SVC, RAVEX, SAFETRACE, PAMCARD) have no defaults: give the ones the
// interface uses with --set. The address defaults to a placeholder the WSDL only shows.
#include "platform/soap/registry.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/wsdl_writer.h"
#include "soap/registration.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace zavik;

namespace {

constexpr int kUsageError = 2;

QTextStream& out() {
  static QTextStream stream(stdout);
  return stream;
}

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

int usage() {
  err() << "usage: zavik-soap catalog [MODULE]\n"
           "       zavik-soap modules\n"
           "       zavik-soap wsdl INTERFACE [--module MODULE] [--set NAME=VALUE]... [--address URL] [-o FILE]\n";
  return kUsageError;
}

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
  if (output.isEmpty()) {
    out() << QString::fromUtf8(text);
    return 0;
  }
  QFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    err() << "zavik-soap: cannot write " << output << ": " << file.errorString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return usage();
  soap::registerProxies();
  const QString command = args.takeFirst();
  try {
    if (command == QLatin1String("catalog")) return catalog(args);
    if (command == QLatin1String("wsdl")) return wsdl(args);
    if (command == QLatin1String("modules") && args.isEmpty()) {
      for (const QString& module : soap::moduleNames()) out() << module << '\n';
      return 0;
    }
  } catch (const soap_runtime::SoapError& error) {
    err() << "zavik-soap: " << error.faultString() << '\n';
    return 1;
  }
  return usage();
}
