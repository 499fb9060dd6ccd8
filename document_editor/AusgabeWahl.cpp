/*
 * Turns stored print settings into the ticked and shown rows of the job-bag dialog, without
 * touching the dialog itself.
 */
#include "document_editor/AusgabeWahl.h"

namespace vx::beleg {

DruckWahlVorgaben DruckWahlVorgabenVon(const DruckWahlDaten& d) {
    DruckWahlVorgaben v;
    v.sichtbar = {true, true, true, false, false, false};
    if (d.modus == 2 && d.aufTypen && d.auftragsTypGenannt) {
        v.angehakt[3] = d.formular3;
        v.angehakt[4] = d.formular4;
        v.angehakt[5] = d.formular5;
        v.sichtbar[3] = v.sichtbar[4] = v.sichtbar[5] = true;
    }
    v.angehakt[0] = d.druckAB && d.gruppe == 2;
    // With druckGesamttasche set, two positions always tick the row; a single one does so only
    // without either ATE flag.
    v.angehakt[1] = d.druckGesamttasche && (d.positionen > 1 || (!d.druckATE && !d.formularATE));
    v.angehakt[2] = d.druckEinzeltaschen;
    v.kurz = !v.sichtbar[3];
    return v;
}

}  // namespace vx::beleg
