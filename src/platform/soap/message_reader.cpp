// Responses read into new objects through the field setters, so that every element received
// is stored. A response that does not fit the registrations (a required element missing, a
// number, date or enumeration value that is not one) fails whole, naming the element: the
// caller never gets a half-filled object that looks valid.
//
// A document/literal answer goes from the parser straight into the objects, element by
// element: a trip of a thousand points is never held a second time as a tree. An RPC/encoded
// answer may point anywhere in the body (multi-reference accessors), so it is read as a tree
// first and then walked through the same object builder, following the references.
#include "platform/soap/message.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <charconv>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <limits>

namespace zavik::soap_runtime {

namespace {

// Where a reader is, for an error: the text is only built when one is raised, not for each of
// the tens of thousands of elements a large answer has.
class Where {
 public:
  virtual QString toString() const = 0;
  virtual QString last() const = 0;  // the element's own name

 protected:
  ~Where() = default;
};

// The tree reader's place, as a chain on the stack.
struct Path final : Where {
  Path(const Path* parent, const QString* name, int index = -1) : parent(parent), name(name), index(index) {}
  const Path* parent = nullptr;
  const QString* name = nullptr;  // the element's name; none for an untyped array's item
  int index = -1;                 // position among array items, -1 for a field

  QString toString() const override {
    QString text = parent ? parent->toString() : QString();
    if (name) {
      if (parent) text += QLatin1Char('/');
      text += *name;
    }
    if (index >= 0) text += QStringLiteral("[%1]").arg(index);
    return text;
  }
  QString last() const override { return ownName ? *ownName : name ? *name : QString(); }
  // With a whole path as `name` (where the tree reader starts), the element's own name, which
  // says whether its value is a credential to keep out of errors.
  const QString* ownName = nullptr;
};

[[noreturn]] void bad(const Where& path, const QString& text) {
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: %2").arg(path.toString(), text));
}

// [+-]?digits, as xs:integer's lexical space (QString::toLongLong alone takes more).
bool isInteger(QStringView text) {
  if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) text = text.mid(1);
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString shown(const Where& path, const QString& text) {
  const QString last = path.last();
  if (isCredentialName(last)) return QStringLiteral("***");
  return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + QLatin1Char('"');
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QByteArrayView trimmedAscii(QByteArrayView text) {
  while (!text.isEmpty() && isAsciiSpace(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && isAsciiSpace(text.back())) text.chop(1);
  return text;
}

bool isAscii(QByteArrayView text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]?digits into a 64-bit integer; false when malformed or past its range.
bool parseInteger(QByteArrayView text, qint64& value) {
  bool negative = false;
  if (!text.isEmpty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text = text.sliced(1);
  }
  if (text.isEmpty()) return false;
  quint64 magnitude = 0;
  const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
  for (char c : text) {
    if (!isDigit(c)) return false;
    const unsigned digit = unsigned(c - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? qint64(0 - magnitude) : qint64(magnitude);
  return true;
}

// Values whose reading needs the element whole: untyped (variant) values, open XML, and the
// references of RPC/encoded answers. `body` is the body of a message read as a tree, or null.
class TreeValues {
 public:
  TreeValues(const XmlElement* body, int maxDepth) : body_(body), maxDepth_(maxDepth) {}

  // The element a multi-reference accessor points at (RPC/encoded answers), else itself.
  const XmlElement& target(const XmlElement& element, const Path& path) const {
    const QString* href = element.attribute(QString(), QStringLiteral("href"));
    if (!href) return element;
    if (!href->startsWith(QLatin1Char('#'))) bad(path, QStringLiteral("only references inside the message are read"));
    const QString id = href->mid(1);
    if (body_)
      for (const auto& candidate : body_->children) {
        const QString* candidateId = candidate->attribute(QString(), QStringLiteral("id"));
        if (candidateId && *candidateId == id) return *candidate;
      }
    bad(path, QStringLiteral("reference %1 leads nowhere").arg(*href));
  }

  Value readVariant(const XmlElement& given, const Path& path, int depth) const {
    // References may form a cycle: the depth bounds every path through them.
    if (depth > maxDepth_) bad(path, QStringLiteral("values nested deeper than %1").arg(maxDepth_));
    const XmlElement& element = target(given, path);
    if (element.isNil()) return QVariant();
    const QString* xsiType = element.attribute(QLatin1String(ns::xsi), QStringLiteral("type"));
    if (!xsiType) {
      if (element.children.empty()) return QVariant(element.text);
      QVariantList items;
      for (const auto& child : element.children)
        items.append(std::get<QVariant>(readVariant(*child, Path{&path, &child->name}, depth + 1)));
      return QVariant(items);
    }
    const auto [typeNs, local] = element.resolveQName(*xsiType);
    if (typeNs == QLatin1String(ns::soapEncoding) && local == QLatin1String("Array")) {
      QVariantList items;
      int position = 0;
      for (const auto& child : element.children)
        items.append(std::get<QVariant>(readVariant(*child, Path{&path, nullptr, position++}, depth + 1)));
      return QVariant(items);
    }
    const TypeDesc* simple = nullptr;
    if (typeNs == QLatin1String(ns::xsd) || typeNs == QLatin1String(ns::soapEncoding)) {
      static const std::pair<const char*, const TypeDesc*> known[] = {
          {"string", &xs::string}, {"int", &xs::int_}, {"long", &xs::long_}, {"short", &xs::short_},
          {"unsignedByte", &xs::unsignedByte}, {"boolean", &xs::boolean}, {"double", &xs::double_},
          {"float", &xs::double_}, {"dateTime", &xs::dateTime}, {"decimal", &xs::decimal},
          {"base64Binary", &xs::base64Binary}, {"integer", &xs::long_}, {"byte", &xs::short_}};
      for (const auto& [name, desc] : known)
        if (local == QLatin1String(name)) simple = desc;
    }
    if (!simple) return QVariant(element.text);  // a type we do not know travels as its text
    if (!element.children.empty()) bad(path, QStringLiteral("a simple value was expected, not elements"));
    return toVariant(readScalar(*simple, element.text, path));
  }

  static Value readXml(const XmlElement& element) {
    if (element.children.empty()) return XmlText{};
    return XmlText{element.children.front()->toXml()};
  }

  static Value readScalar(const TypeDesc& type, const QString& raw, const Where& path) {
    const QString text = raw.trimmed();
    bool ok = false;
    const auto number = [&](const char* what) -> qlonglong {
      const qlonglong value = isInteger(text) ? text.toLongLong(&ok) : (ok = false, 0);
      if (!ok) bad(path, QStringLiteral("%1 is not a valid %2").arg(shown(path, text), QLatin1String(what)));
      return value;
    };
    switch (type.kind) {
      case Kind::String: return raw;
      case Kind::Int:
      case Kind::Long:
      case Kind::Short:
      case Kind::UnsignedByte: return checkedInteger(type, number(integerName(type.kind)), text, path);
      case Kind::Boolean:
        if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
        if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
        bad(path, QStringLiteral("%1 is not a valid boolean").arg(shown(path, text)));
      case Kind::Double: {
        if (text == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
        if (text == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
        if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
        const QByteArray latin = text.toLatin1();
        const double value = isDecimalText(latin, true) ? text.toDouble(&ok) : 0;
        if (!ok) bad(path, QStringLiteral("%1 is not a valid double").arg(shown(path, text)));
        return value;
      }
      case Kind::Decimal:
        if (!DecimalHolder::normalized(text)) bad(path, QStringLiteral("%1 is not a valid decimal").arg(shown(path, text)));
        return std::make_unique<DecimalHolder>(text);
      case Kind::DateTime:
        if (!DateTimeHolder::isValidText(text))
          bad(path, QStringLiteral("%1 is not a valid dateTime").arg(shown(path, text)));
        return std::make_unique<DateTimeHolder>(text);
      case Kind::Base64: {
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) bad(path, QStringLiteral("the content is not valid base64"));
        return *decoded;
      }
      case Kind::Enum:
        for (std::size_t i = 0; i < type.identifiers.size(); ++i)
          if (text == QLatin1String(type.identifiers[i])) return qint32(i);
        bad(path, QStringLiteral("%1 is not a value of %2").arg(shown(path, text), QLatin1String(type.name)));
      default:
        bad(path, QStringLiteral("type %1 cannot be read here").arg(QLatin1String(type.name)));
    }
  }

  // The same rules on the UTF-8 text as the parser gives it, without a QString for numbers,
  // dates and enumerations written in ASCII (all of them, in practice).
  static Value readScalar(const TypeDesc& type, QByteArrayView raw, const Where& path) {
    if (type.kind == Kind::String) return raw.isEmpty() ? QString() : QString::fromUtf8(raw);
    if (!isAscii(raw)) return readScalar(type, QString::fromUtf8(raw), path);
    const QByteArrayView text = trimmedAscii(raw);
    switch (type.kind) {
      case Kind::Int:
      case Kind::Long:
      case Kind::Short:
      case Kind::UnsignedByte: {
        qint64 value = 0;
        if (!parseInteger(text, value))
          bad(path, QStringLiteral("%1 is not a valid %2").arg(shown(path, QString::fromLatin1(text)),
                                                              QLatin1String(integerName(type.kind))));
        return checkedInteger(type, value, QString::fromLatin1(text), path);
      }
      case Kind::Boolean:
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        break;
      case Kind::Double: {
        if (!isDecimalText(text, true)) break;
        const char* begin = text.data();
        if (*begin == '+') ++begin;
        double value = 0;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return value;
        break;  // out of range: the text reader says what it is
      }
      case Kind::Decimal:
        if (!isDecimalText(text, false)) break;
        return std::make_unique<DecimalHolder>(QString::fromLatin1(text));
      case Kind::DateTime: {
        const QString value = QString::fromLatin1(text);
        if (!DateTimeHolder::isValidText(value)) break;
        return std::make_unique<DateTimeHolder>(value);
      }
      case Kind::Enum:
        for (std::size_t i = 0; i < type.identifiers.size(); ++i)
          if (text == QByteArrayView(type.identifiers[i])) return qint32(i);
        break;
      default:
        break;
    }
    return readScalar(type, QString::fromLatin1(raw), path);  // the error, or what the text reader accepts
  }

  static const char* integerName(Kind kind) {
    switch (kind) {
      case Kind::Int: return "int";
      case Kind::Short: return "short";
      case Kind::UnsignedByte: return "unsignedByte";
      default: return "long";
    }
  }

  static Value checkedInteger(const TypeDesc& type, qint64 value, const QString& text, const Where& path) {
    const auto inRange = [&](qint64 low, qint64 high) {
      if (value < low || value > high)
        bad(path, QStringLiteral("%1 is out of range for %2").arg(shown(path, text), QLatin1String(integerName(type.kind))));
    };
    switch (type.kind) {
      case Kind::Int:
        inRange(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        return qint32(value);
      case Kind::Short:
        inRange(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
        return qint16(value);
      case Kind::UnsignedByte:
        inRange(0, 255);
        return quint8(value);
      default:
        return value;
    }
  }

  static QVariant toVariant(const Value& value) {
    return std::visit(
        [](const auto& held) -> QVariant {
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<T, std::monostate>) return QVariant();
          else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint32> || std::is_same_v<T, qint64> ||
                             std::is_same_v<T, double> || std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
            return QVariant::fromValue(held);
          else if constexpr (std::is_same_v<T, qint16>) return QVariant(int(held));
          else if constexpr (std::is_same_v<T, quint8>) return QVariant(int(held));
          else if constexpr (std::is_same_v<T, std::unique_ptr<DateTimeHolder>>) return held ? QVariant(held->toDateTime()) : QVariant();
          else if constexpr (std::is_same_v<T, std::unique_ptr<DecimalHolder>>) return held ? QVariant(held->text()) : QVariant();
          else if constexpr (std::is_same_v<T, QVariant>) return held;
          else return QVariant();
        },
        value);
  }

 private:
  const XmlElement* body_;
  int maxDepth_;
};

// What the reader knows of a class for the whole message: its fields flattened (bases first),
// each with the namespace its element must be in and its array item name.
struct ClassInfo {
  struct Field {
    const FieldDesc* desc;
    std::size_t nameLength;
    int level;          // index into levels
    QByteArray itemName;  // registered array item name, UTF-8 ("" when none)
  };
  struct Level {
    const TypeDesc* type;
    bool nsKnown = false;
    QByteArray ns;  // UTF-8, resolved on first use (a setting may be missing)
  };
  std::vector<Field> fields;
  std::vector<Level> levels;
  bool repeatedNames = false;
};

void appendTo(Value& list, Value item) {
  if (auto* objects = std::get_if<ObjectList>(&list)) {
    if (auto* object = std::get_if<std::unique_ptr<Remotable>>(&item))
      objects->push_back(std::move(*object));
    else
      objects->push_back(nullptr);
  } else if (auto* scalars = std::get_if<ScalarList>(&list)) {
    scalars->items.append(TreeValues::toVariant(item));
  }
}

Value emptyList(const TypeDesc& itemType) {
  if (itemType.kind == Kind::Class) return ObjectList{};
  return ScalarList{};
}

// Builds the result from elements as they come: one frame per open element, each knowing what
// it reads (an object, an array, a simple value, or something skipped) and where the value goes
// when the element closes.
class ObjectBuilder : public XmlEvents {
 public:
  ObjectBuilder(const InterfaceRegistration& iface, const MethodRegistration& method, const NamespaceSettings& settings,
                const ParseLimits& limits, const XmlElement* treeBody)
      : style_(iface.style), method_(method), settings_(settings), limits_(limits), values_(treeBody, limits.maxDepth) {
    const MethodDesc& desc = *method.desc;
    wrapperName_ = QLatin1String(desc.name) + QStringLiteral("Response");
    wrapperNameUtf8_ = wrapperName_.toUtf8();
    returnName_ = method.returnName.isEmpty() ? QStringLiteral("return") : method.returnName;
    returnNameUtf8_ = returnName_.toUtf8();
    for (const ParamDesc& param : desc.params)
      if (param.direction != Direction::In) outputs_.push_back({&param, QByteArrayView(param.name), {}, false});
    frames_.reserve(std::size_t(std::min(limits.maxDepth, 256)) + 4);
    push(Mode::Document);
  }

  // A message read as a tree (RPC/encoded): the operation's answer element, its accessors
  // followed to where they point.
  void replayAnswer(const XmlElement& answer) {
    const Path top{nullptr, &wrapperName_};
    const XmlElement& response = values_.target(answer, top);
    replaying_ = true;
    Frame& wrapper = push(Mode::Wrapper);
    wrapper.name = wrapperNameUtf8_;
    for (const auto& child : response.children) replay(*child, 0);
    end();
  }

  CallResult take() { return std::move(result_); }

  Content start(const XmlStart& element) override {
    const std::size_t parentIndex = depth_ - 1;
    switch (frames_[parentIndex].mode) {
      case Mode::Document:
        if (element.name != "Envelope" || element.ns != ns::soapEnvelope)
          SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is not a SOAP 1.1 envelope (root element %1)")
                                                         .arg(QString::fromUtf8(element.name)));
        push(Mode::Envelope);
        return Content::Events;
      case Mode::Envelope:
        if (!bodySeen_ && element.name == "Body" && element.ns == ns::soapEnvelope) {
          bodySeen_ = true;
          push(Mode::Body);
        } else {
          push(Mode::Skip);
        }
        return Content::Events;
      case Mode::Body:
        if (element.name == "Fault" && element.ns == ns::soapEnvelope) return Content::Subtree;
        if (wrapperSeen_) {
          push(Mode::Skip);
          return Content::Events;
        }
        wrapperSeen_ = true;
        refuseReference(element, wrapperNameUtf8_);
        push(Mode::Wrapper).name = wrapperNameUtf8_;
        return Content::Events;
      case Mode::Wrapper: return startAnswerPart(element);
      case Mode::Object: return startField(parentIndex, element);
      case Mode::Array: return startItem(parentIndex, element);
      case Mode::Scalar: fail(QStringLiteral("a simple value was expected, not elements"));
      case Mode::Skip: push(Mode::Skip); return Content::Events;
    }
    return Content::Events;
  }

  void text(QByteArrayView utf8) override {
    if (frames_[depth_ - 1].mode == Mode::Scalar) text_.append(utf8);
  }

  void end() override {
    Frame& frame = frames_[depth_ - 1];
    switch (frame.mode) {
      case Mode::Document:
      case Mode::Skip: break;
      case Mode::Envelope:
        if (!bodySeen_) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response envelope has no Body"));
        break;
      case Mode::Body:
        if (!wrapperSeen_)
          SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response has no %1 element").arg(wrapperName_));
        break;
      case Mode::Wrapper: finishAnswer(); break;
      case Mode::Object: finishObject(frame); break;
      case Mode::Array: deliver(frame, std::exchange(frame.list, std::monostate{})); break;
      case Mode::Scalar: deliver(frame, TreeValues::readScalar(*frame.type, QByteArrayView(text_), Here(*this))); break;
    }
    pop();
  }

  void subtree(const XmlElement& element) override {
    if (frames_[depth_ - 1].mode == Mode::Body) {
      throwFault(element, 0);
      return;
    }
    // The frame pushed for this element at its start says what it holds.
    Frame& frame = frames_[depth_ - 1];
    const PathHere path = pathHere();
    if (frame.type->kind == Kind::Xml)
      deliver(frame, TreeValues::readXml(element));
    else
      deliver(frame, values_.readVariant(element, path.self(), frame.depth));
    pop();
  }

  static void throwFault(const XmlElement& fault, int httpStatus) {
    const XmlElement* code = fault.child(QStringLiteral("faultcode"));
    const XmlElement* text = fault.child(QStringLiteral("faultstring"));
    const XmlElement* detail = fault.child(QStringLiteral("detail"));
    QString detailText;
    if (detail) {
      for (const auto& part : detail->children) detailText += part->toXml();
      if (detailText.isEmpty()) detailText = detail->text.trimmed();
    }
    throw SoapError(SoapError::Kind::Fault, code ? code->text.trimmed() : QStringLiteral("Server"),
                    text ? text->text.trimmed() : QString(), detailText, httpStatus);
  }

 private:
  enum class Mode : std::uint8_t { Document, Envelope, Body, Wrapper, Object, Array, Scalar, Skip };

  struct Frame {
    Mode mode = Mode::Skip;
    QByteArrayView name;  // in the path; empty for the frames above the answer
    int index = -1;       // position among array items
    int depth = 0;        // nesting of values, references included (RPC/encoded)
    // Where the value goes when the element closes: a field of the parent object (appended to
    // its list when the element repeats), an item of the parent array, the result (-1) or an
    // output parameter of the answer.
    int slot = -1;
    bool append = false;
    const TypeDesc* type = nullptr;
    // An object: the object, its class, the last field read and the fields seen.
    std::unique_ptr<Remotable> object;
    ClassInfo* info = nullptr;
    int last = -1;
    std::vector<bool> seen;
    // An array: the list so far, the next position and the item name it must have.
    Value list;
    int position = 0;
    QByteArrayView itemName;
  };

  struct Output {
    const ParamDesc* param;
    QByteArrayView name;
    Value value;
    bool found;
  };

  // A path built from the frames, for an error or for the tree reader.
  QString pathText(std::size_t upTo) const {
    QString text;
    for (std::size_t i = 0; i <= upTo && i < depth_; ++i) {
      const Frame& frame = frames_[i];
      if (frame.name.isEmpty()) continue;
      if (!text.isEmpty()) text += QLatin1Char('/');
      text += QString::fromUtf8(frame.name);
      if (frame.index >= 0) text += QStringLiteral("[%1]").arg(frame.index);
    }
    return text;
  }

  // The current element's place, worked out from the frames only when an error needs it.
  class Here final : public Where {
   public:
    explicit Here(const ObjectBuilder& builder) : builder_(builder) {}
    QString toString() const override { return builder_.pathText(builder_.depth_ - 1); }
    QString last() const override { return QString::fromUtf8(builder_.frames_[builder_.depth_ - 1].name); }

   private:
    const ObjectBuilder& builder_;
  };

  // A place given as text, where the tree reader starts.
  class PathHere {
   public:
    PathHere(QString text, QByteArrayView ownName) : text_(std::move(text)), ownName_(QString::fromUtf8(ownName)) {
      self_.ownName = &ownName_;
    }
    PathHere(const PathHere&) = delete;
    const Path& self() const { return self_; }

   private:
    QString text_;
    QString ownName_;
    Path self_{nullptr, &text_};
  };

  PathHere pathHere() const { return PathHere(pathText(depth_ - 1), frames_[depth_ - 1].name); }

  [[noreturn]] void fail(const QString& text) const {
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: %2").arg(pathText(depth_ - 1), text));
  }

  Frame& push(Mode mode) {
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.mode = mode;
    frame.name = {};
    frame.index = -1;
    frame.depth = depth_ > 1 ? frames_[depth_ - 2].depth : 0;
    frame.slot = -1;
    frame.append = false;
    frame.type = nullptr;
    frame.info = nullptr;
    frame.last = -1;
    frame.position = 0;
    frame.itemName = {};
    return frame;
  }

  void pop() {
    Frame& frame = frames_[--depth_];
    frame.object.reset();
    frame.list = std::monostate{};
  }

  void refuseReference(const XmlStart& element, QByteArrayView name) {
    if (!element.reference || replaying_) return;
    push(Mode::Skip).name = name;
    fail(QStringLiteral("a reference in a document/literal answer is not read"));
  }

  // The answer element's children: the return value and the output parameters, by name.
  Content startAnswerPart(const XmlStart& element) {
    const std::size_t parent = depth_ - 1;
    const MethodDesc& desc = *method_.desc;
    if (desc.result && !resultFound_) {
      bool isResult = false;
      if (!method_.returnName.isEmpty()) {
        isResult = element.name == returnNameUtf8_;
      } else {
        isResult = true;
        for (const Output& output : outputs_)
          if (element.name == output.name) isResult = false;
      }
      if (isResult) {
        resultFound_ = true;
        refuseReference(element, returnNameUtf8_);
        const ParameterRegistration reg = method_.parameters.value(returnName_);
        resultItemName_ = reg.arrayItemName.toUtf8();
        return startValue(parent, *desc.result, element, returnNameUtf8_, -1, false, resultItemName_);
      }
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
      Output& output = outputs_[i];
      if (output.found || element.name != output.name) continue;
      output.found = true;
      refuseReference(element, output.name);
      const QString name = QLatin1String(output.param->name);
      outputItemNames_.push_back(method_.parameters.value(name).arrayItemName.toUtf8());
      return startValue(parent, *output.param->type, element, output.name, int(i), false, outputItemNames_.back());
    }
    push(Mode::Skip);
    return Content::Events;
  }

  void finishAnswer() {
    const MethodDesc& desc = *method_.desc;
    if (desc.result && !resultFound_) {
      const QString path = wrapperName_ + QLatin1Char('/') + returnName_;
      SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: missing from the response").arg(path));
    }
    for (Output& output : outputs_) {
      const QString name = QString::fromUtf8(output.name);
      if (!output.found)
        SoapError::fail(SoapError::Kind::Response,
                        QStringLiteral("element %1/%2: missing from the response").arg(wrapperName_, name));
      result_.outputs.emplace_back(name, std::move(output.value));
    }
  }

  // An element holding a value of the declared type: what its frame reads.
  Content startValue(std::size_t parent, const TypeDesc& declared, const XmlStart& element, QByteArrayView name,
                     int slot, bool append, QByteArrayView itemName, int index = -1) {
    const TypeDesc& type = resolved(declared);
    Frame& frame = push(Mode::Skip);
    frame.name = name;
    frame.index = index;
    frame.slot = slot;
    frame.append = append;
    frame.type = &type;
    frame.depth = frames_[parent].depth + 1;
    if (frame.depth > limits_.maxDepth) fail(QStringLiteral("references nested deeper than %1").arg(limits_.maxDepth));
    if (element.nil) {
      deliver(frame, std::monostate{});
      return Content::Events;  // what a nil element holds is not read
    }
    switch (type.kind) {
      case Kind::Class: startObject(frame); return Content::Events;
      case Kind::Array:
        frame.mode = Mode::Array;
        frame.list = emptyList(resolved(*type.item));
        frame.itemName = itemName;
        return Content::Events;
      case Kind::Variant:
      case Kind::Xml: return Content::Subtree;
      default:
        frame.mode = Mode::Scalar;
        text_.truncate(0);  // keeps the buffer for the next value
        return Content::Events;
    }
  }

  void startObject(Frame& frame) {
    const TypeDesc& type = *frame.type;
    if (!type.create) fail(QStringLiteral("class %1 cannot be created").arg(QLatin1String(type.name)));
    for (const TypeDesc* level = &type; level; level = level->base)
      if (!level->described)
        fail(QStringLiteral("class %1: the service's description does not publish its elements, so it cannot be read")
                 .arg(QLatin1String(level->name)));
    frame.mode = Mode::Object;
    frame.info = &classInfo(type);
    frame.object.reset(type.create());
    frame.seen.assign(frame.info->fields.size(), false);
  }

  static bool sameName(const ClassInfo::Field& field, QByteArrayView name) {
    return field.nameLength == std::size_t(name.size()) && std::memcmp(field.desc->name, name.data(), field.nameLength) == 0;
  }

  // The field an element stands for: looked for from the last one read on (a literal answer
  // comes in schema order), then from the start.
  int findField(const Frame& frame, QByteArrayView name) const {
    const auto& fields = frame.info->fields;
    const int count = int(fields.size());
    const int from = frame.info->repeatedNames ? 0 : std::max(frame.last, 0);
    for (int i = from; i < count; ++i)
      if (sameName(fields[std::size_t(i)], name)) return i;
    for (int i = 0; i < from; ++i)
      if (sameName(fields[std::size_t(i)], name)) return i;
    return -1;
  }

  const QByteArray& levelNamespace(ClassInfo& info, int level) {
    ClassInfo::Level& entry = info.levels[std::size_t(level)];
    if (!entry.nsKnown) {
      const TypeRegistration* reg = Registry::instance().findType(*entry.type);
      entry.ns = reg ? resolveNamespace(reg->ns, settings_).toUtf8() : QByteArray();
      entry.nsKnown = true;
    }
    return entry.ns;
  }

  Content startField(std::size_t parent, const XmlStart& element) {
    Frame* object = &frames_[parent];
    const int index = findField(*object, element.name);
    if (index < 0) {  // an element added by a newer service version
      push(Mode::Skip);
      return Content::Events;
    }
    const ClassInfo::Field& field = object->info->fields[std::size_t(index)];
    const FieldDesc& desc = *field.desc;
    const QByteArrayView name(desc.name, qsizetype(field.nameLength));
    if (style_ == Style::DocumentLiteral) {
      // A literal answer follows its schema: an element in another namespace is not this
      // field, and one out of sequence means the peer is not speaking this schema (taking
      // either by name alone could fill the object with what the service did not mean).
      static const QByteArray none;
      const QByteArray& expected = (desc.flags & Unqualified) ? none : levelNamespace(*object->info, field.level);
      if (element.ns != expected) {
        push(Mode::Skip).name = name;
        fail(QStringLiteral("is in namespace \"%1\" where \"%2\" was expected")
                 .arg(QString::fromUtf8(element.ns), QString::fromUtf8(expected)));
      }
      if (index < object->last) {
        push(Mode::Skip).name = name;
        fail(QStringLiteral("is out of order: the schema puts it before %1")
                 .arg(QLatin1String(object->info->fields[std::size_t(object->last)].desc->name)));
      }
    }
    object->last = index;
    refuseReference(element, name);
    object = &frames_[parent];
    if (desc.flags & Unbounded) {
      const TypeDesc& itemType = resolved(*resolved(*desc.type).item);
      if (!object->seen[std::size_t(index)]) object->object->setValue(std::size_t(index), emptyList(itemType));
      object->seen[std::size_t(index)] = true;
      return startValue(parent, itemType, element, name, index, true, {});
    }
    if (object->seen[std::size_t(index)]) {
      push(Mode::Skip).name = name;
      fail(QStringLiteral("appears more than once"));
    }
    object->seen[std::size_t(index)] = true;
    if (element.nil) {
      if (!(desc.flags & Nillable) && style_ == Style::DocumentLiteral) {
        push(Mode::Skip).name = name;
        fail(QStringLiteral("is nil but may not be"));
      }
      object->object->setNil(std::size_t(index));
      push(Mode::Skip);
      return Content::Events;
    }
    return startValue(parent, *desc.type, element, name, index, false, field.itemName);
  }

  Content startItem(std::size_t parent, const XmlStart& element) {
    Frame& array = frames_[parent];
    const int position = array.position++;
    // Items are taken by position; a wrong item name is a peer speaking another schema.
    if (style_ == Style::DocumentLiteral && !array.itemName.isEmpty() && element.name != array.itemName) {
      Frame& item = push(Mode::Skip);
      item.name = element.name;
      item.index = position;
      fail(QStringLiteral("an item named %1 was expected").arg(QString::fromUtf8(array.itemName)));
    }
    refuseReference(element, element.name);
    const TypeDesc& itemType = resolved(*frames_[parent].type->item);
    return startValue(parent, itemType, element, element.name, -1, false, {}, position);
  }

  void finishObject(Frame& frame) {
    const auto& fields = frame.info->fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!frame.seen[i] && !(fields[i].desc->flags & Optional))
        failInside(QLatin1String(fields[i].desc->name), QStringLiteral("is required but missing"));
    }
    deliver(frame, std::unique_ptr<Remotable>(std::move(frame.object)));
  }

  // An error about a part inside the current element ("<path>/<part>: ...").
  [[noreturn]] void failInside(const QString& part, const QString& text) const {
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1/%2: %3").arg(pathText(depth_ - 1), part, text));
  }

  void deliver(Frame& frame, Value value) {
    Frame& parent = frames_[std::size_t(&frame - frames_.data()) - 1];
    switch (parent.mode) {
      case Mode::Object:
        if (frame.append)
          appendTo(parent.object->value(std::size_t(frame.slot)), std::move(value));
        else
          parent.object->setValue(std::size_t(frame.slot), std::move(value));
        break;
      case Mode::Array: appendTo(parent.list, std::move(value)); break;
      case Mode::Wrapper:
        if (frame.slot < 0)
          result_.result = std::move(value);
        else
          outputs_[std::size_t(frame.slot)].value = std::move(value);
        break;
      default: break;
    }
  }

  ClassInfo& classInfo(const TypeDesc& type) {
    if (lastType_ == &type) return *lastInfo_;
    auto found = classes_.find(&type);
    if (found == classes_.end()) {
      ClassInfo info;
      std::vector<const TypeDesc*> levels;
      for (const TypeDesc* level = &type; level; level = level->base) levels.insert(levels.begin(), level);
      for (const TypeDesc* level : levels) {
        const int levelIndex = int(info.levels.size());
        info.levels.push_back({level, false, {}});
        const TypeRegistration* reg = Registry::instance().findType(*level);
        for (const FieldDesc& field : level->fields) {
          const QString fieldName = QLatin1String(field.name);
          const QString itemName = reg ? reg->fieldItemNames.value(fieldName, QLatin1String(field.arrayItemName))
                                       : QString(QLatin1String(field.arrayItemName));
          for (const auto& other : info.fields)
            if (std::strcmp(other.desc->name, field.name) == 0) info.repeatedNames = true;
          info.fields.push_back({&field, std::strlen(field.name), levelIndex, itemName.toUtf8()});
        }
      }
      found = classes_.emplace(&type, std::move(info)).first;
    }
    lastType_ = &type;
    lastInfo_ = &found->second;
    return found->second;
  }

  // RPC/encoded: an accessor of the tree, followed to the element it points at, as events.
  void replay(const XmlElement& given, int depth) {
    names_.push_back(given.name.toUtf8());
    const QByteArray& name = names_.back();
    const PathHere here(childPathText(name), name);
    if (depth > limits_.maxDepth) bad(here.self(), QStringLiteral("references nested deeper than %1").arg(limits_.maxDepth));
    const XmlElement& element = values_.target(given, here.self());
    names_.push_back(given.ns.toUtf8());
    XmlStart start{names_.back(), name, given.isNil() || element.isNil(), false};
    if (this->start(start) == Content::Subtree) {
      subtree(element);
      return;
    }
    if (!element.text.isEmpty()) text(element.text.toUtf8());
    for (const auto& child : element.children) replay(*child, depth + 1);
    end();
  }

  QString childPathText(QByteArrayView name) const {
    QString text = pathText(depth_ - 1);
    if (!text.isEmpty()) text += QLatin1Char('/');
    text += QString::fromUtf8(name);
    const Frame& top = frames_[depth_ - 1];
    if (top.mode == Mode::Array) text += QStringLiteral("[%1]").arg(top.position);
    return text;
  }

  Style style_;
  const MethodRegistration& method_;
  const NamespaceSettings& settings_;
  const ParseLimits& limits_;
  TreeValues values_;
  QString wrapperName_, returnName_;
  QByteArray wrapperNameUtf8_, returnNameUtf8_, resultItemName_;
  std::deque<QByteArray> outputItemNames_;
  std::vector<Output> outputs_;
  bool bodySeen_ = false, wrapperSeen_ = false, resultFound_ = false, replaying_ = false;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  QByteArray text_;
  std::unordered_map<const TypeDesc*, ClassInfo> classes_;
  const TypeDesc* lastType_ = nullptr;
  ClassInfo* lastInfo_ = nullptr;
  std::deque<QByteArray> names_;
  CallResult result_;
};

const XmlElement& bodyOf(const XmlElement& envelope) {
  if (envelope.name != QLatin1String("Envelope") || envelope.ns != QLatin1String(ns::soapEnvelope))
    SoapError::fail(SoapError::Kind::Response,
                    QStringLiteral("the response is not a SOAP 1.1 envelope (root element %1)").arg(envelope.name));
  for (const auto& child : envelope.children)
    if (child->name == QLatin1String("Body") && child->ns == QLatin1String(ns::soapEnvelope)) return *child;
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response envelope has no Body"));
}

void throwFault(const XmlElement& body, int httpStatus) {
  for (const auto& child : body.children)
    if (child->name == QLatin1String("Fault") && child->ns == QLatin1String(ns::soapEnvelope))
      ObjectBuilder::throwFault(*child, httpStatus);
}

}  // namespace

Value& CallResult::output(const QString& name) {
  for (auto& [outputName, value] : outputs)
    if (outputName == name) return value;
  SoapError::fail(SoapError::Kind::Usage, QStringLiteral("the call has no output parameter %1").arg(name));
}

void throwFaultIfAny(const QByteArray& body, const ParseLimits& limits, int httpStatus) {
  std::unique_ptr<XmlElement> root;
  try {
    root = parseXml(body, limits);
    throwFault(bodyOf(*root), httpStatus);
  } catch (const SoapError& error) {
    if (error.kind() == SoapError::Kind::Fault) throw;
  }
}

CallResult readResponse(const InterfaceRegistration& iface, const MethodRegistration& method, const QByteArray& body,
                        const NamespaceSettings& settings, const ParseLimits& limits) {
  if (iface.style == Style::DocumentLiteral) {
    ObjectBuilder builder(iface, method, settings, limits, nullptr);
    readXml(body, limits, builder);
    return builder.take();
  }
  const std::unique_ptr<XmlElement> root = parseXml(body, limits);
  const XmlElement& soapBody = bodyOf(*root);
  throwFault(soapBody, 0);
  if (soapBody.children.empty())
    SoapError::fail(SoapError::Kind::Response,
                    QStringLiteral("the response has no %1 element").arg(QLatin1String(method.desc->name) + QStringLiteral("Response")));
  ObjectBuilder builder(iface, method, settings, limits, &soapBody);
  builder.replayAnswer(*soapBody.children.front());
  return builder.take();
}

}  // namespace zavik::soap_runtime
