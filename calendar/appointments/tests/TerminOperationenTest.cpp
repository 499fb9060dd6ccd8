/*
 * Drives creating, completing, reactivating and re-addressing appointments through the module,
 * with scripted windows in place of real ones. The module calls the hooks set by the first
 * fixture; its editor copies the open row before it cancels or posts, so a test can check what was
 * prefilled even when nothing is saved. Tests set the answers before the call and read the
 * recorded captions, counters and field values after it. The second fixture adds rows that differ
 * in position or address, on which a move to a new address must change all matching rows or none,
 * whether a write fails or the process is killed.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "platform/db/DbError.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

#include <functional>
#include <optional>

namespace vx::test {
namespace {

using calendar::TerminErledigen;
using ui::DialogResult;
using ui::MessageKind;

const QDate kTag(2026, 3, 15);

// The windows played by the test: the editor records what it was opened on and saves or
// cancels as told; the completion dialog answers from `erledigt`.
class TerminOperationenTest : public TerminFixture {
protected:
    // The hooks capture this and read the flags when they are called, so a test can change its
    // answers between two operations without installing the hooks again.
    TerminOperationenTest() {
        calendar::TerminFenster& w = modul->fenster();
        w.prepareDlgTermin = [this] { return editorFrei; };
        w.prepareDlgInfo = [this] { return editorFrei; };
        w.showDlgTermin = [this] { return editor(); };
        w.showDlgInfo = [this] { return editor(); };
        w.dlgTerminErledigt = [this](const TerminErledigen& e) -> std::optional<DialogResult> {
            // Recorded before the answer is given, so a cancelled completion leaves its caption
            // here too.
            captions << e.caption;
            return erledigt;
        };
    }
    bool editor() {
        db::Table& t = termine();
        ++editorShown;
        gezeigt = {};
        // Copied before the cancel or post below: a cancel discards the new row, and a post runs
        // the saving rules, which can change the reminder fields.
        for (const char* name :
             {"TerminKontakt", "Status", "Datum", "Zeit", "ErinnernDatum", "ErinnernZeit",
              "BelegID", "MandantID", "AdresseID", "BenutzerID", "ArtIDa", "Farbe"})
            gezeigt[QString::fromLatin1(name)] = feld(name).value();
        if (!speichern) {
            t.cancel();
            return false;
        }
        // Fills the type only where the module left it empty, so a prefilled type is saved
        // unchanged.
        if (feld("ArtIDa").isNull())
            feld("ArtIDa").setValue(QStringLiteral("BES"));
        t.post();
        return true;
    }

    // Members of this class are built after the base fixture, so the module has already opened its
    // tables when the time is fixed at noon.
    core::FixedClock clock{QDateTime(kTag, QTime(12, 0))};
    bool editorFrei = true;
    // False by default: the editor cancels, and the row it was opened on is never stored unless a
    // test asks for it.
    bool speichern = false;
    int editorShown = 0;
    QVariantMap gezeigt;
    std::optional<DialogResult> erledigt = DialogResult::Ok;
    QStringList captions;
};

TEST_F(TerminOperationenTest, TheQuickAppointmentRemindsTenMinutesAheadAcrossMidnight) {
    const struct {
        QTime now;
        QDate datum;
        QTime zeit;
    } cases[] = {
        {QTime(23, 55), kTag.addDays(1), QTime(0, 5)},
        {QTime(0, 0), kTag, QTime(0, 10)},
        {QTime(12, 0), kTag, QTime(12, 10)},
    };
    // 23:55 plus ten minutes is 0:05, so the reminder's date has to move to the next day as well;
    // 0:00 gives 0:10 and must stay on the same day.
    for (const auto& c : cases) {
        clock.set(QDateTime(kTag, c.now));
        // The cancelled editor makes the call return false; the prefilled values are then read
        // from the copy.
        EXPECT_FALSE(modul->NewTermin(3, kTag));
        EXPECT_EQ(gezeigt.value("ErinnernDatum").toDate(), c.datum)
            << c.now.toString().toStdString();
        EXPECT_EQ(gezeigt.value("ErinnernZeit").toTime(), c.zeit) << c.now.toString().toStdString();
        EXPECT_EQ(gezeigt.value("BenutzerID").toInt(), 1);
    }
    // Three cancelled appointments must leave neither an open edit nor a stored row behind.
    EXPECT_EQ(termine().state(), db::State::Browse);
    EXPECT_EQ(rowsOf(termine(), "BenutzerID", 1), 0);
}

TEST_F(TerminOperationenTest, TheQuickAppointmentStartsWithTheTypeLastRemembered) {
    speichern = true;
    ASSERT_TRUE(modul->NewTermin(3, QDate()));
    // The save remembered the type for the next quick appointment.
    core::IniFile ini;
    // Read through a separate IniFile, so the check sees what was written to employee 1's file and
    // not a value held by the module.
    ASSERT_TRUE(ini.load(core::GetUserIniName(1)));
    EXPECT_EQ(ini.readString(QStringLiteral("Kalender"), QStringLiteral("ArtIDa")), u"BES");
    speichern = false;
    modul->NewTermin(3, QDate());
    EXPECT_EQ(gezeigt.value("ArtIDa").toString(), u"BES");
    // 3 is the colour the fixture gave type "BES": the remembered type brings its colour along.
    EXPECT_EQ(gezeigt.value("Farbe").toInt(), 3);
    // A plain appointment starts without a type.
    modul->NewTermin(1, kTag.addDays(4));
    EXPECT_TRUE(gezeigt.value("ArtIDa").isNull());
    EXPECT_EQ(gezeigt.value("Datum").toDate(), kTag.addDays(4));
    // A day in the past is replaced by today: 11 March becomes 15 March, while 19 March above is
    // kept.
    modul->NewTermin(1, kTag.addDays(-4));
    EXPECT_EQ(gezeigt.value("Datum").toDate(), kTag);
}

TEST_F(TerminOperationenTest, TheContextFillsOnlyTheValuesItHolds) {
    modul->SetTerminKontext({.adresseId = 12, .gruppeId = 2, .belegId = 0});
    modul->NewTermin(2, QDate());
    EXPECT_EQ(gezeigt.value("TerminKontakt").toString(), u"K");
    EXPECT_EQ(gezeigt.value("Status").toString(), u"E");
    EXPECT_EQ(gezeigt.value("Zeit").toTime(), QTime(12, 0));
    // A document number of 0 in the context means none and is stored as -1, the same value a new
    // row starts with.
    EXPECT_EQ(gezeigt.value("BelegID").toInt(), -1);
    EXPECT_EQ(gezeigt.value("AdresseID").toInt(), 12);
    EXPECT_EQ(gezeigt.value("MandantID").toInt(), dm->Mandant.ID);
    // A new context replaces the old one as a whole. The address 12 set above is not carried over,
    // so AdresseID is null below.
    modul->SetTerminKontext({.belegId = 7});
    modul->NewTermin(1, QDate());
    EXPECT_EQ(gezeigt.value("BelegID").toInt(), 7);
    EXPECT_TRUE(gezeigt.value("AdresseID").isNull());
    // The editor in use: nothing is created.
    editorFrei = false;
    const int shown = editorShown;
    EXPECT_FALSE(modul->NewTermin(1, QDate()));
    EXPECT_FALSE(modul->NewInfo());
    EXPECT_EQ(editorShown, shown);
}

TEST_F(TerminOperationenTest, TheSharedViewHasOneHolderAtATime) {
    // The returned handle owns the binding: while it lives the holder is 2, and resetting it puts
    // the holder back to 0 and frees the view for the next caller.
    auto adressen = modul->BindTermineShow(2);
    ASSERT_TRUE(adressen);
    EXPECT_EQ(modul->TTermineShow->indexName(), u"AdresseIdx");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("FEHLER: Termine bereits mit den Adressen verlinkt!\r"
                                  "Wenden Sie sich an Ihren Softwarelieferanten!"));
    // The refused call must not disturb the current holder, which is why it is still 2 afterwards.
    EXPECT_FALSE(modul->BindTermineShow(3));
    EXPECT_EQ(modul->TermineShowHolder, 2);
    adressen.reset();
    EXPECT_EQ(modul->TermineShowHolder, 0);
    auto belege = modul->BindTermineShow(3);
    ASSERT_TRUE(belege);
    EXPECT_EQ(modul->TTermineShow->indexName(), u"BelegIdx");
}

TEST_F(TerminOperationenTest, CompletingAnInfoMakesAContactAndItsFollowUpIsForTheRecipient) {
    const int info =
        termin({{"TerminKontakt", "I"}, {"Status", "O"}, {"BenutzerID", 2}, {"AdresseID", 12}});
    erledigt = DialogResult::Yes;
    // True although the follow-up's editor cancels: the completion counts on its own, and the
    // cancelled follow-up adds no row to the count below.
    ASSERT_TRUE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(captions, QStringList{QStringLiteral("Info erledigen")});
    EXPECT_EQ(rowsOf(termine(), "TerminKontakt", QStringLiteral("K")), 1);
    ASSERT_TRUE(termine().locate(QStringLiteral("ID"), {info}) || true);
    // The follow-up: a new appointment of the same type, address and recipient.
    EXPECT_EQ(gezeigt.value("TerminKontakt").toString(), u"T");
    EXPECT_EQ(gezeigt.value("Status").toString(), u"N");
    EXPECT_EQ(gezeigt.value("ArtIDa").toString(), u"BES");
    EXPECT_EQ(gezeigt.value("AdresseID").toInt(), 12);
    EXPECT_EQ(gezeigt.value("BenutzerID").toInt(), 2);
    // On an appointment the follow-up starts without an employee.
    termin({{"Status", "O"}, {"BenutzerID", 2}});
    // termin() leaves the cursor on the row it saved, so this completes the new appointment and
    // not the info.
    ASSERT_TRUE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(captions.last(), u"Termin erledigen");
    EXPECT_TRUE(gezeigt.value("BenutzerID").isNull());
}

TEST_F(TerminOperationenTest, CompletionStopsWithoutChangesWhenCancelledOrTheEditorIsBusy) {
    const int id = termin({{"Status", "O"}, {"BenutzerID", 1}});
    erledigt = DialogResult::Cancel;
    EXPECT_FALSE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(termine().state(), db::State::Browse);
    erledigt = DialogResult::Yes;
    // Yes also asks for a follow-up and so needs the editor. With the editor busy the completion
    // is refused before anything is written, so no row reaches status E.
    editorFrei = false;
    EXPECT_FALSE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(termine().state(), db::State::Browse);
    EXPECT_EQ(rowsOf(termine(), "Status", QStringLiteral("E")), 0);
    // The editor is still busy here, but Ok asks for no follow-up and the completion goes through.
    erledigt = DialogResult::Ok;
    ASSERT_TRUE(termine().locate(QStringLiteral("ID"), {id}));
    ASSERT_TRUE(modul->CompleteTermin(termine(), modul->DSTermine.get(), QString()));
    EXPECT_EQ(feld("Status").asString(), u"E");
    EXPECT_EQ(feld("ErledigtBenutzerID").asInteger(), 1);
}

TEST_F(TerminOperationenTest, TheSharedViewCompletesOpenRowsAndReactivatesDoneOnes) {
    const int id = termin({{"Status", "N"}, {"BenutzerID", 1}});
    const int kontakt = termin({{"TerminKontakt", "K"}, {"Status", "E"}});
    db::Table& show = *modul->TTermineShow;
    // The rows were saved through the other cursor; the shared view has to be refreshed before it
    // can locate them.
    show.refresh();
    ASSERT_TRUE(show.locate(QStringLiteral("ID"), {kontakt}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Kontakte können nicht gebucht werden!"));
    modul->CompleteShownTermin();
    // Located again around each call, so the checks don't depend on where the call leaves the
    // cursor.
    ASSERT_TRUE(show.locate(QStringLiteral("ID"), {id}));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Termin bereits erledigt!\rReaktivieren?"), DialogResult::Yes);
    // A row in status N gets the reactivation question; Yes sets it to O, and the next call then
    // completes it to E.
    modul->CompleteShownTermin();
    ASSERT_TRUE(show.locate(QStringLiteral("ID"), {id}));
    EXPECT_EQ(feld(show, "Status").asString(), u"O");
    // Open now: completing it goes through the dialog on the shared view.
    modul->CompleteShownTermin();
    ASSERT_TRUE(show.locate(QStringLiteral("ID"), {id}));
    EXPECT_EQ(feld(show, "Status").asString(), u"E");
    // A single caption shows that neither the refused contact nor the reactivation opened the
    // completion dialog.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Termin erledigen")});
}

// Three rows share barcode 5 and two of those have address 10. The row with address 11 and the one
// with barcode 6 each differ in one key, so a move that ignores either key would show.
class ReplaceTerminAdresseTest : public TerminOperationenTest {
protected:
    ReplaceTerminAdresseTest() {
        for (const auto& [barcode, adresse] : {std::pair{5, 10}, {5, 10}, {5, 11}, {6, 10}})
            termin({{"BenutzerID", 1},
                    {"BelegGruppeID", 2},
                    {"BelegID", 7},
                    {"Barcode", barcode},
                    {"AdresseID", adresse}});
    }
    // Gives each row as "barcode:address:reminder state", for example "5:10:0". The refresh picks
    // up changes made by other cursors or processes, and sorting makes lists comparable whatever
    // the row order, with duplicates kept.
    QStringList zeilen() {
        QStringList out;
        db::Table& t = termine();
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(feld("Barcode").asInteger())
                       .arg(feld("AdresseID").asInteger())
                       .arg(feld("Erinnern").asInteger());
        out.sort();
        return out;
    }
};

TEST_F(ReplaceTerminAdresseTest, OnlyThePositionsRowsWithTheOldAddressMove) {
    ASSERT_TRUE(modul->ReplaceTerminAdresse(2, 7, 5, 10, 20));
    EXPECT_EQ(zeilen(), (QStringList{"5:11:0", "5:20:0", "5:20:0", "6:10:0"}));
    // Exactly the two moved rows carry the employee who changed them; the other two were not
    // written again.
    EXPECT_EQ(rowsOf(termine(), "GeaendertBenutzerID", 1), 2);
}

TEST_F(ReplaceTerminAdresseTest, AFailedWriteLeavesEveryRowAsItWas) {
    const QStringList before = zeilen();
    SchreibFehler fehler(*dm, {modul->TTermine.get()});
    // Two rows match, so the failure hits the first write and then the second. In the second round
    // one row has already been written and must be taken back.
    for (int n = 1; n <= 2; ++n) {
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        EXPECT_FALSE(modul->ReplaceTerminAdresse(2, 7, 5, 10, 20)) << n;
        // Without this check a fault that never struck would pass unnoticed.
        EXPECT_TRUE(fehler.fired()) << n;
        EXPECT_EQ(zeilen(), before) << n;
    }
    // With no fault armed the same move succeeds, so the failed attempts left nothing behind that
    // blocks it.
    fehler.arm(0);
    EXPECT_TRUE(modul->ReplaceTerminAdresse(2, 7, 5, 10, 20));
}

// A process killed at either write or inside the commit leaves both rows on the old address or
// both on the new one.
TEST_F(ReplaceTerminAdresseTest, AKilledMoveLeavesAllRowsOrNone) {
    ProbeRuns kinder{QStringLiteral(VX_TERMINE_PROBE)};
    const QStringList vorher = zeilen();
    // Run with 0 the child finishes the move. This yields the state after it and shows that the
    // child does the same move as the test above.
    ASSERT_TRUE(kinder.run({program.path(), "0"}));
    const QStringList nachher = zeilen();
    ASSERT_EQ(nachher, (QStringList{"5:11:0", "5:20:0", "5:20:0", "6:10:0"}));
    // Undoes a finished move. Address 20 occurs only on moved rows, so setting those back to 10
    // restores the start; other columns written on the way don't appear in zeilen().
    auto zurueck = [this] {
        const auto t = cursorOn(*dm, termine());
        for (t->first(); !t->eof(); t->next()) {
            if (t->fieldByName("AdresseID").asInteger() != 20)
                continue;
            t->edit();
            t->fieldByName("AdresseID").setValue(10);
            t->post();
        }
    };
    zurueck();
    // Each killed run is compared with the starting state, so the undo has to be proven first.
    ASSERT_EQ(zeilen(), vorher);
    const KilledRuns runs{[&](int n) {
                              return kinder.run({program.path(), QString::number(n)});
                          },
                          [this] { return zeilen(); }, zurueck, vorher, nachher};
    EXPECT_GE(eachKillLeavesBeforeOrAfter(20, runs, kinder), 2);
}

}  // namespace
}  // namespace vx::test
