#include "stock/jobs/ReservierungsPruefung.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"
#include "stock/booking/ArtikelReservierung.h"
#include "stock/booking/tests/LagerFixture.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/SchreibFehler.h"

#include <QDate>

namespace {

using vx::test::AbbruchLauf;
using vx::ui::MessageKind;

// Documents still in processing of every kind the check looks at, in a client with reservations
// on and a stock-taking on 1 January: an order activated by hand with 4 still open, a delivery
// note of 3 that took 2 from it, a booked note, an invoice of kind 4 and one of kind 5, notes
// dated on and after the stock-taking, and two sub-clients' notes.
class ReservierungsPruefungTest : public vx::test::LagerFixture {
protected:
    ReservierungsPruefungTest() {
        module.install();
        ini->Belege.ArtikelReservierung = true;
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        const std::vector<std::pair<const char*, QVariant>> offen = {{"StatusGruppe", 1}};
        beleg(2, 3, {{"A1", 6, {{"Geliefert", 2.0}}}}, offen);
        beleg(3, 1, {{"A1", 3, {{"Geliefert", 2.0}}}}, offen);
        lieferschein = nr;
        beleg(3, 4, {{"A1", 4}}, offen);
        beleg(4, 2, {{"A2", 2}}, offen);
        beleg(5, 2, {{"A2", 2}}, offen);
        beleg(3, 1, {{"A3", 1}}, {{"StatusGruppe", 1}, {"Belegdatum", QDate(2026, 1, 1)}});
        beleg(3, 1, {{"A3", 1}}, {{"StatusGruppe", 1}, {"Belegdatum", QDate(2026, 1, 2)}});
        artikelSetzen("A1", "Reserviert", 1.0);
        artikelSetzen("A3", "Reserviert", 5.0);
        // Client 2 books on these articles, client 3 on its own: each has a note of 1 on A2.
        for (const int id : {2, 3})
            unterMandant(id, id == 3);
    }

    // A client below the active one, in its data folder, with a note of one piece of A2.
    void unterMandant(int id, bool eigeneArtikel) {
        const QString ordner = filialMandant(id, eigeneArtikel);
        vx::db::Table b(*dm->database()), p(*dm->database());
        b.setFolder(ordner);
        b.setTableName(QStringLiteral("Belege"));
        b.open();
        vx::test::addPlain(b, {{"GruppeID", 3},
                               {"ID", 1},
                               {"ArtID", 3},
                               {"Status", 1},
                               {"StatusGruppe", 1},
                               {"Belegdatum", QDate(2026, 4, 1)}});
        p.setFolder(ordner);
        p.setTableName(QStringLiteral("BelegPositionen"));
        p.open();
        vx::test::addPlain(p, {{"BelegGruppeID", 3},
                               {"BelegID", 1},
                               {"ID", 1},
                               {"ArtikelIDa", QStringLiteral("A2")},
                               {"ArtikelTyp", 2},
                               {"Menge", 1.0}});
    }

    vx::documents::DocumentModule module{*dm};
    vx::stock::ArtikelReservierung reservierung{*dm, module.positionRegeln()};
    vx::stock::ReservierungsPruefung pruefung{*dm, reservierung};
    int lieferschein = 0;
};

TEST_F(ReservierungsPruefungTest, TheCheckCountsBothSharesAsTheBookingsDo) {
    AbbruchLauf lauf;
    dialogs.expect(MessageKind::Error,
                   "Differenz in der Artikel-Reservierung gefunden!\rVorher: 6,00 \rNachher: "
                   "13,00 ");
    pruefung.Pruefen(lauf);
    dialogs.verifyAllUsed();
    EXPECT_EQ(artikel("A1", "Reserviert").toDouble(), 9.0) << "order 4, note 3 and 2 taken";
    EXPECT_EQ(artikel("A2", "Reserviert").toDouble(), 3.0)
        << "the invoice of kind 5 and client 2's note, not the invoice of kind 4";
    EXPECT_EQ(artikel("A3", "Reserviert").toDouble(), 1.0) << "only the note after the date";

    // The goods issue of the note releases what the check counted for it.
    gruppe = 3;
    nr = lieferschein;
    art = 3;
    QString fehler;
    ASSERT_TRUE(lager.MengeBuchen(daten(), 2, fehler)) << qPrintable(fehler);
    EXPECT_EQ(artikel("A1", "Reserviert").toDouble(), 4.0);
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {3, lieferschein}));
    dm->TBelege->edit();
    dm->TBelege->fieldByName(QStringLiteral("Status")).setValue(4);
    dm->TBelege->post();
    dialogs.expect(MessageKind::Information,
                   "Artikel-Reservierung geprüft und bestätigt!\rGesamtmenge: 8,00 ");
    pruefung.Pruefen(lauf);
    EXPECT_EQ(artikel("A1", "Reserviert").toDouble(), 4.0);
}

// A write that fails, or an abort at any step, leaves every reservation as it was.
TEST_F(ReservierungsPruefungTest, AFailedWriteOrAnAbortLeavesEveryReservation) {
    const std::string vorher = tabellenStand({QStringLiteral("Artikel")});
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        AbbruchLauf lauf;
        lauf.abbruchNach = k;
        pruefung.Pruefen(lauf);
        EXPECT_EQ(lauf.zeilen, QStringList{QStringLiteral("Abbruch nach Fehler!")});
        ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
    }
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Artikel")});
    // Three articles change.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        AbbruchLauf lauf;
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression("Bedingung der Tabelle ist verletzt"));
        pruefung.Pruefen(lauf);
        ASSERT_TRUE(fehler.fired());
        EXPECT_FALSE(lauf.state().JobOk);
        ASSERT_EQ(tabellenStand({QStringLiteral("Artikel")}), vorher);
        dialogs.verifyAllUsed();
    }
    fehler.arm(4);
    AbbruchLauf lauf;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Differenz"));
    pruefung.Pruefen(lauf);
    EXPECT_FALSE(fehler.fired());
    EXPECT_EQ(artikel("A1", "Reserviert").toDouble(), 9.0);
}

TEST_F(ReservierungsPruefungTest, Job96ChangesNothing) {
    const std::string vorher = tabellenStand({QStringLiteral("Artikel"), QStringLiteral("Belege")});
    dialogs.expect(MessageKind::Information,
                   "ArtikelIdx von TArtikelBelegPositionen hat sich geändert!\revtl. eigenen "
                   "Index für Bestell- und Produktionsvorschläge erzeugen.");
    vx::stock::ReservierungsPruefung::Bestellvorschlaege();
    EXPECT_EQ(tabellenStand({QStringLiteral("Artikel"), QStringLiteral("Belege")}), vorher);
}

}  // namespace
