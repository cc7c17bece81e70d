/*
 * Builds and frees the five global mapping tables from constant rows. The title table maps each
 * dataset column to an API field and a JSON type, and the print table holds a single integer
 * entry. The three registration tables key each entry by its API field and leave the mapping's
 * column and API names empty. A counter lets repeated initialise and finalise pairs share one set
 * of tables, and a static object here calls them during static initialisation and destruction.
 * MappingTable owns its mappings through unique_ptr, so clearing or deleting a table frees them.
 */
#include "billing/de_dados_para_json.h"

#include <initializer_list>

namespace zavik::billing {

// Plain pointers, so that the counted finalise decides when the tables die: each is allocated with
// new and released through freeTable.
MappingTable* MapeamentoTitulo = nullptr;
MappingTable* MapeamentoImpressao = nullptr;
MappingTable* MapeamentoCedente = nullptr;
MappingTable* MapeamentoConta = nullptr;
MappingTable* MapeamentoConvenio = nullptr;

TDeDadosParaJSON::TDeDadosParaJSON(const QString& nomeColunaDataSet, TJSONTipoCampo tipo, const QString& nomeColunaAPI)
    : nomeColunaDataSet_(nomeColunaDataSet), nomeColunaAPI_(nomeColunaAPI), tipo_(tipo) {}

// Duplicate keys are kept in insertion order, and IndexOf and Find only ever reach the first of
// them.
void MappingTable::Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping) {
  entries_.push_back({key, std::move(mapping)});
}

// Linear scan that ignores case: IndexOf("cep") finds the "CEP" row. An empty key matches only the
// rows whose key is empty.
int MappingTable::IndexOf(const QString& key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

TDeDadosParaJSON* MappingTable::Find(const QString& key) const {
  const int index = IndexOf(key);
  // The returned pointer does not own the mapping; it stays valid until Clear runs or the table is
  // deleted.
  return index < 0 ? nullptr : Objects(index);
}

// Destroying the entries releases each unique_ptr, so any pointer obtained earlier from Find or
// Objects dangles afterwards.
void MappingTable::Clear() { entries_.clear(); }

namespace {

// One title field: the column is the lookup key and also the name stored in the mapping, next to
// the API field and its JSON type.
struct Row {
  const char* column;  // the dataset column, also the key; empty for a field no column feeds
  const char* api;
  TJSONTipoCampo type;
};

// The title and payer fields, in the order the API document lists them.
const Row kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
    {"hibrido", "hibrido", tpBoolean},
};

// A registration field has no dataset column, so its API name serves as the key.
struct RegistrationRow {
  const char* api;
  TJSONTipoCampo type;
};

const RegistrationRow kCedente[] = {
    {"CedenteRazaoSocial", tpString},         {"CedenteNomeFantasia", tpString},       {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},  {"CedenteEnderecoNumero", tpString},     {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},      {"CedenteEnderecoCEP", tpString},        {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},            {"CedenteEmail", tpString},
};

const RegistrationRow kConta[] = {
    {"ContaCodigoBanco", tpString},          {"ContaAgencia", tpString},   {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString},               {"ContaNumeroDV", tpString},  {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString},   {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},      {"ContaImpressaoAtualizada", tpBoolean},
};

const RegistrationRow kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// The registration tables are keyed by the API field; their mappings carry only the type,
// the registration data being filled from outside the dataset.
template <size_t N>
MappingTable* registrationTable(const RegistrationRow (&rows)[N]) {
  // The new table belongs to the caller; initialisation stores it in a global, and freeTable later
  // deletes it.
  auto* table = new MappingTable;
  for (const RegistrationRow& row : rows)
    table->Add(QString::fromLatin1(row.api), std::make_unique<TDeDadosParaJSON>(QString(), row.type, QString()));
  return table;
}

// The number of initialisations not yet balanced by a finalisation; only the change from 0 to 1
// builds the tables and only the change from 1 to 0 frees them.
int initialisations = 0;

// The pointer is taken by reference so that the global itself becomes null after the delete; a
// second call on the same global then returns at once.
void freeTable(MappingTable*& table) {
  if (!table) return;
  table->Clear();
  delete table;
  table = nullptr;
}

// Builds the tables when the program or library that links this module starts and frees
// them when it ends; explicit calls only move the counter.
struct ModuleLifetime {
  ModuleLifetime() { InicializarDeDadosParaJSON(); }
  ~ModuleLifetime() { FinalizarDeDadosParaJSON(); }
} moduleLifetime;

}  // namespace

void InicializarDeDadosParaJSON() {
  // Post-increment: the first call sees 0, raises the counter to 1 and goes on to build. A later
  // call, for example with the counter at 1, raises it to 2 and returns.
  if (initialisations++ > 0) return;
  MapeamentoTitulo = new MappingTable;
  // Each row is keyed by its column. Every row with an empty column therefore shares the empty
  // key, and Find("") returns only the first of them (TituloCodDesconto); the other empty-key rows
  // are reached by index alone.
  for (const Row& row : kTitulo)
    MapeamentoTitulo->Add(QString::fromLatin1(row.column), std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(row.column), row.type,
                                                                                           QString::fromLatin1(row.api)));
  MapeamentoImpressao = new MappingTable;
  // The print table has a single entry, read as an integer and written as TipoImpressao.
  MapeamentoImpressao->Add(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                           std::make_unique<TDeDadosParaJSON>(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), tpInteger,
                                                              QStringLiteral("TipoImpressao")));
  MapeamentoCedente = registrationTable(kCedente);
  MapeamentoConta = registrationTable(kConta);
  MapeamentoConvenio = registrationTable(kConvenio);
}

void FinalizarDeDadosParaJSON() {
  // With the counter already at 0 nothing happens, so the counter never goes below zero. Otherwise
  // it is decremented, and only reaching 0 frees. With two initialisations the first finalise
  // leaves 1 and returns, and the second reaches 0 and frees all five tables.
  if (initialisations == 0 || --initialisations > 0) return;
  // Iterates over the globals' addresses so that freeTable can null each of them in place.
  for (MappingTable** table : {&MapeamentoTitulo, &MapeamentoImpressao, &MapeamentoCedente, &MapeamentoConta, &MapeamentoConvenio})
    freeTable(*table);
}

}  // namespace zavik::billing
