#pragma once
// The one exception type of the dataset layer: errors of the server, of the connection and
// of the way a dataset is used. The error presenter hands the server's own text back to
// the server for a readable message, so that text is kept apart from our wording.
#include <QString>

#include <stdexcept>

namespace zavik::db {

class DatabaseError : public std::runtime_error {
 public:
  // An error of the layer itself (no server involved).
  explicit DatabaseError(const QString& message);

  // An error the server reported.
  DatabaseError(const QString& message, const QString& sqlState, const QString& serverMessage,
                const QString& serverDetail = {}, const QString& serverHint = {});

  // Readable text: for a server error the server's primary message, then its detail.
  QString message() const { return message_; }
  // Five-character SQLSTATE of the server ("23505"); empty for errors of the layer.
  QString sqlState() const { return sqlState_; }
  QString serverMessage() const { return serverMessage_; }
  QString serverDetail() const { return serverDetail_; }
  QString serverHint() const { return serverHint_; }
  bool isServerError() const { return !sqlState_.isEmpty(); }

 private:
  QString message_;
  QString sqlState_;
  QString serverMessage_;
  QString serverDetail_;
  QString serverHint_;
};

}  // namespace zavik::db
