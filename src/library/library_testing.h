/* Inspection exports for the test host and the benchmarks, found only in
 * libzavik_testing.so (the production libzavik.so does not have them: the parameter
 * lines may hold the host's password). Texts are valid until the next call into the
 * library. */
#ifndef ZAVIK_LIBRARY_TESTING_H
#define ZAVIK_LIBRARY_TESTING_H

#ifdef __cplusplus
extern "C" {
#endif

/* The language dispatcher's active language; 0 when the data module does not exist. */
int ZavikTestActiveLanguage(void);

/* The parameter lines of Database1, each ended by "\n"; empty without a data module. */
const char *ZavikTestDatabaseParams(void);

/* One bit per library-wide object that still exists, in creation order: bit 0 the
 * generation 1 lookup dialog ... bit 3 the multi-select lookup, bit 4 the error presenter,
 * bit 5 the data module. */
unsigned ZavikTestLiveObjects(void);

/* The objects released so far, in order, one name per line; a name is followed by
 * " (reference still set)" when its library-wide reference still pointed at it. */
const char *ZavikTestReleaseLog(void);

#ifdef __cplusplus
}
#endif

#endif
