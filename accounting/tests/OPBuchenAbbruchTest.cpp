// Booking an invoice with a prepayment in a second process killed at each write and once inside
// each commit: after the next start the open items, payments, allocations and the document are
// as before the booking or fully booked, never in between.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>

namespace {

using vx::db::Table;
using vx::test::addPlain;

class OPBuchenAbbruchTest : public vx::test::ClientFixture {
protected:
    OPBuchenAbbruchTest() {
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}});
        addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("VK")},
                                             {"SkontoProzent", 2.0},
                                             {"SkontoTage", 14},
                                             {"NettoTage", 30},
                                             {"Bankeinzug", 3}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"Status", 2},
                                {"AdresseID", 1001},
                                {"Matchcode", QStringLiteral("MUSTER")},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"WaehrungIDa", QStringLiteral("EUR")},
                                {"ZahlungsbedingungIDa", QStringLiteral("VK")},
                                {"BetragBrutto", 1404.0},
                                {"Summe", 1200.0},
                                {"MwStPosSumme1", 200.0},
                                {"MwStBetrag1", 14.0},
                                {"MwStSatzID1", 1},
                                {"MwStPosSumme2", 1000.0},
                                {"MwStBetrag2", 190.0},
                                {"MwStSatzID2", 2}});
    }

    std::unique_ptr<Table> cursor(const Table& like) { return vx::test::cursorOn(*dm, like); }
    // The rows the booking writes, with the fields that tell its steps apart.
    QStringList stand() {
        return vx::test::tableRows(
            *dm,
            {{dm->TOffenePosten,
              {"Status", "MahnStatus", "Betrag", "BisherBezahlt", "BisherBezahltSkonto", "LfdNr"}},
             {dm->TZahlungen, {"ZahlungsArtIDa", "Betrag", "BetragFrei", "Erledigt"}},
             {dm->TZahlungBuchungen, {"Betrag", "BetragSkonto"}},
             {dm->TBelege, {"ID", "Status"}}});
    }
    // Takes the booking back: no open-item rows, the invoice unbooked.
    void zurueck() {
        vx::test::deleteAllRows(*dm, {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen});
        // The booking's own journal goes too, so that the next run books from the start.
        vx::test::deleteAllRows(*dm, *dm->TBelege, QStringLiteral("BuchungsJournal"));
        const auto b = cursor(*dm->TBelege);
        ASSERT_TRUE(b->locate("GruppeID;ID", {4, 4711}));
        b->edit();
        b->fieldByName(QStringLiteral("Status")).setValue(2);
        b->post();
    }
    // The booking in a process of its own; true when it got through, false when it was killed.
    bool lauf(int n) { return kinder.run({program.path(), QString::number(n), "4711"}); }

    vx::test::ProbeRuns kinder{QStringLiteral(VX_OPBUCHEN_PROBE)};
};

TEST_F(OPBuchenAbbruchTest, AKilledBookingLeavesAllTablesAsBeforeOrFullyBooked) {
    const QStringList vorher = stand();
    ASSERT_TRUE(lauf(0));
    openClient(1);
    const QStringList nachher = stand();
    // The item, its prepayment and allocation, and the booked invoice.
    ASSERT_TRUE(nachher.contains(u"OffenePosten E E 1404 1375,92 28,08 45672"))
        << qPrintable(nachher.join('\n'));
    ASSERT_TRUE(nachher.contains(u"Zahlungen VK 1375,92 0 J")) << qPrintable(nachher.join('\n'));
    ASSERT_TRUE(nachher.contains(u"Belege 4711 8")) << qPrintable(nachher.join('\n'));
    zurueck();
    ASSERT_EQ(stand(), vorher);

    const vx::test::KilledRuns runs{[this](int n) { return lauf(n); },
                                    [this] {
                                        // The program starts again: the client's tables open
                                        // with their repair.
                                        openClient(1);
                                        return stand();
                                    },
                                    [this] { zurueck(); }, vorher, nachher};
    const int kills = vx::test::eachKillLeavesBeforeOrAfter(50, runs, kinder);
    // Item, payment, allocation, item update and the document's status at least.
    EXPECT_GE(kills, 5);
}

}  // namespace
