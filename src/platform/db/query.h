#pragma once
// The dataset every screen uses: a statement of Oracle SQL with named parameters, run on a
// Database found by its alias; fields; navigation; edit and insert states with the events
// a BDE dataset fires, in its order; cached updates written through an update object.
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/record_store.h"
#include "platform/db/statement_trace.h"
#include "platform/db/string_list.h"
#include "platform/db/update_sql.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zavik::db {

namespace oracle {
struct Translation;
}

class Database;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // a text key matches the start of the field's text
};

// A record of the dataset, valid until it closes.
struct Bookmark {
  quint64 generation = 0;
  qint32 record = -1;
  int positionHint = -1;
  bool IsNull() const { return record < 0; }
};

class Query : public QObject {
  Q_OBJECT

 public:
  using Event = std::function<void(Query&)>;

  explicit Query(QObject* owner = nullptr);
  ~Query() override;

  // Name used in error messages (the component's name, "Q_Anexos").
  QString Name() const;
  void SetName(const QString& name) { setObjectName(name); }

  // --- the statement -------------------------------------------------------------------
  StringList& SQL() { return sql_; }
  const StringList& SQL() const { return sql_; }
  QString DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const QString& alias);
  void SetDatabase(Database* database);
  Database* GetDatabase() const;  // resolves the alias; throws when nothing answers to it

  // --- parameters ----------------------------------------------------------------------
  int ParamCount();
  Param* Params(int index);
  Param* ParamByName(const QString& name);  // throws naming the dataset and the parameter
  Param* FindParam(const QString& name);
  // Checks the statement now (translation); parameters are known afterwards. The statement
  // is then also kept prepared on the server, so a query run again and again with other
  // values (a look-up by key) is planned once rather than at every run. A statement whose
  // best plan depends on its values (a period, a company or all) is better left unprepared.
  // Changing the text unprepares.
  void Prepare();
  bool Prepared() const { return prepared_; }

  // --- running -------------------------------------------------------------------------
  void Open();
  void Close();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  void ExecSQL();
  qint64 RowsAffected() const { return rowsAffected_; }
  // The server's plan of each statement (a block: of each statement in it), without
  // running it. Parameters without a value are bound as null.
  QStringList ExplainPlan();

  DataSetState State() const { return state_; }

  // --- fields --------------------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field* Fields(int index) const;
  Field* FieldByName(const QString& name) const;  // throws naming the dataset and the field
  Field* FindField(const QString& name) const;
  QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }

  // --- navigation ----------------------------------------------------------------------
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecNo() const;  // 1-based; 0 when empty
  void SetRecNo(int recNo);
  int RecordCount() const;  // records, not counting a new one not yet posted
  bool Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options = {});
  Bookmark GetBookmark() const;
  void GotoBookmark(const Bookmark& bookmark);
  bool BookmarkValid(const Bookmark& bookmark) const;
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // --- editing -------------------------------------------------------------------------
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts a changed record, cancels an unchanged one (done before every move).
  void CheckBrowseMode();
  // Asks linked controls to write what they hold into their fields.
  void UpdateRecord();
  bool Modified() const { return modified_; }
  // Whether records can be changed: cached updates or an update object.
  bool CanModify() const;

  // --- cached updates ------------------------------------------------------------------
  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool cached);
  UpdateSql* UpdateObject() const { return updateObject_; }
  void SetUpdateObject(UpdateSql* updateObject);
  // Writes the pending changes through the update object, in the order they were made,
  // all or nothing; on failure the cache stays as it was.
  void ApplyUpdates();
  void CommitUpdates();
  void CancelUpdates();
  bool UpdatesPending() const;
  UpdateStatus GetUpdateStatus() const;  // of the current record

  // --- events, in the order a BDE dataset fires them -------------------------------------
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
  Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  Event OnNewRecord;

  // --- for fields, data sources and grid models ----------------------------------------
  Cell CurrentCell(int column) const;
  QVariant CurrentValue(int column) const { return CurrentCell(column).toVariant(); }
  QVariant OldValueOf(int column) const;
  void WriteField(Field& field, const QVariant& value);
  bool BlobModified(int column) const;
  // Value of any record by 0-based position, without moving (the edit buffer for the
  // record being edited or inserted).
  QVariant ValueAt(int position, int column) const;
  int CurrentPosition() const { return position_; }
  // Records shown to controls: RecordCount plus the new record being inserted.
  int DisplayedRecordCount() const;
  void AttachDataSource(DataSource* source);
  void DetachDataSource(DataSource* source);

 private:
  friend class UpdateSql;

  // statement
  void statementChanged();
  std::shared_ptr<const oracle::Translation> translation();
  void refreshParams();
  struct RunOutcome;
  RunOutcome runStatement(bool wantRows, TraceKind kind = TraceKind::Statement);

  // opening
  void openWith(const std::shared_ptr<const ResultTable>& rows);
  void bindFields(const ResultTable& table);
  void clearRecordState();

  // state and notifications
  void setState(DataSetState state);
  void fire(const Event& event);
  void notifyDataSetChanged();
  void notifyScrolled();
  void notifyFieldChanged(Field* field);
  void checkActive(const QString& operation) const;
  [[noreturn]] void fail(const QString& message) const;

  // navigation
  void scrollTo(int position, bool firstOrLast, bool bof, bool eof);
  bool matches(int position, const std::vector<Field*>& fields, const QVariantList& values,
               LocateOptions options) const;

  // editing
  void beginInsert(bool append);
  void checkCanModify(const QString& operation) const;
  void postRecord();
  void applyNow(UpdateKind kind, const RowValues& values, const RowValues& oldValues);
  void resetBlobFlags();

  QString databaseName_;
  QPointer<Database> database_;
  StringList sql_;
  zavik::db::Params params_;
  bool paramsStale_ = true;
  bool prepared_ = false;
  std::shared_ptr<const oracle::Translation> translation_;
  QString translatedText_;
  qint64 rowsAffected_ = 0;

  DataSetState state_ = DataSetState::Inactive;
  std::vector<std::unique_ptr<Field>> fields_;
  RecordStore store_;
  quint64 generation_ = 0;
  int position_ = -1;  // current record, -1 when empty
  bool bof_ = true;
  bool eof_ = true;
  int disableCount_ = 0;
  bool changedWhileDisabled_ = false;

  RowValues editBuffer_;
  std::vector<bool> blobModified_;
  bool modified_ = false;
  int insertPosition_ = -1;
  int positionBeforeInsert_ = -1;

  bool cachedUpdates_ = false;
  QPointer<UpdateSql> updateObject_;
  std::vector<DataSource*> dataSources_;
};

}  // namespace zavik::db
