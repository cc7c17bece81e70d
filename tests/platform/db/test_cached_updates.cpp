// Cached updates written through update statements, transactions shared with the host,
// and what a failure leaves behind.
#include "db_fixture.h"

#include "platform/db/pg_session.h"

namespace zavik::db::testing {
namespace {

class CachedUpdates : public DbTest {
 protected:
  // Lists committed rows as code:name pairs in code order, with '-' for a null name and an empty
  // string for an empty table; the seeded rows give 1:UM,2:DOIS,3:TRES.
  static QString names() {
    return committed(R"(select coalesce(string_agg("CODIGO" || ':' || coalesce("NOME", '-'), ',' order by "CODIGO"), '')
                        from "ZAVIK_TESTE"."ITEM")");
  }
  // Looks the field up by its Latin-1 name and sets it as text, which is the way a user's typing
  // arrives.
  static void setText(Query& q, const char* field, const QString& value) {
    q.FieldByName(QString::fromLatin1(field))->SetAsString(value);
  }
};

TEST_F(CachedUpdates, InsertModifyAndDeleteAreAppliedInTheOrderTheyWereMade) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  // delete DOIS, insert 4, change UM's key and name: applied in exactly that order
  q->Locate(QStringLiteral("CODIGO"), 2);
  // Locate has moved the cursor to code 2, so this Delete removes DOIS.
  q->Delete();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(4);
  setText(*q, "NOME", QStringLiteral("QUATRO"));
  // Oracle DATE keeps whole seconds: the fraction is dropped, never rounded up
  q->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 600)));
  q->Post();
  q->First();
  q->Edit();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(10);
  setText(*q, "NOME", QStringLiteral("DEZ"));
  q->Post();
  // Record 1 is now cached as Modified while still keeping its old key 1, which the update
  // statement's :OLD_CODIGO will use.
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_EQ(q->GetUpdateStatus(), UpdateStatus::Modified);
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO"))->OldValue().toDouble(), 1.0);
  EXPECT_EQ(names(), QStringLiteral("1:UM,2:DOIS,3:TRES"));  // nothing sent yet

  // The recorder captures only statements run after it is created, so the BEGIN of the next line
  // is its first entry.
  TraceRecorder trace;
  database_->StartTransaction();
  q->ApplyUpdates();
  database_->Commit();
  // The cache is cleared only after the database commit, so a failed commit would still leave the
  // changes pending.
  q->CommitUpdates();

  EXPECT_FALSE(q->UpdatesPending());
  // Deleting 2, inserting 4 and renaming 1 to 10 leaves 3, 4 and 10 committed.
  EXPECT_EQ(names(), QStringLiteral("3:TRES,4:QUATRO,10:DEZ"));
  EXPECT_EQ(committed(R"(select "DATA"::text from "ZAVIK_TESTE"."ITEM" where "CODIGO" = 4)"),
            QStringLiteral("2024-03-05 23:59:59"));
  const QStringList texts = trace.Texts();
  // Texts counts only statement entries; BEGIN and COMMIT are transaction entries, which is why
  // the update is entry 3 but text 2.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].startsWith(u"delete"));
  EXPECT_TRUE(texts[1].startsWith(u"insert"));
  EXPECT_TRUE(texts[2].startsWith(u"update"));
  // old values for :OLD_ names, new ones for the others
  const auto& update = trace.Entries()[3];  // BEGIN, delete, insert, update, COMMIT
  ASSERT_EQ(update.kind, TraceKind::Statement);
  for (const TracedParameter& parameter : update.parameters) {
    if (parameter.name == u"OLD_CODIGO") {
      EXPECT_EQ(parameter.value.toDouble(), 1.0);
    } else if (parameter.name == u"CODIGO") {
      EXPECT_EQ(parameter.value.toDouble(), 10.0);
    }
  }
  // the records keep their places; after CommitUpdates the applied values are the old values
  q->First();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DEZ"));
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO"))->OldValue().toDouble(), 10.0);
  q->Last();
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO"))->OldValue().toDouble(), 4.0);
}

TEST_F(CachedUpdates, CombinedChangesOfOneRecordSendOneStatement) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Append();  // inserted, changed, deleted again: nothing to send
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(7);
  q->Post();
  q->Edit();
  setText(*q, "NOME", QStringLiteral("SETE"));
  q->Post();
  q->Delete();
  q->First();  // changed twice, then deleted: one delete keyed by the original code
  q->Edit();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(11);
  q->Post();
  q->Delete();
  TraceRecorder trace;
  q->ApplyUpdates();
  q->CommitUpdates();
  // Record 7 was inserted and deleted inside the cache, so nothing is sent for it. Record 1's two
  // changes collapse into one delete keyed by code 1.
  ASSERT_EQ(trace.Texts().size(), 1);
  EXPECT_TRUE(trace.Texts()[0].startsWith(u"delete"));
  EXPECT_EQ(names(), QStringLiteral("2:DOIS,3:TRES"));
}

TEST_F(CachedUpdates, CancelUpdatesRestoresRecordsInTheirPlaces) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Next();
  q->Delete();  // DOIS
  q->First();
  q->Edit();
  setText(*q, "NOME", QStringLiteral("MUDADO"));
  q->Post();
  q->Insert();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(0);
  q->Post();
  // Drops the delete of DOIS, the rename of UM and the inserted record 0, putting the original
  // rows back in order.
  q->CancelUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  QStringList seen;
  for (q->First(); !q->Eof(); q->Next()) seen << q->FieldByName(QStringLiteral("NOME"))->AsString();
  EXPECT_EQ(seen, (QStringList{"UM", "DOIS", "TRES"}));
}

// A failed ApplyUpdates undoes only its own statements: the cache stays, the transaction
// stays usable, and the earlier work of the transaction is kept.
TEST_F(CachedUpdates, FailedApplyKeepsTheCacheAndTheTransaction) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(5);
  setText(*q, "NOME", QStringLiteral("CINCO"));
  q->Post();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(6);
  setText(*q, "OBS", QStringLiteral("RECUSADO"));  // the check constraint refuses it
  q->Post();

  // The direct insert of 20 is earlier work of the same transaction, which the failed apply must
  // leave in place.
  database_->StartTransaction();
  auto direct = query(QStringLiteral("Q_Direto"), {QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO, NOME) values (:C, :N)")});
  direct->ParamByName(QStringLiteral("C"))->SetAsFloat(20);
  direct->ParamByName(QStringLiteral("N"))->SetAsString(QStringLiteral("VINTE"));
  direct->ExecSQL();
  EXPECT_EQ(direct->RowsAffected(), 1);

  try {
    // Records 5 and 6 go in one apply. Record 6 breaks the check, so the exception lands in the
    // catch while the cache still holds both records.
    q->ApplyUpdates();
    FAIL() << "the check constraint should refuse the record";
  } catch (const DatabaseError& error) {
    // 23514 is PostgreSQL's check_violation SQLSTATE.
    EXPECT_EQ(error.sqlState(), QStringLiteral("23514"));
    EXPECT_FALSE(error.serverMessage().isEmpty());
  }
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_TRUE(database_->InTransaction());
  EXPECT_EQ(onHost(R"(select string_agg("CODIGO"::text, ',' order by "CODIGO") from "ZAVIK_TESTE"."ITEM")"),
            QStringLiteral("1,2,3,20"));  // 5 was undone with its batch, 20 stays

  // Clearing OBS on record 6 removes the refused value. The next apply resends both cached
  // records, and they commit together with 20.
  q->Last();
  q->Edit();
  q->FieldByName(QStringLiteral("OBS"))->Clear();
  q->Post();
  q->ApplyUpdates();
  database_->Commit();
  q->CommitUpdates();
  EXPECT_EQ(names(), QStringLiteral("1:UM,2:DOIS,3:TRES,5:CINCO,6:-,20:VINTE"));
}

TEST_F(CachedUpdates, FailedApplyOutsideATransactionWritesNothing) {
  auto q = itemQuery();
  q->Open();
  for (int code : {1, 2, 2}) {  // the second 2 breaks the primary key
    q->Append();
    q->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(code);
    q->Post();
  }
  // With no transaction open, the apply runs as a single unit: the inserts of 1 and of the first 2
  // are undone along with the failing one.
  EXPECT_THROW(q->ApplyUpdates(), DatabaseError);
  EXPECT_FALSE(database_->InTransaction());
  EXPECT_EQ(names(), QString());
  EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(CachedUpdates, CommentOnlyStatementsKeepRowsEditableInMemory) {
  UpdateSql memory;
  // Each statement is only a comment. The apply therefore has nothing to send, yet the query still
  // accepts appends and deletes and keeps them in memory.
  memory.ModifySQL().Assign({QStringLiteral("/* inserido para permitir alterar */")});
  memory.InsertSQL().Assign({QStringLiteral("/* inserido para permitir inserir */")});
  memory.DeleteSQL().Assign({QStringLiteral("/* inserido para permitir excluir */")});
  // where 1 = 0 opens an empty result that still has the three column shapes to append into.
  auto q = query(QStringLiteral("Q_Criterio"), {QStringLiteral("select  rpad(' ',2) conector,"),
                                                QStringLiteral("rpad(' ',30) campo,"),
                                                QStringLiteral("rpad(' ',40) valor1"),
                                                QStringLiteral("from dual"),
                                                QStringLiteral("where 1 = 0")});
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&memory);
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  for (const char* field : {"E", "OU"}) {
    q->Append();
    setText(*q, "CONECTOR", QString::fromLatin1(field));
    setText(*q, "CAMPO", QStringLiteral("NOME"));
    q->Post();
  }
  q->First();
  q->Delete();
  TraceRecorder trace;
  q->ApplyUpdates();
  // No statement reached the trace, yet deleting the first row (E) stayed applied in memory,
  // leaving only OU.
  EXPECT_TRUE(trace.Entries().isEmpty());
  EXPECT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName(QStringLiteral("CONECTOR"))->AsString(), QStringLiteral("OU"));
}

// Without cached updates a post or delete writes at once through the update object; a
// failed post leaves the record in its state and the transaction can be rolled back.
TEST_F(CachedUpdates, RollbackAfterAFailedPost) {
  seedItems();
  auto q = itemQuery();
  // Without cached updates, each Post and Delete writes at once through itemUpdates_.
  q->SetCachedUpdates(false);
  q->Open();
  database_->StartTransaction();
  q->Edit();
  setText(*q, "NOME", QStringLiteral("ALTERADO"));
  q->Post();  // written at once, inside the transaction
  EXPECT_EQ(onHost(R"(select "NOME" from "ZAVIK_TESTE"."ITEM" where "CODIGO" = 1)"), QStringLiteral("ALTERADO"));
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(2);  // key taken
  // Key 2 already exists. The record stays in Insert state with its typed value so the user can
  // correct it.
  EXPECT_THROW(q->Post(), DatabaseError);
  EXPECT_EQ(q->State(), DataSetState::Insert);
  EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO"))->AsFloat(), 2.0);
  EXPECT_TRUE(database_->InTransaction());
  // The rollback also undoes the ALTERADO edit written earlier in the transaction, so only the
  // seeded names remain.
  database_->Rollback();
  q->Cancel();
  EXPECT_FALSE(database_->InTransaction());
  EXPECT_EQ(names(), QStringLiteral("1:UM,2:DOIS,3:TRES"));
}

// The detail forms' save: start a transaction only when none is open, commit it after.
void save(Database& database, Query& q) {
  // If the host already has a transaction open, the save joins it instead of starting its own.
  if (!database.InTransaction()) database.StartTransaction();
  try {
    q.Post();
    q.ApplyUpdates();
    // Commits whatever transaction is open at this point, including one the host began, which is
    // why the joined save traces a single COMMIT.
    if (database.InTransaction()) database.Commit();
  } catch (...) {
    // On any failure the transaction is rolled back and the record returns to Edit with its
    // values, then the error is rethrown. CommitUpdates is reached only after a commit, so a
    // failure keeps the cache.
    if (database.InTransaction()) database.Rollback();
    q.Edit();
    throw;
  }
  q.CommitUpdates();
}

TEST_F(CachedUpdates, ASaveJoinsTheTransactionTheHostOpened) {
  // Begun through raw libpq on host_; database_ reports it because the two share that session.
  hostExec("BEGIN");
  hostExec(R"(insert into "ZAVIK_TESTE"."ITEM" ("CODIGO", "NOME") values (50, 'DO HOST'))");
  EXPECT_TRUE(database_->InTransaction());
  auto q = itemQuery();
  q->Open();
  EXPECT_EQ(q->RecordCount(), 1);  // same session: the host's uncommitted row is visible
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(51);
  setText(*q, "NOME", QStringLiteral("DA TELA"));
  TraceRecorder trace;
  save(*database_, *q);
  EXPECT_EQ(trace.Texts(TraceKind::Transaction), QStringList{QStringLiteral("COMMIT")});
  // The save's apply began with a savepoint rather than a BEGIN, showing it ran inside the host's
  // transaction.
  EXPECT_TRUE(trace.Entries().first().savepoint);
  EXPECT_EQ(names(), QStringLiteral("50:DO HOST,51:DA TELA"));
}

TEST_F(CachedUpdates, AFailedSaveRollsBackAndReturnsToEdit) {
  seedItems();
  auto q = itemQuery();
  q->Open();
  q->Edit();
  setText(*q, "OBS", QStringLiteral("RECUSADO"));
  // The post succeeds in memory, but the apply fails on the check. save rolls back the transaction
  // it opened and re-enters Edit.
  EXPECT_THROW(save(*database_, *q), DatabaseError);
  EXPECT_FALSE(database_->InTransaction());
  EXPECT_EQ(q->State(), DataSetState::Edit);
  EXPECT_EQ(q->FieldByName(QStringLiteral("OBS"))->AsString(), QStringLiteral("RECUSADO"));
  q->FieldByName(QStringLiteral("OBS"))->SetAsString(QStringLiteral("ACEITO"));
  save(*database_, *q);
  EXPECT_EQ(committed(R"(select "OBS" from "ZAVIK_TESTE"."ITEM" where "CODIGO" = 1)"), QStringLiteral("ACEITO"));
}

TEST_F(CachedUpdates, DatabaseApplyUpdatesWritesSeveralDatasetsInOneTransaction) {
  seedItems();
  auto first = itemQuery();
  first->Open();
  first->Edit();
  setText(*first, "NOME", QStringLiteral("PRIMEIRO"));
  first->Post();
  UpdateSql otherUpdates;
  otherUpdates.DeleteSQL().Assign({QStringLiteral("delete from ZAVIK_TESTE.ITEM where CODIGO = :OLD_CODIGO")});
  auto second = query(QStringLiteral("Q_Outro"), {QStringLiteral("select CODIGO from ZAVIK_TESTE.ITEM where CODIGO = 3")});
  second->SetCachedUpdates(true);
  second->SetUpdateObject(&otherUpdates);
  second->Open();
  second->Delete();
  TraceRecorder trace;
  // Both datasets' caches are sent inside one BEGIN/COMMIT pair, and each cache is cleared
  // afterwards.
  database_->ApplyUpdates({first.get(), second.get()});
  EXPECT_EQ(trace.Texts(TraceKind::Transaction), (QStringList{"BEGIN", "COMMIT"}));
  EXPECT_FALSE(first->UpdatesPending() || second->UpdatesPending());
  // Record 1 is renamed by the first query and record 3 deleted by the second; record 2 is
  // untouched.
  EXPECT_EQ(names(), QStringLiteral("1:PRIMEIRO,2:DOIS"));
}

}  // namespace
}  // namespace zavik::db::testing
