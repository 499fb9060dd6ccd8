/*
 * Replaces the stored postcode exclusions with the comma-separated codes on the first line of a
 * text file. ReimportExpressPlz asks the user, reads and closes the file, then empties and refills
 * the table through a second table object inside one transaction; the shown table is only
 * refreshed afterwards. Codes already stored are passed over, and their messages are shown after
 * the commit.
 */
#include "shipping/dpd/DpdExpressPlz.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QDir>
#include <QFile>

namespace vx::shipping::dpd {

namespace {

// The old system's I/O error numbers: 2 a missing file, 5 a refused access.
int ioErrorNumber(const QFile& file) {
    // Asked only after open() has failed, so a file that exists counts as refused.
    return file.exists() ? 5 : 2;
}

}  // namespace

QString ExpressPlzFile(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("DPD/Ausschluss.txt"));
}

QStringList ExpressPlzOfLine(const QString& line) {
    QStringList out;
    // For example, " 01067, ,01069" gives "01067" and "01069".
    for (const QString& part : line.split(QLatin1Char(','))) {
        const QString plz = part.trimmed();
        if (!plz.isEmpty())
            out << plz;
    }
    return out;
}

std::optional<int> ReimportExpressPlz(TDatenModulDPD& dpd) {
    try {
        // The read-only refusal arrives as db::Aborted and ends the import before the question is
        // asked.
        RefuseReadOnly();
    } catch (const db::Aborted&) {
        return std::nullopt;
    }
    if (!ui::askYesNo(
            QStringLiteral("Alle Ausschluß-Postleitzahlen aus \"Ausschluss.txt\" neu einlesen?")))
        return std::nullopt;
    const QString programDir = dpd.dataModule().programDir();
    QDir(programDir).mkpath(QStringLiteral("DPD"));
    const QString path = ExpressPlzFile(programDir);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ui::showError(QString::number(ioErrorNumber(file)) + QStringLiteral(": Zugriff auf \"") +
                      QDir::toNativeSeparators(path) + QStringLiteral("\" verweigert!"));
        return std::nullopt;
    }
    // An empty first line gives no codes; the table is then emptied and the result is 0, not
    // nothing.
    const QStringList codes = ExpressPlzOfLine(QString::fromUtf8(file.readLine()));
    file.close();

    db::Table& shown = dpd.TDPDExpressPlz;
    db::Table t(shown.database());
    t.setFolder(shown.folder());
    t.setTableName(shown.tableName());
    // The messages wait for the end of the transaction: nothing asks while it is open.
    QStringList passedOver;
    int stored = 0;
    try {
        t.open();
        db::Transaction tx(t.database());
        // There is no next() here: the loop relies on deleteRecord moving to the following record.
        for (t.first(); !t.eof();)
            t.deleteRecord();
        for (int i = 0; i < codes.size(); ++i) {
            t.append();
            t.fieldByName("Plz").setValue(codes.at(i));
            try {
                t.post();
                ++stored;
            } catch (const db::DbError& e) {
                // The refused record is dropped so that the next append can start; any error but a
                // duplicate key leaves the transaction uncommitted.
                t.cancel();
                if (e.code() != db::ErrorCode::KeyViolation)
                    throw;
                passedOver << e.message() + (i + 1 == codes.size()
                                                 ? QStringLiteral("\rFehler E173")
                                                 : QStringLiteral("\rFehler E172"));
            }
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // A failed setValue, for instance, leaves the appended record open, so it is dropped here.
        if (t.isOpen() && t.state() != db::State::Browse)
            t.cancel();
        // The file's one line read is its first.
        ui::showError(e.message() + QStringLiteral("\rFehler in Zeile 1\rFehler E174"));
        if (shown.isOpen())
            shown.refresh();
        return std::nullopt;
    }
    t.close();
    if (shown.isOpen())
        shown.refresh();
    for (const QString& message : passedOver)
        ui::showError(message);
    ui::showInformation(QString::number(stored) + QStringLiteral(" Postleitzahle importiert."));
    return stored;
}

}  // namespace vx::shipping::dpd
