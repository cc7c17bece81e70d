#include "library/batch_list_entry.h"

#include "library/library_objects.h"
#include "purchasing/solicitacao_compra_lote.h"
#include "session/database_routines.h"

#include "platform/ui/application.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace zavik::library {

bool clocksTooFarApart(const QDateTime& server, const QDateTime& local) {
  // The server's clock comes in whole seconds, rounded, not cut: a clock exactly three
  // hours apart may read one second further. One second of slack keeps that case on the
  // side of showing the list.
  constexpr qint64 kThreeHours = 3 * 60 * 60;
  constexpr qint64 kSlack = 1;
  const QDateTime localSecond = local.addMSecs(-local.time().msec());
  return server.addSecs(-kThreeHours - kSlack) > localSecond || server.addSecs(kThreeHours + kSlack) < localSecond;
}

void showBatchList(bool modal) {
  ensureStarted();
  if (libraryState() != LibraryState::Attached)
    throw std::runtime_error("DBSync has not attached the library to a database connection yet");
  std::unique_ptr<purchasing::TF_SolicitacaoCompraLote> screen(
      forms::createForm<purchasing::TF_SolicitacaoCompraLote>());
  ui::Application::instance().own(screen.get());
  if (!modal) {
    // Nobody keeps a modeless list: it goes when the user closes it.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen.release()->show();
    return;
  }
  const QDateTime server = session::DataHoraServidor();
  if (clocksTooFarApart(server, QDateTime::currentDateTime())) {
    ui::messages().warning(QCoreApplication::translate("TF_SolicitacaoCompraLote",
                                                       "Data/hora do servidor é muito diferente do computador local."));
    return;
  }
  screen->exec();
}

}  // namespace zavik::library
