#pragma once

#include "document_editor/AusgabeKontext.h"

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::beleg {

class AusgabeDruck;
class DruckWahl;

// The final booking status of a document kind (1 .. 13); 0 for any other.
int EndStatusVon(int artId);

// The one way a document is output: the addressee's preferred contact form and the business
// checks, the distribution list, the job bags and order-type prints of orders, then the
// printed status; and the print and booking chosen when saving.
class BelegAusgabe {
public:
    BelegAusgabe(TDatenModul& dm, OutputContext& ctx, AusgabeDruck& druck)
        : dm_(dm), ctx_(ctx), druck_(druck) {}

    DruckWahl* druckWahl = nullptr;
    // Hooks of other subsystems; each absent one is skipped as noted.
    std::function<bool(int adresseId, int gruppe)> adressInfoPruefen;  // absent: agreed
    // The print dialog's invoice-copy flag and option text for this output.
    std::function<void(bool kopie, const QString& optionen)> rechnungsKopie;
    // Books the current document with its own questions; absent: it stays unbooked.
    std::function<void(bool fragen)> belegBuchen;
    // Opens the document's distribution entries for the run; absent: the list is not used.
    std::function<db::Table*()> verteilerOeffnen;
    std::function<void()> verteilerSchliessen;

    // `kanal` 0 printer, 1 fax, 2 PDF, 3 mail hand-off; `automatisch`: no questions. True when
    // the output ran through.
    bool BelegDrucken(int kanal, bool automatisch);
    // `wahl` the save choice (1 save, 2 and print, 3 and book, 4 all three); `option` the
    // output of the kind (1 print, 2 fax, 3 PDF).
    void PrintAfterSave(int wahl, int option);

private:
    bool kontaktFormBestaetigt(int kanal);
    bool auftragsTaschen(bool automatisch, bool& ergebnis);
    bool auftragsTypDrucke(bool automatisch, bool& ergebnis);
    void gedrucktSetzen(int kanal);

    TDatenModul& dm_;
    OutputContext& ctx_;
    AusgabeDruck& druck_;
};

}  // namespace vx::beleg
