#pragma once
// The library-wide objects: one instance each, reachable through these references from
// start-up until LibExit releases them (the multi-select lookup lives until unloading).
// Start-up runs on the first call into the library, not while the library is loaded: at
// load time the host may not have made its QApplication yet, and Qt must not load its
// platform plug-in from inside the loader.
#include <QString>

namespace zavik::forms {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
}  // namespace zavik::forms

namespace zavik::library {

forms::TF_PesquisaGlobal* F_PesquisaGlobal();
forms::TF_PesquisaGlobal2* F_PesquisaGlobal2();
forms::TF_PesquisaGlobal5* F_PesquisaGlobal5();
forms::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();
forms::TF_Erro* F_Erro();

enum class LibraryState { Unloaded, Loaded, Attached, Finished };
LibraryState libraryState();
void setAttached();

// Creates the library-wide objects once (adopting the host's QApplication, or making one)
// and sets the short date format. Throws when the library was finished.
void ensureStarted();

// Clears each reference, then frees its object; the multi-select lookup stays.
void releaseLibraryObjects();

// Inspection for the test host: see library_testing.h.
unsigned liveObjects();
const QString& releaseLog();

}  // namespace zavik::library
