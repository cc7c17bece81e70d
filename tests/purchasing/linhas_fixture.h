#pragma once
// A batch of its own for each test, its header read by a query on ZAVIK_MAT.SOLICITACAO_LOTE
// (as the batch window hands over its MainTable), the request lines component on it and
// the user purchase request form saving the lines, as the batch window will use them.
#include "purchasing_fixture.h"

#include "purchasing/formulario_linha.h"
#include "purchasing/solicitacao_compra_linhas.h"

#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace zavik::purchasing::testing {

// The header of a batch the test makes.
struct Cabecalho {
  int empresa = 1;
  int tipo = 1;  // 1 stock, 2 direct application
  QVariant almoxarifado = 101;
  QVariant funcionario = 1;
  int diasAtras = 2;  // the batch date, counted back from today
};

class LinhasTest : public PurchasingTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A new batch, its header query and the lines component (replacing the previous ones).
  void novoLote(const Cabecalho& cabecalho);
  // A line stored directly, as an earlier save would have left it.
  void linhaGravada(int material, int tipo, const QVariant& objetoCusto = QVariant());
  // Turns the approval workflow of a company off (or on) for this test.
  void alcadas(int empresa, int ativo);

  // Opens the request form on a new line of the batch (or the current line, `alterar`),
  // runs `whileOpen` and closes the form, discarding what was not saved.
  void abreLinha(const std::function<void(Form&)>& whileOpen, bool alterar = false);
  // Clicks "Grava" with the focus in a box whose exit check cannot interfere; true when
  // the form closed (the line was saved).
  bool grava(Form& form);
  void fechaDescartando(Form& form);

  // Rows of the batch as the database holds them.
  int linhasNoBanco() const;
  QString valorNoBanco(const QString& coluna) const;  // of the batch's newest line
  QString nomeDoFoco() const;

  int loteId() const { return loteId_; }
  QDate dataLote() const { return dataLote_; }
  db::Query& cabecalho() { return *cabecalho_; }
  SolicitacaoCompraLinhas& linhas() { return *linhas_; }

  // Line fields as the request form's checks fill them when the user types the material:
  // codes and names of family and group, the material's name.
  static void material(Form& form, int codigo);
  static void campos(Form& form, std::initializer_list<std::pair<const char*, QVariant>> valores);

 protected:
  int loteId_ = 0;
  QDate dataLote_;
  std::unique_ptr<db::Query> cabecalho_;
  std::unique_ptr<SolicitacaoCompraLinhas> linhas_;
  std::unique_ptr<Form> formLinha_;
  std::unique_ptr<FormularioSolicitacaoUsuario> formulario_;
};

}  // namespace zavik::purchasing::testing
