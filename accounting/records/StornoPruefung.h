#pragma once

#include <QString>

namespace vx::accounting::records {

// Why a record in export state `fiBuExport` may not be cancelled, in the words the boxes show;
// empty when it may (for an exported record only when `exportiertErlaubt`, and then after the
// two confirmations of StornoVorbereiten).
QString StornoVerweigerung(int fiBuExport, const QString& text, bool exportiertErlaubt);

// Before a cancellation's transaction: shows the refusal, or asks the two confirmations an
// exported record needs; true when the cancellation may go on.
bool StornoVorbereiten(int fiBuExport, const QString& text, bool exportiertErlaubt);

// Inside the cancellation's transaction, without a question: the export state read again
// (`jetzt`) against the one the questions were about (`gefragt`). A record handed to accounting
// or cancelled meanwhile stops the step with the refusal in `fehler`.
bool StornoNachpruefen(int gefragt, int jetzt, const QString& text, QString& fehler);

}  // namespace vx::accounting::records
