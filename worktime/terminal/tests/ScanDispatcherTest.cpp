// Scans run for the terminal's employee on client 1, headless.
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/TableRecords.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"
#include "worktime/terminal/ScanDispatcher.h"
#include "worktime/terminal/TDatenModulZeit.h"
#include "worktime/terminal/forms/TerminalFenster.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace vx::worktime {
namespace {

using ui::MessageKind;

// Runs scans against the fixture's data module with three employees: 12 is active and has all six
// rights, 13 is inactive, 14 is active without any right set. The dispatcher's callbacks write
// into `angemeldet` and `uhr`, so tests can count sign-ons and returns to the clock.
class ScanDispatcherTest : public test::ZeiterfassungFixture {
protected:
    ScanDispatcherTest() : zeit(*dm), dispatcher(zeit) {
        vx::test::addPlain(*dm->TBenutzer, {{"ID", 12},
                                            {"Name", QStringLiteral("Berta Kern")},
                                            {"Aktiv", true},
                                            {"ZeitOhneAuftrag", true},
                                            {"ZeitKostenstelle", true},
                                            {"ZeitMaterial", true},
                                            {"AZLieferscheine", true},
                                            {"ZeitInfo", true},
                                            {"ZeitParallel", true}});
        vx::test::addPlain(*dm->TBenutzer,
                           {{"ID", 13}, {"Name", QStringLiteral("Ute Alt")}, {"Aktiv", false}});
        vx::test::addPlain(*dm->TBenutzer,
                           {{"ID", 14}, {"Name", QStringLiteral("Max Roth")}, {"Aktiv", true}});
        dm->TBenutzer->refresh();
        // The current user is global and outlives a test; without the reset an earlier sign-on
        // would still be in force here.
        core::toolsGlobals().CurrentUserID = 0;
        dispatcher.angemeldet = [this](const QString& m) { angemeldet << m; };
        dispatcher.returnToClock = [this] { ++uhr; };
    }
    // Types `payload` framed by "##" and CR through the collector.
    void scannen(const char* payload) {
        // A new collector for each scan keeps leftovers of one payload out of the next. "#012" is
        // typed as "###012" plus the carriage return, and each of these keys must be taken as part
        // of the scan.
        ScanCollector c(QStringLiteral("##"), QStringLiteral("\r"), QLatin1Char('#'));
        const QString keys = QStringLiteral("##") + QString::fromUtf8(payload) + u'\r';
        for (QChar k : keys)
            EXPECT_TRUE(CollectScanKey(c, dispatcher, k));
    }
    // The order follows the rights columns of employee 12 in the constructor, so a mismatch can be
    // read off by position.
    std::array<bool, 6> rechte() const {
        return {zeit.DarfOhneAuftrag,   zeit.DarfKostenstelle, zeit.DarfMaterial,
                zeit.DarfLieferscheine, zeit.DarfInfo,         zeit.DarfParallel};
    }

    // Must stay declared before `dispatcher`, which is constructed from it and destroyed before
    // it.
    TDatenModulZeit zeit;
    ScanDispatcher dispatcher;
    QStringList angemeldet;
    int uhr = 0;
};

TEST_F(ScanDispatcherTest, ScansGiveTheirMessagesOrNone) {
    struct Fall {
        const char *payload, *meldung;
    };
    // The rows run with nobody signed on. Some scans fail while being read; others are readable
    // but refused afterwards: "#93123P45" is a position of group 3, and "#92123" has no barcode
    // part. "#077" is the card of employee 77, whereas "#77" is kind 7 with number 7.
    const Fall faelle[] = {
        {"#0abc", "Ungültiger Scan! (1)"},
        {"#04294967296", "Ungültiger Scan! (1)"},
        {"#00", ""},
        {"#X0", ""},
        {"#Z1", "Ungültiger Scan! (2)"},
        {"#3", "Ungültiger Scan! (2)"},
        {"#5123", "Ungültiger Scan! (2)"},
        {"#X8", "8 - Unbekannter Befehl!"},
        {"#x8", "8 - Unbekannter Befehl!"},
        {"#X35", "Funktion noch nicht verfügbar!"},
        {"#93123P45",
         "Für die Zeiterfassung müssen Sie die Position eines Auftrages oder einer "
         "Produktion scannen!"},
        {"#92123", "Keine gültige Positionsnummer!"},
        {"#2100", "Artikel an dieser Stelle nicht zulässig!"},
        {"#4100", "Offene Posten an dieser Stelle nicht zulässig!"},
        {"#77", "Keine Verarbeitung von Arbeitsvorgängen!"},
        {"#077", "Mitarbeiter Nr. 77 nicht gefunden!"},
        {"#013", "Der Mitarbeiter \"Ute Alt\" ist nicht aktiv!"},
        {"#X10", ""},  // nobody signed on: no rights
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.payload);
        // Tests the first character: an empty message means that no box is expected for this
        // payload.
        if (*f.meldung)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(f.meldung));
        scannen(f.payload);
        dialogs.verifyAllUsed();
        if (*f.meldung) {
            // The error boxes carry a time limit of two seconds.
            EXPECT_EQ(dialogs.transcript().back().milliseconds, 2000);
        }
    }
    // Neither the unknown number 77 nor the inactive employee 13 may have changed the user or
    // reported a sign-on.
    EXPECT_EQ(core::toolsGlobals().CurrentUserID, 0);
    EXPECT_TRUE(angemeldet.isEmpty());
}

TEST_F(ScanDispatcherTest, AnEmployeeCardSignsOnWithHisOwnRightsOnly) {
    // Set to values other than 0 so that the checks after the card can show that signing on clears
    // the previous selection.
    zeit.ScanBelegID = 55;
    zeit.KostenstelleID = 3;
    scannen("#012");
    EXPECT_EQ(core::toolsGlobals().CurrentUserID, 12);
    EXPECT_EQ(angemeldet, QStringList{QStringLiteral("12 - Berta Kern")});
    EXPECT_EQ(rechte(), (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(zeit.ScanBelegID, 0);
    EXPECT_EQ(zeit.KostenstelleID, 0);
    // "#X10" serves as a probe for the rights: employee 12 gets this box, while employee 14 below
    // gets none.
    dialogs.expect(MessageKind::Error, QStringLiteral("Kostenstelle"));
    scannen("#X10");
    dialogs.verifyAllUsed();
    // The next employee keeps none of them.
    scannen("#014");
    EXPECT_EQ(core::toolsGlobals().CurrentUserID, 14);
    // The value-initialised array is false in all six places, so none of employee 12's rights may
    // remain.
    EXPECT_EQ(rechte(), (std::array<bool, 6>{}));
    scannen("#X10");
    scannen("#X15");
    dialogs.verifyAllUsed();
    scannen("#X4");
    // Exactly one call: "#X4" returned to the clock, and none of the scans before it did.
    EXPECT_EQ(uhr, 1);
}

// The employee's entries of the day: cost centre, start, end and the terminal's two status bits.
QStringList eintraege(db::Table& t) {
    // An entry without an end has an invalid time, which prints as an empty text: "10 09:00:00- 1"
    // is still running. Once ended it reads "10 09:00:00-10:15:00 3", so the end adds the second
    // status bit. The walk moves the table's cursor to the end.
    QStringList l;
    for (t.first(); !t.eof(); t.next())
        l << QStringLiteral("%1 %2-%3 %4")
                 .arg(t.fieldByName(QStringLiteral("KostenstelleID")).asInteger())
                 .arg(t.fieldByName(QStringLiteral("ZeitVon")).value().toTime().toString())
                 .arg(t.fieldByName(QStringLiteral("ZeitBis")).value().toTime().toString())
                 .arg(t.fieldByName(QStringLiteral("Status")).asInteger() & 3);
    return l;
}

TEST_F(ScanDispatcherTest, StartingWorkEndsTheRunningEntryAtTheSameMoment) {
    db::Table& z = *dm->TZeiterfassung;
    ASSERT_TRUE(z.isOpen());
    db::Table& k = *dm->TKostenstellen;
    vx::test::addPlain(k, {{"ID", 10}, {"Bezeichnung", QStringLiteral("Montage")}});
    vx::test::addPlain(k, {{"ID", 11}, {"Bezeichnung", QStringLiteral("Lack")}});
    QStringList gezeigt;
    dispatcher.kostenstelleAnzeigen = [&gezeigt](const QString& s) { gezeigt << s; };
    // Stands in for the current time, so the start and end times in the expected entries are
    // exact.
    core::FixedClock uhrzeit(QDateTime(QDate(2024, 4, 15), QTime(9, 0)));
    scannen("#012");
    // Two refusals in order: a start without a cost centre, then cost centre 99, which does not
    // exist. Neither may write an entry.
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie eine Kostenstelle!"))
        .expect(MessageKind::Error, QStringLiteral("Kostenstelle Nr. 99 nicht gefunden!"));
    scannen("#X3");
    scannen("#699");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(eintraege(z).isEmpty());
    scannen("#610");
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("10 - Montage")});
    scannen("#X3");
    // A second start with an unchanged selection is refused, so the single entry stays open and is
    // not split.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Daten entsprechen dem laufenden Auftrag!"));
    scannen("#X3");
    dialogs.verifyAllUsed();
    EXPECT_EQ(eintraege(z), QStringList{QStringLiteral("10 09:00:00- 1")});
    uhrzeit.set(QDateTime(QDate(2024, 4, 15), QTime(10, 15)));
    // Scanning the cost centre only selects it; the start command writes. It ends entry 10 and
    // begins entry 11 both at 10:15, leaving neither gap nor overlap.
    scannen("#611");
    scannen("#X3");
    EXPECT_EQ(eintraege(z), (QStringList{QStringLiteral("10 09:00:00-10:15:00 3"),
                                         QStringLiteral("11 10:15:00- 1")}));
    // Signed on again, the open entry's cost centre is current.
    scannen("#014");
    // Employee 14 signed on in between, which cleared the selection. The 11 expected next can only
    // come from the open entry, as no cost centre was scanned again.
    scannen("#012");
    EXPECT_EQ(zeit.KostenstelleID, 11);
    uhrzeit.set(QDateTime(QDate(2024, 4, 15), QTime(11, 0)));
    // Ends the entry at 11:00 without starting another; the selection goes back to 0, and the
    // window is given an empty text to show.
    scannen("#X5");
    EXPECT_EQ(zeit.KostenstelleID, 0);
    EXPECT_EQ(gezeigt.back(), QString());
    EXPECT_EQ(eintraege(z).back(), QStringLiteral("11 10:15:00-11:00:00 3"));
    // Nothing open: the message, and the selection stays.
    scannen("#610");
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein offener Auftrag vorhanden!"));
    scannen("#X5");
    dialogs.verifyAllUsed();
    EXPECT_EQ(zeit.KostenstelleID, 10);
    // Selecting cost centre 10 and the refused end have added no entry.
    EXPECT_EQ(eintraege(z).size(), 2);
}

TEST_F(ScanDispatcherTest, AFailedWriteOfTheStartLeavesTheRunningEntryAsItWas) {
    db::Table& z = *dm->TZeiterfassung;
    vx::test::addPlain(*dm->TKostenstellen, {{"ID", 10}});
    vx::test::addPlain(*dm->TKostenstellen, {{"ID", 11}});
    core::FixedClock uhrzeit(QDateTime(QDate(2024, 4, 15), QTime(9, 0)));
    // Lets a chosen write to the entry table fail: arm(n) picks the n-th write from then on, and
    // writes() tells how many were made.
    vx::test::SchreibFehler fehler(*dm, QStringList{QStringLiteral("Zeiterfassung")});
    // How many writes a start on another cost centre makes: another employee's start.
    for (const char* nummer : {"#014", "#012"}) {
        // Both employees get the same open entry, cost centre 10 since 9:00, so that what is
        // measured with 14 also holds for 12.
        scannen(nummer);
        scannen("#610");
        scannen("#X3");
    }
    uhrzeit.set(QDateTime(QDate(2024, 4, 15), QTime(10, 15)));
    scannen("#014");
    scannen("#611");
    // 1000 lies far beyond the writes of one start, so nothing fails and the start is merely
    // counted.
    fehler.arm(1000);
    scannen("#X3");
    const int writes = fehler.writes();
    // At least two writes are needed for the test to mean something: only then can a failure fall
    // between ending the old entry and adding the new one.
    ASSERT_GE(writes, 2);
    scannen("#012");
    const QStringList vorher{QStringLiteral("10 09:00:00- 1")};
    const QStringList nachher{QStringLiteral("10 09:00:00-10:15:00 3"),
                              QStringLiteral("11 10:15:00- 1")};
    ASSERT_EQ(eintraege(z), vorher);
    // Scanned once, before the loop. The repeated starts below therefore also need the selection
    // to survive each failure.
    scannen("#611");
    // Each write of the start fails once. With n = 2 the first write has already gone through and
    // must be undone again, so the list still shows the one open entry from 9:00.
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Fehler beim Speichern der Zeiterfassung!"));
        scannen("#X3");
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(eintraege(z), vorher);
    }
    fehler.arm(1000);
    // The same command now succeeds without a new selection, so the failed attempts left nothing
    // behind that blocks it.
    scannen("#X3");
    EXPECT_EQ(eintraege(z), nachher);
}

TEST_F(ScanDispatcherTest, TheWorkingWindowsKeysSignOnThroughTheProgramsPort) {
    // A separate object, not terminalRahmen(): the window made below does not get this callback,
    // and the test feeds the keys to it directly.
    TerminalRahmen r;
    installScanKey(r);
    ASSERT_TRUE(r.collectScanKey);
    // No terminal running yet: every key is ordinary.
    EXPECT_FALSE(r.collectScanKey(u'#'));
    CreateDatenModulZeit(*dm);
    // The framing is set after the module was made and without telling the terminal; the callback
    // reads it from the client's settings at the next key.
    dm->Mandant.BarcodeHeader = QStringLiteral("##");
    dm->Mandant.BarcodeTerminator = QStringLiteral("\r");
    CreateFormZeiterfassung(*dm);
    TFormZeiterfassung& w = *FormZeiterfassung();
    // Leftover text of an earlier selection, so that the check for an empty memo proves that the
    // sign-on cleared it.
    w.MemoAuftrag->setPlainText(QStringLiteral("alt"));
    QString weiter;
    // "a" comes before the header and must be handed back; the rest is a card scan for employee
    // 12.
    for (QChar k : QStringLiteral("a###012\r"))
        if (!r.collectScanKey(k))
            weiter += k;
    EXPECT_EQ(weiter, QStringLiteral("a"));
    EXPECT_EQ(core::toolsGlobals().CurrentUserID, 12);
    EXPECT_EQ(w.EditMitarbeiter->text(), QStringLiteral("12 - Berta Kern"));
    EXPECT_TRUE(w.MemoAuftrag->toPlainText().isEmpty());
    // The terminal state is static and refers to this fixture's data module, so it has to be
    // emptied before the fixture ends; otherwise the next test would find the old module and
    // window.
    FreeTerminal();
}

}  // namespace
}  // namespace vx::worktime
