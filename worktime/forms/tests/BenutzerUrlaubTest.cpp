/*
 * Checks the yearly absence grid and its entry of absences against real table rows, with the clock
 * fixed at 20 April 2024 and every dialog scripted. The fixture writes a base set of records; a
 * test adds contracts or further rows, queues the expected messages and the code to take, and only
 * then opens the form, because the form runs modally and the checks execute inside its handler.
 * Results are read twice: from the form while it is open, and from the stored records afterwards.
 * The last test lets a child process do the writing and compares snapshots of the rows.
 */
#include "worktime/forms/TFormBenutzerUrlaub.h"

#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/forms/TFormAZMeldeCode.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

// Base data for each test: a five-day schedule, the code U and the records for April. No contract
// is added here, because its start date is what the tests vary.
class Fehltage : public WorktimeModule {
protected:
    Fehltage() : clock(QDate(2024, 4, 20)) {
        // Monday to Friday have 480 target minutes, Saturday and Sunday 0. The zeros are what make
        // 13 and 14 April non-working days when a whole week is selected.
        vx::test::addPlain(az->TAZZeiten, {{"IDa", "VZ"},
                                           {"SollStunden1", 480},
                                           {"SollStunden2", 480},
                                           {"SollStunden3", 480},
                                           {"SollStunden4", 480},
                                           {"SollStunden5", 480},
                                           {"SollStunden6", 0},
                                           {"SollStunden7", 0}});
        az->TAZZeiten.refresh();
        vx::test::addPlain(
            az->TAZMeldeCode,
            {{"IDa", "U"}, {"Farbe", 0xFF0000}, {"TextWeiss", true}, {"Allgemein", false}});
        records();
    }
    // FT on 01.04., U on 08.-10.04. (09.04. half) and a worked 02.04.
    void records() {
        // Kept apart from the constructor so that the kill test can rebuild exactly these rows
        // after emptying the table.
        general(QDate(2024, 4, 1), "FT");
        for (int d : {8, 9, 10})
            absence(QDate(2024, 4, d), "U", d == 9 ? 1 : 0);
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 1},
                                                {"Datum", QDate(2024, 4, 2)},
                                                {"MeldeArt", "4"},
                                                {"ZeitVon", 8 * 3600},
                                                {"ZeitBis", 16 * 3600}});
    }
    // Objects released with deleteLater() are destroyed here, since no event loop runs between
    // tests. The destructor body runs before the members and the base are torn down, so forms
    // still find the tables and the clock alive.
    ~Fehltage() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void contract(const QDate& ab) {
        vx::test::addPlain(az->TBenutzerAZ,
                           {{"BenutzerID", 1}, {"DatumAb", ab}, {"ZeitenIDa", "VZ"}});
    }
    // A general day is stored under BenutzerID 0 with MeldeArt 8, so it applies to the employee
    // without being one of his own records, and absences() skips it.
    void general(const QDate& d, const char* code) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 0},
                                                {"Datum", d},
                                                {"MeldeArt", "8"},
                                                {"ZeitVon", 2},
                                                {"ZeitBis", 0},
                                                {"MeldeCodeIDa", code}});
    }
    // In absence records ZeitBis is no time of day but the half-day flag: 1 for half, 0 for whole.
    // A worked record holds seconds there, such as 16 * 3600.
    void absence(const QDate& d, const QString& code, int halb) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", 1},
                                                {"Datum", d},
                                                {"MeldeArt", "3"},
                                                {"ZeitVon", 2},
                                                {"ZeitBis", halb},
                                                {"MeldeCodeIDa", code}});
    }
    // Opens the overview as the employee form's item does and runs `look` on it.
    void open(const std::function<void(TFormBenutzerUrlaub&)>& look) {
        // The handler captures `look` by reference, which is valid because ZeitenOeffnen returns
        // only after the modal form has been handled. The cast is unchecked, so the class name in
        // the string must match it.
        windows.onModal("TFormBenutzerUrlaub", [&](ui::Form& f) {
            look(static_cast<TFormBenutzerUrlaub&>(f));
            return DialogResult::Cancel;
        });
        ZeitenOeffnen(*az, 2, 1);
    }
    // The employee's absence records as "day:code:half".
    QStringList absences() {
        auto t = vx::test::cursorOn(*dm, az->TArbeitszeiten);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            if (t->fieldByName("BenutzerID").asInteger() == 1 &&
                t->fieldByName("MeldeArt").asString() == u"3")
                out << QStringLiteral("%1:%2:%3")
                           .arg(t->fieldByName("Datum").asDate().day())
                           .arg(t->fieldByName("MeldeCodeIDa").asString())
                           .arg(t->fieldByName("ZeitBis").asInteger());
        return out;
    }
    // The code list answers with `code` taken.
    void takeCode(const char* code) {
        // The lambda runs later, when the form asks for a code, and keeps only the pointer; the
        // text must live until then, as string literals do. take() uses the current row, so
        // locate() has to come first.
        windows.onModal("TFormAZMeldeCode", [code](ui::Form& f) {
            auto& form = static_cast<TFormAZMeldeCode&>(f);
            EXPECT_TRUE(form.table()->locate(QStringLiteral("IDa"), {QString::fromLatin1(code)}));
            form.take();
            return f.modalResult();
        });
    }
    static void select(TFormBenutzerUrlaub& f, int month, int from, int to) {
        // Rows are months and columns are days, both used directly as indexes. setRangeSelected
        // adds to the existing selection, so two calls with different months give a selection over
        // two rows.
        f.GridUrlaub->setRangeSelected(QTableWidgetSelectionRange(month, from, month, to), true);
    }
    static QString cell(TFormBenutzerUrlaub& f, int month, int day) {
        // item() returns null for a cell that was never set, so days that don't exist, such as 30
        // February, need an item with empty text.
        return f.GridUrlaub->item(month, day)->text();
    }

    core::FixedClock clock;
    vx::test::ScriptedWindows windows;
};

TEST_F(Fehltage, TheYearShowsWorkingDaysWorkAbsencesAndGeneralDaysWithTheirCount) {
    contract(QDate(2020, 1, 1));
    // The checks sit in a callback; without this flag the test would pass if the form never
    // opened.
    bool opened = false;
    open([&](TFormBenutzerUrlaub& f) {
        opened = true;
        EXPECT_EQ(f.helpCode(), 1120);
        EXPECT_EQ(f.jahr(), 2024);
        // A cell's text is weekday, code slot as the character 32 + slot, half-day flag and day
        // state. Slot 0 gives a space, and without a code the flag is a space too. For 9 April:
        // Tuesday "2", slot 2, half "1", past working day "2".
        const QChar ft(32 + 1), u(32 + 2);
        const struct {
            int month, day;
            QString text;
        } cases[] = {
            {4, 1, QStringLiteral("1") + ft + QStringLiteral("00")},  // holiday, not worked
            {4, 2, QStringLiteral("2  1")},                           // worked Tuesday
            {4, 6, QStringLiteral("6  0")},                           // Saturday
            {4, 3, QStringLiteral("3  2")},                           // past, no records
            {4, 22, QStringLiteral("1  3")},                          // from today on
            {4, 8, QStringLiteral("1") + u + QStringLiteral("02")},
            {4, 9, QStringLiteral("2") + u + QStringLiteral("12")},
            {2, 29, QStringLiteral("4  2")},
            {2, 30, QString()},
            {4, 31, QString()},
        };
        for (const auto& c : cases)
            EXPECT_EQ(cell(f, c.month, c.day), c.text) << c.month << "/" << c.day;
        // Days are counted, not their fractions: 8, 9 and 10 April give U=3 although the 9th is
        // only half.
        EXPECT_EQ(f.StatusBar->currentMessage(), QStringLiteral(" Anzahl Fehltage: FT=1, U=3"));
        ASSERT_EQ(f.shown().codes.size(), 2);
        EXPECT_EQ(f.shown().codes[0].farbe, 255);
        EXPECT_TRUE(f.shown().codes[1].textWeiss);
        // A year without a leap day leaves 29 February empty.
        f.ButtonLast->click();
        EXPECT_EQ(f.jahr(), 2023);
        EXPECT_EQ(cell(f, 2, 29), QString());
        // All records lie in 2024, so the previous year has no codes to count.
        EXPECT_EQ(f.StatusBar->currentMessage(), QString());
        EXPECT_TRUE(f.windowTitle() == QStringLiteral("Übersicht Fehltage"));
    });
    EXPECT_TRUE(opened);
}

TEST_F(Fehltage, ContractProblemsAndTooManyCodesAreToldOncePerFill) {
    contract(QDate(2024, 7, 1));
    // Thirty more codes, one day each, in May.
    for (int i = 0; i < 30; ++i)
        absence(QDate(2024, 5, 1 + i), QString(QChar(u'A' + i / 10)) + QChar(u'0' + i % 10), 0);
    // The contract starts on 1 July, so 1 January has none. Both messages are queued before
    // opening because filling the grid raises them.
    dialogs.expect(MessageKind::Error, QStringLiteral("Die Mitarbeiterdaten für den 01.01.2024 "
                                                      "konnten nicht geladen werden!"));
    // FT, U and the thirty codes A0 to C9 make 32. C8 and C9 are both beyond the limit, yet one
    // message is expected.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Maximale Anzahl (30) unterschiedlicher Melde-Codes erreicht!"));
    open([&](TFormBenutzerUrlaub& f) {
        // FT and U take two places, leaving 28 for A0 to C7. C8, on 29 May, is therefore the
        // thirty-first.
        EXPECT_EQ(f.shown().codes.size(), 30);
        // The thirty-first code shows as a day without absence and is not counted.
        EXPECT_EQ(f.shown().slot(5, 29), 0);
        EXPECT_FALSE(f.StatusBar->currentMessage().contains(QStringLiteral("C8=")));
        // The working days are judged by the model the models' view stands on.
        EXPECT_EQ(cell(f, 1, 2).right(1), QStringLiteral("2"));
    });
    dialogs.verifyAllUsed();
}

TEST_F(Fehltage, EnteringACodeOverAWeekAsksBeforeOverwritingAndWritesItsWorkingDays) {
    contract(QDate(2020, 1, 1));
    takeCode("U");
    const QString question =
        QStringLiteral("Es existiert bereits ein Eintrag für den %1!\rÜberschreiben?");
    dialogs.expect(MessageKind::Confirmation, question.arg("08.04.2024"), DialogResult::Yes);
    // "All" also covers 10 April, which has a record but gets no question. 11 and 12 April are
    // free and need none.
    dialogs.expect(MessageKind::Confirmation, question.arg("09.04.2024"), DialogResult::All);
    open([&](TFormBenutzerUrlaub& f) {
        select(f, 4, 8, 14);
        f.ChangeAbsences(true, true);
        // The open grid must show the new days at once, without being reopened.
        EXPECT_EQ(f.shown().slot(4, 12), f.shown().slot(4, 8));
        EXPECT_EQ(f.StatusBar->currentMessage(), QStringLiteral(" Anzahl Fehltage: FT=1, U=5"));
    });
    dialogs.verifyAllUsed();
    // The half day on the 9th becomes whole, and the weekend days 13 and 14 get no record.
    EXPECT_EQ(absences(), (QStringList{"8:U:0", "9:U:0", "10:U:0", "11:U:0", "12:U:0"}));
    // Recomputing starts at the first selected working day, even though the 8th was already a
    // whole U.
    EXPECT_EQ(az->NeuBerechnenAb, QDate(2024, 4, 8));
    EXPECT_EQ(az->EingabeModus, 0);
}

TEST_F(Fehltage, DaysUpToTheLastSettlementAreLeftOutAndTheRestIsMarkedForRecomputing) {
    contract(QDate(2020, 1, 1));
    // MeldeArt 9 marks a settlement. Its own day counts as closed, so the 10th is left out along
    // with the 8th and 9th.
    vx::test::addPlain(az->TArbeitszeiten,
                       {{"BenutzerID", 1}, {"Datum", QDate(2024, 4, 10)}, {"MeldeArt", "9"}});
    takeCode("U");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
    open([&](TFormBenutzerUrlaub& f) {
        select(f, 4, 8, 12);
        f.ChangeAbsences(true, true);
    });
    dialogs.verifyAllUsed();
    // The 9th keeps its half-day flag, which shows it was not rewritten. No overwrite question is
    // queued, since the open days 11 and 12 had no records.
    EXPECT_EQ(absences(), (QStringList{"8:U:0", "9:U:1", "10:U:0", "11:U:0", "12:U:0"}));
    EXPECT_EQ(az->NeuBerechnenAb, QDate(2024, 4, 11));
    EXPECT_EQ(az->EingabeModus, 0);
}

TEST_F(Fehltage, AFailedWriteLeavesEveryDayAsItWasAndTwoRowsChangeNothing) {
    contract(QDate(2020, 1, 1));
    FailingWrite failing(*dm, az->TArbeitszeiten.folder(), QStringLiteral("Arbeitszeiten"));
    const QStringList before = absences();
    // The three selected days are free working days, one new record each, so n fails the first,
    // middle and last write. At n = 3 two records were already written and must be undone.
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        takeCode("U");
        failing.arm(n);
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral(".+\rFehler E183$")));
        open([&](TFormBenutzerUrlaub& f) {
            select(f, 4, 15, 17);
            f.ChangeAbsences(true, true);
        });
        dialogs.verifyAllUsed();
        EXPECT_EQ(absences(), before);
        // An undone entry must not leave a date for recomputing behind either.
        EXPECT_FALSE(az->NeuBerechnenAb.isValid());
    }
    failing.arm(0);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehltage können nicht über mehrere Zeilen verändert werden!"));
    open([&](TFormBenutzerUrlaub& f) {
        // April and May are now both selected, which has to be refused before anything is written.
        select(f, 4, 15, 17);
        select(f, 5, 15, 17);
        f.ChangeAbsences(true, false);
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(absences(), before);
}

// The run over 08.-12.04. in a second process killed at each write and inside its commit: after
// it every record is as before or the whole week is U.
TEST_F(Fehltage, AKilledAbsenceRunLeavesNoneOrAllOfItsDays) {
    vx::test::ProbeRuns child(QStringLiteral(VX_WORKTIME_PROBE));
    const auto run = [&](int n) {
        // The child works on this fixture's program folder, so its writes are visible here. With n
        // = 0 it runs to the end, which supplies the `after` state.
        return child.run({program.path(), QString::number(n), QStringLiteral("absences")});
    };
    const auto reset = [this] {
        vx::test::deleteAllRows(*dm, {&az->TArbeitszeiten});
        records();
    };
    const QStringList before = rows();
    ASSERT_EQ(absences(), QStringList({"8:U:0", "9:U:1", "10:U:0"}));
    ASSERT_TRUE(run(0)) << qPrintable(child.output());
    EXPECT_EQ(absences(), QStringList({"8:U:0", "9:U:0", "10:U:0", "11:U:0", "12:U:0"}));
    const QStringList after = rows();
    reset();
    // Each later comparison relies on this: a reset that did not reproduce `before` would make an
    // untouched table look changed.
    ASSERT_EQ(rows(), before);
    const vx::test::KilledRuns runs{run, [this] { return rows(); }, reset, before, after};
    // 09.04. made whole, two new days and the commit (08. and 10.04. stay as they are).
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, child), 4);
}

}  // namespace
}  // namespace vx::worktime::test
