// States of a query and the events each operation fires, in the order the users' platform
// fires them; navigation; and the errors of wrong use.
#include "db_fixture.h"

#include <functional>

namespace zavik::db::testing {
namespace {

// The hooks capture this, so each one appends to this fixture's events vector for as long as the
// query keeps it.
class QueryStates : public DbTest {
 protected:
  // Records every event of the query by name.
  void record(Query& q) {
    // hook maps an event name to a handler that pushes that name. The name points to a string
    // literal, so it stays valid for the whole test.
    auto hook = [this](const char* name) { return [this, name](Query&) { events.push_back(name); }; };
    q.BeforeOpen = hook("BeforeOpen");
    q.AfterOpen = hook("AfterOpen");
    q.BeforeClose = hook("BeforeClose");
    q.AfterClose = hook("AfterClose");
    q.BeforeInsert = hook("BeforeInsert");
    q.AfterInsert = hook("AfterInsert");
    q.BeforeEdit = hook("BeforeEdit");
    q.AfterEdit = hook("AfterEdit");
    q.BeforePost = hook("BeforePost");
    q.AfterPost = hook("AfterPost");
    q.BeforeCancel = hook("BeforeCancel");
    q.AfterCancel = hook("AfterCancel");
    q.BeforeDelete = hook("BeforeDelete");
    q.AfterDelete = hook("AfterDelete");
    q.BeforeScroll = hook("BeforeScroll");
    q.AfterScroll = hook("AfterScroll");
    q.OnNewRecord = hook("OnNewRecord");
  }
  std::vector<std::string> events;
};

struct TransitionCase {
  const char* name;
  // seedItems gives rows 1 to 3 named UM, DOIS and TRES, which later tests rely on.
  bool seeded;                          // three rows, or none
  // Events fired by prepare are not compared, because events is cleared and the hooks are set only
  // after it runs.
  std::function<void(Query&)> prepare;  // before recording
  std::function<void(Query&)> act;
  // An empty list means the action must fire no event at all.
  std::vector<std::string> expected;
  DataSetState state;
};

TEST_F(QueryStates, EveryTransitionFiresItsEventsInOrder) {
  // rename leaves the query in Edit with NOME changed, so Post, Cancel and moving all start from a
  // modified record.
  const auto none = [](Query&) {};
  const auto open = [](Query& q) { q.Open(); };
  const auto rename = [](Query& q) {
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
  };
  // Details worth knowing before changing a case. Opening an empty dataset fires no AfterScroll
  // because there is no record. From record 3 reached by Next, another Next fires only
  // BeforeScroll: Eof is set but the position does not change. After Last, Eof is already set, so
  // Next fires nothing. Insert fires BeforeScroll before OnNewRecord. Edit of an empty dataset
  // becomes an insert. Delete while inserting becomes a cancel. Moving posts a changed record but
  // cancels an untouched new one.
  const std::vector<TransitionCase> cases = {
      {"open", true, none, open, {"BeforeOpen", "AfterOpen", "AfterScroll"}, DataSetState::Browse},
      {"open empty", false, none, open, {"BeforeOpen", "AfterOpen"}, DataSetState::Browse},
      {"close", true, open, [](Query& q) { q.Close(); }, {"BeforeClose", "AfterClose"}, DataSetState::Inactive},
      {"next", true, open, [](Query& q) { q.Next(); }, {"BeforeScroll", "AfterScroll"}, DataSetState::Browse},
      {"next past the end", true, [](Query& q) { q.Open(); q.Next(); q.Next(); }, [](Query& q) { q.Next(); },
       {"BeforeScroll"}, DataSetState::Browse},
      {"next after last", true, [](Query& q) { q.Open(); q.Last(); }, [](Query& q) { q.Next(); }, {},
       DataSetState::Browse},
      {"prior at the start", true, open, [](Query& q) { q.Prior(); }, {}, DataSetState::Browse},
      {"first", true, open, [](Query& q) { q.First(); }, {"BeforeScroll", "AfterScroll"}, DataSetState::Browse},
      {"insert", true, open, [](Query& q) { q.Insert(); },
       {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
      {"append", true, open, [](Query& q) { q.Append(); },
       {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
      {"edit", true, open, [](Query& q) { q.Edit(); }, {"BeforeEdit", "AfterEdit"}, DataSetState::Edit},
      {"edit while editing", true, [](Query& q) { q.Open(); q.Edit(); }, [](Query& q) { q.Edit(); }, {},
       DataSetState::Edit},
      {"edit of an empty dataset inserts", false, open, [](Query& q) { q.Edit(); },
       {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
      {"post", true, rename, [](Query& q) { q.Post(); }, {"BeforePost", "AfterPost"}, DataSetState::Browse},
      {"cancel", true, rename, [](Query& q) { q.Cancel(); }, {"BeforeCancel", "AfterCancel"}, DataSetState::Browse},
      {"cancel in browse", true, open, [](Query& q) { q.Cancel(); }, {}, DataSetState::Browse},
      {"delete", true, open, [](Query& q) { q.Delete(); },
       {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, DataSetState::Browse},
      {"delete while inserting cancels", true, [](Query& q) { q.Open(); q.Insert(); }, [](Query& q) { q.Delete(); },
       {"BeforeCancel", "AfterCancel"}, DataSetState::Browse},
      {"moving posts a changed record", true, rename, [](Query& q) { q.Next(); },
       {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}, DataSetState::Browse},
      {"moving drops an untouched new record", true, [](Query& q) { q.Open(); q.Insert(); },
       [](Query& q) { q.Next(); }, {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"},
       DataSetState::Browse},
      {"locate found", true, open,
       [](Query& q) { q.Locate(QStringLiteral("NOME"), QStringLiteral("TRES")); }, {"BeforeScroll", "AfterScroll"},
       DataSetState::Browse},
      {"locate not found", true, open,
       [](Query& q) { q.Locate(QStringLiteral("NOME"), QStringLiteral("CINCO")); }, {}, DataSetState::Browse},
  };
  // Truncating before each case gives every case the same starting rows, either three seeded ones
  // or none.
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    hostExec(R"(truncate "ZAVIK_TESTE"."ITEM")");
    if (c.seeded) seedItems();
    auto q = itemQuery();
    c.prepare(*q);
    events.clear();
    record(*q);
    c.act(*q);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(q->State(), c.state);
  }
}

TEST_F(QueryStates, NavigationKeepsBofEofRecNoAndCount) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(q->RecNo(), 1);
  // MoveBy returns how far it actually moved: from record 1 a move of 5 stops at 3 and returns 2.
  EXPECT_EQ(q->MoveBy(5), 2);  // clamps at the last record
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->RecNo(), 3);
  // Stepping back from the end clears Eof, and Bof stays false because record 1 is not reached.
  EXPECT_EQ(q->MoveBy(-1), -1);
  EXPECT_FALSE(q->Eof());
  EXPECT_FALSE(q->Bof());
  // RecNo counts from 1. The lowercase "codigo" finds CODIGO, so field lookup ignores case.
  q->SetRecNo(1);
  EXPECT_EQ(q->FieldByName(QStringLiteral("codigo"))->AsInteger(), 1);

  QStringList names;
  for (q->First(); !q->Eof(); q->Next()) names << q->FieldByName(QStringLiteral("NOME"))->AsString();
  EXPECT_EQ(names, (QStringList{"UM", "DOIS", "TRES"}));

  q->Close();
  // The statement is changed while the query is closed, and "1 = 0" yields no rows.
  q->SQL().SetText(QStringLiteral("select CODIGO from ZAVIK_TESTE.ITEM where 1 = 0"));
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  EXPECT_TRUE(q->Bof() && q->Eof());
  // On an empty dataset RecNo is 0 and Bof and Eof are both true.
  EXPECT_EQ(q->RecNo(), 0);
  EXPECT_TRUE(q->FieldByName(QStringLiteral("CODIGO"))->IsNull());  // no current record
}

// With default options the match is exact, so "dois" misses DOIS. Setting the first option flag
// makes "dois" match it, and setting the second lets "TR" match TRES. The text "2,5" matches PRECO
// because it is read as the number 2.5. Several fields are joined with ';' and take a list of
// values, all of which must match.
TEST_F(QueryStates, LocateMatchesByTypeAndOptions) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  struct LocateCase {
    const char* fields;
    QVariant values;
    LocateOptions options;
    int recNo;  // 0: not found (the position stays)
  };
  const std::vector<LocateCase> cases = {
      {"NOME", QStringLiteral("DOIS"), {}, 2},
      {"NOME", QStringLiteral("dois"), {}, 0},
      {"NOME", QStringLiteral("dois"), {true, false}, 2},
      {"NOME", QStringLiteral("TR"), {false, true}, 3},
      {"PRECO", 3.5, {}, 3},
      {"PRECO", QStringLiteral("2,5"), {}, 2},  // typed text of the users' number format
      {"CODIGO;NOME", QVariantList{2, QStringLiteral("DOIS")}, {}, 2},
      {"CODIGO;NOME", QVariantList{2, QStringLiteral("UM")}, {}, 0},
      {"DATA", QVariant(), {}, 3},  // null matches null
      {"DATA", QDateTime(QDate(2024, 1, 10), QTime(8, 30)), {}, 1},
  };
  // Every search starts from record 2. A miss must leave the cursor there, and a hit at 2 shows
  // that the current record itself is searched.
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.fields + std::string(" ") + c.values.toString().toStdString());
    q->First();
    q->Next();  // start elsewhere than a match at 1
    const bool found = q->Locate(QString::fromLatin1(c.fields), c.values, c.options);
    EXPECT_EQ(found, c.recNo != 0);
    EXPECT_EQ(q->RecNo(), c.recNo == 0 ? 2 : c.recNo);
  }
}

TEST_F(QueryStates, BookmarksFollowTheirRecordThroughInsertsAndDeletes) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Last();
  // The bookmark is taken on TRES, at record 3 of 3.
  const Bookmark tres = q->GetBookmark();
  q->First();
  q->Insert();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(0);
  // The new record, with CODIGO 0, is posted at position 1, which moves UM, DOIS and TRES to 2, 3
  // and 4.
  q->Post();
  q->Next();
  q->Delete();  // removes UM; TRES moves up one place
  q->GotoBookmark(tres);
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("TRES"));
  EXPECT_EQ(q->RecNo(), 3);
  // Deleting the bookmarked record makes the bookmark invalid, and going to it then throws.
  q->Delete();
  EXPECT_FALSE(q->BookmarkValid(tres));
  EXPECT_THROW(q->GotoBookmark(tres), DatabaseError);
  q->Close();
  q->Open();
  EXPECT_FALSE(q->BookmarkValid(tres));  // a reopened dataset has new records
}

// When BeforePost throws, the query stays in Insert with its typed values, and the record is not
// counted until a later Post succeeds. Worked numbers: the count is 3 after the failure, then 4
// with RecNo 4 after the second Post, and Modified is cleared.
TEST_F(QueryStates, FailedBeforePostKeepsTheRecordBeingEdited) {
  seedItems();
  auto q = itemQuery();
  q->BeforePost = [](Query& self) {
    if (self.FieldByName(QStringLiteral("NOME"))->IsNull()) throw DatabaseError(QStringLiteral("nome vazio"));
  };
  q->Open();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(9);
  EXPECT_THROW(q->Post(), DatabaseError);
  EXPECT_EQ(q->State(), DataSetState::Insert);
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 9);
  EXPECT_EQ(q->RecordCount(), 3);
  q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVE"));
  q->Post();
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_EQ(q->RecNo(), 4);
  EXPECT_FALSE(q->Modified());
}

TEST_F(QueryStates, CancelledInsertReturnsToThePreviousRecord) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Next();
  q->Insert();
  EXPECT_EQ(q->RecNo(), 2);
  // While inserting at record 2, RecNo shows the new record and DisplayedRecordCount includes it.
  // RecordCount still gives 3 after the Cancel, which returns to DOIS.
  EXPECT_EQ(q->DisplayedRecordCount(), 4);
  q->Cancel();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DOIS"));
  EXPECT_EQ(q->RecordCount(), 3);
}

// Values set in OnNewRecord leave Modified false. So leaving the record drops it, and no update
// stays pending.
TEST_F(QueryStates, OnNewRecordDefaultsDoNotCountAsAChange) {
  seedItems();
  auto q = itemQuery();
  q->OnNewRecord = [](Query& self) { self.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("PADRAO")); };
  q->Open();
  q->Append();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("PADRAO"));
  EXPECT_FALSE(q->Modified());
  q->First();  // an untouched new record is dropped
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_FALSE(q->UpdatesPending());
}

// Each wrong use names the dataset and the item, and sends nothing to the server.
TEST_F(QueryStates, WrongUseIsAClearErrorAndSendsNothing) {
  seedItems();
  struct BadCase {
    const char* name;
    std::function<void(Query&)> act;
    QStringList mentions;
  };
  const std::vector<BadCase> cases = {
      {"unknown field", [](Query& q) { q.FieldByName(QStringLiteral("NAO_EXISTE")); }, {"Q_Item", "NAO_EXISTE"}},
      {"unknown parameter", [](Query& q) { q.ParamByName(QStringLiteral("NAO_EXISTE")); }, {"Q_Item", "NAO_EXISTE"}},
      {"post in browse", [](Query& q) { q.Post(); }, {"Q_Item", "edit or insert"}},
      {"write in browse", [](Query& q) { q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("X")); },
       {"Q_Item", "NOME", "edit or insert"}},
      {"apply without update object",
       [](Query& q) {
         q.SetUpdateObject(nullptr);
         q.Edit();
         q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("X"));
         q.Post();
         q.ApplyUpdates();
       },
       {"Q_Item", "update object"}},
      {"edit a read-only dataset",
       [](Query& q) {
         q.SetUpdateObject(nullptr);
         q.SetCachedUpdates(false);
         q.Edit();
       },
       {"Q_Item", "read-only"}},
      {"number that is no number",
       [](Query& q) {
         q.Edit();
         q.FieldByName(QStringLiteral("PRECO"))->SetAsString(QStringLiteral("doze"));
       },
       {"Q_Item", "PRECO", "doze"}},
      {"unknown alias", [](Query& q) { q.Close(); q.SetDatabaseName(QStringLiteral("Outra_Base")); q.Open(); },
       {"Q_Item", "Outra_Base"}},
      {"statement the dialect cannot read", [](Query& q) { q.SQL().SetText(QStringLiteral("select 'sem fim from dual")); q.Open(); },
       {"Q_Item", "translated"}},
  };
  // Each case gets a fresh, open query, and the TraceRecorder starts only after Open. The trace
  // must then stay empty, which shows the wrong use is caught before anything is sent.
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto q = itemQuery(QStringLiteral("select CODIGO, NOME, PRECO from ZAVIK_TESTE.ITEM where CODIGO > :MINIMO"));
    // The lowercase "minimo" finds :MINIMO, so parameter lookup ignores case.
    q->ParamByName(QStringLiteral("minimo"))->SetAsFloat(0);
    q->Open();
    TraceRecorder trace;
    try {
      c.act(*q);
      // This line is reached only when the action did not throw.
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
      for (const QString& mention : c.mentions) EXPECT_TRUE(error.message().contains(mention)) << error.message().toStdString();
      // isServerError being false shows that the client raised the error itself.
      EXPECT_FALSE(error.isServerError());
    }
    EXPECT_TRUE(trace.Entries().isEmpty()) << trace.Texts().join(u'|').toStdString();
  }
  // The committed names still read UM,DOIS,TRES, which shows no case wrote a row.
  EXPECT_EQ(committed(R"(select string_agg("NOME", ',' order by "CODIGO") from "ZAVIK_TESTE"."ITEM")"),
            QStringLiteral("UM,DOIS,TRES"));
}

TEST_F(QueryStates, ChangingTheStatementClosesTheQueryAndKeepsParameterValues) {
  seedItems();
  auto q = query(QStringLiteral("Q_Lista"), {QStringLiteral("select CODIGO from ZAVIK_TESTE.ITEM"),
                                             QStringLiteral("where CODIGO >= :MINIMO"),
                                             QStringLiteral("/* Clausula ORDER BY */")});
  // MINIMO of 2 selects CODIGO 2 and 3, so RecordCount is 2 both before and after the statement
  // change.
  q->ParamByName(QStringLiteral("Minimo"))->SetAsFloat(2);
  q->Open();
  EXPECT_EQ(q->RecordCount(), 2);
  Field* codigo = q->FieldByName(QStringLiteral("CODIGO"));
  // Adding a line to SQL closes an open query. The parameter value survives, since the reopened
  // query still returns only 2 rows.
  q->SQL().Add(QStringLiteral("ORDER BY \"CODIGO\" DESC"));
  EXPECT_FALSE(q->Active());
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO")), codigo);  // same field object after reopening
  // With ORDER BY DESC the first record after reopening is CODIGO 3, read through the field object
  // kept from before.
  EXPECT_EQ(codigo->AsInteger(), 3);
  EXPECT_EQ(q->RecordCount(), 2);
}

// The second column named X becomes X_1, and lookup of that name also ignores case.
TEST_F(QueryStates, DuplicateColumnNamesGetASuffix) {
  auto q = query(QStringLiteral("Q_Dup"), {QStringLiteral("select 1 X, 2 X from dual")});
  q->Open();
  ASSERT_EQ(q->FieldCount(), 2);
  EXPECT_EQ(q->Fields(1)->FieldName(), QStringLiteral("X_1"));
  EXPECT_EQ(q->FieldByName(QStringLiteral("x_1"))->AsInteger(), 2);
}

}  // namespace
}  // namespace zavik::db::testing
