#pragma once

#include "accounting/records/OPCodes.h"

#include <QDate>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// What the payable current before an insert carries to the next new payable.
struct VerbindlichkeitVorgabe {
    QString ZahlungsbedingungIDa, WaehrungIDa;
    double SkontoProzent = 0;
    int SkontoTage = 0, NettoTage = 0;
    int MwStSatzID1 = -1;  // -1: none
    int FiBuKonto1 = 0, FiBuKontoBU1 = 0;
};

// The open-item state the lists, editors and rules of one data module share.
struct OPZustand {
    // The kind the forms work on; new items take it, the calculated fields branch on it.
    OPArt AktuelleOPArt = OPArt::Forderung;
    VerbindlichkeitVorgabe Vorgabe;
    // The credit-note question has been answered for the record being edited.
    bool GutschriftBestaetigt = false;
    // What the calculated fields and the print read during a run or statement.
    QDate Stichtag;
    // The dunning date proposed and kept between dunning runs.
    QDate MahnStichtag;
    // 1 or 2 while the editor of customers' or suppliers' old turnover is open, else 0: new
    // turnover rows then belong to that code and to no address.
    int AltUmsatzCode = 0;
    // Set by whatever makes an open item outside the list; the open-item list applies its range
    // anew when it is shown next and clears it.
    bool NeuFiltern = false;
};

// Switches the kind shown; `offenePosten` (may be null) gets the account column's label.
void KontoNrCaption(OPZustand& z, db::Table* offenePosten, bool debitor);
// The word the debit and transfer runs use for the kind shown.
QString ZahlungsArtText(const OPZustand& z);

}  // namespace vx::accounting::records
