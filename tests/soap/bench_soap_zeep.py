#!/usr/bin/python3
"""zeep's side of bench_soap: the same request value and the same response, on the same WSDL.

  bench_soap_zeep.py WSDL REQUEST_JSON RESPONSE_XML ROUNDS
Prints one JSON line: best processor seconds to build the request envelope (to bytes) and to parse the
response (bytes to objects), and the peak resident memory the parse added.
"""
import json
import sys
import time

from lxml import etree

sys.path.insert(0, __file__.rsplit('/', 1)[0])
from soap_peer import to_zeep  # noqa: E402


def resident(field):
    with open('/proc/self/status') as f:
        for line in f:
            if line.startswith(field + ':'):
                return int(line.split()[1]) * 1024
    return 0


def main():
    import zeep
    wsdl, request_path, response_path, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    client = zeep.Client(wsdl)
    operations = client.service._binding._operations
    with open(request_path, encoding='utf-8') as f:
        request = json.load(f)
    with open(response_path, 'rb') as f:
        response = f.read()
    inputs = operations['InsereSMP'].input
    arguments = {name: to_zeep(request.get(name), element.type) for name, element in inputs.body.type.elements}

    output = operations['BuscaSMP']
    # The parse's own peak, measured first so that no freed memory of earlier rounds is reused:
    # the high-water mark is reset, then one parse is kept alive.
    with open('/proc/self/clear_refs', 'w') as f:
        f.write('5')
    before = resident('VmRSS')
    result = output.process_reply(etree.fromstring(response))
    peak = resident('VmHWM') - before
    points = len(result.SMP.Pontos.SMPPontoModeloIntegracao) if result is not None else 0
    result = None
    best_write = best_read = float('inf')
    size = 0
    for _ in range(rounds):
        start = time.process_time()
        envelope = client.create_message(client.service, 'InsereSMP', **arguments)
        body = etree.tostring(envelope, encoding='utf-8')
        best_write = min(best_write, time.process_time() - start)
        size = len(body)
    for _ in range(rounds):
        result = None
        start = time.process_time()
        result = output.process_reply(etree.fromstring(response))
        best_read = min(best_read, time.process_time() - start)
    result = None
    print(json.dumps({'write_seconds': best_write, 'read_seconds': best_read, 'read_peak_bytes': peak,
                      'request_bytes': size, 'points_read': points}))


if __name__ == '__main__':
    main()
