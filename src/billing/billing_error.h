#pragma once
// The one error of the bank-slip layer: a title that cannot become a correct slip. It names
// the title's field (as the title and its JSON description spell it), so that a wrong agency,
// amount or due date is found at once, and no slip is printed with a wrong bar code.
#include <QString>

#include <stdexcept>

namespace zavik::billing {

class BillingError : public std::runtime_error {
 public:
  BillingError(const QString& field, const QString& message);
  // The title's field the error is about ("ValorDocumento", "Cedente.ContaBancaria.Agencia");
  // empty when it is about no single field (a PDF that cannot be written).
  const QString& Field() const { return field_; }
  const QString& Message() const { return message_; }

 private:
  QString field_;
  QString message_;
};

[[noreturn]] void fail(const QString& field, const QString& message);

}  // namespace zavik::billing
