#pragma once

#include "documents/BelegAdresseRegeln.h"
#include "documents/BelegKopfFelder.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegSummen.h"
#include "documents/BelegZustand.h"
#include "documents/PositionFelder.h"
#include "documents/PositionNummern.h"
#include "documents/PositionRegeln.h"
#include "documents/ScannerEingabe.h"
#include "documents/booking/BuchungsDienste.h"
#include "documents/checks/BelegAdresseCheck.h"
#include "documents/checks/BelegFelderPruefung.h"

class TDatenModul;

namespace vx::documents {

// The document subsystem's part of the data module: the links of the document cursors, the
// shared switches, the totals and the position numbering. install() links the positions, totals and
// second-address cursors to the current document and marks the fields a save requires; the object
// must live as long as the tables keep the links.
class DocumentModule {
public:
    explicit DocumentModule(TDatenModul& dm);
    DocumentModule(const DocumentModule&) = delete;
    DocumentModule& operator=(const DocumentModule&) = delete;

    void install();

    BelegSchalter& schalter() { return schalter_; }
    BelegSummen& summen() { return summen_; }
    PositionNummern& nummern() { return nummern_; }
    BelegZustand& zustand() { return zustand_; }
    BelegHooks& hooks() { return hooks_; }
    BelegRegeln& regeln() { return regeln_; }
    PositionFelder& positionFelder() { return felder_; }
    PositionRegeln& positionRegeln() { return positionRegeln_; }
    // The scanner buffer shared by every entry field.
    ScannerEingabe& scanner() { return scanner_; }
    // The services booking and cancelling reach, filled by the program with what its
    // subsystems provide; a part nobody provides stays null.
    BuchungsDienste& buchungsDienste() { return buchungsDienste_; }
    // The position-field check, the terms check and the status copy onto the positions.
    BelegFelderPruefung& felderPruefung() { return felderPruefung_; }
    // Hands the position-field check and the status copy to the document rules.
    void felderPruefungAnbinden();
    // The comparison of a document's address data with its address.
    BelegAdresseCheck& adresseCheck() { return adresseCheck_; }

private:
    TDatenModul& dm_;
    BelegSchalter schalter_;
    BelegZustand zustand_;
    BelegHooks hooks_;
    BelegSummen summen_;
    PositionNummern nummern_;
    BelegRegeln regeln_;
    PositionFelder felder_;
    PositionRegeln positionRegeln_;
    BelegKopfFelder kopfFelder_;
    BelegAdresseRegeln adresseRegeln_;
    ScannerEingabe scanner_;
    BuchungsDienste buchungsDienste_;
    BelegFelderPruefung felderPruefung_;
    BelegAdresseCheck adresseCheck_;
};

}  // namespace vx::documents
