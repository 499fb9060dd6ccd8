/*
 * Tells by article type whether stock is kept, and reports a booking that takes more off an
 * article than it has. Neither function changes a quantity; that stays with the caller.
 */
#include "stock/ArtikelBuchung.h"

#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"

#include <QLocale>
#include <QString>

namespace vx::stock {

bool ArtikelTypBuchtLager(int typ) {
    return typ == 2 || typ == 4 || typ == 9 || (typ == 3 && !core::switches().EditionSorvanta);
}

void ReportArtikelBuchung(ArtikelMenge art, double ist, double abzug) {
    // The 0.0009 absorbs rounding: 5 less 5.0005 passes silently, 5 less 5.01 is reported.
    if (ist - abzug + 0.0009 >= 0)
        return;
    const QString name = art == ArtikelMenge::Bestellung ? QStringLiteral("Bestellung")
                         : art == ArtikelMenge::ReservierungEdit
                             ? QStringLiteral("Reservierung (Edit)")
                             : QStringLiteral("Reservierung");
    const QLocale de(QLocale::German);
    // Fifteen significant digits keep small differences visible that a rounded quantity would
    // hide.
    core::ReportError(QStringLiteral("ReportArtikelBuchung"), QString(),
                      QStringLiteral("Artikel-") + name + QStringLiteral(" ins Negative!|Ist: ") +
                          de.toString(ist, 'g', 15) + QStringLiteral(", Freigabe: ") +
                          de.toString(abzug, 'g', 15) +
                          QStringLiteral("|Führen Sie eine Prüfung der ") + name +
                          QStringLiteral(" durch."));
}

}  // namespace vx::stock
