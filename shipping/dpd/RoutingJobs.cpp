/*
 * Checks and imports DPD routing files as two batch jobs. ImportRoutingDaten runs the check, asks
 * the user, then runs the import; JobOk carries the verdict from one to the next. checkJob reads
 * the headers of the five files and compares their dates, while importJob reads them whole and
 * hands them to WriteRoutingDelivery in one piece. onModule wraps both bodies so that they find
 * their data module when they run.
 */
#include "shipping/dpd/RoutingJobs.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/jobs/RunJob.h"
#include "core/tools/Clock.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/RoutingReader.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QDir>
#include <QFile>

namespace vx::shipping::dpd {

namespace {

constexpr int kShippingOwner = 13;

// importJob pairs this list by position with its `files` and `captions`, so a change of order or
// length has to be made in all three. ServiceInfo follows Service because its texts belong to the
// services.
constexpr RoutingKind kKinds[] = {RoutingKind::Depots, RoutingKind::Country, RoutingKind::Routes,
                                  RoutingKind::Service, RoutingKind::ServiceInfo};

// A text that is no valid date, such as an empty one from a DPD.ini without an entry, is shown
// unchanged.
QString shownDate(const QString& yyyymmdd) {
    const QDate d = RoutingDate(yyyymmdd);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : yyyymmdd;
}

QString pathOf(const QString& programDir, RoutingKind kind) {
    return QDir(programDir).filePath(QStringLiteral("DPD/") + RoutingKindName(kind));
}

// One file read and checked; the reason it was refused in `error`.
// A reader's message in the log, one line of the log per line of the message.
void addMessage(batch::JobContext& job, const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\r')))
        job.AddLine(line);
}

// With `headerOnly` the reader is asked for the header alone, which is enough for the dates the
// check compares. Messages may contain "\r" as a line break, so they go to the log through
// addMessage.
RoutingRead readKind(const QString& programDir, RoutingKind kind, bool headerOnly) {
    const QString path = pathOf(programDir, kind);
    QFile f(path);
    RoutingRead r;
    if (!f.exists()) {
        r.error = QStringLiteral("Datei \"") + path + QStringLiteral("\" nicht gefunden!");
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QLatin1Char('"') + path + QStringLiteral("\"\rIO-Error ") +
                  QString::number(int(f.error()));
        return r;
    }
    return ReadRoutingFile(f.readAll(), kind, RoutingColumns(kind), path, headerOnly);
}

// Reports every problem it can find in one run instead of stopping at the first: a file that
// cannot be read is logged and the loop goes on with the next. The job succeeds only if nothing
// was refused, the dates agree, none has expired and the version is new.
void checkJob(batch::JobContext& job, TDatenModulDPD& dpd, const QString& programDir) {
    const RoutingVersion inUse = ReadDPDIni(programDir);
    job.AddLine(QStringLiteral("Aktuelle Daten in Velmarix:  gültig ab ") +
                shownDate(inUse.version) + QStringLiteral(", Ablaufdatum ") +
                shownDate(inUse.expiration));
    job.AddLine(QString());
    bool refused = false, differ = false, outdated = false;
    // The routes are built in the routing import folder when one is set: it must be there.
    const QString importDir = dpd.dataModule().tableFolders().dpdImport;
    if (!importDir.isEmpty() && !QDir().mkpath(importDir)) {
        job.AddLine(QStringLiteral("Das Import-Verzeichnis \"") + importDir +
                    QStringLiteral("\" existiert nicht und kann auch nicht erstellt werden!"));
        refused = true;
    }
    QString pair, lastVersion;
    for (const RoutingKind kind : kKinds) {
        const RoutingRead r = readKind(programDir, kind, true);
        if (!r.ok) {
            addMessage(job, r.error);
            refused = true;
            continue;
        }
        job.AddLine(RoutingKindName(kind) + QStringLiteral(":  gültig ab ") +
                    shownDate(r.file.version) + QStringLiteral(", Ablaufdatum ") +
                    shownDate(r.file.expiration));
        // Version and expiry are compared as one text with those of the file before. That is
        // enough to find any mismatch, because `differ` stays set once two neighbours disagree.
        const QString p = r.file.version + QLatin1Char('/') + r.file.expiration;
        if (!pair.isEmpty() && p != pair)
            differ = true;
        pair = p;
        lastVersion = r.file.version;
        // Data expiring today still counts as valid; it is outdated from the following day.
        if (!outdated && RoutingDate(r.file.expiration) < core::Clock::today())
            outdated = true;
    }
    bool readBefore = false;
    // The first reason that applies is reported, mixed dates before outdated ones. The comparison
    // with the version in use comes last: it needs all files read and in agreement, since
    // `lastVersion` then stands for all five.
    if (differ)
        job.AddSummaryLine(
            QStringLiteral(
                "Die vorliegenden Dateien haben keinen einheitlichen Gültigkeitsbereich!"),
            false);
    else if (outdated)
        job.AddSummaryLine(QStringLiteral("Die vorliegenden Dateien sind veraltet!"), false);
    else if (!refused && lastVersion == inUse.version) {
        readBefore = true;
        job.AddSummaryLine(QStringLiteral("Die vorliegenden Daten wurde bereits eingelesen!"),
                           false);
    }
    const bool ok = !refused && !differ && !outdated && !readBefore;
    if (ok) {
        job.AddSummaryLine(QStringLiteral("Prüfung erfolgreich abgeschlossen."), false);
        // The data already being in use has its own message above and is not called a negative
        // check, but it too sets JobOk to false, so no import is offered.
        job.AddLine(QStringLiteral(
            "Im nächsten Schritt werden Sie gefragt, ob Sie die neuen Daten importieren wollen."));
    } else if (!readBefore) {
        job.AddSummaryLine(
            QStringLiteral(
                "Prüfung negativ. Die vorliegenden Dateien können nicht importiert werden!"),
            false);
    }
    if (!ok)
        job.state().JobOk = false;
}

// Reads all five files before the first table is touched, so a file refused on the way leaves the
// routing tables as they were. It does not compare the dates of the files again; that is the part
// of checkJob, which ImportRoutingDaten runs first.
void importJob(batch::JobContext& job, TDatenModulDPD& dpd, const QString& programDir) {
    // One step for each file read; the writing that follows has no step of its own.
    job.SetMaximum(5);
    RoutingDelivery d;
    RoutingFile* const files[] = {&d.depots, &d.country, &d.routes, &d.service, &d.serviceInfo};
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const RoutingKind kind = kKinds[i];
        static const char* const captions[] = {"Depots  ", "Country  ", "Routes  ", "Service  ",
                                               "Service  "};
        job.SetHeadline(QStringLiteral("  DPD-Routing-Daten importieren: ") +
                        QLatin1String(captions[i]));
        const RoutingRead r = readKind(programDir, kind, false);
        // Notices are logged before the result is tested, so they appear for a refused file as
        // well.
        for (const QString& n : r.notices)
            job.AddLine(n);
        if (!r.ok) {
            addMessage(job, r.error);
            job.AddSummaryLine(kind == RoutingKind::Service || kind == RoutingKind::ServiceInfo
                                   ? QStringLiteral("Fehler beim Import der Service-Daten!")
                                   : QStringLiteral("Fehler beim Import von ") +
                                         RoutingKindName(kind) + QLatin1Char('!'),
                               false);
            job.state().JobOk = false;
            return;
        }
        *files[i] = r.file;
        job.Step();
    }
    QString error;
    const std::optional<RoutingCounts> c = WriteRoutingDelivery(dpd, d, error);
    if (!c) {
        addMessage(job, error);
        job.AddSummaryLine(QStringLiteral("Fehler beim Import der DPD-Routingdaten!"), false);
        job.state().JobOk = false;
        return;
    }
    job.AddLine(QStringLiteral("Depots: ") + QString::number(c->depots) +
                QStringLiteral(" Datensätze importiert."));
    job.AddLine(QStringLiteral("Country: ") + QString::number(c->countries) +
                QStringLiteral(" Datensätze importiert."));
    job.AddLine(QStringLiteral("Routes: ") + QString::number(c->routes) +
                QStringLiteral(" Datensätze importiert."));
    job.AddLine(QStringLiteral("Service: ") + QString::number(c->services) +
                QStringLiteral(" Datensätze importiert, ") + QString::number(c->texts) +
                QStringLiteral(" Texte ergänzt."));
    // Set after the tables were written, so the module does not name a version whose data failed
    // to arrive. The dates of the routes stand for the whole delivery.
    dpd.TabellenVersion = d.routes.version;
    dpd.TabellenAblauf = d.routes.expiration;
    // DPD.ini comes last because checkJob takes its version as the one in use. If this write
    // fails, the job fails too, but the new tables are already committed and stay.
    if (!WriteDPDIni(programDir, {d.routes.version, d.routes.expiration})) {
        job.AddSummaryLine(QStringLiteral("Fehler beim Schreiben von DPD.ini!"), false);
        job.state().JobOk = false;
        return;
    }
    job.AddSummaryLine(QStringLiteral("Import abgeschlossen."), false);
}

// The data module is asked for when the job runs, not when it is registered, so the jobs may be
// registered before it exists. A missing data module or DPD module ends the job with JobOk false.
batch::JobHandler onModule(std::function<TDatenModul*()> dm,
                           void (*body)(batch::JobContext&, TDatenModulDPD&, const QString&)) {
    return [dm = std::move(dm), body](batch::JobContext& job) {
        TDatenModul* d = dm ? dm() : nullptr;
        if (!d) {
            job.state().JobOk = false;
            return;
        }
        // Lives until the body returns, as the DPD module is obtained through it.
        core::OptionalModules modules(*d);
        TDatenModulDPD* dpd = CheckDMDPD(modules);
        if (!dpd) {
            job.state().JobOk = false;
            return;
        }
        body(job, *dpd, d->programDir());
    };
}

}  // namespace

// True only when both jobs were accepted. If the check job is refused, the import job is not
// tried; if the import job is refused, the check job stays registered.
bool RegisterRoutingJobs(batch::ActionRegistry& registry, std::function<TDatenModul*()> dm) {
    using R = batch::ActionRegistry::Refusal;
    return registry.add(kRoutingCheckJob, kShippingOwner, onModule(dm, &checkJob)) == R::None &&
           registry.add(kRoutingImportJob, kShippingOwner, onModule(dm, &importJob)) == R::None;
}

void ImportRoutingDaten(batch::BatchRunner& runner) {
    batch::JobStart check;
    check.aktion = kRoutingCheckJob;
    check.headline = QStringLiteral("DPD-Routingdaten prüfen");
    const std::optional<batch::JobErgebnis> r = batch::runJob(runner, check);
    // Both tests are needed: the result may be missing when the job gave none, and a check that
    // ran to its end can still have failed, which JobOk tells.
    if (!r || !runner.state().JobOk)
        return;
    if (!ui::askYesNo(QStringLiteral("Prüfung erfolgreich abgeschlossen!\rSollen die "
                                     "DPD-Routingdaten nun importiert werden?")))
        return;
    batch::JobStart import;
    import.aktion = kRoutingImportJob;
    import.headline = QStringLiteral("DPD-Routingdaten importieren");
    import.maximum = 5;
    // The outcome is not looked at here; the summary lines of the job tell the user.
    batch::runJob(runner, import);
}

}  // namespace vx::shipping::dpd
