/*
 * Converts records in place through cursors opened for the run and closed with it. Employee
 * records are posted one by one: a record that fails is cancelled, reported as a line of the job
 * and passed over, and an abort keeps those already posted. Print definitions go folder by folder,
 * each in one transaction, and a folder that fails does not hold up the next. Finished records are
 * recognised by their contents, so no progress mark is stored.
 */
#include "batch/jobs/ConversionJobs.h"

#include "batch/jobs/JobSupport.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/LegacyPassword.h"
#include "core/employees/PasswordHash.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QSet>
#include <exception>
#include <optional>

namespace vx::batch {

using jobs::cancelPending;
using jobs::failureText;

namespace {

// The first length left alone: a stored password of 29 characters is hashed here, one of 30 is
// skipped.
constexpr int kLegacyLength = 30;
const QString kDruckPositionen = QStringLiteral("DruckPositionen");

// A cursor of its own on a table of the program folder: a conversion is the system's change,
// not an employee's edit under the record rules of the data module's cursors.
void openOwn(db::Table& own, const db::Table& like) {
    own.setFolder(like.folder());
    own.setTableName(like.tableName());
    own.open();
}

// Reads the number from the current record, so the cursor must still stand on the employee that
// failed. For ID 7 the line starts with "Mitarbeiter Nr. 7: ".
QString employeeFailure(db::Table& benutzer, const QString& reason) {
    return QStringLiteral("Mitarbeiter Nr. ") +
           QString::number(benutzer.fieldByName(QStringLiteral("ID")).asInteger()) +
           QStringLiteral(": ") + reason;
}

// The conversions write past these two cursors, which could go on showing the old values. One that
// is in the middle of an edit or insert is left out, so that pending input is not disturbed.
void refreshEmployees(TDatenModul& dm) {
    for (db::Table* t : {dm.TBenutzer, dm.TBenutzerLink})
        if (t && t->isOpen() && t->state() == db::State::Browse)
            t->refresh();
}

void moveEmployeePrinters(JobContext& job, TDatenModul& dm) {
    db::Table benutzer(*dm.database());
    openOwn(benutzer, *dm.TBenutzer);
    job.SetMaximum(int(benutzer.recordCount()));
    auto field = [&](int slot) -> db::Field& {
        return benutzer.fieldByName(QStringLiteral("Drucker") + QString::number(slot));
    };
    for (db::SnapshotWalk walk(benutzer); job.jobOk() && walk.next();) {
        job.Step();
        // Slot 8 or 9 in use: the printers have been moved already or set by hand.
        if (!field(8).asString().isEmpty() || !field(9).asString().isEmpty())
            continue;
        if (field(6).asString().isEmpty() && field(7).asString().isEmpty())
            continue;
        try {
            benutzer.edit();
            // The new slots are filled before the old ones are cleared, as the names are read from
            // the same record. With "Fax" in 6 and nothing in 7, slot 8 gets "Fax" and 9 stays
            // empty; the next run sees slot 8 in use and skips the employee.
            field(8).setValue(field(6).asString());
            field(9).setValue(field(7).asString());
            field(6).clear();
            field(7).clear();
            benutzer.post();
            ++job.state().Counter1;
        } catch (const std::exception& e) {
            // Drops the half-changed record before the walk moves on. The count above follows the
            // post, so a failed employee is not included.
            cancelPending(benutzer);
            job.AddLine(employeeFailure(benutzer, failureText(e)));
        }
    }
}

// Holds copies of the client's values, so the client table is closed again before the first folder
// is converted.
struct ClientFolder {
    int id = 0;
    QString bezeichnung;
    QString folder;
};

// Every data folder of the clients once, under the first client that uses it.
QList<ClientFolder> dataFolders(TDatenModul& dm) {
    db::Table mandanten(*dm.database());
    openOwn(mandanten, *dm.TMandanten);
    QList<ClientFolder> folders;
    QSet<QString> seen;
    for (mandanten.first(); !mandanten.eof(); mandanten.next()) {
        // Cleaning the path makes spellings such as D:/Daten and D:/Daten/ one entry, and it is
        // the form isActiveFolder compares with.
        const QString folder = QDir::cleanPath(core::resolveDatenVerzeichnis(
            dm.programDir(), mandanten.fieldByName(QStringLiteral("DatenVerzeichnis")).value()));
        if (seen.contains(folder))
            continue;
        seen.insert(folder);
        folders.append({mandanten.fieldByName(QStringLiteral("ID")).asInteger(),
                        mandanten.fieldByName(QStringLiteral("Bezeichnung")).asString(), folder});
    }
    return folders;
}

// `folder` must already be cleaned, as dataFolders does it; only the data module's own folders are
// cleaned here.
bool isActiveFolder(TDatenModul& dm, const QString& folder) {
    const core::schema::TableFolders f = dm.tableFolders();
    for (const QString& active :
         {f.program, f.data, f.client, f.address, f.addressInfo, f.article, f.dpdImport})
        if (!active.isEmpty() && QDir::cleanPath(active) == folder)
            return true;
    return false;
}

// Moves the slots 6 and 7 of one folder's print definition entries to 8 and 9, all or none.
void moveFolderPrinters(JobContext& job, db::Database& db, const QString& folder) {
    db::Table spare(db);
    spare.setFolder(folder);
    spare.setTableName(kDruckPositionen);
    spare.open();
    job.SetMaximum(int(spare.recordCount()));
    // Kept apart from Counter2 until the commit, so that an aborted or failed folder adds nothing
    // to the total.
    int moved = 0;
    {
        db::Transaction tx(db);
        for (db::SnapshotWalk walk(spare); job.jobOk() && walk.next();) {
            job.Step();
            db::Field& drucker = spare.fieldByName(QStringLiteral("Drucker"));
            const int slot = drucker.asInteger();
            if (slot != 6 && slot != 7)
                continue;
            spare.edit();
            // 6 becomes 8 and 7 becomes 9. Since only 6 and 7 are picked up, a second run does not
            // shift an entry again.
            drucker.setAsInteger(slot + 2);
            spare.post();
            ++moved;
        }
        // An aborted folder keeps its old slots, so that the next run converts it whole.
        if (!job.jobOk())
            return;
        tx.commit();
    }
    job.state().Counter2 += moved;
}

void moveClientPrinters(JobContext& job, TDatenModul& dm) {
    db::Database& db = *dm.database();
    for (const ClientFolder& client : dataFolders(dm)) {
        if (!job.jobOk())
            return;
        if (!QDir(client.folder).exists())
            continue;
        const QString nummer = QString::number(client.id);
        job.SetHeadline(QStringLiteral("Fax- und PDF-Drucker in Druckpositionen Mandant ") +
                        nummer);
        std::optional<QString> failure;
        try {
            // A folder without print definitions has nothing to convert.
            if (db.tableExists(client.folder, kDruckPositionen))
                moveFolderPrinters(job, db, client.folder);
        } catch (const std::exception& e) {
            failure = failureText(e);
        }
        // Reached whether the conversion worked or failed, with the cursor of moveFolderPrinters
        // already closed. A folder the data module is working in stays attached.
        if (!isActiveFolder(dm, client.folder))
            db.detachFolder(client.folder);
        // Reported only once the transaction is over, since the report may show a box.
        if (failure)
            core::ReportError(
                QStringLiteral("Update"), QStringLiteral("DruckPos Mandant ") + nummer,
                *failure + QStringLiteral("||Wird der Mandant ") + client.bezeichnung +
                    QStringLiteral(" noch benötigt, müssen Sie den Fehler beheben,") +
                    QLatin1Char('\n') +
                    QStringLiteral("die Sicherung zurückspielen und das Updateb "
                                   "wiederholen"));
    }
}

}  // namespace

void DruckerUmtragen(JobContext& job, TDatenModul& dm) {
    job.SetHeadline(QStringLiteral("Fax- und PDF-Drucker der Mitarbeiter umtragen"));
    moveEmployeePrinters(job, dm);
    refreshEmployees(dm);
    moveClientPrinters(job, dm);
}

void PasswoerterUmstellen(JobContext& job, TDatenModul& dm) {
    job.SetHeadline(QStringLiteral("Update 2.04.00"));
    {
        db::Table benutzer(*dm.database());
        openOwn(benutzer, *dm.TBenutzer);
        job.SetMaximum(int(benutzer.recordCount()));
        for (db::SnapshotWalk walk(benutzer); job.jobOk() && walk.next();) {
            job.Step();
            const QString stored = benutzer.fieldByName(QStringLiteral("Passwort")).asString();
            // A hash, nothing stored, or the old 30-character form that the login moves itself.
            if (!benutzer.fieldByName(QStringLiteral("PasswortHash")).asString().isEmpty() ||
                stored.isEmpty() || stored.size() >= kLegacyLength)
                continue;
            // The marker stands for an employee without a password: nothing is hashed and both
            // fields end up empty.
            const bool none = stored == core::NoPasswordMarker;
            const QString hash = none ? QString() : core::hashPassword(stored);
            // An empty result counts as a failed hash. The record is not touched, so the old
            // password stays and the next run tries it again.
            if (!none && hash.isEmpty()) {
                job.AddLine(employeeFailure(
                    benutzer, QStringLiteral("Das Passwort konnte nicht umgestellt werden.")));
                continue;
            }
            try {
                // Both changes go into one post: if it fails, the old password is still stored and
                // the employee is not left with neither.
                benutzer.edit();
                benutzer.fieldByName(QStringLiteral("Passwort")).clear();
                benutzer.fieldByName(QStringLiteral("PasswortHash"))
                    .setValue(none ? QVariant() : QVariant(hash));
                benutzer.post();
                ++job.state().Counter1;
            } catch (const std::exception& e) {
                cancelPending(benutzer);
                job.AddLine(employeeFailure(benutzer, failureText(e)));
            }
        }
    }
    refreshEmployees(dm);
}

}  // namespace vx::batch
