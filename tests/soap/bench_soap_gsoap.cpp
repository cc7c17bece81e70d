// gSOAP's side of bench_soap: the proxy code soapcpp2 generates from the same WSDL zeep reads,
// reading the request our runtime wrote into its objects (not timed) and then writing it
// again, and reading the same response. Built only with the benchmarks, when Debian's gsoap
// is installed; bench_soap runs it.
//   bench_soap_gsoap REQUEST_XML RESPONSE_XML ROUNDS
// Prints one JSON line, as bench_soap_zeep.py does: best processor seconds to write the
// request envelope (to bytes) and to read the response (bytes to objects), and the parse's
// peak heap (the result objects included).
#include "bench_heap.h"

#include "ISMPBinding.nsmap"
#include "soapH.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The envelope's body element, read as the generated client reads an answer.
template <typename T, typename Get>
bool readEnvelope(soap* ctx, const std::string& xml, T& value, Get get) {
  std::istringstream in(xml);
  ctx->is = &in;
  const bool ok = soap_begin_recv(ctx) == SOAP_OK && soap_envelope_begin_in(ctx) == SOAP_OK &&
                  soap_recv_header(ctx) == SOAP_OK && soap_body_begin_in(ctx) == SOAP_OK && get(ctx, &value) &&
                  soap_body_end_in(ctx) == SOAP_OK && soap_envelope_end_in(ctx) == SOAP_OK &&
                  soap_end_recv(ctx) == SOAP_OK;
  ctx->is = nullptr;
  return ok;
}

// The request envelope written in one pass (no HTTP length-counting pass).
std::string writeRequest(soap* ctx, _tempuri__InsereSMP* request) {
  struct __tempuri__InsereSMP wrapper;
  wrapper.tempuri__InsereSMP = request;
  std::ostringstream out;
  ctx->os = &out;
  ctx->encodingStyle = nullptr;
  soap_serializeheader(ctx);
  soap_serialize___tempuri__InsereSMP(ctx, &wrapper);
  if (soap_begin_send(ctx) || soap_envelope_begin_out(ctx) || soap_putheader(ctx) || soap_body_begin_out(ctx) ||
      soap_put___tempuri__InsereSMP(ctx, &wrapper, "-tempuri:InsereSMP", "") || soap_body_end_out(ctx) ||
      soap_envelope_end_out(ctx) || soap_end_send(ctx))
    out.str(std::string());
  ctx->os = nullptr;
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_soap_gsoap REQUEST_XML RESPONSE_XML ROUNDS\n");
    return 2;
  }
  const std::string requestXml = readFile(argv[1]), responseXml = readFile(argv[2]);
  const int rounds = std::max(1, std::atoi(argv[3]));

  soap* input = soap_new1(SOAP_XML_STRICT);
  _tempuri__InsereSMP request;
  if (!readEnvelope(input, requestXml, request, [](soap* ctx, _tempuri__InsereSMP* value) {
        return soap_get__tempuri__InsereSMP(ctx, value, "tempuri:InsereSMP", nullptr) != nullptr;
      })) {
    soap_print_fault(input, stderr);
    return 1;
  }

  // The parse's own peak first, before rounds leave freed memory behind.
  long peak = 0;
  std::size_t points = 0;
  {
    zavik::test::beginHeapCount();
    soap* ctx = soap_new1(SOAP_XML_STRICT);  // its context's buffers are part of what a parse holds
    _tempuri__BuscaSMPResponse response;
    const bool ok = readEnvelope(ctx, responseXml, response, [](soap* c, _tempuri__BuscaSMPResponse* value) {
      return soap_get__tempuri__BuscaSMPResponse(c, value, "tempuri:BuscaSMPResponse", nullptr) != nullptr;
    });
    peak = zavik::test::heapPeak();
    zavik::test::endHeapCount();
    if (!ok) {
      soap_print_fault(ctx, stderr);
      return 1;
    }
    if (response.ns3__BuscaSMPResult && response.ns3__BuscaSMPResult->SMP && response.ns3__BuscaSMPResult->SMP->Pontos)
      points = response.ns3__BuscaSMPResult->SMP->Pontos->SMPPontoModeloIntegracao.size();
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
  }

  double bestWrite = 1e30, bestRead = 1e30;
  std::size_t size = 0;
  soap* output = soap_new1(SOAP_XML_DEFAULTNS);
  for (int i = 0; i < rounds; ++i) {
    const double start = cpuSeconds();
    const std::string written = writeRequest(output, &request);
    bestWrite = std::min(bestWrite, cpuSeconds() - start);
    size = written.size();
    soap_end(output);
  }
  for (int i = 0; i < rounds; ++i) {
    soap* ctx = soap_new1(SOAP_XML_STRICT);
    const double start = cpuSeconds();
    _tempuri__BuscaSMPResponse response;
    readEnvelope(ctx, responseXml, response, [](soap* c, _tempuri__BuscaSMPResponse* value) {
      return soap_get__tempuri__BuscaSMPResponse(c, value, "tempuri:BuscaSMPResponse", nullptr) != nullptr;
    });
    soap_destroy(ctx);
    soap_end(ctx);
    bestRead = std::min(bestRead, cpuSeconds() - start);
    soap_free(ctx);
  }
  std::printf("{\"write_seconds\": %.9f, \"read_seconds\": %.9f, \"read_peak_bytes\": %ld, \"request_bytes\": %zu, "
              "\"points_read\": %zu}\n",
              bestWrite, bestRead, peak, size, points);
  soap_destroy(output);
  soap_end(output);
  soap_free(output);
  soap_destroy(input);
  soap_end(input);
  soap_free(input);
  return 0;
}
