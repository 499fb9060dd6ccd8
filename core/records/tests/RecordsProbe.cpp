// A second program for the records tests: draws numbers, holds a counter in edit state, holds
// the booking lock, holds client 1 in edit or changes its GLN in protocolled saves through a
// started data module, in a process of its own. Prints one line per result.
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Nobody sits in front of the probe: every retry question is answered with yes.
class AlwaysYes final : public vx::ui::DialogService {
public:
    vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
        if (!quiet.isEmpty() && r.text.endsWith(quiet)) {
            ++quietBoxes;
            return vx::ui::DialogResult::Yes;
        }
        std::printf("box %s\n", qPrintable(QString(r.text).replace('\n', '|')));
        std::fflush(stdout);
        return vx::ui::DialogResult::Yes;
    }
    // Boxes ending so are counted, not printed.
    QString quiet;
    int quietBoxes = 0;
    std::optional<QString> input(const vx::ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const vx::ui::FileRequest&) override { return {}; }
};

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void waitForStdinToClose() {
    std::string line;
    std::getline(std::cin, line);
}

// Edits the current record, trying again while another process holds it.
void editWhenFree(vx::db::Table& t) {
    for (;;) {
        try {
            t.edit();
            return;
        } catch (const vx::db::DbError& e) {
            if (e.code() != vx::db::ErrorCode::RecordLocked)
                throw;
        }
        QThread::yieldCurrentThread();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AlwaysYes yes;
    vx::ui::installDialogService(&yes);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString mode = args[0];
    const QString folder = args[1];

    if (mode == QLatin1String("draw") || mode == QLatin1String("edit")) {
        const auto db = vx::test::openTestDatabase(folder);
        const auto registry = vx::test::openTestLockRegistry(folder, QStringLiteral("probe"));
        vx::db::RegistryLockService locks(*registry);
        db->setLockService(&locks);
        vx::db::Table t(*db);
        t.setTableName(QStringLiteral("MandantNummern"));
        t.open();
        if (mode == QLatin1String("edit")) {
            if (!t.findKey({0, 0}))
                return 3;
            t.edit();
            say(QStringLiteral("held"));
            waitForStdinToClose();
            t.cancel();
            return 0;
        }
        vx::core::NumberRanges ranges(t, {});
        ranges.setRetryPause([] { QThread::msleep(5); });
        const int count = args.value(2).toInt();
        for (int i = 0; i < count; ++i)
            say(QString::number(ranges.NummerVergeben(1, 0, 1, {})));
        return 0;
    }
    if (mode == QLatin1String("editclient")) {
        vx::core::toolsGlobals().ReportDir = folder;
        TDatenModul dm(folder);
        if (!dm.DatenModulCreate()) {
            say(QStringLiteral("refused"));
            return 0;
        }
        if (!dm.TMandanten->findKey({1}))
            return 3;
        try {
            dm.TMandanten->edit();
        } catch (const vx::db::DbError& e) {
            say(e.code() == vx::db::ErrorCode::RecordLocked ? QStringLiteral("locked")
                                                            : QStringLiteral("failed"));
            return 0;
        }
        say(QStringLiteral("held"));
        waitForStdinToClose();
        dm.TMandanten->cancel();
        return 0;
    }
    if (mode == QLatin1String("increment") || mode == QLatin1String("holdsave") ||
        mode == QLatin1String("tryedit")) {
        // Client 1's GLN with the change protocol on, once the test sends a line. "increment":
        // raised by 1 `count` times; "holdsave": raised once, the save paused before its
        // commit until the next line; "tryedit": one edit, answered "locked" or "editing".
        vx::core::toolsGlobals().ReportDir = folder;
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::core::InitSettingDefaults();
        TDatenModulIni ini;
        ini.System.Protokoll = true;
        TDatenModul dm(folder);
        if (!dm.DatenModulCreate() || !dm.fieldProtocol())
            return 3;
        say(QStringLiteral("ready"));
        waitForStdinToClose();
        vx::db::Table& t = *dm.TMandanten;
        vx::db::Field& gln = t.fieldByName(QStringLiteral("GLN"));
        if (mode == QLatin1String("tryedit")) {
            if (!t.findKey({1}))
                return 3;
            try {
                t.edit();
            } catch (const vx::db::DbError& e) {
                if (e.code() != vx::db::ErrorCode::RecordLocked)
                    throw;
                say(QStringLiteral("locked"));
                return 0;
            }
            say(QStringLiteral("editing ") + gln.asString());
            waitForStdinToClose();
            t.cancel();
            return 0;
        }
        if (mode == QLatin1String("holdsave")) {
            // Before the protocol's phase of the save's end: written, not yet committed.
            t.afterPost.add(QStringLiteral("probe"), vx::db::RulePhase::Check, [](vx::db::Table&) {
                say(QStringLiteral("saving"));
                waitForStdinToClose();
            });
        }
        const int count = mode == QLatin1String("holdsave") ? 1 : args.value(2).toInt();
        for (int i = 0; i < count; ++i) {
            if (!t.findKey({1}))
                return 3;
            editWhenFree(t);
            gln.setValue(QString::number(gln.asString().toInt() + 1));
            t.post();
        }
        say(QStringLiteral("done"));
        return 0;
    }
    if (mode == QLatin1String("book")) {
        // Books invoices as a booking does: the client's booking lock, the document number
        // drawn, the document saved in a transaction, the lock released. Each line "N k" books
        // k invoices of client N (a refused lock is tried again) and is answered with
        // "booked" and the numbers, after a "box" line for every other box shown.
        vx::core::toolsGlobals().ReportDir = folder;
        vx::core::toolsGlobals().CurrentUserID = args.value(2).toInt();
        TDatenModul dm(folder);
        if (!dm.DatenModulCreate())
            return 3;
        dm.Mandant.ID = 1;
        if (!vx::core::SetLastMandant(dm, false) || !dm.OpenTables())
            return 3;
        yes.quiet = QStringLiteral("\nVersuchen Sie die Funktion später erneut.");
        say(QStringLiteral("ready"));
        vx::core::BookingLock& lock = dm.bookingLock();
        vx::core::NumberRanges& ranges = *dm.numberRanges();
        ranges.setRetryPause([] { QThread::msleep(5); });
        std::string line;
        while (std::getline(std::cin, line)) {
            const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
            dm.Mandant.ID = words.value(0).toInt();
            vx::core::NummernKontext context = ranges.context();
            context.mandantId = dm.Mandant.ID;
            ranges.setContext(context);
            QStringList numbers;
            for (int i = words.value(1).toInt(); i > 0; --i) {
                while (!lock.MandantLock(1))
                    QThread::yieldCurrentThread();
                const int number = ranges.NummerVergeben(1, 2, 4, QDate::currentDate());
                if (number > 0) {
                    vx::db::Transaction tx(*dm.database());
                    vx::db::Table& belege = *dm.TBelege;
                    belege.append();
                    belege.fieldByName(QStringLiteral("GruppeID")).setValue(4);
                    belege.fieldByName(QStringLiteral("ID")).setValue(number);
                    belege.fieldByName(QStringLiteral("AdresseID")).setValue(dm.Mandant.ID);
                    belege.post();
                    tx.commit();
                }
                lock.MandantUnlock(1);
                numbers << QString::number(number);
            }
            say(QStringLiteral("booked ") + numbers.join(QLatin1Char(' ')));
        }
        return 0;
    }
    if (mode == QLatin1String("write")) {
        // Saves client 1 and a new document of it in one transaction after another, until the
        // file named third exists; then prints "wrote" and the number of transactions.
        vx::core::toolsGlobals().ReportDir = folder;
        TDatenModul dm(folder);
        if (!dm.DatenModulCreate())
            return 3;
        dm.Mandant.ID = 1;
        if (!vx::core::SetLastMandant(dm, false) || !dm.OpenTables())
            return 3;
        say(QStringLiteral("ready"));
        const int pause = args.value(3, QStringLiteral("5")).toInt();
        const QString stop = args.value(2);
        int n = 0;
        for (; !QFileInfo::exists(stop); ++n) {
            vx::db::Transaction tx(*dm.database());
            vx::db::Table& client = *dm.TMandanten;
            if (!client.findKey({1}))
                return 3;
            editWhenFree(client);
            vx::db::Field& gln = client.fieldByName(QStringLiteral("GLN"));
            gln.setValue(QString::number(gln.asString().toInt() + 1));
            client.post();
            vx::db::Table& belege = *dm.TBelege;
            belege.append();
            belege.fieldByName(QStringLiteral("GruppeID")).setValue(1);
            belege.fieldByName(QStringLiteral("ID"))
                .setValue(int(QCoreApplication::applicationPid() % 1000) * 100000 + n);
            belege.post();
            tx.commit();
            QThread::msleep(pause);  // a user's next save comes later
        }
        say(QStringLiteral("wrote ") + QString::number(n));
        return 0;
    }
    if (mode == QLatin1String("lock")) {
        TDatenModul dm(folder);
        if (!dm.DatenModulCreate())
            return 3;
        dm.Mandant.ID = args.value(2).toInt();
        vx::core::toolsGlobals().CurrentUserID = args.value(3).toInt();
        vx::core::BookingLock lock(dm);
        say(lock.MandantLock(args.value(4).toInt()) ? QStringLiteral("held")
                                                    : QStringLiteral("refused"));
        waitForStdinToClose();
        lock.MandantUnlock(2);
        return 0;
    }
    return 2;
}
