#pragma once
// The accounting inconsistencies that the server recorded for a failed online posting of
// this session: a grid with their count, and a report printed straight to the printer.
// The error presenter creates it for one posting error and releases it right after.
#include "forms/base_forms.h"

#include <QString>

#include <memory>

class QPrinter;

namespace zavik::db {
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::report {
class DataPipeline;
class Label;
class Report;
}  // namespace zavik::report
namespace zavik::ui {
class DataGrid;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::forms {

class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
  Q_OBJECT

 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  ui::SpeedButton* B_Imprime;
  db::Query* Q_Inconsistencia;  // opened when the form is created
  db::DataSource* DS_Inconsistencia;
  ui::DataGrid* cxGrid1;
  ui::DataGrid* cxGrid1DBTableView1;  // the grid's one view: the grid itself

  std::unique_ptr<report::Report> Relatorio;
  std::unique_ptr<report::DataPipeline> Q_Relatorio;  // over DS_Inconsistencia
  report::Label* pplbEmpresa = nullptr;
  report::Label* pplbPeriodo = nullptr;

  QString sEmpresaContabil;
  QString sPeriodoContabil;

  // The printer B_Imprime prints on; none: the system's default printer. Not owned.
  QPrinter* Printer = nullptr;

  void B_ImprimeClick();
  void RelatorioBeforePrint();

 protected:
  void FormCreate() override;
  void FormShow() override;

 private:
  void buildGrid();
  void buildReport();
};

}  // namespace zavik::forms
