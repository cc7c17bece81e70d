#!/usr/bin/python3
"""Turns one module's service description (WSDL 1.1 with its XML schemas) into the module's
proxy code: one C++ class per data-contract type, one proxy class per interface, the type
and interface descriptions the SOAP runtime reads, and the module's registration routine.

    wsdl2cpp.py MODULE.wsdl OUTPUT_DIR

writes OUTPUT_DIR/MODULE.h and OUTPUT_DIR/MODULE.cpp (namespace zavik::soap::MODULE).

What plain WSDL cannot say comes from a few attributes and elements in the namespace
urn:zavik:soap-registration (prefix zr):

  wsdl:definitions/@name            the module name
  wsdl:portType/zr:interface        identity, encoding (absent: none), soapAction pattern
  wsdl:portType/wsdl:operation/@zr:returnName   the registered return element name
  wsdl:portType/zr:unpublished      operations known by name only (messages not published)
  xs:complexType/@zr:class          C++ name of the class carrying the fields (default T, or
                                    T2 when a global element T of that type exists)
  xs:complexType/@zr:elementClass   C++ name of the element class of such a pair (default T)
  xs:complexType/@zr:unpublished    "true": the type's elements are not published

Everything else is read from the schema: element order, minOccurs, nillable, maxOccurs,
form, arrays (a sequence of one unbounded element, or a SOAP-encoded array), enumerations,
aliases (a simple type restricting a built-in one), the parameters' namespaces and item
names, and the style of each binding.
"""
import keyword
import os
import re
import sys

from lxml import etree

WSDL = 'http://schemas.xmlsoap.org/wsdl/'
XS = 'http://www.w3.org/2001/XMLSchema'
SOAP = 'http://schemas.xmlsoap.org/wsdl/soap/'
SOAPENC = 'http://schemas.xmlsoap.org/soap/encoding/'
ZR = 'urn:zavik:soap-registration'

BUILTIN = {
    'string': 'String', 'int': 'Int', 'long': 'Long', 'short': 'Short', 'unsignedByte': 'UnsignedByte',
    'boolean': 'Boolean', 'double': 'Double', 'dateTime': 'DateTime', 'decimal': 'Decimal',
    'base64Binary': 'Base64', 'anyType': 'Variant', 'float': 'Double', 'integer': 'Long',
}
BUILTIN_DESC = {
    'String': 'string', 'Int': 'int_', 'Long': 'long_', 'Short': 'short_', 'UnsignedByte': 'unsignedByte',
    'Boolean': 'boolean', 'Double': 'double_', 'DateTime': 'dateTime', 'Decimal': 'decimal',
    'Base64': 'base64Binary', 'Variant': 'variant', 'Xml': 'xml',
}
SCALAR_CPP = {'Int': 'qint32', 'Long': 'qint64', 'Short': 'qint16', 'UnsignedByte': 'quint8', 'Boolean': 'bool',
              'Double': 'double'}
CPP_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq'''.split())


class GenError(Exception):
    pass


def q(tag, ns):
    return '{%s}%s' % (ns, tag)


SETTING = re.compile(rb'\{([A-Za-z_][A-Za-z0-9_]*)\}')
SETTING_URN = re.compile(r'urn:zavik-setting-([A-Za-z_][A-Za-z0-9_]*):')


def cpp_string(text):
    """A C++ string literal (UTF-8 escapes for anything outside printable ASCII)."""
    text = SETTING_URN.sub(lambda m: '{%s}' % m.group(1), text)
    out = []
    for byte in text.encode('utf-8'):
        ch = chr(byte)
        if ch in '"\\':
            out.append('\\' + ch)
        elif 32 <= byte < 127:
            out.append(ch)
        else:
            out.append('\\%03o' % byte)
    return '"' + ''.join(out) + '"'


def qstring(text):
    return 'QString::fromUtf8(%s)' % cpp_string(text)


def identifier(name, taken=()):
    ident = re.sub(r'[^A-Za-z0-9_]', '_', name)
    if not ident or ident[0].isdigit():
        ident = '_' + ident
    if ident in CPP_KEYWORDS or ident in taken:
        ident += '_'
    return ident


def resolve_qname(element, text):
    prefix, _, local = text.rpartition(':')
    ns = element.nsmap.get(prefix or None)
    if ns is None:
        raise GenError('%s: prefix of %r is not declared' % (element.tag, text))
    return ns, local


class Type:
    """One schema type as the proxy code sees it."""

    def __init__(self, kind, ns, name):
        self.kind = kind  # class, array, enum, alias, builtin
        self.ns = ns
        self.name = name  # schema name
        self.cpp = None  # class carrying the fields / array / enum / alias C++ name
        self.element_cpp = None  # element class of a pair
        self.base = None  # Type
        self.fields = []  # (name, type, flags, item_name)
        self.item = None  # array item type
        self.item_name = ''
        self.identifiers = []
        self.target = None  # alias target builtin kind
        self.builtin = None  # builtin kind
        self.described = True
        self.node = None
        self.registered = True
        self.resolved = False


class Module:
    def __init__(self, path):
        self.path = path
        # Namespaces may hold a setting in braces ("{SVC}"); XML wants a URI there, so the
        # setting travels through the parser as a URN and comes back as written.
        with open(path, 'rb') as f:
            text = SETTING.sub(lambda m: b'urn:zavik-setting-' + m.group(1) + b':', f.read())
        self.root = etree.fromstring(text, base_url=path)
        self.name = self.root.get('name')
        if not self.name:
            raise GenError('%s: wsdl:definitions has no name (the module name)' % path)
        self.tns = self.root.get('targetNamespace')
        self.types = {}  # (ns, name) -> Type
        self.order = []  # registration order of Types
        self.elements = {}  # (ns, name) -> (node, schema)
        self.schemas = {}  # element node -> schema node
        self.builtins = {}
        self.synthetic = []
        self.interfaces = []

    # ---- schema -------------------------------------------------------------------------
    def builtin(self, kind):
        if kind not in self.builtins:
            t = Type('builtin', XS, kind)
            t.builtin = kind
            self.builtins[kind] = t
        return self.builtins[kind]

    def load_schema(self):
        for schema in self.root.iter(q('schema', XS)):
            ns = schema.get('targetNamespace', '')
            for node in schema:
                if not isinstance(node.tag, str):
                    continue
                name = node.get('name')
                if node.tag == q('element', XS):
                    self.elements[(ns, name)] = (node, schema)
                elif node.tag in (q('complexType', XS), q('simpleType', XS)):
                    kind = 'class' if node.tag == q('complexType', XS) else 'simple'
                    t = Type(kind, ns, name)
                    t.node = node
                    t.schema = schema
                    if (ns, name) in self.types:
                        raise GenError('type %s declared twice in %s' % (name, ns))
                    self.types[(ns, name)] = t
                    self.order.append(t)
        for t in self.order:
            self.classify(t)
        names = {}
        for t in self.order:
            for cpp in filter(None, (t.cpp, t.element_cpp)):
                if cpp in names:
                    raise GenError('C++ name %s used twice (%s and %s): give zr:class' % (cpp, names[cpp], t.ns))
                names[cpp] = t.ns
        for t in self.order:
            self.fill(t)

    def classify(self, t):
        node = t.node
        if t.kind == 'simple':
            restriction = node.find(q('restriction', XS))
            if restriction is None:
                raise GenError('simple type %s: only restrictions are understood' % t.name)
            values = [e.get('value') for e in restriction.findall(q('enumeration', XS))]
            if values or node.get(q('unpublished', ZR)) == 'true':
                t.kind = 'enum'
                t.identifiers = values
            else:
                base_ns, base = resolve_qname(restriction, restriction.get('base'))
                if base_ns != XS or base not in BUILTIN:
                    raise GenError('alias %s: base %s is not a built-in type' % (t.name, base))
                t.kind = 'alias'
                t.target = BUILTIN[base]
            t.cpp = node.get(q('class', ZR)) or t.name
            return
        t.described = node.get(q('unpublished', ZR)) != 'true'
        content = node.find(q('complexContent', XS))
        if content is not None and content.find(q('restriction', XS)) is not None:
            restriction = content.find(q('restriction', XS))
            if resolve_qname(restriction, restriction.get('base')) != (SOAPENC, 'Array'):
                raise GenError('complex type %s: only SOAP-encoded arrays restrict' % t.name)
            t.kind = 'array'
            t.soap_array = restriction
            t.cpp = node.get(q('class', ZR)) or t.name
            return
        sequence = node.find(q('sequence', XS))
        if content is None and sequence is not None:
            children = [c for c in sequence if isinstance(c.tag, str)]
            if len(children) == 1 and children[0].tag == q('element', XS) and \
                    children[0].get('maxOccurs') == 'unbounded':
                t.kind = 'array'
                t.cpp = node.get(q('class', ZR)) or t.name
                return
        pair = (t.ns, t.name) in self.elements and self.element_type(t.ns, t.name) == (t.ns, t.name)
        t.cpp = node.get(q('class', ZR)) or (t.name + '2' if pair else t.name)
        if pair:
            t.element_cpp = node.get(q('elementClass', ZR)) or t.name

    def element_type(self, ns, name):
        node, _ = self.elements[(ns, name)]
        if node.get('type') is None:
            return None
        return resolve_qname(node, node.get('type'))

    def type_ref(self, node, attribute='type'):
        text = node.get(attribute)
        if text is None:
            raise GenError('%s: element without a type' % node.tag)
        ns, name = resolve_qname(node, text)
        if ns == XS:
            if name not in BUILTIN:
                raise GenError('built-in type %s is not supported' % name)
            return self.builtin(BUILTIN[name])
        if (ns, name) not in self.types:
            raise GenError('type {%s}%s is not declared' % (ns, name))
        return self.types[(ns, name)]

    def element_flags(self, node, schema, qualified_default=True):
        flags = []
        if node.get('minOccurs') == '0':
            flags.append('Optional')
        if node.get('nillable') == 'true':
            flags.append('Nillable')
        if node.get('maxOccurs') == 'unbounded':
            flags.append('Unbounded')
        form = node.get('form') or (schema.get('elementFormDefault') if schema is not None else None) or \
            ('qualified' if qualified_default else 'unqualified')
        if form == 'unqualified' and node.get('ref') is None:
            flags.append('Unqualified')
        return flags

    def array_of(self, item):
        for t in self.order:
            if t.kind == 'array' and t.item is item:
                return t
        for t in self.synthetic:
            if t.item is item:
                return t
        t = Type('array', '', 'ArrayOf' + item.name)
        t.cpp = 'ArrayOf' + (item.cpp or item.name) + '_inline'
        t.item = item
        t.resolved = True
        t.registered = False
        self.synthetic.append(t)
        return t

    def fill(self, t):
        if t.resolved:
            return
        t.resolved = True
        node = t.node
        if t.kind == 'array':
            if getattr(t, 'soap_array', None) is not None:
                attr = None
                for a in t.soap_array.iter(q('attribute', XS)):
                    attr = a.get(q('arrayType', WSDL))
                if not attr:
                    raise GenError('SOAP array %s has no wsdl:arrayType' % t.name)
                ns, name = resolve_qname(t.soap_array, attr.split('[')[0])
                t.item = self.builtin(BUILTIN[name]) if ns == XS else self.types[(ns, name)]
                t.item_name = 'item'
            else:
                element = [c for c in node.find(q('sequence', XS)) if isinstance(c.tag, str)][0]
                t.item = self.type_ref(element)
                t.item_name = element.get('name')
            if t.item.kind != 'builtin':
                self.fill(t.item)
            return
        if t.kind != 'class':
            return
        body = node
        content = node.find(q('complexContent', XS))
        if content is not None:
            extension = content.find(q('extension', XS))
            base = self.type_ref(extension, 'base')
            if base.kind != 'class':
                raise GenError('class %s: base %s is not a class' % (t.name, base.name))
            t.base = base
            body = extension
        sequence = body.find(q('sequence', XS))
        if sequence is None:
            return
        for element in sequence:
            if not isinstance(element.tag, str) or element.tag == q('any', XS):
                continue
            if element.tag != q('element', XS):
                raise GenError('class %s: only sequences of elements are understood' % t.name)
            flags = self.element_flags(element, t.schema)
            if element.get('ref') is not None:
                ns, name = resolve_qname(element, element.get('ref'))
                if ns != XS or name != 'schema':
                    raise GenError('class %s: only the open XML reference (xs:schema) is understood' % t.name)
                t.fields.append(('schema', self.builtin('Xml'), flags + ['Reference'], ''))
                continue
            ftype = self.type_ref(element)
            item_name = ''
            if 'Unbounded' in flags:
                if ftype.kind != 'builtin':
                    self.fill(ftype)
                ftype = self.array_of(ftype)
                item_name = element.get('name')
            elif ftype.kind == 'array':
                self.fill(ftype)
                item_name = ftype.item_name if ftype.item_name != 'item' else ''
            t.fields.append((element.get('name'), ftype, flags, item_name))

    # ---- interfaces ---------------------------------------------------------------------
    def load_interfaces(self):
        messages = {m.get('name'): m for m in self.root.findall(q('message', WSDL))}
        bindings = {}
        for binding in self.root.findall(q('binding', WSDL)):
            port_type = resolve_qname(binding, binding.get('type'))[1]
            soap_binding = binding.find(q('binding', SOAP))
            if soap_binding is None:
                raise GenError('binding %s is not a SOAP binding' % binding.get('name'))
            bindings[port_type] = soap_binding.get('style', 'document')
        for port_type in self.root.findall(q('portType', WSDL)):
            name = port_type.get('name')
            info = port_type.find(q('interface', ZR))
            if info is None:
                raise GenError('portType %s has no zr:interface (identity, encoding, soapAction)' % name)
            iface = {
                'name': name, 'identity': info.get('identity'), 'encoding': info.get('encoding', ''),
                'action': info.get('soapAction', ''), 'style': bindings.get(name),
                'methods': [],
            }
            if iface['style'] not in ('document', 'rpc'):
                raise GenError('portType %s has no SOAP binding' % name)
            for operation in port_type.findall(q('operation', WSDL)):
                iface['methods'].append(self.load_method(iface, operation, messages))
            unpublished = port_type.find(q('unpublished', ZR))
            if unpublished is not None:
                for op in unpublished.get('operations').split():
                    iface['methods'].append({'name': op, 'params': [], 'result': None, 'result_flags': [],
                                             'return_name': '', 'records': [], 'described': False})
            self.interfaces.append(iface)

    def message_parts(self, operation, direction, messages):
        node = operation.find(q(direction, WSDL))
        if node is None:
            return None
        _, message_name = resolve_qname(node, node.get('message'))
        return messages[message_name].findall(q('part', WSDL))

    def load_method(self, iface, operation, messages):
        name = operation.get('name')
        method = {'name': name, 'params': [], 'result': None, 'result_flags': [], 'records': [],
                  'return_name': operation.get(q('returnName', ZR), ''), 'described': True}
        inputs = self.message_parts(operation, 'input', messages) or []
        outputs = self.message_parts(operation, 'output', messages)
        if iface['style'] == 'document':
            wrapper_in = self.wrapper_children(inputs, name)
            for child, flags, ftype, ens in wrapper_in:
                method['params'].append((child, ftype, 'In', flags))
                self.param_record(method, child, ftype, ens)
            if outputs is not None:
                children = self.wrapper_children(outputs, name + 'Response')
                if len(children) > 1:
                    raise GenError('%s: the response carries more than one element' % name)
                if children:
                    child, flags, ftype, ens = children[0]
                    method['result'] = ftype
                    method['result_flags'] = flags
                    self.param_record(method, child, ftype, ens)
            return method
        # RPC: parts are the accessors; a part in both messages goes both ways.
        in_names = [p.get('name') for p in inputs]
        out_parts = {p.get('name'): p for p in (outputs or [])}
        returned = None
        if outputs:
            returned = out_parts.get('return')
            if returned is None:
                for p in outputs:
                    if p.get('name') not in in_names:
                        returned = p
                        break
        for part in inputs:
            direction = 'InOut' if part.get('name') in out_parts else 'In'
            method['params'].append((part.get('name'), self.part_type(part), direction, []))
        for part in outputs or []:
            if part is returned or part.get('name') in in_names:
                continue
            method['params'].append((part.get('name'), self.part_type(part), 'Out', []))
        if returned is not None:
            method['result'] = self.part_type(returned)
        return method

    def part_type(self, part):
        if part.get('type') is not None:
            return self.type_ref(part)
        ns, name = resolve_qname(part, part.get('element'))
        node, schema = self.elements[(ns, name)]
        t = self.type_ref(node)
        return self.element_class(t, name)

    def element_class(self, t, element_name):
        if t.kind == 'class' and t.element_cpp and element_name == t.name:
            holder = getattr(t, 'element_type', None)
            if holder is None:
                holder = Type('element', t.ns, t.name)
                holder.cpp = t.element_cpp
                holder.base = t
                t.element_type = holder
            return holder
        return t

    def wrapper_children(self, parts, expected):
        if len(parts) != 1 or parts[0].get('element') is None:
            raise GenError('%s: a document/literal message has one part, an element' % expected)
        ns, name = resolve_qname(parts[0], parts[0].get('element'))
        node, schema = self.elements[(ns, name)]
        complex_type = node.find(q('complexType', XS))
        children = []
        if complex_type is None:
            return children
        sequence = complex_type.find(q('sequence', XS))
        for child in (sequence if sequence is not None else []):
            if not isinstance(child.tag, str):
                continue
            if child.get('ref') is not None:
                rns, rname = resolve_qname(child, child.get('ref'))
                target, target_schema = self.elements[(rns, rname)]
                flags = self.element_flags(target, target_schema)
                for flag, attribute, value in (('Optional', 'minOccurs', '0'),):
                    if child.get(attribute) == value and flag not in flags:
                        flags.append(flag)
                flags = [f for f in flags if f != 'Unqualified']
                ftype = self.type_ref(target)
                children.append((rname, flags, ftype, rns))
            else:
                flags = self.element_flags(child, schema)
                ftype = self.type_ref(child)
                children.append((child.get('name'), flags, ftype, '' if 'Unqualified' in flags else ns))
        return children

    def param_record(self, method, name, ftype, element_ns):
        ns = element_ns if element_ns and element_ns != self.tns else ''
        item = ''
        if ftype.kind == 'array':
            self.fill(ftype)
            item = ftype.item_name if ftype.item_name != 'item' else ''
        if ns or item:
            method['records'].append((name, ns, item))


# ---- C++ output -----------------------------------------------------------------------------

def desc_ref(t):
    if t.kind == 'builtin':
        return '&soap_runtime::xs::%s' % BUILTIN_DESC[t.builtin]
    return '&%s_desc' % t.cpp if t.kind != 'element' else '&%s_desc' % t.cpp


def kind_of(t):
    if t.kind == 'builtin':
        return t.builtin
    if t.kind == 'alias':
        return t.target
    return {'class': 'Class', 'element': 'Class', 'array': 'Array', 'enum': 'Enum'}[t.kind]


def item_cpp(t):
    return t.cpp


QUALIFIER = ['']


def cpp(t):
    """A module type's name, qualified: a field may share a type's name inside a class."""
    return QUALIFIER[0] + t.cpp if t.cpp else None


def getter_type(t):
    k = kind_of(t)
    if k in SCALAR_CPP:
        return SCALAR_CPP[k]
    return {
        'String': 'QString', 'Base64': 'QByteArray', 'Variant': 'QVariant', 'Xml': 'QString',
        'DateTime': 'const soap_runtime::DateTimeHolder*', 'Decimal': 'const soap_runtime::DecimalHolder*',
        'Enum': cpp(t) if t.kind == 'enum' else None, 'Class': 'const %s*' % cpp(t),
        'Array': None,
    }[k]


def array_item_class(t):
    item = t.item
    return item if item.kind in ('class', 'element') else None


class Writer:
    def __init__(self, module, wsdl_name):
        self.m = module
        self.wsdl_name = wsdl_name

    def classes_in_order(self):
        """Classes with each base before its heirs, otherwise in schema order."""
        done, out = set(), []

        def visit(t):
            if t.cpp in done:
                return
            if t.base is not None:
                visit(t.base)
            done.add(t.cpp)
            out.append(t)
            if t.kind == 'class' and t.element_cpp:
                out.append(self.m.element_class(t, t.name))
                done.add(t.element_cpp)

        for t in self.m.order:
            if t.kind == 'class':
                visit(t)
        return out

    def header(self):
        m = self.m
        ns = identifier(m.name)
        out = ['#pragma once',
               '// Generated from %s by wsdl2cpp.py: edit the description, not this file.' % self.wsdl_name,
               '#include "platform/soap/proxy_support.h"', '', '#include <memory>', '#include <vector>', '',
               'namespace zavik::soap::%s {' % ns, '', 'namespace soap_runtime = zavik::soap_runtime;', '',
               '// Registers the module with the SOAP runtime; runs once however often it is called.',
               'void registerModule();', '']
        for t in m.order:
            if t.kind == 'enum':
                taken = set()
                names = []
                for v in t.identifiers:
                    ident = identifier(v, taken)
                    taken.add(ident)
                    names.append(ident)
                if not names:
                    out.append('// Values not published by the service description.')
                out.append('enum class %s : qint32 { %s };' % (t.cpp, ', '.join(names)))
            elif t.kind == 'alias':
                pass
        classes = self.classes_in_order()
        for t in classes:
            out.append('class %s;' % t.cpp)
        out.append('')
        for t in m.order + m.synthetic:
            if t.kind == 'array':
                item = array_item_class(t)
                if item is not None:
                    out.append('using %s = std::vector<std::unique_ptr<%s>>;' % (t.cpp, item.cpp))
                else:
                    out.append('using %s = QVariantList;' % t.cpp)
        out.append('')
        for t in m.order + m.synthetic:
            out.append('extern const soap_runtime::TypeDesc %s_desc;' % t.cpp)
        for t in classes:
            if t.kind == 'element':
                out.append('extern const soap_runtime::TypeDesc %s_desc;' % t.cpp)
        out.append('')
        for t in classes:
            out.extend(self.class_decl(t))
        for iface in m.interfaces:
            out.extend(self.interface_decl(iface))
        out.append('}  // namespace zavik::soap::%s' % ns)
        return '\n'.join(out) + '\n'

    def accessor_names(self, t, fname):
        getter = identifier(fname)
        if getter == t.cpp:
            getter += '_'
        ident = identifier(fname)
        return getter, 'set' + ident[0].upper() + ident[1:], ident + '_Specified'

    def class_decl(self, t):
        base = t.base.cpp if t.base is not None else 'soap_runtime::Remotable'
        out = ['class %s : public %s {' % (t.cpp, base), ' public:', '  %s();' % t.cpp,
               '  static const soap_runtime::TypeDesc& staticType() { return %s_desc; }' % t.cpp]
        fields = t.fields if t.kind == 'class' else []
        for i, (fname, ftype, flags, _) in enumerate(fields):
            getter, setter, specified = self.accessor_names(t, fname)
            k = kind_of(ftype)
            out.append('')
            if k == 'Array':
                item = array_item_class(ftype)
                if item is not None:
                    out.append('  soap_runtime::ObjectArray<%s> %s() const;' % (cpp(item), getter))
                    out.append('  void %s(std::vector<std::unique_ptr<%s>> items);' % (setter, cpp(item)))
                else:
                    out.append('  QVariantList %s() const;' % getter)
                    out.append('  void %s(const QVariantList& items);' % setter)
            elif k == 'Class':
                out.append('  const %s* %s() const;' % (cpp(ftype), getter))
                out.append('  %s* %s();' % (cpp(ftype), getter))
                out.append('  void %s(std::unique_ptr<%s> value);' % (setter, cpp(ftype)))
            elif k in ('DateTime', 'Decimal'):
                holder = 'soap_runtime::DateTimeHolder' if k == 'DateTime' else 'soap_runtime::DecimalHolder'
                out.append('  const %s* %s() const;' % (holder, getter))
                out.append('  void %s(std::unique_ptr<%s> value);' % (setter, holder))
            else:
                g = getter_type(ftype)
                arg = g if k in SCALAR_CPP or k == 'Enum' else 'const %s&' % g
                out.append('  %s %s() const;' % (g, getter))
                if 'Optional' in flags or True:
                    out.append('  void %s(%s value);' % (setter, arg))
            if 'Optional' in flags:
                out.append('  bool %s() const { return isStored(k%s); }' % (specified, identifier(fname)))
        out.append('')
        out.append(' protected:')
        out.append('  explicit %s(const soap_runtime::TypeDesc& type) : %s(type) {}' % (t.cpp, base))
        out.append('  static constexpr std::size_t kFieldEnd = %s::kFieldEnd + %d;' % (base, len(fields)))
        if fields:
            out.append('')
            out.append(' private:')
            names = ['k%s = %s::kFieldEnd + %d' % (identifier(f[0]), base, i) for i, f in enumerate(fields)]
            out.append('  enum : std::size_t { %s };' % ', '.join(names))
        out.append('};')
        out.append('')
        return out

    def cpp_param(self, ftype, direction):
        k = kind_of(ftype)
        if k == 'Array':
            item = array_item_class(ftype)
            base = 'std::vector<std::unique_ptr<%s>>' % cpp(item) if item is not None else 'QVariantList'
            return ('const %s&' % base) if direction == 'In' else base + '&'
        if k == 'Class':
            return 'const %s*' % cpp(ftype) if direction == 'In' else 'std::unique_ptr<%s>&' % cpp(ftype)
        if k in ('DateTime', 'Decimal'):
            holder = 'soap_runtime::DateTimeHolder' if k == 'DateTime' else 'soap_runtime::DecimalHolder'
            return 'const %s*' % holder if direction == 'In' else 'std::unique_ptr<%s>&' % holder
        g = getter_type(ftype)
        if direction != 'In':
            return g + '&'
        return g if k in SCALAR_CPP or k == 'Enum' else 'const %s&' % g

    def cpp_result(self, ftype):
        if ftype is None:
            return 'void'
        k = kind_of(ftype)
        if k == 'Array':
            item = array_item_class(ftype)
            return 'std::vector<std::unique_ptr<%s>>' % cpp(item) if item is not None else 'QVariantList'
        if k == 'Class':
            return 'std::unique_ptr<%s>' % cpp(ftype)
        if k == 'DateTime':
            return 'std::unique_ptr<soap_runtime::DateTimeHolder>'
        if k == 'Decimal':
            return 'std::unique_ptr<soap_runtime::DecimalHolder>'
        return getter_type(ftype)

    def signature(self, iface, method, qualified):
        params = ', '.join('%s %s' % (self.cpp_param(t, d), identifier(n)) for n, t, d, _ in method['params'])
        prefix = iface['name'] + '::' if qualified else ''
        return '%s %s%s(%s)' % (self.cpp_result(method['result']), prefix, identifier(method['name']), params)

    def interface_decl(self, iface):
        out = ['// The %s proxy: bind it to an address and call its operations.' % iface['name'],
               'class %s {' % iface['name'], ' public:',
               '  explicit %s(soap_runtime::BindingOptions options);' % iface['name'],
               '  soap_runtime::Binding& binding() { return binding_; }', '']
        for method in iface['methods']:
            if method['described']:
                out.append('  %s;' % self.signature(iface, method, False))
        out += ['', ' private:', '  soap_runtime::Binding binding_;', '};', '',
                'extern const soap_runtime::InterfaceDesc %s_interface;' % iface['name'], '']
        return out

    # ---- .cpp -------------------------------------------------------------------------------
    def flags_expr(self, flags):
        return ' | '.join('soap_runtime::%s' % f for f in flags) or '0'

    def source(self, header_name):
        m = self.m
        ns = identifier(m.name)
        out = ['// Generated from %s by wsdl2cpp.py: edit the description, not this file.' % self.wsdl_name,
               '#include "%s"' % header_name, '', 'namespace zavik::soap::%s {' % ns, '',
               'using namespace soap_runtime;', '']
        classes = self.classes_in_order()
        # Descriptions: enumerations, arrays, aliases, classes.
        for t in m.order + m.synthetic:
            if t.kind == 'enum' and not t.identifiers:
                # Values not published: every value is refused until the schema is dropped in.
                out.append('constinit const TypeDesc %s_desc{.kind = Kind::Enum, .name = %s};' % (t.cpp, cpp_string(t.cpp)))
            elif t.kind == 'enum':
                out.append('constinit const char* const %s_values[] = {%s};' % (
                    t.cpp, ', '.join(cpp_string(v) for v in t.identifiers)))
                out.append('constinit const TypeDesc %s_desc{.kind = Kind::Enum, .name = %s, .identifiers = %s_values};'
                           % (t.cpp, cpp_string(t.cpp), t.cpp))
            elif t.kind == 'alias':
                out.append('constinit const TypeDesc %s_desc{.kind = Kind::Alias, .name = %s, .item = &xs::%s};'
                           % (t.cpp, cpp_string(t.cpp), BUILTIN_DESC[t.target]))
            elif t.kind == 'array':
                out.append('constinit const TypeDesc %s_desc{.kind = Kind::Array, .name = %s, .item = %s, .itemName = %s};'
                           % (t.cpp, cpp_string(t.cpp), desc_ref(t.item), cpp_string(t.item_name)))
        out.append('')
        for t in classes:
            out.append('static Remotable* create_%s();' % t.cpp)
        for t in classes:
            fields = t.fields if t.kind == 'class' else []
            if fields:
                out.append('constinit const FieldDesc %s_fields[] = {' % t.cpp)
                for fname, ftype, flags, item in fields:
                    out.append('    {%s, %s, %s, %s},' % (cpp_string(fname), desc_ref(ftype), self.flags_expr(flags),
                                                           cpp_string(item)))
                out.append('};')
            base = '&%s_desc' % t.base.cpp if t.base is not None else 'nullptr'
            out.append('constinit const TypeDesc %s_desc{.kind = Kind::Class, .name = %s, .base = %s, .fields = %s, '
                       '.create = &create_%s%s};' % (
                           t.cpp, cpp_string(t.cpp), base, ('%s_fields' % t.cpp) if fields else '{}', t.cpp,
                           '' if t.described else ', .described = false'))
        out.append('')
        for t in classes:
            base = t.base.cpp if t.base is not None else 'Remotable'
            out.append('%s::%s() : %s(%s_desc) {}' % (t.cpp, t.cpp, base, t.cpp))
            out.append('static Remotable* create_%s() { return new %s; }' % (t.cpp, t.cpp))
            for fname, ftype, flags, _ in (t.fields if t.kind == 'class' else []):
                out.extend(self.accessors(t, fname, ftype))
            out.append('')
        for iface in m.interfaces:
            out.extend(self.interface_source(iface))
        out.extend(self.registration())
        out.append('}  // namespace zavik::soap::%s' % ns)
        return '\n'.join(out) + '\n'

    def accessors(self, t, fname, ftype):
        getter, setter, _ = self.accessor_names(t, fname)
        k = kind_of(ftype)
        c = t.cpp
        key = 'k' + identifier(fname)
        r = 'Remotable::'
        if k == 'Array':
            item = array_item_class(ftype)
            if item is not None:
                return ['ObjectArray<%s> %s::%s() const { return ObjectArray<%s>(%sobjects(%s)); }' % (
                    cpp(item), c, getter, cpp(item), r, key),
                    'void %s::%s(std::vector<std::unique_ptr<%s>> items) { %ssetValue(%s, toObjectList(std::move(items))); }'
                    % (c, setter, cpp(item), r, key)]
            return ['QVariantList %s::%s() const { const ScalarList* list = %sscalars(%s); return list ? list->items : QVariantList(); }'
                    % (c, getter, r, key),
                    'void %s::%s(const QVariantList& items) { %ssetValue(%s, ScalarList{items}); }' % (c, setter, r, key)]
        if k == 'Class':
            return ['const %s* %s::%s() const { return %sobject<%s>(%s); }' % (cpp(ftype), c, getter, r, cpp(ftype), key),
                    '%s* %s::%s() { return %sobject<%s>(%s); }' % (cpp(ftype), c, getter, r, cpp(ftype), key),
                    'void %s::%s(std::unique_ptr<%s> value) { %ssetValue(%s, std::unique_ptr<Remotable>(std::move(value))); }'
                    % (c, setter, cpp(ftype), r, key)]
        if k in ('DateTime', 'Decimal'):
            holder = 'DateTimeHolder' if k == 'DateTime' else 'DecimalHolder'
            fn = 'dateTime' if k == 'DateTime' else 'decimal'
            return ['const %s* %s::%s() const { return %s%s(%s); }' % (holder, c, getter, r, fn, key),
                    'void %s::%s(std::unique_ptr<%s> value) { %ssetValue(%s, std::move(value)); }' % (
                        c, setter, holder, r, key)]
        g = getter_type(ftype)
        if k in SCALAR_CPP:
            return ['%s %s::%s() const { return %sscalar<%s>(%s); }' % (g, c, getter, r, g, key),
                    'void %s::%s(%s value) { %ssetValue(%s, value); }' % (c, setter, g, r, key)]
        if k == 'Enum':
            return ['%s %s::%s() const { return %s(%sscalar<qint32>(%s)); }' % (g, c, getter, g, r, key),
                    'void %s::%s(%s value) { %ssetValue(%s, qint32(value)); }' % (c, setter, g, r, key)]
        if k == 'String':
            return ['QString %s::%s() const { return %stext(%s); }' % (c, getter, r, key),
                    'void %s::%s(const QString& value) { %ssetValue(%s, value); }' % (c, setter, r, key)]
        if k == 'Xml':
            return ['QString %s::%s() const { const auto* xml = std::get_if<XmlText>(&%svalue(%s)); return xml ? xml->xml : QString(); }'
                    % (c, getter, r, key),
                    'void %s::%s(const QString& value) { %ssetValue(%s, XmlText{value}); }' % (c, setter, r, key)]
        return ['%s %s::%s() const { return %sscalar<%s>(%s); }' % (g, c, getter, r, g, key),
                'void %s::%s(const %s& value) { %ssetValue(%s, value); }' % (c, setter, g, r, key)]

    def argument(self, name, ftype, prep):
        k = kind_of(ftype)
        v = identifier(name)
        if k == 'Array':
            if array_item_class(ftype) is not None:
                prep.append('  const std::vector<const Remotable*> %s_items = borrowed(%s);' % (v, v))
                return 'std::span<const Remotable* const>(%s_items)' % v
            prep.append('  const ScalarList %s_list{%s};' % (v, v))
            return '&%s_list' % v
        if k == 'Class':
            return 'static_cast<const Remotable*>(%s)' % v
        if k in ('DateTime', 'Decimal'):
            return v
        if k in SCALAR_CPP:
            return v
        if k == 'Enum':
            return 'qint32(%s)' % v
        if k == 'Xml':
            prep.append('  const XmlText %s_xml{%s};' % (v, v))
            return '&%s_xml' % v
        return '&%s' % v

    def take(self, ftype, expr):
        k = kind_of(ftype)
        if k == 'Array':
            item = array_item_class(ftype)
            return 'takeObjects<%s>(%s)' % (cpp(item), expr) if item is not None else 'takeScalarList(%s)' % expr
        if k == 'Class':
            return 'takeObject<%s>(%s)' % (cpp(ftype), expr)
        if k == 'DateTime':
            return 'takeHolder<DateTimeHolder>(%s)' % expr
        if k == 'Decimal':
            return 'takeHolder<DecimalHolder>(%s)' % expr
        if k in SCALAR_CPP:
            return 'takeScalar<%s>(%s)' % (SCALAR_CPP[k], expr)
        if k == 'Enum':
            return '%s(takeScalar<qint32>(%s))' % (cpp(ftype), expr)
        return {'String': 'takeString(%s)', 'Base64': 'takeBytes(%s)', 'Variant': 'takeVariant(%s)',
                'Xml': 'takeXml(%s)'}[k] % expr

    def interface_source(self, iface):
        name = iface['name']
        out = []
        for method in iface['methods']:
            params = method['params']
            if params:
                out.append('constinit const ParamDesc %s_%s_params[] = {' % (name, method['name']))
                for pname, ptype, direction, flags in params:
                    out.append('    {%s, %s, Direction::%s, %s},' % (cpp_string(pname), desc_ref(ptype), direction,
                                                                      self.flags_expr(flags)))
                out.append('};')
        out.append('constinit const MethodDesc %s_methods[] = {' % name)
        for method in iface['methods']:
            params = ('%s_%s_params' % (name, method['name'])) if method['params'] else '{}'
            result = desc_ref(method['result']) if method['result'] is not None else 'nullptr'
            out.append('    {%s, %s, %s, %s, %s},' % (cpp_string(method['name']), params, result,
                                                      self.flags_expr(method['result_flags']),
                                                      'true' if method['described'] else 'false'))
        out.append('};')
        out.append('constinit const InterfaceDesc %s_interface{%s, %s_methods};' % (name, cpp_string(name), name))
        out.append('')
        out.append('%s::%s(BindingOptions options)' % (name, name))
        out.append('    : binding_(%s, std::move(options), %s) {}' % (qstring(name), qstring(self.m.name)))
        out.append('')
        for method in iface['methods']:
            if not method['described']:
                continue
            out.append(self.signature(iface, method, True) + ' {')
            prep, args = [], []
            for pname, ptype, direction, _ in method['params']:
                if direction != 'Out':
                    args.append(self.argument(pname, ptype, prep))
            out.extend(prep)
            if args:
                out.append('  const ValueView arguments[] = {%s};' % ', '.join(args))
                call = 'binding_.call(%s, arguments)' % qstring(method['name'])
            else:
                call = 'binding_.call(%s, {})' % qstring(method['name'])
            outputs = [(n, t) for n, t, d, _ in method['params'] if d != 'In']
            if method['result'] is None and not outputs:
                out.append('  %s;' % call)
            else:
                out.append('  CallResult result = %s;' % call)
                for n, t in outputs:
                    out.append('  %s = %s;' % (identifier(n), self.take(t, 'result.output(%s)' % qstring(n))))
                if method['result'] is not None:
                    out.append('  return %s;' % self.take(method['result'], 'result.result'))
            out.append('}')
            out.append('')
        return out

    def registration(self):
        m = self.m
        out = ['namespace {', '// Each initialisation of the module takes the counter; only the first registers.',
               'int initCount = 0;', 'struct ModuleFinalization {', '  ~ModuleFinalization() { --initCount; }',
               '};', '}  // namespace', '', 'void registerModule() {', '  if (initCount++ != 0) return;',
               '  static ModuleFinalization finalization;', '  Registry& registry = Registry::instance();',
               '  registry.beginModule(%s);' % qstring(m.name)]
        for iface in m.interfaces:
            name = iface['name']
            d = '%s_interface' % name
            out.append('  registry.registerInterface(%s, %s, %s, %s);' % (
                d, qstring(iface['identity']), qstring(m.tns), qstring(iface['encoding'])))
            out.append('  registry.registerDefaultSoapAction(%s, %s);' % (d, qstring(iface['action'])))
            if iface['style'] == 'document':
                out.append('  registry.registerInvokeStyle(%s, Style::DocumentLiteral);' % d)
            for method in iface['methods']:
                out.append('  registry.registerMethod(%s, %s, %s);' % (d, qstring(method['name']),
                                                                       qstring(method['return_name'])))
                for pname, pns, item in method['records']:
                    out.append('  registry.registerParameter(%s, %s, %s, %s, %s);' % (
                        d, qstring(method['name']), qstring(pname), qstring(pns), qstring(item)))
        for t in m.order:
            if t.kind in ('array', 'enum', 'alias'):
                out.append('  registry.registerType(%s_desc, %s, %s);' % (t.cpp, qstring(t.ns), qstring(t.name)))
            elif t.kind == 'class':
                if t.element_cpp:
                    out.append('  registry.registerClass(%s_desc, %s, %s, %s);' % (
                        t.cpp, qstring(t.ns), qstring(t.cpp), qstring(t.name)))
                else:
                    out.append('  registry.registerClass(%s_desc, %s, %s);' % (t.cpp, qstring(t.ns), qstring(t.name)))
                for fname, ftype, flags, item in t.fields:
                    if item:
                        out.append('  registry.registerField(%s_desc, %s, %s);' % (t.cpp, qstring(fname), qstring(item)))
                if t.element_cpp:
                    out.append('  registry.registerClass(%s_desc, %s, %s);' % (
                        t.element_cpp, qstring(t.ns), qstring(t.name)))
        out.append('}')
        out.append('')
        return out


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: wsdl2cpp.py MODULE.wsdl OUTPUT_DIR\n')
        return 2
    path, output = sys.argv[1], sys.argv[2]
    try:
        module = Module(path)
        module.load_schema()
        module.load_interfaces()
        writer = Writer(module, os.path.basename(path))
        base = identifier(module.name)
        QUALIFIER[0] = '::zavik::soap::%s::' % base
        os.makedirs(output, exist_ok=True)
        header = writer.header()
        source = writer.source('soap/%s.h' % base)
    except (GenError, KeyError, etree.XMLSyntaxError) as error:
        sys.stderr.write('%s: %s\n' % (path, error))
        return 1
    for name, text in (('%s.h' % base, header), ('%s.cpp' % base, source)):
        target = os.path.join(output, name)
        # Unchanged output keeps its time stamp, so nothing that includes it is rebuilt.
        if os.path.exists(target) and open(target, encoding='utf-8').read() == text:
            continue
        with open(target, 'w', encoding='utf-8') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
