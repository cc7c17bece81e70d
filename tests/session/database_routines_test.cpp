// The database utility routines against the demo database, as the demo user DEMO: the
// statements they send, what they return, and their null and error paths.
#include "session_fixture.h"

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "session/database_routines.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zavik::session::testing {
namespace {

using db::TraceRecorder;

// Zero and negative codes are expected to give the all-companies text with no statement traced at
// all.
TEST_F(ShellTest, NomeEmpresaAnswersAllCompaniesWithoutAskingTheServer) {
  for (double code : {0.0, -1.0, -42.5}) {
    TraceRecorder trace;
    EXPECT_EQ(NomeEmpresa(code), "<Todas>");
    EXPECT_TRUE(trace.Entries().isEmpty()) << code;
  }
}

TEST_F(ShellTest, NomeEmpresaGivesTheNameInCapitalsOrNothing) {
  // Raw SQL on the same session, inside the test's transaction, so NomeEmpresa sees the new name
  // and the rollback removes it.
  hostExec("update \"ZAVIK_FIS\".\"EMPRESA\" set \"RAZAO_SOCIAL\" = 'Metalúrgica Zavik S.A.' "
           "where \"CODIGO_EMPRESA\" = 1");
  TraceRecorder trace;
  // Upper-casing covers accented letters too, as the Ú shows.
  EXPECT_EQ(NomeEmpresa(1), "METALÚRGICA ZAVIK S.A.");
  EXPECT_EQ(sentTexts(trace),
            QStringList{"select RAZAO_SOCIAL NOME from ZAVIK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa\n"});
  // An unknown code gives an empty string rather than an error.
  EXPECT_EQ(NomeEmpresa(999), "");
}

TEST_F(ShellTest, UsuarioAtualIsTheLoginInCapitals) {
  TraceRecorder trace;
  EXPECT_EQ(UsuarioAtual(), "DEMO");
  EXPECT_EQ(sentTexts(trace), QStringList{"select user \"USER\" from dual\n"});
}

// The key is always bound as :1; an extra condition goes on a second line in parentheses. With
// "CODIGO_EMPRESA > 3" no row can match key 3, so the result is an invalid QVariant.
TEST_F(ShellTest, BuscaValorSendsOneLineWithoutConditionAndTwoWithOne) {
  {
    TraceRecorder trace;
    EXPECT_EQ(BuscaValor("ZAVIK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 3).toString(),
              "ZAVIK AGROINDUSTRIAL LTDA");
    EXPECT_EQ(sentTexts(trace),
              QStringList{"SELECT RAZAO_SOCIAL FROM ZAVIK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\n"});
  }
  {
    TraceRecorder trace;
    EXPECT_FALSE(BuscaValor("ZAVIK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "CODIGO_EMPRESA > 3", 3)
                     .isValid());
    EXPECT_EQ(sentTexts(trace), QStringList{"SELECT RAZAO_SOCIAL FROM ZAVIK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\n"
                                            "AND (CODIGO_EMPRESA > 3)\n"});
  }
}

// The key 101.0 is sent as the text "101" under the name "1", yet the result keeps the column's
// numeric type and comes back as a Double.
TEST_F(ShellTest, BuscaValorBindsItsKeyAsTextAndReturnsTheColumnWithItsType) {
  TraceRecorder trace;
  const QVariant value = BuscaValor("ZAVIK_MAT.ALMOXARIFADO", "CODIGO_EMPRESA", "CODIGO_ALMOXARIFADO", "", 101.0);
  ASSERT_EQ(trace.Entries().size(), 1);
  const auto& parameter = trace.Entries().first().parameters.value(0);
  EXPECT_EQ(parameter.name, "1");
  EXPECT_EQ(parameter.type, db::DataType::String);
  EXPECT_EQ(parameter.value.toString(), "101");
  EXPECT_EQ(value.typeId(), QMetaType::Double);
  EXPECT_EQ(value.toDouble(), 1.0);
}

// The column name goes into the statement text as given, so a column that does not exist fails on
// the server with a DatabaseError.
TEST_F(ShellTest, BuscaConfiguracaoReadsTheOneRowByColumnName) {
  TraceRecorder trace;
  EXPECT_EQ(BuscaConfiguracao("plano_contas_unificado").toInt(), 1);
  EXPECT_EQ(sentTexts(trace), QStringList{"SELECT plano_contas_unificado FROM ZAVIK.CONFIG_ZAVIK\n"});
  EXPECT_THROW(BuscaConfiguracao("COLUNA_QUE_NAO_EXISTE"), db::DatabaseError);
}

TEST_F(ShellTest, EmpresaAtualFollowsTheSessionCompany) {
  EXPECT_EQ(EmpresaAtual(), 1);  // DEMO's default company
  // Sets the session company by calling the server function directly, so EmpresaAtual must read it
  // back from the server.
  hostExec("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(3)");
  TraceRecorder trace;
  EXPECT_EQ(EmpresaAtual(), 3);
  EXPECT_EQ(sentTexts(trace), QStringList{"select ZAVIK.PKG_ZAVIK.Get_Empresa EMPRESA from dual\n"});
  // Clearing the company again leaves later tests with DEMO's default of 1.
  hostExec("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(null)");
}

// Both calls draw from the same sequence, so the second value is the first plus one. The spaces
// around the name are removed both in the statement and in the error message.
TEST_F(ShellTest, ProximoValorSequenceTrimsTheNameAndNamesItInItsError) {
  TraceRecorder trace;
  const double first = ProximoValorSequence("  ZAVIK_MAT.SQ_SOLICITACAO_LOTE ");
  EXPECT_EQ(ProximoValorSequence("ZAVIK_MAT.SQ_SOLICITACAO_LOTE"), first + 1);
  EXPECT_EQ(sentTexts(trace).first(), "SELECT ZAVIK_MAT.SQ_SOLICITACAO_LOTE.NEXTVAL SEQUENCIAL FROM DUAL\n");
  try {
    ProximoValorSequence(" ZAVIK_MAT.SQ_NAO_EXISTE  ");
    FAIL() << "an unknown sequence must raise";
  } catch (const db::DatabaseError& error) {
    EXPECT_EQ(error.message(), "Sequence ZAVIK_MAT.SQ_NAO_EXISTE não existe!");
  }
}

TEST_F(ShellTest, DataHoraServidorIsTheServerClock) {
  TraceRecorder trace;
  const QDateTime server = DataHoraServidor();
  // An absolute difference, since the server clock may run ahead of the local one or behind it.
  EXPECT_LE(std::abs(server.secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_EQ(sentTexts(trace), QStringList{"SELECT SYSDATE \"Data\" FROM DUAL\n"});
}

// Two of the three rows carry the *BDE* prefix. They come out ordered by N_VALUE, so DEFAULT
// COMPANY (1) comes before LANGUAGE (2), each as NAME=C_VALUE without the prefix and ending in
// CRLF. The old text in parametros is replaced, not appended to.
TEST_F(ShellTest, LeParametrosSessaoConsumesTheHandOverRowsInOrder) {
  hostExec("insert into \"ZAVIK\".\"ZAVIK_SESSION\" (\"NAME\", \"C_VALUE\", \"N_VALUE\") values "
           "('*BDE*LANGUAGE', '2', 2), ('*BDE*DEFAULT COMPANY', '3', 1), ('OUTRA', 'x', 0)");
  TraceRecorder trace;
  QString parametros = "antigo";
  LeParametrosSessao(parametros);
  EXPECT_EQ(parametros, "DEFAULT COMPANY=3\r\nLANGUAGE=2\r\n");
  EXPECT_EQ(sentTexts(trace),
            (QStringList{"select * from zavik.zavik_session where name like '*BDE*%' order by n_value\n",
                         "delete zavik.zavik_session where name like '*BDE*%'\n"}));
  // The prefixed rows are consumed, while the unprefixed OUTRA row is left in place.
  EXPECT_EQ(hostValue("select count(*) from \"ZAVIK\".\"ZAVIK_SESSION\" where \"NAME\" like '*BDE*%'"), "0");
  EXPECT_EQ(hostValue("select count(*) from \"ZAVIK\".\"ZAVIK_SESSION\""), "1");

  // With no prefixed rows left the result is empty, yet both the select and the delete are still
  // sent.
  TraceRecorder second;
  LeParametrosSessao(parametros);
  EXPECT_EQ(parametros, "");
  EXPECT_EQ(sentTexts(second).size(), 2) << "the delete runs even without rows";
}

// The newest history entry decides the state, even against the situation; only with no history
// does the situation decide. An unknown material is not blocked.
TEST_F(ShellTest, MaterialBloqueadoTakesTheNewestHistoryOverTheSituation) {
  const struct {
    double material;
    bool blocked;
    const char* why;
  } cases[] = {
      {10005, true, "newest history entry blocks, situation does not"},
      {10006, false, "situation blocks, newest history entry does not"},
      {10007, true, "no history, situation blocks"},
      {10001, false, "ordinary material"},
      {99999, false, "no such material"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaterialBloqueado(c.material), c.blocked) << c.why;

  TraceRecorder trace;
  MaterialBloqueado(10005);
  ASSERT_EQ(trace.Entries().size(), 1);
  // One statement of ten newlines, with a single bound value reused wherever it is needed.
  EXPECT_EQ(trace.Entries().first().text.count('\n'), 10);
  EXPECT_EQ(trace.Entries().first().parameters.size(), 1) << "one value for the three occurrences";
}

// Builds an 8x4 PNG in memory, stores it in company 1 through PostgreSQL's decode(..., 'hex'), and
// reads it back for the session's current company, which is 1 by default.
TEST_F(ShellTest, LogotipoEmpresaGivesAPictureOrNothing) {
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  hostExec("update \"ZAVIK_FIS\".\"EMPRESA\" set \"LOGOTIPO\" = decode('" + QString::fromLatin1(png.toHex()) +
           "', 'hex') where \"CODIGO_EMPRESA\" = 1");
  auto logo = LogotipoEmpresa();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->size(), QSize(8, 4));

  hostExec("update \"ZAVIK_FIS\".\"EMPRESA\" set \"LOGOTIPO\" = null where \"CODIGO_EMPRESA\" = 1");
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
  // A session company that has no row gives no picture, and no error.
  hostExec("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(999)");
  EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no company row";
  hostExec("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(null)");
}

TEST_F(ShellTest, LogotipoEmpresaSwallowsErrors) {
  // With no connection behind the alias, LogotipoEmpresa returns nullptr instead of throwing.
  // Attaching again leaves TearDown's Detach something to detach.
  database_->Detach();  // nothing answers to the alias any more
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
  database_->Attach(&handle_);
}

TEST_F(ShellTest, RegistroAlteradoByDataSetState) {
  // A null pointer, a closed query and an empty result all count as unchanged.
  EXPECT_FALSE(RegistroAlterado(nullptr));
  db::Query query;
  query.SetDatabaseName(kDatabaseAlias);
  query.SQL().Add("select CODIGO_MATERIAL, NOME, ESTOQUE_MINIMO from ZAVIK_MAT.MATERIAL where 1 = 0");
  EXPECT_FALSE(RegistroAlterado(&query)) << "closed";
  query.Open();
  EXPECT_FALSE(RegistroAlterado(&query)) << "empty";
  query.Close();

  // The comment-only statements let cached updates post without touching any table.
  db::UpdateSql inMemory;  // comment-only statements: edits stay in memory
  inMemory.ModifySQL().Add("/* nada */");
  inMemory.InsertSQL().Add("/* nada */");
  inMemory.DeleteSQL().Add("/* nada */");
  query.SetCachedUpdates(true);
  query.SetUpdateObject(&inMemory);
  query.SQL().Clear();
  query.SQL().Add("select 10 QUANTIDADE, 'A' NOME from dual");
  query.Open();
  EXPECT_FALSE(RegistroAlterado(&query)) << "browse";
  query.Edit();
  query.FieldByName("QUANTIDADE")->SetAsFloat(10.0);
  // Fields are compared by how their values read, so 10 set to 10.0 is not a change.
  EXPECT_FALSE(RegistroAlterado(&query)) << "10 to 10.0 reads the same";
  query.FieldByName("NOME")->SetAsString("B");
  EXPECT_TRUE(RegistroAlterado(&query));
  query.Cancel();
  query.Append();
  // A freshly appended record counts as changed only once some field stops being null.
  EXPECT_FALSE(RegistroAlterado(&query)) << "a new record with every field null";
  query.FieldByName("NOME")->SetAsString("C");
  EXPECT_TRUE(RegistroAlterado(&query));
  query.Cancel();
}

TEST(Iif, ChoosesByTheConditionAsBoolean) {
  EXPECT_EQ(Iif(true, "DESC", "ASC").toString(), "DESC");
  EXPECT_EQ(Iif(false, "DESC", "ASC").toString(), "ASC");
  EXPECT_EQ(Iif(1, 10, 20).toInt(), 10);
  // A null QVariant counts as false, so the second value is chosen.
  EXPECT_EQ(Iif(QVariant(), 10, 20).toInt(), 20);
}

// Within nested containers, line edits (DBEdit included) are expected to stay enabled but become
// read-only, while every other input is disabled; frames, group boxes and labels keep their
// enabled state. Passing true undoes both.
TEST(HabilitaControles, DisablesEditorsAndMakesOneLineEditsReadOnlyAtEveryDepth) {
  QWidget form;
  auto* panel = new QFrame(&form);
  auto* group = new QGroupBox(panel);
  auto* label = new QLabel("Material", group);
  auto* plainEdit = new QLineEdit(group);
  auto* dbEdit = new ui::DBEdit(group);
  auto* memo = new QPlainTextEdit(panel);
  auto* button = new QPushButton("Ok", group);
  auto* check = new QCheckBox(group);
  auto* date = new ui::DateEdit(panel);
  auto* grid = new ui::DataGrid(&form);
  auto* radios = new ui::DBRadioGroup("Tipo", panel);
  radios->setItems({"Estoque", "Aplicação Direta"});
  const QList<QWidget*> controls{memo, button, check, date, grid, radios};

  HabilitaControles(&form, false);
  for (QLineEdit* edit : {plainEdit, static_cast<QLineEdit*>(dbEdit)}) {
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->isReadOnly());
  }
  for (QWidget* control : controls)
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  for (QWidget* container : QList<QWidget*>{panel, group, label})
    EXPECT_TRUE(container->isEnabled()) << container->metaObject()->className();

  HabilitaControles(&form, true);
  EXPECT_FALSE(plainEdit->isReadOnly());
  EXPECT_FALSE(dbEdit->isReadOnly());
  for (QWidget* control : controls)
    EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
}

}  // namespace
}  // namespace zavik::session::testing
