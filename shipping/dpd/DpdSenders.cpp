/*
 * Supplies the checks that guard changes to the senders table, and the texts shown with printer
 * choices and bad number ranges. InstallSenderRules hooks the checks into the table's events, so
 * they run whenever a row is inserted, edited, deleted or posted.
 */
#include "shipping/dpd/DpdSenders.h"

#include "core/records/TableRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/TDatenModulDPD.h"

namespace vx::shipping::dpd {

namespace {

const QString kSenderRule = QStringLiteral("DPDMandanten");

// Throwing db::Aborted from the beforePost event stops the post after the message. One filled
// number is enough to need a valid range: "100" with the other two empty goes on to RangeIsValid.
void checkRange(db::Table& t) {
    const QString von = t.fieldByName("PaketNummerVon").asString().trimmed();
    const QString bis = t.fieldByName("PaketNummerBis").asString().trimmed();
    const QString next = t.fieldByName("PaketNummerNext").asString().trimmed();
    // A sender without any range yet gives no numbers, which its labels say.
    if (von.isEmpty() && bis.isEmpty() && next.isEmpty())
        return;
    if (RangeIsValid(von, bis, next))
        return;
    ui::showError(RangeInvalidText());
    throw db::Aborted();
}

}  // namespace

// Slot 3 gives "3 - Lager" for a printer named Lager and "3 -" for an empty name; slots 8 and 9
// ignore the name.
QString PrinterChoiceText(int slot, const QString& printerName) {
    if (slot == 8)
        return QStringLiteral("PDF-Drucker");
    if (slot == 9)
        return QStringLiteral("Fax");
    const QString n = QString::number(slot) + QStringLiteral(" -");
    return printerName.isEmpty() ? n : n + QLatin1Char(' ') + printerName;
}

QString RangeInvalidText() {
    return QStringLiteral("Der Nummernkreis ist ungültig!");
}

void InstallSenderRules(db::Table& senders) {
    for (db::TableCheckEvent* e :
         {&senders.beforeInsert, &senders.beforeEdit, &senders.beforeDelete})
        e->add(kSenderRule, db::RulePhase::Check, [](db::Table&) { RefuseReadOnly(); });
    senders.beforePost.add(kSenderRule, db::RulePhase::Check, &checkRange);
    core::TableRules(senders).duplicateKeyMessage();
}

}  // namespace vx::shipping::dpd
