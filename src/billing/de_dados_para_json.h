#pragma once
// UDeDadosParaJSON: how the columns of an ERP dataset become the fields of the JSON documents
// of the bank-slip registration API (PlugBoleto): a mapping class and five mapping tables
// that live from the library's load to its unload. The routine that walks a dataset and
// writes the JSON is not here; the tables fix the field names, their order and JSON types.
#include <QString>

#include <memory>
#include <vector>

namespace zavik::billing {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
 public:
  // Dataset column first, then the type, then the API field's name.
  TDeDadosParaJSON(const QString& nomeColunaDataSet, TJSONTipoCampo tipo, const QString& nomeColunaAPI);

  const QString& NomeColunaDataSet() const { return nomeColunaDataSet_; }
  void SetNomeColunaDataSet(const QString& nome) { nomeColunaDataSet_ = nome; }
  const QString& NomeColunaAPI() const { return nomeColunaAPI_; }
  void SetNomeColunaAPI(const QString& nome) { nomeColunaAPI_ = nome; }
  TJSONTipoCampo TipoDoCampoJSON() const { return tipo_; }
  void SetTipoDoCampoJSON(TJSONTipoCampo tipo) { tipo_ = tipo; }

 private:
  QString nomeColunaDataSet_;
  QString nomeColunaAPI_;
  TJSONTipoCampo tipo_;
};

// A string list whose entries own their mapping, in the order they were added. Keys are
// matched without regard to case, as the lists the tables were made of matched them.
class MappingTable {
 public:
  void Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping);
  int Count() const { return static_cast<int>(entries_.size()); }
  const QString& Strings(int index) const { return entries_.at(index).key; }
  TDeDadosParaJSON* Objects(int index) const { return entries_.at(index).mapping.get(); }
  // The first entry with the key; -1 when none has it.
  int IndexOf(const QString& key) const;
  // The mapping of the first entry with the key; nullptr when none has it.
  TDeDadosParaJSON* Find(const QString& key) const;
  // Frees every owned mapping and empties the list.
  void Clear();

 private:
  struct Entry {
    QString key;
    std::unique_ptr<TDeDadosParaJSON> mapping;
  };
  std::vector<Entry> entries_;
};

// The five tables; null before the module is initialised and after it is finalised.
extern MappingTable* MapeamentoTitulo;
extern MappingTable* MapeamentoImpressao;
extern MappingTable* MapeamentoCedente;
extern MappingTable* MapeamentoConta;
extern MappingTable* MapeamentoConvenio;

// Load and unload of the module, counted: the tables are built by the first initialisation
// and freed by the finalisation that balances it. The library runs them at load and unload;
// linking this module into a program runs them at its start and exit as well.
void InicializarDeDadosParaJSON();
void FinalizarDeDadosParaJSON();

}  // namespace zavik::billing
