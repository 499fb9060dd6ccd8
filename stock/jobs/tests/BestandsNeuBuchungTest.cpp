/*
 * Checks that rebuilding stock, ordered and reserved quantities arrives at what the single
 * bookings left. The tests book documents through the normal booking, note the quantities, spoil
 * them by hand, run the job and compare quantities, deviation count and log. Two tests set the
 * job's choice of documents against fixed cases and against the booking and cancel rules. Others
 * stop the run at each step or let each write fail in turn and expect the tables unchanged.
 * Separate fixtures repeat the main check for storage places and for batches.
 */
#include "stock/jobs/BestandsNeuBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "documents/BelegRegeln.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BuchungsTabelle.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/tests/LagerFixture.h"
#include "stock/jobs/ReservierungsPruefung.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/SchreibFehler.h"

#include <QDate>

namespace {

using vx::test::AbbruchLauf;
using vx::ui::MessageKind;

// A client with a stock-taking on 1 January (every article counted 100) whose documents were
// booked by the booking itself: after the run the quantities must be exactly what the bookings
// left.
class BestandsNeuBuchungTest : public vx::test::LagerFixture {
protected:
    // The rebuild starts from the counted quantity, so each article's expected value is 100 plus
    // or minus the documents that count.
    BestandsNeuBuchungTest() {
        module.install();
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        for (const char* a : {"A1", "A2", "A3"})
            artikelSetzen(QLatin1String(a), "InventurBestand", 100.0);
    }

    // A document at `status`, booked with `aktion` first when it is not 0.
    void gebucht(int belegArt, int status, int aktion, const std::vector<vx::test::TestPosition>& p,
                 std::vector<std::pair<const char*, QVariant>> kopf = {}) {
        beleg(belegArt, status, p, std::move(kopf));
        if (aktion == 0)
            return;
        // The booking works on the document just created. The ASSERT leaves only this helper, not
        // the test that called it.
        QString fehler;
        ASSERT_TRUE(lager.MengeBuchen(daten(), aktion, fehler)) << qPrintable(fehler);
    }

    // Returns the values in the order A1, A2, A3. An empty field reads as 0 here, so a test that
    // cares about the difference has to ask for isNull.
    std::vector<double> mengen(const char* feld) {
        std::vector<double> out;
        for (const char* a : {"A1", "A2", "A3"})
            out.push_back(artikel(QLatin1String(a), feld).toDouble());
        return out;
    }

    // Sets JobOk and the counter before each run, so what a test reads afterwards comes from this
    // run alone.
    void laufen(AbbruchLauf& lauf, int laufArt) {
        lauf.state().JobOk = true;
        lauf.state().Counter1 = 0;
        jobs.ArtikelBestaendeBuchen(lauf, laufArt);
    }

    vx::documents::DocumentModule module{*dm};
    // The order of these members matters: the reservation needs the module's position rules, and
    // the job gets the reservation's address.
    vx::stock::ArtikelReservierung reservierung{*dm, module.positionRegeln()};
    vx::stock::BestandsNeuBuchung jobs{*dm, lager.mengen(), &reservierung};
};

// The selection of the runs: what each kind of document at each status is booked with.
TEST(NeuBuchungsAktionTest, RunKindsSelectByGroupStatusAndKind) {
    // The last number is the expected action, and 0 means the document is passed over. {1, 4, 9,
    // 7, 9} reads: run 1, group 4, status 9, kind 7 is booked with action 9. The final case uses
    // run 4, which selects nothing.
    struct Fall {
        int lauf, gruppe, status, art, aktion;
    };
    for (const Fall f :
         {Fall{1, 3, 4, 3, 2},  Fall{1, 4, 7, 5, 2},  Fall{1, 4, 9, 6, 2},  Fall{1, 4, 9, 7, 9},
          Fall{1, 9, 4, 12, 3}, Fall{1, 4, 8, 5, 0},  Fall{1, 3, 20, 3, 0}, Fall{1, 4, 9, 4, 0},
          Fall{1, 5, 9, 8, 0},  Fall{1, 3, 3, 3, 0},  Fall{1, 2, 4, 2, 0},  Fall{2, 7, 3, 10, 7},
          Fall{2, 7, 4, 10, 0}, Fall{2, 9, 1, 12, 0}, Fall{3, 2, 3, 2, 11}, Fall{3, 2, 4, 2, 0},
          Fall{3, 3, 1, 3, 13}, Fall{3, 4, 8, 5, 13}, Fall{3, 4, 2, 6, 13}, Fall{3, 3, 4, 3, 0},
          Fall{3, 4, 8, 4, 0},  Fall{4, 3, 4, 3, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << f.lauf << "/" << f.gruppe << "/" << f.status << "/" << f.art);
        EXPECT_EQ(vx::stock::NeuBuchungsAktion(f.lauf, f.gruppe, f.status, f.art), f.aktion);
    }
}

// The runs and the booking agree: every booking that moves stock or orders leaves its document
// at a status the run books with the same action, and every status a cancel of it leaves is
// passed over.
TEST(NeuBuchungsAktionTest, EveryBookingIsSelectedWithItsActionAndNoCancelIs) {
    using vx::documents::Buchung;
    using vx::documents::Storno;
    const auto gruppe = [](int art) { return vx::documents::BelegArtGruppe(art); };
    // Action 7 belongs to run 2, the ordered quantities; the other actions checked here belong to
    // run 1, the stock.
    const auto laufArt = [](int aktion) { return aktion == 7 ? 2 : 1; };
    int gesehen = 0;
    for (const vx::documents::BuchungsRegel& r : vx::documents::buchungsRegeln()) {
        // Stays empty for rules that move neither stock nor orders, and such a rule is then not
        // checked at all.
        std::vector<int> ziele;
        if (r.schritt == Buchung::LieferscheinAusgang)
            ziele = {4, 5, 6, 13, 19};  // the delivery note's status choice
        else if ((r.schritt == Buchung::Warenausgang || r.schritt == Buchung::Lagerbuchung) &&
                 (r.aktion == 2 || r.aktion == 3 || r.aktion == 7))
            ziele = {r.ziel};
        else if (r.schritt == Buchung::Gutschrift && r.art == 7 && r.von == 2)
            ziele = {7, 9};  // the goods come back, then the credit
        // A credit step is expected under action 9, whatever action its rule carries.
        const int aktion = r.schritt == Buchung::Gutschrift ? 9 : r.aktion;
        for (const int ziel : ziele) {
            SCOPED_TRACE(testing::Message() << "kind " << r.art << " booked to " << ziel);
            EXPECT_EQ(vx::stock::NeuBuchungsAktion(laufArt(aktion), gruppe(r.art), ziel, r.art),
                      aktion);
            ++gesehen;
        }
    }
    // Without a lower bound the test would also pass if the filters above matched no rule.
    EXPECT_GE(gesehen, 11);
    int storniert = 0;
    for (const vx::documents::StornoRegel& r : vx::documents::stornoRegeln()) {
        // Looks only at cancels that take back a stock booking. The status they lead to must be
        // chosen by neither run 1 nor run 2, or the cancelled document would be booked again.
        if (r.schritt != Storno::Lagerbuchung || (r.aktion != 1 && r.aktion != 4 && r.aktion != 8))
            continue;
        SCOPED_TRACE(testing::Message() << "kind " << r.art << " cancelled to " << r.ziel);
        for (const int lauf : {1, 2})
            EXPECT_EQ(vx::stock::NeuBuchungsAktion(lauf, gruppe(r.art), r.ziel, r.art), 0);
        ++storniert;
    }
    EXPECT_GE(storniert, 6);
}

// The targets follow from the documents: A1 is 100 - 5 + 1 = 96, A2 is 100 - 2 = 98 and A3 is 100
// + 10 = 110. The last note is dated on the stock-taking day, so its 7 pieces do not count.
TEST_F(BestandsNeuBuchungTest, StockComesBackToWhatTheBookingsLeftAndOnlyRealDeviationsAreListed) {
    gebucht(3, 4, 2, {{"A1", 5}});                        // delivery note: out
    gebucht(6, 9, 2, {{"A2", 2}});                        // cash sale: out
    gebucht(12, 4, 3, {{"A3", 10}});                      // goods in: in
    gebucht(7, 9, 9, {{"A1", 1, {{"Geliefert", 1.0}}}});  // invoice correction: back in
    gebucht(3, 20, 0, {{"A2", 50}});                      // cancelled: nothing
    gebucht(4, 9, 0, {{"A3", 8}});                        // plain invoice: nothing
    // Has to be announced before the booking that raises the message.
    dialogs.expectMatch(MessageKind::Information, QRegularExpression("vor der letzten Inventur"));
    gebucht(3, 4, 2, {{"A3", 7}}, {{"Belegdatum", QDate(2026, 1, 1)}});  // on the date
    const std::vector<double> soll = mengen("Bestand");
    EXPECT_EQ(soll, (std::vector<double>{96, 98, 110}));

    // The three errors lie on both sides of the limit: A1 is off by 2, A2 by 0.00091 and A3 by
    // 0.0009. All three are put right, but only the first two are counted and listed.
    artikelSetzen("A1", "Bestand", 94.0);
    artikelSetzen("A2", "Bestand", 98.00091);
    artikelSetzen("A3", "Bestand", 110.0009);
    AbbruchLauf lauf;
    laufen(lauf, 1);
    ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
    EXPECT_EQ(mengen("Bestand"), soll);
    // The check field keeps the quantity found before the run, so the old value can still be
    // looked up afterwards.
    EXPECT_EQ(mengen("PruefWert1"), (std::vector<double>{94.0, 98.00091, 110.0009}));
    EXPECT_EQ(lauf.state().Counter1, 2) << "0.0009 is not a deviation, 0.00091 is";
    // The list of deviations starts at the first empty log line; what stands before it comes from
    // the booking of the documents.
    const QStringList protokoll = lauf.zeilen.mid(lauf.zeilen.indexOf(QString()));
    EXPECT_EQ(protokoll, (QStringList{{},
                                      "Abweichungen bei den Artikel-Beständen:",
                                      "Nummer\talt\tneu\tDifferenz",
                                      "A1\t94,00\t96,00\t2,00",
                                      "A2\t98,00\t98,00\t0,00"}));
    EXPECT_TRUE(lauf.zeilen.contains("Lieferschein"));
    // The cancelled note is the fifth document created, hence the number.
    EXPECT_FALSE(lauf.zeilen.contains("Nummer 5")) << "the cancelled note is not booked";

    // Run again: nothing to find, nothing moves.
    AbbruchLauf nochmal;
    laufen(nochmal, 1);
    EXPECT_EQ(nochmal.state().Counter1, 0);
    EXPECT_EQ(mengen("Bestand"), soll);
}

TEST_F(BestandsNeuBuchungTest, WithoutStockTakingDateEveryDocumentCounts) {
    // Left unbooked and dated before the fixture's stock-taking, so it would be passed over while
    // that date is set. With an empty date the run takes it: 100 - 5 = 95.
    gebucht(3, 4, 0, {{"A1", 5}}, {{"Belegdatum", QDate(2025, 6, 1)}});
    dm->Mandant.InventurDatum = QDate();
    AbbruchLauf lauf;
    laufen(lauf, 1);
    ASSERT_TRUE(lauf.state().JobOk);
    EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 95.0);
}

TEST_F(BestandsNeuBuchungTest, OrderedAndReservedQuantitiesAreRebuiltAsTheBookingsAndJob95Leave) {
    // Switched on before the documents are created, so that their bookings already reserve.
    ini->Belege.ArtikelReservierung = true;
    const std::vector<std::pair<const char*, QVariant>> offen = {{"StatusGruppe", 1}};
    gebucht(10, 3, 7, {{"A1", 4}}, offen);  // purchase order
    gebucht(12, 1, 0, {{"A1", 9}}, offen);  // goods in not yet booked: nothing on order
    gebucht(2, 3, 11, {{"A1", 6, {{"Geliefert", 2.0}}}}, offen);  // order, 4 open
    gebucht(3, 1, 13, {{"A1", 3, {{"Geliefert", 2.0}}}}, offen);  // note that took 2
    gebucht(5, 2, 0, {{"A2", 2}}, offen);                         // reserves through its positions
    // An order dated on the stock-taking day; it adds nothing, which is why A3 is expected at 0.
    gebucht(2, 3, 0, {{"A3", 1}}, {{"StatusGruppe", 1}, {"Belegdatum", QDate(2026, 1, 1)}});

    // Job 95 counts the reservations its own way; the run must agree with it.
    vx::stock::ReservierungsPruefung pruefung{*dm, reservierung};
    AbbruchLauf vorher;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Differenz"));
    pruefung.Pruefen(vorher);
    // The target is read after job 95 has run. The fixed numbers pin it as well, so two equally
    // wrong counts would not pass.
    const std::vector<double> reserviert = mengen("Reserviert");
    EXPECT_EQ(reserviert, (std::vector<double>{9, 2, 0}));
    const std::vector<double> bestellt = mengen("Bestellt");
    EXPECT_EQ(bestellt, (std::vector<double>{4, 0, 0}));

    // Spoils two reserved quantities, one wrong and one empty, which gives the two deviations
    // expected below. The ordered quantity of A1 is spoiled too, to show that run 3 leaves it for
    // run 2.
    artikelSetzen("A1", "Reserviert", 1.0);
    artikelSetzen("A2", "Reserviert", QVariant());
    artikelSetzen("A1", "Bestellt", 7.0);
    AbbruchLauf lauf;
    laufen(lauf, 3);
    ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
    EXPECT_EQ(mengen("Reserviert"), reserviert);
    EXPECT_EQ(lauf.state().Counter1, 2);
    EXPECT_EQ(artikel("A1", "Bestellt").toDouble(), 7.0) << "a run writes only its quantity";

    AbbruchLauf bestellLauf;
    // Run 2 brings A1 from 7 back to 4, a difference of -3. A2 has nothing on order and an empty
    // field, which is no deviation, so the count is 1.
    laufen(bestellLauf, 2);
    ASSERT_TRUE(bestellLauf.state().JobOk);
    EXPECT_EQ(mengen("Bestellt"), bestellt);
    EXPECT_TRUE(artikel("A2", "Bestellt").isNull()) << "nothing on order stays empty";
    EXPECT_EQ(bestellLauf.state().Counter1, 1);
    EXPECT_TRUE(bestellLauf.zeilen.contains("A1\t7,00\t4,00\t-3,00"));
    EXPECT_EQ(mengen("Reserviert"), reserviert);
}

// An abort at any step, or any failing write, leaves the quantities and check fields as they
// were, and the run says it stopped.
TEST_F(BestandsNeuBuchungTest, AnAbortOrAFailedWriteLeavesEverythingAsItWas) {
    gebucht(3, 4, 2, {{"A1", 5}});
    gebucht(12, 4, 3, {{"A3", 10}});
    // Gives the run something real to correct, 50 to 100. Otherwise unchanged tables would prove
    // little.
    artikelSetzen("A2", "Bestand", 50.0);
    const QStringList tabellen = {QStringLiteral("Artikel"), QStringLiteral("ArtikelUmsatz")};
    const std::string vorher = tabellenStand(tabellen);
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Artikel")});
    // With 0 the writes are counted but none fails, as the trial run needs.
    fehler.arm(0);
    int schritte = 0, schreiben = 0;
    {
        AbbruchLauf probe;
        laufen(probe, 1);
        ASSERT_TRUE(probe.state().JobOk);
        schritte = probe.schritte;
        // Read before the fields are put back below, because those writes go to the same table.
        schreiben = fehler.writes();
        ASSERT_EQ(artikel("A2", "Bestand").toDouble(), 100.0);
        // Undoes what the trial run changed. The comparison after it makes sure that the loops
        // really start from the noted state.
        artikelSetzen("A2", "Bestand", 50.0);
        for (const char* a : {"A1", "A2", "A3"})
            artikelSetzen(QLatin1String(a), "PruefWert1", QVariant());
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
    // If the trial run had counted nothing, the loops would not execute and the test would pass
    // without checking anything.
    ASSERT_GT(schritte, 5);
    ASSERT_GT(schreiben, 4);
    for (int k = 1; k <= schritte; ++k) {
        SCOPED_TRACE(k);
        AbbruchLauf lauf;
        lauf.abbruchNach = k;
        laufen(lauf, 1);
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        // An ASSERT, because each further round relies on the tables still being in the noted
        // state.
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
    for (int n = 1; n <= schreiben; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        AbbruchLauf lauf;
        // Announced anew in each round and checked below, so each failed write has to bring its
        // own error message.
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression("Bedingung der Tabelle ist verletzt"));
        laufen(lauf, 1);
        // Proves that the run got as far as write n. Without this a round could end for another
        // reason.
        ASSERT_TRUE(fehler.fired());
        dialogs.verifyAllUsed();
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        ASSERT_EQ(tabellenStand(tabellen), vorher);
    }
}

// Another client that books on these articles would lose its share: the run does not start. A
// client with articles of its own is not covered and does not stop it.
TEST_F(BestandsNeuBuchungTest, AClientSharingTheArticlesStopsTheRunBeforeAnythingIsWritten) {
    gebucht(3, 4, 2, {{"A1", 5}});
    artikelSetzen("A1", "Bestand", 50.0);
    // The flag marks a client with articles of its own; client 2 below gets false and shares them.
    filialMandant(3, true);
    AbbruchLauf eigene;
    laufen(eigene, 1);
    // The first run has to go through and correct 50 to 95. That shows the later refusal comes
    // from the shared articles and not from the mere presence of another client.
    EXPECT_TRUE(eigene.state().JobOk);
    EXPECT_EQ(artikel("A1", "Bestand").toDouble(), 95.0);

    artikelSetzen("A1", "Bestand", 50.0);
    filialMandant(2, false);
    const std::string vorher = tabellenStand({QStringLiteral("Artikel")});
    AbbruchLauf geteilt;
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("^Weitere Mandanten buchen auf diese Artikel!"));
    laufen(geteilt, 1);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(geteilt.state().JobOk);
    // The closing line is the only entry, so the run stopped before it logged any document.
    EXPECT_EQ(geteilt.zeilen, QStringList{QStringLiteral("Abbruch nach Fehler!")});
    EXPECT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
}

// The run kinds in use are 1 to 3; with 4 the job has to report the call and leave the articles
// alone.
TEST_F(BestandsNeuBuchungTest, AnUnknownRunKindIsRefusedAndTouchesNothing) {
    const std::string vorher = tabellenStand({QStringLiteral("Artikel")});
    AbbruchLauf lauf;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("Ungültiger Aufruf 4"));
    laufen(lauf, 4);
    EXPECT_FALSE(lauf.state().JobOk);
    EXPECT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
}

}  // namespace

namespace {

// Multi-warehouse mode: A1 lies at HL 1-1-1 (counted 20) and in a Kanban row, A2 at HL 1-1-2
// (counted 10).
class BestandsNeuBuchungPlatzTest : public vx::test::LagerFixture {
protected:
    // The settings text turns on storage places before the test's own objects are built.
    BestandsNeuBuchungPlatzTest() : LagerFixture("Lager=1\nMultiLager=1") {
        module.install();
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        plaetze.setFolder(dm->TArtikel->folder());
        plaetze.setTableName(QStringLiteral("LagerArtikel"));
        plaetze.open();
        // Each tuple holds row ID, article, place, KeinBestand and quantity. Row 2 has KeinBestand
        // set and is the Kanban row. Shelf, level and place are padded to three characters, and
        // the note in the test has to name its place in the same form.
        for (const auto& [id, artikel, platz, kein, bestand] :
             {std::tuple{1, "A1", "  1", 0, 20.0}, std::tuple{2, "A1", "  9", 1, 5.0},
              std::tuple{3, "A2", "  2", 0, 10.0}})
            add(plaetze, {{"ID", id},
                          {"ArtikelIDa", QString::fromLatin1(artikel)},
                          {"LagerOrtIDa", QStringLiteral("HL")},
                          {"Regal", QStringLiteral("  1")},
                          {"Boden", QStringLiteral("  1")},
                          {"Platz", QString::fromLatin1(platz)},
                          {"KeinBestand", kein},
                          {"Bestand", bestand},
                          {"InventurBestand", bestand}});
    }
    QVariant platz(int id, const char* feld) {
        // The rows are changed through other table objects, so they are read again before the
        // search. A missing row gives an empty value.
        plaetze.refresh();
        return plaetze.findKey({id}) ? plaetze.fieldByName(QLatin1String(feld)).value()
                                     : QVariant();
    }
    // Writes the quantity past the booking, which is how the test produces a wrong stock.
    void platzSetzen(int id, double bestand) {
        plaetze.refresh();
        ASSERT_TRUE(plaetze.findKey({id}));
        plaetze.edit();
        plaetze.fieldByName(QStringLiteral("Bestand")).setValue(bestand);
        plaetze.post();
    }

    vx::db::Table plaetze{*dm->database()};
    vx::documents::DocumentModule module{*dm};
    vx::stock::BestandsNeuBuchung jobs{*dm, lager.mengen(), nullptr};
};

TEST_F(BestandsNeuBuchungPlatzTest, PlaceRowsComeBackToWhatTheBookingsLeft) {
    // The position names row 1 and repeats its place. Booking the note takes 4 from the counted
    // 20, so the row must stand at 16 before anything is spoiled.
    beleg(3, 4,
          {{"A1",
            4,
            {{"AbLagerArtikelID", 1},
             {"AbLagerOrtIDa", QStringLiteral("HL")},
             {"AbLagerRegal", QStringLiteral("  1")},
             {"AbLagerBoden", QStringLiteral("  1")},
             {"AbLagerPlatz", QStringLiteral("  1")}}}});
    QString fehler;
    ASSERT_TRUE(lager.MengeBuchen(daten(), 2, fehler)) << qPrintable(fehler);
    ASSERT_EQ(platz(1, "Bestand").toDouble(), 16.0);
    const double artikelBestand = artikel("A1", "Bestand").toDouble();
    // Row 1 must come back from 13 to 16 and row 3 from 10.5 to 10, which makes two deviations.
    // The Kanban row keeps the 7 set here and is not counted.
    platzSetzen(1, 13.0);
    platzSetzen(2, 7.0);
    platzSetzen(3, 10.5);
    AbbruchLauf lauf;
    jobs.ArtikelBestaendeBuchen(lauf, 1);
    ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
    EXPECT_EQ(platz(1, "Bestand").toDouble(), 16.0);
    EXPECT_EQ(platz(3, "Bestand").toDouble(), 10.0);
    EXPECT_EQ(platz(2, "Bestand").toDouble(), 7.0) << "the Kanban row is left alone";
    // Only place rows were spoiled, so the article's own stock must be the same as before the run.
    EXPECT_EQ(artikel("A1", "Bestand").toDouble(), artikelBestand);
    EXPECT_EQ(lauf.state().Counter1, 2);
    const QStringList protokoll = lauf.zeilen.mid(lauf.zeilen.indexOf(QString()));
    EXPECT_EQ(protokoll, (QStringList{{},
                                      "Abweichungen bei den Artikel-MultilagerBeständen:",
                                      "A1  HL-  1-  1-  1 alt: 13,00, korrigiert: 16,00",
                                      "A2  HL-  1-  1-  2 alt: 10,50, korrigiert: 10,00"}));
    // Also holds when there is no row 0, since the helper then returns an empty value.
    EXPECT_TRUE(platz(0, "BelegGruppeID").isNull()) << "the places' lock is given back";
}

}  // namespace

namespace {

// Batches in use: batch X of L1 (10 at its goods in) of which a note took 4, and batch Y (5),
// inactive until a note used it up.
class BestandsNeuBuchungLosTest : public vx::test::LagerFixture {
protected:
    // The settings text turns on batches. L1 is the article that carries them; the others only get
    // their counted quantity.
    BestandsNeuBuchungLosTest() : LagerFixture("ArtikelLose=1") {
        module.install();
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        for (const char* a : {"A1", "A2", "A3"})
            artikelSetzen(QLatin1String(a), "InventurBestand", 100.0);
        add(*dm->TArtikel, {{"IDa", QStringLiteral("L1")}, {"ArtikelTyp", 9}});
        for (const auto& [id, los, menge, aktiv] :
             {std::tuple{1, "X", 10.0, 1}, std::tuple{2, "Y", 5.0, 0}})
            vx::test::addPlain(*dm->TArtikelLose, {{"ID", id},
                                                   {"ArtikelIDa", QStringLiteral("L1")},
                                                   {"LosIDa", QString::fromLatin1(los)},
                                                   {"Menge", menge},
                                                   {"MengeFrei", menge},
                                                   {"InventurMenge", menge},
                                                   {"InventurBestand", menge},
                                                   {"Erledigt", QStringLiteral("N")},
                                                   {"Aktiv", aktiv},
                                                   {"AktivKopie", aktiv}});
        // Each pair is a batch ID and the quantity a delivery note takes from it. This leaves 10 -
        // 4 = 6 of batch X and 5 - 5 = 0 of batch Y.
        for (const auto& [los, menge] : {std::pair{1, 4.0}, std::pair{2, 5.0}}) {
            beleg(3, 4, {{"L1", menge, {{"LosID", los}}}});
            QString fehler;
            // An EXPECT, because a fatal assertion returns from the function and cannot be used in
            // a constructor.
            EXPECT_TRUE(lager.MengeBuchen(daten(), 2, fehler)) << qPrintable(fehler);
        }
    }
    QVariant los(int id, const char* feld) {
        // Opens a table of its own for each call, so neither its position nor old data carries
        // over from earlier reads.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelLose->folder());
        t.setTableName(QStringLiteral("ArtikelLose"));
        t.open();
        return t.locate(QStringLiteral("ID"), {id}) ? t.fieldByName(QLatin1String(feld)).value()
                                                    : QVariant();
    }

    vx::documents::DocumentModule module{*dm};
    vx::stock::BestandsNeuBuchung jobs{*dm, lager.mengen(), nullptr, &losRegeln};
};

TEST_F(BestandsNeuBuchungLosTest, BatchesComeBackToWhatTheBookingsLeftAndUsedUpOnesSleepAgain) {
    // Makes sure the bookings left the expected state; otherwise the comparisons after the run
    // would say nothing about the rebuild.
    ASSERT_EQ(los(1, "MengeFrei").toDouble(), 6.0);
    ASSERT_EQ(los(2, "Erledigt").toString(), QStringLiteral("J"));
    ASSERT_EQ(los(2, "Aktiv").toInt(), 0);
    {
        // The block closes this table before the run starts. Only the free quantity of batch X is
        // spoiled, 7 instead of 6.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelLose->folder());
        t.setTableName(QStringLiteral("ArtikelLose"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {1}));
        t.edit();
        t.fieldByName(QStringLiteral("MengeFrei")).setValue(7.0);
        t.post();
    }
    QStringList kopf;
    // The base class hands headlines on without keeping them, so this one records them first. `k`
    // has no list of its own and must be set before the run.
    struct Lauf final : AbbruchLauf {
        QStringList* k = nullptr;
        void SetHeadline(const QString& t) override {
            k->append(t);
            AbbruchLauf::SetHeadline(t);
        }
    } lauf;
    lauf.k = &kopf;
    jobs.ArtikelBestaendeBuchen(lauf, 1);
    ASSERT_TRUE(lauf.state().JobOk) << qPrintable(lauf.zeilen.join(u'\n'));
    EXPECT_EQ(los(1, "MengeFrei").toDouble(), 6.0);
    EXPECT_EQ(los(1, "Menge").toDouble(), 10.0);
    EXPECT_EQ(los(2, "MengeFrei").toDouble(), 0.0);
    EXPECT_EQ(los(2, "Aktiv").toInt(), 0) << "woken by the reset, used up again";
    // Only batch X deviated. Batch Y is set back and used up again within the run and ends at its
    // old value, so it is not counted.
    EXPECT_EQ(lauf.state().Counter1, 1);
    EXPECT_TRUE(lauf.zeilen.contains("L1  X verfügbar alt: 7,00, korrigiert: 6,00"))
        << qPrintable(lauf.zeilen.join(u'\n'));
    // With batches the run has five steps, and the batch work frames the booking: set back in step
    // 2, switched active or inactive in step 5.
    EXPECT_EQ(kopf.first(), QStringLiteral("Schritt 1/5: Vorbereitung - Artikel initialisieren"));
    EXPECT_TRUE(
        kopf.contains(QStringLiteral("Schritt 2/5: Vorbereitung - Losartikel initialisieren")));
    EXPECT_TRUE(kopf.contains(QStringLiteral("Schritt 3/5: Lieferscheine buchen")));
    EXPECT_EQ(kopf.last(), QStringLiteral("Schritt 5/5: Nachbereitung - Losartikel aktiv/inaktiv"));
    // The flag on the shared batch rules must be off again after the run, or it would still apply
    // to later bookings.
    EXPECT_FALSE(losRegeln.BestandsUmbuchung);
}

// Any failing write to the articles or batches leaves both as they were.
TEST_F(BestandsNeuBuchungLosTest, AFailedWriteLeavesTheBatchesAsTheyWere) {
    const QStringList tabellen = {QStringLiteral("Artikel"), QStringLiteral("ArtikelLose")};
    const std::string vorher = tabellenStand(tabellen);
    // Watches both tables, so the failing write can hit an article as well as a batch.
    vx::test::SchreibFehler fehler(*dm, tabellen);
    // Two runs bring the check fields to the quantities; a third writes as every later one.
    for (int i = 0; i < 3; ++i) {
        // Starts the count again for each trial run, so the number read after the loop belongs to
        // the third run only.
        fehler.arm(0);
        AbbruchLauf probe;
        jobs.ArtikelBestaendeBuchen(probe, 1);
        ASSERT_TRUE(probe.state().JobOk);
    }
    const int schreiben = fehler.writes();
    ASSERT_GT(schreiben, 4);
    ASSERT_NE(tabellenStand(tabellen), vorher) << "the check fields were written";
    for (int n = 1; n <= schreiben; ++n) {
        SCOPED_TRACE(n);
        // Taken anew in each round, after the trial runs have already changed the check fields.
        // The state from the start of the test would no longer fit.
        const std::string stand = tabellenStand(tabellen);
        fehler.arm(n);
        AbbruchLauf lauf;
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Bedingung der Tabelle"));
        jobs.ArtikelBestaendeBuchen(lauf, 1);
        ASSERT_TRUE(fehler.fired());
        dialogs.verifyAllUsed();
        EXPECT_FALSE(lauf.state().JobOk);
        EXPECT_EQ(lauf.zeilen.last(), QStringLiteral("Abbruch nach Fehler!"));
        ASSERT_EQ(tabellenStand(tabellen), stand);
    }
}

}  // namespace
