// zavik-sql: statements split as SQL*Plus splits them, translated, explained and run.
#include "db_fixture.h"

#include "tools/zavik-sql/sql_script.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zavik::db::testing {
namespace {

TEST(SqlScript, EndsStatementsAsSqlPlusDoes) {
  struct Case {
    const char* script;
    std::vector<std::pair<const char*, bool>> statements;  // text, block
  };
  const std::vector<Case> cases = {
      {"select 1 from dual;\nselect 2\nfrom dual;\n", {{"select 1 from dual", false}, {"select 2\nfrom dual", false}}},
      {"select 1 from dual\n/\n", {{"select 1 from dual", false}}},
      {"BEGIN\n  a;\n  b;\nEND;\n/\nselect 3 from dual;", {{"BEGIN\n  a;\n  b;\nEND;", true}, {"select 3 from dual", false}}},
      {"begin x; end;\n/\n", {{"begin x; end;", true}}},
      {"/* cabecalho */\nDECLARE\n  n number;\nBEGIN\n  null;\nEND;", {{"/* cabecalho */\nDECLARE\n  n number;\nBEGIN\n  null;\nEND;", true}}},
      {"\n\n-- so um comentario\n", {}},
      {"select ';' x from dual;  \n", {{"select ';' x from dual", false}}},
      {"select 1 from dual", {{"select 1 from dual", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto statements = zavik::tools::splitScript(QString::fromUtf8(c.script));
    ASSERT_EQ(statements.size(), static_cast<qsizetype>(c.statements.size()));
    for (size_t i = 0; i < c.statements.size(); ++i) {
      EXPECT_EQ(statements[i].text, QString::fromUtf8(c.statements[i].first));
      EXPECT_EQ(statements[i].block, c.statements[i].second);
    }
  }
  EXPECT_EQ(zavik::tools::splitScript(QStringLiteral("\nselect 1 from dual;\n\nselect 2 from dual;"))[1].line, 4);
}

class SqlTool : public DbTest {
 protected:
  struct Outcome {
    int status;
    QString out;
    QString err;
  };
  Outcome run(const QStringList& arguments, const QString& script) {
    QProcess process;
    process.start(QStringLiteral(ZAVIK_SQL_TOOL), arguments);
    process.write(script.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  static QString databaseName() {
    return QString::fromStdString(zavik::test::databaseName(zavik::test::DatabaseKind::Schema));
  }
};

TEST_F(SqlTool, TranslatesWithoutADatabase) {
  const Outcome outcome = run({QStringLiteral("--translate")},
                              QStringLiteral("select NOME from ZAVIK_TESTE.ITEM where CODIGO = :codigo;\n"
                                             "BEGIN\n  ZAVIK.PKG_ZAVIK.SET_EMPRESA(:empresa);\nEND;\n/\n"));
  EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
  EXPECT_TRUE(outcome.out.contains(QStringLiteral("\"ZAVIK_TESTE\".\"ITEM\""))) << outcome.out.toStdString();
  EXPECT_TRUE(outcome.out.contains(QStringLiteral("-- $1 = :CODIGO")));
  EXPECT_TRUE(outcome.out.contains(QStringLiteral("\"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"($1)")));
  EXPECT_TRUE(outcome.out.contains(QStringLiteral("-- $1 = :EMPRESA")));
}

TEST_F(SqlTool, RunsStatementsAndPrintsRowsAsTabSeparatedText) {
  seedItems();
  const Outcome outcome =
      run({QStringLiteral("--db"), databaseName(), QStringLiteral("--param"), QStringLiteral("minimo=2")},
          QStringLiteral("select CODIGO, NOME, PRECO, DATA from ZAVIK_TESTE.ITEM where CODIGO >= :MINIMO order by CODIGO;\n"
                         "update ZAVIK_TESTE.ITEM set OBS = 'linha\tcom tab' where CODIGO = :minimo\n/\n"
                         "select OBS from ZAVIK_TESTE.ITEM where CODIGO = 2;\n"));
  EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, QStringLiteral("CODIGO\tNOME\tPRECO\tDATA\n"
                                        "2\tDOIS\t2.5\t2024-02-20 00:00:00\n"
                                        "3\tTRES\t3.5\t\n"
                                        "\n"
                                        "OBS\n"
                                        "linha\\tcom tab\n"));
}

TEST_F(SqlTool, BindsTypedParametersAsAScreenDoesNullsIncluded) {
  seedItems();
  struct Case {
    QStringList params;
    QString statement;
    QString out;
  };
  const QString byCode = QStringLiteral(
      "select count(*) N from ZAVIK_TESTE.ITEM where CODIGO = decode(:codigo, 0, CODIGO, :codigo);\n");
  const QString byDay = QStringLiteral(
      "select CODIGO from ZAVIK_TESTE.ITEM where DATA between :data_inicial and :data_final + 0.99999;\n");
  const Case cases[] = {
      {{"codigo:integer=0"}, byCode, "N\n3\n"},
      {{"codigo:integer=2"}, byCode, "N\n1\n"},
      {{"codigo:integer="}, byCode, "N\n0\n"},  // a null integer, as the batch list opens its query
      {{"codigo:number=2.0"}, byCode, "N\n1\n"},
      {{"data_inicial:date=2024-01-01", "data_final:date=2024-01-10"}, byDay, "CODIGO\n1\n"},
      {{"data_inicial:date=2024-01-10 08:30:00", "data_final:date=2024-02-20"}, byDay, "CODIGO\n1\n2\n"},
      {{"data_inicial:date=", "data_final:date="}, byDay, "CODIGO\n"},
      {{"nome=DOIS"}, "select CODIGO from ZAVIK_TESTE.ITEM where NOME = :nome;\n", "CODIGO\n2\n"},
      {{"nome:text=DOIS"}, "select CODIGO from ZAVIK_TESTE.ITEM where NOME = :nome;\n", "CODIGO\n2\n"},
  };
  for (const Case& c : cases) {
    QStringList arguments{QStringLiteral("--db"), databaseName()};
    for (const QString& param : c.params) arguments << QStringLiteral("--param") << param;
    const Outcome outcome = run(arguments, c.statement);
    EXPECT_EQ(outcome.status, 0) << c.params.join(u' ').toStdString() << ": " << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, c.out) << c.params.join(u' ').toStdString();
  }
  for (const char* bad : {"codigo:integer=2.5", "data:date=31/01/2024", "codigo:float=1"}) {
    const Outcome outcome = run({QStringLiteral("--db"), databaseName(), QStringLiteral("--param"), QString::fromLatin1(bad)},
                                byCode);
    EXPECT_EQ(outcome.status, 2) << bad;
    EXPECT_TRUE(outcome.err.contains(QStringLiteral("--param"))) << bad << ": " << outcome.err.toStdString();
  }
}

TEST_F(SqlTool, AFailingStatementPrintsTheServersMessageAndExitsNonZero) {
  const Outcome outcome = run({QStringLiteral("--db"), databaseName()},
                              QStringLiteral("select 1 X from dual;\nselect * from ZAVIK_TESTE.NAO_EXISTE;\nselect 2 Y from dual;\n"));
  EXPECT_NE(outcome.status, 0);
  EXPECT_TRUE(outcome.err.contains(QStringLiteral("NAO_EXISTE"))) << outcome.err.toStdString();
  EXPECT_TRUE(outcome.err.contains(QStringLiteral("statement 2")));
  EXPECT_FALSE(outcome.out.contains(QStringLiteral("Y")));  // stops at the failure
}

TEST_F(SqlTool, ExplainsWithoutRunning) {
  seedItems();
  const Outcome outcome = run({QStringLiteral("--db"), databaseName(), QStringLiteral("--explain")},
                              QStringLiteral("delete from ZAVIK_TESTE.ITEM where CODIGO = :codigo;\n"
                                             "BEGIN\n  delete from ZAVIK_TESTE.ITEM;\n  update ZAVIK_TESTE.ITEM set NOME = :nome;\nEND;\n/\n"));
  EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out.count(QStringLiteral("Delete on")), 2) << outcome.out.toStdString();
  EXPECT_EQ(outcome.out.count(QStringLiteral("Update on")), 1);
  EXPECT_EQ(committed(R"(select count(*) from "ZAVIK_TESTE"."ITEM")"), QStringLiteral("3"));
}

TEST_F(SqlTool, ChecksEachStatementWithoutADatabase) {
  const Outcome outcome =
      run({QStringLiteral("--check")},
          QStringLiteral("select NOME from ZAVIK_TESTE.ITEM where CODIGO = :codigo for update of NOME nowait;\n"
                         "select NOME from ZAVIK_TESTE.ITEM sample (10);\n"
                         "select 10/4 X from dual;\n"
                         "select NOME from ZAVIK_TESTE.ITEM for update wait 3;\n"));
  EXPECT_EQ(outcome.status, 1) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out,
            QStringLiteral("statement 1 (line 1): translated\n"
                           "statement 2 (line 2): refused: SAMPLE (and SEED) has no PostgreSQL form that returns the "
                           "same rows (at character 35)\n"
                           "statement 3 (line 3): translated\n"
                           "statement 4 (line 4): refused: FOR UPDATE WAIT n has no PostgreSQL form; NOWAIT and SKIP "
                           "LOCKED have (at character 46)\n"
                           "2 translated, 2 refused\n"));
  EXPECT_EQ(run({QStringLiteral("--check")}, QStringLiteral("select 1 X from dual;\n")).status, 0);
}

TEST_F(SqlTool, WrongArgumentsShowTheUsage) {
  const Outcome outcome = run({QStringLiteral("--explain")}, QString());
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.err.contains(QStringLiteral("usage")));
}

}  // namespace
}  // namespace zavik::db::testing
