#pragma once

namespace vx::bench {

// The support check of booked invoices against their open items, over the whole documents
// table, and the same check as one query.
void registerInvoiceCheckCases();

}  // namespace vx::bench
