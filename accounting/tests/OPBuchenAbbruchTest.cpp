// Booking an invoice with a prepayment in a second process killed at each write and once inside
// each commit: after the next start the open items, payments, allocations and the document are
// as before the booking or fully booked, never in between.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/ClientFixture.h"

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

    std::unique_ptr<Table> cursor(const Table& like) {
        auto t = std::make_unique<Table>(*dm->database());
        t->setFolder(like.folder());
        t->setTableName(like.tableName());
        t->open();
        return t;
    }
    // The rows the booking writes, with the fields that tell its steps apart.
    QStringList stand() {
        QStringList out;
        const std::pair<const Table*, QStringList> tabellen[] = {
            {dm->TOffenePosten,
             {"Status", "MahnStatus", "Betrag", "BisherBezahlt", "BisherBezahltSkonto", "LfdNr"}},
            {dm->TZahlungen, {"ZahlungsArtIDa", "Betrag", "BetragFrei", "Erledigt"}},
            {dm->TZahlungBuchungen, {"Betrag", "BetragSkonto"}},
            {dm->TBelege, {"ID", "Status"}},
        };
        for (const auto& [like, felder] : tabellen) {
            const auto t = cursor(*like);
            for (t->first(); !t->eof(); t->next()) {
                QString zeile = like->tableName();
                for (const QString& f : felder)
                    zeile += QLatin1Char(' ') + t->fieldByName(f).asString();
                out << zeile;
            }
        }
        return out;
    }
    // Takes the booking back: no open-item rows, the invoice unbooked.
    void zurueck() {
        for (const Table* like : {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen}) {
            const auto t = cursor(*like);
            for (t->first(); !t->eof();)
                t->deleteRecord();
        }
        // The booking's own journal goes too, so that the next run books from the start.
        Table journal(*dm->database());
        journal.setFolder(dm->TBelege->folder());
        journal.setTableName(QStringLiteral("BuchungsJournal"));
        journal.open();
        for (journal.first(); !journal.eof();)
            journal.deleteRecord();
        const auto b = cursor(*dm->TBelege);
        ASSERT_TRUE(b->locate("GruppeID;ID", {4, 4711}));
        b->edit();
        b->fieldByName(QStringLiteral("Status")).setValue(2);
        b->post();
    }
    // The booking in a process of its own; true when it got through, false when it was killed.
    bool lauf(int n) {
        vx::test::ChildProcess& kind = kinder.start(QStringLiteral(VX_OPBUCHEN_PROBE),
                                                    {program.path(), QString::number(n), "4711"});
        const QString ende = kind.finish();
        ausgabe = ende;
        if (ende.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
            return true;
        EXPECT_EQ(kind.process().exitStatus(), QProcess::CrashExit)
            << n << ": exit " << kind.exitCode() << " " << qPrintable(ende);
        return false;
    }

    vx::test::ChildProcesses kinder;
    QString ausgabe;  // what the last run printed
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

    int kills = 0;
    // Positive: killed at that write; negative: inside that commit.
    for (const int richtung : {1, -1}) {
        for (int n = richtung;; n += richtung) {
            ASSERT_LT(std::abs(n), 50);
            const bool durch = lauf(n);
            // The program starts again: the client's tables open with their repair.
            openClient(1);
            const QStringList jetzt = stand();
            if (durch) {
                EXPECT_EQ(jetzt.join('\n'), nachher.join('\n')) << n << qPrintable(ausgabe);
                zurueck();
                break;
            }
            ++kills;
            ASSERT_TRUE(jetzt == vorher || jetzt == nachher)
                << "killed at " << n << ":\n"
                << qPrintable(jetzt.join('\n')) << qPrintable(ausgabe);
            if (jetzt != vorher)
                zurueck();
        }
    }
    // Item, payment, allocation, item update and the document's status at least.
    EXPECT_GE(kills, 5);
}

}  // namespace
