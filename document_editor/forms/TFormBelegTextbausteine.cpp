#include "document_editor/Textbausteine.h"
#include "document_editor/forms/TFormBeleg.h"

// The employee's text modules in a take-over, and the address's document marker when an
// address is taken and when the second stage runs.
void TFormBeleg::connectTextbausteine() {
    vx::beleg::Kontext& k = kontext_;
    takeOver_.hooks.textbausteine = [&k](const QString& art, bool copy, bool automatisch) {
        vx::beleg::Textbausteine(k).ApplyMitarbeiterTextbausteine(art, copy, automatisch);
    };
    stufe2_.hooks.belegKennung = [&k] { vx::beleg::Textbausteine(k).BelegKennungDerAdresse(); };
    adresse_.applyBelegKennung = [&k](const QString& kennungen) {
        vx::beleg::Textbausteine(k).ApplyBelegKennung(kennungen);
    };
}
