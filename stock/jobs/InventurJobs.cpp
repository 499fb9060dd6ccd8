/*
 * Takes the counted quantities of articles and batches through a stock-taking: empties the counts,
 * books them as stock, then marks and deactivates used-up batches. The jobs share one walk over a
 * table, which counts the changed records and turns an exception into a stopped job, so a job goes
 * by jobOk() after it. InventurGebucht links resetting and booking: booking passes over records
 * that carry it, and resetting clears it where a new count was entered. Booking alone runs under
 * the booking lock and in one transaction, and there BestandsNeuBuchung adds the later documents
 * to the fresh counts.
 */
#include "stock/jobs/InventurJobs.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessagesAfterwards.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/jobs/BestandsNeuBuchung.h"

#include <QDate>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace vx::stock {

using documents::feld;

namespace {

constexpr int kSperreInventur = 4;

// Opens a second cursor on the same table, so that a walk does not move the record position of the
// data module's own one. Handlers are not taken over; whoever needs one sets it, as losCursor does
// with beforePost.
std::unique_ptr<db::Table> inventurCursor(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

// The batches keep the rules the batch list saves them with.
std::unique_ptr<db::Table> losCursor(TDatenModul& dm) {
    auto t = inventurCursor(dm, *dm.TArtikelLose);
    t->beforePost = dm.TArtikelLose->beforePost;
    return t;
}

// A refused post would leave the record in edit mode, so the edit is cancelled first; the
// exception then goes on to the walk or to Buchen, which stop the job.
void inventurSpeichern(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

// Has to be true before losCursor is called, which dereferences TArtikelLose without a test of its
// own.
bool loseInGebrauch(TDatenModul& dm) {
    return core::switches().System.ArtikelLose && dm.TArtikelLose;
}

// Walks every record of `t` while the job may go on; `schritt` edits and saves what it changes
// and says whether it did. A failure is reported under `routine` with `zusatz` and stops.
void durchlaufen(batch::JobContext& job, db::Table& t, const QString& routine,
                 const QString& zusatz, const std::function<bool(db::Table&)>& schritt) {
    // A range left on the cursor would hide records from both the walk and the progress maximum.
    t.cancelRange();
    job.SetMaximum(int(t.recordCount()));
    job.SetPosition(0);
    try {
        // The job's state is asked before each record, so an abort takes effect between two
        // records and never in the middle of an edit.
        for (t.first(); !t.eof() && job.jobOk(); t.next()) {
            job.Step();
            if (schritt(t))
                ++job.state().Counter1;
        }
    } catch (const std::exception& e) {
        // The exception ends here and only JobOk carries the failure on; a caller with a further
        // step has to ask jobOk() before starting it.
        core::ReportError(routine, QString(), QString::fromUtf8(e.what()) + zusatz);
        job.state().JobOk = false;
    }
}

// Empties the count of a record; one already booked and not counted again stays as it is.
bool zaehlungLeeren(db::Table& t) {
    // Read before the field is cleared, because it is also the result: a record without a count
    // and not yet booked is saved too, but does not raise Counter1.
    const bool gezaehlt = !feld(t, "InventurBestandNeu").isNull();
    if (feld(t, "InventurGebucht").asBoolean() && !gezaehlt)
        return false;
    t.edit();
    feld(t, "InventurBestandNeu").clear();
    feld(t, "InventurGebucht").setValue(false);
    inventurSpeichern(t);
    return gezaehlt;
}

}  // namespace

InventurJobs::InventurJobs(TDatenModul& dm, BestandsNeuBuchung& neuBuchung)
    : dm_(dm), neuBuchung_(neuBuchung) {}

void InventurJobs::Zuruecksetzen(batch::JobContext& job) {
    job.state().ConfirmAbort = true;
    const int param = job.state().ParamID;
    // Any value other than 1 or 2 becomes -1, which passes both conditions below: under 2 for the
    // articles, not 1 for the batches.
    const int variante = param == 1 || param == 2 ? param : -1;
    const bool lose = loseInGebrauch(dm_);
    if (variante > 0)
        job.SetHeadline(QStringLiteral("Inventur-Bestände zurücksetzen"));
    const QString routine = QStringLiteral("ArtikelInventur.Vorbereiten");
    if (variante < 2) {
        if (variante == -1)
            job.SetHeadline(lose ? QStringLiteral("Schritt 1/2: Artikel vorbereiten (einmaliger "
                                                  "Vorgang)")
                                 : QStringLiteral("Artikel vorbereiten (einmaliger Vorgang)"));
        // In multi-warehouse mode the places carry the stock.
        if (!core::switches().System.MultiLager) {
            const auto artikel = inventurCursor(dm_, *dm_.TArtikel);
            durchlaufen(job, *artikel, routine,
                        QStringLiteral("|Fehler beim Zurücksetzen der Artikel-Inventurbestände"),
                        zaehlungLeeren);
        }
    }
    // No transaction spans the two steps: after a stop the batches are left out, while articles
    // already saved stay reset.
    if (job.jobOk() && lose && variante != 1) {
        if (variante == -1)
            job.SetHeadline(QStringLiteral("Schritt 2/2: Los-Artikel vorbereiten"));
        const auto t = losCursor(dm_);
        durchlaufen(job, *t, routine,
                    QStringLiteral("|Fehler beim Zurücksetzen der Losartikel-Inventurbestände"),
                    zaehlungLeeren);
    }
}

void InventurJobs::Buchen(batch::JobContext& job) {
    job.state().ConfirmAbort = true;
    const bool lose = loseInGebrauch(dm_);
    job.state().ShowRest = !lose;
    const int leer = job.state().ParamID;
    const auto abbruch = [&job] {
        job.AddLine(QStringLiteral("Abbruch nach Fehler!"));
        job.state().JobOk = false;
    };
    // No booking falls between the counts and the re-booking after them.
    core::BookingLockGuard sperre(dm_.bookingLock(), kSperreInventur);
    if (!sperre) {
        abbruch();
        return;
    }
    // The stock-taking date the booking has just stored with the client.
    {
        // Read through a fresh cursor, since the date in dm_.Mandant may be older than the stored
        // one; if the client's record is not found, the date in memory stays.
        const auto m = inventurCursor(dm_, *dm_.TMandanten);
        if (m->locate(QStringLiteral("ID"), {dm_.Mandant.ID}))
            dm_.Mandant.InventurDatum = feld(*m, "InventurDatum").asDate();
    }
    // Documents after the date are booked again onto the counts; place rows and batches have no
    // such re-booking, so there the counts are booked alone.
    const bool nachbuchen = !lose && !core::switches().System.MultiLager;
    // Batches and re-booking exclude each other, so there are at most two steps: 2 with batches, 1
    // + 1 with re-booking, and 1 in multi-warehouse mode without batches, where the caption drops
    // its step prefix.
    const int schritte = (lose ? 2 : 1) + (nachbuchen ? 1 : 0);
    const auto kopf = [schritte](int schritt, const QString& text) {
        return schritte == 1 ? text
                             : QStringLiteral("Schritt %1/%2: ").arg(schritt).arg(schritte) + text;
    };
    try {
        // Declared before the transaction and therefore destroyed after it.
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        job.SetHeadline(kopf(1, lose ? QStringLiteral("Inventur buchen (Artikel)")
                                     : QStringLiteral("Inventur buchen")));
        const auto artikel = inventurCursor(dm_, *dm_.TArtikel);
        std::set<QString> gebucht;
        durchlaufen(job, *artikel, QStringLiteral("ArtikelInventur.BeständeBuchen"),
                    QStringLiteral("|Fehler beim Buchen der Artikel-Inventurbestände"),
                    [&](db::Table& t) {
                        // An article booked earlier keeps its stock, so a second run does not put
                        // an old count over movements made since.
                        if (feld(t, "InventurGebucht").asBoolean())
                            return false;
                        t.edit();
                        if (ArtikelTypBuchtLager(feld(t, "ArtikelTyp").asInteger())) {
                            // A count of 0 is a count; only an empty field means uncounted. With
                            // stock 10, a count of 7 gives 7; without a count, ParamID 0 keeps 10
                            // and ParamID 1 empties the stock.
                            const db::Field& neu = feld(t, "InventurBestandNeu");
                            if (!neu.isNull())
                                feld(t, "Bestand").setValue(neu.asFloat());
                            else if (leer > 0)
                                feld(t, "Bestand").clear();
                            // Copied only after Bestand is settled, so that both start equal
                            // before the later documents are booked.
                            feld(t, "InventurBestand").setValue(feld(t, "Bestand").asFloat());
                        }
                        // Set for article types without stock as well, so that they too are passed
                        // over next time.
                        feld(t, "InventurGebucht").setValue(true);
                        inventurSpeichern(t);
                        gebucht.insert(feld(t, "IDa").asString());
                        return true;
                    });
        if (job.jobOk() && lose) {
            job.SetHeadline(kopf(2, QStringLiteral("Inventur buchen (Los-Artikel)")));
            const auto t = losCursor(dm_);
            durchlaufen(job, *t, QStringLiteral("ArtikelInventur.BeständeBuchen"),
                        QStringLiteral("|Fehler beim Buchen der Losartikel-Inventurbestände"),
                        [leer](db::Table& los) {
                            if (feld(los, "InventurGebucht").asBoolean())
                                return false;
                            los.edit();
                            feld(los, "InventurMenge").setValue(feld(los, "Menge").value());
                            db::Field& frei = feld(los, "MengeFrei");
                            const db::Field& neu = feld(los, "InventurBestandNeu");
                            if (!neu.isNull())
                                frei.setValue(neu.asFloat());
                            else if (leer == 2 || (leer == 1 && frei.asFloat() < 0.001))
                                frei.clear();
                            feld(los, "InventurBestand").setValue(frei.value());
                            feld(los, "InventurGebucht").setValue(true);
                            inventurSpeichern(los);
                            return true;
                        });
        }
        if (job.jobOk() && nachbuchen && !gebucht.empty()) {
            // Only the counts booked now take the later documents; the others keep theirs.
            struct Stand {
                QVariant bestand, inventur;
            };
            // The re-booking is not told which articles were booked now, so it can change the
            // others too. Both quantities of those are kept here and put back afterwards;
            // otherwise an article booked in an earlier run would take the same later documents a
            // second time.
            std::map<QString, Stand> andere;
            for (artikel->first(); !artikel->eof(); artikel->next()) {
                const QString ida = feld(*artikel, "IDa").asString();
                if (!gebucht.count(ida))
                    andere[ida] = {feld(*artikel, "Bestand").value(),
                                   feld(*artikel, "InventurBestand").value()};
            }
            // With ParamID 0 an uncounted article kept today's stock, which already contains the
            // later documents; they must then change its stock-taking value instead.
            if (neuBuchung_.BelegeNachInventurBuchen(job, leer == 0, schritte, schritte)) {
                // The re-booking writes past this cursor, so the records are read anew before they
                // are compared.
                artikel->refresh();
                for (const auto& [ida, stand] : andere) {
                    if (!artikel->findKey({ida}))
                        continue;
                    // Articles the re-booking did not touch are not written again.
                    if (feld(*artikel, "Bestand").value() == stand.bestand &&
                        feld(*artikel, "InventurBestand").value() == stand.inventur)
                        continue;
                    artikel->edit();
                    feld(*artikel, "Bestand").setValue(stand.bestand);
                    feld(*artikel, "InventurBestand").setValue(stand.inventur);
                    inventurSpeichern(*artikel);
                }
            }
        }
        // Reached by a user's abort as well as by a failure the walk has caught. Counter1 goes
        // back to 0 because the changes it counted are undone.
        if (!job.jobOk()) {
            tx.rollback();
            job.state().Counter1 = 0;
            abbruch();
            return;
        }
        tx.commit();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("ArtikelInventur.BeständeBuchen"), QString(),
                          QString::fromUtf8(e.what()));
        job.state().Counter1 = 0;
        abbruch();
    }
}

void InventurJobs::LoseMarkieren(batch::JobContext& job) {
    job.state().ShowRest = true;
    job.SetHeadline(QStringLiteral("Los-Artikel markieren"));
    if (!loseInGebrauch(dm_))
        return;
    const auto t = losCursor(dm_);
    durchlaufen(job, *t, QStringLiteral("ArtikelLose.Markieren"),
                QStringLiteral("|Fehler beim Markieren der Los-Artikel"), [](db::Table& los) {
                    // Only an unmarked batch is taken, so any other value in Checked survives; a
                    // batch with a new count is not proposed even when it is used up.
                    if (feld(los, "Checked").asInteger() != 0 ||
                        feld(los, "Erledigt").asString() != u"J" ||
                        !feld(los, "InventurBestandNeu").isNull())
                        return false;
                    los.edit();
                    feld(los, "Checked").setValue(1);
                    inventurSpeichern(los);
                    return true;
                });
}

void InventurJobs::LoseDeaktivieren(batch::JobContext& job) {
    job.state().ShowRest = true;
    job.SetHeadline(QStringLiteral("Markierte Los-Artikel deaktivieren"));
    if (!loseInGebrauch(dm_))
        return;
    const auto t = losCursor(dm_);
    durchlaufen(job, *t, QStringLiteral("ArtikelLose.Deaktivieren"),
                QStringLiteral("|Fehler beim Deaktivieren der Los-Artikel"), [](db::Table& los) {
                    // The mark alone decides, and Erledigt is not asked again. It is cleared in
                    // the same save, so a second run finds nothing left to do.
                    if (feld(los, "Checked").asInteger() != 1)
                        return false;
                    los.edit();
                    feld(los, "Aktiv").setValue(0);
                    feld(los, "Checked").setValue(0);
                    inventurSpeichern(los);
                    return true;
                });
}

// The handlers keep a reference to `jobs`, which must therefore live until removeInventurJobs has
// run.
bool registerInventurJobs(batch::ActionRegistry& registry, InventurJobs& jobs) {
    using H = void (InventurJobs::*)(batch::JobContext&);
    bool ok = true;
    for (const auto& [code, h] :
         {std::pair<int, H>{kAktionInventurZuruecksetzen, &InventurJobs::Zuruecksetzen},
          std::pair<int, H>{kAktionInventurBuchen, &InventurJobs::Buchen},
          std::pair<int, H>{kAktionLoseMarkieren, &InventurJobs::LoseMarkieren},
          std::pair<int, H>{kAktionLoseDeaktivieren, &InventurJobs::LoseDeaktivieren}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the copy.
        const H handler = h;
        // `ok` stands last so that add() still runs for the remaining codes after one refusal.
        ok = registry.add(code, batch::actionOwner(code),
                          [&jobs, handler](batch::JobContext& job) { (jobs.*handler)(job); }) ==
                 batch::ActionRegistry::Refusal::None &&
             ok;
    }
    return ok;
}

void removeInventurJobs(batch::ActionRegistry& registry) {
    for (const int code : {kAktionInventurZuruecksetzen, kAktionInventurBuchen,
                           kAktionLoseMarkieren, kAktionLoseDeaktivieren})
        registry.remove(code);
}

}  // namespace vx::stock
