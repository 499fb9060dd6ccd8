/*
 * Borrows the shared number ranges for a single read: the named client is set in their context,
 * the number is read, and a guard object puts the saved context back on the way out.
 */
#include "core/datamodule/ClientSettingsNumbers.h"

#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"

namespace vx::core {

qint64 ClientSettingsNumbers::naechsteNummer(Nummernkreis kreis, int mandantId) {
    // These defaults are already the pair for Benutzer, so that case only breaks.
    int code = NummernMitarbeiter;
    int index = 1;
    switch (kreis) {
        case Nummernkreis::Benutzer:
            break;
        case Nummernkreis::Adresse:
            code = NummernStamm;
            break;
        case Nummernkreis::Debitor:
            code = NummernStamm;
            index = 2;
            break;
        case Nummernkreis::Kreditor:
            code = NummernStamm;
            index = 3;
            break;
        case Nummernkreis::Verbindlichkeit:
            code = NummernVerbindlichkeiten;
            index = 2;
            break;
    }
    // The counters keep pointing at the active client whatever the read does.
    struct Restore {
        NumberRanges& ranges;
        NummernKontext saved;
        ~Restore() { ranges.setContext(saved); }
    } restore{ranges_, ranges_.context()};
    // Starting from the saved context keeps its remaining fields; both client ids change together.
    NummernKontext asked = restore.saved;
    asked.mandantId = mandantId;
    asked.adressMandantId = mandantId;
    ranges_.setContext(asked);
    return ranges_.NummerVergeben(NummerLesen, code, index, Clock::today());
}

}  // namespace vx::core
