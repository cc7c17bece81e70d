/*
 * Adapts the user purchase request form to the FormularioLinha interface that the batch line rules
 * use. Every member reaches the form through form(), which holds it by QPointer and throws
 * std::logic_error once the form has been destroyed. Values are read from the form's fields and
 * widgets at the moment of each call.
 */
#include "purchasing/formulario_linha.h"

#include "purchasing/solicitacao_compra_usuario.h"

#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QGroupBox>

#include <stdexcept>

namespace zavik::purchasing {

// Returns the object name the form gives each control, which matches the enumerator's name; Nenhum
// gives an empty string.
QString nomeDoCampo(CampoFoco campo) {
  switch (campo) {
    case CampoFoco::Nenhum:
      return {};
    case CampoFoco::DBEdit2:
      return QStringLiteral("DBEdit2");
    case CampoFoco::DBEdit13:
      return QStringLiteral("DBEdit13");
    case CampoFoco::DBEdit12:
      return QStringLiteral("DBEdit12");
    case CampoFoco::DBEdit14:
      return QStringLiteral("DBEdit14");
    case CampoFoco::DBEdit3:
      return QStringLiteral("DBEdit3");
    case CampoFoco::DBEdit11:
      return QStringLiteral("DBEdit11");
    case CampoFoco::AdrockDBDateTimeEdit2:
      return QStringLiteral("AdrockDBDateTimeEdit2");
  }
  // Reached only for a value outside the enumerators, which also gives an empty string.
  return {};
}

FormularioSolicitacaoUsuario::FormularioSolicitacaoUsuario(TF_Detalhe_Solicitacao_Compra_Usuario& form) : form_(&form) {}

TF_Detalhe_Solicitacao_Compra_Usuario& FormularioSolicitacaoUsuario::form() const {
  // The batch window releases its request form when it closes; a save after that is a
  // fault of the caller, not a rule that failed.
  if (!form_) throw std::logic_error("the request form of the batch lines was released");
  return *form_;
}

int FormularioSolicitacaoUsuario::Utiliza_Baixa_Solicit_Compra() const { return form().Utiliza_Baixa_Solicit_Compra; }

int FormularioSolicitacaoUsuario::plano_contas_unificado() const { return form().plano_contas_unificado; }

// Visible as the form decides it (hidden for stock lines under the unified chart), whether
// or not the form is on screen.
bool FormularioSolicitacaoUsuario::GrupoClassificacaoVisivel() const { return !form().GroupBox1->isHidden(); }

QString FormularioSolicitacaoUsuario::TextoEmpenho() const { return form().DBEdit14->text(); }

QString FormularioSolicitacaoUsuario::TextoSolicitante() const { return form().DBEdit11->text(); }

QDate FormularioSolicitacaoUsuario::PrevisaoEntrega() const { return form().AdrockDBDateTimeEdit2->date(); }

QString FormularioSolicitacaoUsuario::TextoPrevisaoEntrega() const { return form().AdrockDBDateTimeEdit2->text(); }

// The form's own check runs first and leaves its answer in Q_ContaContabil; this copies the code
// and the two flags from there. A closed or empty query yields the defaults: a null code and both
// flags 0.
ContaContabilDaLinha FormularioSolicitacaoUsuario::verifica_conta_contabil(double codigo_empenho) {
  TF_Detalhe_Solicitacao_Compra_Usuario& f = form();
  f.verifica_conta_contabil(codigo_empenho);
  const db::Query& conta = *f.Q_ContaContabil;
  ContaContabilDaLinha resultado;
  if (!conta.Active() || conta.IsEmpty()) return resultado;
  resultado.codigo_conta_contabil = conta.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
  resultado.possui_objeto_custo = conta.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger();
  resultado.possui_centro_custo = conta.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
  return resultado;
}

void FormularioSolicitacaoUsuario::DBEdit14Exit() { form().DBEdit14Exit(); }

// Maps the field to the form's control and refuses it when the control is disabled or would not be
// visible with the form shown. This way the caller is never handed a control that cannot take
// focus. Nenhum gives nullptr at once.
QWidget* FormularioSolicitacaoUsuario::Controle(CampoFoco campo) const {
  TF_Detalhe_Solicitacao_Compra_Usuario& f = form();
  QWidget* controle = nullptr;
  switch (campo) {
    case CampoFoco::Nenhum:
      return nullptr;
    case CampoFoco::DBEdit2:
      controle = f.DBEdit2;
      break;
    case CampoFoco::DBEdit13:
      controle = f.DBEdit13;
      break;
    case CampoFoco::DBEdit12:
      controle = f.DBEdit12;
      break;
    case CampoFoco::DBEdit14:
      controle = f.DBEdit14;
      break;
    case CampoFoco::DBEdit3:
      controle = f.DBEdit3;
      break;
    case CampoFoco::DBEdit11:
      controle = f.DBEdit11;
      break;
    case CampoFoco::AdrockDBDateTimeEdit2:
      controle = f.AdrockDBDateTimeEdit2;
      break;
  }
  if (!controle || !controle->isEnabled() || !controle->isVisibleTo(&f)) return nullptr;
  return controle;
}

}  // namespace zavik::purchasing
