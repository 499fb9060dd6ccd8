/*
 * Moves a payable to another supplier in two stages: a decision on a few plain values, then the
 * database work. Verlegen collects those values from the payable and the address record, lets
 * VerlegenPruefen decide, asks the user and writes through ERAendern. The payable is not touched
 * before the question is answered with yes and the address has shown a usable creditor account.
 */
#include "accounting/payables/ERVerlegen.h"

#include "accounting/payables/ERSpeichern.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::payables {

// The first match wins, so a credit that is already booked is refused for the booking and not for
// being a credit.
std::optional<QString> VerlegenPruefen(const VerlegenDaten& d) {
    if (d.fiBuStatus >= 2)
        return QStringLiteral(
            "Diese Eingangsrechnung wurde bereits verbucht "
            "(Rechnungs-Eingangsbuch/Fibu) und kann nicht mehr verlegt werden!");
    if (d.gutschrift)
        return QStringLiteral("Gutschriften können nicht verlegt werden!");
    // The limit lies just under one cent, so a paid cent (0.01) blocks the move while a
    // floating-point residue such as 0.000001 does not.
    if (d.bezahlt > 0.009)
        return QStringLiteral(
            "Auf diese Eingangsrechnung wurden bereits Zahlungen verbucht.\r"
            "Verlegen nicht mehr möglich.");
    if (!d.adresseGefunden)
        return QStringLiteral("Gemerkte Adresse Nr. %1 nicht gefunden!").arg(d.adresseNr);
    return std::nullopt;
}

bool Verlegen(TDatenModul& dm, db::Table& op, int adresseNr) {
    if (op.isEmpty() || !dm.TAdressen || !ERSchreibenErlaubt())
        return false;
    const auto f = [&op](const char* name) -> db::Field& {
        return op.fieldByName(QString::fromLatin1(name));
    };
    // A cursor of its own on the address table, so that the search below leaves the record
    // dm.TAdressen stands on alone.
    db::Table adresse(*dm.database());
    adresse.setFolder(dm.TAdressen->folder());
    adresse.setTableName(dm.TAdressen->tableName());
    adresse.open();
    // The locate inside this list also positions `adresse`; the reads through a() further down
    // depend on it.
    const VerlegenDaten d{f("FiBuStatus").asInteger(), f("Gutschrift").asBoolean(),
                          f("BisherBezahlt").asFloat() + f("BisherBezahltSkonto").asFloat(),
                          adresse.locate(QStringLiteral("ID"), {adresseNr}), adresseNr};
    if (const std::optional<QString> nein = VerlegenPruefen(d)) {
        ui::showError(*nein);
        return false;
    }
    const auto a = [&adresse](const char* name) -> db::Field& {
        return adresse.fieldByName(QString::fromLatin1(name));
    };
    // The three texts go into one arg call, so a percent sign inside a name is not taken for a
    // placeholder.
    if (!ui::askYesNo(
            QStringLiteral("Diese Eingangsrechnung zur Adresse\r%1 - %2, %3 %4\rverlegen?")
                .arg(adresseNr)
                .arg(a("Name1").asString(), a("Plz").asString(), a("Ort").asString())))
        return false;
    const int konto = a("KreditorenKonto").asInteger();
    if (konto <= 0) {
        ui::showError(QStringLiteral(
            "Die gemerkte Adresse hat kein Kreditorenkonto!\rVerlegen nicht möglich."));
        return false;
    }
    const QString matchCode = a("MatchCode").asString();
    return ERAendern(op, [&] {
        f("AdresseID").setValue(adresseNr);
        f("DebKredKonto").setValue(konto);
        f("MatchCode").setValue(matchCode);
    });
}

}  // namespace vx::accounting::payables
