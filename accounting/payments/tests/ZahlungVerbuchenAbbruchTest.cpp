// An allocation in a second process killed at each write and once inside each commit: after the
// next start the item's paid amounts are the sum of its allocations and the payment's free
// amount its amount less them, all as before the allocation or all as after it.
#include "accounting/records/OPRegeln.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>

namespace {

using vx::db::Table;

class ZahlungVerbuchenAbbruchTest : public vx::test::ClientFixture {
protected:
    ZahlungVerbuchenAbbruchTest() : regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::test::addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
        add(*dm->TOffenePosten, {{"AdresseID", 1001},
                                 {"BelegID", 4711},
                                 {"BelegDatum", QDate(2025, 1, 15)},
                                 {"Valuta", QDate(2025, 1, 15)},
                                 {"WaehrungIDa", QStringLiteral("EUR")},
                                 {"Betrag", 1404.0},
                                 {"SkontoProzent", 2.0},
                                 {"SkontoTage", 14},
                                 {"NettoTage", 30}});
        opId = dm->TOffenePosten->fieldByName(QStringLiteral("ID")).asInteger();
        add(*dm->TZahlungen, {{"OPArt", QStringLiteral("O")},
                              {"AdresseID", 1001},
                              {"Datum", QDate(2025, 1, 29)},
                              {"WaehrungIDa", QStringLiteral("EUR")},
                              {"ZahlungsArtIDa", QStringLiteral("BEZ")},
                              {"Betrag", 1375.92},
                              {"BetragFrei", 1375.92},
                              {"FiBuExport", 0}});
        zahlungId = dm->TZahlungen->fieldByName(QStringLiteral("ID")).asInteger();
    }

    std::unique_ptr<Table> cursor(const Table& like) { return vx::test::cursorOn(*dm, like); }
    QStringList stand() {
        return vx::test::tableRows(
            *dm,
            {{dm->TOffenePosten,
              {"Status", "BisherBezahlt", "BisherBezahltSkonto", "BezahltDatum"}},
             {dm->TZahlungen, {"Betrag", "BetragFrei", "Erledigt"}},
             {dm->TZahlungBuchungen, {"ZahlungID", "OffenePostenID", "Betrag", "BetragSkonto"}}});
    }
    // Takes the allocation back as it was before.
    void zurueck(const QStringList& vorher) {
        const auto b = cursor(*dm->TZahlungBuchungen);
        for (b->first(); !b->eof();)
            b->deleteRecord();
        const auto op = cursor(*dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {opId}));
        op->edit();
        op->fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("O"));
        op->fieldByName(QStringLiteral("BisherBezahlt")).clear();
        op->fieldByName(QStringLiteral("BisherBezahltSkonto")).clear();
        op->fieldByName(QStringLiteral("BezahltDatum")).clear();
        op->post();
        const auto z = cursor(*dm->TZahlungen);
        ASSERT_TRUE(z->locate(QStringLiteral("ID"), {zahlungId}));
        z->edit();
        z->fieldByName(QStringLiteral("BetragFrei")).setValue(1375.92);
        z->fieldByName(QStringLiteral("Erledigt")).setValue(QStringLiteral("N"));
        z->post();
        ASSERT_EQ(stand(), vorher);
    }
    // The allocation, or with `storno` its undo, in a process of its own; true when it got
    // through, false when it was killed.
    bool lauf(int n, bool storno = false) {
        QStringList args{program.path(), QString::number(n), QString::number(opId),
                         QString::number(zahlungId)};
        if (storno)
            args << QStringLiteral("storno");
        return kinder.run(args);
    }

    vx::accounting::records::OPRegeln regeln;
    int opId = 0, zahlungId = 0;
    vx::test::ProbeRuns kinder{QStringLiteral(VX_ZAHLUNGVERBUCHEN_PROBE)};
};

TEST_F(ZahlungVerbuchenAbbruchTest, AKilledAllocationLeavesAllOrNothing) {
    const QStringList vorher = stand();
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    ASSERT_TRUE(nachher.contains(u"OffenePosten E 1375,92 28,08 29.01.2025"))
        << qPrintable(nachher.join('\n'));
    ASSERT_TRUE(nachher.contains(u"Zahlungen 1375,92 0 J")) << qPrintable(nachher.join('\n'));
    zurueck(vorher);

    const vx::test::KilledRuns runs{[this](int n) { return lauf(n); },
                                    [this] {
                                        openClient(1);
                                        return stand();
                                    },
                                    [&] { zurueck(vorher); }, vorher, nachher};
    const int kills = vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder);
    // Payment, allocation and item at least, and the commit.
    EXPECT_GE(kills, 4);
}

// The undo of the allocation killed at each write and in its commit: booked or undone, never in
// between.
TEST_F(ZahlungVerbuchenAbbruchTest, AKilledUndoLeavesAllOrNothing) {
    // Undone, the item's paid amounts read 0 where they were empty before.
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    ASSERT_TRUE(lauf(0, true)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList offen = stand();
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList gebucht = stand();
    ASSERT_NE(gebucht, offen);
    const int kills = vx::test::eachWriteKilled(30, [&](int n, bool& durch) {
        durch = lauf(n, true);
        openClient(1);
        const QStringList jetzt = stand();
        if (durch) {
            EXPECT_EQ(jetzt.join('\n'), offen.join('\n')) << n << qPrintable(kinder.output());
            // Booked again for the kills inside the commits.
            if (n > 0) {
                ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
                openClient(1);
            }
            return;
        }
        ASSERT_TRUE(jetzt == offen || jetzt == gebucht)
            << "killed at " << n << ":\n"
            << qPrintable(jetzt.join('\n')) << qPrintable(kinder.output());
        if (jetzt == offen) {
            ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
            openClient(1);
            ASSERT_EQ(stand(), gebucht);
        }
    });
    // Payment, allocation and item at least, and the commit.
    EXPECT_GE(kills, 4);
}

}  // namespace
