// The mapping tables of the slip registration API: their entries in order, their lookups,
// and their life from the module's initialisation to its finalisation.
#include "billing/de_dados_para_json.h"

#include <gtest/gtest.h>

namespace zavik::billing {
namespace {

// Checks the title table against fixed counts: 59 entries, 26 of them with an empty dataset
// column, and each entry's key equal to its own mapping's dataset column, so the key list and the
// mapping objects cannot drift apart.
TEST(DeDadosParaJSON, TablesHoldEveryEntryInOrder) {
  // ASSERT stops the test here, so the loop below never dereferences a null table.
  ASSERT_NE(MapeamentoTitulo, nullptr);  // built when the program started
  EXPECT_EQ(MapeamentoTitulo->Count(), 59);
  int empty = 0;
  for (int i = 0; i < MapeamentoTitulo->Count(); ++i) {
    const TDeDadosParaJSON* mapping = MapeamentoTitulo->Objects(i);
    EXPECT_EQ(MapeamentoTitulo->Strings(i), mapping->NomeColunaDataSet()) << i;
    EXPECT_FALSE(mapping->NomeColunaAPI().isEmpty()) << i;
    // An entry with an empty dataset column still needs a non-empty API name (checked just above);
    // the count pins how many such entries exist.
    if (mapping->NomeColunaDataSet().isEmpty()) ++empty;
  }
  EXPECT_EQ(empty, 26);
  EXPECT_EQ(MapeamentoTitulo->Objects(0)->NomeColunaAPI(), QStringLiteral("TituloLocalPagamento"));
  EXPECT_EQ(MapeamentoTitulo->Objects(25)->NomeColunaAPI(), QStringLiteral("TituloCodDesconto"));
  EXPECT_EQ(MapeamentoTitulo->Objects(37)->NomeColunaAPI(), QStringLiteral("titulocodprotesto"));
  // Index 58 is the last of the 59 entries, and its key is lower case, which the lookup test
  // relies on.
  EXPECT_EQ(MapeamentoTitulo->Strings(58), QStringLiteral("hibrido"));

  // ASSERT on the size keeps the reads at index 0 below in range.
  ASSERT_EQ(MapeamentoImpressao->Count(), 1);
  EXPECT_EQ(MapeamentoImpressao->Strings(0), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
  EXPECT_EQ(MapeamentoImpressao->Objects(0)->NomeColunaDataSet(), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
  EXPECT_EQ(MapeamentoImpressao->Objects(0)->NomeColunaAPI(), QStringLiteral("TipoImpressao"));
  EXPECT_EQ(MapeamentoImpressao->Objects(0)->TipoDoCampoJSON(), tpInteger);

  // The registration tables are checked only by size and by a few keys at fixed positions; the
  // test after next shows their mapping objects carry no names.
  EXPECT_EQ(MapeamentoCedente->Count(), 11);
  EXPECT_EQ(MapeamentoConta->Count(), 10);
  EXPECT_EQ(MapeamentoConvenio->Count(), 15);
  EXPECT_EQ(MapeamentoCedente->Strings(0), QStringLiteral("CedenteRazaoSocial"));
  EXPECT_EQ(MapeamentoCedente->Strings(10), QStringLiteral("CedenteEmail"));
  EXPECT_EQ(MapeamentoConta->Strings(8), QStringLiteral("ContaValidacaoAtiva"));
  // Position 8 of the Convenio table holds the bare key "Conta", not a Convenio-prefixed one.
  EXPECT_EQ(MapeamentoConvenio->Strings(8), QStringLiteral("Conta"));
  EXPECT_EQ(MapeamentoConvenio->Strings(14), QStringLiteral("ConvenioNossoNumeroBanco"));
}

// Find returns nullptr for an unknown key and the first match when several entries share a key;
// IndexOf ignores case, so "valor" and "VALOR" land on the same entry.
TEST(DeDadosParaJSON, LookupsOfTheEdgeCases) {
  const TDeDadosParaJSON* valor = MapeamentoTitulo->Find(QStringLiteral("VALOR"));
  ASSERT_NE(valor, nullptr);
  EXPECT_EQ(valor->NomeColunaAPI(), QStringLiteral("TituloValor"));
  EXPECT_EQ(valor->TipoDoCampoJSON(), tpMoney);
  const TDeDadosParaJSON* hibrido = MapeamentoTitulo->Find(QStringLiteral("hibrido"));
  ASSERT_NE(hibrido, nullptr);
  EXPECT_EQ(hibrido->NomeColunaAPI(), QStringLiteral("hibrido"));
  EXPECT_EQ(hibrido->TipoDoCampoJSON(), tpBoolean);
  EXPECT_EQ(MapeamentoTitulo->IndexOf(QStringLiteral("valor")), MapeamentoTitulo->IndexOf(QStringLiteral("VALOR")));
  EXPECT_EQ(MapeamentoTitulo->Find(QStringLiteral("NAO_EXISTE")), nullptr);
  // The first entry without a column is the first discount code.
  EXPECT_EQ(MapeamentoTitulo->Find(QString())->NomeColunaAPI(), QStringLiteral("TituloCodDesconto"));

  // Each row names a table, a key and the JSON type that table must give the key; the table
  // pointers are read at run time, after initialisation has built them.
  struct Typed {
    MappingTable* table;
    const char* key;
    TJSONTipoCampo type;
  } typed[] = {
      {MapeamentoConta, "ContaImpressaoAtualizada", tpBoolean},  {MapeamentoConta, "ContaCodigoEmpresa", tpString},
      {MapeamentoConvenio, "ConvenioReiniciarDiariamente", tpBoolean}, {MapeamentoConvenio, "ConvenioUtilizaVan", tpBoolean},
      {MapeamentoConvenio, "ConvenioDensidaDeRemessa", tpInteger}, {MapeamentoConvenio, "ConvenioApiSecret", tpString},
      {MapeamentoCedente, "CedenteEnderecoCidadeIBGE", tpString},
  };
  for (const Typed& t : typed) {
    const TDeDadosParaJSON* mapping = t.table->Find(QString::fromLatin1(t.key));
    // ASSERT ends the test at the first missing key, so the type check below never dereferences
    // null.
    ASSERT_NE(mapping, nullptr) << t.key;
    EXPECT_EQ(mapping->TipoDoCampoJSON(), t.type) << t.key;
  }
}

// The three registration tables carry types only: both names of every mapping are empty, so the
// table's key is the only thing that identifies the field.
TEST(DeDadosParaJSON, RegistrationMappingsCarryOnlyTheirType) {
  for (MappingTable* table : {MapeamentoCedente, MapeamentoConta, MapeamentoConvenio})
    for (int i = 0; i < table->Count(); ++i) {
      EXPECT_TRUE(table->Objects(i)->NomeColunaDataSet().isEmpty()) << table->Strings(i).toStdString();
      EXPECT_TRUE(table->Objects(i)->NomeColunaAPI().isEmpty()) << table->Strings(i).toStdString();
    }
}

// The constructor takes the dataset column, then the JSON type, then the API name; each setter
// changes only its own property.
TEST(DeDadosParaJSON, MappingIsBuiltColumnTypeApiAndSetPropertyByProperty) {
  TDeDadosParaJSON mapping(QStringLiteral("COLUNA"), tpDate, QStringLiteral("Campo"));
  EXPECT_EQ(mapping.NomeColunaDataSet(), QStringLiteral("COLUNA"));
  EXPECT_EQ(mapping.TipoDoCampoJSON(), tpDate);
  EXPECT_EQ(mapping.NomeColunaAPI(), QStringLiteral("Campo"));
  mapping.SetNomeColunaDataSet(QStringLiteral("OUTRA"));
  mapping.SetTipoDoCampoJSON(tpDateTime);
  mapping.SetNomeColunaAPI(QStringLiteral("OutroCampo"));
  EXPECT_EQ(mapping.NomeColunaDataSet(), QStringLiteral("OUTRA"));
  EXPECT_EQ(mapping.TipoDoCampoJSON(), tpDateTime);
  EXPECT_EQ(mapping.NomeColunaAPI(), QStringLiteral("OutroCampo"));
  // Pins the numeric values of the enum (tpString 0, tpMoney 6), so code that stores or compares
  // the types as integers keeps its meaning.
  EXPECT_EQ(static_cast<int>(tpString), 0);
  EXPECT_EQ(static_cast<int>(tpMoney), 6);
}

// Initialisation is reference counted: every Inicializar needs a matching Finalizar, and the
// tables are freed and their pointers set to null only when the count returns to zero.
TEST(DeDadosParaJSON, InitialisationIsCountedAndFinalisationFreesEveryTable) {
  MappingTable* before = MapeamentoTitulo;
  // The count goes from 1 (the program's own load) to 2; no new tables are built, so the pointer
  // stays the same.
  InicializarDeDadosParaJSON();  // a second load: the same tables
  EXPECT_EQ(MapeamentoTitulo, before);
  FinalizarDeDadosParaJSON();
  EXPECT_EQ(MapeamentoTitulo, before);  // the program's own load still holds them

  // The count drops from 1 to 0, so every one of the five tables is freed and its pointer nulled.
  FinalizarDeDadosParaJSON();  // the unload
  EXPECT_EQ(MapeamentoTitulo, nullptr);
  EXPECT_EQ(MapeamentoImpressao, nullptr);
  EXPECT_EQ(MapeamentoCedente, nullptr);
  EXPECT_EQ(MapeamentoConta, nullptr);
  EXPECT_EQ(MapeamentoConvenio, nullptr);
  // A call at count zero must be tolerated; the Inicializar below still has to rebuild the tables.
  FinalizarDeDadosParaJSON();  // nothing left to free: nothing happens

  // Restores the program's load so later tests in the same process find the tables; a Count of 59
  // shows they come back with the same content.
  InicializarDeDadosParaJSON();  // loaded again, for the rest of the program
  ASSERT_NE(MapeamentoTitulo, nullptr);
  EXPECT_EQ(MapeamentoTitulo->Count(), 59);
}

}  // namespace
}  // namespace zavik::billing
