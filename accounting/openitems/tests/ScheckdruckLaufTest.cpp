// The cheque run of the transfer view: which suppliers reach the minimum, what the review shows
// and answers, what is printed, and the booking of a supplier's payables, all or none.
#include "accounting/openitems/ScheckdruckLauf.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"

#include <vector>

namespace {

using vx::accounting::openitems::ScheckAntwort;
using vx::accounting::openitems::ScheckdruckPorts;
using vx::accounting::openitems::ScheckPruefung;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kBuchen = QStringLiteral("Scheckdruck buchen?");

struct Druck {
    int adresseId;
    double betrag;
    bool operator==(const Druck&) const = default;
};

class ScheckdruckLaufTest : public vx::test::ClientFixture {
protected:
    ScheckdruckLaufTest() {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(*dm->TWaehrungen, {{"IDa", "USD"}, {"Umrechnung", 1.25}, {"NachkommaStellen", 2}});
        for (int id : {1001, 1002, 1003})
            lieferant(id);
        ports.optionen = [this] { return std::optional(std::pair{minimum, fragen}); };
        ports.pruefen = [this](ScheckPruefung& p) {
            geprueft.push_back(p);
            p.antwort = antworten.empty() ? ScheckAntwort::Drucken : antworten.front();
            if (!antworten.empty())
                antworten.erase(antworten.begin());
        };
        ports.drucken = [this](int adresse, double betrag) {
            gedruckt.push_back({adresse, betrag});
            return true;
        };
        ports.adresseText = [](int adresse) { return QStringLiteral("Lieferant %1").arg(adresse); };
    }
    void lieferant(int id) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"Name1", QStringLiteral("Lieferant")},
                                            {"KreditorenKonto", QString::number(id + 69000)}});
    }
    void posten(int id, int adresse, double betrag, double skonto = 0, bool markiert = true,
                const char* waehrung = "EUR") {
        vx::test::addPlain(
            *dm->TOffenePosten,
            {{"ID", id},
             {"OPArt", QStringLiteral("V")},
             {"Status", QStringLiteral("O")},
             {"MahnStatus", QStringLiteral("B")},
             {"AdresseID", adresse},
             {"BelegNummer", QString::number(id)},
             {"BelegDatum", QDate(2024, 1, 10)},
             {"WaehrungIDa", QString::fromLatin1(waehrung)},
             {"Betrag", betrag + skonto},
             {"BisherBezahlt", 0.0},
             {"Abbuchen", markiert},
             {"AbbuchenBetrag", markiert ? QVariant(betrag) : QVariant()},
             {"AbbuchenBetragSkonto", markiert && skonto > 0 ? QVariant(skonto) : QVariant()}});
    }
    // Marked, and the action the item carries (0 none).
    std::pair<bool, int> stand(int id) {
        const std::unique_ptr<vx::db::Table> t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return {t->fieldByName("Abbuchen").asBoolean(), t->fieldByName("Aktion").asInteger()};
    }
    int lauf() { return vx::accounting::openitems::ScheckdruckLauf(*dm, QLatin1Char('B'), ports); }
    static QString gedrucktText(int n) { return QString::number(n) + " Schecks gedruckt."; }

    double minimum = 100;
    bool fragen = false;
    std::vector<ScheckAntwort> antworten;
    std::vector<ScheckPruefung> geprueft;
    std::vector<Druck> gedruckt;
    ScheckdruckPorts ports;
};

// Amount and discount reach the minimum together; the cheque is over the amount alone, in the
// client's currency; unmarked payables add nothing; a booked cheque marks every marked payable
// of its supplier paid by cheque and leaves the others alone.
TEST_F(ScheckdruckLaufTest, SumsInTheClientCurrencyReachTheMinimumAndTheBookingMarksPaidByCheque) {
    posten(1, 1001, 60.00, 6.00);
    posten(2, 1001, 30.00, 4.00);
    posten(3, 1001, 500.00, 0, false);
    posten(4, 1002, 125.00, 0, true, "USD");  // 100.00 EUR
    posten(5, 1002, 10.00);
    posten(6, 1003, 80.00, 19.99);  // 99.99 stays below
    dialogs.expect(MessageKind::Confirmation, kBuchen, DialogResult::Yes)
        .expect(MessageKind::Confirmation, kBuchen, DialogResult::Yes)
        .expect(MessageKind::Information, gedrucktText(2));
    EXPECT_EQ(lauf(), 2);
    EXPECT_EQ(gedruckt, (std::vector<Druck>{{1001, 90.00}, {1002, 110.00}}));
    for (int id : {1, 2, 4, 5})
        EXPECT_EQ(stand(id), (std::pair{false, 5})) << id;
    EXPECT_EQ(stand(3), (std::pair{false, 0}));
    EXPECT_EQ(stand(6), (std::pair{true, 0}));
    const std::unique_ptr<vx::db::Table> t = vx::printforms::ownCursor(*dm->TOffenePosten);
    ASSERT_TRUE(t->locate(QStringLiteral("ID"), {1}));
    EXPECT_TRUE(t->fieldByName("AbbuchenBetrag").isNull());
    EXPECT_TRUE(t->fieldByName("AbbuchenBetragSkonto").isNull());
}

// The review shows the supplier and his sums; skipping passes him over, its box stops the
// reviews that follow, and cancelling ends the run with what was printed before.
TEST_F(ScheckdruckLaufTest, TheReviewShowsTheSupplierAndItsAnswersSkipStopOrGoOn) {
    fragen = true;
    posten(1, 1001, 90.00, 10.00);
    posten(2, 1002, 200.00);
    posten(3, 1003, 300.00);
    struct Fall {
        const char* name;
        std::vector<ScheckAntwort> antworten;
        std::vector<Druck> gedruckt;
        int pruefungen;
    };
    using A = ScheckAntwort;
    const Fall faelle[] = {
        {"skip the first",
         {A::Ueberspringen, A::Drucken, A::Drucken},
         {{1002, 200}, {1003, 300}},
         3},
        {"cancel the second", {A::Drucken, A::Abbrechen}, {{1001, 90}}, 2},
        {"cancel at once", {A::Abbrechen}, {}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        antworten = f.antworten;
        geprueft.clear();
        gedruckt.clear();
        for (size_t i = 0; i < f.gedruckt.size(); ++i)
            dialogs.expect(MessageKind::Confirmation, kBuchen, DialogResult::No);
        dialogs.expect(MessageKind::Information, gedrucktText(int(f.gedruckt.size())));
        EXPECT_EQ(lauf(), int(f.gedruckt.size()));
        EXPECT_EQ(gedruckt, f.gedruckt);
        ASSERT_EQ(int(geprueft.size()), f.pruefungen);
        dialogs.verifyAllUsed();
    }
    // No to the booking left everything marked for the next run.
    for (int id : {1, 2, 3})
        EXPECT_EQ(stand(id), (std::pair{true, 0})) << id;
    const ScheckPruefung& p = geprueft.front();
    EXPECT_EQ(p.titel, QStringLiteral("Scheckdruck ab 100,00 EUR"));
    EXPECT_EQ(p.lieferant, QStringLiteral("1001 / 70001  Lieferant 1001"));
    EXPECT_EQ(p.summe, QStringLiteral("90,00 (10,00 ) EUR "));

    // Unticking the box reviews no supplier after this one.
    antworten.clear();
    geprueft.clear();
    gedruckt.clear();
    ports.pruefen = [this](ScheckPruefung& r) {
        geprueft.push_back(r);
        r.weiterFragen = false;
    };
    for (int i = 0; i < 3; ++i)
        dialogs.expect(MessageKind::Confirmation, kBuchen, DialogResult::No);
    dialogs.expect(MessageKind::Information, gedrucktText(3));
    EXPECT_EQ(lauf(), 3);
    EXPECT_EQ(geprueft.size(), 1u);
}

// A supplier whose address is gone gets no cheque, and the run goes on; cancelled options
// start nothing.
TEST_F(ScheckdruckLaufTest, AMissingAddressGetsNoChequeAndCancelledOptionsStartNothing) {
    // The list runs by address: 1001, 1002, then the missing 1005.
    posten(1, 1005, 150.00);
    posten(2, 1001, 150.00);
    posten(3, 1002, 150.00);
    dialogs.expect(MessageKind::Confirmation, kBuchen, DialogResult::Yes)
        .expect(MessageKind::Confirmation, kBuchen, DialogResult::No)
        .expect(MessageKind::Error, QStringLiteral("Adresse Nr. 1005 nicht gefunden!"))
        .expect(MessageKind::Information, gedrucktText(2));
    EXPECT_EQ(lauf(), 2);
    EXPECT_EQ(gedruckt, (std::vector<Druck>{{1001, 150.00}, {1002, 150.00}}));
    EXPECT_EQ(stand(1), (std::pair{true, 0}));
    EXPECT_EQ(stand(2), (std::pair{false, 5}));
    EXPECT_EQ(stand(3), (std::pair{true, 0}));

    ports.optionen = [] { return std::optional<std::pair<double, bool>>(); };
    EXPECT_EQ(lauf(), -1);
    EXPECT_EQ(gedruckt.size(), 2u);
}

// A write failing anywhere in a supplier's booking leaves all his payables marked; the other
// suppliers' cheques are booked.
TEST_F(ScheckdruckLaufTest, AFailedWriteInTheBookingLeavesAllPayablesOfTheSupplierMarked) {
    posten(1, 1001, 60.00);
    posten(2, 1001, 70.00);
    posten(3, 1002, 200.00);
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("OffenePosten")});
    for (int schreiben : {1, 2}) {
        SCOPED_TRACE(schreiben);
        fehler.arm(schreiben);
        dialogs.expect(MessageKind::Confirmation, kBuchen, DialogResult::Yes)
            .expectMatch(MessageKind::Error,
                         QRegularExpression(QStringLiteral(
                             "\rFehler beim Buchen des Scheckdrucks!\rÄndern Sie die "
                             "betreffenden Verbindlichkeiten ggf. von Hand.$")))
            .expect(MessageKind::Confirmation, kBuchen, DialogResult::No)
            .expect(MessageKind::Information, gedrucktText(2));
        EXPECT_EQ(lauf(), 2);
        EXPECT_TRUE(fehler.fired());
        dialogs.verifyAllUsed();
        for (int id : {1, 2, 3})
            EXPECT_EQ(stand(id), (std::pair{true, 0})) << id;
    }
}

}  // namespace
