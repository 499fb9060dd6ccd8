/*
 * Runs two maintenance passes over the file archive and registers them as batch actions. Both
 * passes read their list of entry ids once, walk it while the job context still reports success,
 * count into the job state and close with one message. A failed entry clears JobOk and ends the
 * walk. The module is asked for at each run through a callback, so without one a job sets its
 * headline and does nothing more.
 */
#include "calendar/archive/ArchiveJobs.h"

#include "calendar/archive/TDatenModulFileLink.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/Clock.h"
#include "platform/ui/DialogService.h"

namespace vx::calendar {

void AbgelaufeneLoeschen(batch::JobContext& job, TDatenModulFileLink& m, const QDate& heute) {
    batch::JobState& st = job.state();
    // Files left parked by an interrupted deletion are settled before the list is read, so the
    // walk starts from a settled archive.
    m.RecoverDeletions();
    // The cut-off is the day before `heute`: on the 10th the query gets the 9th, and an entry that
    // expires today stays.
    const std::vector<int> ids = m.AbgelaufeneEintraege(heute.addDays(-1));
    job.SetMaximum(int(ids.size()));
    for (const int id : ids) {
        if (!job.jobOk())
            break;
        job.Step();
        // The ids are a snapshot, so an entry may have gone since. The call also selects the
        // entry, because DeleteEntry takes no id.
        if (!m.locateEntry(id))
            continue;
        // Counted before the deletion, as the links go together with the entry.
        const int links = m.LinkCount(id);
        // A file that is already gone counts as deleted; one that stays stops the job.
        if (!m.DeleteEntry([](const QString&) { return true; })) {
            st.JobOk = false;
            break;
        }
        ++st.Counter1;
        st.Counter2 += links;
    }
    // Entries deleted before a stop are still reported. If the very first deletion fails, neither
    // message appears, so a failure is not mistaken for an empty list.
    if (st.Counter1 > 0)
        ui::showInformation(QString::number(st.Counter1) + QStringLiteral(" Element(e) gelöscht!"));
    else if (st.JobOk)
        ui::showInformation(QStringLiteral("Kein abgelaufenes Element vorhanden!"));
}

void DeadLinkErneuern(batch::JobContext& job, TDatenModulFileLink& m) {
    batch::JobState& st = job.state();
    const std::vector<int> ids = m.alleEintraege();
    job.SetMaximum(int(ids.size()));
    for (const int id : ids) {
        if (!job.jobOk())
            break;
        job.Step();
        // A negative result is a failure and stops the job; zero leaves the counter as it is.
        const int made = m.RelinkIfOrphan(id);
        if (made < 0) {
            st.JobOk = false;
            break;
        }
        st.Counter1 += made;
    }
    if (st.Counter1 > 0)
        ui::showInformation(QString::number(st.Counter1) +
                            QStringLiteral(" Element(e) neu verlinkt!"));
    else if (st.JobOk)
        ui::showInformation(QStringLiteral("Kein Element ohne Verknüpfung vorhanden!"));
}

bool registerArchiveJobs(batch::ActionRegistry& registry,
                         std::function<TDatenModulFileLink*()> modul) {
    using batch::ActionRegistry;
    // Both registrations are tried before the results are combined, so a refusal of the first does
    // not skip the second. After a false result one of the two may still be registered.
    const bool loeschen =
        registry.add(kAktionAbgelaufeneLoeschen, batch::actionOwner(kAktionAbgelaufeneLoeschen),
                     [modul](batch::JobContext& job) {
                         job.SetHeadline(QStringLiteral("Wartung Datei-Ablage"));
                         if (TDatenModulFileLink* m = modul ? modul() : nullptr)
                             AbgelaufeneLoeschen(job, *m, core::Clock::today());
                     }) == ActionRegistry::Refusal::None;
    const bool erneuern =
        registry.add(kAktionDeadLinkErneuern, batch::actionOwner(kAktionDeadLinkErneuern),
                     [modul](batch::JobContext& job) {
                         job.SetHeadline(QStringLiteral("Verlorene Links in Datei-Ablage suchen"));
                         if (TDatenModulFileLink* m = modul ? modul() : nullptr)
                             DeadLinkErneuern(job, *m);
                     }) == ActionRegistry::Refusal::None;
    return loeschen && erneuern;
}

void removeArchiveJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionAbgelaufeneLoeschen);
    registry.remove(kAktionDeadLinkErneuern);
}

}  // namespace vx::calendar
