/*
 * Keeps the one lookup dialog the purchase screens share: the one registered with
 * setPesquisaGlobal5, or, when none is registered or it was destroyed, one created on request and
 * owned by the application.
 */
#include "purchasing/lookup_dialog.h"

#include "forms/lookup/pesquisa_global5.h"
#include "platform/ui/application.h"

#include <QPointer>

namespace zavik::purchasing {

namespace {
QPointer<forms::TF_PesquisaGlobal5>& registered() {
  static QPointer<forms::TF_PesquisaGlobal5> dialog;
  return dialog;
}
}  // namespace

void setPesquisaGlobal5(forms::TF_PesquisaGlobal5* dialog) { registered() = dialog; }

forms::TF_PesquisaGlobal5* F_PesquisaGlobal5() {
  QPointer<forms::TF_PesquisaGlobal5>& dialog = registered();
  if (!dialog) {
    dialog = new forms::TF_PesquisaGlobal5;
    ui::Application::instance().own(dialog);
  }
  return dialog;
}

}  // namespace zavik::purchasing
