/*
 * Builds the bank-slip error, keeping its field and message beside the runtime_error text, and
 * throws it through fail.
 */
#include "billing/billing_error.h"

namespace zavik::billing {

BillingError::BillingError(const QString& field, const QString& message)
    : std::runtime_error(message.toStdString()), field_(field), message_(message) {}

void fail(const QString& field, const QString& message) { throw BillingError(field, message); }

}  // namespace zavik::billing
