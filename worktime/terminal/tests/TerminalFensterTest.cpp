// The terminal's working window and due list on client 1, headless.
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"
#include "worktime/terminal/forms/TFormZeitTermine.h"
#include "worktime/terminal/forms/TFormZeiterfassung.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace vx::worktime {
namespace {

using ui::MessageKind;

// Stands in for the frame around the working window: its callbacks record what the window hands
// over, so a test needs neither the clock window nor a real scan.
class TerminalFensterTest : public vx::test::ClientFixture {
protected:
    TerminalRahmen rahmen() {
        TerminalRahmen r;
        // Every key handed over is kept in tasten, whatever the answer. The answer is true for "#"
        // and false for other keys, so both outcomes pass through the window.
        r.collectScanKey = [this](QChar c) {
            tasten += c;
            return c == u'#';
        };
        r.returnToClock = [this] { ++uhr; };
        return r;
    }
    QString tasten;
    // Counts the returns to the clock, so that a second, unwanted return shows up as 2.
    int uhr = 0;
};

TEST_F(TerminalFensterTest, TheClockStartsOnlyWithTheScannerFraming) {
    struct Fall {
        const char *header, *terminator;
        bool bereit;
    };
    // Header and terminator are both required: with one of them empty the timer stays off, and
    // only the last case starts it.
    const Fall faelle[] = {
        {"", "", false}, {"##", "", false}, {"", "\r", false}, {"##", "\r", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.header) + "|" + f.terminator);
        dm->Mandant.BarcodeHeader = QString::fromLatin1(f.header);
        dm->Mandant.BarcodeTerminator = QString::fromLatin1(f.terminator);
        // The callbacks write to the fixture, which all cases share, so the count starts again for
        // each window.
        uhr = 0;
        TFormZeiterfassung w(*dm, rahmen());
        w.show();
        EXPECT_EQ(w.helpCode(), 800);
        // One message is scripted although the window is activated twice below.
        if (!f.bereit)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("In den Einstellungen fehlen Angaben zu Scanner-Header "
                                          "und -Terminator!"));
        w.FormActivate();
        // Activated again after the box: no second message.
        w.FormActivate();
        dialogs.verifyAllUsed();
        EXPECT_EQ(w.takt().running(), f.bereit);
        // The count is checked before each tick, so it must still be 0 after two ticks. The third
        // tick brings it to 1 in the ready case, and the fourth, after the loop, must leave it at
        // 1.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(uhr, 0) << i;
            w.takt().tick();
        }
        EXPECT_EQ(uhr, f.bereit ? 1 : 0);
        w.takt().tick();
        EXPECT_EQ(uhr, f.bereit ? 1 : 0);
        w.takt().stop();
    }
}

// Client 1 has no scanner framing here, hence the message on activation. The keys must still reach
// the callback, because collecting a scan does not depend on the running timer.
TEST_F(TerminalFensterTest, KeysGoToTheScanAndEscapeBackToTheClock) {
    TFormZeiterfassung w(*dm, rahmen());
    w.show();
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Scanner")));
    w.FormActivate();
    for (QChar c : QStringLiteral("#7a"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, &w, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    EXPECT_EQ(tasten, QStringLiteral("#7a"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(uhr, 1);
    // Escape calls the callback but leaves the window open; hiding it is not the window's own step
    // here.
    EXPECT_TRUE(w.isVisible());
    // Without the work processes their controls are hidden.
    EXPECT_FALSE(w.EditAVG->isVisible());
    EXPECT_TRUE(w.EditMitarbeiter->text().isEmpty());
}

TEST_F(TerminalFensterTest, ClosingAsksWhileAnEmployeeIsSignedOn) {
    for (int benutzer : {0, 1}) {
        SCOPED_TRACE(benutzer);
        // The signed-on user is program-wide state that the window does not get as a parameter, so
        // each pass sets it before the window is made. 0 means nobody is signed on.
        core::toolsGlobals().CurrentUserID = benutzer;
        TFormZeiterfassung w(*dm, rahmen());
        w.show();
        // With a user the same window is closed twice: No must keep it open, and Yes must then let
        // it go. With 0 no question is scripted and the first close succeeds.
        if (benutzer) {
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Zeiterfassung beenden?"),
                           ui::DialogResult::No);
            EXPECT_FALSE(w.close());
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Zeiterfassung beenden?"),
                           ui::DialogResult::Yes);
        }
        EXPECT_TRUE(w.close());
        dialogs.verifyAllUsed();
    }
}

// The list works on the fixture's cursor through the ports. Range, filter and index that the
// window sets can therefore be read directly at termine, during its life and after it.
class ZeitTermineTest : public vx::test::ClientFixture {
protected:
    // Folder and table name must be set before open().
    ZeitTermineTest() : termine(*dm->database()) {
        termine.setFolder(core::catalogueFolder(QStringLiteral("Termine"), core::schemaSwitches(),
                                                dm->tableFolders()));
        termine.setTableName(QStringLiteral("Termine"));
        termine.open();
        ports.termine = [this] { return &termine; };
        ports.mandant = [] { return 1; };
        ports.barcodeHeader = [] { return QStringLiteral("##"); };
    }
    // The date is given in days from heute, negative for overdue. A document number other than 0
    // also sets the document group to 2; without one both stay 0.
    void termin(int tage, const char* status, bool tasche, int beleg = 0, int barcode = 0) {
        vx::test::addPlain(termine, {{"Datum", heute.addDays(tage)},
                                     {"TerminKontakt", "T"},
                                     {"Status", status},
                                     {"DruckTasche", tasche},
                                     {"MandantID", 1},
                                     {"BelegGruppeID", beleg ? 2 : 0},
                                     {"BelegID", beleg},
                                     {"Barcode", barcode}});
    }
    // Counts what the current range and filter let through. The walk leaves the cursor at its end.
    int zeilen() {
        int n = 0;
        for (termine.first(); !termine.eof(); termine.next())
            ++n;
        return n;
    }

    QDate heute = QDate(2024, 4, 2);
    // Must stay declared after heute: members are initialised in the order of declaration, and the
    // clock reads that date.
    core::FixedClock clock{heute};
    db::Table termine;
    ZeitTerminePorts ports;
};

TEST_F(ZeitTermineTest, TheListShowsTheOpenAppointmentsWithinTheLimitOrOfTheOrder) {
    // Today is 02.04.2024, so the days -30, 13 and 14 are 03.03., 15.04. and 16.04. The first two
    // lie within the initial limit. The last two records are dated today but drop out, one for its
    // missing print mark and one for status E.
    termin(-30, "O", true);
    termin(13, "O", true, 1042, 7);
    termin(14, "O", true);
    termin(0, "O", false);
    termin(0, "E", true);
    {
        TFormZeitTermine t(ports);
        t.show();
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Übersicht Termine"));
        EXPECT_EQ(t.helpCode(), 820);
        EXPECT_TRUE(t.CheckBoxLimit->isVisible());
        ASSERT_TRUE(termine.range());
        // The range starts at a date long before any appointment, so overdue ones stay in the
        // list; just the end follows the limit.
        EXPECT_EQ(termine.range()->start.last().toDate(), QDate(1899, 12, 31));
        EXPECT_EQ(termine.range()->end.last().toDate(), QDate(2024, 4, 15));
        EXPECT_EQ(zeilen(), 2);
        // One day more than the initial limit takes in 16.04. as well, which makes three rows.
        t.EditAnzeige->setValue(15);
        EXPECT_EQ(zeilen(), 3);
        // Without the limit the count stays at 3, because the two remaining records are held back
        // by mark and status, not by their date.
        t.CheckBoxLimit->setChecked(false);
        EXPECT_FALSE(t.EditAnzeige->isEnabled());
        EXPECT_EQ(zeilen(), 3);
        EXPECT_EQ(t.EditAnzeige->minimum(), 1);
        EXPECT_EQ(t.EditAnzeige->maximum(), 360);
        t.close();
    }
    // The cursor outlives the window, so closing must take range and filter off again; otherwise
    // its next user would see a shortened table.
    EXPECT_FALSE(termine.range());
    EXPECT_FALSE(termine.filtered());
    TFormZeitTermine t(ports);
    // Group 2, document 1042 and barcode 7 match the second record above. The order is set before
    // show(), as title, index and the hidden limit box depend on it.
    t.setAuftrag({2, 1042, 7, QStringLiteral("Auftrag 1042 - Tisch")});
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Termine zu Auftrag 1042 - Tisch"));
    EXPECT_FALSE(t.CheckBoxLimit->isVisible());
    EXPECT_EQ(termine.indexName(), QStringLiteral("BelegPosIdx"));
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(ZeitTermineTest, AScanEscapeOrTwoIdleMinutesCloseTheList) {
    struct Fall {
        const char* name;
        std::function<void(TFormZeitTermine&)> tun;
        bool zu;
    };
    // Makes a case's action from one key. The inner lambda keeps just the pointer, which is valid
    // because the cases pass string literals.
    const auto taste = [](const char* c) {
        return [c](TFormZeitTermine& t) {
            QTest::sendKeyEvent(QTest::KeyAction::Click, &t, Qt::Key_unknown,
                                QString::fromLatin1(c), Qt::NoModifier);
        };
    };
    const Fall faelle[] = {
        {"header", taste("#"), true},
        {"other key", taste("7"), false},
        {"escape", [](TFormZeitTermine& t) { QTest::keyClick(&t, Qt::Key_Escape); }, true},
        {"idle", [](TFormZeitTermine& t) { t.TimerTimer(); }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TFormZeitTermine t(ports);
        t.show();
        EXPECT_TRUE(t.Timer->isActive());
        EXPECT_EQ(t.Timer->interval(), 120000);
        // The idle case calls the timer's handler directly instead of waiting two minutes; the
        // interval itself is checked above. "#" closes the list because it begins the header "##"
        // from the ports, while "7" does not.
        f.tun(t);
        EXPECT_EQ(!t.isVisible(), f.zu);
    }
}

}  // namespace
}  // namespace vx::worktime
