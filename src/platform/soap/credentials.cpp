// Credentials travel inside the messages (Senha, Password, pHashAut, token ...). Whatever
// shows a message to a person or a log goes through maskCredentials first.
#include "platform/soap/message.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zavik::soap_runtime {

// Compares the lower-cased local name with the list, so Senha and SENHA both match, but a name
// that only contains one of these words, such as userPassword, does not.
bool isCredentialName(const QString& name) {
  static const QStringList names = {QStringLiteral("senha"),    QStringLiteral("password"), QStringLiteral("phashaut"),
                                    QStringLiteral("seacaut"),  QStringLiteral("token"),    QStringLiteral("passwd"),
                                    QStringLiteral("pwd"),      QStringLiteral("secret"),   QStringLiteral("hashaut")};
  return names.contains(name.toLower());
}

// Copies the XML token by token and writes *** in place of the content of each credential element.
// hiddenDepth counts how deep the copy is inside such an element, with 0 meaning that tokens are
// copied.
QString maskCredentials(const QByteArray& message) {
  QXmlStreamReader reader(message);
  QString masked;
  QXmlStreamWriter writer(&masked);
  int hiddenDepth = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.hasError()) break;
    switch (reader.tokenType()) {
      // A DTD or an entity reference makes the whole message hidden; only its size in bytes is
      // shown.
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        return QStringLiteral("(message of %1 bytes not shown: it is not plain XML)").arg(message.size());
      case QXmlStreamReader::StartElement:
        // Elements nested inside a hidden one are skipped, and the depth grows so that their end
        // tags are skipped too.
        if (hiddenDepth) {
          ++hiddenDepth;
          continue;
        }
        writer.writeCurrentToken(reader);
        if (isCredentialName(reader.name().toString())) {
          writer.writeCharacters(QStringLiteral("***"));
          hiddenDepth = 1;
        }
        break;
      case QXmlStreamReader::EndElement:
        // A depth above 1 is a nested end tag; at depth 1 it is the credential's own end tag,
        // which is written and ends the hiding.
        if (hiddenDepth > 1) {
          --hiddenDepth;
          continue;
        }
        hiddenDepth = 0;
        writer.writeCurrentToken(reader);
        break;
      default:
        if (!hiddenDepth) writer.writeCurrentToken(reader);
        break;
    }
  }
  // On malformed input, none of the partial copy is returned.
  if (reader.hasError())
    return QStringLiteral("(message of %1 bytes not shown: it is not well-formed XML)").arg(message.size());
  return masked;
}

}  // namespace zavik::soap_runtime
