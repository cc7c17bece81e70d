#pragma once
// The failure model of the screens. Handlers throw. A validation shows its message and
// then throws SilentAbort, which the guard drops without any further message; every other
// exception reaches the application object's exception handler.
#include <QString>

#include <exception>
#include <stdexcept>

namespace zavik::ui {

// Ends the current action quietly: the user has already been told why.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws SilentAbort.
[[noreturn]] void abortSilently();

// An error whose text is meant for the user, in the language it was written in.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const QString& message);
  QString message() const { return message_; }

 private:
  QString message_;
};

// The text a message box shows for an exception: UserError's message, the what() of a
// standard exception (read as UTF-8), or a fixed text for anything else.
QString describeException(std::exception_ptr error);

bool isSilentAbort(std::exception_ptr error);

}  // namespace zavik::ui
