/*
 * Supplies the texts of the invoice-copy dialog, finds out whether other clients use the same
 * addresses, and writes the old setting back when the user withdraws the change. adressenGeteilt
 * moves the cursor it is given, while rechnungskopieZuruecknehmen writes to the record its cursor
 * stands on, so the two must not simply be called in turn on one cursor.
 */
#include "shell/einstellungen/Rechnungskopie.h"

#include "core/clientsettings/MandantAbleitungen.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"

namespace vx::shell {

QString rechnungskopieHinweis(bool generellKopie) {
    return QStringLiteral("Sie haben gewählt, dass künftig ") +
           (generellKopie ? QStringLiteral("generell eine Rechnungskopie erstellt wird.")
                          : QStringLiteral("keine Rechnungskopien erstellt werden."));
}

QString rechnungskopieErsteWahlZusatz(bool generellKopie) {
    return generellKopie ? QStringLiteral("die schon zuvor eine Kopie erhalten haben.")
                         : QStringLiteral("deren Kopie schon zuvor unterdrückt wurde.");
}

namespace {

// Resolves which client's addresses the current record works with, from its sharing fields; the
// cursor must already stand on that record.
int adressMandantVon(db::Table& t) {
    core::MandantTeilungsDaten d;
    d.ID = t.fieldByName(QStringLiteral("ID")).asInteger();
    d.EigeneDatenbank = t.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
    d.EigeneAdressen = t.fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
    d.EigeneArtikel = t.fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
    d.HauptMandantID = t.fieldByName(QStringLiteral("HauptMandantID")).value();
    return core::mandantTeilung(d).AdressMandantID;
}

}  // namespace

bool adressenGeteilt(db::Table& mandanten, int mandantId) {
    if (!mandanten.locate(QStringLiteral("ID"), {mandantId}))
        return false;
    // Taken before the loop, which moves the cursor away from this client.
    const int eigene = adressMandantVon(mandanten);
    for (mandanten.first(); !mandanten.eof(); mandanten.next()) {
        const int id = mandanten.fieldByName(QStringLiteral("ID")).asInteger();
        // The client itself must be left out, as it would match its own result and make every
        // client look shared.
        if (id <= 0 || id == mandantId)
            continue;
        // Comparing the resolved clients also finds two that share through a third: if 2 and 3
        // both resolve to 1, each counts as sharing with the other.
        if (adressMandantVon(mandanten) == eigene)
            return true;
    }
    return false;
}

bool auswahlUmkehrenErlaubt(bool geteilt) {
    return !geteilt;
}

bool rechnungskopieZuruecknehmen(db::Table& mandanten, bool alterWert,
                                 const std::function<bool()>& laden,
                                 const std::function<void()>& beenden) {
    // Read before the attempt, so that the error report can name the client.
    const int id = mandanten.fieldByName(QStringLiteral("ID")).asInteger();
    try {
        mandanten.edit();
        mandanten.fieldByName(QStringLiteral("RechnungsKopie")).setAsBoolean(alterWert);
        mandanten.post();
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        core::ReportError(QStringLiteral("Einstellung.Mandant"), QString::number(id),
                          (dbe ? dbe->message() : QString::fromUtf8(e.what())) +
                              QStringLiteral("|Änderung Rechnungskopie revidieren."));
        // Cancels only an edit that is really open; if edit() itself failed, there may be nothing
        // to cancel.
        if (mandanten.state() == db::State::Edit || mandanten.state() == db::State::Insert)
            mandanten.cancel();
        return false;
    }
    // Runs only after a successful save. Without a laden hook nothing is reloaded and beenden is
    // not called. The result is true even when loading fails, because the setting has been stored
    // by then.
    if (laden && !laden() && beenden)
        beenden();
    return true;
}

}  // namespace vx::shell
