/*
 * Turns JSON text, a file or a parsed object into titles. readTitle registers one reader closure
 * for each accepted key on an ObjectReader. A nested object gets its own reader with a dotted
 * path. read then walks the object's keys and runs the matching closure, failing on an unknown key
 * or a wrong type with the field's path in the message. The closures write straight into the title
 * through captured references, so they must run while that title is alive. Amounts become whole
 * cents, from a string through parseAmount or from a number checked for at most two decimals.
 */
#include "billing/titulo_json.h"

#include "billing/billing_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

namespace zavik::billing {

namespace {

// Reads the keys of one JSON object into a title, each key with its own reader; a key no
// reader knows is an error, so a misspelt key does not silently print an empty box.
class ObjectReader {
 public:
  ObjectReader(const QJsonObject& object, const QString& path) : object_(object), path_(path) {}

  // At the top level "Nome" stays "Nome"; under the prefix "[2]" and the key "Cedente" it becomes
  // "[2].Cedente.Nome".
  QString path(const QString& key) const { return path_.isEmpty() ? key : path_ + u'.' + key; }

  // Registering the same key again replaces the earlier reader. The closure captures this and the
  // target by reference, so both must outlive read().
  void text(const QString& key, QString& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      // A JSON null keeps the target's current value, such as the default "DM" of
      // EspecieDocumento.
      if (value.isNull()) return;
      if (!value.isString()) fail(path(key), QStringLiteral("O campo %1 deve ser um texto entre aspas.").arg(path(key)));
      target = value.toString();
    };
  }

  void date(const QString& key, QDate& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      // Unlike text, a null or a blank string clears the date.
      if (value.isNull() || (value.isString() && value.toString().trimmed().isEmpty())) {
        target = QDate();
        return;
      }
      const QString text = value.toString().trimmed();
      QDate parsed = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
      // The year-first form is tried first, then the day-first form. A value that is not a string
      // turns into empty text, fails both forms and is rejected below.
      if (!parsed.isValid()) parsed = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
      if (!value.isString() || !parsed.isValid())
        fail(path(key), QStringLiteral("O campo %1 deve ser uma data \"aaaa-mm-dd\" ou \"dd/mm/aaaa\": %2")
                            .arg(path(key), QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))));
      target = parsed;
    };
  }

  void boolean(const QString& key, bool& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      // There is no null shortcut here: a null boolean is an error, unlike a null text or object.
      if (!value.isBool()) fail(path(key), QStringLiteral("O campo %1 deve ser true ou false.").arg(path(key)));
      target = value.toBool();
    };
  }

  void integer(const QString& key, int& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      const double number = value.toDouble();
      // Accepts 3 and 3.0 and rejects 3.5 and strings. The 1e9 bound keeps the cast to int within
      // range.
      if (!value.isDouble() || number != std::floor(number) || std::abs(number) > 1e9)
        fail(path(key), QStringLiteral("O campo %1 deve ser um número inteiro.").arg(path(key)));
      target = static_cast<int>(number);
    };
  }

  void lines(const QString& key, QStringList& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      // The target is cleared first, so a string or an array replaces the default lines rather
      // than adding to them.
      target.clear();
      if (value.isString()) {
        // "a\nb" gives two lines; an empty string gives one empty line.
        target = value.toString().split(u'\n');
        return;
      }
      if (!value.isArray()) fail(path(key), QStringLiteral("O campo %1 deve ser uma lista de linhas.").arg(path(key)));
      for (const QJsonValue& line : value.toArray()) {
        if (!line.isString()) fail(path(key), QStringLiteral("Cada linha de %1 deve ser um texto.").arg(path(key)));
        target << line.toString();
      }
    };
  }

  void amount(const QString& key, Cents& target) {
    readers_[key] = [this, key, &target](const QJsonValue& value) {
      if (value.isString()) {
        target = parseAmount(value.toString(), path(key));
        return;
      }
      if (!value.isDouble()) fail(path(key), QStringLiteral("O campo %1 deve ser um valor como \"289.90\".").arg(path(key)));
      // 289.9 becomes 28990 cents. The 1e-6 tolerance absorbs binary rounding, since 289.9*100 is
      // not exactly 28990, while 289.905 fails because its scaled value lies half a cent from a
      // whole number.
      const double cents = value.toDouble() * 100;
      if (std::abs(cents) > 1e15 || std::abs(cents - std::round(cents)) > 1e-6)
        fail(path(key), QStringLiteral("O campo %1 deve ter no máximo dois decimais e caber no código de barras.").arg(path(key)));
      target = static_cast<Cents>(std::llround(cents));
    };
  }

  void object(const QString& key, const std::function<void(ObjectReader&)>& fill) {
    // fill is copied into the closure. The inner reader is built, given its keys and read only
    // when the key is present and not null, so an absent object leaves the title's defaults in
    // place.
    readers_[key] = [this, key, fill](const QJsonValue& value) {
      if (value.isNull()) return;
      if (!value.isObject()) fail(path(key), QStringLiteral("O campo %1 deve ser um objeto { }.").arg(path(key)));
      ObjectReader inner(value.toObject(), path(key));
      fill(inner);
      inner.read();
    };
  }

  void read() {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      // The lookup is exact and case-sensitive, so "cedente" counts as an unknown key.
      const auto reader = readers_.find(it.key());
      if (reader == readers_.end())
        fail(path(it.key()), QStringLiteral("Campo desconhecido no título: %1.").arg(path(it.key())));
      reader->second(it.value());
    }
  }

 private:
  QJsonObject object_;
  QString path_;
  std::map<QString, std::function<void(const QJsonValue&)>> readers_;
};

void address(ObjectReader& r, TEndereco& e) {
  r.text(QStringLiteral("Logradouro"), e.Logradouro);
  r.text(QStringLiteral("Numero"), e.Numero);
  r.text(QStringLiteral("Complemento"), e.Complemento);
  r.text(QStringLiteral("Bairro"), e.Bairro);
  r.text(QStringLiteral("Cidade"), e.Cidade);
  r.text(QStringLiteral("UF"), e.UF);
  r.text(QStringLiteral("CEP"), e.CEP);
}

TgbTitulo readTitle(const QJsonObject& object, const QString& prefix, const QString& baseDir) {
  TgbTitulo t;
  // The two print flags are read into plain bools and mapped onto their enums once read() has
  // finished.
  bool comprovante = false;
  bool fichaRegistro = false;
  // The prefix is empty for a single title and "[i]" for an element of a list, and it starts every
  // error path.
  ObjectReader r(object, prefix);
  r.object(QStringLiteral("Cedente"), [&t](ObjectReader& c) {
    c.text(QStringLiteral("Nome"), t.Cedente.Nome);
    c.text(QStringLiteral("CPFCNPJ"), t.Cedente.CPFCNPJ);
    c.object(QStringLiteral("Endereco"), [&t](ObjectReader& e) { address(e, t.Cedente.Endereco); });
    c.object(QStringLiteral("ContaBancaria"), [&t](ObjectReader& b) {
      b.text(QStringLiteral("CodigoBanco"), t.Cedente.ContaBancaria.CodigoBanco);
      b.text(QStringLiteral("Agencia"), t.Cedente.ContaBancaria.Agencia);
      b.text(QStringLiteral("DigitoAgencia"), t.Cedente.ContaBancaria.DigitoAgencia);
      b.text(QStringLiteral("NumeroConta"), t.Cedente.ContaBancaria.NumeroConta);
      b.text(QStringLiteral("DigitoConta"), t.Cedente.ContaBancaria.DigitoConta);
    });
    c.text(QStringLiteral("CodigoCedente"), t.Cedente.CodigoCedente);
    c.text(QStringLiteral("DigitoCodigoCedente"), t.Cedente.DigitoCodigoCedente);
  });
  r.object(QStringLiteral("Sacado"), [&t](ObjectReader& s) {
    s.text(QStringLiteral("Nome"), t.Sacado.Nome);
    s.text(QStringLiteral("CPFCNPJ"), t.Sacado.CPFCNPJ);
    s.object(QStringLiteral("Endereco"), [&t](ObjectReader& e) { address(e, t.Sacado.Endereco); });
  });
  r.object(QStringLiteral("SacadorAvalista"), [&t](ObjectReader& s) {
    s.text(QStringLiteral("Nome"), t.SacadorAvalista.Nome);
    s.text(QStringLiteral("CPFCNPJ"), t.SacadorAvalista.CPFCNPJ);
  });
  r.text(QStringLiteral("LocalPagamento"), t.LocalPagamento);
  r.date(QStringLiteral("DataDocumento"), t.DataDocumento);
  r.date(QStringLiteral("DataProcessamento"), t.DataProcessamento);
  r.text(QStringLiteral("NumeroDocumento"), t.NumeroDocumento);
  r.text(QStringLiteral("EspecieDocumento"), t.EspecieDocumento);
  r.text(QStringLiteral("AceiteDocumento"), t.AceiteDocumento);
  r.text(QStringLiteral("EspecieMoeda"), t.EspecieMoeda);
  r.text(QStringLiteral("NossoNumero"), t.NossoNumero);
  r.text(QStringLiteral("Carteira"), t.Carteira);
  r.text(QStringLiteral("Modalidade"), t.Modalidade);
  r.text(QStringLiteral("Posto"), t.Posto);
  r.text(QStringLiteral("Parcela"), t.Parcela);
  r.text(QStringLiteral("IOF"), t.IOF);
  r.text(QStringLiteral("CampoLivre"), t.CampoLivre);
  r.amount(QStringLiteral("ValorDocumento"), t.ValorDocumento);
  r.date(QStringLiteral("DataVencimento"), t.DataVencimento);
  r.lines(QStringLiteral("Instrucoes"), t.Instrucoes);
  r.boolean(QStringLiteral("CobrancaRegistrada"), t.CobrancaRegistrada);
  r.boolean(QStringLiteral("ImprimeComprovanteEntrega"), comprovante);
  r.boolean(QStringLiteral("ImprimeFichaRegistro"), fichaRegistro);
  r.object(QStringLiteral("EmissaoQrCode"), [&t](ObjectReader& e) { e.integer(QStringLiteral("Gerar"), t.EmissaoQrCode.Gerar); });
  r.object(QStringLiteral("QrCodePIX"), [&t](ObjectReader& q) {
    q.text(QStringLiteral("idLocation"), t.QrCodePIX.idLocation);
    q.text(QStringLiteral("Location"), t.QrCodePIX.Location);
    q.text(QStringLiteral("QrCode"), t.QrCodePIX.QrCode);
    q.text(QStringLiteral("IdTX"), t.QrCodePIX.IdTX);
  });
  r.text(QStringLiteral("Logotipo"), t.Logotipo);
  // Nothing is read before this call; every line above only registered a reader.
  r.read();
  t.ImprimeComprovanteEntrega = comprovante ? aSim : aNao;
  t.ImprimeFichaRegistro = fichaRegistro ? tSim : tNao;
  // A relative logo path is resolved against baseDir, which is the JSON file's folder when the
  // titles come from titulosFromFile. With an empty baseDir the path is left as it was.
  if (!t.Logotipo.isEmpty() && QFileInfo(t.Logotipo).isRelative() && !baseDir.isEmpty())
    t.Logotipo = QDir(baseDir).filePath(t.Logotipo);
  return t;
}

}  // namespace

Cents parseAmount(const QString& text, const QString& field) {
  // Digits, then optionally a dot or a comma and one or two decimals, with no sign and no
  // thousands separator: "1.234,56" fails.
  static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:[.,](\\d{1,2}))?$"));
  const QString trimmed = text.trimmed();
  const QRegularExpressionMatch match = pattern.match(trimmed);
  if (!match.hasMatch())
    fail(field, QStringLiteral("O campo %1 deve ser um valor como \"289.90\" (dígitos, até dois decimais, sem milhar): \"%2\".")
                    .arg(field, trimmed));
  QString integer = match.captured(1);
  while (integer.size() > 1 && integer.startsWith(u'0')) integer.remove(0, 1);
  // At most eight integer digits: 99999999.99 passes, while 100000000 fails.
  if (integer.size() > 8)
    fail(field, QStringLiteral("O campo %1 (%2) tem %3 dígitos inteiros; o código de barras comporta até 99.999.999,99.")
                    .arg(field, trimmed)
                    .arg(integer.size()));
  const QString decimals = match.captured(2).leftJustified(2, u'0');
  // "289.9" pads its decimals to "90", giving 289*100 + 90 = 28990. An amount without decimals
  // pads to "00".
  return integer.toLongLong() * 100 + decimals.toLongLong();
}

TgbTitulo tituloFromJson(const QJsonObject& object, const QString& baseDir) { return readTitle(object, QString(), baseDir); }

std::vector<TgbTitulo> titulosFromJson(const QByteArray& json, const QString& baseDir) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    fail(QString(), QStringLiteral("JSON inválido na posição %1: %2").arg(error.offset).arg(error.errorString()));
  std::vector<TgbTitulo> titles;
  // A top-level object is one title. Any other document goes through array(), which yields an
  // empty array when the document is not an array, and so an empty list.
  if (document.isObject()) {
    titles.push_back(readTitle(document.object(), QString(), baseDir));
  } else {
    const QJsonArray array = document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
      const QString prefix = QStringLiteral("[%1]").arg(i);
      // An element that is not an object stops the whole read, naming its index.
      if (!array[i].isObject()) fail(prefix, QStringLiteral("O elemento %1 da lista deve ser um título { }.").arg(prefix));
      titles.push_back(readTitle(array[i].toObject(), prefix, baseDir));
    }
  }
  return titles;
}

std::vector<TgbTitulo> titulosFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    fail(QString(), QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(path, file.errorString()));
  // The file's absolute folder becomes the base for relative logo paths.
  return titulosFromJson(file.readAll(), QFileInfo(path).absolutePath());
}

}  // namespace zavik::billing
