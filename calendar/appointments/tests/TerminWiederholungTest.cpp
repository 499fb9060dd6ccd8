/*
 * Runs TerminWiederholen on a real appointments table and compares the rows it leaves behind. Each
 * test creates a source appointment with quelle, repeats it, and reads the copies back through
 * kopien as sorted text lines. The last test starts the repetition in a child process that is
 * killed at successive writes, and checks the table after each run. The source row must survive a
 * run, since kopien tells the copies apart by its ID.
 */
#include "calendar/appointments/TerminWiederholung.h"
#include "calendar/appointments/tests/TerminFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using calendar::TerminWiederholen;
using calendar::WiederholungMeldung;
using ui::MessageKind;

// Adds to the fixture one source row with fixed notes and times, and a reader for everything else
// in the table.
class TerminWiederholungTest : public TerminFixture {
protected:
    int quelle(const QDate& datum) {
        return termin({{"TerminKontakt", "T"},
                       {"Status", "N"},
                       {"Datum", datum},
                       {"Zeit", QTime(9, 0)},
                       {"ZeitBis", QTime(10, 0)},
                       {"Notizen", "Wartung"},
                       {"BenutzerID", 1}});
    }
    // The same source with a reminder at 8:00 on `erinnern`; the shorter overload leaves the
    // reminder fields unset.
    int quelle(const QDate& datum, const QDate& erinnern) {
        return termin({{"TerminKontakt", "T"},
                       {"Status", "N"},
                       {"Datum", datum},
                       {"Zeit", QTime(9, 0)},
                       {"ZeitBis", QTime(10, 0)},
                       {"Notizen", "Wartung"},
                       {"BenutzerID", 1},
                       {"Erinnern", 1},
                       {"ErinnernDatum", erinnern},
                       {"ErinnernZeit", QTime(8, 0)}});
    }
    // Date, reminder date and notes of every row but `ausser`, by date.
    QStringList kopien(int ausser) {
        // Reads through a cursor of its own, so the position of the shared appointments table,
        // which a test checks later, is not moved.
        const auto t = cursorOn(*dm, termine());
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            if (t->fieldByName("ID").asInteger() == ausser)
                continue;
            out << t->fieldByName("Datum").asDate().toString(Qt::ISODate) + u'|' +
                       t->fieldByName("ErinnernDatum").asDate().toString(Qt::ISODate) + u'|' +
                       t->fieldByName("Notizen").asString() + u'|' +
                       t->fieldByName("ZeitBis").asTime().toString(QStringLiteral("h:mm"));
        }
        // ISO dates stand first in each line, so sorting as text sorts by date whatever order the
        // table delivers.
        out.sort();
        return out;
    }
};

// A distance of 30 or 360 counts as 1 or 12 calendar months: 15 January leads to 15 February, 31
// days later. 7 and 45 are plain days: 2 March plus 45 is 16 April. When the target month lacks
// the day, as with 31 January plus one month, the repetition stops rather than moving to another
// day.
TEST_F(TerminWiederholungTest, CopiesStepByDaysOrWholeMonthsAndStopAtAMissingDay) {
    const struct {
        QDate basis;
        int abstand, anzahl;
        QStringList daten;
        bool abgebrochen;
    } cases[] = {
        {QDate(2026, 1, 15), 30, 3, {"2026-02-15", "2026-03-15", "2026-04-15"}, false},
        {QDate(2008, 2, 29), 360, 1, {}, true},
        {QDate(2026, 1, 31), 30, 2, {}, true},
        {QDate(2026, 3, 30), 30, 2, {"2026-04-30", "2026-05-30"}, false},
        {QDate(2025, 12, 31), 30, 3, {"2026-01-31"}, true},  // the copy before stays
        {QDate(2026, 3, 2), 7, 2, {"2026-03-09", "2026-03-16"}, false},
        {QDate(2026, 3, 2), 45, 2, {"2026-04-16", "2026-05-31"}, false},
    };
    for (const auto& c : cases) {
        const int id = quelle(c.basis);
        // An error dialog is expected only for the cases that stop early; its wording is left
        // open.
        if (c.abgebrochen)
            dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        const calendar::WiederholungsErgebnis e =
            TerminWiederholen(termine(), id, c.anzahl, c.abstand, false);
        QStringList daten;
        for (const QString& k : kopien(id))
            daten << k.section(u'|', 0, 0);
        EXPECT_EQ(daten, c.daten) << c.basis.toString().toStdString() << " " << c.abstand;
        EXPECT_EQ(e.abgebrochen, c.abgebrochen);
        // The table must still stand on the source, not on the last copy.
        EXPECT_EQ(termine().fieldByName("ID").asInteger(), id);
        dialogs.verifyAllUsed();
        // Empties the table for the next case, as kopien would otherwise count the old rows.
        // Deleting moves the cursor on, so the loop has no next().
        const auto t = cursorOn(*dm, termine());
        for (t->first(); !t->eof();)
            t->deleteRecord();
    }
    EXPECT_EQ(WiederholungMeldung({0, true}), u"0 Termine angelegt.\nFunktion abgebrochen!");
    EXPECT_EQ(WiederholungMeldung({3, false}), u"3 Termine angelegt.");
}

// With the last argument true the reminder keeps its distance: two days before the 6th becomes two
// days before the 13th and the 20th. With false the copy carries no reminder at all.
TEST_F(TerminWiederholungTest, AReminderMovesWithEachCopyOrIsLeftOut) {
    const QDate basis(2026, 4, 6);
    const int id = quelle(basis, basis.addDays(-2));
    EXPECT_EQ(TerminWiederholen(termine(), id, 2, 7, true).angelegt, 2);
    EXPECT_EQ(kopien(id), (QStringList{"2026-04-13|2026-04-11|Wartung|10:00",
                                       "2026-04-20|2026-04-18|Wartung|10:00"}));
    const int zweite = quelle(basis.addDays(1), basis.addDays(-2));
    EXPECT_EQ(TerminWiederholen(termine(), zweite, 1, 7, false).angelegt, 1);
    const auto t = cursorOn(*dm, termine());
    // The second source lies on 7 April, so its copy a week later is the only row on the 14th.
    ASSERT_TRUE(t->locate(QStringLiteral("Datum"), {basis.addDays(8)}));
    EXPECT_TRUE(t->fieldByName("ErinnernDatum").isNull());
    EXPECT_TRUE(t->fieldByName("ErinnernZeit").isNull());
    EXPECT_EQ(t->fieldByName("Notizen").asString(), u"Wartung");
    EXPECT_NE(t->fieldByName("ID").asInteger(), zweite);
}

// A process killed at any write of the repetition leaves whole copies, the first ones in order.
TEST_F(TerminWiederholungTest, AKilledRepetitionLeavesWholeCopiesOnly) {
    // The child process copies appointment 1 by its fixed number, so the source must have got
    // exactly this ID.
    ASSERT_EQ(quelle(QDate(2026, 4, 6)), 1);
    const QStringList alle = {"2026-04-13||Wartung|10:00", "2026-04-20||Wartung|10:00",
                              "2026-04-27||Wartung|10:00"};
    ProbeRuns kinder{QStringLiteral(VX_TERMINE_PROBE)};
    // Restores the starting state between runs by deleting every row but the source.
    auto zurueck = [this] {
        const auto t = cursorOn(*dm, termine());
        for (t->first(); !t->eof();) {
            if (t->fieldByName("ID").asInteger() == 1)
                t->next();
            else
                t->deleteRecord();
        }
    };
    int getoetet = 0;
    eachWriteKilled(40, [&](int n, bool& durch) {
        durch = kinder.run({program.path(), QString::number(n), QStringLiteral("w")});
        const QStringList stand = kopien(1);
        // Needed before the comparison, because mid() would cut a request for too many rows down
        // to the full list.
        ASSERT_LE(stand.size(), alle.size()) << n;
        // Whatever survived must be the first copies in full; a gap or a half-filled row would
        // differ from this prefix.
        EXPECT_EQ(stand, alle.mid(0, stand.size())) << n;
        if (durch)
            EXPECT_EQ(stand, alle) << n;
        else
            ++getoetet;
        zurueck();
    });
    // Three copies need at least three writes, so fewer kills would mean that the test hardly
    // interrupted anything.
    EXPECT_GE(getoetet, 3);
}

}  // namespace
}  // namespace vx::test
