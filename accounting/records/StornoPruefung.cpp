/*
 * Refuses or allows a cancellation from the record's export state alone: 0 passes without a
 * question, 2 and above is refused, and what lies between depends on `exportiertErlaubt`.
 * StornoVorbereiten uses that answer before the transaction, where boxes may be shown.
 * StornoNachpruefen uses it again inside the transaction, where it only fills a text.
 */
#include "accounting/records/StornoPruefung.h"

#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::records {

namespace {

QString uebergeben(const QString& text) {
    return text + QStringLiteral(" wurde bereits an die Fibu übergeben!\r");
}

}  // namespace

QString StornoVerweigerung(int fiBuExport, const QString& text, bool exportiertErlaubt) {
    if (fiBuExport == 0)
        return {};
    if (fiBuExport >= 2)
        return text + QStringLiteral(" wurde bereits storniert!");
    if (!exportiertErlaubt)
        return uebergeben(text) + QStringLiteral("Stornieren nicht möglich.");
    return {};
}

bool StornoVorbereiten(int fiBuExport, const QString& text, bool exportiertErlaubt) {
    const QString nein = StornoVerweigerung(fiBuExport, text, exportiertErlaubt);
    if (!nein.isEmpty()) {
        ui::showError(nein);
        return false;
    }
    if (fiBuExport == 0)
        return true;
    // The second confirmation is asked only after a Yes to the first, because `&&` stops at a No.
    return ui::askYesNo(uebergeben(text) + QStringLiteral("Wollen Sie wirklich Stornieren?"),
                        ui::DialogResult::No) &&
           ui::frageNochmal();
}

bool StornoNachpruefen(int gefragt, int jetzt, const QString& text, QString& fehler) {
    // Only a state the user was asked about, or one that asks nothing, lets the step go on.
    if (jetzt == gefragt || jetzt == 0)
        return true;
    // Passing false makes state 1 a refusal too, so `fehler` is filled on each path that returns
    // false.
    fehler = StornoVerweigerung(jetzt, text, false);
    return false;
}

}  // namespace vx::accounting::records
