#pragma once

#include <QString>

namespace vx::accounting {

// Whether a record in export state `fiBuExport` may be cancelled. A record handed to accounting
// may be, after two confirmations, only when `exportiertErlaubt`; a refusal's message goes into
// `fehler`, to be shown after the caller's rollback.
bool StornoPruefen(int fiBuExport, const QString& text, bool exportiertErlaubt, QString& fehler);

}  // namespace vx::accounting
