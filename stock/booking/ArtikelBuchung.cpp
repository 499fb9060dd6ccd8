/*
 * Holds helpers for stock bookings: the stock-keeping test by article type, the report of a
 * quantity driven below zero, and the work on an article's month record. monatsSatz leaves that
 * record in edit or insert state, which letztePosition needs to set its fields. Neither of them
 * posts; the caller does so once its amounts are entered.
 */
#include "stock/booking/ArtikelBuchung.h"

#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"

#include <QLocale>
#include <QString>

namespace vx::stock {

bool ArtikelTypBuchtLager(int typ) {
    return typ == 2 || typ == 4 || typ == 9 || (typ == 3 && !core::switches().EditionSorvanta);
}

void ReportArtikelBuchung(ArtikelMenge art, double ist, double abzug) {
    // abzug is the amount taken off, as a positive number. For ist 2, an abzug of 2.0008 stays
    // within the tolerance, while 2.001 is reported.
    if (ist - abzug + 0.0009 >= 0)
        return;
    const QString name = art == ArtikelMenge::Bestellung ? QStringLiteral("Bestellung")
                         : art == ArtikelMenge::ReservierungEdit
                             ? QStringLiteral("Reservierung (Edit)")
                             : QStringLiteral("Reservierung");
    const QLocale de(QLocale::German);
    core::ReportError(QStringLiteral("ReportArtikelBuchung"), QString(),
                      QStringLiteral("Artikel-") + name + QStringLiteral(" ins Negative!|Ist: ") +
                          de.toString(ist, 'g', 15) + QStringLiteral(", Freigabe: ") +
                          de.toString(abzug, 'g', 15) +
                          QStringLiteral("|Führen Sie eine Prüfung der ") + name +
                          QStringLiteral(" durch."));
}

void monatsSatz(db::Table& umsatz, int mandant, const QString& artikel, int jahr, int monat) {
    // The values must follow the field order of the cursor's current index: client, article, year,
    // month.
    if (umsatz.findKey({mandant, artikel, jahr, monat})) {
        umsatz.edit();
        return;
    }
    // A new record gets its four key fields here and nothing else; the amounts are left to the
    // caller.
    umsatz.append();
    documents::feld(umsatz, "MandantID").setValue(mandant);
    documents::feld(umsatz, "ArtikelIDa").setValue(artikel);
    documents::feld(umsatz, "Jahr").setValue(jahr);
    documents::feld(umsatz, "Monat").setValue(monat);
}

QString positionSchluessel(db::Table& pos) {
    return QStringLiteral("%1-%2-%3")
        .arg(documents::feld(pos, "BelegGruppeID").asInteger())
        .arg(documents::feld(pos, "BelegID").asInteger())
        .arg(documents::feld(pos, "Barcode").asInteger());
}

void letztePosition(db::Table& umsatz, int gruppe, int beleg, int id, std::optional<int> id2) {
    documents::feld(umsatz, "BelegGruppeID").setValue(gruppe);
    documents::feld(umsatz, "BelegID").setValue(beleg);
    documents::feld(umsatz, "BelegPositionID").setValue(id);
    // The record may still carry the element number of a position booked earlier. Left in place,
    // it would be paired with the new position's ID and name the wrong position.
    if (id2)
        documents::feld(umsatz, "BelegPositionID2").setValue(*id2);
    else
        documents::feld(umsatz, "BelegPositionID2").clear();
}

}  // namespace vx::stock
