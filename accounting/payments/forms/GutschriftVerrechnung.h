#pragma once

#include <QChar>

class QWidget;
class TDatenModul;

namespace vx::accounting::records {
class OPRegeln;
}

namespace vx::accounting::payments {

// Offsets the credit payment `zahlungId` of kind `art` item by item: the open items of its
// kind and address are shown in TDlgOffenePosten, and each one chosen there is allocated through
// the allocation of payments, while the credit has something left, items remain and the user
// goes on. The data module's open items get their index and range back afterwards; the payments
// lose their range.
void GutschriftMitPostenVerrechnen(TDatenModul& dm, records::OPRegeln& regeln, int zahlungId,
                                   QChar art, QWidget* parent = nullptr);

}  // namespace vx::accounting::payments
