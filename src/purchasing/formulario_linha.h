#pragma once
// What the posting rules of a batch line read of the request form that is saving it: two
// configuration values the form read when it was shown, whether its cost classification
// group is shown, the texts of three of its boxes, its account check and the exit check of
// its commitment box, and the controls a failed rule sends the user back to.
//
// The batch window hands the rules its instance of TF_Detalhe_Solicitacao_Compra_Usuario
// through FormularioSolicitacaoUsuario; the rules know the form only through this.
#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace zavik::purchasing {

class TF_Detalhe_Solicitacao_Compra_Usuario;

// The request form's box that a failed rule names.
enum class CampoFoco {
  Nenhum,
  DBEdit2,                // material
  DBEdit13,               // warehouse
  DBEdit12,               // cost object
  DBEdit14,               // commitment or accounting account
  DBEdit3,                // quantity
  DBEdit11,               // requester
  AdrockDBDateTimeEdit2,  // expected delivery date
};

// The control's name ("DBEdit13"), empty for none.
QString nomeDoCampo(CampoFoco campo);

// What the form's account check left in its Q_ContaContabil (zeros for an unknown account).
struct ContaContabilDaLinha {
  QVariant codigo_conta_contabil;
  qint64 possui_objeto_custo = 0;
  qint64 possui_centro_custo = 0;
};

class FormularioLinha {
 public:
  virtual ~FormularioLinha() = default;

  virtual int Utiliza_Baixa_Solicit_Compra() const = 0;
  virtual int plano_contas_unificado() const = 0;
  // The group box "Classificação Consumo" (cost object and account).
  virtual bool GrupoClassificacaoVisivel() const = 0;
  virtual QString TextoEmpenho() const = 0;     // DBEdit14
  virtual QString TextoSolicitante() const = 0; // DBEdit11
  // AdrockDBDateTimeEdit2: its date (null when empty) and its text as shown.
  virtual QDate PrevisaoEntrega() const = 0;
  virtual QString TextoPrevisaoEntrega() const = 0;

  virtual ContaContabilDaLinha verifica_conta_contabil(double codigo_empenho) = 0;
  // Throws SilentAbort when the commitment is refused (the form has told the user).
  virtual void DBEdit14Exit() = 0;

  // The control to focus after a failed rule; nullptr when it cannot take the focus now.
  virtual QWidget* Controle(CampoFoco campo) const = 0;
};

// The user purchase request form as the batch window holds it.
class FormularioSolicitacaoUsuario : public FormularioLinha {
 public:
  explicit FormularioSolicitacaoUsuario(TF_Detalhe_Solicitacao_Compra_Usuario& form);

  int Utiliza_Baixa_Solicit_Compra() const override;
  int plano_contas_unificado() const override;
  bool GrupoClassificacaoVisivel() const override;
  QString TextoEmpenho() const override;
  QString TextoSolicitante() const override;
  QDate PrevisaoEntrega() const override;
  QString TextoPrevisaoEntrega() const override;
  ContaContabilDaLinha verifica_conta_contabil(double codigo_empenho) override;
  void DBEdit14Exit() override;
  QWidget* Controle(CampoFoco campo) const override;

 private:
  QPointer<TF_Detalhe_Solicitacao_Compra_Usuario> form_;
  TF_Detalhe_Solicitacao_Compra_Usuario& form() const;
};

}  // namespace zavik::purchasing
