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


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == 'serve':
        tls = sys.argv[5:7] if len(sys.argv) >= 7 and sys.argv[4] == '--tls' else None
        serve(sys.argv[2], sys.argv[3], tls)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == 'compare':
        compare(sys.argv[2], sys.argv[3])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main())
