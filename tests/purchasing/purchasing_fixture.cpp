/*
 * Puts the demo configuration back before and after every test, attaches as DEMO in company 1, and
 * opens the user purchase request form on a standard request query. Statements made with
 * adminChange keep their undo, which TearDown runs in reverse order after closing the form and
 * before restoring the configuration.
 */
#include "purchasing_fixture.h"

#include "purchasing/solicitacao_compra_padrao.h"

#include "platform/db/query.h"
#include "platform/ui/speed_button.h"

#include <QApplication>
#include <QTest>

namespace zavik::purchasing::testing {

namespace {
// One update on every row of CONFIG_ZAVIK. Running it in both SetUp and TearDown keeps a test's
// config() changes from reaching the next test.
constexpr const char* kDemoConfig = R"SQL(
update "ZAVIK"."CONFIG_ZAVIK" set "UTILIZA_BAIXA_SOLICIT_COMPRA" = 1, "PLANO_CONTAS_UNIFICADO" = 1,
  "UTILIZA_REPLICACAO_DADOS" = 0, "DATA_SOLICITACAO_COMPRA" = 1, "UTILIZA_LEAD_TIME" = 1, "TAMANHO_MAXIMO_ANEXO_MB" = 50
)SQL";
}  // namespace

void PurchasingTest::SetUp() {
  FormsTest::SetUp();
  adminExec(QString::fromUtf8(kDemoConfig));
  attachAs("DEMO", 1);
}

void PurchasingTest::TearDown() {
  if (form_ && form_->isVisible()) form_->done(QDialog::Rejected);
  form_.reset();
  // Newest first, so each undo runs against the state its change left.
  for (auto it = undo_.crbegin(); it != undo_.crend(); ++it) adminExec(*it);
  undo_.clear();
  adminExec(QString::fromUtf8(kDemoConfig));
  FormsTest::TearDown();
}

void PurchasingTest::config(const QString& column, int value) {
  adminExec(QStringLiteral("update \"ZAVIK\".\"CONFIG_ZAVIK\" set \"%1\" = %2").arg(column).arg(value));
}

void PurchasingTest::adminChange(const QString& sql, const QString& undo) {
  adminExec(sql);
  undo_ << undo;
}

void PurchasingTest::open(const QVariant& id, const std::function<void(Form&)>& whileOpen, const QString& origem,
                          session::tModoOperacao modo) {
  form_.reset(forms::createForm<Form>());
  // The query is held by a QPointer, which turns null if the query is destroyed. `closeDiscarding`
  // checks for that.
  query_ = criaSolicitacaoCompraPadrao(form_.get(), id);
  form_->vOrigem = origem;
  form_->setModoOperacao(modo);
  query_->Open();
  Form& f = *form_;
  // Registered before the call below, which shows the form. A valid, non-null id opens change
  // mode; anything else opens a new request.
  whenShown(f, [&f, whileOpen] { whileOpen(f); });
  if (id.isValid() && !id.isNull())
    f.AlteraRegistro(query_);
  else
    f.NovoRegistro(query_);
}

void PurchasingTest::closeDiscarding() {
  if (!form_ || !form_->isVisible()) return;
  // No is queued only when the form will ask, that is when cached updates are pending or the
  // record changed, so no unused answer is left for a later message.
  const bool asks = query_ && ((query_->CachedUpdates() && query_->UpdatesPending()) || session::RegistroAlterado(query_));
  if (asks) responder_.answer(ui::MessageButton::No);
  QTest::mouseClick(form_->B_Sair, Qt::LeftButton);
}

int PurchasingTest::requestCount() {
  return adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\"")).toInt();
}

QString PurchasingTest::requestId(int numero) {
  return adminValue(QStringLiteral("select \"ID_SOLICITACAO_COMPRA\" from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" "
                                   "where \"NUMERO_SOLICITACAO\" = %1 order by \"ANO_SOLICITACAO\" desc limit 1")
                        .arg(numero));
}

QWidget* widget(Form& form, const QString& name) {
  auto* found = form.findChild<QWidget*>(name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}

}  // namespace zavik::purchasing::testing
