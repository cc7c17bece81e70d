#pragma once
// A small list screen and its detail forms over the batches of purchase requests
// (ZAVIK_MAT.SOLICITACAO_LOTE) of the session's current company, built on the framework
// as the purchase screens are: the list hands its MainTable to the detail form, which
// edits the list's own current record and saves it inside a transaction.
#include "forms/detail_grid2.h"
#include "forms/detail_grid5.h"
#include "forms/entry_grid5.h"

#include <QStringList>

namespace zavik::db {
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DBEdit;
class DBMemo;
class DataGrid;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::forms::demo {

// The batch fields both detail generations show.
struct LoteControls {
  ui::DBEdit* DBEdit_Descricao = nullptr;   // refuses a description of one or two letters
  ui::DBEdit* DBEdit_Prioridade = nullptr;
  ui::DBMemo* DBMemo_UsoInterno = nullptr;
  int descricaoExits = 0;                   // runs of the description's exit handler
  int usoInternoExits = 0;
};

// Generation 5: the batch with the grid of its requests (ordered by a clicked title, with
// PopupMenu2) and a tool button of its own that clears the internal-use text.
class TF_DemoLoteDetalhe : public TF_DetailGrid5 {
  Q_OBJECT

 public:
  TF_DemoLoteDetalhe(db::DataSource* lotes, QWidget* parent = nullptr);

  LoteControls campos;
  ui::SpeedButton* B_LimpaUso;
  ui::DataGrid* DBGrid_Solicitacoes;
  db::Query* Q_Solicitacoes;
  db::DataSource* DS_Solicitacoes;

  int preparacoes = 0;        // runs of FormShow: one per record prepared
  QList<bool> commits;        // arguments of OnCommit, in order

 protected:
  void FormCreate() override;
  void FormShow() override;

 private:
  void B_LimpaUsoClick();
};

// Generation 2: the same batch fields; counts the calls of its Grava override.
class TF_DemoLoteDetalhe2 : public TF_DetailGrid2 {
  Q_OBJECT

 public:
  TF_DemoLoteDetalhe2(db::DataSource* lotes, QWidget* parent = nullptr);

  LoteControls campos;
  int gravacoes = 0;  // calls of Grava, wherever they came from
  int preparacoes = 0;

  void Grava() override;

 protected:
  void FormCreate() override;
  void FormShow() override;
};

// The list of the current company's batches the user may see.
class TF_DemoLotes : public TF_EntryGrid5 {
  Q_OBJECT

 public:
  explicit TF_DemoLotes(QWidget* parent = nullptr);
  ~TF_DemoLotes() override;

  ui::DataGrid* DBGrid1;
  TF_DemoLoteDetalhe* F_DemoLoteDetalhe = nullptr;

  // Statement lines of MainTable.
  static QStringList statement();

  int novos = 0;      // runs of B_NovoClick
  int alteracoes = 0;  // runs of B_AlteraClick
  int exclusoes = 0;   // runs of B_ExcluiClick

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void B_NovoClick() override;
  void B_AlteraClick() override;
  void B_ExcluiClick() override;
  void B_LocalizaClick() override;
};

}  // namespace zavik::forms::demo
