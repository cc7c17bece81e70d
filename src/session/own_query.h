#pragma once
// The library's database alias, and a query of one's own on it for a one-off statement:
// made for one routine or one step of a screen and released when it goes out of scope.
#include "platform/db/query.h"

#include <QString>

#include <initializer_list>

namespace zavik::session {

// The alias every query of the library names.
inline const QString kDatabaseAlias = QStringLiteral("Data_Base");

class OwnQuery {
 public:
  explicit OwnQuery(std::initializer_list<QString> lines, QObject* owner = nullptr) : query_(owner) {
    query_.SetDatabaseName(kDatabaseAlias);
    for (const QString& line : lines) query_.SQL().Add(line);
  }
  OwnQuery(const OwnQuery&) = delete;
  OwnQuery& operator=(const OwnQuery&) = delete;

  db::Query* operator->() { return &query_; }
  db::Query& operator*() { return query_; }

 private:
  db::Query query_;
};

}  // namespace zavik::session
