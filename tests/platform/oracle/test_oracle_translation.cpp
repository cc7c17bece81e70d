// What the translation itself guarantees, without a server: parameter lists, text that
// must pass through untouched, refused forms with their positions, and the cache.
#include "platform/db/oracle/oracle_dialect.h"

#include <gtest/gtest.h>

namespace zavik::db::oracle {
namespace {

// Translates one text and expects exactly one statement, with the input in the failure message.
// value(0) gives an empty string when the list is empty, so a wrong count is reported without
// aborting the test.
QString only(const QString& oracle) {
  const Translation t = translateUncached(oracle);
  EXPECT_EQ(t.statements.size(), 1) << oracle.toStdString();
  return t.statements.value(0).sql;
}

// Names are upper-cased before numbering. :b and :B share $1, both :a become $2, :1 stays "1" and
// :Empresa becomes "EMPRESA", so four parameters cover six placeholders.
TEST(OracleTranslation, ParametersAreNumberedOncePerNameInOrder) {
  const Translation t =
      translateUncached(QStringLiteral("select :b, :a, :B, :1, :a from dual where x = :Empresa"));
  ASSERT_EQ(t.statements.size(), 1);
  // Each distinct name appears once, in order of first use, and its index plus one is its $n.
  EXPECT_EQ(t.statements[0].parameters, (QStringList{"B", "A", "1", "EMPRESA"}));
  EXPECT_EQ(t.statements[0].sql.count(QStringLiteral("$1")), 2);
  EXPECT_EQ(t.statements[0].sql.count(QStringLiteral("$2")), 2);
  EXPECT_FALSE(t.isBlock);
}

// Colons, (+), || and nvl inside literals, quoted names and comments must not be read as
// parameters, outer joins or functions.
TEST(OracleTranslation, LiteralsQuotedNamesAndCommentsPassThroughUntouched) {
  const QString oracle = QStringLiteral(
      "SELECT /*PRG# 2076*/ 'a:b ''(+)'' || nvl' \"Mixed Case:x\", q'[it's]' FROM dual\n"
      "/* Clausula WHERE */\nWHERE 1 = 1 -- :not_a_parameter\n/* Clausula ORDER BY */\nORDER BY 1");
  const Translation t = translateUncached(oracle);
  const QString sql = t.statements.value(0).sql;
  EXPECT_TRUE(t.statements.value(0).parameters.isEmpty());
  // The q'[it's]' literal must come back in standard form as 'it''s', with the inner quote
  // doubled. Every other piece must appear exactly as written.
  for (const char* kept : {"/*PRG# 2076*/", "'a:b ''(+)'' || nvl'", "\"Mixed Case:x\"", "'it''s'",
                           "/* Clausula WHERE */", "-- :not_a_parameter", "/* Clausula ORDER BY */"})
    EXPECT_TRUE(sql.contains(QString::fromUtf8(kept))) << kept << " missing from " << sql.toStdString();
}

TEST(OracleTranslation, OuterJoinRewriteKeepsEveryFromPiece) {
  // found by the fuzzer: a FROM piece that does not start with a table name was dropped
  const QString sql = only(QStringLiteral("select 1 from on 'kept', e where e.c(+) = 1"));
  EXPECT_TRUE(sql.contains(QStringLiteral("'kept'"))) << sql.toStdString();
}

// A BEGIN ... END; block is split into its statements, and each statement numbers its own
// parameters from $1. A package procedure call becomes a call to a schema-qualified function whose
// name joins package and procedure with '$'.
TEST(OracleTranslation, BlocksBecomeTheirStatementsEachWithItsOwnParameters) {
  const Translation t =
      translateUncached(QStringLiteral("BEGIN  ZAVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                       "  DELETE ZAVIK_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE X = :x;"
                                       "zavik.pkg_zavik.set_empresa(:empresa, :x);END;"));
  ASSERT_TRUE(t.isBlock);
  ASSERT_EQ(t.statements.size(), 3);
  EXPECT_TRUE(t.statements[0].sql.contains(
      QStringLiteral("\"ZAVIK_FIS\".\"PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA\"()")));
  EXPECT_EQ(t.statements[1].parameters, QStringList{"X"});
  // X is first here in statement 1 but second in statement 2, because numbering restarts for every
  // statement.
  EXPECT_EQ(t.statements[2].parameters, (QStringList{"EMPRESA", "X"}));
  // A block that holds only NULL produces no statements at all.
  EXPECT_TRUE(translateUncached(QStringLiteral("BEGIN NULL; END;")).statements.isEmpty());
}

// The password is everything after IDENTIFIED BY up to an optional ';'. It may start with a digit,
// hold spaces or quotes, or be a quoted name. It never appears in the SQL: it is bound as $1, and
// its value sits in secrets under that parameter's name.
TEST(OracleTranslation, SetRolePasswordNeedNotBeATokenAndTravelsBound) {
  const struct {
    const char* oracle;
    const char* password;
  } cases[] = {
      {"SET ROLE ZAVIK_USER IDENTIFIED BY 0AB'C;", "0AB'C"},  // may start with a digit
      {"SET ROLE ZAVIK_USER IDENTIFIED BY SEGREDO1 SEGREDO2", "SEGREDO1 SEGREDO2"},
      {"set role zavik_user identified by \"com aspas; e --\" ;", "com aspas; e --"},
  };
  for (const auto& c : cases) {
    const Translation t = translateUncached(QString::fromUtf8(c.oracle));
    ASSERT_EQ(t.statements.size(), 1) << c.oracle;
    const TranslatedStatement& statement = t.statements[0];
    // The role name is inlined as an upper-case literal, while the password is only ever the
    // placeholder.
    EXPECT_EQ(statement.sql, QStringLiteral("SELECT \"ZAVIK\".\"SET_ROLE_IDENTIFIED\"('ZAVIK_USER', $1)"));
    ASSERT_EQ(statement.parameters.size(), 1);
    EXPECT_EQ(statement.secrets.value(statement.parameters[0]), QString::fromUtf8(c.password)) << c.oracle;
  }
}

// One refused input, a fragment expected in the error's description, and the 0-based character
// offset the error must report.
struct RefusedCase {
  const char* oracle;
  const char* message;  // part of the description
  qsizetype position;
};

// Every case must throw DialectError. The offset is checked both as position() and as the
// "position N" text in message(). For example, "select 1) from dual" reports 8, the offset of the
// stray ')', and an unterminated literal reports the offset of its opening quote.
TEST(OracleTranslation, BadInputIsRefusedWithItsPosition) {
  const RefusedCase cases[] = {
      {"select 'abc from dual", "unterminated string literal", 7},
      {"select q'[abc from dual", "unterminated string literal", 7},
      {"select \"abc from dual", "unterminated quoted name", 7},
      {"select 1 /* open from dual", "unterminated comment", 9},
      {"select (1 from dual", "'(' is never closed", 7},
      {"select 1) from dual", "')' without a matching '('", 8},
      {"select 1 ? from dual", "unexpected character '?'", 9},
      {"select 1 from t a, u b where a.x = b.x(+) or a.y = 1", "OR", 42},
      {"select 1 from t a, u b, v c where a.x + c.x = b.x(+) + c.y(+)", "two tables", 58},
      {"select 1 from t a, u b where a.x(+) = b.x and b.y(+) = a.y", "outer-joined to each other", 23},
      {"select 1 from t a, u b where a.x = b.x(+) and b.y(+) = (select 1 from dual)", "sub-query", 55},
      {"select 1 from t a, u b where a.x = y(+)", "with its table or alias", 36},
      {"select 1 from t a, u b where a.x = z.y(+)", "not a table of this FROM", 38},
      {"select b.x(+) from t a, u b where a.x = b.x", "only allowed in a WHERE", 10},
      {"select 1 from t a join u b on a.x = b.x where a.y = b.y(+)", "JOIN ... ON", 40},
      {"select 1 from t a, u b where a.x(+) = y and b.y(+) = z", "cannot tell which table 'A'", 23},
      {"select rownum from dual", "ROWNUM is not supported", 7},
      {"select 1 from t connect by prior a = b", "CONNECT BY", 16},
      {"select 1 from dual; select 2 from dual", "only a BEGIN ... END; block", 18},
      {"BEGIN x := 1; END;", "assignments", 8},
      {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "'IF' inside a block", 6},
      {"DECLARE x NUMBER; BEGIN NULL; END;", "DECLARE", 0},
      {"BEGIN pkg.proc(1)", "END;", 16},
      {"select cast(1 as foo) from dual", "unsupported type in CAST: foo", 17},
      {"select decode(1, 2) from dual", "DECODE needs at least three arguments", 13},
      {"select 1 from t@remote", "database links", 15},
      {"merge into t using u on (1 = 1)", "unsupported statement 'merge'", 0},
      {"SET ROLE ZAVIK_USER IDENTIFIED BY", "needs a password", 33},
      // Oracle constructs without a faithful PostgreSQL form: refused by name, never copied through
      {"select 1 from t for update wait 5", "FOR UPDATE WAIT n", 27},
      {"select a.x from t a, u b for update of x", "table or alias", 39},
      {"select a.x from t a for update of z.x", "'Z', which is not a table", 34},
      {"select connect_by_root nome from t", "CONNECT_BY_ROOT", 7},
      {"select sys_connect_by_path(nome, '/') from t", "SYS_CONNECT_BY_PATH", 7},
      {"select level from t", "LEVEL is not supported", 7},
      {"select * from t sample (10) seed (1)", "SAMPLE", 16},
      {"select * from t sample block (10)", "SAMPLE", 16},
      {"select * from t x pivot (max(a) for b in (1, 2))", "PIVOT", 18},
      {"select * from t unpivot (a for b in (c, d))", "UNPIVOT", 16},
      {"select first_value(a ignore nulls) over (order by b) from t", "IGNORE NULLS", 21},
      {"select lag(a) ignore nulls over (order by b) from t", "IGNORE NULLS", 14},
      {"select nth_value(a, 2) from last over (order by b) from t", "FROM LAST", 23},
      {"select (d1 - d2) year to month from t", "YEAR TO MONTH", 17},
      {"select interval '1' from dual", "needs its unit", 7},
      {"select interval '1' day(x, y) from dual", "INTERVAL precision", 23},
      {"select a from t where a like", "LIKE needs a pattern", 24},
      {"select a from t order by a fetch first 10 percent rows only", "PERCENT", 42},
      {"select max(a) keep (dense_rank first order by b) from t", "KEEP", 14},
      {"select listagg(a, ',') within group (order by a) over (partition by b) from t", "LISTAGG ... OVER", 49},
      {"select 1 from t a where a.x = 1 .y", "unexpected '.'", 32},
      {"delete from t x and y = 1", "WHERE or the end", 16},
  };
  for (const RefusedCase& c : cases) {
    try {
      const Translation t = translateUncached(QString::fromUtf8(c.oracle));
      // Reaching this line means the input was accepted, which fails this case while the loop
      // moves on to the next one.
      ADD_FAILURE() << c.oracle << " was translated to " << t.statements.value(0).sql.toStdString();
    } catch (const DialectError& error) {
      EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.message)))
          << c.oracle << ": " << error.message().toStdString();
      EXPECT_EQ(error.position(), c.position) << c.oracle << ": " << error.message().toStdString();
      EXPECT_TRUE(error.message().contains(QStringLiteral("position %1").arg(c.position)));
    }
  }
}

// The NUL sits inside a string literal, at offset 9 because "select 'a" is nine characters long.
// So even the contents of a literal are scanned for it.
TEST(OracleTranslation, ANulCharacterIsRefusedWhereItStands) {
  try {
    translateUncached(QStringLiteral("select 'a") + QChar(0) + QStringLiteral("b' from dual"));
    ADD_FAILURE() << "accepted";
  } catch (const DialectError& error) {
    EXPECT_TRUE(error.description().contains(QStringLiteral("NUL"))) << error.message().toStdString();
    EXPECT_EQ(error.position(), 9);
  }
}

// Three shapes nest 1000 deep: parentheses, CASE expressions and a parenthesised outer-join
// condition. Each must end in a DialectError about depth rather than in unbounded recursion.
TEST(OracleTranslation, DeepNestingIsRefusedNotOverflowingTheStack) {
  for (const QString& nested :
       QStringList{QStringLiteral("select ") + QString(1000, u'(') + u'1' + QString(1000, u')') +
                       QStringLiteral(" from dual"),
                   QStringLiteral("select ") + QStringLiteral("case when 1 = 1 then ").repeated(1000) + u'1' +
                       QStringLiteral(" end").repeated(1000) + QStringLiteral(" from dual"),
                   QStringLiteral("select 1 from t a, u b where ") + QString(1000, u'(') +
                       QStringLiteral("a.x = b.x(+)") + QString(1000, u')')}) {
    try {
      translateUncached(nested);
      ADD_FAILURE() << "accepted";
    } catch (const DialectError& error) {
      EXPECT_TRUE(error.description().contains(QStringLiteral("nested too deeply")))
          << error.message().toStdString();
    }
  }
  // Sixty nested DECODE calls of six arguments must also be refused, and only the exception type
  // is checked here. Fifty plain parentheses must still pass, so for parentheses the limit lies
  // between 50 and 1000.
  QString decode = QStringLiteral("x");
  for (int level = 0; level < 60; ++level)
    decode = QStringLiteral("decode(%1, null, 1, 2, 3, 4)").arg(decode);
  EXPECT_THROW(translateUncached(QStringLiteral("select ") + decode + QStringLiteral(" from dual")),
               DialectError);
  // real statements nest far less
  EXPECT_NO_THROW(translateUncached(QStringLiteral("select ") + QString(50, u'(') + u'1' + QString(50, u')') +
                                    QStringLiteral(" from dual")));
}

// IDENTIFY instead of IDENTIFIED makes the statement invalid. The error text must not echo what
// follows, because here that is the password.
TEST(OracleTranslation, ErrorsOfSetRoleNeverShowThePassword) {
  try {
    translateUncached(QStringLiteral("SET ROLE ZAVIK_USER IDENTIFY BY SECRET123"));
    ADD_FAILURE() << "accepted";
  } catch (const DialectError& error) {
    EXPECT_FALSE(error.message().contains(QStringLiteral("SECRET123")));
  }
}

// The cache is keyed on the text's value, not its storage. An equal copy returns the same shared
// object, one extra space makes a new entry, and a text that throws is not stored. Clearing first
// keeps the counts independent of earlier tests.
TEST(OracleTranslation, CacheTranslatesEachTextOnce) {
  clearTranslationCache();
  const QString text = QStringLiteral("select nome from zavik_rh.funcionario where codigo_funcionario = :f");
  const auto first = translate(text);
  // This constructor copies the characters into a new buffer, so a shared result cannot come from
  // shared storage.
  const auto again = translate(QString(text.data(), text.size()));  // equal text, other buffer
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(cachedTranslationCount(), 1);
  const auto other = translate(text + QStringLiteral(" "));
  EXPECT_NE(first.get(), other.get());
  EXPECT_EQ(cachedTranslationCount(), 2);
  EXPECT_THROW(translate(QStringLiteral("select 'x")), DialectError);
  EXPECT_EQ(cachedTranslationCount(), 2);
  clearTranslationCache();
  EXPECT_EQ(cachedTranslationCount(), 0);
}

}  // namespace
}  // namespace zavik::db::oracle
