/*
 * Sets the release state and the releaser of a payable and lists the employees who can be chosen
 * for it. Both changes check the rights first and then save through ERAendern, which turns a
 * refused or failed save into false.
 */
#include "accounting/payables/ERFreigabe.h"

#include "accounting/payables/ERSpeichern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::payables {

bool SetFreigabe(TDatenModul& dm, db::Table& op, FreigabeModus modus, FreigabeAktion aktion) {
    const bool wiedervorlage = modus == FreigabeModus::Wiedervorlage;
    // The follow-up right is enough only for closing a follow-up; refusing needs the release right
    // in either mode. The right is checked before the question is asked.
    if (op.isEmpty() ||
        !ERFreigabeErlaubt(dm, wiedervorlage && aktion == FreigabeAktion::Freigeben))
        return false;
    if (aktion == FreigabeAktion::Ablehnen &&
        !ui::askYesNo(QStringLiteral("Die vorliegende Eingangs-Rechnung wirklich zurückweisen?")))
        return false;
    // Read before saving, because the new code takes the record out of the list's range and the
    // search below needs the old place.
    const int id = op.fieldByName(QStringLiteral("ID")).asInteger();
    const bool ok = ERAendern(op, [&] {
        db::Field& freigabe = op.fieldByName(QStringLiteral("Freigabe"));
        if (aktion == FreigabeAktion::Ablehnen)
            freigabe.setValue(2);
        else if (!wiedervorlage && op.fieldByName(QStringLiteral("Wiedervorlage")).asInteger() == 1)
            freigabe.setValue(int(FreigabeModus::Wiedervorlage));
        else
            freigabe.clear();
        op.fieldByName(QStringLiteral("FreigabeBenutzerID"))
            .setValue(core::toolsGlobals().CurrentUserID);
    });
    if (ok)
        // The saved payable has left the list; the one after it is current.
        op.findNearest({QStringLiteral("V"), int(modus), id});
    return ok;
}

std::vector<FreigabeMitarbeiterEintrag> FreigabeMitarbeiterListe(TDatenModul& dm) {
    std::vector<FreigabeMitarbeiterEintrag> liste;
    if (dm.TBenutzer) {
        // A cursor of its own keeps the index and position of TBenutzer untouched.
        db::Table b(*dm.database());
        b.setFolder(dm.TBenutzer->folder());
        b.setTableName(dm.TBenutzer->tableName());
        b.open();
        b.setIndexName(QStringLiteral("NameIdx"));
        const int mandant = core::toolsGlobals().CurrentMandantID;
        for (b.first(); !b.eof(); b.next()) {
            const auto f = [&b](const char* name) -> db::Field& {
                return b.fieldByName(QString::fromLatin1(name));
            };
            if (!f("Aktiv").asBoolean() || f("ERFreigabe").asInteger() != 1 ||
                (f("MandantID").asInteger() != mandant && !f("DarfMandantWechseln").asBoolean()))
                continue;
            liste.push_back(
                {f("ID").asInteger(), f("Name").asString().replace(u'&', QStringLiteral("&&"))});
        }
    }
    if (liste.empty())
        ui::showError(
            QStringLiteral("Kein aktiver Mitarbeiter hat die Berechtigung zur Freigabe "
                           "von Eingangsrechnungen!"));
    return liste;
}

bool FreigabeMitarbeiter(TDatenModul& dm, db::Table& op, int id) {
    if (op.isEmpty() || !ERFreigabeErlaubt(dm, false))
        return false;
    return ERAendern(op, [&] {
        db::Field& f = op.fieldByName(QStringLiteral("FreigabeBenutzerID"));
        // Nobody is stored as an empty field, not as 0.
        if (id < 1)
            f.clear();
        else
            f.setValue(id);
    });
}

}  // namespace vx::accounting::payables
