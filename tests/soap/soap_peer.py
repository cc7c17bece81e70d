#!/usr/bin/python3
"""Independent SOAP peers for the proxy tests, on Debian's python3-zeep and python3-lxml.

  soap_peer.py serve WSDL RESPONSES_DIR [--tls CERT KEY]
      A loopback SOAP server on 127.0.0.1 (a free port, printed as "PORT n"). Every POST is
      checked before it is answered: the SOAPAction header must be the one the WSDL gives the
      operation, and a document/literal body must be valid against the WSDL's schemas. An
      invalid request is answered with a SOAP fault (faultcode "Client.Validation"). The path
      says what to answer:
        /reply/NAME    200 with RESPONSES_DIR/NAME.xml
        /fault/NAME    500 with RESPONSES_DIR/NAME.xml
        /sleep/SECONDS nothing for that long, then 200 with an empty body
      Each request received is kept as RESPONSES_DIR/last-request.xml.

  soap_peer.py compare WSDL CASES_JSON
      For each case {"name", "operation", "args", "ours"}: zeep builds the request from the
      same values, and both bodies are compared after exclusive C14N 2.0 with prefixes
      rewritten. Prints one JSON line per case: {"name", "equal", "zeep", "ours"}.

  soap_peer.py respond WSDL CASES_JSON OUT_DIR
      For each case {"operation", "response"}: zeep builds the operation's response envelope
      from the JSON value of its return element (arrays as JSON arrays, date-times and
      decimals as their XML text) and writes it as OUT_DIR/OPERATION.xml.

  soap_peer.py match REQUEST_XML EXPECTED_JSON
      Checks that the operation element of a request holds exactly the elements of the
      expected JSON object (recursively, arrays as repeated item elements, values compared as
      XML text; null as xsi:nil). Element order is the schema's business (the loopback server
      validates it). Prints "MATCH" or the first difference, with its path.
"""
import http.server
import io
import json
import os
import ssl
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

from lxml import etree

WSDL = 'http://schemas.xmlsoap.org/wsdl/'
XS = 'http://www.w3.org/2001/XMLSchema'
SOAP = 'http://schemas.xmlsoap.org/wsdl/soap/'
ENV = 'http://schemas.xmlsoap.org/soap/envelope/'


def load_service(wsdl_path):
    tree = etree.parse(wsdl_path)
    root = tree.getroot()
    folder = tempfile.mkdtemp(prefix='zavik-soap-peer-')
    schemas = {}
    for index, schema in enumerate(root.iter('{%s}schema' % XS)):
        schemas[schema.get('targetNamespace')] = (os.path.join(folder, 'schema%d.xsd' % index), schema)
    for ns, (path, schema) in schemas.items():
        copy = etree.fromstring(etree.tostring(schema))
        for imp in copy.findall('{%s}import' % XS):
            target = schemas.get(imp.get('namespace'))
            if target is None:
                copy.remove(imp)
            else:
                imp.set('schemaLocation', target[0])
        with open(path, 'wb') as f:
            f.write(etree.tostring(copy))
    binding = root.find('{%s}binding' % WSDL)
    style = binding.find('{%s}binding' % SOAP).get('style')
    validator = None
    tns = root.get('targetNamespace')
    # RPC/encoded bodies are not instances of the schema's elements: only the action is checked.
    if style == 'document' and tns in schemas:
        validator = etree.XMLSchema(etree.parse(schemas[tns][0]))
    actions = {}
    for op in binding.findall('{%s}operation' % WSDL):
        actions[op.get('name')] = op.find('{%s}operation' % SOAP).get('soapAction')
    return validator, style, actions


def fault(code, text):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s"><soap:Body><soap:Fault>'
            '<faultcode>%s</faultcode><faultstring>%s</faultstring></soap:Fault></soap:Body></soap:Envelope>'
            % (ENV, code, text.replace('&', '&amp;').replace('<', '&lt;'))).encode('utf-8')


def serve(wsdl_path, responses, tls):
    validator, style, actions = load_service(wsdl_path)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, *args):
            pass

        def answer(self, status, body, content_type='text/xml; charset=utf-8'):
            self.send_response(status)
            self.send_header('Content-Type', content_type)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def check(self, body):
            parser = etree.XMLParser(resolve_entities=False, no_network=True)
            envelope = etree.fromstring(body, parser)
            if envelope.tag != '{%s}Envelope' % ENV:
                return 'not a SOAP 1.1 envelope'
            soap_body = envelope.find('{%s}Body' % ENV)
            operation = soap_body[0]
            name = etree.QName(operation).localname
            expected = actions.get(name)
            if expected is None:
                return 'unknown operation %s' % name
            given = self.headers.get('SOAPAction', '')
            if given != '"%s"' % expected:
                return 'SOAPAction %s, expected "%s"' % (given, expected)
            if style == 'document' and validator is not None:
                document = etree.fromstring(etree.tostring(operation))
                if not validator.validate(document):
                    return 'schema: %s' % validator.error_log.last_error
            return None

        def do_POST(self):
            length = int(self.headers.get('Content-Length', '0'))
            body = self.rfile.read(length)
            with open(os.path.join(responses, 'last-request.xml'), 'wb') as f:
                f.write(body)
            parts = self.path.strip('/').split('/')
            if parts[0] == 'sleep':
                time.sleep(float(parts[1]))
                self.answer(200, b'')
                return
            try:
                problem = self.check(body)
            except Exception as error:  # a body that is not even XML
                problem = 'unreadable request: %s' % error
            if problem:
                self.answer(500, fault('Client.Validation', problem))
                return
            with open(os.path.join(responses, parts[1] + '.xml'), 'rb') as f:
                reply = f.read()
            self.answer(500 if parts[0] == 'fault' else 200, reply)

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    server.daemon_threads = True
    if tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(tls[0], tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print('PORT %d' % server.server_address[1], flush=True)
    # Stops by itself when the test that started it goes away (standard input closes).
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


def canonical(xml_bytes):
    envelope = ET.fromstring(xml_bytes)
    body = envelope.find('{%s}Body' % ENV)
    operation = body[0]
    text = ET.tostring(operation)
    return ET.canonicalize(text, strip_text=True, rewrite_prefixes=True)


def compare(wsdl_path, cases_path):
    import zeep
    from decimal import Decimal
    client = zeep.Client(wsdl_path)
    with open(cases_path, encoding='utf-8') as f:
        cases = json.load(f)

    def convert(value):
        # {"decimal": "12.50"} and {"bytes": "base64"} carry the types JSON has not.
        if isinstance(value, dict):
            if set(value) == {'decimal'}:
                return Decimal(value['decimal'])
            if set(value) == {'bytes'}:
                import base64
                return base64.b64decode(value['bytes'])
            return {k: convert(v) for k, v in value.items()}
        if isinstance(value, list):
            return [convert(v) for v in value]
        return value

    for case in cases:
        message = client.create_message(client.service, case['operation'], **convert(case['args']))
        zeep_text = canonical(etree.tostring(message))
        ours_text = canonical(case['ours'].encode('utf-8'))
        print(json.dumps({'name': case['name'], 'equal': zeep_text == ours_text, 'zeep': zeep_text,
                          'ours': ours_text}), flush=True)


def to_zeep(value, xsd_type):
    """JSON to the values zeep takes: an array (one repeated element) is {item: [...]}."""
    from zeep.xsd import ComplexType, Nil
    if value is None:
        return Nil
    if not isinstance(xsd_type, ComplexType):
        return value
    elements = xsd_type.elements
    if isinstance(value, list):
        name, element = elements[0]
        return {name: [to_zeep(v, element.type) for v in value]}
    by_name = dict(elements)
    result = {}
    for key, member in value.items():
        element = by_name.get(key)
        if element is None:
            raise KeyError('%s has no element %s' % (xsd_type.name, key))
        result[key] = to_zeep(member, element.type)
    return result


def respond(wsdl_path, cases_path, out_dir):
    import zeep
    client = zeep.Client(wsdl_path)
    operations = client.service._binding._operations
    with open(cases_path, encoding='utf-8') as f:
        cases = json.load(f)
    for case in cases:
        output = operations[case['operation']].output
        (name, element), = output.body.type.elements
        envelope = output.serialize(**{name: to_zeep(case['response'], element.type)}).content
        with open(os.path.join(out_dir, case['operation'] + '.xml'), 'wb') as f:
            f.write(etree.tostring(envelope, xml_declaration=True, encoding='utf-8'))


XSI_NIL = '{http://www.w3.org/2001/XMLSchema-instance}nil'


def text_of(value):
    if isinstance(value, bool):
        return 'true' if value else 'false'
    return str(value)


def match_element(element, expected, path):
    if expected is None:
        return None if element.get(XSI_NIL) == 'true' else '%s: expected xsi:nil' % path
    children = list(element)
    if isinstance(expected, dict):
        names = [etree.QName(child).localname for child in children]
        if sorted(names) != sorted(expected):
            return '%s: elements %s, expected %s' % (path, names, sorted(expected))
        for child in children:
            name = etree.QName(child).localname
            problem = match_element(child, expected[name], path + '/' + name)
            if problem:
                return problem
        return None
    if isinstance(expected, list):
        if len(children) != len(expected):
            return '%s: %d items, expected %d' % (path, len(children), len(expected))
        for index, (child, item) in enumerate(zip(children, expected)):
            problem = match_element(child, item, '%s[%d]' % (path, index))
            if problem:
                return problem
        return None
    if children:
        return '%s: elements where a value was expected' % path
    given = element.text or ''
    if isinstance(expected, float) and given not in ('', 'INF', '-INF', 'NaN'):
        return None if float(given) == expected else '%s: %s, expected %s' % (path, given, expected)
    return None if given == text_of(expected) else '%s: %r, expected %r' % (path, given, text_of(expected))


def match(request_path, expected_path):
    envelope = etree.parse(request_path).getroot()
    operation = envelope.find('{%s}Body' % ENV)[0]
    with open(expected_path, encoding='utf-8') as f:
        expected = json.load(f)
    print(match_element(operation, expected, etree.QName(operation).localname) or 'MATCH')


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == 'serve':
        tls = sys.argv[5:7] if len(sys.argv) >= 7 and sys.argv[4] == '--tls' else None
        serve(sys.argv[2], sys.argv[3], tls)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == 'compare':
        compare(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) == 5 and sys.argv[1] == 'respond':
        respond(sys.argv[2], sys.argv[3], sys.argv[4])
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == 'match':
        match(sys.argv[2], sys.argv[3])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main())
