/*
 * Closes or puts back processes whose deadline has passed and corrects the stored count of open
 * processes per type, both as batch jobs. registerVorgangJobs hands the registry functions that
 * fetch the module when a job runs, so registering needs no module yet. The jobs work through
 * JobCursor tables of their own and refresh the module's tables at the end. A failure is left as
 * JobOk false in the job's state, which FristenCheckBeiMandantWahl passes on to the booking lock
 * once the runner is done.
 */
#include "calendar/processes/VorgangJobs.h"

#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangFelder.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/records/AuditStamp.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

namespace vx::calendar::processes {

namespace {

using db::Table;

QString jobFehler(const std::exception& e) {
    // The exception must arrive by reference, as here, or the cast could no longer see that a
    // database error stands behind it.
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// A cursor of the job's own on a table, with the rules its saves need while it lives.
struct JobCursor {
    // Declared first, but still alive while the destructor's body runs, so `detach` gets a usable
    // table.
    Table table;
    std::function<void(Table&)> detach;
    JobCursor(const Table& like) : table(like.database()) {
        table.setFolder(like.folder());
        table.setTableName(like.tableName());
    }
    // Runs on early returns and exceptions too, so the rules are unhooked before the table they
    // were attached to is destroyed. An empty `detach` means that no rules were attached.
    ~JobCursor() {
        if (detach)
            detach(table);
    }
    // A copy would run the same `detach` a second time.
    JobCursor(const JobCursor&) = delete;
    JobCursor& operator=(const JobCursor&) = delete;
};

}  // namespace

// Expects `p` on the expired process and both tables open. On failure the database is rolled back,
// both cursors are taken out of editing as far as possible, and the exception goes on to the
// caller, which decides about the job.
void VorgangFristAbgelaufen(TDatenModulVorgang& m, Table& p, Table& t,
                            tasks::TaskRules* taskRules) {
    // Kind 1 closes the process. Any other value takes the branch that keeps it open and creates a
    // task.
    const bool schliessen = p.fieldByName("Aktion").asInteger() == 1;
    // The type row is locked, asking, before the transaction; without it nothing is counted.
    std::unique_ptr<TDatenModulVorgang::TypSperre> sperre =
        schliessen ? m.sperreTyp(p.fieldByName("VorgangsTypIDa").asString(), false, false)
                   : nullptr;
    p.edit();
    db::Transaction tx(p.database());
    try {
        const QDate heute = core::Clock::today();
        t.append();
        const auto set = [&t](const char* name, const QVariant& v) {
            t.fieldByName(name).setValue(v);
        };
        set("MandantID", m.mandantId());
        set("LinkTable", kVorgangLink);
        set("LinkID", p.fieldByName("ID").value());
        set("LinkIDa", QStringLiteral("X"));
        set("LinkGruppeID", -1);
        set("LinkBarcode", -1);
        set("Datum", heute);
        // Read before the branches below overwrite the field: closing clears Datum and the other
        // branch sets it to today, so the text would otherwise lose the deadline that expired.
        const QDate frist = p.fieldByName("Datum").asDate();
        QString text =
            QStringLiteral("Frist für Fremdreaktion am ") +
            (frist.isValid() ? frist.toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
            QStringLiteral(" abgelaufen.");
        if (schliessen) {
            set("Art", 2);
            text = QStringLiteral("Vorgang geschlossen, da ") + text;
            p.fieldByName("Status").setValue(0);
            p.fieldByName("Datum").clear();
            p.fieldByName("ErledigtBenutzerID").clear();
            p.fieldByName("ErledigtDatum").setValue(core::Clock::now());
        } else {
            set("Art", 1);
            set("Status", 10);
            if (!p.fieldByName("BenutzerID").isNull())
                set("BenutzerID", p.fieldByName("BenutzerID").value());
            set("Update", 1);
            t.fieldByName("ErfasstBenutzerID").clear();
            // The process stays open with today as its new deadline, for example 11.03. when the
            // one of 10.03. has passed.
            p.fieldByName("Datum").setValue(heute);
            p.fieldByName("GeaendertBenutzerID").clear();
            p.fieldByName("GeaendertDatum").setValue(core::Clock::now());
        }
        set("Beschreibung", text);
        set("System", 1);
        // The task is the process's own note: its save leaves the process's deadline alone.
        if (taskRules)
            taskRules->state().nachbearbeitung = false;
        t.post();
        // Takes the process out of the job's search. In the branch that keeps Status at 1 this is
        // the one change that does so, and without it the same process would be found again.
        p.fieldByName("Aktion").clear();
        {
            // The inner block ends the guard's life right after this post.
            core::SkipNextEditStamp skip;
            p.post();
        }
        // Counted inside the transaction, so the counter and the process's status are committed or
        // rolled back together. A process put back on the desk stays open and changes no count.
        if (sperre)
            m.zaehlen(*sperre, false);
        tx.commit();
    } catch (...) {
        // Comes first, so that the refreshes below read the values as they were before the
        // attempt.
        tx.rollback();
        if (taskRules)
            taskRules->state().nachbearbeitung = true;
        sperre.reset();
        // A cursor left in Edit or Insert would carry the failed values into the next use. Errors
        // in this cleanup are swallowed so that the exception thrown at the end is still the
        // original one.
        for (Table* c : {&t, &p}) {
            try {
                if (c->state() != db::State::Browse)
                    c->cancel();
                c->refresh();
            } catch (const std::exception&) {
            }
        }
        m.refreshCounter();
        throw;
    }
}

void VorgangFristenCheck(batch::JobContext& job, const VorgangModul& modul,
                         tasks::TaskRules* taskRules) {
    // One step for each of the two kinds.
    job.SetMaximum(2);
    if (!core::switches().System.Vorgaenge)
        return;
    TDatenModulVorgang* m = modul ? modul() : nullptr;
    if (!m)
        return;
    JobCursor vorgaenge(m->TVorgaenge);
    m->attachProcessRules(vorgaenge.table);
    // The lambda keeps a bare pointer, so the module has to outlive this cursor.
    vorgaenge.detach = [m](Table& t) { m->detachProcessRules(t); };
    JobCursor aufgaben(m->TVorgangAufgaben);
    if (taskRules) {
        taskRules->attachTaskRules(aufgaben.table);
        aufgaben.detach = [taskRules](Table& t) { taskRules->detach(t); };
    }
    Table& v = vorgaenge.table;
    v.open();
    aufgaben.table.open();
    v.setIndexName(QStringLiteral("AktionIdx"));
    const QDate heute = core::Clock::today();
    for (int k = 1; k <= 2; ++k) {
        int last = 0;
        // Starts over from the front of the kind after each process, because saving one changes
        // the very fields this index is searched by.
        v.findNearest({1, k});
        while (job.jobOk() && !v.isEmpty()) {
            const int id = v.fieldByName("ID").asInteger();
            const QDate frist = v.fieldByName("Datum").asDate();
            // The nearest entry may belong to another status or kind, so both are checked again. A
            // deadline of today is still running: with Datum 10 March the process is taken from 11
            // March on, and one without a date is taken at once. Meeting the same ID twice in a
            // row ends the kind instead of looping forever.
            if (id == last || v.fieldByName("Status").asInteger() != 1 ||
                v.fieldByName("Aktion").asInteger() != k || (frist.isValid() && heute <= frist))
                break;
            last = id;
            try {
                VorgangFristAbgelaufen(*m, v, aufgaben.table, taskRules);
            } catch (const db::Aborted&) {
                // An abort ends the job as unsuccessful, but without an error report.
                job.state().JobOk = false;
            } catch (const std::exception& e) {
                job.state().JobOk = false;
                core::ReportError(QStringLiteral("VorgangFristenCheck"), QString::number(id),
                                  jobFehler(e));
            }
            v.findNearest({1, k});
        }
        job.Step();
    }
    v.setIndexName(QString());
    // The job wrote through its own cursor, so the module's table has to read the changes.
    m->TVorgaenge.refresh();
}

void VorgaengeZaehlen(batch::JobContext& job, TDatenModulVorgang& m) {
    JobCursor typen(m.TVorgangTypen);
    JobCursor vorgaenge(m.TVorgaenge);
    Table& t = typen.table;
    Table& v = vorgaenge.table;
    t.open();
    v.open();
    v.setIndexName(QStringLiteral("DatumIdx"));
    job.SetMaximum(int(t.recordCount()));
    for (t.first(); job.jobOk() && !t.eof(); t.next()) {
        job.Step();
        // Equal bounds on type and status 1 leave just the open processes of this type in the
        // range, and recordCount is their number.
        const QVariantList key{t.fieldByName("IDa").value(), 1};
        v.setRange(key, key);
        const int n = int(v.recordCount());
        // With Aktive 4 and 5 open processes the row is written; with 5 and 5 it is left alone. A
        // null count is tested separately, so it is written even when the real number is 0.
        if (!t.fieldByName("Aktive").isNull() && t.fieldByName("Aktive").asInteger() == n)
            continue;
        try {
            t.edit();
            t.fieldByName("Aktive").setValue(n);
            t.post();
        } catch (const std::exception& e) {
            if (t.state() != db::State::Browse)
                t.cancel();
            core::ReportError(QStringLiteral("VorgangAktivZählen"), t.fieldByName("IDa").asString(),
                              jobFehler(e));
            job.state().JobOk = false;
        }
    }
    m.TVorgangTypen.refresh();
    m.refreshCounter();
}

bool registerVorgangJobs(batch::ActionRegistry& registry, VorgangModul modul,
                         std::function<tasks::TaskRules*()> taskRules) {
    using batch::ActionRegistry;
    // Both registrations are tried before the results are combined, so a refused first code does
    // not keep the second job out.
    const bool frist =
        registry.add(kAktionFristenCheck, batch::actionOwner(kAktionFristenCheck),
                     [modul, taskRules](batch::JobContext& job) {
                         VorgangFristenCheck(job, modul, taskRules ? taskRules() : nullptr);
                     }) == ActionRegistry::Refusal::None;
    const bool zaehlen =
        registry.add(kAktionAktiveZaehlen, batch::actionOwner(kAktionAktiveZaehlen),
                     [modul](batch::JobContext& job) {
                         if (TDatenModulVorgang* m = modul ? modul() : nullptr)
                             VorgaengeZaehlen(job, *m);
                     }) == ActionRegistry::Refusal::None;
    return frist && zaehlen;
}

void removeVorgangJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionFristenCheck);
    registry.remove(kAktionAktiveZaehlen);
}

bool FristenCheckBeiMandantWahl(TDatenModul& dm, batch::BatchRunner& runner) {
    if (dm.Mandant.ID < 1 || runner.isBusy() || !runner.isRegistered(kAktionFristenCheck) ||
        !dm.TMandanten)
        return false;
    // Once a day: the lock record's date says when the check ran last.
    {
        Table t(dm.TMandanten->database());
        t.setFolder(dm.TMandanten->folder());
        t.setTableName(dm.TMandanten->tableName());
        t.open();
        // The lock record has the negative client number as its key, so client 7 looks for -7.
        // Without such a record the check goes ahead.
        if (t.findKey({-dm.Mandant.ID})) {
            const QDate zuletzt = t.fieldByName("InventurDatum").asDate();
            // A date ahead of today, for instance after the clock was set back, skips the check as
            // well.
            if (zuletzt.isValid() && zuletzt >= core::Clock::today())
                return false;
        }
    }
    core::BookingLockGuard sperre(dm.bookingLock(), kFristenCheckSperre);
    if (!sperre)
        return false;
    if (!runner.SetAktion(kAktionFristenCheck))
        return false;
    runner.state().ConfirmAbort = true;
    runner.SetHeadline(QStringLiteral("Mandant ") + QString::number(dm.Mandant.ID) +
                       QStringLiteral(" Fristen-Check..."));
    runner.Execute();
    // JobOk has its final value once Execute has returned. The result below is true even for a
    // failed job, since the check did run.
    sperre.release(runner.state().JobOk ? 1 : 0);
    return true;
}

}  // namespace vx::calendar::processes
