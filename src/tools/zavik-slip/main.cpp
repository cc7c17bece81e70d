// zavik-slip: prints bank slips described in JSON (src/billing/README.md) to a PDF file, or
// shows the numbers they carry.
//
//   zavik-slip title.json out.pdf      every title of the file, one page each
//   zavik-slip --lines title.json      the 44 bar-code digits and the digitable line
#include "billing/billing_error.h"
#include "billing/titulo_json.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace zavik::billing;

namespace {

int usage() {
  QTextStream(stderr) << "uso: zavik-slip TITULO.json SAIDA.pdf\n"
                         "     zavik-slip --lines TITULO.json\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and pictures need a GUI application; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QTextStream out(stdout);
  QTextStream err(stderr);
  try {
    if (args.size() == 2 && args[0] == QStringLiteral("--lines")) {
      for (const TgbTitulo& titulo : titulosFromFile(args[1])) {
        out << titulo.CodigoBarras() << '\n' << titulo.LinhaDigitavel() << '\n';
      }
      return 0;
    }
    if (args.size() != 2 || args[0].startsWith(u'-')) return usage();
    const std::vector<TgbTitulo> titulos = titulosFromFile(args[0]);
    std::vector<const TgbTitulo*> pointers;
    for (const TgbTitulo& titulo : titulos) pointers.push_back(&titulo);
    GravarPDF(pointers, args[1]);
    return 0;
  } catch (const BillingError& error) {
    err << "zavik-slip: " << error.Message() << '\n';
    return 1;
  }
}
