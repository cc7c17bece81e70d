#pragma once
// The library-wide lookup dialog of generation 5 as the purchase screens reach it. The
// library creates the dialog at start-up (library/, a target above this one) and hands it
// over with setPesquisaGlobal5; a screen used without the library (a test, the demo
// program) gets one of its own, made on first use and owned by the application object.
namespace zavik::forms {
class TF_PesquisaGlobal5;
}

namespace zavik::purchasing {

void setPesquisaGlobal5(forms::TF_PesquisaGlobal5* dialog);
forms::TF_PesquisaGlobal5* F_PesquisaGlobal5();

}  // namespace zavik::purchasing
