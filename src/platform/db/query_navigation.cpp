// Moving through the records of a Query, as a BDE dataset does: pending edits are posted
// (or an unchanged new record dropped) before any move, BeforeScroll comes before it and
// AfterScroll after it when the current record changed.
#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"
#include "platform/db/query.h"

namespace zavik::db {

// A record being inserted counts as content, so a dataset with no stored rows is not empty while
// in Insert state.
bool Query::IsEmpty() const { return store_.Count() == 0 && state_ != DataSetState::Insert; }

// A closed dataset reports zero records, whatever the store still holds.
int Query::RecordCount() const { return Active() ? store_.Count() : 0; }

int Query::RecNo() const {
  // While inserting, the record number is the slot the new record will take, not the position of
  // the record that was current before.
  if (state_ == DataSetState::Insert) return insertPosition_ + 1;
  return position_ + 1;
}

// Goes through MoveBy, so going to record 5 from record 2 moves by 3, with MoveBy's clamping and
// scroll events.
void Query::SetRecNo(int recNo) { MoveBy(recNo - RecNo()); }

void Query::scrollTo(int position, bool firstOrLast, bool bof, bool eof) {
  // scrollTo is the shared tail of every move. Position and flags are set before the
  // notifications, so listeners and AfterScroll see the new record.
  position_ = position;
  bof_ = bof;
  eof_ = eof;
  resetBlobFlags();
  // First and Last report a whole dataset change; every other move reports a scroll.
  if (firstOrLast)
    notifyDataSetChanged();
  else
    notifyScrolled();
  fire(AfterScroll);
}

void Query::First() {
  checkActive(QStringLiteral("move to the first record"));
  CheckBrowseMode();
  fire(BeforeScroll);
  // On an empty store the position becomes -1, with both BOF and EOF set.
  scrollTo(store_.Count() > 0 ? 0 : -1, true, true, store_.Count() == 0);
}

void Query::Last() {
  checkActive(QStringLiteral("move to the last record"));
  CheckBrowseMode();
  fire(BeforeScroll);
  // On an empty store Count() - 1 gives -1, and BOF and EOF are both set.
  scrollTo(store_.Count() - 1, true, store_.Count() == 0, true);
}

void Query::Next() { MoveBy(1); }

void Query::Prior() { MoveBy(-1); }

int Query::MoveBy(int distance) {
  checkActive(QStringLiteral("move"));
  CheckBrowseMode();
  // Moving forward at EOF, backward at BOF, or by zero returns 0 before BeforeScroll fires.
  if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0) return 0;
  fire(BeforeScroll);
  int target = position_ + distance;
  bool hitEnd = false, hitStart = false;
  // The target is clamped to the records there are. From position 3 of 5, MoveBy(10) aims at 13,
  // clamps to 4, sets EOF and returns 1.
  if (target >= store_.Count()) {
    target = store_.Count() - 1;
    hitEnd = true;
  }
  if (target < 0) {
    target = 0;
    hitStart = true;
  }
  const int moved = target - position_;
  // When clamping leaves the position where it was, only the flags change and AfterScroll does not
  // fire, though BeforeScroll already has. At position 4 of 5, MoveBy(1) clamps 5 back to 4, sets
  // EOF and returns 0.
  if (moved != 0) {
    scrollTo(target, false, hitStart, hitEnd);
  } else {
    bof_ = hitStart;
    eof_ = hitEnd;
  }
  return moved;
}

namespace {

bool sameValue(const Field& field, const Cell& cell, const QVariant& wanted, LocateOptions options) {
  // An invalid value or an empty text looks for a null field; a null field matches no other value.
  if (!wanted.isValid() || (wanted.typeId() == QMetaType::QString && wanted.toString().isEmpty()))
    return cell.isNull();
  if (cell.isNull()) return false;
  const QVariant value = cell.toVariant();
  switch (field.GetDataType()) {
    case DataType::Float:
    case DataType::Integer: {
      // Text goes through textToFloat, and text that yields no number matches nothing. Integer
      // fields are compared as doubles.
      const auto number = wanted.typeId() == QMetaType::QString ? textToFloat(wanted.toString())
                                                                : std::optional<double>(wanted.toDouble());
      return number && *number == value.toDouble();
    }
    case DataType::DateTime: {
      // Text goes through textToDateTime, and a date alone stands for midnight.
      const QDateTime date = wanted.typeId() == QMetaType::QString
                                 ? textToDateTime(wanted.toString()).value_or(QDateTime())
                                 : (wanted.typeId() == QMetaType::QDate ? QDateTime(wanted.toDate(), QTime(0, 0))
                                                                        : wanted.toDateTime());
      return date == value.toDateTime();
    }
    default: {
      const Qt::CaseSensitivity sensitivity = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
      const QString text = value.toString();
      // Every other type is compared as text; partialKey matches a prefix.
      return options.partialKey ? text.startsWith(wanted.toString(), sensitivity)
                                : text.compare(wanted.toString(), sensitivity) == 0;
    }
  }
}

}  // namespace

bool Query::matches(int position, const std::vector<Field*>& fields, const QVariantList& values,
                    LocateOptions options) const {
  // Every field must match. Values pair with fields by index.
  for (size_t i = 0; i < fields.size(); ++i)
    if (!sameValue(*fields[i], store_.CurrentCell(position, fields[i]->Index()), values[i], options)) return false;
  return true;
}

bool Query::Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options) {
  checkActive(QStringLiteral("locate"));
  CheckBrowseMode();
  std::vector<Field*> fields;
  // Names are split on ';', blanks around each are trimmed and empty names are skipped, so "A; B;"
  // names two fields.
  for (const QString& name : keyFields.split(u';', Qt::SkipEmptyParts)) fields.push_back(FieldByName(name.trimmed()));
  // One field takes keyValues as its value even when it is a list; several fields need a list of
  // the same length.
  const QVariantList values = fields.size() == 1 ? QVariantList{keyValues} : keyValues.toList();
  if (fields.empty() || static_cast<size_t>(values.size()) != fields.size())
    fail(QStringLiteral("locate on '%1' needs one value per field").arg(keyFields));
  // The scan starts at the first record, so the first match in record order wins wherever the
  // current record is. BeforeScroll fires only when a match is found; when none is, the position
  // stays.
  for (int position = 0; position < store_.Count(); ++position) {
    if (!matches(position, fields, values, options)) continue;
    fire(BeforeScroll);
    scrollTo(position, false, false, false);
    return true;
  }
  return false;
}

Bookmark Query::GetBookmark() const {
  // An inactive dataset, or no current record, gives a null bookmark.
  if (!Active() || position_ < 0) return {};
  return {generation_, store_.RecordId(position_), position_};
}

bool Query::BookmarkValid(const Bookmark& bookmark) const {
  // A bookmark holds only within one generation_, and its record must still be visible. The stored
  // position is only a hint; the record id decides.
  return Active() && !bookmark.IsNull() && bookmark.generation == generation_ &&
         store_.PositionOf(bookmark.record, bookmark.positionHint) >= 0;
}

void Query::GotoBookmark(const Bookmark& bookmark) {
  checkActive(QStringLiteral("go to a bookmark"));
  CheckBrowseMode();
  if (!BookmarkValid(bookmark)) fail(QStringLiteral("the bookmarked record is no longer in the dataset"));
  fire(BeforeScroll);
  // The position is looked up again by record id, so a record that moved since the bookmark was
  // taken is still found.
  scrollTo(store_.PositionOf(bookmark.record, bookmark.positionHint), false, false, false);
}

}  // namespace zavik::db
