/*
 * Carries out the document list's commands: setting a status, changing an invoice's kind, turning
 * delivery notes into invoices and passing an order on for delivery. The commands work on the
 * shared cursor TBelege and check the write right before they store anything or start a run. Plain
 * status changes go through belegStatusSpeichern and book nothing; booking is left to BelegBuchung
 * or the stock service. Dialogs, editor steps and the runner come in through dienste_, and links
 * that may be absent are tested before use.
 */
#include "documents/commands/BelegListeBefehle.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegSchalter.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/BelegKennung.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

namespace vx::documents {

namespace {

// A closed or empty list, or a record without a group, counts as no current document. isOpen is
// asked first, so the other two tests only reach an open table.
bool istLeer(db::Table& t) {
    return !t.isOpen() || t.isEmpty() || leer(t, "GruppeID");
}

int belegListeBefehleWert(db::Table& t, const char* name) {
    return feld(t, name).asInteger();
}

// Without loaded settings reservations count as off, and the edition switch turns them off
// whatever the setting says.
bool reservierung() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->Belege.ArtikelReservierung && !core::switches().EditionSorvanta;
}

}  // namespace

// edit() stands outside the try block because there is nothing to cancel when it throws. A failed
// post is cancelled and the exception passed on, so a caller's loop ends there.
void belegStatusSpeichern(db::Table& t, int status) {
    t.edit();
    try {
        feld(t, "Status").setValue(status);
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

BelegListeBefehle::BelegListeBefehle(TDatenModul& dm, BelegSchalter& schalter,
                                     ListenBefehleDienste dienste)
    : dm_(dm), schalter_(schalter), dienste_(std::move(dienste)) {}

bool BelegListeBefehle::schreibbar(int gruppe) const {
    return darfBelegSchreiben(gruppe);
}

void BelegListeBefehle::StatusGedrucktSetzen() {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t) || !schreibbar(belegListeBefehleWert(t, "GruppeID")))
        return;
    // Answering No does not call the command off; it limits the change to the current document.
    if (!ui::askYesNo(QStringLiteral("Alle gelisteten Belege?"))) {
        if (belegListeBefehleWert(t, "Status") < 2)
            belegStatusSpeichern(t, 2);
        return;
    }
    // The saved status may take a document out of an open-documents view.
    db::SnapshotWalk alle(t);
    // Only lower statuses are raised: 1 becomes 2, while 4 stays. A save that throws ends the walk
    // with the earlier documents already posted.
    while (alle.next())
        if (belegListeBefehleWert(t, "Status") < 2)
            belegStatusSpeichern(t, 2);
    t.last();
}

// A document that already has the status is turned away before the question, so nothing is asked
// or stored for it.
void BelegListeBefehle::SetStatusManuell(int status) {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t) || belegListeBefehleWert(t, "Status") == status ||
        !schreibbar(belegListeBefehleWert(t, "GruppeID")))
        return;
    if (!ui::askYesNo(QStringLiteral("Sind sie sicher, dass Sie den Status ändern wollen?\rEs "
                                     "finden keine Buchungen statt.")))
        return;
    belegStatusSpeichern(t, status);
}

// The choice numbers the two other invoice kinds in ascending order: from 4 it gives 5 or 6, from
// 5 it gives 4 or 6, from 6 it gives 4 or 5. Kinds outside 4 to 6 come back unchanged.
int BelegListeBefehle::neueBelegArt(int alt, int wahl) {
    switch (alt) {
        case 4:
            return 4 + wahl;
        case 5:
            return wahl == 1 ? 4 : 6;
        case 6:
            return wahl == 1 ? 4 : 5;
        default:
            return alt;
    }
}

// Only crossing the border between 4 and 5 moves stock: 4 to 6 gives mode 5 and 6 to 4 gives mode
// 6, while 5 to 6 stays on one side and gives 0.
int BelegListeBefehle::lagerModus(int alt, int neu, bool reservierung) {
    if (!reservierung || (alt < 5) == (neu < 5))
        return 0;
    return alt == 4 ? 5 : 6;
}

void BelegListeBefehle::BelegArtAendern() {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t))
        return;
    if (belegListeBefehleWert(t, "GruppeID") != 4) {
        ui::showInformation(QStringLiteral("Geändert werden können nur ungebuchte Rechnungen!"));
        return;
    }
    if (belegListeBefehleWert(t, "Status") >= 3) {
        ui::showError(QStringLiteral(
            "Belege mit einem höheren Status als \"gedruckt\" können nicht geändert werden!"));
        return;
    }
    if (!schreibbar(4) || !dienste_.belegArtWahl)
        return;
    const int alt = belegListeBefehleWert(t, "ArtID");
    const std::optional<int> wahl = dienste_.belegArtWahl(alt);
    if (!wahl)
        return;
    const int neu = neueBelegArt(alt, *wahl);
    const int modus = lagerModus(alt, neu, reservierung());
    // Tested before the record is edited, so a change that needs a stock movement is refused with
    // nothing written.
    if (modus && !dienste_.buchung.lager) {
        ui::showError(QStringLiteral("Die Lagerbuchung steht nicht zur Verfügung!"));
        return;
    }
    // Receives the marker character when the services name no place to keep it, as
    // ApplyBelegKennung needs a variable to write to.
    QChar zeichen;
    // The new kind and its reservations are stored together or not at all.
    db::Transaction ta(*dm_.database());
    t.edit();
    try {
        // Has to come before the marker, because ApplyBelegKennung reads ArtID back from the
        // record to choose the character.
        feld(t, "ArtID").setValue(neu);
        const QVariantList kennung =
            dm_.TAdressenLink->lookup(QStringLiteral("ID"), {belegListeBefehleWert(t, "AdresseID")},
                                      QStringLiteral("BelegKennungIDa"));
        // When the address is not found or has no marker string, the document keeps the marker it
        // had.
        if (!kennung.isEmpty() && !kennung.first().toString().isEmpty()) {
            if (dienste_.applyBelegKennung)
                dienste_.applyBelegKennung(kennung.first().toString());
            else
                ApplyBelegKennung(t, kennung.first().toString(),
                                  dienste_.kennungZeichen ? *dienste_.kennungZeichen : zeichen);
        }
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
    if (modus) {
        const BelegDaten b = belegDatenLesen(t);
        QString fehler;
        if (!dienste_.buchung.lager->MengeBuchen(b, modus, fehler)) {
            // The new kind is already posted here. The rollback takes it back, and the refresh
            // makes the list show the stored record again.
            ta.rollback();
            t.refresh();
            ui::showError(fehler);
            return;
        }
    }
    ta.commit();
}

void BelegListeBefehle::LieferscheinStatusAendern() {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t))
        return;
    const int status = belegListeBefehleWert(t, "Status");
    // Both ways write: the right is checked before any question.
    const bool gebucht = status == 4 || status == 5 || status == 6 || status == 19;
    // Covers just the two cases that can write. Other documents, such as a delivery note with
    // status 13, go on to the information text without needing the right.
    if (belegListeBefehleWert(t, "GruppeID") == 3 && (gebucht || status < 4) && !schreibbar(3))
        return;
    if (belegListeBefehleWert(t, "GruppeID") == 3 && gebucht) {
        BelegBuchung(dm_, dienste_.buchung).LieferscheinStatusAendern();
    } else if (belegListeBefehleWert(t, "GruppeID") == 3 && status < 4) {
        if (ui::askYesNo(QStringLiteral("Dieser Lieferschein wurde noch nicht gebucht.\rMöchten "
                                        "Sie diesen jetzt buchen und dabei den Status auswählen?")))
            BelegBuchung(dm_, dienste_.buchung).BelegBuchen(true);
    } else {
        ui::showInformation(
            QStringLiteral("Nur der Status für die weitere Verarbeitung gebuchter Lieferscheine "
                           "kann über diese Funktion geändert werden!"));
    }
}

// Does nothing unless the user ID is 1. Both questions must be answered in opposite ways, the
// first with Yes and the second with No.
void BelegListeBefehle::LieferscheineErledigt() {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t) || core::toolsGlobals().CurrentUserID != 1)
        return;
    if (belegListeBefehleWert(t, "GruppeID") != 3) {
        ui::showError(QStringLiteral("Dies sind keine Lieferscheine!"));
        return;
    }
    if (!schreibbar(3))
        return;
    if (!ui::askYesNo(
            QStringLiteral("Alle offenen Lieferscheine auf den Status \"erledigt\" setzen?")))
        return;
    // Yes means thinking again and ends the command; only No goes on.
    if (ui::askYesNo(QStringLiteral(
            "ACHTUNG: Diese Funktion führt keine Lagerbuchung durch!\rNicht nochmal anders "
            "überlegt?")))
        return;
    SchalterGuard schalter(schalter_);
    schalter->SummenAutomatik = false;
    schalter->AbbruchAbgleich = false;
    // Done notes leave the open-documents view: walk the documents listed at the start.
    db::SnapshotWalk alle(t);
    // Everything below 19 is raised, unbooked notes included: 1 and 13 become 19, while 19 and 20
    // stay.
    while (alle.next())
        if (belegListeBefehleWert(t, "Status") < 19)
            belegStatusSpeichern(t, 19);
}

// The copy view is required as well, since the run dereferences it for its reservation.
bool BelegListeBefehle::lieferscheineInRechnungenMoeglich() const {
    const batch::BatchRunner& runner = dienste_.runner ? *dienste_.runner : batch::runner();
    return dienste_.lfrInRechWahl && runner.isRegistered(kLieferscheineInRechnungenJob) &&
           dm_.belegCopyView();
}

void BelegListeBefehle::LieferscheineInRechnungen() {
    db::Table& t = *dm_.TBelege;
    if (!lieferscheineInRechnungenMoeglich())
        return;
    batch::BatchRunner& runner = dienste_.runner ? *dienste_.runner : batch::runner();
    if (runner.isBusy() || !schreibbar(3) || !schreibbar(4))
        return;
    // An empty list does not stop the run. The address is then 0, which as ParamID stands for all
    // addresses.
    const int adresse = istLeer(t) ? 0 : std::max(0, belegListeBefehleWert(t, "AdresseID"));
    const std::optional<LfrInRechWahl> wahl = dienste_.lfrInRechWahl(adresse);
    if (!wahl)
        return;
    {
        // Lock and reservation exist only inside this block, so both are gone before a message or
        // the editor appears. If either is refused, the command ends without a message.
        core::BookingLockGuard sperre(dm_.bookingLock(), kLieferscheineSperre);
        if (!sperre)
            return;
        core::BelegCopyReservation kopie(*dm_.belegCopyView(), *dm_.TBelegeLink);
        if (!kopie)
            return;
        runner.state().ParamID = wahl->nurAdresse ? adresse : 0;
        runner.state().JobVariante = wahl->sammel ? 1 : 0;
        if (!runner.SetAktion(kLieferscheineInRechnungenJob))
            return;
        runner.SetHeadline(QStringLiteral("Lieferscheine in Rechnungen übernehmen"));
        runner.Execute();
    }
    if (runner.state().JobOk && runner.state().Counter0 == 0) {
        // The text is put together to read "Sammelrechnung" or "Einzelrechnung".
        ui::showInformation(QStringLiteral("Kein Lieferschein zur Übernahme in ") +
                            (wahl->sammel ? QStringLiteral("Samm") : QStringLiteral("Einz")) +
                            QStringLiteral("elrechnung vorhanden!"));
        return;
    }
    // A list still inserting means the run left an invoice open. The editor takes over, and
    // neither the switch to the delivery notes nor the count follows.
    if (t.state() == db::State::Insert && dienste_.editorAufNeuerRechnung) {
        dienste_.editorAufNeuerRechnung();
        return;
    }
    if (dienste_.zuLieferscheinen)
        dienste_.zuLieferscheinen();
    ui::showInformation(QString::number(runner.state().Counter1) +
                        QStringLiteral(" Rechnungen erzeugt!"));
}

void BelegListeBefehle::AuftragVerarbeiten() {
    db::Table& t = *dm_.TBelege;
    if (istLeer(t))
        return;
    const int status = belegListeBefehleWert(t, "Status");
    if (status == 3 || status == 4) {
        if (schreibbar(belegListeBefehleWert(t, "GruppeID")) && dienste_.deliverAuftrag)
            dienste_.deliverAuftrag();
    } else if (status == 20) {
        // Tested before the general case above 3, which would otherwise report a cancelled order
        // as done.
        ui::showInformation(QStringLiteral("Dieser Auftrag wurde storniert!"));
    } else if (status > 3) {
        ui::showInformation(QStringLiteral("Dieser Auftrag ist bereits erledigt."));
    } else {
        ui::showInformation(
            QStringLiteral("Für die Verarbeitung müssen Sie den Auftrag erst aktivieren!"));
    }
}

}  // namespace vx::documents
