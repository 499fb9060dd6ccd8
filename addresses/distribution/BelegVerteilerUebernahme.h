#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::db {
class Table;
}

namespace vx::addresses {

struct UebernahmeZaehler {
    int hinzugefuegt = 0;
    int vorhanden = 0;
};

// Adds the entries `eintraege` shows (the entries of one distribution list, in their order) to
// the distribution addresses of document (`gruppe`, `beleg`) in `belegVerteiler`: an entry is
// there already when any row of the document has its address and contact person (none counts
// as 0); every other one is appended with its address, label, contact form and contact person.
// One transaction; a failure adds nothing and passes on.
UebernahmeZaehler VerteilerUebernehmen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                       int beleg, db::Table& eintraege);

struct StichwortZaehler {
    int hinzugefuegt = 0;
    int vorhanden = 0;
    int nichtGefunden = 0;
};

// Adds every address linked to keyword `stichwortId` that is not yet among the distribution
// addresses of document (`gruppe`, `beleg`) (whatever its contact person), labelled
// Name1 + ", " + LandIDa + "-" + Plz + " " + Ort and, with `kontaktForm`, with the address's
// contact form. Links to addresses that are gone are counted and skipped. One transaction.
// Under a job it steps once per link, stops when aborted, logs each address present or gone
// and a row it could not save (reported, the run goes on), and ends with its summary line.
StichwortZaehler StichwortAdressenVerteilen(TDatenModul& dm, db::Table& belegVerteiler, int gruppe,
                                            int beleg, int stichwortId, bool kontaktForm,
                                            batch::JobContext* job = nullptr);

// "n Adressen hinzugefügt," CR "m bereits vorhanden!"
QString uebernahmeMeldung(const UebernahmeZaehler& z);

}  // namespace vx::addresses
