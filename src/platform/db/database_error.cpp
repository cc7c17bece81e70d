/*
 * Builds the two kinds of DatabaseError. Both pass the readable message to std::runtime_error, so
 * what() carries it. The server form also keeps the SQLSTATE and the server's own texts apart.
 */
#include "platform/db/database_error.h"

namespace zavik::db {

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

DatabaseError::DatabaseError(const QString& message, const QString& sqlState,
                             const QString& serverMessage, const QString& serverDetail,
                             const QString& serverHint)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      serverMessage_(serverMessage),
      serverDetail_(serverDetail),
      serverHint_(serverHint) {}

}  // namespace zavik::db
