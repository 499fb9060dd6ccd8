/*
 * Runs the stock-taking jobs against fixture tables and compares what is stored afterwards. The
 * fixture prepares counts and a later delivery note, laufen starts one job with a fresh run state,
 * and the tests then read the counters, the log lines and single fields. Whole-table snapshots
 * from tabellenStand are the yardstick for "nothing changed". The cases of a loop share one
 * database, so each must start from the rows the previous one restored or left untouched.
 */
#include "stock/jobs/InventurJobs.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/tests/LagerFixture.h"
#include "stock/jobs/BestandsNeuBuchung.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/SchreibFehler.h"

#include <QDate>

namespace {

using vx::test::AbbruchLauf;
using vx::ui::MessageKind;

// A stock-taking on 31 March: A1 counted 10, A2 (20 today) and A3 not counted, and a delivery
// note of 3 each of A1 and A2 dated 1 April booked before the count was booked.
class InventurJobsTest : public vx::test::LagerFixture {
protected:
    // The order matters: the note is booked before A2 is set to 20. The other way round, the
    // booking would take its 3 off and leave 17.
    explicit InventurJobsTest(const QByteArray& schalter = {}) : LagerFixture(schalter) {
        module.install();
        // The note is booked while dm->Mandant holds this date; the stored client record gets 31
        // March only afterwards. The note of 1 April lies after both.
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        beleg(3, 4, {{"A1", 3}, {"A2", 3}});
        QString fehler;
        // ASSERT_TRUE cannot be used in a constructor because it returns, so a failed booking is
        // reported here and the set-up goes on.
        EXPECT_TRUE(lager.MengeBuchen(daten(), 2, fehler)) << qPrintable(fehler);
        artikelSetzen("A2", "Bestand", 20.0);
        artikelSetzen("A1", "InventurBestandNeu", 10.0);
        EXPECT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
        dm->TMandanten->edit();
        dm->TMandanten->fieldByName(QStringLiteral("InventurDatum")).setValue(QDate(2026, 3, 31));
        dm->TMandanten->post();
    }

    // Takes the job as a member pointer so that all jobs start alike. JobOk starts as true, so a
    // false afterwards was set during the run, and Counter1 counts this run alone.
    void laufen(AbbruchLauf& lauf, void (vx::stock::InventurJobs::*job)(vx::batch::JobContext&),
                int param) {
        lauf.state().JobOk = true;
        lauf.state().Counter1 = 0;
        lauf.state().ParamID = param;
        (jobs.*job)(lauf);
    }

    // Members are built in the order of declaration, and each of the later ones takes a reference
    // or pointer to an earlier one. Keep this order.
    vx::documents::DocumentModule module{*dm};
    vx::stock::ArtikelReservierung reservierung{*dm, module.positionRegeln()};
    vx::stock::BestandsNeuBuchung neuBuchung{*dm, lager.mengen(), &reservierung};
    vx::stock::InventurJobs jobs{*dm, neuBuchung};
};

using vx::stock::InventurJobs;

// The count is the stock at the date: later documents are booked onto it; an uncounted article
// keeps today's stock under option 0 and its stock-taking value takes the later documents back,
// under option 2 it starts from nothing. A stock re-booking afterwards finds no deviation, and a
// second booking books nothing.
TEST_F(InventurJobsTest, CountsAreTheStockAtTheDateAndLaterDocumentsAreBookedOntoThem) {
    struct Fall {
        int option;
        QVariant a2Bestand, a2Inventur, a3Bestand;
    };
    const std::string vorher = tabellenStand({QStringLiteral("Artikel")});
    // A1 ends at 10 counted - 3 delivered = 7 in both cases. A2 under option 0 keeps 20 and gets
    // 20 + 3 = 23 as its value at the date; under option 2 it is 0 at the date and 0 - 3 = -3
    // today. A3 has no later document, so option 2 leaves its stock empty, not 0.
    for (const Fall& f : {Fall{0, 20.0, 23.0, 100.0}, Fall{2, -3.0, 0.0, QVariant()}}) {
        SCOPED_TRACE(f.option);
        AbbruchLauf lauf;
        laufen(lauf, &InventurJobs::Buchen, f.option);
        ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
        EXPECT_EQ(lauf.state().Counter1, 3);
        EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 7.0);
        EXPECT_EQ(artikel("A1", "InventurBestand").toDouble(), 10.0);
        EXPECT_EQ(artikel("A2", "Bestand"), f.a2Bestand);
        EXPECT_EQ(artikel("A2", "InventurBestand"), f.a2Inventur);
        EXPECT_EQ(artikel("A3", "Bestand"), f.a3Bestand);
        EXPECT_TRUE(artikel("A3", "InventurGebucht").toBool());

        // The snapshot covers every article field, so the repeated run may not even touch a check
        // field.
        const std::string gebucht = tabellenStand({QStringLiteral("Artikel")});
        AbbruchLauf nochmal;
        laufen(nochmal, &InventurJobs::Buchen, f.option);
        EXPECT_EQ(nochmal.state().Counter1, 0);
        EXPECT_EQ(tabellenStand({QStringLiteral("Artikel")}), gebucht);

        AbbruchLauf bestaende;
        neuBuchung.ArtikelBestaendeBuchen(bestaende, 1);
        ASSERT_TRUE(bestaende.state().JobOk);
        EXPECT_EQ(bestaende.state().Counter1, 0) << qPrintable(bestaende.zeilen.join(u'\n'));
        EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 7.0);
        EXPECT_EQ(artikel("A2", "Bestand").toDouble(), f.a2Bestand.toDouble());

        // Back to the counts before the booking for the next case.
        for (const char* a : {"A1", "A2", "A3"}) {
            // InventurBestandNeu is not cleared because the booking leaves the count in place; the
            // next case needs A1's 10 again. InventurGebucht must go, or the next run would find
            // nothing to book.
            for (const char* feld : {"InventurGebucht", "InventurBestand", "PruefWert1"})
                artikelSetzen(QLatin1String(a), feld, QVariant());
        }
        // 97 is what the delivery note left, not the count of 10.
        artikelSetzen("A1", "Bestand", 97.0);
        artikelSetzen("A2", "Bestand", 20.0);
        artikelSetzen("A3", "Bestand", 100.0);
        // Proves the restoring complete. A field forgotten above would otherwise distort the next
        // case.
        ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
    }
}

// An abort at any step of the booking, or any failing write, leaves the articles as they were.
TEST_F(InventurJobsTest, AnAbortOrAFailedWriteLeavesTheCountsUnbooked) {
    const std::string vorher = tabellenStand({QStringLiteral("Artikel")});
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Artikel")});
    // Armed with 0, no write fails and the writes are only counted. The probe run thus gives the
    // upper limits for both loops below.
    fehler.arm(0);
    int schritte = 0, schreiben = 0;
    {
        AbbruchLauf probe;
        laufen(probe, &InventurJobs::Buchen, 0);
        ASSERT_TRUE(probe.state().JobOk);
        schritte = probe.schritte;
        schreiben = fehler.writes();
    }
    // With limits of zero the loops would pass without testing anything.
    ASSERT_GT(schritte, 3);
    ASSERT_GT(schreiben, 3);
    for (const char* a : {"A1", "A2", "A3"}) {
        // The probe run really booked, so its results are taken back before the comparison runs
        // start.
        for (const char* feld : {"InventurGebucht", "InventurBestand"})
            artikelSetzen(QLatin1String(a), feld, QVariant());
    }
    artikelSetzen("A1", "Bestand", 97.0);
    ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
    // The last step is included: an abort there must still undo everything. No restoring is needed
    // between rounds, since an unchanged table is the very thing asserted.
    for (int k = 1; k <= schritte; ++k) {
        SCOPED_TRACE(k);
        AbbruchLauf lauf;
        lauf.abbruchNach = k;
        laufen(lauf, &InventurJobs::Buchen, 0);
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
    }
    for (int n = 1; n <= schreiben; ++n) {
        SCOPED_TRACE(n);
        // Arming also restarts the count, so n refers to the writes of this run.
        fehler.arm(n);
        AbbruchLauf lauf;
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Bedingung der Tabelle"));
        laufen(lauf, &InventurJobs::Buchen, 0);
        // Without this check, a run that never reached write n would look like a successful
        // rollback.
        ASSERT_TRUE(fehler.fired());
        dialogs.verifyAllUsed();
        EXPECT_FALSE(lauf.state().JobOk);
        ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
    }
}

// With batches in use: the reset of the counts by variant, the marking of used-up batches and
// their deactivation.
class InventurLoseTest : public InventurJobsTest {
protected:
    InventurLoseTest() : InventurJobsTest("ArtikelLose=1") {
        // The three batches separate the conditions: 1 is used up and uncounted, 2 has 5 free and
        // a count of 4, 3 is used up with a count of 0. A count of 0 is a count; only an empty
        // field means not counted.
        for (const auto& [id, frei, gezaehlt] :
             {std::tuple{1, 0.0, QVariant()}, std::tuple{2, 5.0, QVariant(4.0)},
              std::tuple{3, 0.0, QVariant(0.0)}})
            add(*dm->TArtikelLose, {{"ID", id},
                                    {"ArtikelIDa", QStringLiteral("A1")},
                                    {"LosIDa", QStringLiteral("L%1").arg(id)},
                                    {"Menge", 5.0},
                                    {"MengeFrei", frei},
                                    {"InventurBestandNeu", gezaehlt}});
    }

    // Opens its own table on each call, so it reads the stored record and leaves the cursor of
    // dm->TArtikelLose alone. An unknown id gives an empty QVariant, which passes for null and for
    // 0.
    QVariant los(int id, const char* feld) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelLose->folder());
        t.setTableName(QStringLiteral("ArtikelLose"));
        t.open();
        return t.locate(QStringLiteral("ID"), {id}) ? t.fieldByName(QLatin1String(feld)).value()
                                                    : QVariant();
    }
};

TEST_F(InventurLoseTest, TheResetTouchesWhatItsVariantNames) {
    struct Fall {
        int param;
        bool artikel, lose;
        QStringList kopf;
    };
    // Variant 1 resets the articles, 2 the batches and 0 both, with a headline for each of its two
    // steps.
    for (const Fall& f : {Fall{1, true, false, {"Inventur-Bestände zurücksetzen"}},
                          Fall{2, false, true, {"Inventur-Bestände zurücksetzen"}},
                          Fall{0,
                               true,
                               true,
                               {"Schritt 1/2: Artikel vorbereiten (einmaliger Vorgang)",
                                "Schritt 2/2: Los-Artikel vorbereiten"}}}) {
        SCOPED_TRACE(f.param);
        // Counts are set anew in each round because the round before may have cleared them.
        artikelSetzen("A1", "InventurBestandNeu", 10.0);
        for (const int id : {2, 3}) {
            vx::db::Table t(*dm->database());
            t.setFolder(dm->TArtikelLose->folder());
            t.setTableName(QStringLiteral("ArtikelLose"));
            t.open();
            ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
            t.edit();
            t.fieldByName(QStringLiteral("InventurBestandNeu")).setValue(id == 2 ? 4.0 : 0.0);
            t.post();
        }
        QStringList kopf;
        // A local class cannot use the function's variables, hence the pointer. It must be set
        // before the run, as SetHeadline uses it unchecked.
        struct Lauf final : AbbruchLauf {
            QStringList* k = nullptr;
            void SetHeadline(const QString& t) override {
                k->append(t);
                AbbruchLauf::SetHeadline(t);
            }
        } lauf;
        lauf.k = &kopf;
        laufen(lauf, &InventurJobs::Zuruecksetzen, f.param);
        ASSERT_TRUE(lauf.state().JobOk);
        EXPECT_EQ(kopf, f.kopf);
        EXPECT_EQ(artikel("A1", "InventurBestandNeu").isNull(), f.artikel);
        EXPECT_EQ(los(2, "InventurBestandNeu").isNull(), f.lose);
        EXPECT_EQ(los(3, "InventurBestandNeu").isNull(), f.lose);
        // Only records that had a count are counted: A1 is one, batches 2 and 3 are two, so
        // variant 0 gives 3. Batch 1 never adds to it.
        EXPECT_EQ(lauf.state().Counter1, (f.artikel ? 1 : 0) + (f.lose ? 2 : 0));
    }
}

TEST_F(InventurLoseTest, UsedUpBatchesAreMarkedAndTheMarkedDeactivated) {
    AbbruchLauf markieren;
    laufen(markieren, &InventurJobs::LoseMarkieren, 0);
    EXPECT_EQ(markieren.state().Counter1, 1) << "only the used-up batch without a count";
    EXPECT_EQ(los(1, "Checked").toInt(), 1);
    EXPECT_EQ(los(3, "Checked").toInt(), 0);
    // Works on the marks left by the run before, so the two jobs must run in this order.
    AbbruchLauf deaktivieren;
    laufen(deaktivieren, &InventurJobs::LoseDeaktivieren, 0);
    EXPECT_EQ(deaktivieren.state().Counter1, 1);
    EXPECT_EQ(los(1, "Aktiv").toInt(), 0);
    // The mark is used up with the deactivation.
    EXPECT_EQ(los(1, "Checked").toInt(), 0);
    EXPECT_EQ(los(2, "Aktiv").toInt(), 1);
}

}  // namespace
