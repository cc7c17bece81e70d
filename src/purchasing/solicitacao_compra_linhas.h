#pragma once
// The request lines of a batch: Q_SolicitacaoCompra (the batch's rows of
// ZAVIK_MAT.SOLICITACAO_COMPRA, cached updates written through UPD_SolicitacaoCompra) and
// the three events the batch window attaches to it:
//
//   after open    the header date is locked once the batch has lines;
//   after insert  a new line takes its defaults from the batch header;
//   before post   the posting rules: approval workflow of the batch (phase A), the
//                 material (B), its approval state (C), cost object and accounts (D), and
//                 the final checks (E). The first rule that fails shows its message,
//                 sends the user back to the box it names and throws SilentAbort.
//
// The batch header is read from a query whose current record is the batch (the window's
// MainTable, or any query on ZAVIK_MAT.SOLICITACAO_LOTE); the request form that saves the
// line is read through FormularioLinha.
//
// Saves of lines of one batch are serialised: the before-post handler first locks the
// batch row inside the save's transaction, so that the comparison with the batch's first
// line and the insert happen while no other user can add a line to that batch. A user who
// would wait longer than a few seconds gets the server's message instead.
#include "purchasing/formulario_linha.h"

#include "platform/ui/db_controls.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace zavik::db {
class Query;
class UpdateSql;
}  // namespace zavik::db

namespace zavik::purchasing {

class SolicitacaoCompraLinhas : public QObject {
  Q_OBJECT

 public:
  explicit SolicitacaoCompraLinhas(QObject* owner = nullptr);
  ~SolicitacaoCompraLinhas() override;

  // --- components ----------------------------------------------------------------------
  db::Query* Q_SolicitacaoCompra;
  db::UpdateSql* UPD_SolicitacaoCompra;
  db::Query* Q_DadosPrimeiroItemIncluido;
  db::Query* Q_Funcionario;

  // --- what the window hands over ------------------------------------------------------
  // The batch header: a query whose current record is the batch.
  void SetLote(db::Query* lote) { lote_ = lote; }
  db::Query* Lote() const { return lote_; }
  // The request form saving the lines; not owned, must outlive the saves.
  void SetFormulario(FormularioLinha* formulario) { formulario_ = formulario; }
  // The header's date edit, locked while the batch has lines.
  void SetEdtData(ui::DateEdit* edtData) { edtData_ = edtData; }

  // Closes Q_SolicitacaoCompra and opens it on the lines of the header's batch.
  void AbreLinhas();

  // --- events of Q_SolicitacaoCompra ---------------------------------------------------
  void Q_SolicitacaoCompraAfterOpen(db::Query& dataSet);
  void Q_SolicitacaoCompraAfterInsert(db::Query& dataSet);
  void Q_SolicitacaoCompraBeforePost(db::Query& dataSet);

  // The block status of a material (the shape of TEventoMaterialBloqueado).
  void Material_Bloqueado(double codigo_material, bool& vResultado);

  // Whether the last after-open locked the header date.
  bool DataBloqueada() const { return dataBloqueada_; }
  // The box the last failed rule named (Nenhum when the last save passed, or when the
  // rule names none); the window moves the focus there.
  CampoFoco UltimoFoco() const { return ultimoFoco_; }

 private:
  class Regras;

  db::Query& lote() const;
  FormularioLinha& formulario() const;

  QPointer<db::Query> lote_;
  FormularioLinha* formulario_ = nullptr;
  QPointer<ui::DateEdit> edtData_;
  bool dataBloqueada_ = false;
  CampoFoco ultimoFoco_ = CampoFoco::Nenhum;
};

}  // namespace zavik::purchasing
