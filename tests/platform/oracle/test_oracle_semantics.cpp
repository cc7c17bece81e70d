// Oracle statements translated and run on the server against small fixtures; the
// expected rows are what Oracle returns for the same data.
#include "oracle_server.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <memory>

namespace zavik::test::oracle {
namespace {

// Rows chosen for edge cases. CLIENTE 3 has no city, and CLIENTE 4 points at city 99, which does
// not exist. TEXTO holds all four null combinations of A and B. PADRAO holds a backslash, a
// percent sign and an underscore, plus a value ending in a backslash. DATAS holds a month end, a
// leap day and the last second of a day. The PKG_TESTE$ functions are what the package-member
// cases below call.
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
create table "FX"."PADRAO" ("ID" numeric primary key, "P" varchar(10));
create sequence "FX"."SQ_TESTE";
insert into "FX"."CLIENTE" values (1, 'ANA', 10, 100), (2, 'BRUNO', 20, null), (3, 'CAIO', null, 200), (4, 'DORA', 99, 100);
insert into "FX"."CIDADE" values (10, 'RECIFE', 'PE'), (20, 'NATAL', 'RN');
insert into "FX"."PEDIDO" values (1, 1, 50, 'A'), (2, 1, 70, 'B'), (3, 2, 30, 'A');
insert into "FX"."TIPO" values ('A', 'AVULSO');
insert into "FX"."GRUPO" values (100, 1, 'G1'), (200, 2, 'G2');
insert into "FX"."TEXTO" values (1, 'x', 'y'), (2, null, 'y'), (3, 'z', null), (4, null, null);
insert into "FX"."PADRAO" values (1, 'a\b'), (2, 'a%b'), (3, 'a_b'), (4, 'axb'), (5, 'a\');
insert into "FX"."DATAS" values (1, '2001-01-31 10:20:30'), (2, '2000-02-29 00:00:00'), (3, '2001-02-28 23:59:59');
create function "FX"."PKG_TESTE$VALOR"() returns numeric language sql as $$ select 42::numeric $$;
create function "FX"."PKG_TESTE$REGISTRA"(m text) returns void language sql
  as $$ insert into "FX"."LOG" ("MSG") values (m) $$;
create function "FX"."DOBRO"(x numeric) returns numeric language sql as $$ select x * 2 $$;
)SQL";

// One connection for the whole suite. Fixture rows, tables created by tests, the sequence and
// session settings all carry over between tests. For that reason each test that creates a table
// uses its own name, and each test that changes a setting restores it.
class OracleSemantics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    connection_ = zavik::test::connect(DatabaseKind::Schema);
    // The whole fixture goes through PQexec as one string, so the first failing statement stops
    // the rest.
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

// rows are compared in order, every value as the server's text output with null spelled "null". A
// case therefore needs an ORDER BY or a single row to give the same result on every run.
struct RowsCase {
  const char* name;
  const char* oracle;
  Bindings bindings;
  QList<QStringList> rows;
};

// The ASSERT returns only from this helper, so a case that fails to run still lets the loop go on
// to the next case.
void expectRows(PGconn* connection, const RowsCase& c) {
  const ServerResult result = runOracle(connection, QString::fromUtf8(c.oracle), c.bindings);
  ASSERT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
  EXPECT_EQ(result.rows, c.rows) << c.name;
}

// ------------------------------------------------------------------ (+) outer joins

TEST_F(OracleSemantics, OuterJoinsReturnWhatOracleReturns) {
  // CLIENTE 3 (no city) and 4 (city 99) have no match in CIDADE, so only an outer join keeps them,
  // with a null city name. In "reached from two tables", ANA's group 100 has EMPRESA 1, so her
  // threshold is 40 and orders 50 and 70 both join. BRUNO's null group fails the inner condition
  // c.grupo = g.id, so he drops out. CAIO and DORA have no orders and keep a null.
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
      // A marked table joined to no other table of its FROM: the condition filters it.
      {"one table, marked constant condition",
       "select count(*) from fx.cliente c where c.cidade(+) = 10", {}, {{"1"}}},
      {"one table, marked parameter condition",
       "select c.nome from fx.cliente c where c.cidade(+) = :cidade and c.grupo(+) = 100",
       {{"cidade", number("10")}},
       {{"ANA"}}},
      {"sub-query of IN with a marked constant condition",
       "select count(*) from fx.cliente c where c.id in (select p.cliente from fx.pedido p where p.tipo(+) = 'B')",
       {},
       {{"1"}}},
      {"correlated sub-query marking its own table against the outer query",
       "select c.nome from fx.cliente c where exists (select 1 from fx.pedido p "
       "where p.cliente(+) = c.id and p.valor(+) > 60) order by c.id",
       {},
       {{"ANA"}}},
      {"every table marked: the table joined to nothing filters, the other is outer-joined",
       "select c.nome, d.nome from fx.cliente c, fx.cidade d where c.grupo(+) = 100 and d.id(+) = c.cidade "
       "order by c.id",
       {},
       {{"ANA", "RECIFE"}, {"DORA", "null"}}},
      {"marked table joined to nothing beside an unrelated table",
       "select c.nome, t.descricao from fx.cliente c, fx.tipo t where c.id(+) = 2", {}, {{"BRUNO", "AVULSO"}}},
  };
  // The cases end with single-table markers. There, c.cidade(+) = 10 only filters: one client. In
  // "every table marked", c.grupo(+) = 100 filters to ANA and DORA, and DORA's city 99 joins
  // nothing.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, DeleteThroughAMarkedSubQueryDeletesOnlyItsRows) {
  // A copy of TEXTO (ids 1–4), so the delete leaves TEXTO intact for the other tests.
  ASSERT_TRUE(runPlain(connection_, "create table \"FX\".\"PODAR\" as select * from \"FX\".\"TEXTO\"").ok());
  const ServerResult deleted = runOracle(
      connection_, QStringLiteral("delete from fx.podar where id in (select b.id from fx.podar b where b.id(+) = 2)"));
  ASSERT_TRUE(deleted.ok()) << deleted.error.toStdString();
  // The marked condition inside the sub-query only filters, so only id 2 is deleted.
  expectRows(connection_, {"rows left", "select id from fx.podar order by id", {}, {{"1"}, {"3"}, {"4"}}});
}

// ------------------------------------------------------------------ nulls and strings

TEST_F(OracleSemantics, NullsAndStringsBehaveAsInOracle) {
  // DECODE treats two nulls as equal, unlike =, so row 4 (A and B both null) gives 'igual'. With
  // :g = 0 the condition becomes c.grupo = c.grupo, which holds for every non-null group: clients
  // 1, 3 and 4 give 3. With :g = 100, ANA and DORA give 2. For row 4, a || b is null but a || '-'
  // || b is '-'.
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
  // '' is null, so a = '' matches no row, giving a count of 0, and length('') is null.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

// ------------------------------------------------------------------ dates

TEST_F(OracleSemantics, DateArithmeticAndFunctionsBehaveAsInOracle) {
  // d + 0.5 adds twelve hours, so 10:20:30 becomes 22:20:30. For ADD_MONTHS, 31 January plus one
  // month clamps to 28 February. The leap day 2000-02-29 is a month end, so it goes to 31 March,
  // and twelve months on it clamps to 2001-02-28.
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
  // 0.99999 of a day is 86399.136 seconds, so :fim + 0.99999 reaches 23:59:59.136 on 2001-02-28.
  // That keeps row 3 (23:59:59) inside the range.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, NumbersAreDecimalsAsInOracle) {
  // 7/2*2 = 7 holds only with exact division; integer division would give 6. COUNT(*) is 4 here,
  // so 4/8 = 0.5 and round(4/3, 4) = 1.3333. id / 4 = 0.5 picks id 2, where integer division would
  // give 0.
  const RowsCase cases[] = {
      {"a quotient of integers is never truncated",
       "select 10/4, -10/4, 2*3/4, 1/8, case when 7/2*2 = 7 then 'sim' end from dual", {},
       {{"2.5", "-2.5", "1.5", "0.125", "sim"}}},
      {"COUNT(*) divided by an integer", "select count(*)/8, round(count(*)/3, 4) from fx.cliente", {},
       {{"0.5", "1.3333"}}},
      {"a quotient inside a condition", "select id from fx.cliente where id / 4 = 0.5", {}, {{"2"}}},
      {"a quotient of a numeric parameter", "select :a / 4 from dual", {{"a", number("3")}}, {{"0.75"}}},
      {"an hour as a fraction of a day", "select :d + 1/24, :d + 1/24/60 from dual",
       {{"d", timestamp("2020-01-10 10:00:00")}},
       {{"2020-01-10 11:00:00", "2020-01-10 10:01:00"}}},
      {"subtraction of numbers stays a number", "select 7 - 2 - 1, 1 - -1, (8 - 2) / 4 from dual", {},
       {{"4", "2", "1.5"}}},
  };
  // A day is the unit, so 1/24 adds one hour and 1/24/60 one minute: 10:00 becomes 11:00 and
  // 10:01.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, DateDifferencesAreDaysAsInOracle) {
  // trunc(2001-01-31) minus trunc(2001-01-01 12:00) is 30. For row 2, last_day is 2000-02-29 and
  // the month start 2000-02-01, a difference of 28, plus 1 gives 29. For row 1, 10:20:30 is
  // 10.3417 hours, which rounds to 10.34. 2001-01-31 plus 400 days is 2002-03-07, and 400 has
  // three digits, hence DAY(3).
  const RowsCase cases[] = {
      {"difference of two TRUNCed dates", "select trunc(d) - trunc(:x) from fx.datas where id = 1",
       {{"x", timestamp("2001-01-01 12:00:00")}},
       {{"30"}}},
      {"difference inside ROUND and arithmetic",
       "select id, round(last_day(trunc(d)) - trunc(d, 'MONTH')) + 1 from fx.datas order by id", {},
       {{"1", "31"}, {"2", "29"}, {"3", "28"}}},
      {"fraction of a day", "select round((d - trunc(d)) * 24, 2) from fx.datas where id = 1", {}, {{"10.34"}}},
      {"difference in a condition",
       "select id from fx.datas where trunc(d) - trunc(add_months(d, -1)) = 31 and d - :x > 300 order by id",
       {{"x", timestamp("2000-01-01 00:00:00")}},
       {{"1"}}},  // ADD_MONTHS(28-FEB-2001, -1) is 31-JAN-2001: the end of month sticks
      {"difference of SYSDATE and a column", "select count(*) from fx.datas where sysdate - d > 365", {},
       {{"3"}}},
      {"a date minus days stays a date", "select d - 1, trunc(d) - 0.5 from fx.datas where id = 1", {},
       {{"2001-01-30 10:20:30", "2001-01-30 12:00:00"}}},
      {"an interval subtracted from a date",
       "select d - interval '1' hour, d + interval '400' day(3) from fx.datas where id = 1", {},
       {{"2001-01-31 09:20:30", "2002-03-07 10:20:30"}}},
  };
  // For row 2, ADD_MONTHS(2000-02-29, -1) sticks to 2000-01-31, a difference of 29, so the row
  // fails the first condition. trunc(d) - 0.5 goes back to noon of the day before.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, TextFunctionsGiveNullForAnEmptyResult) {
  // Oracle gives null, not '', for any empty text result. translate('aa', 'ba', 'b') deletes every
  // 'a', because 'a' has no counterpart in 'b'. For rows 2 and 4, null || ' ' is ' ', which trims
  // to empty and so to null: count 2. For row 1, substr('x', 2) is empty, so NVL gives '-'.
  const RowsCase cases[] = {
      {"SUBSTR past the end and of length zero", "select substr('abc', 4), substr('abc', 2, 0), substr('abc', 3) from dual",
       {}, {{"null", "null", "c"}}},
      {"TRIM, LTRIM and RTRIM of blanks or of every character",
       "select trim('   '), ltrim('xx', 'x'), rtrim('  '), trim(both 'x' from 'xx'), ltrim(' a') from dual", {},
       {{"null", "null", "null", "null", "a"}}},
      {"LPAD and RPAD to zero", "select lpad('x', 0), rpad('x', 0), lpad('x', 3, '0') from dual", {},
       {{"null", "null", "00x"}}},
      {"REPLACE and TRANSLATE to nothing", "select replace('aa', 'a'), translate('aa', 'ba', 'b') from dual", {},
       {{"null", "null"}}},
      {"LENGTH of an emptied text is null", "select length(trim(' ')), nvl(substr(a, 2), '-') from fx.texto where id = 1",
       {}, {{"null", "-"}}},
      {"an emptied text is null in a condition", "select count(*) from fx.texto where trim(a || ' ') is null", {},
       {{"2"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, GreatestAndLeastGiveNullWhenAnyArgumentIsNull) {
  // PostgreSQL's own GREATEST and LEAST skip nulls, so these rows hold only if any null argument
  // makes the whole result null. Rows 2–4 of TEXTO each have at least one null.
  const RowsCase cases[] = {
      {"literals", "select greatest(1, null, 3), least(2, 1), greatest('b', 'a'), least(3) from dual", {},
       {{"null", "1", "b", "3"}}},
      {"columns", "select id, greatest(a, b), least(a, b) from fx.texto order by id", {},
       {{"1", "y", "x"}, {"2", "null", "null"}, {"3", "null", "null"}, {"4", "null", "null"}}},
      {"a date and a null parameter", "select least(d, :x) from fx.datas where id = 1",
       {{"x", null(ParameterType::Timestamp)}}, {{"null"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, LikeHasNoEscapeCharacterUnlessEscapeNamesOne) {
  // "\\" in these C++ literals is one backslash in the SQL. Oracle's LIKE has no default escape,
  // so 'a\%' matches texts starting with "a\": ids 1 and 5. 'a\' alone matches only id 5. The NOT
  // LIKE pattern 'a%b' excludes every row except 'a\'. With ESCAPE '\', the % is literal and only
  // 'a%b' (id 2) matches.
  const RowsCase cases[] = {
      {"a backslash is an ordinary character", "select id from fx.padrao where p like 'a\\%' order by id", {},
       {{"1"}, {"5"}}},
      {"a pattern ending in a backslash", "select id from fx.padrao where p like 'a\\' order by id", {}, {{"5"}}},
      {"a bound pattern ending in a backslash", "select id from fx.padrao where p like :p order by id",
       {{"p", string("a\\")}}, {{"5"}}},
      {"NOT LIKE and a concatenated pattern", "select id from fx.padrao where p not like 'a' || '%b' order by id", {},
       {{"5"}}},
      {"ESCAPE names the escape character", "select id from fx.padrao where p like 'a\\%b' escape '\\' order by id",
       {}, {{"2"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, TypedNullParametersRunAsTheScreensBindThem) {
  // Each null carries its declared OID, as the screens send it. DECODE(null, 0, …, null) compares
  // c.grupo with null and finds nothing. NVL(null, 7) + 1 is 8.
  const RowsCase cases[] = {
      {"DECODE of a numeric null", "select count(*) from fx.cliente c where c.grupo = decode(:g, 0, c.grupo, :g)",
       {{"g", null(ParameterType::Numeric)}}, {{"0"}}},
      {"date null plus a fraction of a day", "select count(*) from fx.datas where d between :ini and :fim + 0.99999",
       {{"ini", null(ParameterType::Timestamp)}, {"fim", null(ParameterType::Timestamp)}}, {{"0"}}},
      {"NVL of a numeric null", "select nvl(:g, 7) + 1 from dual", {{"g", null(ParameterType::Numeric)}}, {{"8"}}},
  };
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

// Oracle constructs that a filter, a lookup or a host statement may hold, translated and run.
TEST_F(OracleSemantics, OracleConstructsWithAPostgreSqlFormRunAsInOracle) {
  // The time zone is set first. A failed ASSERT here returns before reset exists, when there is
  // still nothing to undo.
  ASSERT_TRUE(runPlain(connection_, "set timezone to 'America/Sao_Paulo'").ok());
  // Its destructor resets the zone on every exit from the test, an early ASSERT return included,
  // so later tests see the default zone.
  struct ResetTimeZone {
    PGconn* connection;
    ~ResetTimeZone() { runPlain(connection, "reset timezone"); }
  } reset{connection_};
  const Bound moment = timestamp("2020-01-10 10:00:00");
  // The expected 13:00 is 10:00 read in São Paulo time, three hours behind UTC on that date. The
  // interval '1-1' year to month is 13 months: 2018-12-10. '2 3:04' adds 2 days, 3 hours and 4
  // minutes. One day divided by 2 adds 12 hours. LISTAGG over ids 4, 3, 2, 1 skips the nulls of
  // rows 4 and 2: "z, x". PERCENTILE_CONT(0.5) of 30, 50 and 70 is 50.
  const RowsCase cases[] = {
      {"FOR UPDATE OF a column of an alias, NOWAIT",
       "select c.nome from fx.cliente c, fx.cidade d where c.cidade = d.id and c.id = 1 for update of c.nome nowait",
       {}, {{"ANA"}}},
      {"FOR UPDATE OF an unqualified column, SKIP LOCKED",
       "select nome from fx.cliente where id = 2 for update of nome skip locked", {}, {{"BRUNO"}}},
      {"FOR UPDATE OF a column named with schema and table",
       "select fx.cliente.nome from fx.cliente where fx.cliente.id = 3 for update of fx.cliente.nome, fx.cliente.id",
       {}, {{"CAIO"}}},
      {"AT TIME ZONE reads a value without zone in the session's zone",
       "select to_char(:t at time zone 'UTC', 'HH24:MI'), to_char(:t at local, 'HH24:MI') from dual",
       {{"t", moment}}, {{"13:00", "10:00"}}},
      {"interval literals with units and precisions",
       "select :t + interval '90' minute, :t - interval '1-1' year to month, :t + interval '2 3:04' day(2) to minute "
       "from dual",
       {{"t", moment}}, {{"2020-01-10 11:30:00", "2018-12-10 10:00:00", "2020-01-12 13:04:00"}}},
      {"an interval divided by a number stays an interval", "select :t + interval '1' day / 2 from dual",
       {{"t", moment}}, {{"2020-01-10 22:00:00"}}},
      {"a difference as an interval DAY TO SECOND",
       "select extract(hour from (d - trunc(d)) day(9) to second), extract(minute from (d - trunc(d)) day to second(0)) "
       "from fx.datas where id = 1",
       {}, {{"10", "20"}}},
      {"NTH_VALUE ... FROM FIRST RESPECT NULLS",
       "select id, nth_value(nome, 2) from first respect nulls over (order by id rows between unbounded preceding "
       "and unbounded following) from fx.cliente where id < 3 order by id",
       {}, {{"1", "BRUNO"}, {"2", "BRUNO"}}},
      {"RESPECT NULLS inside FIRST_VALUE",
       "select id, first_value(cidade respect nulls) over (order by id desc) from fx.cliente where id > 2 order by id",
       {}, {{"3", "99"}, {"4", "99"}}},
      {"CURRENT_DATE is a date with the time of the session's clock",
       "select count(*) from dual where abs(current_date - cast(localtimestamp as date)) * 86400 < 2",
       {}, {{"1"}}},
      {"OFFSET ... ROWS FETCH NEXT ... ROWS ONLY", "select id from fx.cliente order by id offset 1 rows fetch next 2 rows only",
       {}, {{"2"}, {"3"}}},
      {"FETCH FIRST ROW ONLY after WHERE", "select nome from fx.cliente where id > 1 fetch first row only", {},
       {{"BRUNO"}}},
      {"LISTAGG ... WITHIN GROUP skips nulls, with and without a separator",
       "select listagg(a, ', ') within group (order by id desc), listagg(b) within group (order by id) from fx.texto",
       {}, {{"z, x", "yy"}}},
      {"PERCENTILE_CONT ... WITHIN GROUP", "select percentile_cont(0.5) within group (order by valor) from fx.pedido",
       {}, {{"50"}}},
      {"DBTIMEZONE and SESSIONTIMEZONE", "select count(*) from dual where dbtimezone is not null and sessiontimezone = 'America/Sao_Paulo'",
       {}, {{"1"}}},
      {"REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_LIKE",
       "select regexp_substr('abc123', '[0-9]+'), regexp_substr('abc', '[0-9]+'), regexp_instr('abc123', '[0-9]') "
       "from dual where regexp_like('abc', '^a')",
       {}, {{"123", "null", "4"}}},
  };
  // In the FIRST_VALUE case the window orders by id desc, so id 4 (city 99) comes first, and id
  // 3's null never surfaces.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, SysdateIsTheServerClockInItsTimeZone) {
  // The quoted alias keeps its case as the column name.
  const ServerResult result = runOracle(connection_, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  ASSERT_EQ(result.columns, QStringList{QStringLiteral("Data")});
  const QDateTime server =
      QDateTime::fromString(result.rows.at(0).at(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(server.isValid()) << result.rows.at(0).at(0).toStdString();
  // fromString reads the zone-less server text as the test host's local time. The check therefore
  // holds only when the server zone and the host's local zone agree, within five minutes.
  EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 300);
}

// ------------------------------------------------------------------ other forms

TEST_F(OracleSemantics, OtherOracleFormsWork) {
  // Clients 1–4 minus those with orders (1 and 2) leave 3 and 4. 1.005 cast to two decimals rounds
  // to 1.01. The WM_CONCAT row crosses 2 cities with TEXTO ids 2 and 4, giving 4 rows. That yields
  // four two-letter UF values joined by three commas, 11 characters, while A is null in every row,
  // so its aggregate is null.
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
  // to_char(5, '09') gives ' 05', with a leading blank for the sign. The package member is called
  // with and without parentheses, and both give the fixture function's 42.
  for (const RowsCase& c : cases) expectRows(connection_, c);
}

TEST_F(OracleSemantics, SequenceNextvalAdvances) {
  // The alias SEQUENCIAL is unquoted, so it folds to upper case as the column name.
  const QString next = QStringLiteral("SELECT FX.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL");
  const ServerResult first = runOracle(connection_, next);
  const ServerResult second = runOracle(connection_, next);
  ASSERT_TRUE(first.ok() && second.ok()) << first.error.toStdString() << second.error.toStdString();
  EXPECT_EQ(first.columns, QStringList{QStringLiteral("SEQUENCIAL")});
  // This holds only if nothing draws from the sequence between the two calls on this connection.
  EXPECT_EQ(second.rows.at(0).at(0).toLongLong(), first.rows.at(0).at(0).toLongLong() + 1);
}

TEST_F(OracleSemantics, DeleteWithoutFromDeletesTheRows) {
  // A copy of TEXTO. Rows 2 and 4 have a null A, so ids 1 and 3 remain.
  ASSERT_TRUE(runPlain(connection_, "create table \"FX\".\"APAGAR\" as select * from \"FX\".\"TEXTO\"").ok());
  const ServerResult deleted = runOracle(connection_, QStringLiteral("delete fx.apagar where a is null"));
  ASSERT_TRUE(deleted.ok()) << deleted.error.toStdString();
  expectRows(connection_, {"rows left", "select id from fx.apagar order by id", {}, {{"1"}, {"3"}}});
}

TEST_F(OracleSemantics, UpdateAndInsertWithOracleForms) {
  ASSERT_TRUE(runPlain(connection_, "create table \"FX\".\"MUDAR\" as select * from \"FX\".\"TEXTO\"").ok());
  // SET takes m.a with its alias qualifier, and '' is null, so B ends up null.
  const ServerResult updated =
      runOracle(connection_, QStringLiteral("update fx.mudar m set m.a = :a, b = '' where m.id = :id"),
                {{"a", string("novo")}, {"id", number("1")}});
  ASSERT_TRUE(updated.ok()) << updated.error.toStdString();
  // The insert reads row 1 after the update, so its A is 'novo' and the new row 11 gets 'novo!'.
  // Reversing the two steps would change the expected rows.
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
  // Oracle's USER is the login name in upper case; PQuser gives the name this connection logged in
  // with.
  const QString login = QString::fromUtf8(PQuser(connection_)).toUpper();
  EXPECT_EQ(result.rows, (QList<QStringList>{{login, login}}));
}

// ------------------------------------------------------------------ identifiers

TEST_F(OracleSemantics, ColumnNamesComeBackAsOracleNamesThem) {
  // Unquoted names and aliases fold to upper case, the accented código included. Quoted aliases
  // keep their case and characters. c.* expands to the three CIDADE columns.
  const ServerResult result =
      runOracle(connection_,
                QStringLiteral("select nome, nome apelido, nome \"Data\", nome código, nome as \"a:b\", c.* "
                               "from fx.cidade c where c.id = 10"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(result.columns, (QStringList{"NOME", "APELIDO", "Data", "CÓDIGO", "a:b", "ID", "NOME", "UF"}));
}

TEST_F(OracleSemantics, AccentedUnquotedNamesFoldAsOracleFoldsThem) {
  // Created with quoted upper-case accented names, so unquoted ação and código find them only if
  // folding upper-cases non-ASCII letters.
  ASSERT_TRUE(
      runPlain(connection_, QStringLiteral("create table \"FX\".\"AÇÃO\" (\"CÓDIGO\" numeric)")).ok());
  ASSERT_TRUE(runOracle(connection_, QStringLiteral("insert into fx.ação (código) values (7)")).ok());
  expectRows(connection_, {"accented table and column", "select Código from FX.Ação", {}, {{"7"}}});
}

// ------------------------------------------------------------------ parameters

TEST_F(OracleSemantics, ParametersBindByNameWithoutRegardToCase) {
  // :a and :A are one parameter bound once, and :1 is a parameter name like any other. The binding
  // keys match in any case, because runStatement upper-cases them.
  expectRows(connection_, {"every occurrence of a name takes the same value",
                           "select :a, :A, :b, :1 from dual where :A = 'x'",
                           {{"A", string("x")}, {"b", string("y")}, {"1", string("z")}},
                           {{"x", "x", "y", "z"}}});
  // The trailing "\n" ends the line comment, so nothing after "--" is read as SQL.
  expectRows(connection_,
             {"nothing inside literals, quoted names or comments is a parameter",
              "select ':nao' \":x\", '--:nem' from dual /* :comentario */ where 1 = 1 -- :linha\n",
              {},
              {{":nao", "--:nem"}}});
}

TEST_F(OracleSemantics, UntypedTextComparedWithANumberComparesNumerically) {
  // BuscaValor binds its key as text: '004' must find 4 (a text comparison would not).
  for (const char* key : {"004", " 2", "3.0"}) {
    // '004', ' 2' and '3.0' must each find exactly one client, ids 4, 2 and 3. A text comparison
    // would find none.
    const ServerResult result =
        runOracle(connection_, QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :1"),
                  {{"1", string(QString::fromLatin1(key))}});
    ASSERT_TRUE(result.ok()) << key << ": " << result.error.toStdString();
    EXPECT_EQ(result.rows.size(), 1) << key;
  }
  const ServerResult bad = runOracle(connection_, QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :1"),
                                     {{"1", string("abc")}});
  // 22P02 is PostgreSQL's invalid text representation, the error raised when 'abc' is read as a
  // number.
  EXPECT_EQ(bad.sqlstate, QStringLiteral("22P02")) << "Oracle raises ORA-01722 for a non-numeric text";
}

TEST_F(OracleSemantics, NumericParametersKeepTheIndexUsable) {
  // A float bound as exact numeric compares with the numeric key column directly.
  const auto translation =
      zavik::db::oracle::translateUncached(QStringLiteral("SELECT NOME FROM FX.CLIENTE WHERE ID = :id"));
  ASSERT_EQ(translation.statements.size(), 1);
  // With sequential scans off, the planner picks the primary key index whenever the comparison
  // allows it. On four rows it would otherwise scan the table.
  ASSERT_TRUE(runPlain(connection_, "set enable_seqscan = off").ok());
  const ServerResult plan = runStatement(connection_, translation.statements.at(0), {{"id", number("2.0")}},
                                         QStringLiteral("EXPLAIN "));
  // The setting is reset before the plan is checked, so a failing plan cannot leave it off for
  // later tests.
  ASSERT_TRUE(runPlain(connection_, "reset enable_seqscan").ok());
  ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
  // The first EXPLAIN row is the top plan node, which names the index scan.
  EXPECT_TRUE(plan.rows.at(0).at(0).contains(QStringLiteral("Index"))) << plan.rows.at(0).at(0).toStdString();
}

// ------------------------------------------------------------------ blocks and roles

TEST_F(OracleSemantics, BlockRunsItsCallsAndDmlInOrder) {
  // Empties LOG so the block's rows are the only ones left.
  ASSERT_TRUE(runPlain(connection_, "truncate \"FX\".\"LOG\"").ok());
  const ServerResult block =
      runOracle(connection_,
                QStringLiteral("BEGIN fx.pkg_teste.registra(:m); FX.PKG_TESTE.REGISTRA('dois');\n"
                               "  DELETE fx.log WHERE msg = :apaga; END;"),
                {{"m", string("um")}, {"apaga", string("dois")}});
  ASSERT_TRUE(block.ok()) << block.error.toStdString();
  // Only 'um' remains: the DELETE removes 'dois', which holds only if it runs after the second
  // call inserted it.
  expectRows(connection_, {"log after the block", "select msg from fx.log order by ordem", {}, {{"um"}}});
}

TEST_F(OracleSemantics, SetRoleIdentifiedByIsCheckedByTheServer) {
  // The test databases hold this program's own password, never the deployment's.
  const QString password = QString::fromStdString(zavik::test::testRolePassword());
  const ServerResult wrong = runOracle(connection_, QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY ERRADA"));
  // 28P01 is PostgreSQL's invalid password error, and the message must not repeat the real
  // password.
  EXPECT_EQ(wrong.sqlstate, QStringLiteral("28P01"));
  EXPECT_FALSE(wrong.error.contains(password));
  const ServerResult right =
      runOracle(connection_, QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY ") + password);
  ASSERT_TRUE(right.ok()) << right.error.toStdString();
  const ServerResult role = runPlain(connection_, "select current_user");
  // The role is reset before the check, so a failure cannot leave later tests running under
  // ZAVIK_USER.
  ASSERT_TRUE(runPlain(connection_, "reset role").ok());
  EXPECT_EQ(role.rows, (QList<QStringList>{{"ZAVIK_USER"}}));
}

}  // namespace
}  // namespace zavik::test::oracle
