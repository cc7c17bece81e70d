/*
 * Throws SilentAbort, and inspects a captured exception by rethrowing it and catching it by type.
 */
#include "platform/ui/exceptions.h"

#include <QCoreApplication>

namespace zavik::ui {

void abortSilently() { throw SilentAbort(); }

UserError::UserError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString describeException(std::exception_ptr error) {
  // A null exception pointer gives empty text.
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const UserError& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QCoreApplication::translate("zavik::ui::Exceptions", "Erro desconhecido");
  }
}

bool isSilentAbort(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const SilentAbort&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zavik::ui
