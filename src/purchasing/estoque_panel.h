#pragma once
// The stock and consumption panel of the user purchase request form (GrupoEstoque): what
// the material has in stock in the request's warehouse, what was consumed, what is
// already requested or on order and the last purchase price, nine read-only texts in
// three sections. The button beside "Solicitações Pendentes" opens the list of those
// requests; the panel stays enabled (only its texts are read-only) so that the button can
// be clicked.
#include <QDateTime>
#include <QGroupBox>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace zavik::db {
class Query;
}

namespace zavik::purchasing {

// The request the figures are about.
struct EstoqueRequest {
  double codigoMaterial = 0;
  double codigoAlmoxarifado = 0;  // 0: the material's own warehouse
  double codigoEmpresa = 0;
  QDateTime data;                 // the request date
  QVariant anoSolicitacao;        // the request itself is left out of the pending quantity
  QVariant numeroSolicitacao;
};

class EstoquePanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit EstoquePanel(QWidget* parent = nullptr);

  // Reads the figures for the request (all zeros for no material) and shows the pending
  // requests button only when something is pending.
  void Atualiza(const EstoqueRequest& request);

  static QStringList statement();

  // In the order of the statement's columns.
  QLabel* stEstoqueInicial;
  QLabel* stEstoqueMinimo;
  QLabel* stEstoqueMaximo;
  QLabel* stConsumoAtual;
  QLabel* stConsumoAnterior;
  QLabel* stConsumoTrimestral;
  QLabel* stSolicitacoesPendentes;
  QLabel* stOrdensPendentes;
  QLabel* stPrecoUltimaCompra;
  QToolButton* B_SolicitacoesPendentes;
  db::Query* Q_Estoque;

  std::array<QLabel*, 9> texts() const;

 Q_SIGNALS:
  void pendingRequestsClicked();

 private:
  void build();
  void retranslateUi();

  QGroupBox* estoqueBox_;
  QGroupBox* consumoBox_;
  QGroupBox* pendentesBox_;
  std::array<QLabel*, 9> captions_{};
};

}  // namespace zavik::purchasing
