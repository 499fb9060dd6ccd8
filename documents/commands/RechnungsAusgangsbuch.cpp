/*
 * Runs the outgoing-invoice journal as a chain of steps, where a refusal or failure at one step
 * ends the run. ausfuehren() switches TBelegeLink to the index by processing status, takes the
 * date from the dialog and stores it in bis_, which the later steps read. They then ask about open
 * documents, prepare the closed range, and print and book under one booking lock. The three jobs
 * go through laufen(), which hands them their parameter in the runner's state and reads the result
 * there.
 */
#include "documents/commands/RechnungsAusgangsbuch.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/FibuExportBefehle.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::documents {

namespace {

// Puts TBelegeLink back on its primary index without a range, and the list up to date.
class LinkZurueck {
public:
    // The list callback is kept by reference, so the function passed in must outlive this object;
    // a temporary would leave it dangling.
    LinkZurueck(db::Table& t, const std::function<void()>& liste) : t_(t), liste_(liste) {}
    ~LinkZurueck() {
        // The range was set on the index in use, so it is lifted before the index changes. The
        // list is refreshed last, when the table is back in its normal state.
        t_.cancelRange();
        t_.setIndexName(QString());
        if (liste_)
            liste_();
    }
    LinkZurueck(const LinkZurueck&) = delete;
    LinkZurueck& operator=(const LinkZurueck&) = delete;

private:
    db::Table& t_;
    const std::function<void()>& liste_;
};

QString datumText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// `bis` is held by reference and written during a run, so the caller's variable has to live longer
// than this object.
RechnungsAusgangsbuch::RechnungsAusgangsbuch(TDatenModul& dm, AusgangsbuchDienste dienste,
                                             QDate& bis)
    : dm_(dm), dienste_(std::move(dienste)), bis_(bis) {}

// The links zuBeleg and listeAktualisieren are not required here because they are tested where
// they are used. The preparation job is checked later, as interface kind 3 alone needs it.
bool RechnungsAusgangsbuch::moeglich() const {
    const batch::BatchRunner& r = dienste_.runner ? *dienste_.runner : batch::runner();
    return dienste_.datum && dienste_.formularWahl && dienste_.formularVorhanden &&
           r.isRegistered(kAusgangsbuchDrucken) && r.isRegistered(kAusgangsbuchBuchen);
}

bool RechnungsAusgangsbuch::laufen(int job, const QString& titel, qint32 param) {
    batch::BatchRunner& r = dienste_.runner ? *dienste_.runner : batch::runner();
    // When the runner does not accept the job, its state stays untouched and the caller sees the
    // same false as for a job that failed.
    if (!r.SetAktion(qint16(job)))
        return false;
    r.state().ParamID = param;
    r.SetHeadline(titel);
    r.Execute();
    return r.state().JobOk;
}

void RechnungsAusgangsbuch::ausfuehren() {
    batch::BatchRunner& r = dienste_.runner ? *dienste_.runner : batch::runner();
    // The order matters: SetLastMandant is called only when the links are complete and the runner
    // is idle. Groups 4 and 5 must both be writable, since the journal books both.
    if (!moeglich() || r.isBusy() || !core::SetLastMandant(dm_, false) || !darfBelegSchreiben(4) ||
        !darfBelegSchreiben(5))
        return;
    db::Table& link = *dm_.TBelegeLink;
    // Created before the index is switched, so every return below restores the table.
    const LinkZurueck zurueck(link, dienste_.listeAktualisieren);
    link.setIndexName(QStringLiteral("BearbeitungIdx"));
    const std::optional<AusgangsbuchWahl> wahl = dienste_.datum(bis_);
    if (!wahl || !wahl->bis.isValid())
        return;
    // Stored before the checks, so the date is offered again next time even if this run stops
    // early.
    bis_ = wahl->bis;
    if (wahl->offeneAnzeigen && !offeneBelegeErlaubt())
        return;
    if (!vorbereiten())
        return;
    druckenUndBuchen();
}

bool RechnungsAusgangsbuch::offeneBelegeErlaubt() {
    db::Table& link = *dm_.TBelegeLink;
    // Status 1 in groups 4 to 5, that is, invoices and credit notes still open. It needs the index
    // set in ausfuehren().
    link.setRange({1, 4}, {1, 5});
    int rechnungen = 0, gutschriften = 0;
    for (link.first(); !link.eof(); link.next()) {
        // The journal date itself counts: with bis_ 31.03., a document of 31.03. is counted and
        // one of 01.04. is not. A document without a date is passed over.
        if (feld(link, "Belegdatum").isNull() || feld(link, "Belegdatum").asDate() > bis_)
            continue;
        ++(feld(link, "GruppeID").asInteger() == 4 ? rechnungen : gutschriften);
    }
    // With nothing open the run continues without a question.
    return rechnungen + gutschriften == 0 ||
           ui::askYesNo(offeneBelegeFrage(rechnungen, gutschriften, bis_));
}

bool RechnungsAusgangsbuch::vorbereiten() {
    db::Table& link = *dm_.TBelegeLink;
    link.setRange({4, 4}, {4, 5});
    bool vorhanden = false;
    // next() still runs after a hit, so the cursor then stands one row further on; only the flag
    // may be used afterwards.
    for (link.first(); !link.eof() && !vorhanden; link.next())
        vorhanden = !feld(link, "Belegdatum").isNull() && feld(link, "Belegdatum").asDate() <= bis_;
    if (!vorhanden) {
        ui::showError(QStringLiteral("Kein Beleg bis ") + datumText(bis_) +
                      QStringLiteral(" für Ausgangsbuch vorhanden!"));
        return false;
    }
    if (feld(*dm_.TMandanten, "FiBuSchnittstelle").asInteger() != 3)
        return true;
    batch::BatchRunner& r = dienste_.runner ? *dienste_.runner : batch::runner();
    if (!r.isRegistered(kAusgangsbuchVorbereiten))
        return false;
    r.state().PresetMax = qint32(link.recordCount());
    // The date travels as a number of the form yyyyMMdd: 31.03.2024 becomes 20240331.
    if (laufen(kAusgangsbuchVorbereiten, QStringLiteral("Rechnungen && Gutschriften vorbereiten"),
               bis_.toString(QStringLiteral("yyyyMMdd")).toInt()))
        return true;
    // The job stops on the document that needs the user's attention.
    if (!link.isEmpty() && dienste_.zuBeleg)
        dienste_.zuBeleg(feld(link, "GruppeID").asInteger(), feld(link, "ID").asInteger());
    return false;
}

void RechnungsAusgangsbuch::druckenUndBuchen() {
    const std::optional<QString> formular =
        dienste_.formularWahl(kAusgangsbuchFormularTyp, QStringLiteral("RechAusBuch"));
    if (!formular)
        return;
    if (!dienste_.formularVorhanden(*formular)) {
        ui::showError(QStringLiteral("Formular ") + *formular + QStringLiteral(" nicht gefunden!"));
        return;
    }
    // Taken after the form is settled, so the lock is not held while that dialog is open. It then
    // covers printing and booking together until the method returns.
    core::BookingLockGuard sperre(dm_.bookingLock(), kAusgangsbuchSperre);
    if (!sperre)
        return;
    // Starting with No makes the loop print at least once. The answer No prints again, while a
    // failed print job counts as Cancel and ends the run before anything is booked.
    ui::DialogResult druck = ui::DialogResult::No;
    while (druck == ui::DialogResult::No) {
        druck = laufen(kAusgangsbuchDrucken, QStringLiteral("Rechnungsausgangsbuch drucken"))
                    ? ui::askYesNoCancel(QStringLiteral(
                          "Ist der Druck des Rechnungs-Ausgangsbuches in Ordnung?\rWählen Sie "
                          "\"Nein\" um den Druck zu wiederholen."))
                    : ui::DialogResult::Cancel;
    }
    if (druck != ui::DialogResult::Yes)
        return;
    const qint32 bisParam = bis_.toString(QStringLiteral("yyyyMMdd")).toInt();
    // A retry repeats the booking alone, with the same date and under the same lock; the printout
    // already confirmed stays the valid one.
    while (!laufen(kAusgangsbuchBuchen, QStringLiteral("Rechnungsausgangsbuch buchen"), bisParam)) {
        ui::MessageRequest frage;
        frage.kind = ui::MessageKind::Error;
        frage.text = QStringLiteral(
            "Fehler bei Buchung des Rechnungsausgangs!\rUrsächlich kann ein Benutzer sein, der "
            "einen zu buchenden Beleg gerade bearbeitet.\rErneut versuchen?");
        frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        // Any answer other than Yes gives up, including a closed dialog.
        if (ui::dialogs().message(frage) != ui::DialogResult::Yes) {
            ui::showInformation(QStringLiteral(
                "Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem Beleg beginnen, "
                "der nicht gebucht werden konnte. Verwenden sie in jedem Fall den ersten "
                "Ausdruck!"));
            return;
        }
    }
    ui::showInformation(QStringLiteral("Rechnungsausgang erfolgreich gebucht!"));
}

}  // namespace vx::documents
