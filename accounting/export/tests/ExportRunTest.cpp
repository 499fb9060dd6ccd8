// A run's files and bookings as one unit: a failure at any store write or in writing a file
// leaves no file and an older file of the name unchanged; a rename failing after the commit keeps
// the bookings and names the complete pending file.
#include "accounting/export/ExportRun.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

using vx::accounting::exports::ExportRun;
using vx::accounting::exports::PendingExportFile;

class ExportRunTest : public vx::test::ClientFixture {
protected:
    QByteArray inhalt(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // Two files of one run, the first replacing an older one, the second appended to.
    void dateien(ExportRun& run) {
        ASSERT_TRUE(run.add().open(alt, PendingExportFile::Mode::Replace));
        run.files()[0]->writeLine(QStringLiteral("neu"));
        ASSERT_TRUE(run.add().open(anhang, PendingExportFile::Mode::Append));
        run.files()[1]->writeLine(QStringLiteral("dazu"));
    }
    // Three bookings of the run.
    bool buchen() {
        const auto z = vx::test::cursorOn(*dm, *dm->TZahlungen);
        for (int i = 1; i <= 3; ++i) {
            z->append();
            z->fieldByName(QStringLiteral("OPArt")).setValue(QStringLiteral("O"));
            z->fieldByName(QStringLiteral("Betrag")).setValue(double(i));
            z->post();
        }
        return true;
    }
    int zahlungen() { return rowsOf(*dm->TZahlungen, "OPArt", QStringLiteral("O")); }
    bool keineDatei() {
        return inhalt(alt) == "alt\r\n" && inhalt(anhang) == "a\r\n" &&
               QDir(ordner.filePath(".vx-pending")).isEmpty();
    }

    void SetUp() override {
        QFile a(alt), b(anhang);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        a.write("alt\r\n");
        b.write("a\r\n");
    }

    QTemporaryDir ordner;
    QString alt = ordner.filePath(QStringLiteral("O_20240131.DTA"));
    QString anhang = ordner.filePath(QStringLiteral("Debitoren.1"));
};

TEST_F(ExportRunTest, ACommittedRunPlacesItsFilesAndDeletesTheFileItRead) {
    const QString storno = ordner.filePath(QStringLiteral("Storno2024.1"));
    const auto stornoDatei = [&] {
        QFile f(storno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("storno\r\n");
    };
    // Not booked: the read file stays for the next run.
    stornoDatei();
    {
        ExportRun run;
        dateien(run);
        run.removeAfterCommit(storno);
        EXPECT_FALSE(run.finish(*dm->database(), [] { return false; }).booked);
        EXPECT_TRUE(QFile::exists(storno));
    }
    ExportRun run;
    dateien(run);
    run.removeAfterCommit(storno);
    const ExportRun::Result r = run.finish(*dm->database(), [this] { return buchen(); });
    EXPECT_TRUE(r.booked);
    EXPECT_TRUE(r.notPlaced.isEmpty());
    EXPECT_TRUE(r.notRemoved.isEmpty());
    EXPECT_EQ(zahlungen(), 3);
    EXPECT_EQ(inhalt(alt), "neu\r\n");
    EXPECT_EQ(inhalt(anhang), "a\r\ndazu\r\n");
    EXPECT_FALSE(QFile::exists(storno));
    EXPECT_TRUE(QDir(ordner.filePath(".vx-pending")).isEmpty());
}

TEST_F(ExportRunTest, AFailureAtEachStoreWriteBooksNothingAndLeavesNoFile) {
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Zahlungen")});
    for (int n = 1; n <= 3; ++n) {
        dialogs.expectMatch(vx::ui::MessageKind::Error,
                            QRegularExpression(QStringLiteral("Zahlungen")));
        fehler.arm(n);
        ExportRun run;
        dateien(run);
        EXPECT_FALSE(run.finish(*dm->database(), [this] { return buchen(); }).booked) << n;
        EXPECT_TRUE(fehler.fired()) << n;
        EXPECT_EQ(zahlungen(), 0) << n;
        EXPECT_TRUE(keineDatei()) << n;
    }
    // A booking step that refuses (it has told the user) likewise.
    fehler.arm(0);
    ExportRun run;
    dateien(run);
    EXPECT_FALSE(run.finish(*dm->database(), [this] { return buchen() && false; }).booked);
    EXPECT_EQ(zahlungen(), 0);
    EXPECT_TRUE(keineDatei());
}

TEST_F(ExportRunTest, AFileThatCannotBeWrittenStopsTheRunBeforeAnyBooking) {
    // The pending folder cannot be made: the file does not open, the run stops unbooked.
    QFile sperre(ordner.filePath(".vx-pending"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    ExportRun run;
    EXPECT_FALSE(run.add().open(alt, PendingExportFile::Mode::Replace));
    dialogs.expectMatch(vx::ui::MessageKind::Error,
                        QRegularExpression(QStringLiteral("^\"") + QRegularExpression::escape(alt) +
                                           QStringLiteral("\"\\sIO-Error ")));
    bool gebucht = false;
    EXPECT_FALSE(run.finish(*dm->database(), [&] { return gebucht = true; }).booked);
    EXPECT_FALSE(gebucht);
    EXPECT_EQ(inhalt(alt), "alt\r\n");
}

#ifdef Q_OS_UNIX
TEST_F(ExportRunTest, AFileWriteFailingMidwayStopsTheRunBeforeAnyBooking) {
    // Files may not grow past 64 KiB while the run writes, as on a full disk.
    struct Grenze {
        rlimit alt{};
        void (*signal)(int) = nullptr;
        Grenze() {
            getrlimit(RLIMIT_FSIZE, &alt);
            signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit neu = alt;
            neu.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &neu);
        }
        ~Grenze() {
            setrlimit(RLIMIT_FSIZE, &alt);
            std::signal(SIGXFSZ, signal);
        }
    };
    ExportRun run;
    dateien(run);
    dialogs.expectMatch(
        vx::ui::MessageKind::Error,
        QRegularExpression(QStringLiteral("^\"") + QRegularExpression::escape(anhang) +
                           QStringLiteral("\"\\sIO-Error ")));
    bool gebucht = false;
    {
        const Grenze grenze;
        const QString zeile(1000, QLatin1Char('x'));
        for (int i = 0; i < 100; ++i)
            run.files()[1]->writeLine(zeile);
        EXPECT_FALSE(run.finish(*dm->database(), [&] { return gebucht = true; }).booked);
    }
    EXPECT_FALSE(gebucht);
    EXPECT_EQ(zahlungen(), 0);
    EXPECT_TRUE(keineDatei());
}
#endif

TEST_F(ExportRunTest, ARenameFailingAfterTheCommitNamesTheCompletePendingFile) {
    // A folder in the first target's place: its rename fails after the bookings were committed.
    QFile::remove(alt);
    ASSERT_TRUE(QDir().mkpath(alt + "/belegt"));
    ExportRun run;
    dateien(run);
    const QString pending = run.files()[0]->pendingPath();
    dialogs.expectMatch(
        vx::ui::MessageKind::Error,
        QRegularExpression(QStringLiteral("^Die Datei \"") + QRegularExpression::escape(pending) +
                           QStringLiteral("\" konnte nicht nach \"") +
                           QRegularExpression::escape(alt) +
                           QStringLiteral("\" umbenannt werden!")));
    const ExportRun::Result r = run.finish(*dm->database(), [this] { return buchen(); });
    EXPECT_TRUE(r.booked);
    EXPECT_EQ(r.notPlaced, QStringList{pending});
    EXPECT_EQ(zahlungen(), 3);
    EXPECT_EQ(inhalt(anhang), "a\r\ndazu\r\n");
    EXPECT_EQ(inhalt(pending), "neu\r\n");
}

}  // namespace
