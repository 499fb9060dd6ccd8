/*
 * Settles the address of a new document after it was copied from another one.
 * BelegZusatzadresseKopieren looks for the source's row in TBelegAdressen; if there is one it is
 * swapped in or copied, otherwise a document of group 3 may get the street address in place of a
 * post-office box. TBelegAdressen is linked to TBelege through its master source, so the link has
 * to be off whenever a row of another document is searched. The routines write fields of the
 * current TBelege record but do not post it, so saving stays with the caller; rows of
 * TBelegAdressen are posted here.
 */
#include "document_editor/BelegZusatzadresse.h"

#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "documents/BelegRegeln.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QStringList>

namespace vx::beleg {

using documents::feld;
using documents::leer;

namespace {

// The address block both tables share; the contact fields differ by table and go apart.
const QStringList& blockFelder() {
    // Each name has to be a field of both TBelege and TBelegAdressen, because the copy below uses
    // it for reading and for writing.
    static const QStringList felder{
        QStringLiteral("AdresseID"), QStringLiteral("Matchcode"), QStringLiteral("EmpfangsCode"),
        QStringLiteral("Zeile1"),    QStringLiteral("Zeile2"),    QStringLiteral("Zeile3"),
        QStringLiteral("Zeile4"),    QStringLiteral("Zeile5"),    QStringLiteral("Zeile6"),
        QStringLiteral("LandIDa"),   QStringLiteral("LandText")};
    return felder;
}

// Works in either direction and overwrites the whole block, empty lines included. The target
// record must already be in edit or insert state; posting is left to the caller.
void belegZusatzadresseKopieren(db::Table& von, db::Table& nach) {
    for (const QString& name : blockFelder())
        nach.fieldByName(name).setValue(von.fieldByName(name).value());
}

// Takes the deviating-address cursor off its document for a scope and links it again.
class MasterGeloest {
public:
    // The old master source is saved in the initializer list, before the body clears it. The
    // destructor puts it back on every way out, early returns and exceptions included.
    explicit MasterGeloest(db::Table& t) : t_(t), master_(t.masterSource()) {
        t_.setMasterSource(nullptr);
    }
    ~MasterGeloest() { t_.setMasterSource(master_); }
    // A copy would link the table again at the end of its own life, while the first object still
    // counts on the link being off.
    MasterGeloest(const MasterGeloest&) = delete;
    MasterGeloest& operator=(const MasterGeloest&) = delete;

private:
    db::Table& t_;
    db::DataSource* master_;
};

// A hit also moves the cursor to the row, which the callers rely on when they read or copy it
// afterwards. Both key parts are needed, and the master link has to be off for documents other
// than the current one.
bool gefunden(db::Table& adressen, int gruppe, int id) {
    return adressen.locate(QStringLiteral("BelegGruppeID;BelegID"), {gruppe, id});
}

// The link is restored on return, so only the answer counts and not the cursor position. tauschen
// and uebernehmen therefore locate the row again.
bool vorhanden(db::Table& adressen, int gruppe, int id) {
    MasterGeloest los(adressen);
    return gefunden(adressen, gruppe, id);
}

// A failure can also come when the table is no longer in edit state, and then there is nothing to
// cancel.
void abbrechen(db::Table& t) {
    if (documents::bearbeitet(t))
        t.cancel();
}

// Whatever ends the dialog other than Yes counts as a refusal.
bool ja(ui::MessageKind kind, const QString& text) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

}  // namespace

void BelegZusatzadresse::BelegZusatzadresseKopieren(int quelleGruppe, int quelleId, bool Tauschen,
                                                    bool OhneFrage) {
    if (vorhanden(*dm_.TBelegAdressen, quelleGruppe, quelleId)) {
        if (Tauschen)
            tauschen(quelleGruppe, quelleId);
        else
            uebernehmen(quelleGruppe, quelleId, OhneFrage);
        return;
    }
    // The street address is offered only with a question, so OhneFrage rules it out altogether.
    if (!OhneFrage && feld(*dm_.TBelege, "GruppeID").asInteger() == 3)
        hausAnschrift();
}

// First saves the document's own address block as its deviating address, then loads the source's
// deviating address into the block. The order matters, since the second step overwrites what the
// first one saves. The source's row is only read.
void BelegZusatzadresse::tauschen(int quelleGruppe, int quelleId) {
    db::Table& beleg = *dm_.TBelege;
    db::Table& adressen = *dm_.TBelegAdressen;
    try {
        // The link is still on here, so the table shows just the rows of the current document;
        // empty means it has no deviating address yet.
        if (adressen.isEmpty())
            adressen.append();
        else
            adressen.edit();
        feld(adressen, "BelegGruppeID").setValue(feld(beleg, "GruppeID").value());
        feld(adressen, "BelegID").setValue(feld(beleg, "ID").value());
        belegZusatzadresseKopieren(beleg, adressen);
        // A field that is NULL in the document is skipped and leaves the row's field as it is.
        for (const char* name : {"ZusatzadressID", "AnprechpartnerID", "AnsprechpartnerZeile"}) {
            if (!feld(beleg, name).isNull())
                feld(adressen, name).setValue(feld(beleg, name).value());
        }
        adressen.post();

        // Released only after the post, because the search moves the cursor away from the row just
        // written. The guard lives inside the try block, so the link is back before the catch
        // handler runs.
        MasterGeloest los(adressen);
        if (!gefunden(adressen, quelleGruppe, quelleId)) {
            ui::showError(QStringLiteral("Fehler beim Übernehmen der Beleg-Zusatzadresse!"));
            return;
        }
        belegZusatzadresseKopieren(adressen, beleg);
        feld(beleg, "ZusatzadressID").setValue(feld(adressen, "ZusatzadressID").value());
        // Contact ID and contact line belong together: without an ID both become NULL, so no line
        // number stays behind without a person.
        const bool kontakt = !leer(adressen, "AnprechpartnerID");
        feld(beleg, "AnprechpartnerID")
            .setValue(kontakt ? feld(adressen, "AnprechpartnerID").value() : QVariant());
        feld(beleg, "AnsprechpartnerZeile")
            .setValue(kontakt ? feld(adressen, "AnsprechpartnerZeile").value() : QVariant());
    } catch (const db::DbError&) {
        abbrechen(adressen);
        ui::showError(QStringLiteral("Fehler beim Speichern der Belegadresse als Zusatzadresse!"));
        return;
    }
    // Runs after a successful swap only, because it removes the contact person that has just come
    // in with the source's address.
    KopftextLoeschen(false);
}

// Duplicates the source's row under the keys of the new document; the address block in TBelege
// stays untouched.
void BelegZusatzadresse::uebernehmen(int quelleGruppe, int quelleId, bool OhneFrage) {
    if (!OhneFrage && !ja(ui::MessageKind::Confirmation,
                          QStringLiteral("Der kopierte Beleg hat eine Zusatzadresse.\r"
                                         "Möchten Sie diese auch übernehmen?")))
        return;
    db::Table& beleg = *dm_.TBelege;
    db::Table& adressen = *dm_.TBelegAdressen;
    MasterGeloest los(adressen);
    const QVariant gruppe = feld(beleg, "GruppeID").value();
    const QVariant id = feld(beleg, "ID").value();
    // A document has at most one deviating address, so an existing row ends the copy before a
    // second one is made.
    if (gefunden(adressen, gruppe.toInt(), id.toInt())) {
        ui::showError(QStringLiteral("Zu der Belegnummer ") + id.toString() +
                      QStringLiteral(" existiert bereits eine Zusatzadresse!"));
        return;
    }
    // The copy works on the current record, so it may run only after the search has put the cursor
    // on the source's row.
    if (!gefunden(adressen, quelleGruppe, quelleId) || !core::CopyRecordAsNew(adressen)) {
        ui::showError(QStringLiteral("Fehler beim Übernehmen der Zusatzadresse!"));
        return;
    }
    try {
        feld(adressen, "BelegGruppeID").setValue(gruppe);
        feld(adressen, "BelegID").setValue(id);
        adressen.post();
    } catch (const db::DbError&) {
        abbrechen(adressen);
        ui::showError(QStringLiteral("Fehler beim Speichern der Zusatzadresse!"));
    }
}

void BelegZusatzadresse::hausAnschrift() {
    db::Table& beleg = *dm_.TBelege;
    // The search is case-sensitive and finds the word anywhere in the line, as in "Postfach 12
    // 34".
    const auto postfach = [&beleg](const char* zeile) {
        return feld(beleg, zeile).asString().contains(QStringLiteral("Postfach"));
    };
    // The street replaces the line that holds the box, never a filled line next to it.
    const char* zeile = postfach("Zeile5") ? "Zeile5" : postfach("Zeile4") ? "Zeile4" : nullptr;
    if (!zeile)
        return;
    // A table object of its own keeps the search from moving the cursor of the shared TAdressen.
    db::Table adressen(*dm_.database());
    adressen.setFolder(dm_.TAdressen->folder());
    adressen.setTableName(QStringLiteral("Adressen"));
    adressen.open();
    // Looked up before the question, so the user is not asked when there is no address to take the
    // street from.
    if (!adressen.locate(QStringLiteral("ID"), {feld(beleg, "AdresseID").value()}))
        return;
    if (!ja(ui::MessageKind::Warning,
            QStringLiteral("Der übernommene Beleg hat eine Postfach-Adresse!\r"
                           "Soll die Haus-Anschrift verwendet werden?")))
        return;
    feld(beleg, zeile).setValue(feld(adressen, "Strasse").asString());
    // Postal code and town are replaced along with the line, as a box can have another postal code
    // than the street.
    feld(beleg, "Zeile6")
        .setValue(
            QString(feld(adressen, "Plz").asString() + u' ' + feld(adressen, "Ort").asString()));
}

void BelegZusatzadresse::KopftextLoeschen(bool OhneFrage) {
    db::Table& beleg = *dm_.TBelege;
    // The kind the new document has, not the one a dialog offered earlier.
    const int gruppe = documents::BelegArtGruppe(feld(beleg, "ArtID").asInteger());
    if (gruppe != 4 && gruppe != 5 && gruppe != 9)
        return;
    const int zeile = feld(beleg, "AnsprechpartnerZeile").asInteger();
    // Only the six address lines can hold the contact person.
    if (leer(beleg, "AnprechpartnerID") || zeile < 1 || zeile > 6)
        return;
    if (zeile == 4) {
        feld(beleg, "Zeile4").setValue(feld(beleg, "Zeile5").value());
        feld(beleg, "Zeile5").clear();
    } else {
        feld(beleg, QStringLiteral("Zeile%1").arg(zeile)).clear();
    }
    // With the ID gone, a second call returns at the check above and cannot empty another line.
    feld(beleg, "AnprechpartnerID").clear();
    feld(beleg, "AnsprechpartnerZeile").clear();
    const core::MandantDatensatz mandant(*dm_.TMandanten, dm_.Mandant);
    if (!mandant.AutoanredeInText() || leer(beleg, "Kopftext"))
        return;
    // OhneFrage skips only this question; the contact person is removed without asking either way.
    if (OhneFrage ||
        ja(ui::MessageKind::Confirmation, QStringLiteral("Soll der Kopftext gelöscht werden!")))
        feld(beleg, "Kopftext").clear();
}

}  // namespace vx::beleg
