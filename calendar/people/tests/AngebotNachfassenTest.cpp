/*
 * Tests the follow-up of an offer without its dialog: the texts and the window position, the
 * planned date, the list of appointments, and saving, postponing and completing. Most tests create
 * a task with aufgabe(), load it with zeigen(), which puts the task and a new contact into edit,
 * change fields and then call Aufschieben(), SaveAll() or Erledigen(). The stored task is read
 * back with gespeichert(), and contacts are counted before and after. The last two tests break the
 * save at one write after another, within the program and in a second process, to show that
 * contact and task change together.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "calendar/people/AngebotNachfassen.h"
#include "calendar/tasks/TaskRules.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

namespace vx::test {
namespace {

using calendar::AngebotNachfassen;
using calendar::AngebotTermine;

const QDate kNfHeute(2026, 3, 16);  // a Monday
const QDateTime kNfJetzt(kNfHeute, QTime(10, 30));
constexpr int kAngebotGruppe = 1, kAngebot = 1023;

// Creates the appointment type NAF and names it in nf.terminArt before the tables are opened; new
// contacts then carry it as their ArtIDa. The clock is declared first, so the rules and nf are
// built under the fixed time.
class AngebotNachfassenTest : public TerminFixture {
protected:
    AngebotNachfassenTest() {
        rules.install();
        add(*modul->TTerminArten, {{"IDa", "NAF"}, {"Bezeichnung", "Nachfassen"}});
        nf.terminArt = QStringLiteral("NAF");
        nf.OpenTables();
    }
    ~AngebotNachfassenTest() override { nf.CloseTables(); }

    // The offer's follow-up task, active, planned for `datum`, for employee `benutzer`.
    int aufgabe(const QDate& datum, int benutzer = 1, int status = 10, int angebot = kAngebot) {
        // Appends through the shared task table and leaves it on the new row. Some tests rely on
        // that and edit the row right afterwards without searching for it.
        db::Table& t = *dm->TAufgaben;
        t.append();
        for (const auto& [name, value] :
             {std::pair{"Art", QVariant(4)},
              {"Status", status},
              {"Datum", datum},
              {"Beschreibung", QStringLiteral("Angebot 1023 nachfassen")},
              {"BenutzerID", benutzer},
              {"MandantID", 1},
              {"LinkTable", 30},
              {"LinkID", angebot},
              {"LinkIDa", QStringLiteral("X")},
              {"LinkGruppeID", kAngebotGruppe},
              {"LinkBarcode", -1}})
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
        return t.fieldByName("ID").asInteger();
    }
    // Returns false when the task does not exist, so most callers assert it before going on.
    bool zeigen(int id, int angebot = kAngebot) { return nf.zeigen(termineVon(angebot), id, true); }
    // As the editor names the offer's appointments.
    static AngebotTermine termineVon(int angebot) {
        return {core::switches().TermineGlobal ? std::optional<int>(1) : std::nullopt,
                kAngebotGruppe, angebot};
    }
    // Goes to the task table by ID, independent of the edit state that nf holds.
    QVariant gespeichert(int id, const char* field) {
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
    int kontakte() { return rowsOf(termine(), "TerminKontakt", QStringLiteral("K")); }
    // A field of the contact being entered, which is not among the stored contacts until it is
    // saved.
    db::Field& neu(const char* name) { return feld(nf.TTermNeu(), name); }

    core::FixedClock clock{kNfJetzt};
    calendar::tasks::TaskRules rules{*dm};
    AngebotNachfassen nf{*modul, rules};
};

// Needs no fixture, as these functions work on their arguments alone. A null date gives an empty
// line instead of a formatted one.
TEST(AngebotNachfassenTexte, DateLineQuestionAndPosition) {
    EXPECT_EQ(calendar::NachfassDatumText(QDate(2014, 9, 12)), u"Freitag den 12. September 2014");
    EXPECT_EQ(calendar::NachfassDatumText({}), QString());
    const struct {
        // The days choose the verb, saving for 0 and postponing from 1 on; notes add the contact
        // as a second line.
        int tage;
        bool notizen;
        const char* frage;
    } fragen[] = {
        {0, false, "Änderung der Nachfass-Aufgabe speichern?"},
        {0, true, "Änderung der Nachfass-Aufgabe speichern\nund Kontakt anlegen?"},
        {1, false, "Nachfass-Aufgabe aufschieben?"},
        {14, true, "Nachfass-Aufgabe aufschieben\nund Kontakt anlegen?"},
    };
    for (const auto& f : fragen)
        EXPECT_EQ(calendar::NachfassFrage(f.tage, f.notizen), QString::fromUtf8(f.frage))
            << f.tage << f.notizen;
    // Two screens side by side; the dialog is 400 wide and stands at 30/40 before.
    const QRect desktop(0, 0, 3840, 1080);
    // The two coordinates are judged apart, and one that is refused falls back to its value from
    // 30/40: {100, 1070} becomes {100, 40}. Horizontally a strip of the window must stay on the
    // desktop. At 400 wide, a left edge of -340 leaves 60 visible and is kept, while -360 leaves
    // 40 and is refused, as is 3800, which also leaves 40.
    const struct {
        QPoint remembered, expected;
    } positions[] = {
        {{10, 10}, {10, 10}},       {{2500, 300}, {2500, 300}},  // on the second screen
        {{3800, 300}, {30, 300}},    // left beyond the desktop is ignored
        {{-340, 300}, {-340, 300}},  // partly off the left edge, still reachable
        {{-360, 300}, {30, 300}},   {{100, 1070}, {100, 40}},  // top below the desktop is ignored
        {{100, -6}, {100, 40}},
    };
    for (const auto& p : positions)
        EXPECT_EQ(calendar::NachfassPosition({30, 40}, p.remembered, 400, desktop), p.expected)
            << p.remembered.x() << "/" << p.remembered.y();
}

// The planned date is today plus the days, and the days are held between 0 and 360: 361 becomes
// 360 and -3 becomes 0. Before anything is shown the value is 1.
TEST_F(AngebotNachfassenTest, DaysSetThePlannedDateAndAPastChoiceIsRefused) {
    EXPECT_EQ(nf.tage(), 1);
    EXPECT_EQ(nf.neuesDatum(), kNfHeute.addDays(1));
    const struct {
        int tage, erwartet;
    } cases[] = {{0, 0}, {14, 14}, {360, 360}, {361, 360}, {-3, 0}};
    for (const auto& c : cases) {
        nf.setTage(c.tage);
        EXPECT_EQ(nf.tage(), c.erwartet) << c.tage;
        EXPECT_EQ(nf.neuesDatum(), kNfHeute.addDays(c.erwartet)) << c.tage;
    }
    EXPECT_TRUE(nf.datumWaehlen(kNfHeute.addDays(10)));
    EXPECT_EQ(nf.tage(), 10);
    // A date before today is refused and the 10 days stay; today itself is accepted and gives 0.
    EXPECT_FALSE(nf.datumWaehlen(kNfHeute.addDays(-1)));
    EXPECT_EQ(nf.tage(), 10);
    EXPECT_TRUE(nf.datumWaehlen(kNfHeute));
    EXPECT_EQ(nf.tage(), 0);
}

TEST_F(AngebotNachfassenTest, TheListShowsTheOffersAppointmentsAndANewContactOfTheOffer) {
    // The list is to hold the appointments that match both the offer's group and its number. The
    // first two do; the third has the same group but number 99 and must be missing.
    termin(
        {{"Datum", QDate(2026, 3, 2)}, {"BelegGruppeID", kAngebotGruppe}, {"BelegID", kAngebot}});
    termin({{"Datum", QDate(2026, 3, 9)},
            {"Kalenderwoche", true},
            {"BelegGruppeID", kAngebotGruppe},
            {"BelegID", kAngebot}});
    termin({{"Datum", QDate(2026, 3, 3)}, {"BelegGruppeID", kAngebotGruppe}, {"BelegID", 99}});
    const int id = aufgabe(kNfHeute);
    ASSERT_TRUE(zeigen(id));
    db::Table& liste = nf.TTerm();
    QStringList daten;
    for (liste.first(); !liste.eof(); liste.next())
        daten << feld(liste, "DatumGrid").asString();
    // An appointment for a whole calendar week shows the week instead of the day, set in by
    // blanks: 9 March 2026 lies in week 11.
    EXPECT_EQ(daten, QStringList({QStringLiteral("02.03.2026 Mo"), QStringLiteral("      KW 11")}));
    EXPECT_TRUE(nf.aufgabeInBearbeitung());
    EXPECT_EQ(nf.TAufgabe().fieldByName("ID").asInteger(), id);
    ASSERT_TRUE(nf.kontaktInBearbeitung());
    // The new contact is filled in from the clock, the current employee and nf.terminArt, before
    // the user has entered anything.
    EXPECT_EQ(neu("Datum").asDate(), kNfHeute);
    EXPECT_EQ(neu("Zeit").asTime(), QTime(10, 30));
    EXPECT_EQ(neu("TerminKontakt").asString(), u"K");
    EXPECT_EQ(neu("Status").asString(), u"N");
    EXPECT_EQ(neu("ArtIDa").asString(), u"NAF");
    EXPECT_EQ(neu("BenutzerID").asInteger(), 1);
    EXPECT_EQ(neu("Prioritaet").asInteger(), 2);
    EXPECT_EQ(neu("BelegID").asInteger(), -1);  // no document open
    EXPECT_EQ(neu("Ansprechpartner").asString(), QString());
    // A task deleted meanwhile: nothing to show.
    EXPECT_FALSE(nf.zeigen(termineVon(kAngebot), id + 100, true));
}

// Each task was planned for two days ago, 14 March. Aufschieben() moves it to today plus the days,
// so 0 days gives 16 March, while SaveAll() leaves the date alone even with 14 days set. A contact
// is stored only when notes were entered.
TEST_F(AngebotNachfassenTest, PostponingAndSavingWithAndWithoutAContact) {
    const struct {
        const char* what;
        int tage;
        bool aufschieben;
        const char* notizen;
        QVariant zeit, zeitBis;
        QDate datum;
        int kontakte;
        // The end time expected on the saved contact; it is compared only in the cases that store
        // one. A missing end becomes the present time, 10:30. An end of 10:00 with a start of
        // 11:00 is moved up to 11:00.
        QTime bis;
    } cases[] = {
        {"0 days postponed: today", 0, true, "", {}, {}, kNfHeute, 0, {}},
        {"14 days postponed", 14, true, "", {}, {}, kNfHeute.addDays(14), 0, {}},
        {"saved: the date stays", 14, false, "", {}, {}, kNfHeute.addDays(-2), 0, {}},
        {"notes without end: now",
         3,
         true,
         "angerufen",
         QTime(9, 0),
         {},
         kNfHeute.addDays(3),
         1,
         QTime(10, 30)},
        {"start after end moves the end", 3, true, "angerufen", QTime(11, 0), QTime(10, 0),
         kNfHeute.addDays(3), 1, QTime(11, 0)},
    };
    int angebot = kAngebot;
    for (const auto& c : cases) {
        const int vorher = kontakte();
        // A new offer for each case, so that no task of an earlier round belongs to the same one.
        const int id = aufgabe(kNfHeute.addDays(-2), 1, 10, ++angebot);
        ASSERT_TRUE(zeigen(id, angebot)) << c.what;
        nf.setTage(c.tage);
        neu("Notizen").setValue(QString::fromUtf8(c.notizen));
        neu("Zeit").setValue(c.zeit);
        neu("ZeitBis").setValue(c.zeitBis);
        if (c.aufschieben)
            nf.Aufschieben();
        else
            nf.SaveAll();
        EXPECT_FALSE(nf.aufgabeInBearbeitung()) << c.what;
        EXPECT_EQ(gespeichert(id, "Datum").toDate(), c.datum) << c.what;
        EXPECT_EQ(kontakte() - vorher, c.kontakte) << c.what;
        if (c.kontakte) {
            // Read from the row nf has just saved, which is still the current one in its table.
            EXPECT_EQ(feld(nf.TTermNeu(), "ZeitBis").asTime(), c.bis) << c.what;
        }
    }
}

// Goes through the states in which a task can be completed: active, already done, and active with
// a running watch. Completing sets status 100, the current employee and the present time.
TEST_F(AngebotNachfassenTest, CompletingBooksARunningWatchFirst) {
    // Another employee's active task is completed by the current one.
    const int aktiv = aufgabe(kNfHeute, 2);
    ASSERT_TRUE(zeigen(aktiv));
    EXPECT_TRUE(nf.Erledigen());
    EXPECT_EQ(gespeichert(aktiv, "Status").toInt(), 100);
    EXPECT_EQ(gespeichert(aktiv, "BenutzerID").toInt(), 1);
    EXPECT_EQ(gespeichert(aktiv, "StatusDatum").toDateTime(), kNfJetzt);
    // Already done: nothing changes, but it is saved and the edit ends.
    const int fertig = aufgabe(kNfHeute, 2, 100);
    // Kept to compare with later: completing a finished task must change neither its time nor its
    // owner, employee 2.
    const QVariant stempel = gespeichert(fertig, "StatusDatum");
    ASSERT_TRUE(zeigen(fertig));
    EXPECT_TRUE(nf.Erledigen());
    EXPECT_FALSE(nf.aufgabeInBearbeitung());
    EXPECT_EQ(gespeichert(fertig, "BenutzerID").toInt(), 2);
    EXPECT_EQ(gespeichert(fertig, "StatusDatum"), stempel);

    // A running watch: without its dialog nothing is completed and its start stays.
    const QDateTime start(kNfHeute, QTime(9, 0));
    const int uhr = aufgabe(kNfHeute);
    // aufgabe() left the table on the new row, so it can be edited directly. For an active task
    // StatusDatum holds the start of the watch, here 9:00.
    dm->TAufgaben->edit();
    dm->TAufgaben->fieldByName("StatusDatum").setValue(start);
    dm->TAufgaben->post();
    ASSERT_TRUE(zeigen(uhr));
    // No stoppuhrBuchen is set at this point, so the watch cannot be booked, and completing is
    // refused rather than overwriting its start.
    EXPECT_FALSE(nf.Erledigen());
    EXPECT_EQ(gespeichert(uhr, "StatusDatum").toDateTime(), start);
    // Left without booking: still nothing.
    int gerufen = 0;
    // Called but changes nothing, like a dialog left without booking. Completing goes by the state
    // of the task after the call, not by the call itself.
    nf.stoppuhrBuchen = [&](db::Table&) { ++gerufen; };
    EXPECT_FALSE(nf.Erledigen());
    EXPECT_EQ(gerufen, 1);
    EXPECT_EQ(gespeichert(uhr, "Status").toInt(), 10);
    // Booked (the watch's dialog saves the minutes and stops it): then completed.
    nf.stoppuhrBuchen = [&](db::Table& a) {
        ++gerufen;
        a.fieldByName("DauerIst").setValue(90);
        a.fieldByName("StatusDatum").clear();
        a.post();
    };
    EXPECT_TRUE(nf.Erledigen());
    EXPECT_EQ(gerufen, 2);
    EXPECT_EQ(gespeichert(uhr, "DauerIst").toInt(), 90);
    EXPECT_EQ(gespeichert(uhr, "Status").toInt(), 100);
    // The cleared start now holds the time of completion, since the same field serves both.
    EXPECT_EQ(gespeichert(uhr, "StatusDatum").toDateTime(), kNfJetzt);
}

// The contact and the task are saved together or not at all, and both can be saved again.
TEST_F(AngebotNachfassenTest, AFailingWriteSavesNeitherContactNorTask) {
    const int id = aufgabe(kNfHeute.addDays(-2));
    // Watches the two tables that take part in the save, so the armed failure can hit either the
    // contact or the task.
    SchreibFehler fehler(*dm, {&nf.TTermNeu(), dm->TAufgaben});
    int geschrieben = 0;
    // Round n lets the nth write fail, and the loop ends with the first round in which no failure
    // came up. Every write of the save has then failed once, without their number being written
    // down here.
    for (int n = 1;; ++n) {
        ASSERT_TRUE(zeigen(id)) << n;
        nf.setTage(5);
        neu("Notizen").setValue(QStringLiteral("angerufen"));
        fehler.arm(n);
        const int vorher = kontakte();
        // The exception is swallowed because its kind does not matter; whether a failure was
        // raised is asked from fehler below.
        try {
            nf.Aufschieben();
        } catch (const std::exception&) {
        }
        if (!fehler.fired()) {
            // This round went through undisturbed, so its count is the number of writes in a whole
            // save.
            geschrieben = fehler.writes();
            EXPECT_EQ(kontakte(), vorher + 1);
            EXPECT_EQ(gespeichert(id, "Datum").toDate(), kNfHeute.addDays(5));
            break;
        }
        EXPECT_EQ(kontakte(), vorher) << n;
        EXPECT_EQ(gespeichert(id, "Datum").toDate(), kNfHeute.addDays(-2)) << n;
        // What was entered is still there; the next try saves it.
        ASSERT_TRUE(nf.aufgabeInBearbeitung()) << n;
        ASSERT_TRUE(nf.kontaktInBearbeitung()) << n;
        EXPECT_EQ(neu("Notizen").asString(), u"angerufen") << n;
        // Switches the failure off, so the second try on the same input can succeed without
        // showing the task again.
        fehler.arm(0);
        nf.Aufschieben();
        EXPECT_EQ(kontakte(), vorher + 1) << n;
        EXPECT_EQ(gespeichert(id, "Datum").toDate(), kNfHeute.addDays(5)) << n;
        // Back to the start for the next write.
        db::Table& t = *dm->TAufgaben;
        // Only the task is set back to 14 March. The contact just saved stays, which is why vorher
        // is counted anew in each round.
        t.refresh();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
        t.edit();
        t.fieldByName("Datum").setValue(kNfHeute.addDays(-2));
        t.post();
    }
    // At least the contact and the task must have been written; a lower number would mean that the
    // loop had not tested the pair.
    EXPECT_GE(geschrieben, 2);
}

// A second workstation killed at any write or inside its commit leaves contact and task both
// as before or both as after.
TEST_F(AngebotNachfassenTest, AKilledSaveLeavesContactAndTaskBeforeOrAfter) {
    const int id = aufgabe(kNfHeute.addDays(-2));
    // Describes both tables as text rows to compare. The contact's ID is left out, as it can
    // differ from run to run.
    const auto state = [this] {
        return tableRows(*dm, {{&termine(), {"TerminKontakt", "Notizen", "BelegID"}},
                               {dm->TAufgaben, {"ID", "Datum"}}});
    };
    // Brings back the state before a run: no appointments, and the task on its old date. It uses a
    // cursor of its own, so it does not depend on where the shared table stands.
    const auto reset = [&] {
        deleteAllRows(*dm, {&termine()});
        const std::unique_ptr<db::Table> t = cursorOn(*dm, *dm->TAufgaben);
        ASSERT_TRUE(t->findKey({id}));
        t->edit();
        t->fieldByName("Datum").setValue(kNfHeute.addDays(-2));
        t->post();
    };
    ProbeRuns probe{QStringLiteral(VX_INFOS_PROBE)};
    const QStringList args{program.path(), QStringLiteral("nachfassen"), QString::number(id)};
    const QStringList before = state();
    // With 0 the probe runs to its end without being killed, which gives the state after a
    // complete save.
    ASSERT_TRUE(probe.run(args + QStringList{QStringLiteral("0")})) << qPrintable(probe.output());
    const QStringList after = state();
    ASSERT_NE(after, before);
    // Exactly one row more, the contact; the task keeps its row and changes only its date.
    ASSERT_EQ(after.size(), before.size() + 1);
    reset();
    // Makes sure that reset really restores the start. Otherwise a later run could match neither
    // state, through no fault of the save.
    ASSERT_EQ(state(), before);
    // Bundles one run killed at step n with the means to read and reset the tables and the two
    // states that are allowed afterwards.
    const KilledRuns runs{[&](int n) { return probe.run(args + QStringList{QString::number(n)}); },
                          state, reset, before, after};
    // The contact's insert, the task's update and the numbering, then the commit.
    EXPECT_GE(eachKillLeavesBeforeOrAfter(20, runs, probe), 2);
}

}  // namespace
}  // namespace vx::test
