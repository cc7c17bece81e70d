/* The contract between the host program and the purchasing library. C linkage; no
 * C++ exception crosses it: a failure returns non-zero and leaves its text for
 * ZavikLastError(). */
#ifndef ZAVIK_HOST_H
#define ZAVIK_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's database connection. `engine` names the server kind ("postgresql" for
 * now) and `native` is that engine's handle (a PGconn*). */
typedef struct ZavikConnection {
  uint32_t size; /* sizeof(ZavikConnection), for later growth */
  const char *engine;
  void *native;
} ZavikConnection;

int Ex_F_SolicitacaoCompraLote(void *ignored, uint8_t modal);
int DBSync(void *ignored1, void *connection, void *ignored2);
int LibExit(void);
const char *ZavikLastError(void);

#ifdef __cplusplus
}
#endif

#endif
