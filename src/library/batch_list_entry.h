#pragma once
// What Ex_F_SolicitacaoCompraLote does: a new batch purchase request list, shown modally
// (after the clock check) or modelessly.
#include <QDateTime>

namespace zavik::library {

// Creates the list and shows it. Modal: when the server clock and the workstation's differ
// by more than three hours, a warning is shown instead of the list; either way the list is
// freed before returning. Modeless: shown at once and released when the user closes it.
// Throws when the library is not attached to a connection, or when creating the list or
// reading the server clock fails (the list is then not shown).
void showBatchList(bool modal);

// Whether the two clocks differ by more than three hours (0.125 day). Both are compared
// to the second (the server's clock has no finer part), with one second of slack for the
// server's rounding.
bool clocksTooFarApart(const QDateTime& server, const QDateTime& local);

}  // namespace zavik::library
