/*
 * Decides which form records a list shows, once for a caller's selection and once for the
 * designer, and what a new form starts with, working on plain values without touching a table.
 */
#include "printforms/FormularFilter.h"

#include "printforms/Formulartyp.h"

namespace vx::printforms {

bool acceptForAuswahl(const FormularAuswahl& auswahl, const FormularKeys& form, int activeClient) {
    if (form.aktiv != 1 || form.dateiAusgabe != auswahl.dateiAusgabe || form.typId != auswahl.typ)
        return false;
    // The table counts only when the caller set one and the type has one; otherwise forms of other
    // tables pass too.
    if (auswahl.tabelle != 0 && FormulartypMitTabelle(auswahl.typ) &&
        form.tabellenNummer != auswahl.tabelle)
        return false;
    return form.mandantId == 0 || form.mandantId == activeClient;
}

bool acceptForDesigner(const DesignerFilter& filter, const FormularKeys& form, int activeClient) {
    if (filter.aktiv != 2 && form.aktiv != filter.aktiv)
        return false;
    // The criterion names what is kept: 1 keeps print forms, so file output 1 is hidden.
    if (filter.druckExport != 2 && form.dateiAusgabe == filter.druckExport)
        return false;
    if (filter.typAn && form.typId != filter.typ)
        return false;
    if (filter.tabelleAn && form.tabellenNummer != filter.tabelle)
        return false;
    return !(filter.nurMandant && form.mandantId != 0 && form.mandantId != activeClient);
}

FormularVorgabe neueFormularVorgabe(const FormularAuswahl& auswahl, int letzterTyp,
                                    int letzteDateiAusgabe) {
    // The selection goes first, then the last record's type and output without its table: no
    // selection and last type 3 give type 3 and table 0.
    FormularVorgabe v;
    if (auswahl.typ >= 1) {
        v.typId = auswahl.typ;
        v.tabellenNummer = auswahl.tabelle > 0 ? auswahl.tabelle : 0;
        v.dateiAusgabe = auswahl.dateiAusgabe;
    } else if (letzterTyp >= 1) {
        v.typId = letzterTyp;
        v.dateiAusgabe = letzteDateiAusgabe;
    }
    return v;
}

}  // namespace vx::printforms
