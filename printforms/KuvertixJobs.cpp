/*
 * Starts and stops the mail jobs kept in a table and finds the files that belong to them. The
 * start runs as a registered batch action: the button puts the client number into the runner's
 * ParamID, the action sets the waiting jobs to their next status and returns the count in
 * Counter0. Stopping changes a single record first and moves its files afterwards. Since other
 * programs may change a job at any time, both directions check the status again once the record is
 * in edit.
 */
#include "printforms/KuvertixJobs.h"

#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "platform/os/PathInside.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantList>

namespace vx::printforms {

namespace {

constexpr int kWartetManuell = 2;
constexpr int kStorniert = 11;

int status(db::Table& jobs) {
    return jobs.fieldByName(QStringLiteral("Status")).asInteger();
}

// The batch run leaves the table without index and range, so this puts the view of the client's
// mail jobs back.
void mailJobsZeigen(db::Table& jobs, int mandantId) {
    jobs.setIndexName(QStringLiteral("MailIdx"));
    jobs.setRange({mandantId, 1}, {mandantId, 1});
}

// The dot belongs to the pattern: job 12 gets "12.*", which finds 12.pdf but neither 112.pdf nor
// 123.pdf. Hidden files count, symbolic links do not.
QStringList dateienIn(const QDir& dir, int id) {
    const QStringList filter{QString::number(id) + QStringLiteral(".*")};
    return dir.entryList(filter, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

}  // namespace

int KuvertixJobsStarten(batch::JobContext& job, db::Table& jobs, int mandantId) {
    // The numbers are collected before anything is changed: a new status moves a record out of the
    // range being walked, which would upset the loop.
    QVariantList ids;
    jobs.setIndexName(QStringLiteral("StatusIdx"));
    jobs.setRange({mandantId, kWartetManuell}, {mandantId, kWartetManuell});
    for (jobs.first(); !jobs.eof(); jobs.next())
        ids << jobs.fieldByName(QStringLiteral("ID")).value();
    job.SetHeadline(QStringLiteral("Kuvertix-Jobs starten"));
    job.SetMaximum(int(ids.size()));
    // The range has to go before the locate calls below, because a started job no longer lies in
    // it.
    jobs.cancelRange();
    jobs.setIndexName({});
    int started = 0;
    for (const QVariant& id : ids) {
        if (!job.jobOk())
            break;
        // A job deleted since the numbers were read is passed over and not counted.
        if (!jobs.locate(QStringLiteral("ID"), {id}))
            continue;
        try {
            jobs.edit();
            if (status(jobs) != kWartetManuell) {
                jobs.cancel();
                continue;
            }
            jobs.fieldByName(QStringLiteral("Status")).setValue(4);
            jobs.post();
        } catch (const std::exception& e) {
            // The exception may come from edit or from post, so the edit is cancelled only if one
            // is still open. Jobs posted before the error stay started and remain in the count.
            if (jobs.state() != db::State::Browse)
                jobs.cancel();
            job.ReportJobError(QStringLiteral("Kuvertix-Jobs starten"),
                               QString::fromLocal8Bit(e.what()));
            break;
        }
        ++started;
        job.Step();
    }
    return started;
}

// The action keeps a reference to the table, so the table must live until removeKuvertixJobs is
// called. False means that the registry refused the entry.
bool registerKuvertixJobs(batch::ActionRegistry& registry, db::Table& jobs) {
    return registry.add(kAktionKuvertixStart, batch::actionOwner(kAktionKuvertixStart),
                        [&jobs](batch::JobContext& job) {
                            job.state().Counter0 =
                                KuvertixJobsStarten(job, jobs, job.state().ParamID);
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeKuvertixJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionKuvertixStart);
}

void AlleKuvertixJobsStarten(db::Table& jobs, batch::BatchRunner& runner, int mandantId) {
    if (runner.isBusy() ||
        !ui::askYesNo(QStringLiteral("Alle wartenden Kuvertix-Jobs jetzt starten?")))
        return;
    if (!runner.SetAktion(kAktionKuvertixStart))
        return;
    runner.state().ParamID = mandantId;
    runner.Execute();
    // The outcome is taken from the runner before the view is restored; the restoring happens
    // after a failed run too.
    const bool ok = runner.state().JobOk;
    mailJobsZeigen(jobs, mandantId);
    if (ok)
        ui::showInformation(QString::number(runner.state().Counter0) +
                            QStringLiteral(" Kuvertix-Jobs gestartet."));
}

bool KuvertixJobStoppen(db::Table& jobs, const QString& mailFolder) {
    if (!jobs.isOpen() || jobs.isEmpty())
        return false;
    // The mail program may have taken the job since it was shown.
    jobs.edit();
    const int now = status(jobs);
    // Edit comes before this test so that the decision rests on the current record, not on what
    // the screen showed.
    if (now < 2 || now > 4) {
        jobs.cancel();
        return false;
    }
    jobs.fieldByName(QStringLiteral("Status")).setValue(kStorniert);
    jobs.post();
    const int id = jobs.fieldByName(QStringLiteral("ID")).asInteger();
    const QDir folder(mailFolder);
    // Without a mail folder there are no files to move, and the job counts as stopped.
    if (mailFolder.isEmpty() || !folder.exists())
        return true;
    const QString archiv = folder.filePath(QStringLiteral("Archiv"));
    QStringList failed;
    // If the archive folder cannot be created, its path heads the list of failures and the moves
    // are still tried, so the message names the files as well.
    if (!QDir().mkpath(archiv))
        failed << archiv;
    for (const QString& name : dateienIn(folder, id)) {
        QString target = QDir(archiv).filePath(name);
        // QFile::rename does not overwrite, so an older archive file of the same name is removed
        // first.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        if (!QFile::rename(folder.filePath(name), target))
            failed << name;
    }
    if (failed.isEmpty())
        return true;
    ui::showError(QStringLiteral("Die Dateien des Mail-Jobs konnten nicht ins Archiv verschoben "
                                 "werden:\n") +
                  failed.join(u'\n'));
    // The status is already posted here: the job stays stopped although the result is false.
    return false;
}

QStringList KuvertixDateien(const QString& mailFolder, int id) {
    const QDir folder(mailFolder);
    if (mailFolder.isEmpty() || !folder.exists())
        return {};
    QStringList out = dateienIn(folder, id);
    // The archive folder is one of these subfolders, so the files of a stopped job are still
    // listed, for example as "Archiv/12.pdf".
    for (const QString& sub :
         folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (sub.startsWith(u'.'))
            continue;
        for (const QString& name : dateienIn(QDir(folder.filePath(sub)), id))
            out << sub + u'/' + name;
    }
    return out;
}

QString KuvertixDateiText(const QString& mailFolder, const QString& entry, qint64 maxBytes) {
    const QString path = QDir(mailFolder).filePath(entry);
    const QFileInfo info(path);
    // The entry may contain a folder part, so the complete path is checked against the mail folder
    // before the file is opened.
    if (!info.isFile() || info.isSymLink() || !os::pathInside(path, mailFolder))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.read(maxBytes));
}

}  // namespace vx::printforms
