#pragma once
// A list of text lines that tells its owner when it changes: the statement of a query and
// the statements of an update object are kept this way, so that changing them can close the
// query and forget its translation.
#include <QString>
#include <QStringList>

#include <functional>

namespace zavik::db {

class StringList {
 public:
  StringList() = default;
  explicit StringList(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  qsizetype Count() const { return lines_.size(); }
  const QString& operator[](qsizetype index) const { return lines_.at(index); }
  const QString& Strings(qsizetype index) const { return lines_.at(index); }
  const QStringList& Lines() const { return lines_; }
  qsizetype IndexOf(const QString& line) const { return lines_.indexOf(line); }

  void Add(const QString& line);
  void Insert(qsizetype index, const QString& line);
  void Delete(qsizetype index);
  void SetString(qsizetype index, const QString& line);
  void Clear();
  void Assign(const QStringList& lines);

  // Every line followed by a line feed, as the statement is sent.
  QString Text() const;
  // Splits at CR LF, LF or CR.
  void SetText(const QString& text);

 private:
  void changed();
  QStringList lines_;
  std::function<void()> onChange_;
};

}  // namespace zavik::db
