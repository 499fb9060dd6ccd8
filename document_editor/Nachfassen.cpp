/*
 * Connects the current document with the calendar: it reads the keys from the head table, settles
 * which follow-up task is meant and passes plain ids to the calendar, which does the showing.
 * Opening a follow-up runs through a chain of early returns, and the dialog is shown only when a
 * task of the current document has been found. The calendar pointer is tested before each use,
 * because without a calendar these calls do nothing.
 */
#include "document_editor/Nachfassen.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::feld;

namespace {

// A task linked to a document carries the document's record kind.
constexpr int kBelegSatz = 30;
constexpr int kNachfassArt = 4;

}  // namespace

Nachfassen::Nachfassen(Kontext& kontext) : k_(kontext) {}

// Reads the current head row without checking it, so callers must first make sure that TBelege is
// open and not empty.
TerminBereich Nachfassen::bereich() {
    db::Table& b = k_.TBelege;
    TerminBereich r;
    // The client id is filled in only under this switch; otherwise the range keeps its default.
    if (core::switches().TermineGlobal)
        r.mandantId = k_.dm().Mandant.ID;
    r.gruppeId = feld(b, "GruppeID").asInteger();
    r.belegId = feld(b, "ID").asInteger();
    return r;
}

void Nachfassen::AngebotNachfassen() {
    if (!kalender)
        return;
    // A dialog already on screen is only brought forward. Its task is not looked up again, even if
    // the head has moved to another document.
    if (kalender->nachfassenVorhanden() && kalender->nachfassenSichtbar()) {
        kalender->nachfassenNachVorn();
        return;
    }
    db::Table& b = k_.TBelege;
    TDatenModul& dm = k_.dm();
    // The head must be in browse state, so a document still being edited or inserted cannot be
    // followed up.
    if (!b.isOpen() || b.isEmpty() || b.state() != db::State::Browse || NachfassAufgabeID <= 0 ||
        !dm.TAufgaben)
        return;
    // A second table object on the same stored table does the searching, so the index change and
    // cursor moves below do not disturb dm.TAufgaben.
    db::Table aufgaben(*dm.database());
    aufgaben.setFolder(dm.TAufgaben->folder());
    aufgaben.setTableName(dm.TAufgaben->tableName());
    aufgaben.open();
    if (!aufgaben.findKey({NachfassAufgabeID}))
        return;
    // The client's settings are needed only to create the dialog. One that exists but is hidden is
    // reused with the type and days it was created with.
    if (!kalender->nachfassenVorhanden()) {
        if (!core::SetLastMandant(dm, false))
            return;
        db::Table& m = *dm.TMandanten;
        const QString art = feld(m, "AngebotTerminIDa").asString();
        if (art.isEmpty()) {
            ui::showError(
                QStringLiteral("In den Einstellungen zum Mandanten muss unter Belege-2 "
                               "eine Termin-Art für das Nachfassen hinterlegt sein!"));
            return;
        }
        // An empty day count is handed on as nullopt, which keeps it apart from a stored 0.
        const db::Field& tage = feld(m, "AngebotTerminTage");
        kalender->nachfassenErzeugen(
            tage.isNull() ? std::nullopt : std::optional<int>(tage.asInteger()), art);
    }
    const TerminBereich r = bereich();
    // LinkID alone does not identify a document; group and id must both match.
    if (feld(aufgaben, "LinkGruppeID").asInteger() != r.gruppeId ||
        feld(aufgaben, "LinkID").asInteger() != r.belegId) {
        ui::showWarning(
            QStringLiteral("Dies ist nicht das Angebot, welches Sie nachfassen wollten!"));
        // The document's own follow-up task, if it has one.
        const QVariantList schluessel{dm.Mandant.ID, kBelegSatz, r.belegId, QStringLiteral("X"),
                                      r.gruppeId};
        // Tests the same five values as the search key. findNearest may stop on a later key, so
        // each row has to prove that it still belongs to this document.
        const auto gehoert = [&] {
            return feld(aufgaben, "MandantID").asInteger() == dm.Mandant.ID &&
                   feld(aufgaben, "LinkTable").asInteger() == kBelegSatz &&
                   feld(aufgaben, "LinkID").asInteger() == r.belegId &&
                   feld(aufgaben, "LinkIDa").asString() == u"X" &&
                   feld(aufgaben, "LinkGruppeID").asInteger() == r.gruppeId;
        };
        // The index must be chosen before findNearest, because the key values are matched to its
        // fields in order.
        aufgaben.setIndexName(QStringLiteral("LinkIdx"));
        aufgaben.findNearest(schluessel);
        // Walks this document's tasks until one of type 4 turns up. With types 1, 3 and 4 it stops
        // on the third row; with 1 and 3 only, it runs on to a foreign row or the end.
        while (!aufgaben.eof() && gehoert() && feld(aufgaben, "Art").asInteger() != kNachfassArt)
            aufgaben.next();
        // If the row still belongs to the document here, the loop can only have stopped because
        // the type matched.
        if (aufgaben.isEmpty() || aufgaben.eof() || !gehoert()) {
            ui::showError(QStringLiteral("Zum aktiven Angebot liegt keine Nachfass-Aufgabe vor!"));
            return;
        }
    }
    // The id comes from the row the cursor is on now, which may differ from NachfassAufgabeID
    // after the search above.
    kalender->nachfassenZeigen(r, feld(aufgaben, "ID").asInteger(),
                               feld(aufgaben, "StatusGruppe").asInteger() == 2);
}

// The return value tells the caller whether a dialog was really closed; a hidden one counts as
// none.
bool Nachfassen::nachfassenSchliessen() {
    if (!kalender || !kalender->nachfassenVorhanden() || !kalender->nachfassenSichtbar())
        return false;
    kalender->nachfassenSchliessen();
    return true;
}

void Nachfassen::BelegTermineZeigen() {
    db::Table& b = k_.TBelege;
    if (!kalender || !b.isOpen() || b.isEmpty())
        return;
    BelegTerminKontext kontext;
    kontext.adresseId = feld(b, "AdresseID").asInteger();
    // The document's field keeps the spelling of the stored tables.
    kontext.ansprechpartnerId = feld(b, "AnprechpartnerID").asInteger();
    kontext.belegId = feld(b, "ID").asInteger();
    kontext.gruppeId = feld(b, "GruppeID").asInteger();
    kalender->termineZeigen(bereich(), kontext);
}

}  // namespace vx::beleg
