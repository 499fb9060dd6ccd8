#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::shipping::dpd {

// The text of a label printer choice: slots 1 to 7 by the employee's printer, 8 and 9 the PDF
// printer and the fax.
QString PrinterChoiceText(int slot, const QString& printerName);
inline constexpr int kPrinterChoices = 9;

QString RangeInvalidText();

// The rules of the senders table: a number range is refused unless it is valid, a key that is
// there already is named, and read-only employees change nothing.
void InstallSenderRules(db::Table& senders);

}  // namespace vx::shipping::dpd
