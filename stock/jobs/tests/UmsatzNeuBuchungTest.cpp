#include "stock/jobs/UmsatzNeuBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/booking/UmsatzBuchung.h"
#include "stock/booking/tests/LagerFixture.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDate>
#include <functional>
#include <map>
#include <tuple>

namespace {

using vx::stock::UmsatzNeuBuchungsWahl;
using vx::test::AbbruchLauf;
using vx::test::TestPosition;

// Every month record of the statistics: its key and its values, check fields apart.
using Stand = std::map<std::tuple<int, QString, int, int>, std::vector<double>>;

const char* const kMengen[] = {"LMengeEK", "LBetragEK", "LMenge",   "LMengeGS",
                               "LMengeAS", "RMenge",    "RUmsatz",  "RMengeAS",
                               "GMenge",   "GUmsatz",   "GMengePN", "GUmsatzPN"};

// A client whose documents of 2026 were booked by the booking's own services: the run must give
// back exactly what they left.
class UmsatzNeuBuchungTest : public vx::test::LagerFixture {
protected:
    // A document of `art` at `status` dated `datum`, its quantities and its turnover booked as
    // its booking does.
    void gebucht(int belegArt, int status, const std::vector<TestPosition>& p, int mengenAktion,
                 bool umsatzBuchen, QDate datum = QDate(2026, 4, 1)) {
        beleg(belegArt, status, p, {{"Belegdatum", datum}});
        QString fehler;
        if (mengenAktion != 0) {
            ASSERT_TRUE(lager.MengeBuchen(daten(), mengenAktion, fehler)) << qPrintable(fehler);
        }
        if (umsatzBuchen) {
            ASSERT_TRUE(lager.UmsatzBuchen(daten(), false, fehler)) << qPrintable(fehler);
        }
    }

    Stand stand() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelUmsatz->folder());
        t.setTableName(dm->TArtikelUmsatz->tableName());
        t.open();
        Stand out;
        for (t.first(); !t.eof(); t.next()) {
            std::vector<double> v;
            for (const char* f : kMengen)
                v.push_back(t.fieldByName(QLatin1String(f)).asFloat());
            out[{t.fieldByName("MandantID").asInteger(), t.fieldByName("ArtikelIDa").asString(),
                 t.fieldByName("Jahr").asInteger(), t.fieldByName("Monat").asInteger()}] = v;
        }
        return out;
    }

    void setzen(int mandant, const char* ida, int jahr, int monat,
                std::vector<std::pair<const char*, QVariant>> werte) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelUmsatz->folder());
        t.setTableName(dm->TArtikelUmsatz->tableName());
        t.open();
        if (t.locate("MandantID;ArtikelIDa;Jahr;Monat", {mandant, QLatin1String(ida), jahr, monat}))
            t.edit();
        else {
            t.append();
            t.fieldByName("MandantID").setValue(mandant);
            t.fieldByName("ArtikelIDa").setValue(QLatin1String(ida));
            t.fieldByName("Jahr").setValue(jahr);
            t.fieldByName("Monat").setValue(monat);
        }
        for (const auto& [f, w] : werte)
            t.fieldByName(QLatin1String(f)).setValue(w);
        t.post();
    }

    void laufen(AbbruchLauf& lauf, int jahr = 2026) {
        lauf.state().JobOk = true;
        lauf.state().JobYear = qint16(jahr);
        job.ArtikelUmsaetzeBuchen(lauf);
    }

    // The documents of the anchors: each kind at the statuses that decide what it books.
    void belegeDesJahres() {
        gebucht(3, 4, {{"A1", 5}}, 2, false);                            // delivery note
        gebucht(4, 9, {{"A2", 2, {{"EinzelPreis", 10.0}}}}, 0, true);    // invoice
        gebucht(5, 7, {{"A3", 1, {{"EinzelPreis", 4.0}}}}, 2, false);    // delivered only
        gebucht(5, 8, {{"A3", 2, {{"EinzelPreis", 4.0}}}}, 0, true);     // invoiced only
        gebucht(5, 9, {{"A3", 4, {{"EinzelPreis", 4.0}}}}, 2, true);     // both
        gebucht(12, 4, {{"A1", 10, {{"EinzelPreis", 3.0}}}}, 3, false);  // goods in
        gebucht(8, 9, {{"A2", 1, {{"EinzelPreis", 10.0}}}}, 0, true);    // credit note
        gebucht(4, 9, {{"A1", 1, {{"EinzelPreis", 7.0}}}}, 0, true, QDate(2026, 12, 31));
        // Not of the year, or not booking: nothing of theirs may appear.
        gebucht(4, 9, {{"A1", 6, {{"EinzelPreis", 7.0}}}}, 0, true, QDate(2027, 1, 1));
        beleg(8, 7, {{"A2", 9, {{"EinzelPreis", 10.0}}}});
        beleg(3, 20, {{"A1", 50}});
    }

    vx::stock::UmsatzNeuBuchung job{*dm, lager.mengen(), lager.umsatz()};
};

// What each kind of document at each status books: its statistics, its turnover or both.
TEST(UmsatzNeuBuchungsAktionTest, StatusAndKindDecideWhatIsBooked) {
    struct Fall {
        int status, art;
        UmsatzNeuBuchungsWahl wahl;
    };
    for (const Fall& f :
         {Fall{4, 3, {2, false}}, Fall{3, 3, {0, false}}, Fall{20, 3, {0, false}},
          Fall{9, 4, {0, true}}, Fall{7, 5, {2, false}}, Fall{8, 5, {0, true}},
          Fall{9, 6, {2, true}}, Fall{7, 7, {9, false}}, Fall{8, 7, {0, true}},
          Fall{9, 7, {9, true}}, Fall{7, 8, {0, false}}, Fall{8, 8, {0, true}},
          Fall{4, 12, {3, false}}, Fall{9, 10, {0, false}}, Fall{19, 4, {0, true}}}) {
        SCOPED_TRACE(testing::Message() << f.status << "/" << f.art);
        EXPECT_EQ(vx::stock::UmsatzNeuBuchungsAktion(f.status, f.art), f.wahl);
    }
}

TEST_F(UmsatzNeuBuchungTest, TheYearComesBackToWhatTheBookingsLeftAndOnlyDeviationsAreListed) {
    belegeDesJahres();
    const Stand soll = stand();
    const QVariant kunde = kundenUmsatz("Monat4");
    // A record of a client outside the run, and spoiled values of this one.
    setzen(99, "A1", 2026, 4, {{"LMenge", 7.0}, {"PruefWert2", 1.0}});
    setzen(dm->Mandant.ID, "A1", 2026, 4, {{"LMenge", 3.0}, {"GMenge", 1.0}});
    setzen(dm->Mandant.ID, "A2", 2026, 4, {{"RMenge", 2.0009}});
    setzen(dm->Mandant.ID, "A3", 2026, 4, {{"LMengeAS", 1.5}});

    AbbruchLauf lauf;
    laufen(lauf);
    ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
    Stand ist = stand();
    EXPECT_EQ(ist.at({99, "A1", 2026, 4})[2], 7.0) << "another client's record is not touched";
    ist.erase({99, "A1", 2026, 4});
    EXPECT_EQ(ist, soll);
    EXPECT_FALSE(ist.count({dm->Mandant.ID, "A1", 2026, 1})) << "nothing of 1 January 2027";
    EXPECT_EQ(umsatz("A1", "RMenge", 12).toDouble(), 1.0) << "31 December is of the year";
    EXPECT_EQ(kundenUmsatz("Monat4"), kunde) << "no customer turnover is written";
    EXPECT_EQ(umsatz("A1", "PruefWert2").toDouble(), 3.0);
    EXPECT_EQ(umsatz("A1", "PruefWert5").toDouble(), 1.0);

    const QStringList protokoll = lauf.zeilen.mid(lauf.zeilen.indexOf(QString()));
    EXPECT_EQ(protokoll, (QStringList{{},
                                      "Abweichungen bei den Artikel-Umsatzmengen",
                                      "Nummer\tWert\talt\tneu\tDifferenz",
                                      "A1\tVerkauf\t3,00\t5,00\t2,00",
                                      "\tGutschrift\t1,00\t0,00\t-1,00",
                                      "A3\tAbschreibung\t1,50\t0,00\t-1,50"}));
    EXPECT_EQ(lauf.state().Counter1, 2) << "once per record; 0.0009 is no deviation";
    EXPECT_EQ(lauf.state().Counter2, 1);

    // Run again: nothing to find, nothing moves.
    AbbruchLauf nochmal;
    laufen(nochmal);
    EXPECT_EQ(nochmal.state().Counter1, 0);
    ist = stand();
    ist.erase({99, "A1", 2026, 4});
    EXPECT_EQ(ist, soll);
}

TEST_F(UmsatzNeuBuchungTest, AYearWithoutDocumentsEmptiesItsRecordsAndCountsNoQuantity) {
    setzen(dm->Mandant.ID, "A1", 2025, 3, {{"RMenge", 4.0}, {"RUmsatz", 40.0}});
    AbbruchLauf lauf;
    laufen(lauf, 2025);
    ASSERT_TRUE(lauf.state().JobOk);
    EXPECT_EQ(lauf.state().Counter1, 1);
    EXPECT_EQ(lauf.state().Counter2, 0);
    EXPECT_TRUE(lauf.zeilen.contains("A1\tRechnung\t4,00\t0,00\t-4,00"));
    const Stand ist = stand();
    EXPECT_EQ(ist.at({dm->Mandant.ID, "A1", 2025, 3}), std::vector<double>(std::size(kMengen), 0.0))
        << "the emptied record stays";
}

// Another client that books on these articles would lose its share of the statistics: the run
// does not start and writes nothing. A client with articles of its own does not stop it.
TEST_F(UmsatzNeuBuchungTest, AClientSharingTheArticlesStopsTheRunBeforeAnythingIsWritten) {
    gebucht(3, 4, {{"A1", 5}}, 2, false);
    setzen(dm->Mandant.ID, "A1", 2026, 4, {{"LMenge", 3.0}});
    filialMandant(3, true);
    AbbruchLauf eigene;
    laufen(eigene);
    EXPECT_TRUE(eigene.state().JobOk);
    EXPECT_EQ(umsatz("A1", "LMenge").toDouble(), 5.0);

    setzen(dm->Mandant.ID, "A1", 2026, 4, {{"LMenge", 3.0}});
    const std::string vorher = tabellenStand({QStringLiteral("ArtikelUmsatz")});
    filialMandant(2, false);
    AbbruchLauf geteilt;
    dialogs.expectMatch(vx::ui::MessageKind::Error,
                        QRegularExpression("^Weitere Mandanten buchen auf diese Artikel!"));
    laufen(geteilt);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(geteilt.state().JobOk);
    EXPECT_EQ(tabellenStand({QStringLiteral("ArtikelUmsatz")}), vorher);
}

// A run whose captions are watched.
class UmsatzKopfLauf : public AbbruchLauf {
public:
    void SetHeadline(const QString& t) override {
        if (kopf)
            kopf(t);
        AbbruchLauf::SetHeadline(t);
    }
    std::function<void(const QString&)> kopf;
};

// Nothing is written while the documents are read; then each record that changes is written
// once, all in one transaction. An abort at each step and a write failing at each write leave
// every record and its check fields as they were, and the run says it failed, the write's
// failure in its box.
TEST_F(UmsatzNeuBuchungTest, AnAbortOrAFailedWriteLeavesTheStatisticsAsTheyWere) {
    gebucht(3, 4, {{"A1", 5}}, 2, false);
    gebucht(12, 4, {{"A2", 10, {{"EinzelPreis", 3.0}}}}, 3, false);
    gebucht(4, 9, {{"A2", 2, {{"EinzelPreis", 10.0}}}, {"A3", 1, {{"EinzelPreis", 5.0}}}}, 0, true);
    gebucht(8, 9, {{"A1", 1, {{"EinzelPreis", 10.0}}}}, 0, true);
    const QStringList tabellen = {QStringLiteral("ArtikelUmsatz"), QStringLiteral("Artikel"),
                                  QStringLiteral("Umsatz")};
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("ArtikelUmsatz")});
    // Two runs bring the check fields to the sums; a third one has nothing to write.
    for (int i = 0; i < 3; ++i) {
        fehler.arm(0);
        AbbruchLauf probe;
        laufen(probe);
        ASSERT_TRUE(probe.state().JobOk);
    }
    EXPECT_EQ(fehler.writes(), 0) << "a record that stays as it is is not written";
    // A spoiled value, a spoiled check field and a month gone: those three records are written.
    const auto verderben = [this] {
        setzen(dm->Mandant.ID, "A1", 2026, 4, {{"LMenge", 3.0}});
        setzen(dm->Mandant.ID, "A2", 2026, 4, {{"PruefWert4", 9.0}});
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelUmsatz->folder());
        t.setTableName(dm->TArtikelUmsatz->tableName());
        t.open();
        ASSERT_TRUE(t.locate("MandantID;ArtikelIDa;Jahr;Monat", {dm->Mandant.ID, "A3", 2026, 4}));
        t.deleteRecord();
    };
    verderben();
    fehler.arm(0);
    int beimLesen = -1;
    UmsatzKopfLauf probe;
    probe.kopf = [&](const QString& t) {
        if (t.endsWith(QStringLiteral("Gutschriften buchen")))
            beimLesen = fehler.writes();
    };
    laufen(probe);
    ASSERT_TRUE(probe.state().JobOk);
    EXPECT_EQ(beimLesen, 0) << "nothing is written while the documents are read";
    const int schreiben = fehler.writes();
    EXPECT_EQ(schreiben, 3);
    EXPECT_EQ(umsatz("A1", "LMenge").toDouble(), 5.0);
    EXPECT_EQ(umsatz("A2", "PruefWert4").toDouble(), 2.0);
    EXPECT_EQ(umsatz("A3", "RMenge").toDouble(), 1.0);
    const int schritte = probe.schritte;
    ASSERT_GT(schritte, 6);

    verderben();
    const std::string vorher = tabellenStand(tabellen);
    for (int k = 1; k <= schritte; ++k) {
        SCOPED_TRACE(k);
        AbbruchLauf lauf;
        lauf.abbruchNach = k;
        laufen(lauf);
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        EXPECT_EQ(lauf.state().Counter2, 0);
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
    for (int n = 1; n <= schreiben; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        AbbruchLauf lauf;
        dialogs.expectMatch(vx::ui::MessageKind::Error,
                            QRegularExpression("Bedingung der Tabelle"));
        laufen(lauf);
        ASSERT_TRUE(fehler.fired());
        dialogs.verifyAllUsed();
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        EXPECT_EQ(lauf.state().Counter1, 0);
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
}

// A run killed at each write of its write phase, and inside its commit, leaves the statistics
// and their check fields as they were; the next run gets through and writes them.
TEST_F(UmsatzNeuBuchungTest, AProcessKilledAtAnyWriteOrInsideTheCommitLeavesTheStatistics) {
    gebucht(3, 4, {{"A1", 5}}, 2, false);
    gebucht(4, 9, {{"A2", 2, {{"EinzelPreis", 10.0}}}, {"A3", 1, {{"EinzelPreis", 5.0}}}}, 0, true);
    for (int i = 0; i < 2; ++i) {
        AbbruchLauf lauf;
        laufen(lauf);
        ASSERT_TRUE(lauf.state().JobOk);
    }
    const QStringList tabellen = {QStringLiteral("ArtikelUmsatz"),
                                  QStringLiteral("BelegPositionen"), QStringLiteral("Artikel")};
    vx::test::ProbeRuns kinder(QStringLiteral(VX_STOCK_BOOKING_PROBE));
    for (const bool imCommit : {false, true}) {
        SCOPED_TRACE(imCommit ? "commit" : "write");
        setzen(dm->Mandant.ID, "A1", 2026, 4, {{"LMenge", 3.0}});
        setzen(dm->Mandant.ID, "A2", 2026, 4, {{"RMenge", 7.0}, {"PruefWert4", 9.0}});
        const std::string vorher = tabellenStand(tabellen);
        int n = imCommit ? -1 : 1;
        for (;; n += imCommit ? -1 : 1) {
            ASSERT_LT(std::abs(n), 50);
            if (kinder.run({program.path(), QString::number(n), QStringLiteral("statistics"),
                            QStringLiteral("2026"), QStringLiteral("0")}))
                break;
            ASSERT_EQ(tabellenStand(tabellen), vorher) << "killed at " << n;
        }
        EXPECT_GT(std::abs(n), imCommit ? 1 : 2) << qPrintable(kinder.output());
        EXPECT_EQ(umsatz("A1", "LMenge").toDouble(), 5.0);
        EXPECT_EQ(umsatz("A2", "RMenge").toDouble(), 2.0);
        EXPECT_EQ(umsatz("A2", "PruefWert4").toDouble(), 7.0);
    }
}

}  // namespace
