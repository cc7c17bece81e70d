/*
 * Turns one Oracle statement, or a BEGIN ... END block of DML and procedure calls, into PostgreSQL
 * text by walking the token list that tokenize builds and appending to out_. run picks the
 * statement kind and translateStatement resets the per-statement state before routing to the
 * query, INSERT, UPDATE or DELETE emitters. Expressions pass through emitSequence, which spots
 * special forms (LIKE, row limits, FOR UPDATE, || chains, arithmetic operands) and otherwise falls
 * back to emitToken, while named parameters become $n in order of first use. scopes_ holds the
 * FROM items of the enclosing statements for FOR UPDATE OF and three-part names. Each token's
 * leading trivia is copied by emitTrivia unless skipTriviaOf_ suppresses it once, and every
 * refusal throws DialectError through fail.
 */
#include "platform/db/oracle/oracle_translator.h"

#include "platform/db/oracle/oracle_vocabulary.h"

#include <QRegularExpression>

namespace zavik::db::oracle::detail {
namespace {

// Exact, case-sensitive comparison against each listed word; an empty list gives false. Callers
// pass the same spellings that isWord compares token values with.
bool isOneOf(const QString& value, std::initializer_list<QStringView> words) {
  for (QStringView w : words)
    if (value == w) return true;
  return false;
}

// Decides in emitTrivia whether two pieces written back to back would run together into one word;
// $ and # count because they continue a name.
bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Only the single character is tested; operandEnd also checks that the operator token is one
// character long, so || or ** never pass as arithmetic here.
bool isArithmetic(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }


}  // namespace

// t_ is a reference to the token vector held in list_, so every token index used below points into
// list_.tokens and stays valid for the translator's lifetime.
Translator::Translator(const QString& text) : source_(text), list_(tokenize(text)), t_(list_.tokens) {
  // A capacity hint only: rewrites mostly lengthen the text (quoted names, CAST and NULLIF
  // wrappers). A 100-character statement reserves 166 characters; out_ still grows past that when
  // needed.
  out_.reserve(text.size() + text.size() / 2 + 16);
}

// ---------------------------------------------------------------------------------
// Statements

Translation Translator::run() {
  // A text of blanks and comments alone yields no tokens and is passed through unchanged as one
  // statement.
  const qsizetype n = qsizetype(t_.size());
  if (n == 0) return Translation{{TranslatedStatement{source_, {}}}, false};
  // A block is handed over whole; its own statements are split at semicolons by translateBlock.
  if (isWord(0, sv(u"BEGIN"))) return translateBlock(0, n);
  if (isWord(0, sv(u"DECLARE"))) fail(QStringLiteral("blocks with DECLARE are not supported"), 0);

  // A single trailing semicolon is left out of the statement range, so translateStatement never
  // meets it.
  qsizetype e = n;
  if (t_[n - 1].kind == TokenKind::Semicolon) --e;
  // Only top-level semicolons count: the loop jumps over each parenthesised group by its matching
  // token, so any semicolon it finds before e starts a second statement.
  for (qsizetype i = 0; i < e; ++i) {
    if (t_[i].kind == TokenKind::OpenParen)
      i = t_[i].match;
    else if (t_[i].kind == TokenKind::Semicolon)
      fail(QStringLiteral(
               "';' ends the statement here; only a BEGIN ... END; block may hold several statements"),
           i);
  }
  TranslatedStatement statement = translateStatement(0, e);
  // Without a closing semicolon the trivia after the last token (a trailing comment, say) is kept;
  // when a semicolon ended the text, it and everything after it are dropped.
  if (e == n) statement.sql += QStringView(source_).mid(list_.trailingTriviaBegin);
  return Translation{{statement}, false};
}

TranslatedStatement Translator::translateStatement(qsizetype b, qsizetype e) {
  // Each statement starts from an empty output and its own parameter numbering, so the first
  // distinct :name is always $1, and derived-table names restart at SUBQUERY$1.
  out_.clear();
  parameters_.clear();
  parameterIndex_.clear();
  derivedTables_ = 0;
  const Token& first = t_[b];
  // A leading parenthesis is taken as a parenthesised query, which emitQuery handles as its first
  // term.
  if (first.kind == TokenKind::OpenParen || isWord(b, sv(u"SELECT")) || isWord(b, sv(u"WITH"))) {
    emitQuery(b, e);
  } else if (isWord(b, sv(u"INSERT"))) {
    emitInsert(b, e);
  } else if (isWord(b, sv(u"UPDATE"))) {
    emitUpdate(b, e);
  } else if (isWord(b, sv(u"DELETE"))) {
    emitDelete(b, e);
  } else if ((isWord(b, sv(u"COMMIT")) || isWord(b, sv(u"ROLLBACK"))) && e == b + 1) {
    emitTrivia(b);
    emitSource(b);
  } else {
    // The refusal quotes the statement's first token exactly as written in the source.
    fail(QStringLiteral("unsupported statement '%1'")
             .arg(QStringView(source_).mid(first.begin, first.end - first.begin)),
         b);
  }
  return TranslatedStatement{out_, parameters_};
}

Translation Translator::translateBlock(qsizetype b, qsizetype e) {
  // last is moved to the END token, skipping one final semicolon: for BEGIN p; END; it is the
  // index of END.
  qsizetype last = e - 1;
  if (last > b && t_[last].kind == TokenKind::Semicolon) --last;
  // A block must close with END, and BEGIN alone (last equal to b) is refused too.
  if (last <= b || !isWord(last, sv(u"END")))
    fail(QStringLiteral("a BEGIN block must end with END;"), last > b ? last : b);
  Translation translation;
  translation.isBlock = true;
  qsizetype start = b + 1;
  // Pieces run between top-level semicolons; when i reaches END the final piece closes and must be
  // empty, so BEGIN p; q END; fails at q because start is still before END. BEGIN END; gives a
  // block with no statements.
  for (qsizetype i = b + 1; i <= last; ++i) {
    if (t_[i].kind == TokenKind::OpenParen) {
      i = t_[i].match;
      continue;
    }
    // Parenthesised groups were skipped above, so only a top-level semicolon or the END token ends
    // a piece.
    if (i != last && t_[i].kind != TokenKind::Semicolon) continue;
    if (i == last && start < last)
      fail(QStringLiteral("a statement inside a block must end with ';'"), start);
    const qsizetype pieceEnd = i;
    if (start < pieceEnd) {
      const Token& first = t_[start];
      if (isWord(start, sv(u"NULL")) && pieceEnd == start + 1) {
        // NULL; does nothing
      } else if (isWord(start, sv(u"INSERT")) || isWord(start, sv(u"UPDATE")) ||
                 isWord(start, sv(u"DELETE"))) {
        // DML inside a block is translated as a statement of its own and trimmed, since each
        // becomes a separate entry with no surrounding text.
        TranslatedStatement statement = translateStatement(start, pieceEnd);
        statement.sql = statement.sql.trimmed();
        translation.statements.append(statement);
      } else if (isWord(start, sv(u"SELECT")) || isWord(start, sv(u"WITH"))) {
        fail(QStringLiteral("a SELECT inside a block needs INTO, which is not supported"), start);
      } else if ((first.kind == TokenKind::Word && !first.keyword &&
                  !isOneOf(first.value, {sv(u"IF"), sv(u"LOOP"), sv(u"WHILE"), sv(u"EXCEPTION"), sv(u"RAISE"),
                                         sv(u"RETURN"), sv(u"COMMIT"), sv(u"ROLLBACK"), sv(u"SAVEPOINT"),
                                         sv(u"EXECUTE"), sv(u"GOTO"), sv(u"EXIT")})) ||
                 first.kind == TokenKind::QuotedName) {
        // A piece starting with a non-keyword word or a quoted name is read as a procedure call;
        // the listed PL/SQL words are excluded so that IF, LOOP, RAISE and the others reach the
        // refusal below.
        translation.statements.append(translateProcedureCall(start, pieceEnd));
      } else {
        // Keywords such as SELECT handled above never reach this refusal; it catches the PL/SQL
        // control words and any other keyword.
        fail(QStringLiteral("'%1' inside a block is not supported; a block may hold procedure calls and DML")
                 .arg(QStringView(source_).mid(first.begin, first.end - first.begin)),
             start);
      }
    }
    // The next piece starts after the semicolon; at END this value is no longer used.
    start = i + 1;
  }
  return translation;
}

TranslatedStatement Translator::translateProcedureCall(qsizetype b, qsizetype e) {
  // Output and parameters are reset as in translateStatement, so a call's arguments are numbered
  // from $1 in its own statement.
  out_.clear();
  parameters_.clear();
  parameterIndex_.clear();
  const qsizetype j = nameChainEnd(b, e);
  std::vector<qsizetype> parts;
  // Name parts sit at every other token (name, dot, name), so this collects the index of each part
  // of the routine name.
  for (qsizetype k = b; k < j; k += 2) parts.push_back(k);
  // nameChainEnd accepts a trailing .* for column lists; a routine name ending that way is
  // refused.
  if (t_[j - 1].kind == TokenKind::Operator)
    fail(QStringLiteral("a procedure name cannot end with '*'"), j - 1);
  // After the name only one argument list may follow, and it must end exactly at the piece end;
  // the two-character source check tells an assignment apart from any other leftover text.
  if (j < e && (t_[j].kind != TokenKind::OpenParen || t_[j].match != e - 1)) {
    if (t_[j].kind == TokenKind::Operator && QStringView(source_).mid(t_[j].begin, 2) == sv(u":="))
      fail(QStringLiteral("assignments inside a block are not supported"), j);
    fail(QStringLiteral("unexpected text after the procedure call"), j);
  }
  // The procedure becomes a function call run by SELECT; without arguments an empty () is added
  // because PostgreSQL needs it.
  emitText(QStringLiteral("SELECT "));
  emitText(functionName(parts));
  if (j < e)
    emitGroup(j);
  else
    emitText(QStringLiteral("()"));
  return TranslatedStatement{out_, parameters_};
}

void Translator::emitInsert(qsizetype b, qsizetype e) {
  emitToken(b);
  qsizetype i = b + 1;
  if (!isWord(i, sv(u"INTO"))) fail(QStringLiteral("INSERT must be followed by INTO"), i < e ? i : b);
  emitToken(i++);
  if (i >= e || (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedName))
    fail(QStringLiteral("INSERT INTO needs a table name"), i < e ? i : b);
  const qsizetype nameEnd = nameChainEnd(i, e);
  // The scope holds only the target table, so FOR UPDATE OF and three-part names in the rest of
  // the statement can refer to it.
  std::vector<FromItem> scope{parseFromItem(i, nameEnd)};
  emitTableName(i, nameEnd);
  i = nameEnd;
  // A non-keyword word or quoted name right after the table is its alias, written quoted.
  if (i < e && ((t_[i].kind == TokenKind::Word && !t_[i].keyword) || t_[i].kind == TokenKind::QuotedName)) {
    emitTrivia(i);
    emitText(quotedName(i++));
  }
  // scopes_ keeps a pointer to this local vector; it must be popped before the function returns,
  // while the vector still exists.
  scopes_.push_back(&scope);
  // A parenthesised list that does not start a query is the column list; what follows (VALUES or a
  // query) goes through emitSequence.
  if (i < e && t_[i].kind == TokenKind::OpenParen && !startsQuery(i + 1)) {
    emitGroup(i);
    i = t_[i].match + 1;
  }
  emitSequence(i, e);
  scopes_.pop_back();
}

void Translator::emitUpdate(qsizetype b, qsizetype e) {
  emitToken(b);
  qsizetype i = b + 1;
  if (i >= e || (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedName))
    fail(QStringLiteral("UPDATE needs a table name"), i < e ? i : b);
  const qsizetype nameEnd = nameChainEnd(i, e);
  // itemEnd takes in an optional alias (a non-keyword word or quoted name) so that parseFromItem
  // records it as the qualifier.
  qsizetype itemEnd = nameEnd;
  if (itemEnd < e && ((t_[itemEnd].kind == TokenKind::Word && !t_[itemEnd].keyword) ||
                      t_[itemEnd].kind == TokenKind::QuotedName))
    ++itemEnd;
  std::vector<FromItem> scope{parseFromItem(i, itemEnd)};
  emitTableName(i, nameEnd);
  if (itemEnd > nameEnd) {
    emitTrivia(nameEnd);
    emitText(quotedName(nameEnd));
  }
  i = itemEnd;
  if (!isWord(i, sv(u"SET"))) fail(QStringLiteral("UPDATE needs SET"), i < e ? i : b);
  emitToken(i++);
  scopes_.push_back(&scope);
  // The first top-level WHERE ends the SET list; WHERE words inside parenthesised sub-queries are
  // jumped over.
  qsizetype where = e;
  for (qsizetype k = i; k < e; ++k) {
    if (t_[k].kind == TokenKind::OpenParen)
      k = t_[k].match;
    else if (isWord(k, sv(u"WHERE"))) {
      where = k;
      break;
    }
  }
  // Each assignment: PostgreSQL does not accept a qualified target column (x.col = ...).
  qsizetype start = i;
  // Assignments are split at top-level commas, and k reaching where closes the last one, so x = 1,
  // y = (SELECT ...) gives two pieces.
  for (qsizetype k = i; k <= where; ++k) {
    if (k < where && t_[k].kind == TokenKind::OpenParen) {
      k = t_[k].match;
      continue;
    }
    if (k < where && t_[k].kind != TokenKind::Comma) continue;
    // For a target written as a name chain only its last part, the column, is written quoted, so
    // e.col = 1 keeps col and drops e. A parenthesised target list goes through emitSequence as
    // written.
    if (start < k && (t_[start].kind == TokenKind::Word || t_[start].kind == TokenKind::QuotedName)) {
      const qsizetype targetEnd = nameChainEnd(start, k);
      emitTrivia(start);
      emitText(quotedName(targetEnd - 1));
      emitSequence(targetEnd, k);
    } else {
      emitSequence(start, k);
    }
    // The comma between assignments is copied; at where nothing is written, and the WHERE clause
    // follows below.
    if (k < where) emitToken(k);
    start = k + 1;
  }
  emitSequence(where, e);
  scopes_.pop_back();
}

void Translator::emitDelete(qsizetype b, qsizetype e) {
  emitToken(b);
  qsizetype i = b + 1;
  // FROM is optional in Oracle's DELETE; when it is absent it is written in, preceded by a blank.
  if (isWord(i, sv(u"FROM")))
    emitToken(i++);
  else
    emitText(QStringLiteral(" FROM"));
  if (i >= e || (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedName))
    fail(QStringLiteral("DELETE needs a table name"), i < e ? i : b);
  const qsizetype nameEnd = nameChainEnd(i, e);
  // As in UPDATE, an optional alias after the table name is included in the item.
  qsizetype itemEnd = nameEnd;
  if (itemEnd < e && ((t_[itemEnd].kind == TokenKind::Word && !t_[itemEnd].keyword) ||
                      t_[itemEnd].kind == TokenKind::QuotedName))
    ++itemEnd;
  std::vector<FromItem> scope{parseFromItem(i, itemEnd)};
  emitTableName(i, nameEnd);
  if (itemEnd > nameEnd) {
    emitTrivia(nameEnd);
    emitText(quotedName(nameEnd));
  }
  // After the table and its alias only WHERE or the end of the statement may follow.
  if (itemEnd < e && !isWord(itemEnd, sv(u"WHERE")))
    fail(QStringLiteral("DELETE: WHERE or the end of the statement is expected here"), itemEnd);
  scopes_.push_back(&scope);
  emitSequence(itemEnd, e);
  scopes_.pop_back();
}

// ---------------------------------------------------------------------------------
// Queries

void Translator::emitQuery(qsizetype b, qsizetype e) {
  qsizetype i = b;
  // emitWith advances i past the whole WITH list, so the term scan starts at the main query.
  if (isWord(i, sv(u"WITH"))) emitWith(i, e);
  qsizetype termStart = i;
  auto emitTerm = [&](qsizetype tb, qsizetype te) {
    // An empty term comes from a set operator with nothing on one side, as in SELECT 1 UNION; the
    // error points at the missing place, or at b when that lies past the last token.
    if (tb >= te) fail(QStringLiteral("a query is missing here"), tb < qsizetype(t_.size()) ? tb : b);
    if (t_[tb].kind == TokenKind::OpenParen) {
      emitGroup(tb);
      // A parenthesised term may be followed by more clauses, such as ORDER BY, which are emitted
      // as a plain sequence.
      emitSequence(t_[tb].match + 1, te);
    } else if (isWord(tb, sv(u"SELECT"))) {
      emitSelect(tb, te);
    } else {
      fail(QStringLiteral("a query must start with SELECT"), tb);
    }
  };
  // Set operators are only looked for at the top level; each parenthesised group is skipped by its
  // matching token.
  for (qsizetype k = i; k < e; ++k) {
    if (t_[k].kind == TokenKind::OpenParen) {
      k = t_[k].match;
      continue;
    }
    if (t_[k].kind == TokenKind::Word &&
        isOneOf(t_[k].value, {sv(u"UNION"), sv(u"INTERSECT"), sv(u"MINUS"), sv(u"EXCEPT")})) {
      emitTerm(termStart, k);
      emitToken(k);
      // ALL or DISTINCT after the operator belongs to it and is consumed here, so the next term
      // starts after it.
      if (isWord(k + 1, sv(u"ALL")) || isWord(k + 1, sv(u"DISTINCT"))) emitToken(++k);
      termStart = k + 1;
    }
  }
  emitTerm(termStart, e);
}

void Translator::emitWith(qsizetype& i, qsizetype e) {
  // i is passed by reference: on return it points past the last WITH entry.
  emitToken(i++);
  while (true) {
    if (i >= e || (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedName))
      fail(QStringLiteral("WITH needs a sub-query name"), i < e ? i : i - 1);
    emitTrivia(i);
    emitText(quotedName(i++));
    // An optional column list between the name and AS is copied as a group; a parenthesis that
    // starts a query is not such a list.
    if (i < e && t_[i].kind == TokenKind::OpenParen && !startsQuery(i + 1)) {
      emitGroup(i);
      i = t_[i].match + 1;
    }
    if (!isWord(i, sv(u"AS")))
      fail(QStringLiteral("WITH name must be followed by AS ( query )"), i < e ? i : i - 1);
    emitToken(i++);
    if (i >= e || t_[i].kind != TokenKind::OpenParen || !startsQuery(i + 1))
      fail(QStringLiteral("WITH name AS must be followed by a query in parentheses"), i < e ? i : i - 1);
    emitGroup(i);
    i = t_[i].match + 1;
    // A comma after the sub-query introduces another WITH entry; anything else ends the list.
    if (i < e && t_[i].kind == TokenKind::Comma) {
      emitToken(i++);
      continue;
    }
    return;
  }
}

Translator::SelectClauses Translator::findClauses(qsizetype b, qsizetype e) const {
  // c.from and c.where stay at the negative values that the later checks test for when the clause
  // is absent; fromEnd and whereEnd start at e.
  SelectClauses c;
  c.select = b;
  c.fromEnd = c.whereEnd = e;
  for (qsizetype k = b + 1; k < e; ++k) {
    const Token& tk = t_[k];
    if (tk.kind == TokenKind::OpenParen) {
      k = tk.match;
      continue;
    }
    if (tk.kind != TokenKind::Word) continue;
    // NTH_VALUE(...) FROM FIRST or FROM LAST is not the FROM clause: a FROM right after a closing
    // parenthesis and before FIRST or LAST is passed over.
    const bool nthValueFrom = tk.value == sv(u"FROM") && t_[k - 1].kind == TokenKind::CloseParen &&
                              (isWord(k + 1, sv(u"FIRST")) || isWord(k + 1, sv(u"LAST")));
    if (tk.value == sv(u"FROM") && c.from < 0 && !nthValueFrom) {
      c.from = k;
    } else if (tk.value == sv(u"WHERE") && c.where < 0 && c.from >= 0) {
      c.where = k;
      c.fromEnd = k;
    } else if ((isOneOf(tk.value, {sv(u"GROUP"), sv(u"HAVING"), sv(u"ORDER"), sv(u"FOR"), sv(u"CONNECT"),
                                   sv(u"START")}) ||
                rowLimitEnd(k, e) > k) &&
               c.from >= 0) {
      if (tk.value == sv(u"CONNECT") || tk.value == sv(u"START"))
        fail(QStringLiteral("hierarchical queries (CONNECT BY / START WITH) are not supported"), k);
      if (c.where < 0 && c.fromEnd == e) c.fromEnd = k;
      if (c.where >= 0 && c.whereEnd == e) c.whereEnd = k;
    }
  }
  // Without WHERE the condition range is empty and starts where FROM ends, so later slicing by
  // these bounds stays consistent.
  if (c.where < 0) c.whereEnd = c.fromEnd;
  return c;
}

void Translator::emitSelect(qsizetype b, qsizetype e) {
  const SelectClauses c = findClauses(b, e);
  std::vector<FromItem> items;
  // The FROM items are parsed on both paths: scopes_ needs them for FOR UPDATE OF and for telling
  // tables from package names.
  if (c.from >= 0) items = parseFromItems(c.from + 1, c.fromEnd);
  scopes_.push_back(&items);
  // The outer-join rewrite is taken only when the WHERE condition holds a (+) marker outside
  // sub-queries; hasJoinMarker jumps over parenthesised queries.
  if (c.where >= 0 && hasJoinMarker(c.where + 1, c.whereEnd)) {
    emitOuterJoinedSelect(c, e, items);
  } else {
    emitToken(b);
    emitSequence(b + 1, c.from >= 0 ? c.from : e);
    if (c.from >= 0) {
      emitToken(c.from);
      emitFromList(c.from + 1, c.fromEnd);
      // Everything from the end of FROM on, WHERE included, is emitted as one sequence.
      emitSequence(c.fromEnd, e);
    }
  }
  scopes_.pop_back();
}

// The items of a FROM list, one per comma-separated piece, covering every token of it.
// A piece with ANSI JOINs yields one item per joined table, all marked `joined`.
std::vector<FromItem> Translator::parseFromItems(qsizetype b, qsizetype e) const {
  std::vector<FromItem> items;
  qsizetype start = b;
  // Pieces end at top-level commas; k reaching e closes the last one, and an empty piece such as
  // FROM a,,b is refused.
  for (qsizetype k = b; k <= e; ++k) {
    if (k < e && t_[k].kind == TokenKind::OpenParen) {
      k = t_[k].match;
      continue;
    }
    if (k < e && t_[k].kind != TokenKind::Comma) continue;
    if (start >= k)
      fail(QStringLiteral("a table is missing in the FROM clause"), k < e ? k : (e > b ? e - 1 : b));
    const size_t first = items.size();
    qsizetype tableStart = start;
    // Within a piece each JOIN ends the table before it; the scan then trims that table at its ON,
    // USING or join keywords. For a LEFT JOIN b ON a.x = b.x this yields the items a and b.
    for (qsizetype j = start; j <= k; ++j) {
      if (j < k && t_[j].kind == TokenKind::OpenParen) {
        j = t_[j].match;
        continue;
      }
      if (j < k && !isWord(j, sv(u"JOIN"))) continue;
      // When the end of the piece is reached without any JOIN, the piece is parsed whole below as
      // a single item.
      if (j == k && tableStart == start) break;  // no JOIN in this piece
      // the table runs up to its ON / USING or the join keywords of the next JOIN
      qsizetype tableEnd = tableStart;
      // A table's tokens run until ON, USING or a join-type word; parenthesised groups are skipped
      // whole so words inside a sub-query do not stop it.
      while (tableEnd < j && !isWord(tableEnd, sv(u"ON")) && !isWord(tableEnd, sv(u"USING")) &&
             !(t_[tableEnd].kind == TokenKind::Word &&
               isOneOf(t_[tableEnd].value,
                       {sv(u"INNER"), sv(u"LEFT"), sv(u"RIGHT"), sv(u"FULL"), sv(u"CROSS"), sv(u"NATURAL")})))
        tableEnd = t_[tableEnd].kind == TokenKind::OpenParen ? t_[tableEnd].match + 1 : tableEnd + 1;
      if (tableStart < tableEnd) items.push_back(parseFromItem(tableStart, tableEnd));
      tableStart = j + 1;
    }
    if (items.size() == first) {
      items.push_back(parseFromItem(start, k));
    } else {
      // Every table of a piece that contained a JOIN is marked joined, which the outer-join
      // rewrite checks.
      for (size_t i = first; i < items.size(); ++i) items[i].joined = true;
    }
    start = k + 1;
  }
  return items;
}

FromItem Translator::parseFromItem(qsizetype b, qsizetype e) const {
  FromItem item;
  item.begin = b;
  item.end = e;
  qsizetype i = b;
  // A parenthesised item (a sub-query) has no tableName; only an alias can give it a qualifier.
  if (t_[b].kind == TokenKind::OpenParen) {
    i = t_[b].match + 1;
  } else {
    const qsizetype nameEnd = nameChainEnd(b, e);
    QString name;
    // tableName joins the name parts with dots and qualifier defaults to the last part: s.t x
    // gives tableName "s.t" and, from the alias, qualifier "x".
    for (qsizetype k = b; k < nameEnd; ++k) {
      if (t_[k].kind == TokenKind::Dot)
        name += u'.';
      else
        name += t_[k].value;
    }
    item.tableName = name;
    item.qualifier = t_[nameEnd - 1].value;
    i = nameEnd;
  }
  if (isWord(i, sv(u"AS"))) ++i;
  // Only a non-keyword word or a quoted name after the table counts as an alias; otherwise the
  // qualifier stays the table's last name part.
  if (i < e && (t_[i].kind == TokenKind::QuotedName || (t_[i].kind == TokenKind::Word && !t_[i].keyword)))
    item.qualifier = t_[i].value;
  return item;
}

void Translator::emitFromList(qsizetype b, qsizetype e) {
  qsizetype start = b;
  // Items are split at top-level commas, each emitted through emitFromItem, and the commas
  // themselves are copied.
  for (qsizetype k = b; k <= e; ++k) {
    if (k < e && t_[k].kind == TokenKind::OpenParen) {
      k = t_[k].match;
      continue;
    }
    if (k < e && t_[k].kind != TokenKind::Comma) continue;
    emitFromItem(start, k);
    if (k < e) emitToken(k);
    start = k + 1;
  }
}

// One FROM item: a table or sub-query with its alias, or a chain of ANSI joins.
void Translator::emitFromItem(qsizetype b, qsizetype e) {
  // expectTable is set at the start and after each JOIN; the next tokens must then be a table name
  // or a parenthesised item.
  bool expectTable = true;
  qsizetype i = b;
  auto isAlias = [&](qsizetype k) {
    return k < e &&
           (t_[k].kind == TokenKind::QuotedName || (t_[k].kind == TokenKind::Word && !t_[k].keyword));
  };
  while (i < e) {
    const Token& tk = t_[i];
    if (expectTable) {
      expectTable = false;
      if (tk.kind == TokenKind::OpenParen) {
        const bool query = startsQuery(i + 1);
        emitGroup(i);
        i = tk.match + 1;
        // AS is written only when an alias really follows it.
        if (isWord(i, sv(u"AS")) && isAlias(i + 1)) emitToken(i++);
        if (isAlias(i)) {
          emitTrivia(i);
          emitText(quotedName(i++));
        } else if (query) {
          // PostgreSQL 15 wants a name for every sub-query in FROM; Oracle does not.
          emitText(QStringLiteral(" AS \"SUBQUERY$%1\"").arg(++derivedTables_));
        }
        continue;
      }
      if (tk.kind == TokenKind::Word || tk.kind == TokenKind::QuotedName) {
        // TABLE(...) and LATERAL are refused before the name would be read as a table.
        if (tk.kind == TokenKind::Word && (tk.value == sv(u"TABLE") || tk.value == sv(u"LATERAL")))
          fail(QStringLiteral("%1(...) in FROM is not supported").arg(tk.value), i);
        const qsizetype nameEnd = nameChainEnd(i, e);
        emitTableName(i, nameEnd);
        i = nameEnd;
        // Checked before and after the alias, so that a clause word like PIVOT or SAMPLE followed
        // by its parenthesis is never taken as an alias.
        refuseTableClause(i, e);
        if (isWord(i, sv(u"AS")) && isAlias(i + 1)) emitToken(i++);
        if (isAlias(i)) {
          emitTrivia(i);
          emitText(quotedName(i++));
        }
        refuseTableClause(i, e);
        continue;
      }
      fail(QStringLiteral("a table name or sub-query is expected here"), i);
    }
    if (isWord(i, sv(u"JOIN"))) {
      emitToken(i++);
      expectTable = true;
    } else if (isWord(i, sv(u"ON"))) {
      emitToken(i++);
      qsizetype k = i;
      while (k < e && !(t_[k].kind == TokenKind::Word &&
                        isOneOf(t_[k].value, {sv(u"JOIN"), sv(u"INNER"), sv(u"LEFT"), sv(u"RIGHT"),
                                              sv(u"FULL"), sv(u"CROSS"), sv(u"NATURAL")})))
        k = t_[k].kind == TokenKind::OpenParen ? t_[k].match + 1 : k + 1;
      emitSequence(i, k);
      i = k;
    } else if (tk.kind == TokenKind::OpenParen) {
      // Only USING is followed by a parenthesised list here, since a group after JOIN is consumed
      // as the table.
      emitGroup(i);  // USING (columns)
      i = tk.match + 1;
    } else {
      // Join-type words and other tokens between tables (LEFT, OUTER, NATURAL, USING) are copied
      // one by one.
      emitToken(i++);
    }
  }
}

// PIVOT (...), SAMPLE (n), SAMPLE BLOCK (n) ... after a table: the word is no alias.
void Translator::refuseTableClause(qsizetype i, qsizetype e) const {
  // A non-empty message from refusedTableClause marks a clause word; an empty one means the word
  // may still be an alias.
  if (i >= e || t_[i].kind != TokenKind::Word) return;
  const QString refused = refusedTableClause(t_[i].value);
  if (refused.isEmpty()) return;
  // The word is refused only when its clause visibly opens, with a parenthesis or one of BLOCK,
  // XML, INCLUDE, EXCLUDE; alone it stays an alias.
  const bool opens = i + 1 < e && (t_[i + 1].kind == TokenKind::OpenParen ||
                                   (t_[i + 1].kind == TokenKind::Word &&
                                    isOneOf(t_[i + 1].value, {sv(u"BLOCK"), sv(u"XML"), sv(u"INCLUDE"), sv(u"EXCLUDE")})));
  if (opens) fail(refused, i);
}

void Translator::emitTableName(qsizetype b, qsizetype e) {
  // DUAL and SYS.DUAL are written unquoted as dual; every other name is quoted part by part.
  const bool dual = (e == b + 1 && isWord(b, sv(u"DUAL"))) ||
                    (e == b + 3 && isWord(b, sv(u"SYS")) && isWord(b + 2, sv(u"DUAL")));
  emitTrivia(b);
  if (dual) {
    emitText(QStringLiteral("dual"));  // orafce's one-row table
    return;
  }
  for (qsizetype k = b; k < e; ++k) {
    if (k > b) emitTrivia(k);
    if (t_[k].kind == TokenKind::Dot)
      emitText(QStringLiteral("."));
    else if (t_[k].kind == TokenKind::Operator)
      fail(QStringLiteral("a table name is expected here"), k);
    else
      emitText(quotedName(k));
  }
  // A database link shows as an @ operator right after the name, which is outside the range e, so
  // the token at e is tested.
  if (e < qsizetype(t_.size()) && t_[e].kind == TokenKind::Operator && source_.at(t_[e].begin) == u'@')
    fail(QStringLiteral("database links (@) are not supported"), e);
}

// ---------------------------------------------------------------------------------
// Expressions

bool Translator::startsQuery(qsizetype i) const { return isWord(i, sv(u"SELECT")) || isWord(i, sv(u"WITH")); }

// Every level of nesting (parentheses, CASE, sub-queries) passes here; a statement nested
// deeper than any real one is refused before the recursion could exhaust the stack.
void Translator::enter(qsizetype tokenIndex) {
  // The depth counter goes up here and comes down in emitSequence's guard, which also runs when
  // fail throws.
  constexpr int kMaxDepth = 200;
  if (++depth_ > kMaxDepth) fail(QStringLiteral("the statement is nested too deeply"), tokenIndex);
}

void Translator::emitSequence(qsizetype b, qsizetype e) {
  enter(b);
  // The guard's destructor lowers depth_ on every exit from emitSequence, normal or by exception,
  // so the count matches the real nesting.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  qsizetype i = b;
  while (i < e) {
    // A query inside a sequence (the body of a parenthesised sub-query) takes the rest of the
    // range.
    if (startsQuery(i)) {
      emitQuery(i, e);
      return;
    }
    if (isWord(i, sv(u"LIKE"))) {
      i = emitLike(i, e);
      continue;
    }
    // Window modifiers and row limits are tried before the generic operand so that their words are
    // not read as names.
    if (const qsizetype next = emitWindowModifier(i, e); next > i) {
      i = next;
      continue;
    }
    if (isWord(i, sv(u"FOR")) && isWord(i + 1, sv(u"UPDATE"))) {
      i = emitForUpdate(i, e);
      continue;
    }
    if (const qsizetype end = rowLimitEnd(i, e); end > i) {
      emitRowLimit(i, end);
      i = end;
      continue;
    }
    if (isWord(i, sv(u"KEEP")) && i + 1 < e && t_[i + 1].kind == TokenKind::OpenParen)
      fail(QStringLiteral("KEEP (DENSE_RANK FIRST|LAST ...) has no PostgreSQL form"), i);
    // An operand followed by a | operator starts a concatenation chain; emitConcatChain starts
    // again at i so the first operand is part of it.
    const qsizetype j = operandEnd(i, e);
    if (j > i) {
      if (j < e && t_[j].kind == TokenKind::Operator && source_.at(t_[j].begin) == u'|') {
        i = emitConcatChain(i, e);
      } else {
        emitOperand(i, j);
        i = j;
      }
      continue;
    }
    if (t_[i].kind == TokenKind::OpenParen) {  // cannot happen: a group is an operand
      emitGroup(i);
      i = t_[i].match + 1;
      continue;
    }
    // Anything that is no operand (commas, comparison operators, keywords) is emitted token by
    // token.
    emitToken(i++);
  }
}

// An operand of arithmetic (see operandEnd). Oracle's NUMBER is decimal and DATE minus DATE
// is a number of days: a quotient is made exact (PostgreSQL truncates integer quotients)
// and a difference goes through DIALECT$DAYS, which turns an interval into days.
void Translator::emitOperand(qsizetype b, qsizetype e) {
  // Each factor records its token range and the index of the operator before it; the first
  // factor's op stays -1, which isOperator answers with false.
  struct Factor {
    Range range;
    qsizetype op = -1;  // the operator before it; -1 for the first
  };
  std::vector<Factor> factors;
  for (qsizetype k = b; k < e;) {
    const qsizetype op = factors.empty() ? -1 : k - 1;
    const qsizetype start = k;
    while (k < e && (isOperator(k, u"+") || isOperator(k, u"-"))) ++k;
    const qsizetype factor = factorEnd(k, e);
    // When a factor cannot be measured the operand is written as it stands.
    if (factor == k) return emitPlain(b, e);  // not the shape operandEnd measured
    k = factor;
    factors.push_back({{start, k}, op});
    // Skips the single operator between two factors; its index is what the next factor records as
    // op.
    if (k < e) ++k;  // the operator: operandEnd put nothing else between factors
  }
  bool rewrite = false;
  // Only subtraction and division change meaning between Oracle and PostgreSQL; a + b * c is
  // written unchanged.
  for (const Factor& f : factors)
    rewrite = rewrite || (f.op >= 0 && (isOperator(f.op, u"-") || isOperator(f.op, u"/")));
  if (!rewrite) return emitPlain(b, e);

  // terms: factors joined by * and /, themselves joined by + and -
  std::vector<std::pair<size_t, size_t>> terms;  // [first factor, end factor)
  for (size_t n = 0; n < factors.size(); ++n) {
    // A new term starts at the first factor and at each + or -; * and / extend the current term. a
    // - b / c gives the terms [a] and [b, c].
    if (n == 0 || isOperator(factors[n].op, u"+") || isOperator(factors[n].op, u"-"))
      terms.push_back({n, n + 1});
    else
      terms.back().second = n + 1;
  }
  auto keepsInterval = [&](const std::pair<size_t, size_t>& term) {
    return term.second == term.first + 1 && yieldsTimestampOrInterval(factors[term.first].range);
  };
  // A number, product or quotient is never a date: subtracting it (or from it) gives no interval.
  auto isNumber = [&](const std::pair<size_t, size_t>& term) {
    // A product or quotient is taken as a number, and so is a lone signed numeric literal such as
    // -1.
    if (term.second > term.first + 1) return true;
    const Range& r = factors[term.first].range;
    qsizetype k = r.begin;
    while (k < r.end && (isOperator(k, u"+") || isOperator(k, u"-"))) ++k;
    return k + 1 == r.end && t_[k].kind == TokenKind::Number;
  };
  std::vector<bool> wrapped(terms.size(), false);
  int openDays = 0;
  for (size_t n = 1; n < terms.size(); ++n) {
    // the left operand is everything before: only a lone first term can be judged by itself
    const bool leftDecides = n == 1 && (isNumber(terms[0]) || keepsInterval(terms[0]));
    // A term subtracted from something that may be a date is wrapped: d1 - d2 opens one
    // DIALECT$DAYS call, while d - 1 and t - INTERVAL '1' DAY stay plain. a - b - c opens two
    // calls, giving DAYS(DAYS(a - b) - c).
    wrapped[n] = isOperator(factors[terms[n].first].op, u"-") && !leftDecides && !isNumber(terms[n]) &&
                 !keepsInterval(terms[n]);
    openDays += wrapped[n] ? 1 : 0;
  }
  auto emitTerm = [&](const std::pair<size_t, size_t>& term) {
    // an interval divided by a number stays an interval
    const bool interval = yieldsTimestampOrInterval(factors[term.first].range);
    int divisions = 0;
    // An interval divided by a number stays as it is; otherwise each / adds one trim_scale(CAST(
    // at the start of the term.
    for (size_t n = term.first + 1; n < term.second && !interval; ++n)
      divisions += isOperator(factors[n].op, u"/") ? 1 : 0;
    // The first factor's trivia is written before the wrappers, and emitRange skips it, so
    // wrappers sit where the operand began.
    emitTrivia(factors[term.first].range.begin);
    for (int d = 0; d < divisions; ++d) emitText(QStringLiteral("trim_scale(CAST("));
    emitRange(factors[term.first].range, false);
    for (size_t n = term.first + 1; n < term.second; ++n) {
      const Factor& f = factors[n];
      // a / b becomes trim_scale(CAST(a AS numeric)/CAST(b AS numeric)); a * b / c casts a * b as
      // a whole, and with a / b / c the first quotient becomes the numerator of the second.
      if (isOperator(f.op, u"/") && !interval) {
        emitText(QStringLiteral(" AS numeric)"));
        emitTrivia(f.op);
        emitText(QStringLiteral("/"));
        emitTrivia(f.range.begin);
        emitText(QStringLiteral("CAST("));
        emitRange(f.range, false);
        emitText(QStringLiteral(" AS numeric))"));
      } else {
        emitToken(f.op);
        emitRange(f.range, true);
      }
    }
  };
  // All DIALECT$DAYS calls open before the first term; each wrapped term closes one right after
  // itself, so the calls nest from left to right.
  if (openDays > 0) {
    emitTrivia(b);
    for (int d = 0; d < openDays; ++d) emitText(QStringLiteral("\"ZAVIK\".\"DIALECT$DAYS\"("));
    // The operand's leading trivia was written before the calls, so emitTerm's emitTrivia for b is
    // skipped once instead of repeating it.
    skipTriviaOf_ = b;
  }
  emitTerm(terms[0]);
  for (size_t n = 1; n < terms.size(); ++n) {
    emitToken(factors[terms[n].first].op);
    emitTerm(terms[n]);
    if (wrapped[n]) emitText(QStringLiteral(")"));
  }
}

// Oracle's TIMESTAMP and INTERVAL values subtract into intervals, not days: an operand
// that is one of them, written as such, keeps PostgreSQL's answer.
bool Translator::yieldsTimestampOrInterval(const Range& r) const {
  // Leading signs are skipped: -INTERVAL '1' DAY still counts as an interval.
  qsizetype k = r.begin;
  while (k < r.end && (isOperator(k, u"+") || isOperator(k, u"-"))) ++k;
  if (k >= r.end) return false;
  if (isWord(k, sv(u"INTERVAL")) || isWord(k, sv(u"TIMESTAMP")) || isWord(k, sv(u"SYSTIMESTAMP")) ||
      isWord(k, sv(u"CURRENT_TIMESTAMP")) || isWord(k, sv(u"LOCALTIMESTAMP")))
    return true;
  // AT, DAY or YEAR after the first atom means AT TIME ZONE, AT LOCAL or an interval qualifier,
  // all of which give a timestamp or interval.
  const qsizetype atom = atomEnd(k, r.end);
  for (qsizetype a = atom; a < r.end; ++a)
    if (isWord(a, sv(u"AT")) || isWord(a, sv(u"DAY")) || isWord(a, sv(u"YEAR"))) return true;
  // In CAST only the first AS at the top level of the parentheses decides, and only TIMESTAMP or
  // INTERVAL count.
  if (isWord(k, sv(u"CAST")) && k + 1 < r.end && t_[k + 1].kind == TokenKind::OpenParen) {
    const qsizetype close = t_[k + 1].match;
    for (qsizetype a = k + 2; a < close; ++a) {
      if (t_[a].kind == TokenKind::OpenParen) a = t_[a].match;
      else if (isWord(a, sv(u"AS"))) return isWord(a + 1, sv(u"TIMESTAMP")) || isWord(a + 1, sv(u"INTERVAL"));
    }
  }
  // A parenthesised expression counts when any factor of its first operand does, tested by calling
  // this function again on that factor.
  if (t_[k].kind == TokenKind::OpenParen && t_[k].match + 1 == r.end && !startsQuery(k + 1)) {
    // (d - INTERVAL '1' DAY): any operand inside decides
    const qsizetype end = operandEnd(k + 1, t_[k].match);
    for (qsizetype f = k + 1; f < end;) {
      const qsizetype start = f;
      while (f < end && (isOperator(f, u"+") || isOperator(f, u"-"))) ++f;
      const qsizetype factor = factorEnd(f, end);
      if (factor == f) break;
      f = factor;
      if (yieldsTimestampOrInterval({start, f})) return true;
      if (f < end) ++f;
    }
  }
  return false;
}

bool Translator::isOperator(qsizetype i, QStringView text) const {
  // Indexes outside the token list, including -1, give false, and the token's whole source text
  // must equal text, so - never matches a longer operator.
  return i >= 0 && i < qsizetype(t_.size()) && t_[i].kind == TokenKind::Operator &&
         QStringView(source_).mid(t_[i].begin, t_[i].end - t_[i].begin) == text;
}

// OFFSET n ROW[S] or FETCH FIRST|NEXT [n] [PERCENT] ROW[S] ONLY|WITH TIES, as Oracle 12c
// writes them: the end of the clause, or `i` when none starts there.
qsizetype Translator::rowLimitEnd(qsizetype i, qsizetype e) const {
  qsizetype k = i;
  // OFFSET needs a count and then ROW or ROWS; OFFSET 10 ROWS returns the index after ROWS, and
  // OFFSET without them is no row limit.
  if (isWord(k, sv(u"OFFSET"))) {
    const qsizetype count = operandEnd(k + 1, e);
    if (count == k + 1 || !(isWord(count, sv(u"ROW")) || isWord(count, sv(u"ROWS")))) return i;
    return count + 1;
  }
  // FETCH must be followed by FIRST or NEXT; the count, PERCENT and ROW or ROWS follow, and the
  // clause ends with ONLY or WITH TIES.
  if (!isWord(k, sv(u"FETCH")) || !(isWord(k + 1, sv(u"FIRST")) || isWord(k + 1, sv(u"NEXT")))) return i;
  k = operandEnd(k + 2, e);
  if (k == i + 2) k = i + 2;  // FETCH FIRST ROW ONLY: one row
  if (isWord(k, sv(u"PERCENT"))) ++k;
  if (!(isWord(k, sv(u"ROW")) || isWord(k, sv(u"ROWS")))) return i;
  ++k;
  if (isWord(k, sv(u"ONLY"))) return k + 1;
  if (isWord(k, sv(u"WITH")) && isWord(k + 1, sv(u"TIES"))) return k + 2;
  return i;
}

// PostgreSQL reads the row limiting clause as Oracle writes it, but for PERCENT.
void Translator::emitRowLimit(qsizetype b, qsizetype e) {
  for (qsizetype k = b; k < e; ++k) {
    // PERCENT is found here rather than in rowLimitEnd, so the clause is recognised first and then
    // refused with its own message.
    if (isWord(k, sv(u"PERCENT"))) fail(QStringLiteral("FETCH ... PERCENT has no PostgreSQL form"), k);
    const bool word = t_[k].kind == TokenKind::Word &&
                      isOneOf(t_[k].value, {sv(u"OFFSET"), sv(u"FETCH"), sv(u"FIRST"), sv(u"NEXT"), sv(u"ROW"),
                                            sv(u"ROWS"), sv(u"ONLY"), sv(u"WITH"), sv(u"TIES")});
    // The clause words are written from their token values; counts go through emitSequence so
    // parameters become $n.
    if (word) {
      emitTrivia(k);
      emitText(t_[k].value);
      continue;
    }
    const qsizetype end = operandEnd(k, e);
    emitSequence(k, end > k ? end : k + 1);
    // k lands on the last token of the count so that the loop's ++k moves past it; a token that is
    // no operand advances by one.
    k = (end > k ? end : k + 1) - 1;
  }
}

// RESPECT NULLS and FROM FIRST are what PostgreSQL's window functions do anyway; IGNORE
// NULLS and FROM LAST they cannot do. Returns `i` when no modifier starts there.
qsizetype Translator::emitWindowModifier(qsizetype i, qsizetype e) {
  if (i + 1 >= e) return i;
  // RESPECT NULLS and FROM FIRST are dropped: only the trivia before them is written, and both
  // words are skipped by returning i + 2.
  if (isWord(i + 1, sv(u"NULLS")) && (isWord(i, sv(u"RESPECT")) || isWord(i, sv(u"IGNORE")))) {
    if (isWord(i, sv(u"IGNORE")))
      fail(QStringLiteral("IGNORE NULLS has no PostgreSQL form (its window functions always respect nulls)"), i);
    emitTrivia(i);
    return i + 2;
  }
  // The same test findClauses uses to tell NTH_VALUE's FROM from the FROM clause.
  if (isWord(i, sv(u"FROM")) && i > 0 && t_[i - 1].kind == TokenKind::CloseParen &&
      (isWord(i + 1, sv(u"FIRST")) || isWord(i + 1, sv(u"LAST")))) {
    if (isWord(i + 1, sv(u"LAST")))
      fail(QStringLiteral("NTH_VALUE ... FROM LAST has no PostgreSQL form"), i);
    emitTrivia(i);
    return i + 2;
  }
  return i;
}

// FOR UPDATE [OF column, ...] [NOWAIT | SKIP LOCKED]: Oracle names columns, PostgreSQL the
// tables (or aliases) they belong to. WAIT n has no per-statement form.
qsizetype Translator::emitForUpdate(qsizetype i, qsizetype e) {
  emitToken(i);
  emitToken(i + 1);
  qsizetype k = i + 2;
  if (isWord(k, sv(u"OF"))) {
    // OF is resolved against the innermost scope, the FROM items of the statement being emitted.
    const std::vector<FromItem>* scope = scopes_.empty() ? nullptr : scopes_.back();
    if (!scope) fail(QStringLiteral("FOR UPDATE OF needs a query with FROM"), k);
    QStringList tables;
    ++k;
    while (true) {
      if (k >= e || (t_[k].kind != TokenKind::Word && t_[k].kind != TokenKind::QuotedName))
        fail(QStringLiteral("FOR UPDATE OF needs a column here"), k < e ? k : e - 1);
      const qsizetype end = nameChainEnd(k, e);
      int item = -1;
      // A bare column is accepted only when the FROM has a single item, which it then refers to.
      if (end == k + 1) {
        if (scope->size() != 1)
          fail(QStringLiteral("FOR UPDATE OF needs the column's table or alias when the FROM has several tables"), k);
        item = 0;
      } else {
        QString qualifier;
        // The qualifier joins all parts but the column: s.t.c gives s.t, matched against
        // tableName, and e.c gives e, matched against the qualifier.
        for (qsizetype p = k; p < end - 2; p += 2) qualifier += (p > k ? QStringLiteral(".") : QString()) + t_[p].value;
        for (size_t n = 0; n < scope->size() && item < 0; ++n)
          if ((*scope)[n].qualifier == qualifier || (*scope)[n].tableName == qualifier) item = int(n);
        if (item < 0)
          fail(QStringLiteral("FOR UPDATE OF names '%1', which is not a table of this FROM clause").arg(qualifier), k);
      }
      // Each column is written as its item's qualifier in double quotes, and repeats collapse: OF
      // e.a, e.b names e once.
      const QString table = u'"' + (*scope)[item].qualifier + u'"';
      if (!tables.contains(table)) tables << table;
      k = end;
      if (k < e && t_[k].kind == TokenKind::Comma) {
        ++k;
        continue;
      }
      break;
    }
    emitText(QStringLiteral(" OF ") + tables.join(QStringLiteral(", ")));
  }
  if (isWord(k, sv(u"NOWAIT"))) {
    emitToken(k++);
  } else if (isWord(k, sv(u"SKIP")) && isWord(k + 1, sv(u"LOCKED"))) {
    emitTrivia(k);
    emitText(QStringLiteral("SKIP LOCKED"));
    k += 2;
  } else if (isWord(k, sv(u"WAIT"))) {
    fail(QStringLiteral("FOR UPDATE WAIT n has no PostgreSQL form; NOWAIT and SKIP LOCKED have"), k);
  }
  // FOR UPDATE must end the range it was found in; anything left over after the lock options is
  // refused.
  if (k < e) fail(QStringLiteral("unexpected text after FOR UPDATE"), k);
  return k;
}

// INTERVAL '1' DAY, INTERVAL '1-6' YEAR TO MONTH, INTERVAL '400' DAY(3) TO SECOND(2):
// PostgreSQL reads the same literal without the precisions, which only bound the digits
// Oracle accepts.
qsizetype Translator::emitIntervalLiteral(qsizetype i, qsizetype end) {
  emitToken(i);
  // INTERVAL and its string are copied; the loop then copies the unit words and drops each
  // precision group.
  emitToken(i + 1);
  bool unit = false;
  for (qsizetype k = i + 2; k < end; ++k) {
    if (t_[k].kind == TokenKind::OpenParen) {
      // A precision group must hold one number and follow a unit word: directly after the string
      // or after TO it is refused.
      if (!isPrecision(k) || k == i + 2 || isWord(k - 1, sv(u"TO")))
        fail(QStringLiteral("an INTERVAL precision must be one number after its unit, as in DAY(3)"), k);
      k = t_[k].match;
      continue;
    }
    emitTrivia(k);
    emitText(t_[k].value);
    // At least one word other than TO must appear, so INTERVAL '1' alone is refused.
    unit = unit || t_[k].value != sv(u"TO");
  }
  if (!unit) fail(QStringLiteral("an INTERVAL literal needs its unit (YEAR, MONTH, DAY, HOUR, MINUTE or SECOND)"), i);
  return end;
}

// LIKE: Oracle has no escape character unless ESCAPE names one; PostgreSQL's default is
// the backslash, which would make 'C:\%' mean a literal % and a pattern ending in \ an
// error. An empty ESCAPE gives Oracle's reading.
qsizetype Translator::emitLike(qsizetype like, qsizetype e) {
  emitToken(like);
  qsizetype k = like + 1;
  while (true) {
    // The pattern is a chain of operands joined by ||; it ends at the first token that is neither,
    // such as ESCAPE, AND or a closing parenthesis.
    const qsizetype end = operandEnd(k, e);
    if (end == k) break;
    k = end;
    if (!isOperator(k, u"||")) break;
    ++k;
  }
  if (k == like + 1) fail(QStringLiteral("LIKE needs a pattern"), like);
  // Going through emitSequence, a || pattern becomes the NULLIF(CONCAT(...)) form like any other
  // chain.
  emitSequence(like + 1, k);
  // An ESCAPE written by the author is left to the caller's loop, which emits it after this
  // returns.
  if (!isWord(k, sv(u"ESCAPE"))) emitText(QStringLiteral(" ESCAPE ''"));
  return k;
}

void Translator::emitPlain(qsizetype b, qsizetype e) {
  qsizetype i = b;
  while (i < e) {
    // A token that starts no atom (an operator) is emitted alone; each atom, with an optional (+)
    // after it, is checked for AT and interval qualifiers first.
    const qsizetype atom = atomEnd(i, e);
    if (atom == i) {
      emitToken(i++);
      continue;
    }
    qsizetype k = atom;
    if (k < e && t_[k].kind == TokenKind::JoinMarker) ++k;
    if (k < e && isWord(k, sv(u"AT")))
      i = emitAtTimeZone(i, k, e);
    else if (k < e && t_[i].kind == TokenKind::OpenParen && k == atom && intervalQualifierEnd(k, e) > k)
      i = emitIntervalExpression(i, k, e);
    else
      i = emitAtom(i, e);
  }
}

// x AT TIME ZONE zone: Oracle reads a value without a time zone in the session's time zone,
// PostgreSQL in the named one; the cast to timestamptz gives Oracle's reading. AT LOCAL is
// the session's time zone.
qsizetype Translator::emitAtTimeZone(qsizetype i, qsizetype at, qsizetype e) {
  emitTrivia(i);
  // d AT TIME ZONE 'UTC' becomes (CAST(d AS timestamptz) AT TIME ZONE 'UTC'); the value's range
  // includes any (+) marker, which emitToken strips or refuses.
  emitText(QStringLiteral("(CAST("));
  emitRange({i, at}, false);
  emitText(QStringLiteral(" AS timestamptz) AT TIME ZONE "));
  qsizetype end;
  if (isWord(at + 1, sv(u"LOCAL"))) {
    emitText(QStringLiteral("current_setting('TimeZone')"));
    end = at + 2;
  } else {
    // at + 3 is the zone after AT TIME ZONE; factorEnd already refused a missing zone.
    end = atomEnd(at + 3, e);
    emitRange({at + 3, end}, false);
  }
  emitText(QStringLiteral(")"));
  // A second AT after the first conversion is refused.
  if (isWord(end, sv(u"AT"))) fail(QStringLiteral("AT TIME ZONE may be written once per value"), end);
  return end;
}

// (d1 - d2) DAY TO SECOND: the difference as an interval of days and seconds. YEAR TO MONTH
// counts months as Oracle alone does: refused.
qsizetype Translator::emitIntervalExpression(qsizetype open, qsizetype qualifier, qsizetype e) {
  if (isWord(qualifier, sv(u"YEAR")))
    fail(QStringLiteral("an interval expression YEAR TO MONTH has no PostgreSQL form"), qualifier);
  emitTrivia(open);
  // (d1 - d2) DAY TO SECOND becomes ("ZAVIK"."DIALECT$DAYS"(d1 - d2) * INTERVAL '1 day'); the
  // group's own trivia was written first, so it is skipped once.
  emitText(QStringLiteral("(\"ZAVIK\".\"DIALECT$DAYS\""));
  skipTriviaOf_ = open;
  emitGroup(open);
  emitText(QStringLiteral(" * INTERVAL '1 day')"));
  // The qualifier and its precisions are dropped by returning the index after them.
  return intervalQualifierEnd(qualifier, e);
}

qsizetype Translator::emitAtom(qsizetype i, qsizetype e) {
  const Token& tk = t_[i];
  switch (tk.kind) {
    case TokenKind::OpenParen:
      emitGroup(i);
      return tk.match + 1;
    case TokenKind::Word:
      if (tk.value == sv(u"CASE")) {
        // The CASE body between CASE and its END goes through emitSequence; atomEnd found the
        // matching END, counting nested CASEs.
        const qsizetype end = atomEnd(i, e) - 1;
        emitToken(i);
        emitSequence(i + 1, end);
        emitToken(end);
        return end + 1;
      }
      if (tk.value == sv(u"INTERVAL") && i + 1 < e && t_[i + 1].kind == TokenKind::String)
        return emitIntervalLiteral(i, atomEnd(i, e));
      // Keywords and pseudo-columns are emitted token by token up to atomEnd; for DATE '...' and
      // TIMESTAMP '...' that is both tokens.
      if (tk.keyword || isPseudoColumn(tk.value)) {
        const qsizetype end = atomEnd(i, e);
        for (qsizetype k = i; k < end; ++k) emitToken(k);
        return end;
      }
      return emitNameChain(i, e);
    case TokenKind::QuotedName:
      return emitNameChain(i, e);
    default:
      emitToken(i);
      return i + 1;
  }
}

// An operand of || or of arithmetic: unary signs, atoms, (+) markers and + - * / between.
qsizetype Translator::operandEnd(qsizetype i, qsizetype e) const {
  qsizetype k = i;
  qsizetype end = i;
  while (true) {
    // Only single-character + and - count as signs; the length test keeps longer operators out.
    while (k < e && t_[k].kind == TokenKind::Operator &&
           (source_.at(t_[k].begin) == u'+' || source_.at(t_[k].begin) == u'-') &&
           t_[k].end - t_[k].begin == 1)
      ++k;
    const qsizetype a = factorEnd(k, e);
    // The result is the end of the last whole factor, so a trailing operator without a factor is
    // left out: for a + it is the index after a.
    if (a == k) return end;
    k = a;
    end = k;
    // Only a one-character + - * / continues the operand; ||, comparisons and => end it.
    if (k < e && t_[k].kind == TokenKind::Operator && t_[k].end - t_[k].begin == 1 &&
        isArithmetic(source_.at(t_[k].begin))) {
      ++k;
      continue;
    }
    return end;
  }
}

// An atom with what may follow it: the (+) marker, AT TIME ZONE zone, AT LOCAL, and after
// a parenthesised difference DAY TO SECOND or YEAR TO MONTH.
qsizetype Translator::factorEnd(qsizetype i, qsizetype e) const {
  qsizetype k = atomEnd(i, e);
  if (k == i) return i;
  // A (+) marker belongs to the factor it follows, so a.x(+) = b.x measures a.x(+) as one operand.
  if (k < e && t_[k].kind == TokenKind::JoinMarker) ++k;
  while (k < e) {
    if (isWord(k, sv(u"AT")) && isWord(k + 1, sv(u"LOCAL"))) {
      k += 2;
    } else if (isWord(k, sv(u"AT")) && isWord(k + 1, sv(u"TIME")) && isWord(k + 2, sv(u"ZONE"))) {
      const qsizetype zone = atomEnd(k + 3, e);
      if (zone == k + 3) fail(QStringLiteral("AT TIME ZONE needs a time zone"), k);
      k = zone;
    } else if (t_[i].kind == TokenKind::OpenParen && k == t_[i].match + 1 && intervalQualifierEnd(k, e) > k) {
      k = intervalQualifierEnd(k, e);
    } else {
      break;
    }
  }
  return k;
}

// DAY[(n)] TO SECOND[(n)] or YEAR[(n)] TO MONTH after a parenthesised expression; returns
// `k` when there is none.
qsizetype Translator::intervalQualifierEnd(qsizetype k, qsizetype e) const {
  const bool day = isWord(k, sv(u"DAY"));
  // Only DAY ... TO SECOND and YEAR ... TO MONTH are qualifiers; any other shape returns k
  // unchanged.
  if (!day && !isWord(k, sv(u"YEAR"))) return k;
  qsizetype j = k + 1;
  if (j < e && t_[j].kind == TokenKind::OpenParen) {
    if (!isPrecision(j)) return k;
    j = t_[j].match + 1;
  }
  if (!isWord(j, sv(u"TO")) || !isWord(j + 1, day ? sv(u"SECOND") : sv(u"MONTH"))) return k;
  j += 2;
  // The last field's precision is optional: DAY(3) TO SECOND(2) and DAY TO SECOND both end after
  // their last token.
  if (j < e && t_[j].kind == TokenKind::OpenParen && isPrecision(j)) j = t_[j].match + 1;
  return j <= e ? j : k;
}

// (3): the precision of an interval field.
bool Translator::isPrecision(qsizetype open) const {
  // True only for a group holding exactly one number token, as in (3).
  return t_[open].match == open + 2 && t_[open + 1].kind == TokenKind::Number;
}

qsizetype Translator::atomEnd(qsizetype i, qsizetype e) const {
  // i itself is returned whenever no atom starts at i; callers test for that.
  if (i >= e) return i;
  const Token& tk = t_[i];
  switch (tk.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Parameter:
      return i + 1;
    case TokenKind::OpenParen:
      return tk.match + 1;
    case TokenKind::QuotedName:
    case TokenKind::Word: {
      if (tk.kind == TokenKind::Word) {
        const QString& v = tk.value;
        if (v == sv(u"CASE")) {
          int depth = 0;
          // Nested CASEs are counted and parenthesised groups skipped: CASE WHEN a THEN CASE b
          // WHEN 1 THEN 2 END END ends at the second END.
          for (qsizetype k = i; k < e; ++k) {
            if (t_[k].kind == TokenKind::OpenParen)
              k = t_[k].match;
            else if (isWord(k, sv(u"CASE")))
              ++depth;
            else if (isWord(k, sv(u"END")) && --depth == 0)
              return k + 1;
          }
          fail(QStringLiteral("CASE without END"), i);
        }
        // NULL and pseudo-columns are single-token atoms and never take a call or a name chain.
        if (v == sv(u"NULL") || isPseudoColumn(v)) return i + 1;
        if ((v == sv(u"DATE") || v == sv(u"TIMESTAMP")) && i + 1 < e && t_[i + 1].kind == TokenKind::String)
          return i + 2;
        if (v == sv(u"INTERVAL") && i + 1 < e && t_[i + 1].kind == TokenKind::String) {
          qsizetype k = i + 2;
          while (k < e && (t_[k].kind == TokenKind::OpenParen ||
                           (t_[k].kind == TokenKind::Word &&
                            isOneOf(t_[k].value, {sv(u"YEAR"), sv(u"MONTH"), sv(u"DAY"), sv(u"HOUR"),
                                                  sv(u"MINUTE"), sv(u"SECOND"), sv(u"TO")}))))
            k = t_[k].kind == TokenKind::OpenParen ? t_[k].match + 1 : k + 1;
          return k;
        }
        // Other keywords start no atom, and FIRST or LAST after NULLS is part of the ordering, not
        // an operand.
        if (tk.keyword) return i;
        if ((v == sv(u"FIRST") || v == sv(u"LAST")) && i > 0 && isWord(i - 1, sv(u"NULLS"))) return i;
      }
      // A name chain followed by a parenthesis is a call, extended by WITHIN GROUP (...) and OVER
      // (...) when they follow.
      qsizetype k = nameChainEnd(i, e);
      if (k < e && t_[k].kind == TokenKind::OpenParen) {
        k = t_[k].match + 1;
        if (isWord(k, sv(u"WITHIN")) && isWord(k + 1, sv(u"GROUP")) && k + 2 < e &&
            t_[k + 2].kind == TokenKind::OpenParen)
          k = t_[k + 2].match + 1;
        if (isWord(k, sv(u"OVER")) && k + 1 < e && t_[k + 1].kind == TokenKind::OpenParen)
          k = t_[k + 1].match + 1;
      }
      return k;
    }
    default:
      return i;
  }
}

qsizetype Translator::nameChainEnd(qsizetype i, qsizetype e) const {
  // The result is always at least i + 1 whatever token sits at i, so callers check for a name
  // first. Each dot followed by a name or * adds two tokens: a.b.* ends at i + 5.
  qsizetype k = i + 1;
  while (k + 1 < e && t_[k].kind == TokenKind::Dot &&
         (t_[k + 1].kind == TokenKind::Word || t_[k + 1].kind == TokenKind::QuotedName ||
          (t_[k + 1].kind == TokenKind::Operator && source_.at(t_[k + 1].begin) == u'*')))
    k += 2;
  return k;
}

qsizetype Translator::emitNameChain(qsizetype i, qsizetype e) {
  const qsizetype k = nameChainEnd(i, e);
  std::vector<qsizetype> parts;
  for (qsizetype p = i; p < k; p += 2) parts.push_back(p);
  // A parenthesis after the chain makes it a call; LISTAGG consumes its WITHIN GROUP itself and
  // returns its own end.
  if (k < e && t_[k].kind == TokenKind::OpenParen) {
    emitTrivia(i);
    if (parts.size() == 1 && isWord(i, sv(u"LISTAGG"))) return emitListagg(k, e);
    emitFunctionCall(parts, k);
    return t_[k].match + 1;
  }
  if (parts.size() == 1) {
    emitToken(i);
    return k;
  }
  const Token& last = t_[parts.back()];
  // x.NEXTVAL and s.x.CURRVAL become nextval or currval with the sequence name, each part quoted
  // and joined by dots, given as a string built by quoteString.
  if (last.kind == TokenKind::Word && (last.value == sv(u"NEXTVAL") || last.value == sv(u"CURRVAL"))) {
    if (parts.size() > 3) fail(QStringLiteral("a sequence name may have at most two parts"), i);
    QString sequence;
    for (size_t p = 0; p + 1 < parts.size(); ++p) {
      if (p > 0) sequence += u'.';
      sequence += quotedName(parts[p]);
    }
    emitTrivia(i);
    emitText((last.value == sv(u"NEXTVAL") ? QStringLiteral("nextval(") : QStringLiteral("currval(")) +
             quoteString(sequence) + u')');
    return k;
  }
  if (parts.size() > 3) fail(QStringLiteral("a name may have at most three parts"), i);
  // A three-part name that is not table.column of an enclosing scope is read as a schema package
  // member and called, unless it ends in *.
  if (parts.size() == 3 && last.kind != TokenKind::Operator &&
      !isTableQualifier(t_[parts[0]].value + u'.' + t_[parts[1]].value)) {
    // SCHEMA.PACKAGE.MEMBER written without parentheses: a function call all the same.
    emitTrivia(i);
    emitText(functionName(parts) + QStringLiteral("()"));
    return k;
  }
  // Column references are written part by part: names quoted, dots and * as they are.
  for (qsizetype p = i; p < k; ++p) {
    emitTrivia(p);
    if (t_[p].kind == TokenKind::Dot)
      emitText(QStringLiteral("."));
    else if (t_[p].kind == TokenKind::Operator)
      emitText(QStringLiteral("*"));
    else
      emitText(quotedName(p));
  }
  return k;
}

void Translator::emitFunctionCall(const std::vector<qsizetype>& parts, qsizetype open) {
  if (t_[parts.back()].kind == TokenKind::Operator)
    fail(QStringLiteral("'*' cannot be called"), parts.back());
  if (parts.size() == 1 && t_[parts[0]].kind == TokenKind::Word) {
    const QString& name = t_[parts[0]].value;
    // A refused function name is checked before the special forms, so a refusal always wins over a
    // rewrite.
    if (const QString refused = refusedConstruct(name); !refused.isEmpty()) fail(refused, parts[0]);
    if (name == sv(u"DECODE")) return emitDecode(open);
    if (name == u"NVL2") return emitNvl2(open);
    if (name == sv(u"CAST")) return emitCast(open);
    if (name == sv(u"EXTRACT")) return emitExtract(open);
    if (name == sv(u"WM_CONCAT")) return emitWmConcat(open);
    if (name == sv(u"REPLACE")) return emitReplace(open);
    if (name == sv(u"CONCAT")) return emitConcatFunction(open);
    // NVL becomes COALESCE only with exactly two arguments, which are then emitted by emitGroup
    // below.
    if (name == sv(u"NVL")) {
      if (splitArguments(open).size() != 2) fail(QStringLiteral("NVL needs two arguments"), open);
      emitText(QStringLiteral("COALESCE"));
    } else if (isPseudoColumn(name)) {
      fail(QStringLiteral("%1 is not a function").arg(name), parts[0]);
    } else if (isBuiltinFunction(name) && functionRewrite(name) == FunctionRewrite::EmptyTextIsNull) {
      emitText(QStringLiteral("NULLIF(") + functionName(parts));
      emitGroup(open);
      emitText(QStringLiteral(", '')"));
      return;
    } else if (isBuiltinFunction(name) && functionRewrite(name) == FunctionRewrite::NullWhenAnyArgumentIsNull) {
      if (splitArguments(open).empty()) fail(QStringLiteral("%1 needs at least one argument").arg(name), open);
      // The arguments are written twice, first into num_nulls and again into the call, so the
      // result is null when any argument is null; checkGrowth keeps nested calls from multiplying
      // the text without end.
      emitText(QStringLiteral("CASE WHEN num_nulls"));
      emitGroup(open);
      emitText(QStringLiteral(" = 0 THEN ") + functionName(parts));
      checkGrowth(open, QStringLiteral("nested %1 calls make the statement too large").arg(name));
      emitGroup(open);
      emitText(QStringLiteral(" END"));
      return;
    } else {
      emitText(functionName(parts));
    }
  } else {
    emitText(functionName(parts));
  }
  emitGroup(open);
}

void Translator::emitGroup(qsizetype open) {
  const qsizetype close = t_[open].match;
  emitTrivia(open);
  emitText(QStringLiteral("("));
  if (startsQuery(open + 1)) {
    // A sub-query starts with stripping off and gets it back afterwards, so a marker inside it is
    // judged by its own query.
    const bool strip = stripJoinMarkers_;
    stripJoinMarkers_ = false;  // markers of a sub-query belong to that sub-query
    emitQuery(open + 1, close);
    stripJoinMarkers_ = strip;
  } else {
    emitSequence(open + 1, close);
  }
  emitTrivia(close);
  emitText(QStringLiteral(")"));
}

std::vector<Translator::Range> Translator::splitArguments(qsizetype open) const {
  std::vector<Range> args;
  const qsizetype close = t_[open].match;
  // f() gives no arguments; an empty argument as in f(a,,b) or f(a,) is refused.
  if (close == open + 1) return args;
  qsizetype start = open + 1;
  for (qsizetype k = open + 1; k <= close; ++k) {
    if (k < close && t_[k].kind == TokenKind::OpenParen) {
      k = t_[k].match;
      continue;
    }
    if (k < close && t_[k].kind != TokenKind::Comma) continue;
    if (start >= k) fail(QStringLiteral("an argument is missing"), k);
    args.push_back({start, k});
    start = k + 1;
  }
  return args;
}

// DECODE(x, s1, r1, ..., default): Oracle matches a null x with a null search value.
void Translator::emitDecode(qsizetype open) {
  const std::vector<Range> args = splitArguments(open);
  if (args.size() < 3) fail(QStringLiteral("DECODE needs at least three arguments"), open);
  // A search value of NULL or '' matches a null x, as Oracle's DECODE does.
  auto isNull = [&](const Range& r) {
    return r.end == r.begin + 1 && (isWord(r.begin, sv(u"NULL")) ||
                                    (t_[r.begin].kind == TokenKind::String && t_[r.begin].value.isEmpty()));
  };
  // A value is a number or a non-empty string, optionally after one sign operator, such as -1.
  auto isValue = [&](const Range& r) {
    const qsizetype n = r.end - r.begin;
    const Token& last = t_[r.end - 1];
    const bool literal =
        last.kind == TokenKind::Number || (last.kind == TokenKind::String && !last.value.isEmpty());
    return literal &&
           (n == 1 || (n == 2 && t_[r.begin].kind == TokenKind::Operator && last.kind == TokenKind::Number));
  };
  const Range& x = args[0];
  const size_t pairs = (args.size() - 1) / 2;
  bool allValues = true;
  for (size_t p = 0; p < pairs; ++p) allValues = allValues && isValue(args[1 + 2 * p]);
  emitText(QStringLiteral("CASE"));
  // When every search is a literal, the short CASE x WHEN v form is used: DECODE(x, 1, 'a', 'b')
  // gives CASE x WHEN 1 THEN 'a' ELSE 'b' END.
  if (allValues) {
    emitText(QStringLiteral(" "));
    emitRange(x, false);
  }
  for (size_t p = 0; p < pairs; ++p) {
    checkGrowth(open, QStringLiteral("nested DECODEs make the statement too large"));
    const Range& search = args[1 + 2 * p];
    emitText(QStringLiteral(" WHEN "));
    if (allValues) {
      emitRange(search, false);
    } else if (isNull(search)) {
      emitText(QStringLiteral("("));
      emitRange(x, false);
      emitText(QStringLiteral(") IS NULL"));
    } else {
      emitText(QStringLiteral("("));
      emitRange(x, false);
      emitText(isValue(search) ? QStringLiteral(") = (") : QStringLiteral(") IS NOT DISTINCT FROM ("));
      emitRange(search, false);
      emitText(QStringLiteral(")"));
    }
    emitText(QStringLiteral(" THEN "));
    emitRange(args[2 + 2 * p], false);
  }
  // An even number of arguments after x leaves one over, which becomes the ELSE; pairs counts the
  // full search and result pairs.
  if ((args.size() - 1) % 2 == 1) {
    emitText(QStringLiteral(" ELSE "));
    emitRange(args.back(), false);
  }
  emitText(QStringLiteral(" END"));
}

// LISTAGG(x, sep) WITHIN GROUP (ORDER BY ...): string_agg skips nulls as LISTAGG does; a
// missing (or null) separator joins without one.
qsizetype Translator::emitListagg(qsizetype open, qsizetype e) {
  const std::vector<Range> args = splitArguments(open);
  // One or two arguments only, and DISTINCT or ALL before the first is refused.
  if (args.empty() || args.size() > 2) fail(QStringLiteral("LISTAGG needs one or two arguments"), open);
  if (isWord(args[0].begin, sv(u"DISTINCT")) || isWord(args[0].begin, sv(u"ALL")))
    fail(QStringLiteral("LISTAGG(DISTINCT ...) is not supported"), args[0].begin);
  const qsizetype close = t_[open].match;
  qsizetype end = close + 1;
  qsizetype order = -1;
  if (isWord(end, sv(u"WITHIN")) && isWord(end + 1, sv(u"GROUP")) && end + 2 < e &&
      t_[end + 2].kind == TokenKind::OpenParen) {
    order = end + 2;
    if (!isWord(order + 1, sv(u"ORDER")) || !isWord(order + 2, sv(u"BY")))
      fail(QStringLiteral("WITHIN GROUP needs ORDER BY"), order);
    // end moves past WITHIN GROUP (...), so the caller continues after the whole aggregate.
    end = t_[order].match + 1;
  }
  if (isWord(end, sv(u"OVER")))
    fail(QStringLiteral("LISTAGG ... OVER (...) has no PostgreSQL form with its order"), end);
  // LISTAGG(n, ',') WITHIN GROUP (ORDER BY n) becomes string_agg(CAST(n AS text),
  // COALESCE(CAST(',' AS text), '') ORDER BY n).
  emitText(QStringLiteral("string_agg(CAST("));
  emitRange(args[0], false);
  emitText(QStringLiteral(" AS text), "));
  if (args.size() == 2) {
    emitText(QStringLiteral("COALESCE(CAST("));
    emitRange(args[1], false);
    emitText(QStringLiteral(" AS text), '')"));
  } else {
    emitText(QStringLiteral("''"));
  }
  if (order >= 0) {
    emitText(QStringLiteral(" "));
    // The ORDER BY inside WITHIN GROUP's parentheses moves inside string_agg's argument list.
    emitRange({order + 1, t_[order].match}, false);
  }
  emitText(QStringLiteral(")"));
  return end;
}

// DECODE, GREATEST and LEAST write an argument more than once: nested ones would grow
// without bound.
void Translator::checkGrowth(qsizetype open, const QString& message) const {
  // The limit is 64 times the source length plus 65536 characters: a 1000-character statement may
  // grow to 129,000 characters before the call fails.
  if (out_.size() > 64 * source_.size() + 65536) fail(message, open);
}

void Translator::emitNvl2(qsizetype open) {
  const std::vector<Range> args = splitArguments(open);
  if (args.size() != 3) fail(QStringLiteral("NVL2 needs three arguments"), open);
  // NVL2(a, b, c) becomes CASE WHEN (a) IS NOT NULL THEN b ELSE c END.
  emitText(QStringLiteral("CASE WHEN ("));
  emitRange(args[0], false);
  emitText(QStringLiteral(") IS NOT NULL THEN "));
  emitRange(args[1], false);
  emitText(QStringLiteral(" ELSE "));
  emitRange(args[2], false);
  emitText(QStringLiteral(" END"));
}

void Translator::emitCast(qsizetype open) {
  const qsizetype close = t_[open].match;
  qsizetype as = -1;
  // The last top-level AS within the parentheses separates the value from the type.
  for (qsizetype k = open + 1; k < close; ++k) {
    if (t_[k].kind == TokenKind::OpenParen)
      k = t_[k].match;
    else if (isWord(k, sv(u"AS")))
      as = k;
  }
  if (as < 0 || as == open + 1) fail(QStringLiteral("CAST needs the form CAST(value AS type)"), open);
  const qsizetype typeAt = as + 1;
  if (typeAt >= close || t_[typeAt].kind != TokenKind::Word)
    fail(QStringLiteral("CAST needs a type name after AS"), as);
  QString arguments;
  qsizetype typeEnd = typeAt + 1;
  if (typeEnd < close && t_[typeEnd].kind == TokenKind::OpenParen) {
    const qsizetype argsClose = t_[typeEnd].match;
    // The text between the type's parentheses is taken raw from the source and must be a length or
    // a precision with optional scale, plus CHAR or BYTE; 10, 10, 2 and 20 CHAR pass.
    arguments = source_.mid(t_[typeEnd].end, t_[argsClose].begin - t_[typeEnd].end);
    typeEnd = argsClose + 1;
  }
  static const QRegularExpression lengthOrPrecision(
      QStringLiteral("^\\s*(\\d+|\\*)\\s*(,\\s*-?\\d+\\s*)?((CHAR|BYTE)\\s*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString type = arguments.isEmpty() || lengthOrPrecision.match(arguments).hasMatch()
                           ? mapTypeName(t_[typeAt].value, arguments)
                           : QString();
  // An empty result from mapTypeName, or anything after the type, refuses the cast and quotes the
  // type as written.
  if (type.isEmpty() || typeEnd != close)
    fail(QStringLiteral("unsupported type in CAST: %1")
             .arg(source_.mid(t_[typeAt].begin, t_[close].begin - t_[typeAt].begin).trimmed()),
         typeAt);
  emitText(QStringLiteral("CAST("));
  emitRange({open + 1, as}, false);
  emitText(QStringLiteral(" AS ") + type + u')');
}

void Translator::emitExtract(qsizetype open) {
  const qsizetype close = t_[open].match;
  const qsizetype field = open + 1;
  // Only the six listed fields are accepted, and at least one token must follow FROM.
  if (field + 2 >= close || t_[field].kind != TokenKind::Word || !isWord(field + 1, sv(u"FROM")) ||
      !isOneOf(t_[field].value,
               {sv(u"YEAR"), sv(u"MONTH"), sv(u"DAY"), sv(u"HOUR"), sv(u"MINUTE"), sv(u"SECOND")}))
    fail(QStringLiteral("EXTRACT needs the form EXTRACT(YEAR FROM value)"), open);
  emitText(QStringLiteral("EXTRACT(") + t_[field].value + QStringLiteral(" FROM "));
  emitRange({field + 2, close}, false);
  emitText(QStringLiteral(")"));
}

// WM_CONCAT is orafce's aggregate over text: comma-separated, nulls skipped.
void Translator::emitWmConcat(qsizetype open) {
  const std::vector<Range> args = splitArguments(open);
  if (args.size() != 1) fail(QStringLiteral("WM_CONCAT needs one argument"), open);
  Range arg = args[0];
  emitText(QStringLiteral("wm_concat("));
  // DISTINCT or ALL stays before the cast argument; nothing may follow the word alone.
  if (isWord(arg.begin, sv(u"DISTINCT")) || isWord(arg.begin, sv(u"ALL"))) {
    emitText(t_[arg.begin].value + u' ');
    ++arg.begin;
    if (arg.begin >= arg.end) fail(QStringLiteral("WM_CONCAT needs one argument"), open);
  }
  emitText(QStringLiteral("CAST("));
  emitRange(arg, false);
  emitText(QStringLiteral(" AS text))"));
}

// REPLACE(text, search[, replacement]): a null (or '') replacement removes the search
// text and a null search leaves the text unchanged; PostgreSQL's replace gives null.
void Translator::emitReplace(qsizetype open) {
  const std::vector<Range> args = splitArguments(open);
  if (args.size() != 2 && args.size() != 3)
    fail(QStringLiteral("REPLACE needs two or three arguments"), open);
  // REPLACE(s, 'a') becomes NULLIF(replace(s, COALESCE('a', ''), ''), ''); the outer NULLIF turns
  // an empty result into null as Oracle does.
  emitText(QStringLiteral("NULLIF(replace("));
  emitRange(args[0], false);
  emitText(QStringLiteral(", COALESCE("));
  emitRange(args[1], false);
  emitText(QStringLiteral(", ''), "));
  if (args.size() == 3) {
    emitText(QStringLiteral("COALESCE("));
    emitRange(args[2], false);
    emitText(QStringLiteral(", '')"));
  } else {
    emitText(QStringLiteral("''"));
  }
  emitText(QStringLiteral("), '')"));
}

// CONCAT(a, b) follows the rules of ||.
void Translator::emitConcatFunction(qsizetype open) {
  const std::vector<Range> args = splitArguments(open);
  if (args.size() != 2) fail(QStringLiteral("CONCAT needs two arguments"), open);
  emitText(QStringLiteral("NULLIF(CONCAT("));
  for (size_t n = 0; n < args.size(); ++n) {
    if (n > 0) emitText(QStringLiteral(", "));
    // A lone parameter is cast to text because CONCAT cannot infer its type; its trivia is skipped
    // once so it is not written inside the cast.
    if (args[n].end == args[n].begin + 1 && t_[args[n].begin].kind == TokenKind::Parameter) {
      emitText(QStringLiteral("CAST("));
      skipTriviaOf_ = args[n].begin;
      emitParameter(args[n].begin);
      emitText(QStringLiteral(" AS text)"));
    } else {
      emitRange(args[n], false);
    }
  }
  emitText(QStringLiteral("), '')"));
}

// a || b || c: Oracle skips nulls and gives null only when every part is null or empty.
qsizetype Translator::emitConcatChain(qsizetype i, qsizetype e) {
  std::vector<Range> operands;
  std::vector<qsizetype> bars;
  qsizetype k = i;
  while (true) {
    const qsizetype j = operandEnd(k, e);
    // A || with nothing on one side is refused at the place where the operand is missing.
    if (j == k) fail(QStringLiteral("'||' needs a value on each side"), k < e ? k : k - 1);
    operands.push_back({k, j});
    if (j < e && t_[j].kind == TokenKind::Operator && QStringView(source_).mid(t_[j].begin, 2) == sv(u"||")) {
      bars.push_back(j);
      k = j + 1;
      continue;
    }
    // A | that is not part of || is refused rather than copied.
    if (j < e && t_[j].kind == TokenKind::Operator && source_.at(t_[j].begin) == u'|')
      fail(QStringLiteral("unexpected character '|'"), j);
    break;
  }
  emitTrivia(i);
  // a || :p || b becomes NULLIF(CONCAT(a, CAST($1 AS text), b), ''); each || keeps its trivia
  // before the comma.
  emitText(QStringLiteral("NULLIF(CONCAT("));
  for (size_t n = 0; n < operands.size(); ++n) {
    const Range& r = operands[n];
    if (n > 0) {
      emitTrivia(bars[n - 1]);
      emitText(QStringLiteral(","));
    }
    if (r.end == r.begin + 1 && t_[r.begin].kind == TokenKind::Parameter) {
      // an untyped parameter has no type that CONCAT could infer
      if (n > 0) emitTrivia(r.begin);
      emitText(QStringLiteral("CAST("));
      skipTriviaOf_ = r.begin;
      emitParameter(r.begin);
      emitText(QStringLiteral(" AS text)"));
    } else {
      emitRange(r, n > 0);
    }
  }
  emitText(QStringLiteral("), '')"));
  // Returns the end of the last operand, where the caller resumes.
  return operands.back().end;
}

void Translator::emitRange(const Range& range, bool withLeadingTrivia) {
  // The skip is reset after the range even if no token consumed it, so it never leaks into the
  // following output.
  if (!withLeadingTrivia) skipTriviaOf_ = range.begin;
  emitSequence(range.begin, range.end);
  skipTriviaOf_ = -1;
}

void Translator::emitToken(qsizetype i) {
  const Token& tk = t_[i];
  switch (tk.kind) {
    case TokenKind::Word:
      emitWord(i);
      return;
    case TokenKind::String:
      emitTrivia(i);
      // Oracle's '' is null, so an empty string token becomes NULL.
      if (tk.value.isEmpty()) {
        emitText(QStringLiteral("NULL"));  // '' is null in Oracle
      }
      else if (source_.at(tk.begin) == u'\'')
        emitSource(i);
      else
        emitText(quoteString(tk.value));  // N'...' and q'[...]'
      return;
    case TokenKind::Parameter:
      emitParameter(i);
      return;
    case TokenKind::Operator: {
      const QStringView text = QStringView(source_).mid(tk.begin, tk.end - tk.begin);
      if (text == u":=") fail(QStringLiteral("':=' belongs to PL/SQL and is not supported here"), i);
      if (text == u"@") fail(QStringLiteral("database links (@) are not supported"), i);
      if (text == u"=>") fail(QStringLiteral("named arguments (=>) are not supported"), i);
      emitTrivia(i);
      // ^= becomes <> and ** becomes ^; other operators are copied from the source.
      if (text == u"^=")
        emitText(QStringLiteral("<>"));
      else if (text == u"**")
        emitText(QStringLiteral("^"));
      else
        emitSource(i);
      return;
    }
    case TokenKind::JoinMarker:
      // A marker is written as its trivia only, dropping (+), and only while an outer-join
      // condition is being emitted; everywhere else it is refused.
      if (!stripJoinMarkers_)
        fail(QStringLiteral(
                 "the outer join marker (+) is only allowed in a WHERE condition that joins tables"),
             i);
      emitTrivia(i);
      return;
    case TokenKind::Semicolon:
      fail(QStringLiteral(
               "';' ends the statement here; only a BEGIN ... END; block may hold several statements"),
           i);
    case TokenKind::OpenParen:
    case TokenKind::CloseParen:
      fail(QStringLiteral("unexpected parenthesis"), i);
    case TokenKind::Dot:  // a dot belongs inside a name (a.b); alone it is no Oracle we read
      fail(QStringLiteral("unexpected '.'"), i);
    default:
      emitTrivia(i);
      emitSource(i);
      return;
  }
}

void Translator::emitWord(qsizetype i) {
  const Token& tk = t_[i];
  const QString& v = tk.value;
  emitTrivia(i);
  // The order of checks matters: pseudo-columns first, then refused names (non-keywords only),
  // then MINUS and SELECT UNIQUE, then keywords copied as written.
  if (isPseudoColumn(v)) {
    const QString text = pseudoColumnTranslation(v);
    if (text.isEmpty()) fail(QStringLiteral("%1 is not supported").arg(v), i);
    emitText(text);
  } else if (const QString refused = tk.keyword ? QString() : refusedConstruct(v); !refused.isEmpty()) {
    fail(refused, i);
  } else if (v == sv(u"MINUS")) {
    emitText(QStringLiteral("EXCEPT"));
  } else if (v == sv(u"UNIQUE") && i > 0 && isWord(i - 1, sv(u"SELECT"))) {
    emitText(QStringLiteral("DISTINCT"));
  } else if (tk.keyword ||
             ((v == sv(u"FIRST") || v == sv(u"LAST")) && i > 0 && isWord(i - 1, sv(u"NULLS")))) {
    emitSource(i);
  } else {
    emitText(quotedName(i));
  }
}

void Translator::emitParameter(qsizetype i) {
  emitTrivia(i);
  const QString& name = t_[i].value;
  // A name already seen reuses its number: :a, :b, :a give $1, $2, $1. A new name gets the list
  // size after appending, so numbering starts at 1.
  int index = parameterIndex_.value(name, -1);
  if (index < 0) {
    parameters_.append(name);
    index = int(parameters_.size());
    parameterIndex_.insert(name, index);
  }
  emitText(u'$' + QString::number(index));
}

// ---------------------------------------------------------------------------------
// Output helpers

void Translator::emitTrivia(qsizetype i) {
  // A suppression applies once: it is cleared as soon as the matching token asks for its trivia.
  if (i == skipTriviaOf_) {
    skipTriviaOf_ = -1;
    return;
  }
  const Token& tk = t_[i];
  // Trivia from the source is copied; when there is none and the output ends in a word character,
  // a blank keeps two words from joining.
  if (tk.begin > tk.triviaBegin) {
    out_ += QStringView(source_).mid(tk.triviaBegin, tk.begin - tk.triviaBegin);
  } else if (!out_.isEmpty() && isWordCharacter(out_.back()) &&
             (isWordCharacter(source_.at(tk.begin)) || tk.kind == TokenKind::Number)) {
    // Oracle ends a token where we wrote another form (''1 is NULL and 1, DECODE(...)0 is
    // CASE ... END and 0): without a blank PostgreSQL would read one word
    out_ += u' ';
  }
}

void Translator::emitSource(qsizetype i) {
  const Token& tk = t_[i];
  out_ += QStringView(source_).mid(tk.begin, tk.end - tk.begin);
}

// The token value goes between double quotes, so the name keeps the spelling the token holds.
QString Translator::quotedName(qsizetype i) const { return u'"' + t_[i].value + u'"'; }

// The PostgreSQL name of a called routine: built-ins as written, SCHEMA.PACKAGE.MEMBER as
// "SCHEMA"."PACKAGE$MEMBER", other names folded and quoted.
QString Translator::functionName(const std::vector<qsizetype>& parts) const {
  for (qsizetype p : parts)
    if (t_[p].kind == TokenKind::Operator) fail(QStringLiteral("a routine name is expected here"), p);
  if (parts.size() == 1) {
    const Token& tk = t_[parts[0]];
    // Built-in functions are copied as written in the source, unquoted.
    if (tk.kind == TokenKind::Word && isBuiltinFunction(tk.value))
      return source_.mid(tk.begin, tk.end - tk.begin);
    return quotedName(parts[0]);
  }
  if (parts.size() == 2) return quotedName(parts[0]) + u'.' + quotedName(parts[1]);
  if (parts.size() == 3)
    return quotedName(parts[0]) + QStringLiteral(".\"") + t_[parts[1]].value + u'$' + t_[parts[2]].value +
           u'"';
  // fail throws, so no value is returned on this path.
  fail(QStringLiteral("a routine name may have at most three parts"), parts[0]);
}

bool Translator::isWord(qsizetype i, QStringView upper) const {
  // Indexes outside the token list give false, which lets callers probe k + 1 or k - 1 without
  // their own bounds checks.
  return i >= 0 && i < qsizetype(t_.size()) && t_[i].kind == TokenKind::Word && t_[i].value == upper;
}

bool Translator::isTableQualifier(const QString& qualifiedName) const {
  // Every scope from the outermost to the innermost is searched, so a sub-query sees the tables of
  // its enclosing statements.
  for (const std::vector<FromItem>* scope : scopes_)
    for (const FromItem& item : *scope)
      if (item.tableName == qualifiedName) return true;
  return false;
}

void Translator::fail(const QString& message, qsizetype tokenIndex) const {
  // A token index past the end, or -1, reports the end of the source as the error position.
  const qsizetype position =
      tokenIndex >= 0 && tokenIndex < qsizetype(t_.size()) ? t_[tokenIndex].begin : source_.size();
  throw DialectError(message, position);
}

}  // namespace zavik::db::oracle::detail
