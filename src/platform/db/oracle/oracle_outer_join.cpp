// Oracle's (+) outer joins become ANSI joins.
//
// Each WHERE condition (a top-level AND conjunct) that marks columns of one table T with
// (+) goes into the ON clause of "LEFT JOIN T"; T must be joined after every table the
// condition reads. A table whose marked conditions read no other table of the FROM is not
// outer-joined at all: its conditions stay filters, as Oracle reads them. A condition is
// never dropped: what cannot be placed is refused. Conditions without a marker stay in WHERE, so a condition on T that
// lacks (+) still filters after the join, exactly as in Oracle. Forms that Oracle itself
// rejects (OR, sub-query comparisons, two outer tables in one condition, tables outer-joined
// to each other) are refused with an error instead of being turned into an inner join.
#include "platform/db/oracle/oracle_translator.h"
#include "platform/db/oracle/oracle_vocabulary.h"

namespace zavik::db::oracle::detail {

bool Translator::hasJoinMarker(qsizetype b, qsizetype e) const {
  for (qsizetype k = b; k < e; ++k) {
    if (t_[k].kind == TokenKind::OpenParen && startsQuery(k + 1))
      k = t_[k].match;
    else if (t_[k].kind == TokenKind::JoinMarker)
      return true;
  }
  return false;
}

// The top-level AND conjuncts of a condition; a parenthesised conjunct made of ANDs only
// is opened up. A condition with a top-level OR stays whole (AND binds tighter).
std::vector<Translator::Range> Translator::splitConjuncts(qsizetype b, qsizetype e) const {
  auto skip = [&](qsizetype k) {
    if (t_[k].kind == TokenKind::OpenParen) return t_[k].match;
    if (isWord(k, sv(u"CASE"))) return atomEnd(k, e) - 1;
    return k;
  };
  auto hasOr = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to; k = skip(k) + 1)
      if (isWord(k, sv(u"OR"))) return true;
    return false;
  };
  if (hasOr(b, e)) return {{b, e}};

  std::vector<Range> parts;
  qsizetype start = b;
  bool between = false;
  for (qsizetype k = b; k <= e; k = k < e ? skip(k) + 1 : k + 1) {
    if (k < e && isWord(k, sv(u"BETWEEN"))) between = true;
    if (k < e && !isWord(k, sv(u"AND"))) continue;
    if (k < e && between) {  // the AND of BETWEEN x AND y
      between = false;
      continue;
    }
    if (start >= k) fail(QStringLiteral("a condition is missing around AND"), k < e ? k : e - 1);
    const Range part{start, k};
    // (a AND b) opens up; (a OR b) keeps its parentheses
    const bool wholeGroup = t_[start].kind == TokenKind::OpenParen && t_[start].match == k - 1 &&
                            !startsQuery(start + 1) && k - 1 > start + 1 && !hasOr(start + 1, k - 1);
    if (wholeGroup) {
      const std::vector<Range> inner = splitConjuncts(start + 1, k - 1);
      parts.insert(parts.end(), inner.begin(), inner.end());
    } else {
      parts.push_back(part);
    }
    start = k + 1;
  }
  return parts;
}

int Translator::findItem(const std::vector<FromItem>& items, const QString& qualifier) const {
  const bool qualified = qualifier.contains(u'.');
  for (size_t i = 0; i < items.size(); ++i) {
    if (qualified ? items[i].tableName == qualifier : items[i].qualifier == qualifier) return int(i);
  }
  return -1;
}

// The outer-joined table of a condition (-1 when it has no marker), the tables of this
// FROM that it reads, and whether it reads columns without a table qualifier.
int Translator::outerItemOf(const Range& conjunct, const std::vector<FromItem>& items,
                            std::vector<int>& references, bool& unqualified) const {
  int outer = -1;
  qsizetype subquery = -1;
  qsizetype orWord = -1;
  for (qsizetype k = conjunct.begin; k < conjunct.end;) {
    const Token& tk = t_[k];
    if (tk.kind == TokenKind::OpenParen) {
      if (startsQuery(k + 1)) {
        subquery = k;
        k = tk.match + 1;
      } else {
        ++k;  // look inside: function arguments and nested conditions
      }
      continue;
    }
    if (tk.kind == TokenKind::Word && (tk.keyword || isPseudoColumn(tk.value))) {
      if (tk.value == sv(u"OR")) orWord = k;
      ++k;
      continue;
    }
    if (tk.kind != TokenKind::Word && tk.kind != TokenKind::QuotedName) {
      ++k;
      continue;
    }
    const qsizetype end = nameChainEnd(k, conjunct.end);
    if (end < conjunct.end && t_[end].kind == TokenKind::OpenParen) {  // a function's name
      k = end;
      continue;
    }
    const qsizetype parts = (end - k + 1) / 2;
    const bool marked = end < conjunct.end && t_[end].kind == TokenKind::JoinMarker;
    QString qualifier;
    if (parts == 2)
      qualifier = tk.value;
    else if (parts == 3)
      qualifier = tk.value + u'.' + t_[k + 2].value;
    const int item = qualifier.isEmpty() ? -1 : findItem(items, qualifier);
    if (marked) {
      if (parts == 1)
        fail(QStringLiteral("(+) must follow a column written with its table or alias (table.column(+))"),
             end);
      if (item < 0)
        fail(QStringLiteral("(+) refers to '%1', which is not a table of this FROM clause").arg(qualifier),
             end);
      if (outer >= 0 && outer != item)
        fail(QStringLiteral("one condition cannot outer-join two tables ('%1' and '%2')")
                 .arg(items[outer].qualifier, items[item].qualifier),
             end);
      outer = item;
    } else if (parts == 1) {
      unqualified = true;
    } else if (item >= 0) {
      references.push_back(item);
    }
    k = marked ? end + 1 : end;
  }
  if (outer >= 0 && orWord >= 0)
    fail(QStringLiteral("(+) is not allowed in a condition joined with OR"), orWord);
  if (outer >= 0 && subquery >= 0)
    fail(QStringLiteral("a column marked with (+) cannot be compared with a sub-query"), subquery);
  return outer;
}

// FROM items in an order where every outer table follows the tables its ON clause reads;
// otherwise the written order. An outer table is never first while an inner one exists.
std::vector<int> Translator::joinOrder(const std::vector<FromItem>& items, const std::vector<bool>& isOuter,
                                       const std::vector<std::vector<int>>& dependencies,
                                       qsizetype where) const {
  const size_t n = items.size();
  bool anyInner = false;
  for (size_t i = 0; i < n; ++i) anyInner = anyInner || !isOuter[i];
  std::vector<int> order;
  std::vector<bool> placed(n, false);
  while (order.size() < n) {
    int next = -1;
    for (size_t i = 0; i < n && next < 0; ++i) {
      if (placed[i]) continue;
      bool ready = !isOuter[i] || !order.empty() || !anyInner;
      for (int d : dependencies[i]) ready = ready && placed[d];
      if (ready) next = int(i);
    }
    if (next < 0) {
      QStringList names;
      for (size_t i = 0; i < n; ++i)
        if (!placed[i]) names << items[i].qualifier;
      fail(QStringLiteral("the outer joins of %1 depend on each other in a cycle")
               .arg(names.join(QStringLiteral(", "))),
           where);
    }
    placed[next] = true;
    order.push_back(next);
  }
  return order;
}

void Translator::emitOuterJoinedSelect(const SelectClauses& c, qsizetype e,
                                       const std::vector<FromItem>& items) {
  for (const FromItem& item : items)
    if (item.joined)
      fail(QStringLiteral("(+) cannot be combined with JOIN ... ON in the same FROM clause"), c.where);

  const std::vector<Range> ranges = splitConjuncts(c.where + 1, c.whereEnd);
  std::vector<Conjunct> conjuncts;
  std::vector<std::vector<int>> dependencies(items.size());
  std::vector<bool> isOuter(items.size(), false);
  std::vector<bool> readsUnqualified(items.size(), false);
  for (const Range& range : ranges) {
    std::vector<int> references;
    bool unqualified = false;
    const int outer = outerItemOf(range, items, references, unqualified);
    conjuncts.push_back({range, outer});
    if (outer < 0) continue;
    readsUnqualified[outer] = readsUnqualified[outer] || (unqualified && items.size() > 1);
    for (int r : references)
      if (r != outer) dependencies[outer].push_back(r);
  }
  // A table is outer-joined only to the tables of this FROM that its marked conditions
  // read. When they read none (a constant, a parameter, a column of an enclosing query),
  // Oracle ignores the marker and the conditions filter that table: they stay in WHERE.
  for (Conjunct& conjunct : conjuncts) {
    const int outer = conjunct.outerItem;
    if (outer < 0) continue;
    if (dependencies[outer].empty() && !readsUnqualified[outer]) {
      conjunct.outerItem = -1;
      conjunct.filterOfMarkedTable = true;
    } else {
      isOuter[outer] = true;
    }
  }
  // A column without qualifier may belong to any inner table: join after all of them.
  for (size_t i = 0; i < items.size(); ++i) {
    if (!readsUnqualified[i]) continue;
    for (size_t j = 0; j < items.size(); ++j)
      if (!isOuter[j]) dependencies[i].push_back(int(j));
  }
  for (size_t a = 0; a < items.size(); ++a) {
    for (int b : dependencies[a]) {
      if (!isOuter[a] || !isOuter[b]) continue;
      for (int back : dependencies[b])
        if (back == int(a))
          fail(QStringLiteral("tables '%1' and '%2' are outer-joined to each other")
                   .arg(items[a].qualifier, items[b].qualifier),
               c.where);
    }
  }
  const std::vector<int> order = joinOrder(items, isOuter, dependencies, c.where);

  // The first table has no ON clause: were it outer-joined, its conditions would be lost.
  if (!order.empty() && isOuter[order.front()])
    fail(QStringLiteral("cannot tell which table '%1' is outer-joined to; write the columns of its (+) "
                        "conditions with their table or alias")
             .arg(items[order.front()].qualifier),
         c.where);

  emitToken(c.select);
  emitSequence(c.select + 1, c.from);
  emitToken(c.from);
  for (size_t n = 0; n < order.size(); ++n) {
    const FromItem& item = items[order[n]];
    if (n == 0) {
      emitFromItem(item.begin, item.end);
      continue;
    }
    emitText(isOuter[order[n]] ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" CROSS JOIN "));
    skipTriviaOf_ = item.begin;
    emitFromItem(item.begin, item.end);
    skipTriviaOf_ = -1;
    if (!isOuter[order[n]]) continue;
    emitText(QStringLiteral(" ON "));
    bool first = true;
    for (const Conjunct& conjunct : conjuncts) {
      if (conjunct.outerItem != order[n]) continue;
      if (!first) emitText(QStringLiteral(" AND "));
      first = false;
      stripJoinMarkers_ = true;
      emitRange(conjunct.range, false);
      stripJoinMarkers_ = false;
    }
  }
  bool first = true;
  for (const Conjunct& conjunct : conjuncts) {
    if (conjunct.outerItem >= 0) continue;
    if (first)
      emitToken(c.where);
    else
      emitText(QStringLiteral(" AND"));
    first = false;
    stripJoinMarkers_ = conjunct.filterOfMarkedTable;
    emitRange(conjunct.range, true);
    stripJoinMarkers_ = false;
  }
  if (first) emitTrivia(c.where);  // every condition went into an ON clause
  emitSequence(c.whereEnd, e);
}

}  // namespace zavik::db::oracle::detail
