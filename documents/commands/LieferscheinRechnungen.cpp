/*
 * Turns delivery notes (group 3) into invoices (group 4), one per note or one per address, as a
 * runner job. The job body passes to Lauf, which walks the selected notes, opens an invoice
 * through the editor, copies the positions and closes it with totals, saving, marking the notes
 * and, if chosen, print and booking. JobOk is the common stop signal: a step that fails clears it
 * and the walk ends. The invoice being built is the open insert on the shared TBelege cursor, so
 * the order of the steps matters.
 */
#include "documents/commands/LieferscheinRechnungen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegStatusFelder.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/commands/DruckLaeufe.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>
#include <memory>

namespace vx::documents {

namespace {

// A second cursor on the same table with its own index, range and position, so a lookup does not
// disturb the shared one.
std::unique_ptr<db::Table> eigene(TDatenModul& dm, const db::Table& wie) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(wie.folder());
    t->setTableName(wie.tableName());
    t->open();
    return t;
}

// What a collective invoice takes from its first note and compares with every further one.
struct Merkmale {
    // The billing address, which may differ from the address of the note itself.
    int adresse = 0, zusatz = 0;
    // Kept as the stored value, since it is only compared for equality.
    QVariant zone;
    bool brutto = false, mwstfrei = false;
};

// The state of one run: the choices, the invoice being built and the notes it has taken so far. It
// keeps references to its arguments, so they have to outlive run().
class Lauf {
public:
    // The choices are fetched once here and stay fixed, so all invoices of a run are made the same
    // way.
    Lauf(batch::JobContext& job, TDatenModul& dm, DocumentModule& module, const LfrInRechDienste& d)
        : job_(job),
          dm_(dm),
          module_(module),
          d_(d),
          wahl_(d.wahl ? d.wahl() : LfrInRechWahl{}),
          belege_(*dm.TBelege) {}

    void run();

private:
    bool weiter() { return job_.jobOk(); }
    void stop() { job_.state().JobOk = false; }
    std::optional<db::Table::View> listeAbkoppeln();
    void beginnen(db::Table& note);
    QString ablehnung(db::Table& note);
    void positionenKopieren(int id);
    void schliessen();
    void drucken();
    void buchen();
    Merkmale rechnungsAdresse(db::Table& note);

    batch::JobContext& job_;
    TDatenModul& dm_;
    DocumentModule& module_;
    const LfrInRechDienste& d_;
    const LfrInRechWahl wahl_;
    db::Table& belege_;
    // True from a successful beginnen until schliessen: the invoice on belege_ can take notes.
    bool offen_ = false;
    // AdresseID of the open invoice; a note with another address closes it.
    int adresseFilter_ = -1;
    // Kept to find the invoice again after it was posted.
    int rechnung_ = 0;
    Merkmale merkmale_;
    // The notes whose positions are in the open invoice; closing marks exactly these as taken
    // over.
    QList<BelegSchluessel> noten_;
    // Empty while no invoice is being built, and throughout when the invoice is left for editing.
    std::optional<db::Transaction> ta_;
    // The reason a note was refused, shown only after the open invoice has been closed.
    QString bericht_;
};

void Lauf::run() {
    db::Table& copy = dm_.belegCopyView()->TBelegeCopy();
    // Notes for collective invoices wait in status 6, those for single ones in status 5.
    const int status = wahl_.sammel ? 6 : 5;
    // Above 0 it limits the run to one address: the range is then {3, 6, 1001} instead of {3, 6}.
    // The index thus goes by address within a status, which keeps the notes of one address
    // together for the collective invoice.
    const int filter = job_.state().ParamID;
    copy.setIndexName(QStringLiteral("StatusIdx"));
    if (filter > 0)
        copy.setRange({3, status, filter}, {3, status, filter});
    else
        copy.setRange({3, status}, {3, status});
    const int anzahl = int(copy.recordCount());
    job_.state().Counter0 = anzahl;
    job_.SetMaximum(anzahl);
    // Leaves before any view is changed; an empty selection is no failure.
    if (anzahl == 0)
        return;
    // Each invoice is totalled once when it is closed, and its copied rows are not checked one
    // by one.
    SchalterGuard schalter(module_.schalter());
    schalter->SummenAutomatik = false;
    schalter->PositionsPruefung = false;
    // positionenKopieren changes master, filter, index and range of this cursor; the guard gives
    // them back.
    const db::ViewGuard summe(*dm_.TBelegPosSumme);
    const db::Table::View liste = belege_.saveView();
    // The list may show any group or period, but the run has to find notes and invoices alike in
    // it.
    belege_.cancelRange();
    belege_.setFiltered(false);
    belege_.setIndexName(QString());
    try {
        // The notes of the start, each once: a marked note leaves the selection.
        db::SnapshotWalk alle(copy);
        while (weiter() && alle.next()) {
            const int adresse = feld(copy, "AdresseID").asInteger();
            // Notes of addresses 10, 10, 12 give two collective invoices, or three single ones.
            // Closing comes before the new note is looked at, because its print or booking may
            // stop the run.
            if (offen_ && (!wahl_.sammel || adresse != adresseFilter_))
                schliessen();
            // The walk holds the notes of the start, and one may have changed since. Such a note
            // ends the run instead of being skipped.
            if (feld(copy, "GruppeID").asInteger() != 3 ||
                feld(copy, "Status").asInteger() != status || (filter > 0 && adresse != filter))
                stop();
            if (!weiter())
                break;
            const int id = feld(copy, "ID").asInteger();
            if (!offen_) {
                beginnen(copy);
            } else if (const QString grund = ablehnung(copy); !grund.isEmpty()) {
                bericht_ = QStringLiteral("Der Lieferschein Nr. ") + QString::number(id) +
                           QLatin1Char(' ') + grund +
                           QStringLiteral("|und kann nicht zur Sammelrechnung hinzugefügt werden");
                // Ends the walk, but the invoice with the notes before this one is still closed
                // below.
                stop();
            } else {
                // Set from the second note on, so a collective run that finds one note for an
                // address makes an ordinary invoice.
                feld(belege_, "Sammelrechnung").setValue(true);
            }
            if (!weiter())
                break;
            if (!offen_) {
                stop();
                break;
            }
            job_.Step();
            positionenKopieren(id);
            // Listed only once its positions are copied, since the list decides which notes get
            // status 13.
            if (weiter())
                noten_.append({3, id});
        }
        // The last invoice has no following note that would close it.
        if (offen_)
            schliessen();
    } catch (...) {
        // Without a transaction the insert belongs to the editor and is not cancelled here.
        if (bearbeitet(belege_) && ta_)
            belege_.cancel();
        ta_.reset();
        if (belege_.state() != db::State::Insert)
            belege_.restoreView(liste);
        d_.editor->UebernahmeOffenLoeschen();
        throw;
    }
    if (!bericht_.isEmpty())
        core::ReportError(QStringLiteral("LfrInRech"), QStringLiteral("+Lfr"), bericht_);
    // The invoice left for editing stays where it is; else the list gets its view back.
    if (belege_.state() != db::State::Insert)
        belege_.restoreView(liste);
    d_.editor->UebernahmeOffenLoeschen();
}

Merkmale Lauf::rechnungsAdresse(db::Table& note) {
    Merkmale m;
    m.adresse = feld(note, "AdresseID").asInteger();
    m.zusatz = feld(note, "ZusatzadressID").asInteger();
    const std::unique_ptr<db::Table> adr = eigene(dm_, *dm_.TBelegAdressen);
    // An address entry of the note goes before its head: with address 10 in the head and 25 in the
    // entry, 25 counts, together with the entry's additional address. An entry without an address
    // is ignored.
    if (adr->findKey({3, feld(note, "ID").asInteger()}) && !leer(*adr, "AdresseID")) {
        m.adresse = feld(*adr, "AdresseID").asInteger();
        m.zusatz = feld(*adr, "ZusatzadressID").asInteger();
    }
    m.zone = feld(note, "FiBuZone").value();
    m.brutto = feld(note, "Bruttopreise").asBoolean();
    m.mwstfrei = feld(note, "MwStfrei").asBoolean();
    return m;
}

// Opens an invoice from its first note. Each failure stops the run and leaves offen_ false, so the
// caller copies no positions and closes nothing.
void Lauf::beginnen(db::Table& note) {
    const int id = feld(note, "ID").asInteger();
    // TakeOverBeleg gets no argument, so the list cursor has to stand on the note before the call.
    if (!belege_.locate(QStringLiteral("GruppeID;ID"), {3, id})) {
        stop();
        return;
    }
    merkmale_ = rechnungsAdresse(note);
    // A saved invoice and its notes' marks are stored together; the one left for editing is
    // saved by the editor.
    if (wahl_.ausfuehrung != LfrInRechWahl::Bearbeiten)
        ta_.emplace(*dm_.database());
    d_.editor->TakeOverBeleg();
    // The open insert is the sign that the takeover worked.
    if (belege_.state() != db::State::Insert) {
        ta_.reset();
        stop();
        return;
    }
    feld(belege_, "Belegdatum")
        .setValue(wahl_.datum.isValid() ? wahl_.datum : QDate::currentDate());
    if (!d_.editor->AssignBelegNummer()) {
        // The insert may already be cancelled when no number was given.
        if (bearbeitet(belege_))
            belege_.cancel();
        ta_.reset();
        stop();
        return;
    }
    d_.editor->BelegZusatzadresseKopieren(3, id);
    rechnung_ = feld(belege_, "ID").asInteger();
    adresseFilter_ = feld(belege_, "AdresseID").asInteger();
    // Only now are head, number and address complete, so only now may notes be added.
    offen_ = true;
    noten_.clear();
    ++job_.state().Counter1;
}

// Gives the first difference to the invoice's first note as part of a sentence, or an empty text
// when the note fits. The caller puts the note's number before it.
QString Lauf::ablehnung(db::Table& note) {
    const Merkmale m = rechnungsAdresse(note);
    if (m.zone != merkmale_.zone)
        return QStringLiteral("hat eine andere Fibu-Zone");
    if (m.brutto != merkmale_.brutto)
        return QStringLiteral("hat, im Gegensatz zum vorangegangenen, ") +
               (m.brutto ? QStringLiteral("Brutto") : QStringLiteral("Netto")) +
               QStringLiteral("-Preise");
    if (m.mwstfrei != merkmale_.mwstfrei)
        return QStringLiteral("ist, im Gegensatz zum vorangegangenen, ") +
               (m.mwstfrei ? QString() : QStringLiteral("nicht ")) +
               QStringLiteral("umsatzsteuerfrei");
    // The address is compared only for a note with an address entry of its own; the head's address
    // already matched when the walk kept the invoice open.
    const std::unique_ptr<db::Table> adr = eigene(dm_, *dm_.TBelegAdressen);
    if (adr->findKey({3, feld(note, "ID").asInteger()}) && !leer(*adr, "AdresseID") &&
        (m.adresse != merkmale_.adresse || m.zusatz != merkmale_.zusatz))
        return QStringLiteral("hat eine andere Rechnungsadresse");
    return {};
}

void Lauf::positionenKopieren(int id) {
    // CopyPosition gets no arguments either, so source and target are the data module's cursors,
    // not own ones.
    db::Table& quelle = *dm_.TBelegPosSumme;
    db::Table& ziel = *dm_.TBelegPositionen;
    // With the master link in place, the master and not the range below would decide which rows
    // show.
    quelle.setMasterSource(nullptr);
    // Elements are copied with their sets, whatever the cursor shows otherwise.
    quelle.setFiltered(false);
    quelle.setIndexName(QString());
    quelle.setRange({3, id}, {3, id});
    // The number the last plain position got in the invoice; 0 until there is one.
    int eltern = 0;
    for (quelle.first(); weiter() && !quelle.eof(); quelle.next()) {
        const QVariant id2 = feld(quelle, "ID2").value();
        // An ID2 above 0 marks an element of a set; blank and 0 both mean a plain position.
        const bool element = !id2.isNull() && id2.toInt() > 0;
        // An element goes under the number its parent got in the invoice.
        if (element && eltern > 0)
            feld(belege_, "LetzteID").setValue(eltern - 1);
        ziel.append();
        try {
            d_.editor->CopyPosition();
            // Set after the copy, so that a plain position ends with a blank ID2 even if the note
            // had 0 there.
            feld(ziel, "ID2").setValue(element ? id2 : QVariant());
            ziel.post();
        } catch (...) {
            if (bearbeitet(ziel))
                ziel.cancel();
            throw;
        }
        const int neu = feld(ziel, "ID").asInteger();
        // Elements do not become parents, so several in a row go under the same position.
        if (!element)
            eltern = neu;
        // Brings the counter back to the number really given, from which the next plain position
        // goes on. Elements count in Positionen too.
        feld(belege_, "LetzteID").setValue(neu);
        feld(belege_, "Positionen").setValue(feld(belege_, "Positionen").asInteger() + 1);
    }
}

void Lauf::schliessen() {
    // The totals link the position cursor to the invoice again.
    try {
        // Totals that fail end the run but not this closing: the steps below still follow for the
        // invoice at hand.
        if (!module_.summen().KalkBelegSumme(false, false, true))
            stop();
    } catch (const std::exception&) {
        stop();
    }
    offen_ = false;
    // Only one insert can be open on the cursor, so a run for editing ends with its first invoice.
    // The editor gets the notes, since they may be marked only once the invoice is saved.
    if (wahl_.ausfuehrung == LfrInRechWahl::Bearbeiten) {
        stop();
        d_.editor->LieferscheineVormerken(noten_);
        return;
    }
    try {
        // The marks follow the post and precede the commit, so a note that cannot be marked takes
        // the invoice back with it.
        belege_.post();
        LieferscheineUebernommen(dm_, module_, noten_);
        ta_->commit();
        ta_.reset();
    } catch (...) {
        // When the marking failed, the post is already through and there is no insert left to
        // cancel.
        if (bearbeitet(belege_))
            belege_.cancel();
        ta_.reset();
        throw;
    }
    // Print and booking work on the current row, and the post may have moved the cursor.
    if (!belege_.locate(QStringLiteral("GruppeID;ID"), {4, rechnung_})) {
        stop();
        return;
    }
    // Relies on the order of the choices: those from SpeichernDrucken on include the print, so
    // SpeichernDruckenBuchen prints as well.
    if (wahl_.ausfuehrung >= LfrInRechWahl::SpeichernDrucken)
        drucken();
    if (wahl_.ausfuehrung == LfrInRechWahl::SpeichernDruckenBuchen)
        buchen();
}

void Lauf::drucken() {
    if (d_.druckVorbereiten)
        d_.druckVorbereiten(feld(belege_, "AdresseID").asInteger());
    // A job that was to end after this invoice still ends, whatever the print gives.
    const bool weiterVorher = weiter();
    // Each early return below thus counts as a failed print without saying so itself.
    stop();
    db::Table& m = *dm_.TMandanten;
    const QString formular = feld(m, "Formular4").asString();
    const QString druck = feld(m, "Druck4").asString();
    if (formular.isEmpty()) {
        ui::showError(
            QStringLiteral("In den Einstellungen ist kein Formular für Rechnungen hinterlegt!"));
        return;
    }
    // The locate also makes the form the current one, which PrintCurrentForm then prints.
    if (!dm_.TFormulare->locate(QStringLiteral("IDa"), {formular})) {
        ui::showError(QStringLiteral("Formular  \"") + formular +
                      QStringLiteral("\" nicht gefunden!"));
        return;
    }
    if (druck.isEmpty()) {
        ui::showError(
            QStringLiteral("In den Einstellungen ist kein Druck für Rechnungen definiert!"));
        return;
    }
    if (!dm_.TDruck->locate(QStringLiteral("IDa"), {druck})) {
        ui::showError(QStringLiteral("Druckdefinition  \"") + druck +
                      QStringLiteral("\" nicht gefunden!"));
        return;
    }
    if (!d_.druck) {
        ui::showError(QStringLiteral("Der Druck steht nicht zur Verfügung!"));
        return;
    }
    // The checks are through; the loop needs JobOk set to run at all.
    job_.state().JobOk = true;
    const std::unique_ptr<db::Table> eintraege = eigene(dm_, *dm_.TDruckPositionen);
    eintraege->setIndexName(QStringLiteral("DruckIdx"));
    eintraege->setRange({druck}, {druck});
    // Prints on the slot of each active entry; the first print that fails ends the loop.
    for (eintraege->first(); weiter() && !eintraege->eof(); eintraege->next())
        if (d_.druck->IsDruckPositionActive(*eintraege))
            job_.state().JobOk =
                d_.druck->PrintCurrentForm(feld(*eintraege, "Drucker").asInteger(), 0);
    // Raised only when no print failed, because buchen takes status 2 as proof of the print.
    if (weiter())
        belegStatusSpeichern(belege_, 2);
    job_.state().JobOk = weiterVorher && weiter();
}

void Lauf::buchen() {
    // Booked only once printed: a failed print leaves the invoice for the user.
    if (feld(belege_, "Status").asInteger() != 2) {
        stop();
        return;
    }
    // Noted before the booking, which may move the list cursor.
    const int gruppe = feld(belege_, "GruppeID").asInteger();
    const int id = feld(belege_, "ID").asInteger();
    // The editor's booking: status, open item and turnover in their steps, and a refusal
    // shown with its text.
    BelegBuchung(dm_, module_.buchungsDienste()).BelegBuchen(false);
    // A fresh cursor reads the stored status. If it is still 2, the booking was refused, and the
    // run ends instead of going on to the next invoice.
    const std::unique_ptr<db::Table> t = eigene(dm_, belege_);
    if (!t->findKey({gruppe, id}) || feld(*t, "Status").asInteger() == 2)
        stop();
}

}  // namespace

// Marks notes as invoiced, in the caller's transaction if there is one. A note that is no longer
// there is passed over.
void LieferscheineUebernommen(TDatenModul& dm, DocumentModule& /*module*/,
                              const QList<BelegSchluessel>& noten) {
    const std::unique_ptr<db::Table> t = eigene(dm, *dm.TBelege);
    for (const auto& [gruppe, id] : noten) {
        if (!t->findKey({gruppe, id}))
            continue;
        t->edit();
        // Status 13 takes the note out of the selections 5 and 6, so a later run does not invoice
        // it again.
        feld(*t, "Status").setValue(13);
        // Works on the status just set, so it has to follow it and come before the post.
        statusGruppeSetzen(*t);
        t->post();
        // Comes after the post, so the positions are matched to the stored head.
        positionenKopfdatenAbgleichen(dm, *t);
    }
}

std::optional<QDate> lfrInRechDatumPruefen(const QString& text, const QDate& heute) {
    const std::optional<QDate> datum = core::TextToDate(text.trimmed(), 1);
    if (!datum || !datum->isValid()) {
        ui::showInformation(QStringLiteral("Geben Sie eine Datum für die Rechnungen ein!"));
        return std::nullopt;
    }
    // Counts in both directions: with 20 June as today, 7 June and 3 July pass, while 6 June and 4
    // July are asked about.
    if (std::abs(datum->daysTo(heute)) >= 14 &&
        !ui::askYesNo(QStringLiteral("Sind Sie sicher, dass das Datum ") +
                      datum->toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" richtig ist?")))
        return std::nullopt;
    return datum;
}

void CreateRechnungenFromLieferscheine(batch::JobContext& job, TDatenModul& dm,
                                       DocumentModule& module, const LfrInRechDienste& dienste) {
    // Lauf uses both without testing them again, so a run lacking either fails before it touches a
    // table.
    if (!dienste.editor || !dm.belegCopyView()) {
        job.state().JobOk = false;
        return;
    }
    Lauf(job, dm, module, dienste).run();
}

bool registerInvoicesFromNotesJob(batch::ActionRegistry& registry, TDatenModul& dm,
                                  DocumentModule& module,
                                  std::function<LfrInRechDienste()> dienste) {
    return registry.add(kLieferscheineInRechnungenJob, 5,
                        [&dm, &module, dienste = std::move(dienste)](batch::JobContext& job) {
                            // Fetched at each run, not at registration, and held here for the
                            // whole run because Lauf only refers to it. Without a source the empty
                            // links have no editor, and the job fails.
                            const LfrInRechDienste d = dienste ? dienste() : LfrInRechDienste{};
                            CreateRechnungenFromLieferscheine(job, dm, module, d);
                        }) == batch::ActionRegistry::Refusal::None;
}

// Has to be called before the data module or the document module goes away, since the registered
// job refers to both.
void removeInvoicesFromNotesJob(batch::ActionRegistry& registry) {
    registry.remove(kLieferscheineInRechnungenJob);
}

}  // namespace vx::documents
