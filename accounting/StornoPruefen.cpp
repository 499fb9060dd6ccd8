/*
 * Combines the refusal rule of `StornoVerweigerung` with the user's consent: a refusal text ends
 * the check, and state 0 passes unasked.
 */
#include "accounting/StornoPruefen.h"

#include "accounting/records/StornoPruefung.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting {

bool StornoPruefen(int fiBuExport, const QString& text, bool exportiertErlaubt, QString& fehler) {
    fehler = records::StornoVerweigerung(fiBuExport, text, exportiertErlaubt);
    if (!fehler.isEmpty())
        return false;
    if (fiBuExport == 0)
        return true;
    // Declining either question returns false with `fehler` empty, so there is no text to show.
    return ui::askYesNo(text + QStringLiteral(" wurde bereits an die Fibu übergeben!\r"
                                              "Wollen Sie wirklich Stornieren?"),
                        ui::DialogResult::No) &&
           ui::frageNochmal();
}

}  // namespace vx::accounting
