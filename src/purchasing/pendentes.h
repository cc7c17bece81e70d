#pragma once
// TF_SolicitacoesPendentes: the read-only window "Solicitações Pendentes" that lists the
// requests of one material still pending up to a date (requested and approved, not yet
// bought or written off), with their pending quantity and its total. The stock panel of
// the user purchase request form opens it for the request being edited:
//
//   auto* view = forms::createForm<TF_SolicitacoesPendentes>(this);
//   view->atualiza_Grid(material, empresa, almoxarifado, data, ano, numero);
//   view->exec();
//
// Which requests count depends on CONFIG_ZAVIK.UTILIZA_BAIXA_SOLICIT_COMPRA, read by the
// statement itself: with write-off each request shows what is left after its write-off
// up to the base date; without it the requests whose purchase process has no order yet,
// the request being edited left out.
#include "forms/base_forms.h"

#include <QDateTime>
#include <QStringList>

namespace zavik::db {
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
}

namespace zavik::purchasing {

class TF_SolicitacoesPendentes : public forms::TF_Consult_Form5 {
  Q_OBJECT

 public:
  explicit TF_SolicitacoesPendentes(QWidget* parent = nullptr);

  // Reloads the list: 0 as company or warehouse means every one; only the date part of
  // the base date counts.
  void atualiza_Grid(double p_codigo_material, double p_codigo_empresa, double p_codigo_almoxarifado,
                     const QDateTime& p_data_base, double p_ano_solicitacao, double p_numero_solicitacao);

  static QStringList statement();

  ui::DataGrid* cxGrid1;
  db::Query* Q_SolicitacoesPendentes;
  db::DataSource* DS_SolicitacoesPendentes;

 private:
  void retranslateUi();
  void Q_SolicitacoesPendentesAfterOpen();
};

}  // namespace zavik::purchasing
