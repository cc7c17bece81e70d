// The shared pieces that need no screen: ordering a statement by a clicked title under both
// rules for the WHERE marker, and the permission flags as the server reads them per user.
#include "forms_fixture.h"

#include "forms/form_parts.h"

#include "platform/db/string_list.h"

#include <QObject>

namespace zavik::forms::testing {
namespace {

TEST(OrderStatement, RewritesTheTailUnderBothWhereMarkerRules) {
  using Rule = WhereMarkerRule;
  const QString where = QStringLiteral("/* Clausula WHERE */");
  const QString order = QStringLiteral("/* Clausula ORDER BY */");
  const QString by = QStringLiteral(R"(ORDER BY "NOME")");
  struct Case {
    const char* name;
    QStringList statement;
    Rule rule;
    QStringList expected;
  };
  const Case cases[] = {
      {"both markers, list rule", {"select *", "from t", where, order, "order by 1"}, Rule::WhenStatementHasNone,
       {"select *", "from t", where, order, by}},
      {"both markers, query rule", {"select *", "from t", where, order, "order by 1"}, Rule::WhenNoOrderByLine,
       {"select *", "from t", where, order, by}},
      {"no markers, list rule", {"select *", "from t"}, Rule::WhenStatementHasNone, {"select *", "from t", where, order, by}},
      {"no markers, query rule", {"select *", "from t"}, Rule::WhenNoOrderByLine, {"select *", "from t", where, order, by}},
      // Only the ORDER BY marker: the list adds the missing WHERE marker, the query screens do not.
      {"order marker only, list rule", {"select *", "from t", order, "order by 2"}, Rule::WhenStatementHasNone,
       {"select *", "from t", where, order, by}},
      {"order marker only, query rule", {"select *", "from t", order, "order by 2"}, Rule::WhenNoOrderByLine,
       {"select *", "from t", order, by}},
      // Only the WHERE marker: the query screens add it a second time, the list does not.
      {"where marker only, list rule", {"select *", "from t", where}, Rule::WhenStatementHasNone,
       {"select *", "from t", where, order, by}},
      {"where marker only, query rule", {"select *", "from t", where}, Rule::WhenNoOrderByLine,
       {"select *", "from t", where, where, order, by}},
      // The last marker counts; a marker on the first line is not taken as one.
      {"two order markers", {"select *", order, "from t", order, "order by 3"}, Rule::WhenStatementHasNone,
       {"select *", order, "from t", where, order, by}},
      {"marker on the first line", {"select * " + order, "from t"}, Rule::WhenNoOrderByLine,
       {"select * " + order, "from t", where, order, by}},
      {"indented marker line", {"select *", "from t", "  " + order, "order by 1"}, Rule::WhenNoOrderByLine,
       {"select *", "from t", order, by}},
      // A filtered value may quote a marker's text: that line is a condition, not a marker.
      {"filter value quoting the marker",
       {"select *", "from t", where, "WHERE ", "  \"NOME\" = '" + order + "'", order, "order by 1"},
       Rule::WhenStatementHasNone,
       {"select *", "from t", where, "WHERE ", "  \"NOME\" = '" + order + "'", order, by}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::StringList sql;
    sql.Assign(c.statement);
    orderStatement(sql, by, c.rule);
    EXPECT_EQ(sql.Lines(), c.expected);
  }
}

TEST(OrderStatement, QuotesTheFieldNameAndAddsTheDirection) {
  EXPECT_EQ(orderByClause(QStringLiteral("DESCRICAO")), QStringLiteral(R"(ORDER BY "DESCRICAO")"));
  EXPECT_EQ(orderByClause(QStringLiteral("Data")), QStringLiteral(R"(ORDER BY "Data")"));
  EXPECT_EQ(orderByClause(QStringLiteral(R"(A"B)"), QStringLiteral("DESC")), QStringLiteral(R"(ORDER BY "A""B" DESC)"));
}

class PermissionFlagsTest : public FormsTest {};

TEST_F(PermissionFlagsTest, AreReadForTheSessionUserOnAQueryReleasedAfterwards) {
  struct Case {
    std::string user;
    PermissionFlags expected;
  };
  const Case cases[] = {
      {"DEMO", {false, false, false}},
      {"DEMO_SEM_INCLUSAO", {true, false, false}},
      {"DEMO_SEM_ALTERACAO", {false, true, false}},
      {"DEMO_SEM_EXCLUSAO", {false, false, true}},
  };
  QObject owner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    attachAs(c.user, 1);
    EXPECT_EQ(readPermissionFlags(&owner), c.expected);
    EXPECT_TRUE(owner.children().isEmpty());
  }
  database_.reset();  // no database answers to the alias any more
  EXPECT_ANY_THROW(readPermissionFlags(&owner));
  EXPECT_TRUE(owner.children().isEmpty()) << "released also when it fails";
}

}  // namespace
}  // namespace zavik::forms::testing
