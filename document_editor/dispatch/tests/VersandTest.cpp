#include "core/tools/Clock.h"
#include "document_editor/dispatch/Versand.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/booking/tests/BuchungsFakes.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The take-over fixture with booking stand-ins and the dispatch registration over them; the
// day is fixed to 12.03.2026, ten days after the fixture's document date.
class VersandTest : public vx::test::UebernahmeFixture {
protected:
    VersandTest()
        : uhr(QDateTime(QDate(2026, 3, 12), QTime(10, 0))),
          fakes(*dm),
          versand(kontext, nummerierung, copier, fakes.dienste()) {
        versand.hooks.gruppeZeigen = [this](int g) { gezeigt << g; };
        versand.hooks.printAfterSave = [this](int knopf) { gedruckt << knopf; };
    }
    // An invoice of kind `art` with an amount, which booking requires.
    int rechnung(int art, int status, const std::vector<vx::test::QuellPosition>& positionen,
                 const char* ausfuehrung = "") {
        return dokument(art, status, positionen,
                        {{"BetragBrutto", 11.9}, {"Ausfuehrung", ausfuehrung}});
    }
    void scan(const char* text, bool markiert = true) {
        versand.ScanVerarbeiten(markiert, QString::fromLatin1(text));
    }
    // A scanned invoice (or another document) waiting for its shipment number.
    void belegGescannt(int gruppe, int id) {
        scan(qPrintable(QStringLiteral("3%1%2").arg(gruppe).arg(id)));
        ASSERT_EQ(versand.phase(), 2);
    }

    vx::core::FixedClock uhr;
    vx::test::BuchungsFakes fakes;
    vx::beleg::Versand versand;
    QList<int> gezeigt, gedruckt;
};

TEST_F(VersandTest, ADocumentFoundWithAnEmptyFieldWaitsForItsShipmentNumber) {
    const int id = dokument(4, 2, {{"A1", 1, 10.0}});
    // A shipment number first is refused.
    dialogs.expect(MessageKind::Error, QStringLiteral("Scannen Sie zuerst den Beleg!"));
    scan("999", false);
    EXPECT_EQ(versand.phase(), 1);
    dialogs.expect(MessageKind::Error, QStringLiteral("Rechnung Nummer 777 nicht gefunden!"));
    scan("34777");
    EXPECT_EQ(versand.phase(), 1);
    belegGescannt(4, id);
    EXPECT_EQ(gezeigt.last(), 4);
    EXPECT_EQ(versand.belegText(), QStringLiteral("Rechnung %1").arg(id));
}

TEST_F(VersandTest, AFilledFieldIsShownAndKeepsTheFirstPhase) {
    const int id = dokument(4, 2, {{"A1", 1, 10.0}}, {{"Ausfuehrung", "PAKET-1"}});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Das Feld \"Ausführung\" ist nicht leer!\nWert: PAKET-1"));
    scan(qPrintable(QStringLiteral("34%1").arg(id)));
    EXPECT_EQ(versand.phase(), 1);
}

// Another document scan while the shipment number is awaited: No starts over, Yes waits on.
TEST_F(VersandTest, ADocumentScanInTheSecondPhaseAsks) {
    const int id = dokument(4, 2, {{"A1", 1, 10.0}});
    belegGescannt(4, id);
    const QString frage = QStringLiteral(
        "Sie müssen jetzt die Versandnummer scannen!\rFür diesen Beleg erneut versuchen?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    scan("34999");
    EXPECT_EQ(versand.phase(), 2);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    scan("34999");
    EXPECT_EQ(versand.phase(), 1);
}

struct InvoiceCase {
    const char* name;
    int art;
    int status;
    int statusDanach;
    const char* meldung;  // empty: booked without a box
};

class VersandRechnungTest : public VersandTest,
                            public ::testing::WithParamInterface<InvoiceCase> {};

// A completely delivered invoice keeps its shipment number and its days to dispatch and is
// booked: a delivery note with invoice on to its open item; one booked already is not booked
// again.
TEST_P(VersandRechnungTest, CompleteDeliveryStoresAndBooks) {
    const InvoiceCase& c = GetParam();
    const int id = rechnung(c.art, c.status, {{"A1", 1, 10.0}});
    belegGescannt(4, id);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"),
                   DialogResult::Yes);
    if (*c.meldung)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.meldung));
    scan("00340331", false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(versand.phase(), 1);
    EXPECT_EQ(kopf(4, id, "Ausfuehrung").toString(), QStringLiteral("00340331"));
    EXPECT_EQ(kopf(4, id, "Status").toInt(), c.statusDanach);
    EXPECT_EQ(kopf(4, id, "ValutaTage").toInt(), *c.meldung ? 0 : 10);
}

INSTANTIATE_TEST_SUITE_P(Table, VersandRechnungTest,
                         ::testing::Values(InvoiceCase{"Invoice", 4, 2, 8, ""},
                                           InvoiceCase{"DeliveryNoteWithInvoice", 5, 2, 9, ""},
                                           InvoiceCase{
                                               "AlreadyBooked", 4, 8, 8,
                                               "Die Rechnung Nummer 401 wurde bereits gebucht!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shipment number that cannot be saved is reported as such, and the document is neither
// booked nor given a backorder.
TEST_F(VersandTest, AFailedSaveBooksNothing) {
    const int id = rechnung(4, 2, {{"A1", 1, 10.0}});
    belegGescannt(4, id);
    const QString regel = QStringLiteral("test.gesperrt");
    belege().beforePost.add(regel, vx::db::RulePhase::Check,
                            [](vx::db::Table&) { throw std::runtime_error("Datensatz gesperrt"); });
    bool gefragt = false;
    kontext.dialoge.positionenWaehlen = [&gefragt] { return gefragt = true; };
    for (DialogResult antwort : {DialogResult::Yes, DialogResult::No}) {
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"), antwort)
            .expect(MessageKind::Error,
                    QStringLiteral("Datensatz gesperrt\nFehler beim Speichern der Versandnummer!"));
        scan("PAKET-11", false);
        EXPECT_EQ(versand.phase(), 1);
        stehen(4, id);
        belegGescannt(4, id);
    }
    belege().beforePost.remove(regel);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(belege().state(), vx::db::State::Browse);
    EXPECT_TRUE(kopf(4, id, "Ausfuehrung").toString().isEmpty());
    EXPECT_EQ(kopf(4, id, "Status").toInt(), 2);
}

TEST_F(VersandTest, CancelAtTheDeliveryQuestionStoresNothing) {
    const int id = dokument(4, 2, {{"A1", 1, 10.0}});
    belegGescannt(4, id);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"),
                   DialogResult::Cancel);
    scan("PAKET", false);
    EXPECT_EQ(versand.phase(), 1);
    EXPECT_TRUE(kopf(4, id, "Ausfuehrung").toString().isEmpty());
    EXPECT_EQ(kopf(4, id, "Status").toInt(), 2);
}

// Quick letters are scanned like any document, and nothing is stored for them.
TEST_F(VersandTest, OtherGroupsStoreNothing) {
    const int id = dokument(13, 2, {});
    scan(qPrintable(QStringLiteral("3A%1").arg(id)));
    ASSERT_EQ(versand.phase(), 2);
    scan("PAKET", false);
    EXPECT_EQ(versand.phase(), 1);
    EXPECT_TRUE(kopf(10, id, "Ausfuehrung").toString().isEmpty());
}

// An order made from an invoice: its shipment number is stored, it is booked, and so is the
// invoice it came from.
TEST_F(VersandTest, AnOrderBooksItsInvoice) {
    const int rechnungId = rechnung(4, 2, {{"A1", 1, 10.0}});
    const int auftrag = dokument(2, 3, {{"A1", 1, 10.0}},
                                 {{"UebernommenAusArtID", 4}, {"UebernommenAusID", rechnungId}});
    belegGescannt(2, auftrag);
    scan("PAKET-7", false);
    EXPECT_EQ(kopf(2, auftrag, "Ausfuehrung").toString(), QStringLiteral("PAKET-7"));
    EXPECT_NE(kopf(2, auftrag, "Status").toInt(), 3);
    EXPECT_EQ(kopf(4, rechnungId, "Status").toInt(), 8);
    EXPECT_EQ(gezeigt.last(), 4);

    const int ohne = dokument(2, 3, {{"A1", 1, 10.0}});
    belegGescannt(2, ohne);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Auftrag wurde nicht aus einer Rechnung übernommen!"));
    scan("PAKET-8", false);
    EXPECT_EQ(kopf(2, ohne, "Ausfuehrung").toString(), QStringLiteral("PAKET-8"));
}

// The backorder of an invoice with a set: the set chosen comes with its elements under it,
// numbered on from the order's own positions, and refers to the invoice.
TEST_F(VersandTest, TheBackorderKeepsElementsUnderTheirMainPosition) {
    const int rechnung =
        dokument(4, 2, {{"A1", 1, 10.0}, {"A2", 1, 10.0}, {"A3", 2, 0.0, 1}, {"A1", 3, 0.0, 2}});
    kontext.dialoge.positionenWaehlen = [this] {
        vx::db::Table& q = kontext.TBelegPosSumme;
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            // The set only; its elements are not marked themselves.
            q.fieldByName(QStringLiteral("Checked"))
                .setValue(q.fieldByName("ID").asInteger() == 2 &&
                          q.fieldByName("ID2").asInteger() == 0);
            q.post();
        }
        return true;
    };
    belegGescannt(4, rechnung);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"), DialogResult::No);
    scan("PAKET-9", false);
    EXPECT_EQ(kopf(4, rechnung, "Ausfuehrung").toString(), QStringLiteral("PAKET-9"));
    const int auftrag = 201;
    EXPECT_EQ(kopf(2, auftrag, "ArtID").toInt(), 2);
    EXPECT_EQ(kopf(2, auftrag, "Status").toInt(), 1);
    EXPECT_EQ(kopf(2, auftrag, "UebernommenAusID").toInt(), rechnung);
    EXPECT_EQ(kopf(2, auftrag, "UebernommenAusArtID").toInt(), 4);
    EXPECT_TRUE(kopf(2, auftrag, "Ausfuehrung").toString().isEmpty());
    EXPECT_EQ(kopf(2, auftrag, "Positionen").toInt(), 3);
    EXPECT_EQ(positionen(2, auftrag, {"ID", "ID2", "ArtikelIDa"}),
              QStringList({"1||A2", "1|1|A3", "1|2|A1"}));
    EXPECT_EQ(gedruckt, QList<int>{4});
}

// A cancelled position choice discards the backorder; the invoice keeps its shipment number.
TEST_F(VersandTest, ACancelledChoiceDiscardsTheBackorder) {
    const int rechnung = dokument(4, 2, {{"A1", 1, 10.0}});
    kontext.dialoge.positionenWaehlen = [] { return false; };
    belegGescannt(4, rechnung);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"), DialogResult::No);
    scan("PAKET-10", false);
    EXPECT_EQ(kopf(4, rechnung, "Ausfuehrung").toString(), QStringLiteral("PAKET-10"));
    // No order stays: its number, when it cannot be given back, only marks an aborted entry.
    const QString status = kopf(2, 201, "Status").toString();
    EXPECT_TRUE(status == u"missing" || status == u"20") << status.toStdString();
    EXPECT_TRUE(positionen(2, 201, {"ID"}).isEmpty());
    EXPECT_EQ(f("GruppeID").asInteger(), 4);
    EXPECT_EQ(f("ID").asInteger(), rechnung);
    EXPECT_TRUE(gedruckt.isEmpty());
}

struct ManualCase {
    const char* name;
    const char* rechnung;
    const char* versand;
    int status;
    const char* ausfuehrung;
    const char* meldung;
    vx::beleg::Versand::Feld feld;
};

class VersandManuellTest : public VersandTest, public ::testing::WithParamInterface<ManualCase> {};

// The manual dialog accepts only an invoice found that is neither cancelled, booked nor sent.
TEST_P(VersandManuellTest, RefusesWhatCannotBeSent) {
    const ManualCase& c = GetParam();
    const int id = rechnung(4, c.status, {{"A1", 1, 10.0}}, c.ausfuehrung);
    dialogs.expect(MessageKind::Error, QString::fromUtf8(c.meldung));
    const QString nummer =
        *c.rechnung == '*' ? QString::number(id) : QString::fromLatin1(c.rechnung);
    EXPECT_EQ(versand.RechnungVersandBuchen(nummer, QString::fromLatin1(c.versand)), c.feld);
    dialogs.verifyAllUsed();
    EXPECT_EQ(kopf(4, id, "Status").toInt(), c.status);
    EXPECT_EQ(kopf(4, id, "Ausfuehrung").toString(), QString::fromLatin1(c.ausfuehrung));
}

using F = vx::beleg::Versand::Feld;
INSTANTIATE_TEST_SUITE_P(
    Table, VersandManuellTest,
    ::testing::Values(
        ManualCase{"NoInvoiceNumber", " ", "P1", 2, "", "Geben Sie eine Rechnungs-Nummer ein!",
                   F::Rechnung},
        ManualCase{"NoShipmentNumber", "*", "", 2, "", "Geben Sie eine Versand-Nummer ein!",
                   F::Versand},
        ManualCase{"Unknown", "999", "P1", 2, "", "Rechnung nicht gefunden!", F::Rechnung},
        ManualCase{"NotANumber", "40x", "P1", 2, "", "Rechnung nicht gefunden!", F::Rechnung},
        ManualCase{"Sent", "*", "P1", 2, "ALT",
                   "Das Feld Ausführung dieser Rechnung ist nicht leer!", F::Rechnung},
        ManualCase{"Cancelled", "*", "P1", 20, "", "Die Rechnung wurde storniert!", F::Rechnung},
        ManualCase{"Booked", "*", "P1", 8, "", "Die Rechnung wurde bereits gebucht!", F::Rechnung}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersandTest, ManualEntryStoresTheNumberAndBooks) {
    const int id = rechnung(4, 2, {{"A1", 1, 10.0}});
    EXPECT_EQ(versand.RechnungVersandBuchen(QString::number(id), QStringLiteral(" P-42 ")),
              vx::beleg::Versand::Feld::Keins);
    EXPECT_EQ(kopf(4, id, "Ausfuehrung").toString(), QStringLiteral("P-42"));
    EXPECT_EQ(kopf(4, id, "ValutaTage").toInt(), 10);
    EXPECT_EQ(kopf(4, id, "Status").toInt(), 8);
}

}  // namespace
