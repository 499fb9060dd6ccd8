#include "accounting/records/OPRegeln.h"
#include "accounting/records/StornoPruefung.h"
#include "accounting/records/ZahlungStornieren.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/TransactionPrompts.h"
#include "testsupport/client/WriteFailure.h"

#include <QRegularExpression>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace r = vx::accounting::records;

const QString kZahlung = QStringLiteral("Dieser Zahlungseingang");

// Payment 500 of 100.00, allocated 60.00 (discount 1.20) to item 1 and 40.00 to item 2, both
// items by direct debit.
class ZahlungStornierenTest : public vx::test::ClientFixture {
public:
    ZahlungStornierenTest() : regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
    }

    void posten(int id, double betrag, double bezahlt, double skonto) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("O")},
                                      {"Status", QStringLiteral("E")},
                                      {"MahnStatus", QStringLiteral("E")},
                                      {"AdresseID", 1001},
                                      {"BelegDatum", QDate(2025, 1, 15)},
                                      {"WaehrungIDa", QStringLiteral("EUR")},
                                      {"Betrag", betrag},
                                      {"BisherBezahlt", bezahlt},
                                      {"BisherBezahltSkonto", skonto},
                                      {"SkontoProzent", 2.0},
                                      {"Bankeinzug", 1}});
    }
    void zahlung(int exportiert, double frei = 0) {
        addPlain(*dm->TZahlungen, {{"ID", 500},
                                   {"OPArt", QStringLiteral("O")},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 1, 29)},
                                   {"ZahlungsArtIDa", QStringLiteral("BEZ")},
                                   {"Betrag", 100.0},
                                   {"BetragFrei", frei},
                                   {"Erledigt", QStringLiteral("J")},
                                   {"FiBuExport", exportiert}});
    }
    void buchung(const QVariant& opId, double betrag, double skonto, int exportiert) {
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 500},
                                          {"OffenePostenID", opId},
                                          {"Betrag", betrag},
                                          {"BetragSkonto", skonto},
                                          {"FiBuExport", exportiert}});
    }
    // The payment of the notes in export state `e` (payment and allocations).
    void standard(int e) {
        posten(1, 61.2, 60.0, 1.2);
        posten(2, 40.0, 40.0, 0);
        zahlung(e);
        buchung(1, 60.0, 1.2, e);
        buchung(2, 40.0, 0, e);
    }

    std::unique_ptr<Table> cursor(const Table& like) { return vx::test::cursorOn(*dm, like); }
    // Every row of the three tables with the fields a cancellation changes.
    QStringList stand() {
        return vx::test::tableRows(
            *dm,
            {{dm->TOffenePosten,
              {"ID", "Status", "BisherBezahlt", "BisherBezahltSkonto", "Gebuehren", "Bankeinzug",
               "SkontoProzent"}},
             {dm->TZahlungen, {"ID", "Betrag", "BetragFrei", "Erledigt", "FiBuExport"}},
             {dm->TZahlungBuchungen, {"OffenePostenID", "Betrag", "BetragSkonto", "FiBuExport"}}});
    }
    bool stornieren(bool clearBankeinzug = false, double gebuehren = -1, int gefragt = 0) {
        r::ZahlungStorno s;
        s.ClearBankeinzug = clearBankeinzug;
        s.Gebuehren = gebuehren;
        s.GefragterExport = gefragt;
        return r::ZahlungStornieren(*dm, 500, s);
    }
    // Makes every `op` on `like`'s table fail, as a full disk would; false drops it.
    void schreibFehler(const Table& like, const char* op, bool an) {
        vx::test::failWrites(*dm, like, op, an);
    }

    r::OPRegeln regeln;
};

// The cancellations of the notes' payment: what the items, allocations and the payment are
// after it.
TEST_F(ZahlungStornierenTest, TheAllocationsGoBackToTheirItems) {
    struct Case {
        const char* name;
        int exportiert;
        bool clearBankeinzug;
        double gebuehren;
        QStringList nachher;
    };
    const Case cases[] = {
        {"not exported: both reopen, rows and payment gone",
         0,
         false,
         -1,
         {"OffenePosten 1 O 0 0  1 2", "OffenePosten 2 O 0 0  1 2"}},
        {"exported: rows kept as reversed, all of the payment free",
         1,
         false,
         -1,
         {"OffenePosten 1 O 0 0  1 2", "OffenePosten 2 O 0 0  1 2", "Zahlungen 500 100 100 J 2",
          "ZahlungBuchungen 1 60 1,2 2", "ZahlungBuchungen 2 40 0 2"}},
        {"returned debit: the fees on the first item, no debit on both",
         0,
         true,
         5.0,
         {"OffenePosten 1 O 0 0 5 0 2", "OffenePosten 2 O 0 0  0 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::deleteAllRows(*dm, {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen});
        standard(c.exportiert);
        EXPECT_TRUE(stornieren(c.clearBankeinzug, c.gebuehren, c.exportiert));
        EXPECT_EQ(stand().join('\n'), c.nachher.join('\n'));
    }
}

// Dunning fees and overpayments have no item: their money is free again and counts towards what
// came back, so a complete return is no difference; more back than paid is one.
TEST_F(ZahlungStornierenTest, MoneyWithoutItemCountsAsGivenBack) {
    posten(1, 85.0, 85.0, 0);
    zahlung(1);
    buchung(-1, 15.0, 0, 1);
    buchung(1, 85.0, 0, 1);
    EXPECT_TRUE(stornieren(false, -1, 1));
    EXPECT_TRUE(stand().contains("Zahlungen 500 100 100 J 2")) << qPrintable(stand().join('\n'));

    dialogs.expect(MessageKind::Error, "Summendifferenz: Zahlung 100, freigegeben 110,5!");
    addPlain(*dm->TZahlungen, {{"ID", 501}, {"Betrag", 100.0}, {"BetragFrei", 10.5}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 501}, {"OffenePostenID", -2}, {"Betrag", 100.0}});
    EXPECT_TRUE(r::ZahlungStornieren(*dm, 501, {}));
    dialogs.verifyAllUsed();
}

// A payment linked in the file archive is refused before anything is taken back; one handed to
// accounting after the questions is refused inside the step and left as it was.
TEST_F(ZahlungStornierenTest, ARefusedCancellationChangesNothing) {
    standard(1);
    const QStringList vorher = stand();
    int gefragt = 0;
    dm->hooks().checkLinks = [&gefragt](int kind, int id) {
        gefragt = kind * 1000 + id;
        return true;
    };
    EXPECT_FALSE(stornieren(false, -1, 1));
    EXPECT_EQ(gefragt, 41500);
    EXPECT_EQ(stand(), vorher);
    dm->hooks().checkLinks = {};

    vx::test::TransactionPrompts wache(*dm->database());
    dialogs.expect(MessageKind::Error, kZahlung +
                                           " wurde bereits an die Fibu übergeben!\rStornieren "
                                           "nicht möglich.");
    EXPECT_FALSE(stornieren(false, -1, 0));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(wache.shownInTransaction);
    EXPECT_EQ(stand(), vorher);
}

// The questions before a cancellation: a cancelled record is refused, an exported one needs two
// yes answers, and only where exported records may be cancelled at all.
TEST_F(ZahlungStornierenTest, TheQuestionsComeBeforeTheStep) {
    const QString frage = kZahlung +
                          " wurde bereits an die Fibu übergeben!\rWollen Sie wirklich "
                          "Stornieren?";
    const QString nochmal = QStringLiteral("Nicht nochmal anders überlegt?");
    struct Case {
        int exportiert;
        bool erlaubt;
        std::vector<std::pair<QString, DialogResult>> antworten;
        bool weiter;
    };
    const Case cases[] = {
        {0, true, {}, true},
        {2, true, {{kZahlung + " wurde bereits storniert!", DialogResult::Ok}}, false},
        {1,
         false,
         {{kZahlung + " wurde bereits an die Fibu übergeben!\rStornieren nicht möglich.",
           DialogResult::Ok}},
         false},
        {1, true, {{frage, DialogResult::No}}, false},
        // "Not reconsidered?" - yes means the user did think again.
        {1, true, {{frage, DialogResult::Yes}, {nochmal, DialogResult::Yes}}, false},
        {1, true, {{frage, DialogResult::Yes}, {nochmal, DialogResult::No}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportiert << " " << c.antworten.size());
        for (const auto& [text, antwort] : c.antworten)
            dialogs.expect(text == frage     ? MessageKind::Confirmation
                           : text == nochmal ? MessageKind::Warning
                                             : MessageKind::Error,
                           text, antwort);
        EXPECT_EQ(r::StornoVorbereiten(c.exportiert, kZahlung, c.erlaubt), c.weiter);
        dialogs.verifyAllUsed();
    }
    // Inside the step: the state asked about, or one that needs no question, goes on.
    QString fehler;
    EXPECT_TRUE(r::StornoNachpruefen(1, 1, kZahlung, fehler));
    EXPECT_TRUE(r::StornoNachpruefen(1, 0, kZahlung, fehler));
    EXPECT_FALSE(r::StornoNachpruefen(1, 2, kZahlung, fehler));
    EXPECT_EQ(fehler, kZahlung + " wurde bereits storniert!");
}

// A write that fails anywhere in the cancellation, with two allocations and a fee, leaves every
// row as it was, and the failure is reported after the rollback.
TEST_F(ZahlungStornierenTest, AFailedWriteLeavesEverythingAsBefore) {
    standard(0);
    const QStringList vorher = stand();
    struct Case {
        const Table* table;
        const char* op;
    };
    const Case cases[] = {{dm->TOffenePosten, "UPDATE"},
                          {dm->TZahlungBuchungen, "DELETE"},
                          {dm->TZahlungen, "DELETE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.table->tableName() + ' ' + c.op).toStdString());
        vx::test::TransactionPrompts wache(*dm->database());
        schreibFehler(*c.table, c.op, true);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("Schreibfehler|verletzt"));
        EXPECT_FALSE(stornieren(true, 5.0));
        schreibFehler(*c.table, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(wache.shownInTransaction);
        EXPECT_EQ(stand(), vorher);
    }
    // The item's failure names the item.
    schreibFehler(*dm->TOffenePosten, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("Fehler bei der Buchung des Offenen Posten Nr. 1!"));
    EXPECT_FALSE(stornieren(true, 5.0));
    schreibFehler(*dm->TOffenePosten, "UPDATE", false);
    dialogs.verifyAllUsed();
}

// The cancellation with two allocations and a fee in a second process killed at each write and
// once inside each commit: after the next start all rows are as before or fully cancelled.
TEST_F(ZahlungStornierenTest, AKilledCancellationLeavesAllAsBeforeOrDone) {
    const auto zurueck = [this] {
        vx::test::deleteAllRows(*dm, {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen});
        standard(0);
    };
    vx::test::ProbeRuns kinder(QStringLiteral(VX_ZAHLUNGSTORNO_PROBE));
    // True when the child got through, false when it was killed.
    const auto lauf = [&](int n) { return kinder.run({program.path(), QString::number(n)}); };
    standard(0);
    const QStringList vorher = stand();
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    ASSERT_EQ(nachher.join('\n'), "OffenePosten 1 O 0 0 5 0 2\nOffenePosten 2 O 0 0  0 2");
    zurueck();
    const vx::test::KilledRuns runs{lauf,
                                    [this] {
                                        openClient(1);
                                        return stand();
                                    },
                                    zurueck, vorher, nachher};
    const int kills = vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder);
    // Two items, two allocations and the payment at least.
    EXPECT_GE(kills, 5);
}

}  // namespace
