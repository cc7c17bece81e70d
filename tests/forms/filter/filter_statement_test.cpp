// The WHERE part built from criteria rows, and the split of a statement at its markers.
#include "forms/filter/filter_statement.h"

#include "extra_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zavik::forms {
namespace {

using db::DataType;

// The fields of the list screen's query in these tests.
std::optional<DataType> typeOf(const QString& name) {
  // Only these four names have a type; any other field name, such as SENHA, yields nullopt, which
  // filterLines refuses as an unknown field.
  static const std::map<QString, DataType> fields{{QStringLiteral("CODIGO"), DataType::Integer},
                                                  {QStringLiteral("NOME"), DataType::String},
                                                  {QStringLiteral("PRECO"), DataType::Float},
                                                  {QStringLiteral("DATA"), DataType::DateTime}};
  const auto it = fields.find(name);
  if (it == fields.end()) return std::nullopt;
  return it->second;
}

// Arguments run field, operator, values, connector, while FilterCriterion takes the connector
// first; the defaults give empty values and the connector E.
FilterCriterion row(const char* field, const char* op, const char* value1 = "", const char* value2 = "",
                    const char* connector = "E") {
  return {QString::fromUtf8(connector), QString::fromUtf8(field), QString::fromUtf8(op), QString::fromUtf8(value1),
          QString::fromUtf8(value2)};
}

// The first two lines filterLines returns for any non-empty list of rows.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kWhereWord = QStringLiteral("WHERE ");

struct ConditionCase {
  const char* name;
  FilterCriterion criterion;
  const char* condition;  // the condition line of a single row
};
// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class ConditionLine : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionLine, OneRowGivesTheMarkerTheWordAndItsCondition) {
  // filterLines returns the lines, or nullopt for a refused criterion; a bad date throws instead.
  const auto lines = filterLines({GetParam().criterion}, typeOf);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (QStringList{kWhere, kWhereWord, QString::fromUtf8(GetParam().condition)}));
}

// The cases show that values and field names are trimmed; a number is copied as typed once it has
// the form of one, so .5 and 3. pass; NULO ignores its value; a short date is written with
// two-digit day and month; DENTRO trims each element and drops its surrounding quotes before
// quoting texts again and writing numbers bare; and the first row's connector is never written.
INSTANTIATE_TEST_SUITE_P(
    Operators, ConditionLine,
    ::testing::Values(
        ConditionCase{"QuoteDoubled", row("NOME", "IGUAL", "O'NEIL"), R"(  "NOME" = 'O''NEIL')"},
        ConditionCase{"ValueTrimmed", row("NOME", "DIFERENTE", "  PORCA "), R"(  "NOME" <> 'PORCA')"},
        ConditionCase{"FieldTrimmed", row(" NOME  ", "IGUAL", "A"), R"(  "NOME" = 'A')"},
        ConditionCase{"Iniciado", row("NOME", "INICIADO", "PAR"), R"(  "NOME" LIKE 'PAR%')"},
        ConditionCase{"Finalizado", row("NOME", "FINALIZADO", "SO"), R"(  "NOME" LIKE '%SO')"},
        ConditionCase{"Contendo", row("NOME", "CONTENDO", "ABC"), R"(  "NOME" LIKE '%ABC%')"},
        ConditionCase{"FirstConnectorIgnored", row("NOME", "IGUAL", "A", "", "OU"), R"(  "NOME" = 'A')"},
        ConditionCase{"Maior", row("PRECO", "MAIOR", "5"), R"(  "PRECO" > 5)"},
        ConditionCase{"MaiorIgual", row("PRECO", "MAIOR IGUAL", "-2.5"), R"(  "PRECO" >= -2.5)"},
        ConditionCase{"Menor", row("CODIGO", "MENOR", ".5"), R"(  "CODIGO" < .5)"},
        ConditionCase{"MenorIgual", row("CODIGO", "MENOR IGUAL", "3."), R"(  "CODIGO" <= 3.)"},
        ConditionCase{"NuloEndsWithABlank", row("NOME", "NULO", "ignored"), R"(  "NOME" IS NULL )"},
        ConditionCase{"EntreDates", row("DATA", "ENTRE", "01/01/2020", "31/01/2020"),
                      R"(  "DATA" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND TO_DATE('31/01/2020', 'DD-MM-YYYY'))"},
        ConditionCase{"ShortDateWrittenInFull", row("DATA", "IGUAL", "1/2/2020"),
                      R"(  "DATA" = TO_DATE('01/02/2020', 'DD-MM-YYYY'))"},
        ConditionCase{"EntreNumbers", row("PRECO", "ENTRE", "1", " 10 "), R"(  "PRECO" BETWEEN 1 AND 10)"},
        ConditionCase{"EntreTexts", row("NOME", "ENTRE", "A'", "Z"), R"(  "NOME" BETWEEN 'A''' AND 'Z')"},
        ConditionCase{"DentroNumbers", row("CODIGO", "DENTRO", " 1, '2' ,3"), R"(  "CODIGO" IN (1,2,3))"},
        ConditionCase{"DentroTexts", row("NOME", "DENTRO", "'A', B ,O'NEIL"), R"(  "NOME" IN ('A','B','O''NEIL'))"},
        ConditionCase{"DentroDates", row("DATA", "DENTRO", "01/01/2020,'5/1/2020'"),
                      R"(  "DATA" IN (TO_DATE('01/01/2020', 'DD-MM-YYYY'),TO_DATE('05/01/2020', 'DD-MM-YYYY')))"},
        // What the user types stays inside the literal.
        ConditionCase{"InjectedOr", row("NOME", "IGUAL", "x' OR '1'='1"), R"(  "NOME" = 'x'' OR ''1''=''1')"},
        ConditionCase{"InjectedStatement", row("NOME", "CONTENDO", "'; DROP TABLE ITEM; --"),
                      R"(  "NOME" LIKE '%''; DROP TABLE ITEM; --%')"},
        ConditionCase{"CommentMarkers", row("NOME", "IGUAL", "*/ OR 1=1 /*"), R"(  "NOME" = '*/ OR 1=1 /*')"}),
    [](const auto& info) { return std::string(info.param.name); });

// OU becomes OR and E becomes AND, each prefixed to its row's line; the first row's OU is dropped.
TEST(FilterLines, LaterRowsTakeTheirConnector) {
  const auto lines = filterLines({row("NOME", "IGUAL", "A", "", "OU"), row("NOME", "CONTENDO", "ABC", "", "OU"),
                                  row("PRECO", "MAIOR", "1", "", "E")},
                                 typeOf);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (QStringList{kWhere, kWhereWord, QStringLiteral(R"(  "NOME" = 'A')"),
                                 QStringLiteral(R"(OR  "NOME" LIKE '%ABC%')"), QStringLiteral(R"(AND  "PRECO" > 1)")}));
}

// With no rows not even the marker is returned, matching the dialog test where deleting every row
// leaves the statement without its WHERE marker.
TEST(FilterLines, NoRowsAddNothing) {
  const auto lines = filterLines({}, typeOf);
  ASSERT_TRUE(lines.has_value());
  EXPECT_TRUE(lines->isEmpty());
}

struct RejectedCase {
  const char* name;
  QList<FilterCriterion> criteria;
};
void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }

class RejectedCriteria : public ::testing::TestWithParam<RejectedCase> {};

// A refused criterion yields nullopt rather than a throw.
TEST_P(RejectedCriteria, AreNotValid) { EXPECT_FALSE(filterLines(GetParam().criteria, typeOf).has_value()); }

// A number must be a plain decimal: no words, comment, exponent, decimal comma, empty text or
// doubled sign. Pattern operators do not apply to numbers; every value of ENTRE and DENTRO is
// checked; field, operator and connector must be known; and one bad row refuses the whole list.
INSTANTIATE_TEST_SUITE_P(
    Values, RejectedCriteria,
    ::testing::Values(
        RejectedCase{"NumberWithStatement", {row("PRECO", "IGUAL", "1; DELETE FROM ITEM")}},
        RejectedCase{"NumberWithOr", {row("PRECO", "IGUAL", "1 OR 1=1")}},
        RejectedCase{"NumberWithComment", {row("CODIGO", "IGUAL", "1--")}},
        RejectedCase{"NumberWithExponent", {row("PRECO", "IGUAL", "1e5")}},
        RejectedCase{"NumberWithDecimalComma", {row("PRECO", "IGUAL", "1,5")}},
        RejectedCase{"EmptyNumber", {row("PRECO", "IGUAL", "")}},
        RejectedCase{"TwoMinusSigns", {row("PRECO", "IGUAL", "--1")}},
        RejectedCase{"PatternOnNumber", {row("CODIGO", "INICIADO", "1")}},
        RejectedCase{"SecondNumberOfEntre", {row("PRECO", "ENTRE", "1", "2 OR 1=1")}},
        RejectedCase{"ElementOfDentro", {row("CODIGO", "DENTRO", "1,2) OR (1=1")}},
        RejectedCase{"UnknownField", {row("SENHA", "IGUAL", "1")}},
        RejectedCase{"FieldWithQuote", {row("NOME\" OR \"1", "IGUAL", "1")}},
        RejectedCase{"UnknownOperator", {row("NOME", "LIKE", "A")}},
        RejectedCase{"UnknownConnector", {row("NOME", "IGUAL", "A"), row("NOME", "IGUAL", "B", "", "OR 1=1 OR")}},
        RejectedCase{"OneBadRowOfTwo", {row("NOME", "IGUAL", "A"), row("PRECO", "MAIOR", "x")}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
  const char* name;
  FilterCriterion criterion;
};
void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }

class InvalidDate : public ::testing::TestWithParam<DateCase> {};

// A bad date throws InvalidFilterDate instead of returning nullopt; in the dialog tests such a
// date brings the date message rather than the criteria message.
TEST_P(InvalidDate, AbandonsTheFilter) {
  EXPECT_THROW(filterLines({GetParam().criterion}, typeOf), InvalidFilterDate);
}

// Refused dates: a pattern operator on a date, a day that does not exist, year-first order, an
// empty value, text after a date, month 13 in ENTRE's second value and a word among DENTRO's
// elements.
INSTANTIATE_TEST_SUITE_P(
    Values, InvalidDate,
    ::testing::Values(DateCase{"PatternIsNoDate", row("DATA", "INICIADO", "01/01/2020")},
                      DateCase{"NoSuchDay", row("DATA", "IGUAL", "31/02/2020")},
                      DateCase{"IsoOrder", row("DATA", "IGUAL", "2020-01-01")},
                      DateCase{"Empty", row("DATA", "MAIOR", "")},
                      DateCase{"Injected", row("DATA", "IGUAL", "01/01/2020') OR (1=1")},
                      DateCase{"SecondOfEntre", row("DATA", "ENTRE", "01/01/2020", "31/13/2020")},
                      DateCase{"ElementOfDentro", row("DATA", "DENTRO", "01/01/2020, ontem")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterLines, ABadDateIsReportedAfterABadNumber) {
  // The first row's number is refused, yet the call still throws for the second row's date, so a
  // bad number does not stop the rows after it from being checked.
  EXPECT_THROW(filterLines({row("PRECO", "IGUAL", "x"), row("DATA", "IGUAL", "x")}, typeOf), InvalidFilterDate);
}

// The cases show splitAtMarkers keeping as body the lines before the last WHERE marker, or before
// the last ORDER BY marker when there is none, and as ordering the lines from the last ORDER BY
// marker on; the old filter between them is dropped. A marker counts only as a whole line,
// surrounding blanks allowed.
TEST(SplitAtMarkers, SeparatesBodyFilterAndOrdering) {
  struct Case {
    const char* name;
    QStringList lines;
    QStringList body;
    QStringList ordering;
  };
  const QString select = QStringLiteral("SELECT * FROM T");
  const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
  const QString orderBy = QStringLiteral("ORDER BY 1");
  const QString oldFilter = QStringLiteral("  \"A\" = 1");
  // Without its marker an ORDER BY line stays in the body, as in the first-line case.
  const QList<Case> cases{
      {"NoMarkers", {select, QStringLiteral("JOIN U")}, {select, QStringLiteral("JOIN U")}, {}},
      {"BothMarkers", {select, kWhere, kWhereWord, oldFilter, orderMarker, orderBy}, {select}, {orderMarker, orderBy}},
      {"OnlyWhere", {select, kWhere, kWhereWord, oldFilter}, {select}, {}},
      {"OnlyOrderBy", {select, orderMarker, orderBy}, {select}, {orderMarker, orderBy}},
      {"MarkersOnTheFirstLineCountAsAbsent", {kWhere + select, orderBy}, {kWhere + select, orderBy}, {}},
      {"LastMarkersCount",
       {select, kWhere, orderMarker, QStringLiteral("JOIN V"), kWhere, oldFilter, orderMarker, orderBy},
       {select, kWhere, orderMarker, QStringLiteral("JOIN V")},
       {orderMarker, orderBy}},
      // A value the user filtered on may quote a marker's text: only a line that is the
      // marker and nothing else counts, or the next filter would build WHERE ... WHERE.
      {"ValueQuotingTheWhereMarker",
       {select, kWhere, kWhereWord, QStringLiteral("  \"NOME\" = '/* Clausula WHERE */'"), orderMarker, orderBy},
       {select},
       {orderMarker, orderBy}},
      {"ValueQuotingTheOrderByMarker",
       {select, kWhere, kWhereWord, QStringLiteral("  \"NOME\" LIKE '%/* Clausula ORDER BY */%'")},
       {select},
       {}},
      {"IndentedMarkerLines", {select, QStringLiteral("  ") + kWhere, kWhereWord, oldFilter}, {select}, {}},
  };
  for (const Case& c : cases) {
    const SplitStatement split = splitAtMarkers(c.lines);
    EXPECT_EQ(split.body, c.body) << c.name;
    EXPECT_EQ(split.ordering, c.ordering) << c.name;
  }
}

}  // namespace
}  // namespace zavik::forms
