/*
 * Tests three functions on time entries: closing those without an end, checking whether such
 * entries exist, and summing durations. Rows go in past the entry rules through schreibe and
 * abmeldung, the function under test works on the data module's own table, and ende reads the
 * result back. Expected dialogs are queued before the call that raises them.
 */
#include "worktime/entries/OffeneZeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/entries/tests/ZeiterfassungFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

const QDate kTag(2024, 4, 15);

class OffeneZeiten : public ZeiterfassungFixture {
protected:
    // The cost centre's rate of 45 per hour is what the sum test's value is worked out from.
    OffeneZeiten() : az(std::make_unique<TDatenModulArbeitszeit>(*dm)) {
        az->SetDatabaseNames();
        az->OpenTables();
        kostenstelle(10, 45.0);
    }
    // The working-time module was built on the base fixture's dm, so it goes while dm still
    // exists.
    ~OffeneZeiten() override { az.reset(); }

    // Attendance times are seconds since midnight: 28800 is 08:00:00 and 61540 is 17:05:40.
    void abmeldung(int benutzer, const QDate& tag, int von, int bis) {
        vx::test::addPlain(az->TArbeitszeiten, {{"BenutzerID", benutzer},
                                                {"Datum", tag},
                                                {"MeldeArt", "4"},
                                                {"ZeitVon", von},
                                                {"ZeitBis", bis}});
    }
    // The end of an entry as text, "-" when it has none.
    QString ende(const QTime& von, int benutzer = 1, const QDate& tag = kTag) {
        db::Table& t = auf(von, benutzer, tag);
        const db::Field& bis = t.fieldByName("ZeitBis");
        return bis.isNull() ? QStringLiteral("-") : bis.asTime().toString("hh:mm:ss.zzz");
    }
    // The check of missing ends opening the run on its range, as the window of mode 3 does.
    int schliessen() {
        // Starts at -1 so that a callback that never ran differs from a run that closed nothing.
        int n = -1;
        EXPECT_FALSE(CheckOffeneZeiterfassung(
            *dm, false, [&] { n = OffeneZeitenSchliessen(*dm->TZeiterfassung, *regeln, *az); }));
        return n;
    }

    std::unique_ptr<TDatenModulArbeitszeit> az;
};

// The 09:00 entry ends where the next one starts, at 11:30. The 11:30 entry is the last of its day
// and takes the latest sign-out, 61540 = 17:05:40, not the earlier 50000 = 13:53:20.
TEST_F(OffeneZeiten, OpenEntriesEndAtTheNextJobOrTheSignOut) {
    schreibe(Eintrag(QTime(9, 0)));
    schreibe(Eintrag(QTime(11, 30)));
    abmeldung(1, kTag, 28800, 50000);
    abmeldung(1, kTag, 52000, 61540);
    // No attendance that day.
    schreibe(Eintrag(QTime(8, 0)).fuer(2));
    // A start after the sign-out.
    schreibe(Eintrag(QTime(13, 0)).am(kTag.addDays(1)));
    // 43200 is 12:00, before the 13:00 start, so that entry gets no end and stays out of the count
    // of two.
    abmeldung(1, kTag.addDays(1), 28800, 43200);
    // A day-sheet row of no duration is in the range of missing ends, yet keeps its duration.
    schreibe(Eintrag(QTime(0, 0, 0, 1)).bis(QTime(0, 0)).mit(128));
    dialogs.expect(MessageKind::Information, "2 Zeit-Meldungen geändert.");
    EXPECT_EQ(schliessen(), 2);
    EXPECT_EQ(ende(QTime(9, 0)), "11:30:00.000");
    EXPECT_EQ(ende(QTime(11, 30)), "17:05:40.000");
    EXPECT_EQ(ende(QTime(8, 0), 2), "-");
    EXPECT_EQ(ende(QTime(13, 0), 1, kTag.addDays(1)), "-");
    EXPECT_EQ(ende(QTime(0, 0, 0, 1)), "00:00:00.000");
    // The run writes past the entry rules, which are on again afterwards.
    EXPECT_EQ(auf(QTime(9, 0)).fieldByName("Status").asInteger(), 0);
    EXPECT_FALSE(regeln->speicherRegelnAus);
}

// The run goes from the latest start backwards. 11:00 is written first and takes the sign-out, the
// second write, for 10:00, fails, and 09:00 is not reached. That is why exactly one change is
// reported.
TEST_F(OffeneZeiten, AFailedSaveEndsTheRunAndKeepsWhatWasClosed) {
    schreibe(Eintrag(QTime(9, 0)));
    schreibe(Eintrag(QTime(10, 0)));
    schreibe(Eintrag(QTime(11, 0)));
    abmeldung(1, kTag, 28800, 61540);
    FailingWrite failing(*dm, dm->TZeiterfassung->folder(), QStringLiteral("Zeiterfassung"));
    failing.arm(2);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^.+\\rFehler E157$"));
    dialogs.expect(MessageKind::Information, "1 Zeit-Meldungen geändert.");
    EXPECT_EQ(schliessen(), 1);
    EXPECT_EQ(ende(QTime(11, 0)), "17:05:40.000");
    EXPECT_EQ(ende(QTime(10, 0)), "-");
    EXPECT_EQ(ende(QTime(9, 0)), "-");
    EXPECT_EQ(dm->TZeiterfassung->state(), db::State::Browse);
}

// The check sets its own index and range on the shared table, so both must be undone when it
// returns.
TEST_F(OffeneZeiten, TheCheckRestoresTheCursorAndReportsNothingMissing) {
    schreibe(Eintrag(QTime(9, 0)).bis(QTime(10, 0)));
    db::Table& t = *dm->TZeiterfassung;
    t.setIndexName(QStringLiteral("DatumIdx"));
    bool shown = false;
    EXPECT_TRUE(CheckOffeneZeiterfassung(*dm, true, [&] { shown = true; }));
    EXPECT_FALSE(shown);
    schreibe(Eintrag(QTime(11, 0)));
    dialogs.expect(MessageKind::Error, "Nicht abgeschlossene Zeiterfassungseinträge vorhanden!");
    qint64 inRange = 0;
    // The count is taken inside the callback, while the range is on: one of the two rows lacks an
    // end. Afterwards both are visible again.
    EXPECT_FALSE(CheckOffeneZeiterfassung(*dm, true, [&] { inRange = t.recordCount(); }));
    EXPECT_EQ(inRange, 1);
    EXPECT_EQ(t.indexName(), "DatumIdx");
    EXPECT_FALSE(t.hasRange());
    EXPECT_EQ(t.recordCount(), 2);
}

// 80 and 50 minutes make 130, shown as 2:10, and 130 / 60 * 45 gives 97,50.
TEST_F(OffeneZeiten, TheSumAsksOncePerEntryWithoutDurationUntilAllAreIgnored) {
    schreibe(Eintrag(QTime(8, 0)).bis(QTime(9, 20)));
    schreibe(Eintrag(QTime(10, 0)).bis(QTime(10, 50)));
    const ZeitSummeWerte ganz = ZeitSumme(*dm->TZeiterfassung).value();
    EXPECT_EQ(ZeitSummeText(ganz, 2), "Summe aller Zeiten:\rZeit: 2:10\rWert: 97,50");

    schreibe(Eintrag(QTime(11, 0)));
    schreibe(Eintrag(QTime(12, 0)));
    schreibe(Eintrag(QTime(13, 0)));
    const QString frage = QStringLiteral("Unvollständige Zeitangaben!");
    // Three entries are open but two questions come: Ignore skips the first entry, All skips the
    // second and whatever follows. The closed entries still add up to 130.
    dialogs.expect(MessageKind::Error, frage, DialogResult::Ignore)
        .expect(MessageKind::Error, frage, DialogResult::All);
    EXPECT_EQ(ZeitSumme(*dm->TZeiterfassung)->minuten, 130);
    dialogs.expect(MessageKind::Error, frage, DialogResult::Cancel);
    // Cancel gives an empty result, not a partial sum.
    EXPECT_FALSE(ZeitSumme(*dm->TZeiterfassung));
}

}  // namespace
}  // namespace vx::worktime::test
