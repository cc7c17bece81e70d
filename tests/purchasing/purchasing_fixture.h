#pragma once
// The user purchase request form on this program's copy of the demo database, opened as
// the screens open it (on a query of one request, or on a new one), as the demo user DEMO
// in company 1, with the demo configuration put back before every test.
#include "forms/forms_fixture.h"

#include "purchasing/solicitacao_compra_usuario.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zavik::purchasing::testing {

using Form = TF_Detalhe_Solicitacao_Compra_Usuario;

class PurchasingTest : public forms::testing::FormsTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // Changes one column of CONFIG_ZAVIK for this test.
  static void config(const QString& column, int value);
  // Runs a statement now and its undo after the test.
  void adminChange(const QString& sql, const QString& undo);

  // Opens the form on request `id` (change mode) or on a new request (null id) with the
  // given origin and mode, runs `whileOpen` once it is shown; the form stays alive for the
  // test afterwards (form()).
  void open(const QVariant& id, const std::function<void(Form&)>& whileOpen, const QString& origem = QStringLiteral("P"),
            session::tModoOperacao modo = session::tModoOperacao::tmInsertUpdate);

  Form& form() { return *form_; }
  db::Query& query() { return *query_; }
  // Closes the open form answering No to the question about unsaved changes, if asked.
  void closeDiscarding();
  // Rows of SOLICITACAO_COMPRA as the database holds them.
  static int requestCount();
  static QString requestId(int numero);

 protected:
  std::unique_ptr<Form> form_;
  QPointer<db::Query> query_;
  QStringList undo_;
};

// The widget of the open form with this object name.
QWidget* widget(Form& form, const QString& name);

}  // namespace zavik::purchasing::testing
