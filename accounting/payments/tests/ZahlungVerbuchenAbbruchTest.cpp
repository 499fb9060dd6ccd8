// An allocation in a second process killed at each write and once inside each commit: after the
// next start the item's paid amounts are the sum of its allocations and the payment's free
// amount its amount less them, all as before the allocation or all as after it.
#include "accounting/records/OPRegeln.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/ClientFixture.h"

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

    std::unique_ptr<Table> cursor(const Table& like) {
        auto t = std::make_unique<Table>(*dm->database());
        t->setFolder(like.folder());
        t->setTableName(like.tableName());
        t->open();
        return t;
    }
    QStringList stand() {
        QStringList out;
        const std::pair<const Table*, QStringList> tabellen[] = {
            {dm->TOffenePosten, {"Status", "BisherBezahlt", "BisherBezahltSkonto", "BezahltDatum"}},
            {dm->TZahlungen, {"Betrag", "BetragFrei", "Erledigt"}},
            {dm->TZahlungBuchungen, {"ZahlungID", "OffenePostenID", "Betrag", "BetragSkonto"}},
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
        vx::test::ChildProcess& kind =
            kinder.start(QStringLiteral(VX_ZAHLUNGVERBUCHEN_PROBE), args);
        const QString ende = kind.finish();
        ausgabe = ende;
        if (ende.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
            return true;
        EXPECT_EQ(kind.process().exitStatus(), QProcess::CrashExit)
            << n << ": exit " << kind.exitCode() << " " << qPrintable(ende);
        return false;
    }

    vx::accounting::records::OPRegeln regeln;
    int opId = 0, zahlungId = 0;
    vx::test::ChildProcesses kinder;
    QString ausgabe;
};

TEST_F(ZahlungVerbuchenAbbruchTest, AKilledAllocationLeavesAllOrNothing) {
    const QStringList vorher = stand();
    ASSERT_TRUE(lauf(0)) << qPrintable(ausgabe);
    openClient(1);
    const QStringList nachher = stand();
    ASSERT_TRUE(nachher.contains(u"OffenePosten E 1375,92 28,08 29.01.2025"))
        << qPrintable(nachher.join('\n'));
    ASSERT_TRUE(nachher.contains(u"Zahlungen 1375,92 0 J")) << qPrintable(nachher.join('\n'));
    zurueck(vorher);

    int kills = 0;
    for (const int richtung : {1, -1}) {
        for (int n = richtung;; n += richtung) {
            ASSERT_LT(std::abs(n), 30);
            const bool durch = lauf(n);
            openClient(1);
            const QStringList jetzt = stand();
            if (durch) {
                EXPECT_EQ(jetzt.join('\n'), nachher.join('\n')) << n << qPrintable(ausgabe);
                zurueck(vorher);
                break;
            }
            ++kills;
            ASSERT_TRUE(jetzt == vorher || jetzt == nachher)
                << "killed at " << n << ":\n"
                << qPrintable(jetzt.join('\n')) << qPrintable(ausgabe);
            if (jetzt != vorher)
                zurueck(vorher);
        }
    }
    // Payment, allocation and item at least, and the commit.
    EXPECT_GE(kills, 4);
}

// The undo of the allocation killed at each write and in its commit: booked or undone, never in
// between.
TEST_F(ZahlungVerbuchenAbbruchTest, AKilledUndoLeavesAllOrNothing) {
    // Undone, the item's paid amounts read 0 where they were empty before.
    ASSERT_TRUE(lauf(0)) << qPrintable(ausgabe);
    ASSERT_TRUE(lauf(0, true)) << qPrintable(ausgabe);
    openClient(1);
    const QStringList offen = stand();
    ASSERT_TRUE(lauf(0)) << qPrintable(ausgabe);
    openClient(1);
    const QStringList gebucht = stand();
    ASSERT_NE(gebucht, offen);
    int kills = 0;
    for (const int richtung : {1, -1}) {
        for (int n = richtung;; n += richtung) {
            ASSERT_LT(std::abs(n), 30);
            const bool durch = lauf(n, true);
            openClient(1);
            const QStringList jetzt = stand();
            if (durch) {
                EXPECT_EQ(jetzt.join('\n'), offen.join('\n')) << n << qPrintable(ausgabe);
                break;
            }
            ++kills;
            ASSERT_TRUE(jetzt == offen || jetzt == gebucht)
                << "killed at " << n << ":\n"
                << qPrintable(jetzt.join('\n')) << qPrintable(ausgabe);
            if (jetzt == offen) {
                ASSERT_TRUE(lauf(0)) << qPrintable(ausgabe);
                openClient(1);
                ASSERT_EQ(stand(), gebucht);
            }
        }
        if (richtung == 1) {
            ASSERT_TRUE(lauf(0)) << qPrintable(ausgabe);
            openClient(1);
        }
    }
    // Payment, allocation and item at least, and the commit.
    EXPECT_GE(kills, 4);
}

}  // namespace
