/*
 * Carries out the statement, parameter, running, field and notification side of Query. A change to
 * the text in sql_ goes through statementChanged, which closes the dataset and drops the cached
 * translation and parameters; translation() and refreshParams() rebuild them lazily the next time
 * something needs them. runStatement packs the translated text and every parameter's type and
 * value into one StatementRun and hands it to the Database's PgSession. Open passes the resulting
 * table to openWith, which rebinds fields, resets the cursor and registers with the database.
 * While controls are disabled, notices to data sources are held back; the last EnableControls
 * replaces them with one dataset-changed notice.
 */
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/pg_session.h"
#include "platform/db/update_sql.h"

#include <QRegularExpression>

#include <algorithm>

namespace zavik::db {

// The StringList is given a callback, so each change it reports runs statementChanged.
Query::Query(QObject* owner) : QObject(owner), sql_([this] { statementChanged(); }) {}

Query::~Query() {
  if (Database* database = database_.data()) database->UnregisterDataSet(this);
  // The back-pointer is cleared only while it still names this query, since another query may have
  // taken the update object through SetUpdateObject.
  if (UpdateSql* update = updateObject_.data(); update && update->dataSet_ == this) update->dataSet_ = nullptr;
  for (DataSource* source : dataSources_) source->dataSetDestroyed(this);
}

QString Query::Name() const { return objectName().isEmpty() ? QStringLiteral("Query") : objectName(); }

void Query::fail(const QString& message) const { throw DatabaseError(Name() + QStringLiteral(": ") + message); }

void Query::checkActive(const QString& operation) const {
  if (!Active()) fail(QStringLiteral("cannot %1: the dataset is closed").arg(operation));
}

// --- statement and parameters -------------------------------------------------------

void Query::SetDatabaseName(const QString& alias) {
  // The comparison ignores case, so changing only the case (ERP to erp) keeps the dataset open and
  // keeps its database. The new spelling is still stored below.
  if (alias.compare(databaseName_, Qt::CaseInsensitive) != 0) {
    Close();
    database_ = nullptr;  // found again by the new alias
  }
  databaseName_ = alias;
}

void Query::SetDatabase(Database* database) {
  if (database != database_) Close();
  database_ = database;
  if (database) databaseName_ = database->DatabaseName();
}

// The held pointer is a QPointer and goes null when its Database is destroyed. After that, the
// alias is looked up again on each call. fail never returns, so nothing follows it.
Database* Query::GetDatabase() const {
  if (Database* database = database_.data()) return database;
  if (Database* database = Database::FindDatabase(databaseName_)) return database;
  fail(QStringLiteral("no database answers to the alias '%1'").arg(databaseName_));
}

void Query::statementChanged() {
  // Closing comes first so that no open records outlive the text that produced them. prepared_ is
  // reset, so a new text runs unprepared until Prepare is called again.
  Close();
  translation_.reset();
  translatedText_.clear();
  paramsStale_ = true;
  prepared_ = false;
}

std::shared_ptr<const oracle::Translation> Query::translation() {
  const QString text = sql_.Text();
  // The cache counts only when the text is exactly the one last translated; any edit, even of
  // whitespace, translates again.
  if (translation_ && translatedText_ == text) return translation_;
  // Whitespace-only text is refused here, before it reaches the dialect layer.
  if (text.trimmed().isEmpty()) fail(QStringLiteral("the statement is empty"));
  try {
    translation_ = oracle::translate(text);
  } catch (const oracle::DialectError& error) {
    // The dialect position is 0-based and the message is 1-based: position 0 is reported as
    // character 1.
    fail(QStringLiteral("the statement cannot be translated: %1 (at character %2)")
             .arg(error.description())
             .arg(error.position() + 1));
  }
  translatedText_ = text;
  return translation_;
}

namespace {

// Distinct parameter names in the order they first appear in the Oracle text (the
// position a screen uses when it saves and restores values "by position").
QStringList orderedNames(const oracle::Translation& translation, const QString& text) {
  // Names are collected across every statement of a block. Duplicates are dropped without regard
  // to case, so the first spelling met is the one kept.
  QStringList names;
  for (const auto& statement : translation.statements)
    for (const QString& name : statement.parameters)
      // A password the text carried is bound by the driver, not a parameter of the code.
      if (!statement.secrets.contains(name) && !names.contains(name, Qt::CaseInsensitive)) names << name;
  auto firstUse = [&text](const QString& name) {
    // The pattern matches :NAME or :"NAME followed by a word boundary, so :ID is not found inside
    // :IDX. A name that never appears sorts to the end, at text.size().
    const QRegularExpression use(QStringLiteral(":\"?%1\\b").arg(QRegularExpression::escape(name)),
                                 QRegularExpression::CaseInsensitiveOption);
    const qsizetype at = text.indexOf(use);
    return at < 0 ? text.size() : at;
  };
  // With a text that uses :start before :end_date, the names come out START, END_DATE whatever
  // order the statements listed them in. stable_sort keeps the collected order when positions tie,
  // for example among names that are not found.
  std::stable_sort(names.begin(), names.end(),
                   [&](const QString& a, const QString& b) { return firstUse(a) < firstUse(b); });
  return names;
}

}  // namespace

void Query::refreshParams() {
  if (!paramsStale_) return;
  const auto translated = translation();
  // The names are taken from translatedText_, which translation() has just brought up to date.
  params_.Rebuild(orderedNames(*translated, translatedText_));
  paramsStale_ = false;
}

void Query::Prepare() {
  refreshParams();
  // Translation errors surface here rather than at the first run. The flag becomes keepPrepared on
  // every run until the text changes.
  prepared_ = true;
}

int Query::ParamCount() {
  refreshParams();
  return static_cast<int>(params_.Count());
}

Param* Query::Params(int index) {
  refreshParams();
  // Positions are 0-based; anything outside 0 to count minus one throws.
  if (index < 0 || index >= params_.Count())
    fail(QStringLiteral("there is no parameter at position %1").arg(index));
  return params_.Items(index);
}

Param* Query::FindParam(const QString& name) {
  refreshParams();
  return params_.FindParam(name);
}

Param* Query::ParamByName(const QString& name) {
  if (Param* param = FindParam(name)) return param;
  fail(QStringLiteral("parameter '%1' not found").arg(name));
}

// --- running -------------------------------------------------------------------------

struct Query::RunOutcome {
  std::shared_ptr<const ResultTable> rows;
  qint64 rowsAffected = 0;
};

Query::RunOutcome Query::runStatement(bool wantRows, TraceKind kind) {
  // The database is resolved first, so an unknown alias is reported before any translation work.
  Database* database = GetDatabase();
  StatementRun run;
  run.translation = translation();
  refreshParams();
  run.text = translatedText_;
  run.origin = Name();
  run.kind = kind;
  // The parameter set is refreshed before reading, and every parameter is bound by its name.
  // Inside the session, a parameter without a value is bound as null.
  run.keepPrepared = prepared_;
  for (qsizetype i = 0; i < params_.Count(); ++i) {
    const Param* param = params_.Items(i);
    run.values.insert(param->Name(), BoundValue{param->GetDataType(), param->Value()});
  }
  // Only one statement is sent, so the first result belongs to it.
  std::vector<RunResult> results = database->Session().run({run});
  RunOutcome outcome{results.front().rows, results.front().rowsAffected};
  // Asking for rows from a statement with no result set throws; this covers Open on an UPDATE.
  // ExecSQL passes false and accepts either.
  if (wantRows && !outcome.rows) fail(QStringLiteral("the statement returned no rows to open"));
  return outcome;
}

void Query::Open() {
  // Opening an active dataset does nothing. If the run throws after BeforeOpen, the dataset stays
  // Inactive and AfterOpen is not fired.
  if (Active()) return;
  fire(BeforeOpen);
  openWith(runStatement(true).rows);
  fire(AfterOpen);
  if (!IsEmpty()) fire(AfterScroll);
}

void Query::openWith(const std::shared_ptr<const ResultTable>& rows) {
  store_.Reset(rows);
  bindFields(*rows);
  // Bumps the generation a Bookmark carries, so bookmarks taken before this open no longer match.
  ++generation_;
  position_ = store_.Count() > 0 ? 0 : -1;
  bof_ = true;
  // A non-empty table starts on record 0 with Bof true and Eof false; an empty one has position -1
  // and both flags true.
  eof_ = store_.Count() == 0;
  clearRecordState();
  Database* database = GetDatabase();
  // Pinning the resolved database means Close unregisters from the same database even if the alias
  // is changed later.
  database_ = database;
  database->RegisterDataSet(this);
  setState(DataSetState::Browse);
  notifyDataSetChanged();
}

void Query::bindFields(const ResultTable& table) {
  std::vector<std::unique_ptr<Field>> bound;
  QStringList used;
  for (int column = 0; column < table.ColumnCount(); ++column) {
    ColumnInfo info = table.Column(column);
    // A repeated column name gets a suffix, as the users' platform names it.
    for (int suffix = 1; used.contains(info.name, Qt::CaseInsensitive); ++suffix)
      info.name = table.Column(column).name + u'_' + QString::number(suffix);
    used << info.name;
    // A Field object survives a reopen when both name and type match, so pointers that screens
    // hold stay valid. Moved-out slots become null, hence the null check that stops one field
    // being matched twice. Fields left unmatched are destroyed when fields_ is replaced.
    auto kept = std::find_if(fields_.begin(), fields_.end(), [&](const std::unique_ptr<Field>& field) {
      return field && field->FieldName() == info.name && field->GetDataType() == info.type;
    });
    if (kept != fields_.end()) {
      (*kept)->Rebind(info, column);
      bound.push_back(std::move(*kept));
    } else {
      bound.push_back(std::make_unique<Field>(this, info, column));
    }
  }
  fields_ = std::move(bound);
}

void Query::clearRecordState() {
  editBuffer_.clear();
  // The blob flags are resized to the new field count, so BlobModified can index them.
  blobModified_.assign(fields_.size(), false);
  modified_ = false;
  insertPosition_ = -1;
  positionBeforeInsert_ = -1;
}

void Query::Close() {
  if (!Active()) return;
  fire(BeforeClose);
  store_.Clear();
  position_ = -1;
  bof_ = eof_ = true;
  clearRecordState();
  if (Database* database = database_.data()) database->UnregisterDataSet(this);
  setState(DataSetState::Inactive);
  notifyDataSetChanged();
  fire(AfterClose);
}

// Only the count is kept; a result set the statement may return is discarded.
void Query::ExecSQL() { rowsAffected_ = runStatement(false).rowsAffected; }

QStringList Query::ExplainPlan() {
  Database* database = GetDatabase();
  const auto translated = translation();
  refreshParams();
  std::vector<StatementRun> runs;
  // Each statement of a block gets its own one-statement translation prefixed with EXPLAIN. The
  // StatementRun fields are text, translation, values, origin and kind; keepPrepared is left
  // false.
  for (const auto& statement : translated->statements) {
    auto single = std::make_shared<oracle::Translation>();
    single->statements.append({QStringLiteral("EXPLAIN ") + statement.sql, statement.parameters});
    StatementRun run{translatedText_, single, {}, Name(), TraceKind::Explain};
    for (qsizetype i = 0; i < params_.Count(); ++i)
      run.values.insert(params_.Items(i)->Name(), {params_.Items(i)->GetDataType(), params_.Items(i)->Value()});
    runs.push_back(std::move(run));
  }
  QStringList plans;
  // All the EXPLAIN statements are sent as one unit. Each plan is the first column of its rows
  // joined by newlines; a result without rows yields an empty string.
  for (const RunResult& result : database->Session().run(runs)) {
    QStringList lines;
    for (int row = 0; result.rows && row < result.rows->RowCount(); ++row) lines << result.rows->AsString(row, 0);
    plans << lines.join(u'\n');
  }
  return plans;
}

// --- fields --------------------------------------------------------------------------

Field* Query::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) fail(QStringLiteral("there is no field at position %1").arg(index));
  return fields_[index].get();
}

Field* Query::FindField(const QString& name) const {
  Field* found = nullptr;
  for (const auto& field : fields_) {
    // An exact-case match anywhere wins; otherwise the first case-insensitive match is returned.
    // With fields Id and ID, FindField("ID") returns the second.
    if (field->FieldName() == name) return field.get();
    if (!found && field->FieldName().compare(name, Qt::CaseInsensitive) == 0) found = field.get();
  }
  return found;
}

Field* Query::FieldByName(const QString& name) const {
  if (Field* field = FindField(name)) return field;
  fail(QStringLiteral("field '%1' not found").arg(name));
}

Cell Query::CurrentCell(int column) const {
  if (!Active()) fail(QStringLiteral("cannot read field %1: the dataset is closed").arg(fields_[column]->FieldName()));
  // In Edit or Insert the cell points into editBuffer_, so it stays valid only until the buffer is
  // reassigned or cleared.
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    Cell cell;
    cell.column = column;
    cell.value = &editBuffer_[column];
    return cell;
  }
  // An empty dataset gives a default Cell.
  if (position_ < 0) return Cell{};
  return store_.CurrentCell(position_, column);
}

QVariant Query::OldValueOf(int column) const {
  // There is no old value for a new record, a closed dataset or an empty one; these give a null
  // QVariant.
  if (!Active() || position_ < 0 || state_ == DataSetState::Insert) return {};
  return store_.OriginalCell(position_, column).toVariant();
}

bool Query::BlobModified(int column) const {
  // Indexes past the flags, for example before the first open, read as unmodified.
  return column < static_cast<int>(blobModified_.size()) && blobModified_[column];
}

int Query::DisplayedRecordCount() const {
  return store_.Count() + (state_ == DataSetState::Insert ? 1 : 0);
}

QVariant Query::ValueAt(int position, int column) const {
  if (state_ == DataSetState::Insert) {
    // During an insert, later positions shift down by one. With three stored records and the
    // insert at 1, position 1 is the buffer, 2 reads stored record 1 and 3 reads stored record 2.
    if (position == insertPosition_) return editBuffer_[column];
    if (position > insertPosition_) --position;
  } else if (state_ == DataSetState::Edit && position == position_) {
    return editBuffer_[column];
  }
  if (position < 0 || position >= store_.Count()) return {};
  return store_.CurrentCell(position, column).toVariant();
}

// --- state and notifications -----------------------------------------------------------

void Query::fire(const Event& event) {
  if (event) event(*this);
}

void Query::setState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  // The state changes before any notice goes out. The list is copied because a source may detach
  // itself while it is being notified.
  for (DataSource* source : std::vector<DataSource*>(dataSources_)) source->notifyStateChanged();
}

void Query::notifyDataSetChanged() {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  for (DataSource* source : std::vector<DataSource*>(dataSources_)) source->notifyDataSetChanged();
}

void Query::notifyScrolled() {
  // With no sources attached, nothing is recorded, even while controls are disabled.
  if (dataSources_.empty()) return;
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  for (DataSource* source : std::vector<DataSource*>(dataSources_)) source->notifyScrolled();
}

void Query::notifyFieldChanged(Field* field) {
  if (ControlsDisabled()) {
    changedWhileDisabled_ = true;
    return;
  }
  for (DataSource* source : std::vector<DataSource*>(dataSources_)) source->notifyFieldChanged(field);
}

void Query::AttachDataSource(DataSource* source) {
  // Attaching the same source twice has no effect, so each source is notified once per change.
  if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
    dataSources_.push_back(source);
}

void Query::DetachDataSource(DataSource* source) {
  dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

void Query::DisableControls() { ++disableCount_; }

// Enabling at a count of zero does nothing. Only the call that brings the count back to zero
// notifies, and it always sends one dataset-changed notice, whether or not anything changed.
void Query::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  changedWhileDisabled_ = false;
  notifyDataSetChanged();
}

void Query::UpdateRecord() {
  // This refusal is what Post relies on to reject a dataset in browse state.
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    fail(QStringLiteral("cannot post: the dataset is not in edit or insert state"));
  for (DataSource* source : std::vector<DataSource*>(dataSources_)) source->notifyUpdateData();
}

}  // namespace zavik::db
