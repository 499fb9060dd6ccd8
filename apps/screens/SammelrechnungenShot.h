#pragma once

#include <QDir>

namespace vx::screens {

// Three delivery notes of one customer made into collective invoices from the document list,
// "speichern, drucken und buchen", then the open-items list with what the booking left; saved as
// "TDlgLfrInRech-Sammelrechnungen.png" and "TFormOffenePosten-Sammelrechnungen.png".
bool photographCollectiveInvoices(const QDir& out, int settleMs);

}  // namespace vx::screens
