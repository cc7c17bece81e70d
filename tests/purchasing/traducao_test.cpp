// The purchase screens in the three screen languages: one caption and one message of each
// screen, switched by the language dispatcher while the screens are open, as the host
// switches them. A text left out of the catalogues, or looked up under another context than
// the one written there, stays Portuguese here. And no column title is cut in any language.
#include "lote_fixture.h"

#include "purchasing/anexos.h"
#include "purchasing/estoque_panel.h"
#include "purchasing/pendentes.h"
#include "purchasing/solicitacao_compra_lote_detalhe.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "forms/form_parts.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/message_service.h"
#include "platform/ui/speed_button.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zavik::purchasing::testing {
namespace {

using ui::ShownMessage;

// The catalogue texts in this file are UTF-8 literals; fromUtf8 keeps their accented letters.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The last message the screens showed, and nothing else since the last call.
QString lastShown(ui::ScriptedResponder& responder) {
  // Always clears the responder; it returns the text only when exactly one message was shown,
  // otherwise "<n messages>", so a failing check shows how many messages there were.
  const QList<ShownMessage> shown = responder.shown();
  responder.clear();
  return shown.size() == 1 ? shown.front().text : QStringLiteral("<%1 messages>").arg(shown.size());
}

// The column titles of a grid that do not fit their columns as shown: "title (needs > has)".
QStringList cutTitles(const ui::DataGrid& grid) {
  // Checks only horizontal headers and skips hidden sections. A title needs its text width plus a
  // header margin on each side: an 80-pixel title with a 4-pixel margin needs 88, so an 85-pixel
  // section gives "title (88 > 85)".
  QStringList cut;
  for (const QHeaderView* header : grid.findChildren<QHeaderView*>()) {
    if (header->orientation() != Qt::Horizontal) continue;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section)) continue;
      const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
      const int needs = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
      if (needs > header->sectionSize(section))
        cut << QStringLiteral("%1 (%2 > %3)").arg(title).arg(needs).arg(header->sectionSize(section));
    }
  }
  return cut;
}

struct Idioma {
  // The language number passed to setActiveLanguage; the rows use 1, 2 and 3.
  int language;
  // The batch list.
  const char* listTitle;
  const char* listEmpresa;
  const char* listBand;
  const char* listNoDescription;
  // The batch window.
  const char* windowAlmoxarifado;
  const char* windowFechar;
  const char* windowAccount;   // a company without the unified chart
  const char* windowNoFolder;  // the start of the message; the folder follows
  // The request form.
  const char* formAlmoxarifado;
  const char* formDigitsOnly;
  // The stock panel, the pending requests view, the attachments page.
  const char* panelStock;
  const char* pendingTitle;
  const char* pendingQuantity;
  const char* attachmentSend;
  const char* attachmentMissing;  // %1: the file's path
};

// Rows in Portuguese, Spanish and English; the field order follows Idioma.
const Idioma kIdiomas[] = {
    {1, "Solicitação de Compra", "Empresa", "Solicitações Relacionadas",
     "ATENÇÃO! Não foi informada a descrição da Solicitação.", "Almoxarifado", "&Fechar", "Empenho",
     "O relatório de fechamento não pode ser gravado na pasta temporária do usuário. Não foi possível criar a "
     "pasta temporária dos anexos: ",
     "Almoxarifado", "Este campo aceita somente números inteiros.", "Estoque", "Solicitações Pendentes", "Quantidade",
     "Envia p/ Fornecedor", "O arquivo %1 não foi encontrado; nada foi anexado."},
    {2, "Solicitud de Compra", "Empresa", "Solicitudes Relacionadas",
     "¡ATENCIÓN! No se indicó la descripción de la Solicitud.", "Almacén", "&Cerrar", "Compromiso",
     "El informe de cierre no se puede grabar en la carpeta temporal del usuario. No fue posible crear la "
     "carpeta temporal de los adjuntos: ",
     "Almacén", "Este campo acepta solamente números enteros.", "Stock", "Solicitudes Pendientes", "Cantidad",
     "Envía al Proveedor", "No se encontró el archivo %1; no se adjuntó nada."},
    {3, "Purchase Request", "Company", "Related Requests", "ATTENTION! The request's description was not given.",
     "Warehouse", "&Close", "Commitment",
     "The closing report cannot be saved in the user's temporary folder. Could not create the attachments' "
     "temporary folder: ",
     "Warehouse", "This field takes whole numbers only.", "Stock", "Pending Requests", "Quantity", "Send to Supplier",
     "The file %1 was not found; nothing was attached."},
};

class TraducaoTest : public LoteListTest {
 protected:
  // Sets language 1 back before the base teardown, so the next test starts in Portuguese.
  void TearDown() override {
    dispatcher_.setActiveLanguage(1);
    LoteListTest::TearDown();
  }

  i18n::LangDispatcher dispatcher_;
};

// Each screen is created once and switched in place, language after language.
TEST_F(TraducaoTest, EveryPurchaseScreenSwitchesItsCaptionsAndMessagesWhileOpen) {
  TF_SolicitacaoCompraLote& list = showList();
  TF_SolicitacaoCompraLoteDetalhe& window = *list.F_SolicitacaoCompraLoteDetalhe;
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(
      forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>());
  EstoquePanel panel;
  TF_SolicitacoesPendentes pending;
  AnexosPage attachments;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The file is never created, so adding an attachment always reaches the missing-file message.
  const QString missing = folder.filePath(QStringLiteral("sumiu.pdf"));
  attachments.OD_Anexos = [missing] { return missing; };

  // A temporary folder under a plain file: the private folder of the report cannot be made.
  QFile blocker(folder.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QByteArray tmpdir = qgetenv("TMPDIR");
  // Restores or unsets TMPDIR when the scope ends, even after an ASSERT leaves the test early.
  const auto restoreTmpdir = qScopeGuard([tmpdir] {
    if (tmpdir.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", tmpdir);
  });

  ui::DataGrid& grid = *list.cxGridPrincipal;
  ui::DataGrid& pendingGrid = *pending.cxGrid1;
  for (const Idioma& c : kIdiomas) {
    SCOPED_TRACE(c.language);
    dispatcher_.setActiveLanguage(c.language);

    EXPECT_EQ(list.windowTitle(), text(c.listTitle));
    EXPECT_EQ(list.lblEmpresa->text(), text(c.listEmpresa));
    EXPECT_EQ(grid.column(grid.columnOfField(QStringLiteral("CODIGO_EMPRESA"))).caption, text(c.listEmpresa));
    EXPECT_EQ(grid.band(3).caption, text(c.listBand));
    // Clearing DESCRICAO and posting must throw SilentAbort after one message; Cancel drops the
    // edit before the next language.
    ASSERT_TRUE(goToRow(list, QStringLiteral("lote 1")));
    list.MainTable->Edit();
    list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->Clear();
    EXPECT_THROW(list.MainTable->Post(), ui::SilentAbort);
    list.MainTable->Cancel();
    EXPECT_EQ(lastShown(responder_), text(c.listNoDescription));

    EXPECT_EQ(window.lblAlmoxarifado->text(), text(c.windowAlmoxarifado));
    EXPECT_EQ(window.btnFecharReabrir->text(), text(c.windowFechar));
    const ui::DataGrid& requests = *window.cxGridSolicitacaoDBTableView1;
    EXPECT_EQ(requests.column(requests.columnOfField(QStringLiteral("CODIGO_EMPENHO"))).caption, text(c.windowAccount));
    // TMPDIR points at the file only around the DiretorioTemporario call and is unset right after
    // it.
    qputenv("TMPDIR", QFile::encodeName(blocker.fileName()));
    try {
      TF_SolicitacaoCompraLoteDetalhe::DiretorioTemporario();
      ADD_FAILURE() << "a folder under a file was made";
    } catch (const ui::UserError& error) {
      EXPECT_TRUE(error.message().startsWith(text(c.windowNoFolder))) << error.message().toStdString();
    }
    qunsetenv("TMPDIR");

    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblAlmoxarifado"))->text(), text(c.formAlmoxarifado));
    // A true result from OnKeyDown is taken to mean the key was refused.
    EXPECT_TRUE(form->DBEdit2->OnKeyDown(Qt::Key_A, Qt::NoModifier)) << "a letter in a code box is refused";
    EXPECT_EQ(lastShown(responder_), text(c.formDigitsOnly));

    QStringList titles;
    for (const QGroupBox* box : panel.findChildren<QGroupBox*>()) titles << box->title();
    EXPECT_TRUE(titles.contains(text(c.panelStock))) << titles.join(u'|').toStdString();

    EXPECT_EQ(pending.windowTitle(), text(c.pendingTitle));
    EXPECT_EQ(pendingGrid.column(pendingGrid.columnOfField(QStringLiteral("QUANTIDADE"))).caption,
              text(c.pendingQuantity));

    EXPECT_EQ(attachments.chkEnviaFornecedor->text(), text(c.attachmentSend));
    attachments.B_AdicionaAnexoClick();
    // The expected message gets the path with native separators.
    EXPECT_EQ(lastShown(responder_), text(c.attachmentMissing).arg(QDir::toNativeSeparators(missing)));
  }
}

// A translation longer than its column's width is cut on the screen.
TEST_F(TraducaoTest, ColumnTitlesFitTheirColumnsInEveryLanguage) {
  TF_SolicitacaoCompraLote& list = showList();
  TF_SolicitacoesPendentes pending;
  // Shown so the header sections have real sizes before they are measured.
  pending.show();
  AnexosPage attachments;
  attachments.resize(760, 300);
  attachments.show();
  for (int language : {1, 2, 3}) {
    SCOPED_TRACE(language);
    dispatcher_.setActiveLanguage(language);
    // Lets the screens lay out again after the switch, so the widths checked are the ones for the
    // new language.
    QCoreApplication::processEvents();
    for (const ui::DataGrid* grid : {list.cxGridPrincipal, pending.cxGrid1, attachments.cxGrid5})
      EXPECT_EQ(cutTitles(*grid), QStringList()) << grid->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zavik::purchasing::testing
