#!/usr/bin/python3
"""A Pix payment service provider on 127.0.0.1 for the tests.

HTTPS with a client certificate required (mutual TLS); OAuth2 client-credentials tokens
with a short validity; /loc, /cob and /cobv as the Central Bank's Pix API describes them,
errors as problem JSON; certificate requests signed with the client CA.

A second, plain-HTTP listener on 127.0.0.1 is the control channel of the test:
  POST /control  {"delay": s, "drop": n, "redirects": n, "redirectStatus": 302, ...}
  POST /expire   every token issued so far becomes invalid (the next call gets 401)
  POST /pay      {"txid": ..., "valor": "10.00"} settles an immediate charge
  GET  /requests what the PSP received (method, path, headers, body)
  POST /forget   forget the requests received so far
  POST /reset    forget requests, behaviour, tokens, locations and charges

Paths: any prefix before /loc, /cob, /cobv; a prefix /r/N/ answers with a redirect to the
same path with /r/N-1/ (N redirects in all). Tokens: a path ending in /as/token.oauth2 or
/api/jwt. Certificates: a path ending in /certificado/solicitacao or /renovacao.

Prints "PORTS <https> <control>" on stdout once listening; stops when stdin closes.
"""
import argparse
import gzip
import json
import os
import re
import secrets
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from datetime import datetime, timezone
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TXID = re.compile(r"^[a-zA-Z0-9]{26,35}$")
MONEY = re.compile(r"^\d{1,10}\.\d{2}$")


class State:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.behaviour = {"delay": 0.0, "drop": 0, "tokenSeconds": self.args.token_seconds,
                          "redirectStatus": 302, "pixCopiaECola": None}
        self.tokens = {}
        self.locs = {}
        self.cobs = {}
        self.cobvs = {}
        self.next_loc = 1000
        self.requests = []


def now_text():
    return datetime.now(timezone.utc).astimezone().isoformat(timespec="milliseconds")


def problem(status, kind, title, detail="", violations=None):
    body = {"type": "https://pix.bcb.gov.br/api/v2/error/" + kind, "title": title, "status": status,
            "detail": detail, "correlationId": secrets.token_hex(8)}
    if violations:
        body["violacoes"] = [{"razao": r, "propriedade": p} for p, r in violations]
    return status, body


class Psp(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, *args):
        pass

    # --- plumbing -----------------------------------------------------------------------
    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def send(self, status, body, content_type="application/json", headers=()):
        if isinstance(body, (dict, list)):
            data = json.dumps(body, ensure_ascii=False).encode()
            if status >= 400:
                content_type = "application/problem+json"
        elif isinstance(body, str):
            data = body.encode()
        else:
            data = body or b""
        if "gzip" in (self.headers.get("Accept-Encoding") or "") and data:
            data = gzip.compress(data)
            headers = list(headers) + [("Content-Encoding", "gzip")]
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_PUT(self):
        self.handle_any("PUT")

    def do_PATCH(self):
        self.handle_any("PATCH")

    def handle_any(self, method):
        st = self.state
        body = self.read_body()
        with st.lock:
            st.requests.append({"method": method, "path": self.path,
                                "headers": {k: v for k, v in self.headers.items()},
                                "body": body.decode("utf-8", "replace")})
            delay = st.behaviour["delay"]
            drop = st.behaviour["drop"] > 0
            if drop:
                st.behaviour["drop"] -= 1
        if delay:
            time.sleep(delay)
        if drop:
            self.close_connection = True
            self.connection.shutdown(2)
            return
        status, answer, extra = self.route(method, body)
        if isinstance(answer, str) and status == 200 and answer.startswith("-----BEGIN"):
            self.send(status, answer, "text/plain", extra)
        else:
            self.send(status, answer, headers=extra)

    # --- routing ------------------------------------------------------------------------
    def route(self, method, body):
        st = self.state
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        m = re.match(r"^(.*)/r/(\d+)(/.*)$", path)
        if m:
            left = int(m.group(2))
            target = m.group(1) + (f"/r/{left - 1}" if left > 1 else "") + m.group(3)
            if url.query:
                target += "?" + url.query
            if st.behaviour.get("redirectHost"):
                target = f"https://{st.behaviour['redirectHost']}:{self.server.server_address[1]}{target}"
            return st.behaviour["redirectStatus"], {"redirect": left}, [("Location", target)]
        if path.endswith("/as/token.oauth2") or path.endswith("/api/jwt"):
            return self.token(body) + ([],)
        if path.endswith("/certificado/solicitacao") or path.endswith("/certificado/renovacao"):
            return self.certificate(path, body) + ([],)
        m = re.match(r"^.*/(loc|cob|cobv)(?:/([^/]+))?$", path)
        if not m:
            return problem(404, "NaoEncontrado", "Não Encontrado", path) + ([],)
        if not self.authorised():
            return problem(401, "AcessoNegado", "Acesso Negado", "token inválido ou expirado") + ([],)
        resource, key = m.group(1), urllib.parse.unquote(m.group(2) or "")
        handler = getattr(self, f"{resource}_{method.lower()}", None)
        if handler is None:
            return problem(405, "RequisicaoInvalida", "Método não permitido") + ([],)
        try:
            payload = json.loads(body) if body else {}
        except ValueError:
            return problem(400, "RequisicaoInvalida", "Requisição inválida", "JSON inválido") + ([],)
        with st.lock:
            return handler(key, payload) + ([],)

    def authorised(self):
        auth = self.headers.get("Authorization") or ""
        if not auth.startswith("Bearer "):
            return False
        with self.state.lock:
            expiry = self.state.tokens.get(auth[7:])
        return expiry is not None and expiry > time.time()

    def token(self, body):
        st = self.state
        form = urllib.parse.parse_qs(body.decode())
        if (self.headers.get("Content-Type") != "application/x-www-form-urlencoded"
                or form.get("grant_type") != ["client_credentials"]
                or form.get("client_id") != [st.args.client_id]
                or form.get("client_secret") != [st.args.client_secret]):
            return 401, {"error": "invalid_client"}
        token = secrets.token_urlsafe(24)
        with st.lock:
            seconds = st.behaviour["tokenSeconds"]
            st.tokens[token] = time.time() + seconds
        return 200, {"access_token": token, "token_type": "Bearer", "expires_in": seconds,
                     "refresh_token": secrets.token_urlsafe(12), "scope": "cob.write cob.read"}

    def certificate(self, path, body):
        if not self.authorised():
            return problem(401, "AcessoNegado", "Acesso Negado")
        if self.headers.get("Content-Type") != "text/plain":
            return problem(400, "RequisicaoInvalida", "Tipo de conteúdo inválido")
        with tempfile.TemporaryDirectory() as tmp:
            csr = os.path.join(tmp, "req.csr")
            with open(csr, "wb") as f:
                f.write(body)
            check = subprocess.run(["openssl", "req", "-in", csr, "-verify", "-noout", "-subject",
                                    "-nameopt", "RFC2253"], capture_output=True, text=True)
            if check.returncode != 0:
                return problem(400, "RequisicaoInvalida", "CSR inválido", check.stderr.strip())
            signed = subprocess.run(["openssl", "x509", "-req", "-in", csr, "-CA", self.state.args.client_ca,
                                     "-CAkey", self.state.args.client_ca_key, "-set_serial",
                                     str(secrets.randbits(60)), "-days", "30", "-sha512"],
                                    capture_output=True, text=True)
            if signed.returncode != 0:
                return problem(500, "ErroInternoDoServidor", "Erro interno", signed.stderr.strip())
            return 200, signed.stdout

    # --- /loc -----------------------------------------------------------------------------
    def loc_post(self, key, payload):
        st = self.state
        if key:
            return problem(405, "RequisicaoInvalida", "Método não permitido")
        kind = payload.get("tipoCob")
        if kind not in ("cob", "cobv"):
            return problem(400, "PayloadLocationOperacaoInvalida", "Location inválida",
                           violations=[("tipoCob", "tipoCob deve ser cob ou cobv")])
        st.next_loc += 1
        loc = {"id": st.next_loc, "location": f"127.0.0.1/qr/v2/{secrets.token_hex(16)}",
               "tipoCob": kind, "criacao": now_text()}
        st.locs[loc["id"]] = loc
        return 201, loc

    def loc_get(self, key, payload):
        if not key.isdigit() or int(key) not in self.state.locs:
            return problem(404, "PayloadLocationNaoEncontrado", "Location não encontrada", key)
        return 200, self.state.locs[int(key)]

    # --- /cob and /cobv ---------------------------------------------------------------------
    def check_charge(self, txid, payload, due):
        v = []
        if not TXID.match(txid):
            v.append(("txid", "txid fora do padrão [a-zA-Z0-9]{26,35}"))
        if payload.get("chave") != self.state.args.pix_key:
            v.append(("cob.chave", "A chave não pertence ao recebedor"))
        original = (payload.get("valor") or {}).get("original", "")
        if not MONEY.match(str(original)) or float(original) <= 0:
            v.append(("cob.valor.original", "O campo cob.valor.original não respeita o _schema_."))
        devedor = payload.get("devedor")
        if devedor is not None:
            if ("cpf" in devedor) == ("cnpj" in devedor):
                v.append(("cob.devedor", "informe cpf ou cnpj"))
            elif "cpf" in devedor and not re.match(r"^\d{11}$", devedor["cpf"]):
                v.append(("cob.devedor.cpf", "cpf inválido"))
            elif "cnpj" in devedor and not re.match(r"^[0-9A-Z]{14}$", devedor["cnpj"]):
                v.append(("cob.devedor.cnpj", "cnpj inválido"))
        cal = payload.get("calendario") or {}
        if due:
            if devedor is None:
                v.append(("cobv.devedor", "devedor é obrigatório"))
            if not re.match(r"^\d{4}-\d{2}-\d{2}$", str(cal.get("dataDeVencimento", ""))):
                v.append(("cobv.calendario.dataDeVencimento", "data inválida"))
            desconto = (payload.get("valor") or {}).get("desconto")
            if desconto and desconto.get("modalidade") in (1, 2):
                if "valorPerc" in desconto or not desconto.get("descontoDataFixa"):
                    v.append(("cobv.valor.desconto", "modalidade 1 e 2 usam descontoDataFixa"))
        elif "expiracao" in cal and int(cal["expiracao"]) <= 0:
            v.append(("cob.calendario.expiracao", "expiracao deve ser positiva"))
        return v

    def create_charge(self, table, kind, txid, payload):
        st = self.state
        due = kind == "cobv"
        violations = self.check_charge(txid, payload, due)
        if violations:
            return problem(400, ("CobV" if due else "Cob") + "OperacaoInvalida", "Cobrança inválida.",
                           "A requisição que busca alterar ou criar uma cobrança não respeita o schema.",
                           violations)
        if txid in table and table[txid]["status"] == "ATIVA" and kind == "cob":
            return problem(400, "CobOperacaoInvalida", "Cobrança inválida.", "txid já utilizado")
        st.next_loc += 1
        loc = {"id": st.next_loc, "location": f"127.0.0.1/qr/v2/cob/{secrets.token_hex(16)}",
               "tipoCob": kind, "criacao": now_text()}
        st.locs[loc["id"]] = dict(loc, txid=txid)
        charge = dict(payload)
        charge["calendario"] = dict(payload.get("calendario") or {}, criacao=now_text())
        charge.update({"txid": txid, "revisao": 0, "loc": loc, "location": loc["location"], "status": "ATIVA"})
        if st.behaviour["pixCopiaECola"] is not None:
            charge["pixCopiaECola"] = st.behaviour["pixCopiaECola"]
        table[txid] = charge
        return 201, charge

    def read_charge(self, table, kind, txid):
        if txid not in table:
            return problem(404, ("CobV" if kind == "cobv" else "Cob") + "NaoEncontrado", "Cobrança não encontrada", txid)
        return 200, table[txid]

    def revise_charge(self, table, kind, txid, payload):
        if txid not in table:
            return problem(404, ("CobV" if kind == "cobv" else "Cob") + "NaoEncontrado", "Cobrança não encontrada", txid)
        charge = table[txid]
        if payload.get("status") == "REMOVIDA_PELO_USUARIO_RECEBEDOR":
            if charge["status"] != "ATIVA" or len(payload) > 1:
                return problem(400, "CobOperacaoInvalida", "Cobrança inválida.", "remoção não permitida")
            charge["status"] = "REMOVIDA_PELO_USUARIO_RECEBEDOR"
        charge["revisao"] += 1
        return 200, charge

    def cob_put(self, key, payload):
        return self.create_charge(self.state.cobs, "cob", key, payload)

    def cob_get(self, key, payload):
        return self.read_charge(self.state.cobs, "cob", key)

    def cob_patch(self, key, payload):
        return self.revise_charge(self.state.cobs, "cob", key, payload)

    def cobv_put(self, key, payload):
        return self.create_charge(self.state.cobvs, "cobv", key, payload)

    def cobv_get(self, key, payload):
        return self.read_charge(self.state.cobvs, "cobv", key)

    def cobv_patch(self, key, payload):
        return self.revise_charge(self.state.cobvs, "cobv", key, payload)


class Control(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, *args):
        pass

    def answer(self, body):
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        with self.state.lock:
            self.answer(self.state.requests)

    def do_POST(self):
        st = self.state
        length = int(self.headers.get("Content-Length") or 0)
        payload = json.loads(self.rfile.read(length) or b"{}")
        with st.lock:
            if self.path == "/control":
                st.behaviour.update(payload)
            elif self.path == "/expire":
                st.tokens = {t: 0 for t in st.tokens}
            elif self.path == "/reset":
                st.reset()
            elif self.path == "/forget":
                st.requests = []
            elif self.path == "/pay":
                charge = st.cobs[payload["txid"]]
                charge["status"] = "CONCLUIDA"
                charge["pix"] = [{"endToEndId": "E" + secrets.token_hex(16).upper()[:31],
                                  "txid": payload["txid"], "valor": payload["valor"],
                                  "horario": payload.get("horario", now_text())}]
            self.answer({"ok": True})


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--client-ca", required=True)
    p.add_argument("--client-ca-key", required=True)
    p.add_argument("--client-id", default="zavik-client")
    p.add_argument("--client-secret", required=True)
    p.add_argument("--pix-key", dest="pix_key", required=True)
    p.add_argument("--token-seconds", type=float, default=60)
    p.add_argument("--optional-client-cert", action="store_true")
    args = p.parse_args()

    state = State(args)
    Psp.state = state
    Control.state = state
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.load_verify_locations(args.client_ca)
    context.verify_mode = ssl.CERT_OPTIONAL if args.optional_client_cert else ssl.CERT_REQUIRED

    class TlsServer(ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # clients that give up (time-outs, refused handshakes) are part of the tests

        def get_request(self):
            sock, address = self.socket.accept()
            # Headers and body leave in two writes; without this, Nagle's algorithm holds the
            # body until the client's delayed acknowledgement (40 ms) on a kept-alive connection.
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            # The handshake runs in the handler's thread, so one bad client never blocks others.
            return context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

        def finish_request(self, request, client_address):
            try:
                request.do_handshake()
            except (ssl.SSLError, OSError):
                # The alert is on its way; closing at once would answer the client's last
                # handshake bytes with a reset that overtakes it. Wait for the client to close.
                try:
                    request.settimeout(2)
                    while request.recv(4096):
                        pass
                except (ssl.SSLError, OSError):
                    pass
                return
            super().finish_request(request, client_address)

    psp = TlsServer(("127.0.0.1", 0), Psp)
    control = ThreadingHTTPServer(("127.0.0.1", 0), Control)
    control.daemon_threads = True
    for server in (psp, control):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORTS {psp.server_address[1]} {control.server_address[1]}", flush=True)
    sys.stdin.read()  # the test closes stdin (or dies) to stop the PSP


if __name__ == "__main__":
    main()
