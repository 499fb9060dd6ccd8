/*
 * Builds the rule objects of the document subsystem around one data module and links its cursors.
 * install() first ties positions, totals and second addresses to the current document, then lets
 * five parts add their own rules. felderPruefungAnbinden() is a separate step, and until it runs
 * these two hooks stay unset here.
 */
#include "documents/DocumentModule.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

// Members are built in the order the header declares them, so schalter_, zustand_ and hooks_ exist
// before the parts that receive them.
DocumentModule::DocumentModule(TDatenModul& dm)
    : dm_(dm),
      summen_(dm, schalter_),
      nummern_(dm, schalter_),
      regeln_(dm, schalter_, summen_, zustand_, hooks_),
      felder_(dm),
      positionRegeln_(dm, schalter_, zustand_, summen_, nummern_),
      kopfFelder_(dm, zustand_),
      adresseRegeln_(dm),
      felderPruefung_(dm, schalter_),
      adresseCheck_(dm, schalter_) {}

void DocumentModule::install() {
    db::DataSource* belege = dm_.dataSource(dm_.TBelege);
    dm_.TBelege->setIndexName(QStringLiteral("MatchCodeIdx"));
    for (db::Table* t : {dm_.TBelegPositionen, dm_.TBelegPosSumme, dm_.TBelegAdressen}) {
        t->setMasterFields(QStringLiteral("GruppeID;ID"));
        t->setMasterSource(belege);
    }
    // Marked on the field objects, not in the table: the position insertion lifts the marks of
    // the positions for the moment it saves a blank row.
    for (const char* name : {"ID", "ArtID", "AdresseID", "Belegdatum"})
        dm_.TBelege->fieldByName(QString::fromLatin1(name)).setRequired(true);
    for (const char* name : {"ArtikelIDa", "MwStSatzID"})
        dm_.TBelegPositionen->fieldByName(QString::fromLatin1(name)).setRequired(true);
    regeln_.install();
    felder_.install();
    positionRegeln_.install();
    kopfFelder_.install();
    adresseRegeln_.install();
}

void DocumentModule::felderPruefungAnbinden() {
    hooks_.setBelegStatus = [this](int gruppe, int id, int status) {
        felderPruefung_.SetBelegStatus(gruppe, id, status);
    };
    // The switch is read at every call, so turning it on or off later takes effect without binding
    // again.
    hooks_.checkBelegFelder = [this] {
        if (schalter_.BelegFelderPruefenAktiv)
            felderPruefung_.CheckBelegFelder(false);
    };
}

}  // namespace vx::documents
