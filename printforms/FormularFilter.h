#pragma once

#include <QString>

namespace vx::printforms {

// What the filter looks at in a form record; blank numbers read as 0.
struct FormularKeys {
    int aktiv = 0;
    int dateiAusgabe = 0;
    int typId = 0;
    int tabellenNummer = 0;
    int mandantId = 0;  // 0: the form serves every client
};

// The selection a caller sets before the user picks a form; 0 = not set.
struct FormularAuswahl {
    int typ = 0;
    int tabelle = 0;
    int dateiAusgabe = 0;
};

// The designer's list filter, kept for the whole program run.
struct DesignerFilter {
    int aktiv = 2;        // 2 both, 1 only active, 0 only inactive
    int druckExport = 2;  // 2 both, 1 only print forms, 0 only export forms
    bool typAn = false;
    int typ = 0;
    bool tabelleAn = false;
    int tabelle = 0;
    bool nurMandant = false;  // general forms and those of the active client only
};

// Only active forms of the chosen type and output, for every client or the active one.
bool acceptForAuswahl(const FormularAuswahl& auswahl, const FormularKeys& form, int activeClient);
bool acceptForDesigner(const DesignerFilter& filter, const FormularKeys& form, int activeClient);

// The type, table and file output a new form record starts with.
struct FormularVorgabe {
    int typId = 1;
    int tabellenNummer = 0;  // 0: left blank
    int dateiAusgabe = 0;
};
FormularVorgabe neueFormularVorgabe(const FormularAuswahl& auswahl, int letzterTyp,
                                    int letzteDateiAusgabe);

}  // namespace vx::printforms
