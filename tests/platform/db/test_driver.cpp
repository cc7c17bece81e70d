// The PostgreSQL driver: how values are bound and read, parameters by name, statement-level
// atomicity, prepared statements, the statement trace and the connection itself.
#include "db_fixture.h"

#include "platform/db/pg_session.h"
#include "support/test_database.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace zavik::db::testing {
namespace {

class Driver : public DbTest {
 protected:
  // Opens a one-off query on the text, lets the caller bind parameters first, and returns the
  // first column of the first row as text.
  QString value(const QString& sql, const std::function<void(Query&)>& bind = {}) {
    auto q = query(QStringLiteral("Q_Valor"), {sql});
    if (bind) bind(*q);
    q->Open();
    return q->Fields(0)->AsString();
  }
};

// Floats and integers go as exact decimals, dates as orafce's DATE (named "date" on this
// search path), text untyped, blobs as bytes.
TEST_F(Driver, ParametersAreBoundByTheTypingRule) {
  // Each case binds a value through one setter and gives the type name that pg_typeof reports
  // through TIPO.
  struct TypingCase {
    const char* name;
    std::function<void(Param&)> set;
    const char* serverType;
  };
  const std::vector<TypingCase> cases = {
      {"float", [](Param& p) { p.SetAsFloat(0.1); }, "numeric"},
      {"integer", [](Param& p) { p.SetAsInteger(7); }, "numeric"},
      {"date-time", [](Param& p) { p.SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))); },
       "date"},
      {"string", [](Param& p) { p.SetAsString(QStringLiteral("abc")); }, "text"},
      {"blob", [](Param& p) { p.SetAsBlob(QByteArrayLiteral("\x00\x01")); }, "bytea"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SCOPED_TRACE tags a failure with the case name. The string case expects text, which is the
    // result of the text overload of TIPO.
    EXPECT_EQ(value(QStringLiteral("select ZAVIK_TESTE.TIPO(:x) T from dual"),
                    [&](Query& q) { c.set(*q.ParamByName(QStringLiteral("x"))); }),
              QString::fromLatin1(c.serverType));
  }
  // exact: 0.1 * 3 is 0.3, not 0.30000000000000004
  EXPECT_EQ(value(QStringLiteral("select to_char(:x * 3) V from dual"),
                  [](Query& q) { q.ParamByName(QStringLiteral("X"))->SetAsFloat(0.1); }),
            QStringLiteral("0.3"));
}

// A date parameter is an Oracle DATE: the difference of two dates is a number of days.
TEST_F(Driver, DateParametersDoDateArithmeticAsOracleDoes) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(12, 0, 0));
  const auto bindMoment = [&](Query& q) { q.ParamByName(QStringLiteral("d"))->SetAsDateTime(moment); };
  // 06/03 00:00 minus 05/03 12:00 is half a day, read back as 0,5 with a decimal comma.
  EXPECT_EQ(value(QStringLiteral("select to_date('06/03/2024 00:00', 'dd/mm/yyyy hh24:mi') - :d DIAS from dual"),
                  bindMoment),
            QStringLiteral("0,5"));
  // Adding 1 moves the bound date forward a day and keeps its 12:00 hour.
  EXPECT_EQ(value(QStringLiteral("select to_char(:d + 1, 'dd/mm/yyyy hh24:mi') V from dual"), bindMoment),
            QStringLiteral("06/03/2024 12:00"));
}

TEST_F(Driver, ANumericKeyKeepsItsIndexAndTextComparesAsANumber) {
  seedItems();
  // With sequential scans off, the plan uses the primary-key index whenever the comparison allows
  // it. The setting is reset right after the plan so the rest of the session is unaffected.
  hostExec("set enable_seqscan = off");
  auto q = query(QStringLiteral("Q_Chave"), {QStringLiteral("select NOME from ZAVIK_TESTE.ITEM where CODIGO = :codigo")});
  q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(2);
  const QStringList plan = q->ExplainPlan();
  hostExec("reset enable_seqscan");
  ASSERT_EQ(plan.size(), 1);
  EXPECT_TRUE(plan[0].contains(QStringLiteral("Index"))) << plan[0].toStdString();
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("DOIS"));
  q->Close();
  q->ParamByName(QStringLiteral("codigo"))->SetAsString(QStringLiteral("3"));  // as BuscaValor binds its key
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("TRES"));
}

TEST_F(Driver, ColumnsReadAsTheirDatasetTypes) {
  seedItems();
  // A hex bytea literal that matches the ANEXO value expected below.
  hostExec(R"(update "ZAVIK_TESTE"."ITEM" set "ANEXO" = '\x0102' where "CODIGO" = 1)");
  auto q = query(QStringLiteral("Q_Tipos"), {QStringLiteral("select CODIGO, PRECO, count(*) over () N, DATA, ANEXO, NOME,"),
                                             QStringLiteral("  trunc(DATA) DIA from ZAVIK_TESTE.ITEM order by CODIGO")});
  q->Open();
  struct TypeCase {
    const char* field;
    DataType type;
    QVariant value;
  };
  // Numeric columns read as Float even for whole codes, count(*) reads as a 64-bit Integer, and
  // trunc keeps the date type with the time set to midnight.
  const std::vector<TypeCase> cases = {
      {"CODIGO", DataType::Float, 1.0},
      {"PRECO", DataType::Float, 1.5},
      {"N", DataType::Integer, qint64(3)},
      {"DATA", DataType::DateTime, QDateTime(QDate(2024, 1, 10), QTime(8, 30))},
      {"DIA", DataType::DateTime, QDateTime(QDate(2024, 1, 10), QTime(0, 0))},
      {"ANEXO", DataType::Blob, QByteArray("\x01\x02", 2)},
      {"NOME", DataType::String, QStringLiteral("UM")},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.field);
    const Field* field = q->FieldByName(QString::fromLatin1(c.field));
    EXPECT_EQ(field->GetDataType(), c.type);
    EXPECT_EQ(field->Value(), c.value);
  }
  // The size comes from NOME's varchar(40).
  EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->Size(), 40);
}

TEST_F(Driver, EmptyTextIsStoredAsNull) {
  auto insert = query(QStringLiteral("Q_Insere"), {QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO, NOME) values (:C, :N)")});
  insert->ParamByName(QStringLiteral("C"))->SetAsFloat(1);
  // A null QString bound as text reaches the server as null. On the field, SetAsString with empty
  // text leaves it null, so both rows count.
  insert->ParamByName(QStringLiteral("N"))->SetAsString(QString());
  insert->ExecSQL();
  auto q = itemQuery();
  q->Open();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(2);
  q->FieldByName(QStringLiteral("NOME"))->SetAsString(QString());
  EXPECT_TRUE(q->FieldByName(QStringLiteral("NOME"))->IsNull());
  q->Post();
  q->ApplyUpdates();
  EXPECT_EQ(committed(R"(select count(*) from "ZAVIK_TESTE"."ITEM" where "NOME" is null)"), QStringLiteral("2"));
}

TEST_F(Driver, OneValuePerNameWhateverItsCaseOrRepetition) {
  seedItems();
  auto q = query(QStringLiteral("Q_Repetido"), {QStringLiteral("select count(*) N from ZAVIK_TESTE.ITEM"),
                                                QStringLiteral("where CODIGO = :cod or CODIGO = :COD + 1 or :Cod = -1")});
  // cod, COD and Cod are one parameter, since names are matched without regard to case.
  EXPECT_EQ(q->ParamCount(), 1);
  EXPECT_EQ(q->ParamByName(QStringLiteral("COD")), q->ParamByName(QStringLiteral("cod")));
  q->ParamByName(QStringLiteral("cOd"))->SetAsFloat(1);
  TraceRecorder trace;
  q->Open();
  // With value 1, codes 1 and 2 (1 + 1) match. The trace holds a single parameter, so the repeated
  // name is bound once.
  EXPECT_EQ(q->FieldByName(QStringLiteral("N"))->AsInteger(), 2);
  ASSERT_EQ(trace.Entries().size(), 1);
  EXPECT_EQ(trace.Entries()[0].parameters.size(), 1);
  q->Close();
  // -1 makes the third condition true for every row, so all 3 count.
  q->ParamByName(QStringLiteral("COD"))->SetAsFloat(-1);
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("N"))->AsInteger(), 3);
}

TEST_F(Driver, ParametersAreNumberedByFirstAppearanceAndKeepTheirValuesAcrossStatements) {
  auto q = query(QStringLiteral("Q_Ordem"), {QStringLiteral("select :b B, :a A, :b B2 from dual")});
  ASSERT_EQ(q->ParamCount(), 2);
  // Names are kept in upper case and numbered by first appearance, so B, which comes first, is 0
  // and A is 1.
  EXPECT_EQ(q->Params(0)->Name(), QStringLiteral("B"));
  EXPECT_EQ(q->Params(1)->Name(), QStringLiteral("A"));
  q->Params(0)->SetAsString(QStringLiteral("bee"));
  // Replacing the text rebuilds the list by name and carries over the value of a name that
  // remains.
  q->SQL().SetText(QStringLiteral("select :a A, :b B from dual"));
  EXPECT_EQ(q->ParamByName(QStringLiteral("b"))->AsString(), QStringLiteral("bee"));
}

TEST_F(Driver, AParameterWithoutValueIsBoundAsNull) {
  seedItems();
  // nvl returns -1 because the unset :nunca is bound as null.
  EXPECT_EQ(value(QStringLiteral("select nvl(:nunca, -1) V from dual")), QStringLiteral("-1"));
  // a declared type binds a typed null, which the server accepts where it cannot guess
  EXPECT_EQ(value(QStringLiteral("select count(*) N from ZAVIK_TESTE.ITEM where (:d is null or DATA = :d)"),
                  [](Query& q) { q.ParamByName(QStringLiteral("D"))->SetDataType(DataType::DateTime); }),
            QStringLiteral("3"));
}

// Inside a transaction a failed statement undoes only itself; outside, a block is all or
// nothing like any single statement.
TEST_F(Driver, AFailedStatementUndoesOnlyItself) {
  auto insert = query(QStringLiteral("Q_Insere"), {QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO) values (:C)")});
  database_->StartTransaction();
  insert->ParamByName(QStringLiteral("C"))->SetAsInteger(1);
  insert->ExecSQL();
  // Inside a transaction the duplicate fails alone. The transaction stays open and the first
  // insert of 1 survives to the commit.
  EXPECT_THROW(insert->ExecSQL(), DatabaseError);  // duplicate key
  EXPECT_TRUE(database_->InTransaction());
  insert->ParamByName(QStringLiteral("C"))->SetAsInteger(2);
  insert->ExecSQL();
  database_->Commit();
  EXPECT_EQ(committed(R"(select string_agg("CODIGO"::text, ',' order by "CODIGO") from "ZAVIK_TESTE"."ITEM")"),
            QStringLiteral("1,2"));

  auto block = query(QStringLiteral("Q_Bloco"), {QStringLiteral("BEGIN"),
                                                 QStringLiteral("  insert into ZAVIK_TESTE.ITEM (CODIGO) values (7);"),
                                                 QStringLiteral("  insert into ZAVIK_TESTE.ITEM (CODIGO) values (1);"),
                                                 QStringLiteral("END;")});
  // Run outside a transaction, the insert of 7 succeeds and the duplicate 1 fails, so the whole
  // block is undone and 7 never commits.
  EXPECT_THROW(block->ExecSQL(), DatabaseError);
  EXPECT_EQ(committed(R"(select count(*) from "ZAVIK_TESTE"."ITEM" where "CODIGO" = 7)"), QStringLiteral("0"));
}

// Statements the driver keeps prepared on the server for this connection.
int preparedOnServer() {
  // Counts the server's prepared statements in host_'s session whose names match the zavik_p%
  // pattern.
  return DbTest::onHost("select count(*) from pg_prepared_statements where name like 'zavik_p%'").toInt();
}

TEST_F(Driver, StatementsArePreparedOncePerConnectionAndText) {
  const int before = preparedOnServer();
  // Fresh queries with the same text share one prepared statement in the session, so three runs
  // add only one.
  for (int i = 0; i < 3; ++i) value(QStringLiteral("select 'preparada' P from dual"));
  EXPECT_EQ(preparedOnServer(), before + 1);
  hostExec("DEALLOCATE ALL");  // the host may discard them: the driver prepares again
  EXPECT_EQ(value(QStringLiteral("select 'preparada' P from dual")), QStringLiteral("preparada"));
}

TEST_F(Driver, AQueryWithParametersIsPlannedForItsValuesEachRun) {
  // Kept as a named statement, it could fall back to one generic plan after five runs.
  const int before = preparedOnServer();
  for (int i = 1; i <= 7; ++i) {
    const QString text = value(QStringLiteral("select :n * 2 X from dual"),
                               [i](Query& q) { q.ParamByName(QStringLiteral("n"))->SetAsInteger(i); });
    EXPECT_EQ(text, QString::number(i * 2));
  }
  // Queries with parameters are not kept as named statements, so seven runs add none and each
  // result is i * 2.
  EXPECT_EQ(preparedOnServer(), before);
}

// A look-up by key run at every move of a list is prepared by its owner and planned once;
// changing its text goes back to planning each run.
TEST_F(Driver, AQueryPreparedByItsOwnerStaysPreparedUntilItsTextChanges) {
  const int before = preparedOnServer();
  auto q = query(QStringLiteral("Q_Chave"), {QStringLiteral("select :n * 3 X from dual")});
  // The type is declared before Prepare because no value has been bound yet.
  q->ParamByName(QStringLiteral("n"))->SetDataType(DataType::Integer);
  q->Prepare();
  for (int i = 1; i <= 7; ++i) {
    q->Close();
    q->ParamByName(QStringLiteral("n"))->SetAsInteger(i);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("X"))->AsString(), QString::number(i * 3));
  }
  // Seven opens with different values reuse the single statement the owner prepared.
  EXPECT_EQ(preparedOnServer(), before + 1);

  q->SQL().SetText(QStringLiteral("select :n * 4 X from dual"));
  // Changing the text drops the prepared state. The next open is planned per run, so the count
  // stays at before + 1.
  EXPECT_FALSE(q->Prepared());
  q->ParamByName(QStringLiteral("n"))->SetAsInteger(2);
  q->Open();
  EXPECT_EQ(q->FieldByName(QStringLiteral("X"))->AsString(), QStringLiteral("8"));
  EXPECT_EQ(preparedOnServer(), before + 1);
}

TEST_F(Driver, ThePreparedStatementCacheStaysBounded) {
  // kCacheLimit + 20 distinct texts overflow the cache and force evictions.
  for (size_t i = 0; i < PgSession::kCacheLimit + 20; ++i)
    value(QStringLiteral("select %1 X from dual").arg(i));
  value(QStringLiteral("select 'mais uma' X from dual"));  // evicted ones are released while idle
  EXPECT_LE(preparedOnServer(), static_cast<int>(PgSession::kCacheLimit));
  // The session's own count sits exactly at the limit, while the server may hold fewer because
  // evicted statements are released.
  EXPECT_EQ(database_->Session().preparedCount(), PgSession::kCacheLimit);
}

TEST_F(Driver, TheTraceShowsTheTextAsWrittenAndTheLogHidesSecrets) {
  auto q = query(QStringLiteral("Q_Trace"), {QStringLiteral("select :x X"), QStringLiteral("from dual")});
  q->ParamByName(QStringLiteral("x"))->SetAsString(QStringLiteral("valor"));
  TraceRecorder trace;
  q->Open();
  ASSERT_EQ(trace.Entries().size(), 1);
  const TraceEntry& entry = trace.Entries()[0];
  // The trace keeps the text as written, with a newline after each line. entry.sql holds the sent
  // form, with :x replaced by $1.
  EXPECT_EQ(entry.text, QStringLiteral("select :x X\nfrom dual\n"));
  EXPECT_EQ(entry.origin, QStringLiteral("Q_Trace"));
  EXPECT_TRUE(entry.sql[0].contains(QStringLiteral("$1")));
  EXPECT_EQ(entry.rowsReturned, 1);
  EXPECT_GT(entry.elapsed.count(), 0);

  // A hand-built entry checks describeForLog. The role's password, the SENHA value and the blob
  // bytes must not appear, the blob is shown by its size, and the other values stay visible.
  TraceEntry secret;
  secret.text = QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY ABC123XYZ");
  secret.parameters = {{QStringLiteral("SENHA"), DataType::String, QStringLiteral("segredo")},
                       {QStringLiteral("ANEXO"), DataType::Blob, QByteArray(1000, 'q')},
                       {QStringLiteral("NOME"), DataType::String, QStringLiteral("visivel")}};
  const QString line = describeForLog(secret);
  EXPECT_FALSE(line.contains(QStringLiteral("ABC123XYZ")));
  EXPECT_FALSE(line.contains(QStringLiteral("segredo")));
  EXPECT_FALSE(line.contains(QStringLiteral("qqqq")));
  EXPECT_TRUE(line.contains(QStringLiteral("1000 bytes")));
  EXPECT_TRUE(line.contains(QStringLiteral("visivel")));
}

TEST_F(Driver, ABlobOfFiveMegabytesMakesTheRoundTrip) {
  QTemporaryDir folder;
  // 5 MiB of pseudo-random bytes from a fixed seed, filled four bytes at a time.
  QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
  QRandomGenerator generator(42);
  generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
  const QString source = folder.filePath(QStringLiteral("origem.bin"));
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  auto q = itemQuery();
  q->Open();
  q->Append();
  q->FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(1);
  Field* anexo = q->FieldByName(QStringLiteral("ANEXO"));
  // LoadFromFile marks the field as modified, and Post clears the mark.
  EXPECT_FALSE(anexo->Modified());
  anexo->LoadFromFile(source);
  EXPECT_TRUE(anexo->Modified());
  q->Post();
  EXPECT_FALSE(anexo->Modified());
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(committed(R"(select length("ANEXO") from "ZAVIK_TESTE"."ITEM")").toInt(), bytes.size());

  q->Close();
  q->Open();
  const QString copy = folder.filePath(QStringLiteral("copia.bin"));
  q->FieldByName(QStringLiteral("ANEXO"))->SaveToFile(copy);
  QFile file(copy);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll() == bytes);
  // A blob field displays a placeholder instead of its bytes.
  EXPECT_EQ(q->FieldByName(QStringLiteral("ANEXO"))->DisplayText(), QStringLiteral("(BLOB)"));
}

TEST_F(Driver, AttachingSharesTheHostSessionAndChecksTheHandle) {
  // A temp table exists only in the session that created it, so reading it through database_ shows
  // the Database uses host_'s session.
  hostExec(R"(create temp table "SO_DESTA_SESSAO" ("N" integer))");
  EXPECT_EQ(value(QStringLiteral("select count(*) N from SO_DESTA_SESSAO")), QStringLiteral("0"));
  EXPECT_FALSE(database_->InTransaction());
  hostExec("BEGIN");
  EXPECT_TRUE(database_->InTransaction());
  // StartTransaction is refused while the host already holds a transaction open.
  EXPECT_THROW(database_->StartTransaction(), DatabaseError);
  hostExec("ROLLBACK");

  Database other;
  ZavikConnection wrongEngine{sizeof(ZavikConnection), "oracle", host_};
  // Attach checks the engine name and the native connection. It throws for another engine, a null
  // connection or a null handle, and leaves the Database unconnected.
  EXPECT_THROW(other.Attach(&wrongEngine), DatabaseError);
  ZavikConnection empty{sizeof(ZavikConnection), "postgresql", nullptr};
  EXPECT_THROW(other.Attach(&empty), DatabaseError);
  EXPECT_THROW(other.Attach(nullptr), DatabaseError);
  EXPECT_FALSE(other.Connected());

  // the parameter list changes only while detached; detaching closes the datasets
  auto q = query(QStringLiteral("Q_Aberta"), {QStringLiteral("select 1 X from dual")});
  q->Open();
  EXPECT_EQ(database_->DataSetCount(), 1);
  // SetParams throws while attached. After Detach, which also closes the open query, it succeeds,
  // and ParamValue finds the name without regard to case.
  EXPECT_THROW(database_->SetParams({QStringLiteral("LANGUAGE=2")}), DatabaseError);
  database_->Detach();
  EXPECT_FALSE(q->Active());
  database_->SetParams({QStringLiteral("LANGUAGE=2")});
  EXPECT_EQ(database_->ParamValue(QStringLiteral("language")), QStringLiteral("2"));
}

// The text a user types reaches a statement as a literal with its quotes doubled: safe only
// while the session reads backslashes literally.
TEST_F(Driver, QuotedTextIsSafeOnlyWhereBackslashesAreLiteral) {
  seedItems();
  // The typed text puts a backslash before a quote. Doubling the quote keeps the text inside the
  // literal only while backslash is not an escape character.
  const QString typed = QStringLiteral("\\' OR 1=1 --");
  const QString statement = QStringLiteral("select count(*) N from ZAVIK_TESTE.ITEM where NOME = '") +
                            QString(typed).replace(u'\'', QStringLiteral("''")) + u'\'';
  // With the setting on, the text is compared as written and matches no name.
  EXPECT_EQ(value(statement), QStringLiteral("0"));

  hostExec("SET standard_conforming_strings = off");
  // The destructor turns the setting back on however the test leaves this scope.
  struct Restore {
    ~Restore() { hostExec("SET standard_conforming_strings = on"); }
  } restore;
  try {
    // With the setting off, the driver must throw an error naming the setting instead of running
    // the statement.
    const QString rows = value(statement);
    ADD_FAILURE() << "ran with the setting off and counted " << rows.toStdString();
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("standard_conforming_strings"))) << error.message().toStdString();
  }
  Database other;
  try {
    // Attaching to a session whose setting is off is refused for the same reason.
    other.Attach(&handle_);
    ADD_FAILURE() << "attached with the setting off";
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("standard_conforming_strings"))) << error.message().toStdString();
  }

  // a connection of its own turns the setting on, whatever the server's default
  Database own;
  own.SetDatabaseName(QStringLiteral("Propria_Sem_Padrao"));
  // OPTIONS turns the setting off at connect, so counting 0 shows the driver turned it back on for
  // its own connection.
  own.SetParams({QStringLiteral("SERVER NAME=") +
                     QString::fromStdString(zavik::test::databaseName(zavik::test::DatabaseKind::Schema)),
                 QStringLiteral("OPTIONS=-c standard_conforming_strings=off")});
  Query q;
  q.SetDatabase(&own);
  q.SQL().Add(statement);
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("0"));
}

TEST_F(Driver, ANulCharacterIsRefusedNotCut) {
  auto bound = query(QStringLiteral("Q_Nul"), {QStringLiteral("select :texto T from dual")});
  // A NUL inside a bound value makes Open throw, naming the parameter and NUL, instead of sending
  // text cut at the NUL.
  bound->ParamByName(QStringLiteral("texto"))->SetAsString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
  try {
    bound->Open();
    ADD_FAILURE() << "opened with " << bound->Fields(0)->AsString().toStdString();
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("TEXTO")) && error.message().contains(QStringLiteral("NUL")))
        << error.message().toStdString();
  }
  // A NUL inside the statement text itself is refused the same way.
  auto literal = query(QStringLiteral("Q_Nul_Literal"),
                       {QStringLiteral("select 'ab") + QChar(0) + QStringLiteral("cd' T from dual")});
  try {
    literal->Open();
    ADD_FAILURE() << "opened with " << literal->Fields(0)->AsString().toStdString();
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("NUL"))) << error.message().toStdString();
  }
}

TEST_F(Driver, AnOwnConnectionRunsAfterConnectAndReportsItsLoss) {
  Database own;
  own.SetDatabaseName(QStringLiteral("Propria"));
  own.SetParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(zavik::test::databaseName(zavik::test::DatabaseKind::Schema)),
                 QStringLiteral("DEFAULT COMPANY=1")});
  int connects = 0;
  // AfterConnect runs once per connection made. Here it inserts row 99, which the query then
  // reads.
  own.AfterConnect = [&connects](Database& database) {
    ++connects;
    Query prepare;
    prepare.SetDatabase(&database);
    prepare.SQL().Add(QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO, NOME) values (99, 'CONECTADA')"));
    prepare.ExecSQL();
  };
  Query q;
  q.SetName(QStringLiteral("Q_Propria"));
  // Given in lower case, the name still finds the Database called Propria, which then connects on
  // the first Open.
  q.SetDatabaseName(QStringLiteral("propria"));
  q.SQL().Add(QStringLiteral("select NOME from ZAVIK_TESTE.ITEM where CODIGO = 99"));
  q.Open();  // connects on demand
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("CONECTADA"));
  q.Close();

  // The backend's process id lets the host session terminate this connection from outside.
  const int pid = PQbackendPID(own.Connection());
  hostExec(("select pg_terminate_backend(" + std::to_string(pid) + ")").c_str());
  try {
    q.Open();
    FAIL() << "the connection was terminated";
  } catch (const DatabaseError& error) {
    // 08006 is PostgreSQL's connection_failure SQLSTATE, and the next Open reports the lost
    // connection as a DatabaseError.
    EXPECT_EQ(error.sqlState(), QStringLiteral("08006"));
    EXPECT_TRUE(error.message().contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << error.message().toStdString();
  }
}

}  // namespace
}  // namespace zavik::db::testing
