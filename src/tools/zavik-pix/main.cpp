// zavik-pix: BR Codes for people.
//
//   zavik-pix brcode --key KEY --name NAME --city CITY [--amount 10.50] [--txid ID] [--info TEXT] [--cep CEP]
//   zavik-pix brcode --url LOCATION --name NAME --city CITY [--amount 10.50]
//   zavik-pix read CODE          objects, nested ones indented, and whether the CRC is right
//   zavik-pix qr CODE out.png    the QR code picture
#include "pix/br_code.h"
#include "pix/pix_key.h"
#include "tools/zavik-pix/qr_picture.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <QTextStream>


namespace {

// Exit status for a malformed command line. It is kept apart from 1, which the commands return
// when their input is rejected or their output cannot be written.
constexpr int kUsageError = 2;

// A single stream on standard output, made on first use and shared by every command. main flushes
// it before writing an error, so the normal output comes out ahead of the message.
QTextStream& out() {
  static QTextStream stream(stdout);
  return stream;
}

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// Writes the synopsis to standard error and returns kUsageError, so a caller can end with `return
// usage();`. The flush is there because the stream is static and would otherwise hold the text
// back.
int usage() {
  err() << "usage: zavik-pix brcode --key KEY --name NAME --city CITY [--amount N] [--txid ID] [--info TEXT] [--cep CEP]\n"
           "       zavik-pix brcode --url LOCATION --name NAME --city CITY [--amount N] [--cep CEP]\n"
           "       zavik-pix read CODE\n"
           "       zavik-pix qr CODE OUT.png\n";
  err().flush();
  return kUsageError;
}

// Options must come in flag/value pairs. An unknown flag, or a flag with no value after it, ends
// in usage. A repeated flag keeps its last value.
int brcode(const QStringList& args) {
  static const QStringList known{"--key", "--name", "--city", "--amount", "--txid", "--info", "--url", "--cep"};
  QMap<QString, QString> options;
  for (int i = 0; i < args.size(); i += 2) {
    if (!known.contains(args[i]) || i + 1 >= args.size()) return usage();
    options[args[i]] = args[i + 1];
  }
  bool amountOk = true;
  // A comma is taken as the decimal point, so "10,50" gives 10.5. replace changes the stored
  // option itself, so the error message shows the amount with points: "1,2,3" is reported as
  // "1.2.3".
  const double amount = options.contains("--amount") ? options["--amount"].replace(',', '.').toDouble(&amountOk) : 0.0;
  if (!amountOk || amount < 0) {
    err() << "zavik-pix: invalid amount: " << options["--amount"] << "\n";
    return 1;
  }
  // An absent --name, --city or --cep reads as an empty string, because QMap's operator[] inserts
  // a default value.
  const zavik::pix::BrCodeMerchant merchant{options["--name"], options["--city"], options["--cep"], 0};
  // Exactly one of --key and --url must be given. Both, or neither, is a usage error.
  if (options.contains("--url") == options.contains("--key")) {
    err() << "zavik-pix: give either --key (static code) or --url (dynamic code)\n";
    return kUsageError;
  }
  QString code;
  if (options.contains("--url")) {
    if (options.contains("--txid") || options.contains("--info")) {
      err() << "zavik-pix: --txid and --info belong to static codes (a dynamic code carries them at its URL)\n";
      return kUsageError;
    }
    code = zavik::pix::buildDynamicBrCode(merchant, options["--url"], amount);
  } else {
    // The key is checked before anything is built. A key whose type cannot be detected exits with
    // 1.
    if (zavik::pix::DetectarTipoChave(options["--key"]) == zavik::pix::tchNenhuma) {
      err() << "zavik-pix: Chave Pix inválida: " << options["--key"] << "\n";
      return 1;
    }
    code = zavik::pix::buildStaticBrCode(merchant, options["--key"], options["--info"], options["--txid"], amount);
  }
  out() << code << "\n";
  return 0;
}

// Each line holds the indentation (two spaces per nesting level), the id, and the value length in
// parentheses. The value itself is shown only for an object without children, and the children
// follow directly below their parent.
void printObjects(const QList<zavik::pix::BrCodeObject>& objects, int depth) {
  for (const auto& o : objects) {
    out() << QString(depth * 2, ' ') << o.id << " (" << o.value.size() << ") " << (o.children.isEmpty() ? o.value : QString())
          << "\n";
    printObjects(o.children, depth + 1);
  }
}

// The objects are printed before the checks, so the user sees what was read even from a malformed
// code. The status is 0 only when the code is well formed and the stored CRC matches the computed
// one.
int read(const QString& code) {
  const zavik::pix::BrCodeReading reading = zavik::pix::readBrCode(code);
  printObjects(reading.objects, 0);
  if (!reading.wellFormed()) {
    out() << "malformed: " << reading.error << "\n";
    return 1;
  }
  if (reading.crcStored.isEmpty()) {
    out() << "CRC: missing\n";
    return 1;
  }
  out() << "CRC: " << reading.crcStored << (reading.crcOk ? " (right)" : QString(" (wrong; expected %1)").arg(reading.crcComputed))
        << "\n";
  return reading.crcOk ? 0 : 1;
}

// qrPicture throws std::runtime_error when zint fails, and main catches it.
int qr(const QString& code, const QString& file) {
  const QImage image = zavik::pix::qrPicture(code);
  if (!image.save(file, "PNG")) {
    err() << "zavik-pix: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// read and qr need an exact number of arguments, otherwise the result is usage. brcode checks its
// own arguments.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return usage();
  const QString command = args.takeFirst();
  try {
    int status = kUsageError;
    if (command == QLatin1String("brcode")) {
      status = brcode(args);
    } else if (command == QLatin1String("read") && args.size() == 1) {
      status = read(args[0]);
    } else if (command == QLatin1String("qr") && args.size() == 2) {
      status = qr(args[0], args[1]);
    } else {
      return usage();
    }
    out().flush();
    return status;
  } catch (const std::exception& e) {
    out().flush();
    err() << "zavik-pix: " << QString::fromUtf8(e.what()) << "\n";
    return 1;
  }
}
