/*
 * Opens the cursors an accounting service works on and derives amounts from their records. The
 * locating methods place a cursor and the calculations read whatever record it stands on, so
 * beleg() must have succeeded before endbetrag() is called. Amounts are rounded only where a
 * caller asks for it through runden().
 */
#include "accounting/FibuDaten.h"

#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting {

using documents::feld;

FibuDaten::FibuDaten(TDatenModul& d)
    : dm(d),
      belege(printforms::ownCursor(*d.TBelege)),
      offenePosten(records::regelCursor(*d.TOffenePosten)),
      zahlungen(records::regelCursor(*d.TZahlungenMahn)),
      zahlungBuchungen(records::regelCursor(*d.TZahlungBuchungen)),
      bedingungen(printforms::ownCursor(*d.TZahlungsbedingungen)),
      mandanten(printforms::ownCursor(*d.TMandanten)) {}

// Defined here because the header only declares db::Table, and the unique_ptr members need the
// complete type to delete it.
FibuDaten::~FibuDaten() = default;

bool FibuDaten::beleg(const documents::BelegDaten& b) {
    return belege->locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID});
}

bool FibuDaten::bedingung(const QString& key) {
    return bedingungen->locate(QStringLiteral("IDa"), {key});
}

bool FibuDaten::mandant() {
    return mandanten->locate(QStringLiteral("ID"), {dm.Mandant.ID});
}

// With 1190 gross and down payments of 500 net and 95 tax, 595 remains.
double FibuDaten::endbetrag() {
    return feld(*belege, "BetragBrutto").asFloat() - feld(*belege, "AbschlagNetto").asFloat() -
           feld(*belege, "AbschlagMwSt").asFloat();
}

double FibuDaten::runden(double betrag) const {
    return core::RundeWert(dm.Mandant.NachKommaWaehrung, betrag);
}

QString bedingungFehlt(const QString& key) {
    return QStringLiteral("Fehler beim Laden der Zahlungsbedingung \"") + key + QLatin1Char('"');
}

QString prozentText(double prozent) {
    return core::FormatNumber(prozent, 6, false, true);
}

// Charges raise the open amount, payments and granted discount lower it: 100 + 5 - 60 - 2 = 43.
// The result is not rounded.
double nochOffen(db::Table& op) {
    return feld(op, "Betrag").asFloat() + feld(op, "Gebuehren").asFloat() -
           feld(op, "BisherBezahlt").asFloat() - feld(op, "BisherBezahltSkonto").asFloat();
}

}  // namespace vx::accounting
