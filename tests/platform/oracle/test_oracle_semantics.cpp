// Oracle statements translated and run on the server against small fixtures; the
// expected rows are what Oracle returns for the same data.
#include "oracle_server.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <memory>

namespace zavik::test::oracle {
namespace {

const char* const kFixture = R"SQL(
create schema "FX";
create table "FX"."CLIENTE" ("ID" numeric primary key, "NOME" varchar(40), "CIDADE" numeric, "GRUPO" numeric);
create table "FX"."CIDADE" ("ID" numeric primary key, "NOME" varchar(40), "UF" varchar(2));
create table "FX"."PEDIDO" ("ID" numeric primary key, "CLIENTE" numeric, "VALOR" numeric, "TIPO" varchar(1));
create table "FX"."TIPO" ("CODIGO" varchar(1) primary key, "DESCRICAO" varchar(20));
create table "FX"."GRUPO" ("ID" numeric primary key, "EMPRESA" numeric, "NOME" varchar(20));
create table "FX"."TEXTO" ("ID" numeric primary key, "A" varchar(10), "B" varchar(10));
create table "FX"."DATAS" ("ID" numeric primary key, "D" oracle.date);
create table "FX"."LOG" ("ORDEM" serial primary key, "MSG" varchar(40));
create sequence "FX"."SQ_TESTE";
insert into "FX"."CLIENTE" values (1, 'ANA', 10, 100), (2, 'BRUNO', 20, null), (3, 'CAIO', null, 200), (4, 'DORA', 99, 100);
insert into "FX"."CIDADE" values (10, 'RECIFE', 'PE'), (20, 'NATAL', 'RN');
insert into "FX"."PEDIDO" values (1, 1, 50, 'A'), (2, 1, 70, 'B'), (3, 2, 30, 'A');
insert into "FX"."TIPO" values ('A', 'AVULSO');
insert into "FX"."GRUPO" values (100, 1, 'G1'), (200, 2, 'G2');
insert into "FX"."TEXTO" values (1, 'x', 'y'), (2, null, 'y'), (3, 'z', null), (4, null, null);
insert into "FX"."DATAS" values (1, '2001-01-31 10:20:30'), (2, '2000-02-29 00:00:00'), (3, '2001-02-28 23:59:59');
create function "FX"."PKG_TESTE$VALOR"() returns numeric language sql as $$ select 42::numeric $$;
create function "FX"."PKG_TESTE$REGISTRA"(m text) returns void language sql
  as $$ insert into "FX"."LOG" ("MSG") values (m) $$;
create function "FX"."DOBRO"(x numeric) returns numeric language sql as $$ select x * 2 $$;
)SQL";

class OracleSemantics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    connection_ = zavik::test::connect(DatabaseKind::Schema);
    const ServerResult fixture = runPlain(connection_, QString::fromUtf8(kFixture));
    ASSERT_TRUE(fixture.ok()) << fixture.error.toStdString();
  }
  static void TearDownTestSuite() {
    PQfinish(connection_);
    connection_ = nullptr;
  }
  static PGconn* connection_;
};
PGconn* OracleSemantics::connection_ = nullptr;

struct RowsCase {
  const char* name;
  const char* oracle;
  Bindings bindings;
  QList<QStringList> rows;
};

void expectRows(PGconn* connection, const RowsCase& c) {
  const ServerResult result = runOracle(connection, QString::fromUtf8(c.oracle), c.bindings);
  ASSERT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
  EXPECT_EQ(result.rows, c.rows) << c.name;
}

// ------------------------------------------------------------------ (+) outer joins

TEST_F(OracleSemantics, OuterJoinsReturnWhatOracleReturns) {
  const RowsCase cases[] = {
      {"marker on the right, with and without a match",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where c.cidade = d.id(+) order by c.id",
       {},
       {{"ANA", "RECIFE"}, {"BRUNO", "NATAL"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"marker on the left, blanks inside the marker",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where d.id( + ) = c.cidade order by c.id",
       {},
       {{"ANA", "RECIFE"}, {"BRUNO", "NATAL"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"marked constant condition joins only matching rows",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where c.cidade = d.id(+) and d.uf(+) = 'PE' "
       "order by c.id",
       {},
       {{"ANA", "RECIFE"}, {"BRUNO", "null"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"unmarked condition on the outer table filters",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where c.cidade = d.id(+) and d.uf = 'PE' order "
       "by c.id",
       {},
       {{"ANA", "RECIFE"}}},
      {"anti-join through IS NULL",
       "select c.nome from fx.cliente c, fx.cidade d where c.cidade = d.id(+) and d.id is null order by c.id",
       {},
       {{"CAIO"}, {"DORA"}}},
      {"outer table reached from two tables, outer table listed first",
       "select c.nome, p.id from fx.pedido p, fx.cliente c, fx.grupo g "
       "where p.valor(+) > g.empresa * 40 and p.cliente(+) = c.id and c.grupo = g.id order by c.id, p.id",
       {},
       {{"ANA", "1"}, {"ANA", "2"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"chain of outer joins written in reverse order",
       "select c.nome, p.id, t.descricao from fx.tipo t, fx.pedido p, fx.cliente c "
       "where p.tipo = t.codigo(+) and c.id = p.cliente(+) order by c.id, p.id",
       {},
       {{"ANA", "1", "AVULSO"},
        {"ANA", "2", "null"},
        {"BRUNO", "3", "AVULSO"},
        {"CAIO", "null", "null"},
        {"DORA", "null", "null"}}},
      {"marker inside an EXISTS sub-query",
       "select c.nome from fx.cliente c where exists (select 1 from fx.pedido p, fx.tipo t "
       "where p.cliente = c.id and p.tipo = t.codigo(+) and t.codigo is null) order by c.id",
       {},
       {{"ANA"}}},
      {"markers in both branches of a union",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where c.cidade = d.id(+) and c.id <= 2 "
       "union all select c.nome, d.nome from fx.cliente c, fx.cidade d where d.id(+) = c.cidade and c.id > 2 "
       "order by 1",
       {},
       {{"ANA", "RECIFE"}, {"BRUNO", "NATAL"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"marker inside a WITH block",
       "with x as (select c.id, d.uf from fx.cliente c, fx.cidade d where c.cidade = d.id(+)) "
       "select id, uf from x order by id",
       {},
       {{"1", "PE"}, {"2", "RN"}, {"3", "null"}, {"4", "null"}}},
      {"sub-query in FROM as the outer table, without alias inside",
       "select c.nome, t.total from fx.cliente c, (select cliente, sum(valor) total from "
       "(select * from fx.pedido) group by cliente) t where c.id = t.cliente(+) order by c.id",
       {},
       {{"ANA", "120"}, {"BRUNO", "30"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"inner condition on the outer table, ON clause reading a table listed after it",
       "select c.nome, p.id from fx.cliente c, fx.pedido p, fx.tipo t "
       "where c.id = p.cliente and p.tipo(+) = t.codigo order by p.id",
       {},
       {{"ANA", "1"}, {"BRUNO", "3"}}},
      {"three-part column names in a marked condition",
       "select fx.cliente.nome, d.uf from fx.cliente, fx.cidade d where fx.cliente.cidade = d.id(+) "
       "order by fx.cliente.id",
       {},
       {{"ANA", "PE"}, {"BRUNO", "RN"}, {"CAIO", "null"}, {"DORA", "null"}}},
      {"several marked conditions inside parentheses, with a parameter",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where (c.cidade = d.id(+) and d.uf(+) = :uf) "
       "order by c.id",
       {{"uf", string("RN")}},
       {{"ANA", "null"}, {"BRUNO", "NATAL"}, {"CAIO", "null"}, {"DORA", "null"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

// ------------------------------------------------------------------ nulls and strings

TEST_F(OracleSemantics, NullsAndStringsBehaveAsInOracle) {
  const RowsCase cases[] = {
      {"DECODE matches null with null",
       "select id, decode(a, null, 'nulo', 'x', 'xis', 'outro') from fx.texto order by id",
       {},
       {{"1", "xis"}, {"2", "nulo"}, {"3", "outro"}, {"4", "nulo"}}},
      {"DECODE of two columns: two nulls are equal",
       "select id, decode(a, b, 'igual', 'diferente') from fx.texto order by id",
       {},
       {{"1", "diferente"}, {"2", "diferente"}, {"3", "diferente"}, {"4", "igual"}}},
      {"DECODE without default gives null",
       "select id, decode(a, 'x', 1) from fx.texto where id <= 2 order by id",
       {},
       {{"1", "1"}, {"2", "null"}}},
      {"DECODE of a numeric parameter, company 0 meaning all",
       "select count(*) from fx.cliente c where c.grupo = decode(:g, 0, c.grupo, :g)",
       {{"g", number("0")}},
       {{"3"}}},
      {"DECODE of a numeric parameter, one company",
       "select count(*) from fx.cliente c where c.grupo = decode(:g, 0, c.grupo, :g)",
       {{"g", number("100")}},
       {{"2"}}},
      {"|| skips nulls; only nulls give null",
       "select id, a || b, a || '-' || b from fx.texto order by id",
       {},
       {{"1", "xy", "x-y"}, {"2", "y", "-y"}, {"3", "z", "z-"}, {"4", "null", "-"}}},
      {"|| with an empty literal and a parameter",
       "select id, '' || a, :p || a from fx.texto where id in (1, 4) order by id",
       {{"p", string("P")}},
       {{"1", "x", "Px"}, {"4", "null", "P"}}},
      {"|| of a number and text", "select '(' || to_char(5, '09') || ') ' || 7 from dual", {}, {{"( 05) 7"}}},
      {"NVL and NVL2",
       "select id, nvl(a, 'N'), nvl2(a, 'tem', 'falta') from fx.texto where id <= 2 order by id",
       {},
       {{"1", "x", "tem"}, {"2", "N", "falta"}}},
      {"'' is null: equal to nothing, and NVL replaces it",
       "select (select count(*) from fx.texto where a = ''), nvl('', 'vazio'), length('') from dual",
       {},
       {{"0", "vazio", "null"}}},
      {"REPLACE with an empty replacement removes the text",
       "select replace('a,b,c', ',', ''), replace('a,b', ','), replace('abc', null, 'x') from dual",
       {},
       {{"abc", "ab", "abc"}}},
      {"CONCAT function treats null as empty",
       "select id, concat(a, b) from fx.texto order by id",
       {},
       {{"1", "xy"}, {"2", "y"}, {"3", "z"}, {"4", "null"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

// ------------------------------------------------------------------ dates

TEST_F(OracleSemantics, DateArithmeticAndFunctionsBehaveAsInOracle) {
  const RowsCase cases[] = {
      {"date plus and minus days keeps the time",
       "select d + 1, d - 1, d + 0.5 from fx.datas where id = 1",
       {},
       {{"2001-02-01 10:20:30", "2001-01-30 10:20:30", "2001-01-31 22:20:30"}}},
      {"TRUNC to the day and to the month",
       "select trunc(d), trunc(d, 'MONTH') from fx.datas where id = 1",
       {},
       {{"2001-01-31 00:00:00", "2001-01-01 00:00:00"}}},
      {"ADD_MONTHS: end of month sticks, shorter months clamp, time kept",
       "select id, add_months(d, 1), add_months(d, 12) from fx.datas order by id",
       {},
       {{"1", "2001-02-28 10:20:30", "2002-01-31 10:20:30"},
        {"2", "2000-03-31 00:00:00", "2001-02-28 00:00:00"},
        {"3", "2001-03-31 23:59:59", "2002-02-28 23:59:59"}}},
      {"LAST_DAY keeps the time",
       "select id, last_day(d) from fx.datas order by id",
       {},
       {{"1", "2001-01-31 10:20:30"}, {"2", "2000-02-29 00:00:00"}, {"3", "2001-02-28 23:59:59"}}},
      {"TO_DATE accepts other separators than the format's",
       "select to_date('31/01/2001', 'DD-MM-YYYY'), to_date('2001.01.31 10:20', 'YYYY-MM-DD HH24:MI') from "
       "dual",
       {},
       {{"2001-01-31 00:00:00", "2001-01-31 10:20:00"}}},
      {"EXTRACT(YEAR FROM d)", "select extract(year from d) from fx.datas where id = 2", {}, {{"2000"}}},
      {"a date parameter plus one day",
       "select :d + 1 from dual",
       {{"d", timestamp("2020-01-10 10:00:00")}},
       {{"2020-01-11 10:00:00"}}},
      {"end date + 0.99999 reaches the last second of the day",
       "select id from fx.datas where d between :ini and :fim + 0.99999 order by id",
       {{"ini", timestamp("2001-02-28 00:00:00")}, {"fim", timestamp("2001-02-28 00:00:00")}},
       {{"3"}}},
      {"TRUNC of a date parameter",
       "select trunc(:d) from dual",
       {{"d", timestamp("2020-01-10 10:00:00")}},
       {{"2020-01-10 00:00:00"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, SysdateIsTheServerClockInItsTimeZone) {
  const ServerResult result = runOracle(connection_, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  ASSERT_EQ(result.columns, QStringList{QStringLiteral("Data")});
  const QDateTime server =
      QDateTime::fromString(result.rows.at(0).at(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(server.isValid()) << result.rows.at(0).at(0).toStdString();
  EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 300);
}

// ------------------------------------------------------------------ other forms

TEST_F(OracleSemantics, OtherOracleFormsWork) {
  const RowsCase cases[] = {
      {"MINUS",
       "select * from (select id from fx.cliente minus select cliente from fx.pedido) order by 1",
       {},
       {{"3"}, {"4"}}},
      {"FROM DUAL and SYS.DUAL", "select 1 from dual union all select 2 from sys.dual", {}, {{"1"}, {"2"}}},
      {"CAST to VARCHAR2 and to NUMBER(p,s)",
       "select cast(12.5 as varchar2(10)), cast(1.005 as number(6,2)) from dual",
       {},
       {{"12.5", "1.01"}}},
      {"WM_CONCAT joins with commas",
       "select wm_concat(uf), wm_concat(id) from fx.cidade where id = 10",
       {},
       {{"PE", "10"}}},
      {"WM_CONCAT of several rows skips nulls",
       "select length(wm_concat(uf)), length(wm_concat(a)) "
       "from fx.cidade, fx.texto where fx.texto.id in (2, 4)",
       {},
       {{"11", "null"}}},
      {"window functions",
       "select id, row_number() over (partition by cliente order by id), count(1) over () "
       "from fx.pedido order by id",
       {},
       {{"1", "1", "3"}, {"2", "2", "3"}, {"3", "1", "3"}}},
      {"to_char(n,'09'), rpad, chr",
       "select to_char(5, '09'), length(rpad(' ', 2)), chr(65) from dual",
       {},
       {{" 05", "2", "A"}}},
      {"package member with and without parentheses, schema function",
       "select fx.pkg_teste.valor, FX.PKG_TESTE.VALOR(), fx.dobro(21) from dual",
       {},
       {{"42", "42", "42"}}},
      {"ANSI joins pass through, with DUAL and an unnamed sub-query",
       "select c.nome, d.nome, x.n from fx.cliente c left outer join fx.cidade d on c.cidade = d.id "
       "cross join dual inner join (select 1 n from dual) x on x.n = 1 where c.id < 3 order by c.id",
       {},
       {{"ANA", "RECIFE", "1"}, {"BRUNO", "NATAL", "1"}}},
      {"SELECT UNIQUE", "select unique cliente from fx.pedido order by 1", {}, {{"1"}, {"2"}}},
      {"three-part name of a table column is a column",
       "select fx.cliente.nome from fx.cliente where fx.cliente.id = 1",
       {},
       {{"ANA"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, SequenceNextvalAdvances) {
  const QString next = QStringLiteral("SELECT FX.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL");
  const ServerResult first = runOracle(connection_, next);
  const ServerResult second = runOracle(connection_, next);
  ASSERT_TRUE(first.ok() && second.ok()) << first.error.toStdString() << second.error.toStdString();
  EXPECT_EQ(first.columns, QStringList{QStringLiteral("SEQUENCIAL")});
  EXPECT_EQ(second.rows.at(0).at(0).toLongLong(), first.rows.at(0).at(0).toLongLong() + 1);
}

TEST_F(OracleSemantics, DeleteWithoutFromDeletesTheRows) {
  ASSERT_TRUE(runPlain(connection_, "create table \"FX\".\"APAGAR\" as select * from \"FX\".\"TEXTO\"").ok());
  const ServerResult deleted = runOracle(connection_, QStringLiteral("delete fx.apagar where a is null"));
  ASSERT_TRUE(deleted.ok()) << deleted.error.toStdString();
  expectRows(connection_, {"rows left", "select id from fx.apagar order by id", {}, {{"1"}, {"3"}}});
}

TEST_F(OracleSemantics, UpdateAndInsertWithOracleForms) {
  ASSERT_TRUE(runPlain(connection_, "create table \"FX\".\"MUDAR\" as select * from \"FX\".\"TEXTO\"").ok());
  const ServerResult updated =
      runOracle(connection_, QStringLiteral("update fx.mudar m set m.a = :a, b = '' where m.id = :id"),
                {{"a", string("novo")}, {"id", number("1")}});
  ASSERT_TRUE(updated.ok()) << updated.error.toStdString();
  const ServerResult inserted = runOracle(
      connection_,
      QStringLiteral(
          "insert into fx.mudar (id, a, b) select id + 10, a || '!', '' from fx.mudar where id = 1"));
  ASSERT_TRUE(inserted.ok()) << inserted.error.toStdString();
  expectRows(connection_, {"rows after update and insert",
                           "select id, a, nvl(b, 'nulo') from fx.mudar where id in (1, 11) order by id",
                           {},
                           {{"1", "novo", "nulo"}, {"11", "novo!", "nulo"}}});
}

TEST_F(OracleSemantics, UserIsTheLoginRoleInUpperCase) {
  const ServerResult result =
      runOracle(connection_, QStringLiteral("select user \"USER\", trim(user) from dual"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.columns.at(0), QStringLiteral("USER"));
  const QString login = QString::fromUtf8(PQuser(connection_)).toUpper();
  EXPECT_EQ(result.rows, (QList<QStringList>{{login, login}}));
}

// ------------------------------------------------------------------ identifiers

TEST_F(OracleSemantics, ColumnNamesComeBackAsOracleNamesThem) {
  const ServerResult result =
      runOracle(connection_,
                QStringLiteral("select nome, nome apelido, nome \"Data\", nome código, nome as \"a:b\", c.* "
                               "from fx.cidade c where c.id = 10"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.columns, (QStringList{"NOME", "APELIDO", "Data", "CÓDIGO", "a:b", "ID", "NOME", "UF"}));
}

TEST_F(OracleSemantics, AccentedUnquotedNamesFoldAsOracleFoldsThem) {
  ASSERT_TRUE(
      runPlain(connection_, QStringLiteral("create table \"FX\".\"AÇÃO\" (\"CÓDIGO\" numeric)")).ok());
  ASSERT_TRUE(runOracle(connection_, QStringLiteral("insert into fx.ação (código) values (7)")).ok());
  expectRows(connection_, {"accented table and column", "select Código from FX.Ação", {}, {{"7"}}});
}

// ------------------------------------------------------------------ parameters

TEST_F(OracleSemantics, ParametersBindByNameWithoutRegardToCase) {
  expectRows(connection_, {"every occurrence of a name takes the same value",
                           "select :a, :A, :b, :1 from dual where :A = 'x'",
                           {{"A", string("x")}, {"b", string("y")}, {"1", string("z")}},
                           {{"x", "x", "y", "z"}}});
  expectRows(connection_,
             {"nothing inside literals, quoted names or comments is a parameter",
              "select ':nao' \":x\", '--:nem' from dual /* :comentario */ where 1 = 1 -- :linha\n",
              {},
              {{":nao", "--:nem"}}});
}

TEST_F(OracleSemantics, UntypedTextComparedWithANumberComparesNumerically) {
  // BuscaValor binds its key as text: '004' must find 4 (a text comparison would not).
  for (const char* key : {"004", " 2", "3.0"}) {
    const ServerResult result =
        runOracle(connection_, QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :1"),
                  {{"1", string(QString::fromLatin1(key))}});
    ASSERT_TRUE(result.ok()) << key << ": " << result.error.toStdString();
    EXPECT_EQ(result.rows.size(), 1) << key;
  }
  const ServerResult bad = runOracle(connection_, QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :1"),
                                     {{"1", string("abc")}});
  EXPECT_EQ(bad.sqlstate, QStringLiteral("22P02")) << "Oracle raises ORA-01722 for a non-numeric text";
}

TEST_F(OracleSemantics, NumericParametersKeepTheIndexUsable) {
  // A float bound as exact numeric compares with the numeric key column directly.
  const auto translation =
      zavik::db::oracle::translateUncached(QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :id"));
  ASSERT_EQ(translation.statements.size(), 1);
  ASSERT_TRUE(runPlain(connection_, "set enable_seqscan = off").ok());
  const ServerResult plan = runStatement(connection_, translation.statements.at(0), {{"id", number("2.0")}},
                                         QStringLiteral("EXPLAIN "));
  ASSERT_TRUE(runPlain(connection_, "reset enable_seqscan").ok());
  ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
  EXPECT_TRUE(plan.rows.at(0).at(0).contains(QStringLiteral("Index"))) << plan.rows.at(0).at(0).toStdString();
}

// ------------------------------------------------------------------ blocks and roles

TEST_F(OracleSemantics, BlockRunsItsCallsAndDmlInOrder) {
  ASSERT_TRUE(runPlain(connection_, "truncate \"FX\".\"LOG\"").ok());
  const ServerResult block =
      runOracle(connection_,
                QStringLiteral("BEGIN fx.pkg_teste.registra(:m); FX.PKG_TESTE.REGISTRA('dois');\n"
                               "  DELETE fx.log WHERE msg = :apaga; END;"),
                {{"m", string("um")}, {"apaga", string("dois")}});
  ASSERT_TRUE(block.ok()) << block.error.toStdString();
  expectRows(connection_, {"log after the block", "select msg from fx.log order by ordem", {}, {{"um"}}});
}

QString deploymentRolePassword() {
  QString path = qEnvironmentVariable("ZAVIK_ROLE_PASSWORD_FILE");
  if (path.isEmpty()) {
    const std::string command =
        std::string("bash -c 'source \"") + ZAVIK_SOURCE_DIR + "/scripts/lib.sh\"; echo $ROLE_PASSWORD_FILE'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[1024] = {};
    if (pipe && fgets(buffer, sizeof buffer, pipe.get())) path = QString::fromLocal8Bit(buffer).trimmed();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).trimmed();
}

TEST_F(OracleSemantics, SetRoleIdentifiedByIsCheckedByTheServer) {
  const QString password = deploymentRolePassword();
  ASSERT_FALSE(password.isEmpty()) << "the deployment role password file cannot be read";
  const ServerResult wrong =
      runOracle(connection_, QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY WRONG") + password.left(3));
  EXPECT_EQ(wrong.sqlstate, QStringLiteral("28P01"));
  EXPECT_FALSE(wrong.error.contains(password));
  const ServerResult right =
      runOracle(connection_, QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY ") + password);
  ASSERT_TRUE(right.ok()) << right.error.toStdString();
  const ServerResult role = runPlain(connection_, "select current_user");
  ASSERT_TRUE(runPlain(connection_, "reset role").ok());
  EXPECT_EQ(role.rows, (QList<QStringList>{{"ZAVIK_USER"}}));
}

}  // namespace
}  // namespace zavik::test::oracle
