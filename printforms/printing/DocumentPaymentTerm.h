#pragma once

#include "printforms/conditions/SpecialVariables.h"

#include <optional>

class TDatenModul;

namespace vx::printforms {

struct FormState;

// The current document's payment term as its print texts read it: the document's dates and
// amounts, the term located in the client's terms by the document's key, and the bank account
// of the document's address. Nullopt when no document is current.
std::optional<PaymentTermData> documentPaymentTerm(TDatenModul& dm, FormState& state);

}  // namespace vx::printforms
