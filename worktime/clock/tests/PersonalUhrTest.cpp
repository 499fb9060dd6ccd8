// The time clock of the logged-in employee and the signed-in list on the working-time records
// of client 1, the clock fixed on Tuesday 02.04.2024.
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/clock/AnmeldeListe.h"
#include "worktime/clock/PersonalUhr.h"
#include "worktime/clock/forms/TDlgAnmeldung.h"
#include "worktime/clock/forms/TFormPersonalZeiterfassung.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/tests/SettleFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace vx::worktime::test {
namespace {

using ui::MessageKind;

const QDate kHeute(2024, 4, 2);

// The attendance records hold times as seconds since midnight, so seconds matter here: 7:52:10 is
// stored as 28330 and 16:07:40 as 58060.
QDateTime um(int h, int m, int s = 0, const QDate& tag = kHeute) {
    return QDateTime(tag, QTime(h, m, s));
}

// Gives the tests employee 1's attendance records and a clock that stands still. A test builds a
// PersonalUhr, calls refreshStatus, queues the dialogs it expects, stamps, and reads the outcome
// back from the table through heute. The dialogs must be queued before the call that shows them.
class Stempeluhr : public WorktimeModule {
protected:
    Stempeluhr() : clock(um(7, 52, 10)) {}
    void SetUp() override { seed(eroeffnung(true)); }
    // The models, the opening record of 31.03. (G 600) and with `montag` Monday's work.
    static SettleInput eroeffnung(bool montag) {
        // records and stored run in parallel, stored[i] holding the balances of records[i], so
        // both are cut to the same length.
        SettleInput in = April2024();
        in.records.resize(montag ? 2 : 1);
        in.stored.resize(in.records.size());
        return in;
    }
    void nurEroeffnung() {
        // Only the attendance rows are deleted and whatever else SetUp seeded stays, so general is
        // emptied rather than handed over a second time. Afterwards today has no record.
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        SettleInput in = eroeffnung(false);
        in.general.clear();
        seedRecords(in);
    }
    // Today's records of employee 1: kind, start, end.
    QStringList heute() {
        QStringList out;
        auto t = vx::test::cursorOn(*dm, az->TArbeitszeiten);
        // Both bounds carry the employee and the date, which keeps other employees and other days
        // out. A record without an end yields a trailing space: an open sign-in reads "4 28330 ".
        t->setRange({1, kHeute}, {1, kHeute});
        for (t->first(); !t->eof(); t->next())
            out << t->fieldByName("MeldeArt").asString() + u' ' +
                       t->fieldByName("ZeitVon").asString() + u' ' +
                       t->fieldByName("ZeitBis").asString();
        return out;
    }
    // fromEnd counts from 1 for the latest dialog and must not be 0, which would index past the
    // end. With fewer dialogs shown the result is -1, so a comparison with a duration fails
    // instead of reading out of range.
    int timedMs(int fromEnd = 1) const {
        const auto& t = dialogs.transcript();
        return t.size() >= size_t(fromEnd) ? t[t.size() - size_t(fromEnd)].milliseconds : -1;
    }

    // Time moves only through clock.set, so stamps and message texts can be compared to the
    // second.
    core::FixedClock clock;
};

TEST_F(Stempeluhr, SignInAndOutStampTheDayShowTheMomentAndRecompute) {
    PersonalUhr uhr(*az, 1);
    // Needed once before the first stamp; anmelden and abmelden bring the status up to date
    // themselves, so the checks below read it without another refresh.
    uhr.refreshStatus();
    EXPECT_FALSE(uhr.status().angemeldet);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie haben sich angemeldet!\r02.04.2024,  07:52:10 Uhr"));
    uhr.anmelden(false);
    // The confirmation is shown for five seconds, the refusal further down for two.
    EXPECT_EQ(timedMs(), 5000);
    EXPECT_EQ(dialogs.transcript().back().caption, QStringLiteral("Info"));
    EXPECT_EQ(heute(), QStringList{QStringLiteral("4 28330 ")});
    EXPECT_TRUE(uhr.status().angemeldet);

    // A sign-in while one is open is refused and must not add a second record.
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie sind bereits angemeldet!"));
    uhr.anmelden(false);
    EXPECT_EQ(timedMs(), 2000);
    EXPECT_EQ(heute().size(), 1);

    clock.set(um(16, 7, 40));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie haben sich abgemeldet!\r02.04.2024,  16:07:40 Uhr"));
    EXPECT_TRUE(uhr.abmelden(false));
    EXPECT_EQ(heute(), QStringList{QStringLiteral("4 28330 58060")});
    EXPECT_FALSE(uhr.status().angemeldet);
    EXPECT_EQ(uhr.status().letzteAbmeldung, 58060);
    // The end time alone would not show that the recompute ran: the balances behind the two times
    // must be in the same record as well.
    EXPECT_TRUE(
        rows().contains(QStringLiteral("Arbeitszeiten 1 02.04.2024 4 28330 58060 570 600 "
                                       "25 1 2")))
        << rows().join(u'\n').toStdString();
}

TEST_F(Stempeluhr, SignOutWithoutSignInStartsAtEightTheLastEndOrNow) {
    struct Fall {
        const char* name;
        QList<QTime> abmeldungen;
        QStringList erwartet;
    };
    // At 16:00 the missing start becomes 8:00, 28800 to 57600. At 6:30 eight o'clock would lie
    // after the end, so the record starts and ends at 23400. A second sign-out at 16:00 starts at
    // 43200, where the one at 12:00 ended.
    const Fall faelle[] = {
        {"no records", {QTime(16, 0)}, {QStringLiteral("4 28800 57600")}},
        {"before eight", {QTime(6, 30)}, {QStringLiteral("4 23400 23400")}},
        {"twice",
         {QTime(12, 0), QTime(16, 0)},
         {QStringLiteral("4 28800 43200"), QStringLiteral("4 43200 57600")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs a day without records, otherwise an end stamped by the case before would
        // count as the last end of the day.
        nurEroeffnung();
        PersonalUhr uhr(*az, 1);
        uhr.refreshStatus();
        for (const QTime& t : f.abmeldungen) {
            clock.set(QDateTime(kHeute, t));
            // Only the beginning is matched because the moment in the text differs from case to
            // case.
            dialogs.expectMatch(MessageKind::Information,
                                QRegularExpression(QStringLiteral("^Sie haben sich abgemeldet!")));
            EXPECT_TRUE(uhr.abmelden(false));
        }
        EXPECT_EQ(heute(), f.erwartet);
    }
}

TEST_F(Stempeluhr, TheBreakNoteIsAddedAndRemovedOnlyOnYes) {
    PersonalUhr uhr(*az, 1);
    uhr.refreshStatus();
    uhr.pause();
    // The break note is a record of kind 2 without an end; its ZeitVon holds 1 and is no time of
    // day. The status reports it as pause1.
    EXPECT_EQ(heute(), QStringList{QStringLiteral("2 1 ")});
    EXPECT_TRUE(uhr.status().pause1);
    EXPECT_FALSE(uhr.status().pause2);
    // With the note already there, the same call turns into a question. No must keep the record,
    // and only the Yes further down deletes it.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wollen Sie den Pausenvermerk löschen?"), ui::DialogResult::No);
    uhr.pause();
    EXPECT_EQ(heute().size(), 1);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wollen Sie den Pausenvermerk löschen?"), ui::DialogResult::Yes);
    uhr.pause();
    EXPECT_TRUE(heute().isEmpty());
    EXPECT_FALSE(uhr.status().pause1);
}

TEST_F(Stempeluhr, ANewDayChecksTheFlexitimeLimitsWithTheOption) {
    // Monday 8:00 to 15:45 less the break leaves 45 minutes below the target.
    SettleInput in = eroeffnung(false);
    in.general.clear();
    in.records.push_back(rec(kHeute.addDays(-1), "4", hms(8, 0), hms(15, 45)));
    // Yesterday starts with empty balances, so the 45 minutes in the warning can only come from
    // the recompute.
    in.stored = {Balances{0, 0, 25, 1, 2}, Balances{}};
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        // Without this the second pass would find the sign-in of the first and today would no
        // longer be a new day.
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        seedRecords(in);
        PersonalUhr uhr(*az, 1);
        uhr.refreshStatus();
        // The recompute from yesterday gives yesterday its -45 before the check reads it.
        if (option)
            dialogs.expect(MessageKind::Warning,
                           QStringLiteral("Sie haben die untere Gleitzeitgrenze von 0 Stunden\r"
                                          "um 45 Minuten unterschritten!"));
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Sie haben sich angemeldet!")));
        uhr.anmelden(option);
        // Checked inside the loop so that a warning that never came fails under its own option
        // value.
        dialogs.verifyAllUsed();
    }
}

TEST_F(Stempeluhr, AMissingEmployeeStampsButCannotRecompute) {
    core::toolsGlobals().CurrentUserID = 99;
    PersonalUhr uhr(*az, 99);
    uhr.refreshStatus();
    // Queued after refreshStatus, so both messages belong to the sign-in. The error about the
    // unknown employee comes first and does not stop the stamp: the status still ends up signed
    // in.
    dialogs
        .expect(MessageKind::Error,
                QStringLiteral("Fehler beim Laden der Benutzer-Daten!\r"
                               "Buchen von Gleitzeit und Überstunden nicht möglich!"))
        .expectMatch(MessageKind::Information,
                     QRegularExpression(QStringLiteral("^Sie haben sich angemeldet!")));
    uhr.anmelden(false);
    EXPECT_TRUE(uhr.status().angemeldet);
    EXPECT_FALSE(uhr.mitarbeiter().gefunden);
}

// Adds time entries to the time clock: the switches are set, the entry rules installed and a
// separate table opened for reading the entries back. With abmelden(true) a sign-out then has two
// ends to write, the attendance record's and the open entry's.
class StempeluhrMitEintraegen : public Stempeluhr {
protected:
    StempeluhrMitEintraegen() {
        setSystemSwitches("Zeiterfassung=1\nAnAbMelden=1\n");
        // The module is built after the switches are set and still before SetUp, which gtest calls
        // after the constructor, so the seed goes into this module.
        az = std::make_unique<TDatenModulArbeitszeit>(*dm);
        az->SetDatabaseNames();
        az->OpenTables();
        regeln = std::make_unique<ZeiterfassungRegeln>(*dm);
        regeln->install();
        // A table object of its own, so that walking through the entries does not move the
        // position of dm->TZeiterfassung.
        zeiten = std::make_unique<db::Table>(*dm->database());
        zeiten->setFolder(dm->TZeiterfassung->folder());
        zeiten->setTableName(dm->TZeiterfassung->tableName());
        zeiten->open();
    }
    void eintrag(const QDate& tag, const QTime& von) {
        // ZeitBis is left out, and that is what makes the entry open.
        vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", 1},
                                                 {"DatumVon", tag},
                                                 {"ZeitVon", von},
                                                 {"Status", 0},
                                                 {"KostenstelleID", 10}});
        dm->TZeiterfassung->refresh();
    }
    // "date start end status" of employee 1's entries.
    QStringList eintraege() {
        QStringList out;
        // The entries were written through another table object, so this one has to be refreshed
        // before it is read.
        zeiten->refresh();
        for (zeiten->first(); !zeiten->eof(); zeiten->next())
            out << zeiten->fieldByName("DatumVon").asString() + u' ' +
                       zeiten->fieldByName("ZeitVon").asString() + u' ' +
                       zeiten->fieldByName("ZeitBis").asString() + u' ' +
                       zeiten->fieldByName("Status").asString();
        return out;
    }
    // The rules go before zeiten, which the order of the members would destroy first. dm belongs
    // to the base class and outlasts both.
    ~StempeluhrMitEintraegen() override { regeln.reset(); }
    // Signed in at 7:52:10 with an entry open since 9:00.
    void angemeldetMitEintrag(PersonalUhr& uhr) {
        eintrag(kHeute, QTime(9, 0));
        clock.set(um(7, 52, 10));
        uhr.refreshStatus();
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Sie haben sich angemeldet!")));
        uhr.anmelden(false);
    }
    std::unique_ptr<ZeiterfassungRegeln> regeln;
    std::unique_ptr<db::Table> zeiten;
};

TEST_F(StempeluhrMitEintraegen, TheSignOutClosesOnlyTodaysOpenEntry) {
    ASSERT_TRUE(dm->TZeiterfassung && dm->TZeiterfassung->isOpen());
    eintrag(kHeute.addDays(-1), QTime(14, 0));
    const QStringList gestern = eintraege();
    clock.set(um(16, 7, 40));
    PersonalUhr uhr(*az, 1);
    uhr.refreshStatus();
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Sie haben sich abgemeldet!")));
    ASSERT_TRUE(uhr.abmelden(true));
    // Yesterday's open entry must come through a sign-out unchanged, even when today has no entry
    // to close.
    EXPECT_EQ(eintraege(), gestern);

    eintrag(kHeute, QTime(9, 0));
    clock.set(um(17, 5, 40));
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Sie haben sich abgemeldet!")));
    ASSERT_TRUE(uhr.abmelden(true));
    const QStringList nachher = eintraege();
    ASSERT_EQ(nachher.size(), 2);
    EXPECT_EQ(nachher[0], gestern[0]);
    EXPECT_TRUE(nachher[1].contains(QStringLiteral("17:05:40"))) << nachher[1].toStdString();
    // Ended by the system; the entry rules mark the changed end besides.
    EXPECT_TRUE(nachher[1].section(u' ', -1).toInt() & ZeiterfassungRegeln::kSystemEnde)
        << nachher[1].toStdString();
}

TEST_F(StempeluhrMitEintraegen, AFailedWriteOfTheSignOutLeavesBothEndsOpen) {
    PersonalUhr uhr(*az, 1);
    angemeldetMitEintrag(uhr);
    const QStringList vorher = heute(), offen = eintraege();
    clock.set(um(16, 7, 40));
    vx::test::SchreibFehler fehler(*dm, {&az->TArbeitszeiten, dm->TZeiterfassung});
    // Whichever of the two writes fails, the first or the second, the other must not remain: both
    // tables read as before and the employee is still signed in.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral("^Fehler bei der Abmeldung!")));
        EXPECT_FALSE(uhr.abmelden(true));
        // Makes sure that the failure really struck; otherwise unchanged tables would prove
        // nothing.
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(heute(), vorher);
        EXPECT_EQ(eintraege(), offen);
        EXPECT_TRUE(uhr.status().angemeldet);
    }
    // The same PersonalUhr must be able to sign out once writing works again, with no trace of the
    // two failed attempts.
    fehler.arm(0);
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Sie haben sich abgemeldet!")));
    EXPECT_TRUE(uhr.abmelden(true));
    EXPECT_EQ(heute(), QStringList{QStringLiteral("4 28330 58060")});
    EXPECT_NE(eintraege(), offen);
}

TEST_F(StempeluhrMitEintraegen, AChildKilledInTheSignOutLeavesBothEndsOrNeither) {
    PersonalUhr uhr(*az, 1);
    angemeldetMitEintrag(uhr);
    const QStringList vorher = heute(), offen = eintraege();
    vx::test::ProbeRuns child(QStringLiteral(VX_STEMPEL_PROBE));
    // The two ends and the commit that holds them; the recompute's own commit comes after.
    for (int n : {1, 2, -1}) {
        SCOPED_TRACE(n);
        // The child is killed on the way, so run has to report false. Nothing may be stored, which
        // also leaves the next round the same open sign-in to start from.
        EXPECT_FALSE(child.run({program.path(), QString::number(n)}));
        // Another process wrote to the files, so the table is refreshed before it is compared.
        az->TArbeitszeiten.refresh();
        EXPECT_EQ(heute(), vorher);
        EXPECT_EQ(eintraege(), offen);
    }
    // The second commit belongs to the recompute. Dying there comes after the first commit, so
    // both ends are already stored: 58060 in the attendance record and 16:07:40 in the entry.
    EXPECT_FALSE(child.run({program.path(), QStringLiteral("-2")}));
    az->TArbeitszeiten.refresh();
    EXPECT_EQ(heute(), QStringList{QStringLiteral("4 28330 58060")});
    const QStringList zu = eintraege();
    ASSERT_EQ(zu.size(), 1);
    EXPECT_TRUE(zu[0].contains(QStringLiteral("16:07:40"))) << zu[0].toStdString();
}

TEST_F(Stempeluhr, TheSignedInListShowsEachAttendanceOfToday) {
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Name", QStringLiteral("Lind")}});
    dm->TBenutzer->refresh();
    const auto satz = [this](int benutzer, const char* art, int von, QVariant bis) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", benutzer},
                                                {"Datum", kHeute},
                                                {"MeldeArt", art},
                                                {"ZeitVon", von},
                                                {"ZeitBis", bis}});
    };
    // The seeded records are from earlier days and must not show up in today's list.
    EXPECT_TRUE(AnmeldeZeilen(*az, kHeute).isEmpty());
    satz(7, "4", hms(7, 52, 10), hms(16, 7, 40));
    satz(7, "4", hms(16, 30), QVariant());
    satz(7, "2", 1, QVariant());
    satz(99, "4", hms(8, 0), QVariant());
    // Tomorrow's attendance and the break note of kind 2 must both be left out, so three rows
    // remain of the five records.
    vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 7},
                                            {"Datum", kHeute.addDays(1)},
                                            {"MeldeArt", "4"},
                                            {"ZeitVon", hms(8, 0)}});
    az->TArbeitszeiten.refresh();
    const QList<AnmeldeZeile> z = AnmeldeZeilen(*az, kHeute);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].name, QStringLiteral("7 - Lind"));
    // The times are shown without seconds: 58060 - 28330 = 29730 seconds is 8:15:30 and appears as
    // 8:15.
    EXPECT_EQ(
        QStringList({z[0].von, z[0].bis, z[0].zeit}),
        QStringList({QStringLiteral("7:52"), QStringLiteral("16:07"), QStringLiteral("8:15")}));
    EXPECT_FALSE(z[0].offen);
    // The name stands only on an employee's first row; the second attendance of employee 7 leaves
    // it empty.
    EXPECT_TRUE(z[1].name.isEmpty());
    EXPECT_TRUE(z[1].offen);
    EXPECT_TRUE(z[1].bis.isEmpty());
    // An employee without a master record is still listed, under his number.
    EXPECT_EQ(z[2].name, QStringLiteral("99 - unbekannt"));

    TDlgAnmeldung dlg(*az);
    ASSERT_TRUE(dlg.FillGrid());
    EXPECT_EQ(dlg.StringGrid->rowCount(), 3);
    // Refreshing must fill the grid anew and not append, so the count stays at 3.
    dlg.ButtonRefresh->click();
    EXPECT_EQ(dlg.StringGrid->rowCount(), 3);
    EXPECT_EQ(dlg.StringGrid->item(2, 0)->text(), QStringLiteral("99 - unbekannt"));
}

TEST_F(Stempeluhr, TheWindowsKeysFollowTheEmployeesSwitches) {
    struct Fall {
        const char* name;
        bool pausen, lieferscheine, nachtraege;
    };
    const Fall faelle[] = {{"none", false, false, false}, {"all", true, true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(vx::test::changePlain(*dm->TBenutzer, "ID", 1,
                                          {{"AZPausenStempeln", f.pausen},
                                           {"AZLieferscheine", f.lieferscheine},
                                           {"AZNachtraege", f.nachtraege}}));
        dm->TBenutzer->refresh();
        // A new form for each case, so that it starts from the switches just saved. The services
        // are empty, which the form has to cope with.
        TFormPersonalZeiterfassung form(*az, 1, {});
        form.show();
        // This switch works the other way round: Button2 is enabled while AZPausenStempeln is off.
        EXPECT_EQ(form.Button2->isEnabled(), !f.pausen);
        EXPECT_EQ(form.Button3->isEnabled(), f.lieferscheine);
        EXPECT_EQ(form.Button4->isEnabled(), f.lieferscheine);
        EXPECT_FALSE(form.Button5->isEnabled());
        EXPECT_EQ(form.Button7->isEnabled(), f.nachtraege);
        EXPECT_EQ(form.EditStatus->text(), QStringLiteral(" abgemeldet"));
        EXPECT_FALSE(form.GroupBoxUrlaub->isVisible());
        // Held modifiers and F8 do nothing.
        QTest::keyClick(&form, Qt::Key_F2, Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_F8);
        EXPECT_TRUE(heute().isEmpty());
        // A disabled key does nothing either.
        QTest::keyClick(&form, Qt::Key_F3);
        // F3 follows Button2: in the case "none" it writes a record for today, in the case "all"
        // the key is disabled and the day stays empty.
        EXPECT_EQ(heute().isEmpty(), f.pausen);
        // Removes the record F3 may have written, since the next case expects an empty day.
        nurEroeffnung();
        form.close();
    }
    // The last case left every switch on, and signing in by F2 works with that too.
    TFormPersonalZeiterfassung form(*az, 1, {});
    form.show();
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Sie haben sich angemeldet!")));
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(form.EditStatus->text(), QStringLiteral(" angemeldet"));
    // The holiday box is hidden at first and appears with F7, beside the times box. isVisible is
    // only true in a shown window, hence the show above.
    QTest::keyClick(&form, Qt::Key_F7);
    EXPECT_TRUE(form.GroupBoxUrlaub->isVisible());
    EXPECT_TRUE(form.GroupBoxZeiten->isVisible());
}

}  // namespace
}  // namespace vx::worktime::test
