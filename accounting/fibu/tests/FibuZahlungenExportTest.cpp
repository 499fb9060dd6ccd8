#include "accounting/export/PendingExportFile.h"
#include "accounting/fibu/FibuJobs.h"
#include "accounting/fibu/FibuJobsEingangsbuch.h"
#include "accounting/fibu/FibuJobsReset.h"

#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ClientRecord.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace fibu_zahlungen_test {
namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;
namespace x = vx::accounting::exports;

constexpr int kMwSt7 = 71, kMwSt19 = 72;

// Invoice 4711 with a 19 % share of 119.00 and a 7 % share of 107.00 and its open item 17; a
// payment of 100.00 of which 60.00 settle it, one of 223.00 settling it with 3.00 discount, a
// credit ("GS") settling it too, one of last year and a settlement whose payment is gone.
class FibuZahlungenExportTest : public vx::test::ClientFixture {
protected:
    FibuZahlungenExportTest() : regeln(*dm) {
        regeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        EXPECT_TRUE(x::registerFibuExportJobs(registry, *dm, {}));
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 1}, {"WaehrungIDa", "EUR"}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", "MUELLER"}, {"LandIDa", "D"}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7},
                                    {"FiBuKontoVK", 8300},
                                    {"FiBuKontoVKBU", 2},
                                    {"FiBuSkontoVK", 8731},
                                    {"FiBuSkontoVKBU", 2}});
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19},
                                    {"FiBuKontoVK", 8400},
                                    {"FiBuKontoVKBU", 3},
                                    {"FiBuSkontoVK", 8736},
                                    {"FiBuSkontoVKBU", 3}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"AdresseID", 1001},
                                {"Matchcode", "MUELLER"},
                                {"DebKredKonto", 10001},
                                {"WaehrungIDa", "EUR"},
                                {"FiBuZone", 0},
                                {"BetragBrutto", 226.0},
                                {"MwStPosSumme1", 100.0},
                                {"MwStBetrag1", 19.0},
                                {"MwStSatzID1", kMwSt19},
                                {"MwStPosSumme2", 100.0},
                                {"MwStBetrag2", 7.0},
                                {"MwStSatzID2", kMwSt7}});
        addPlain(*dm->TOffenePosten, {{"ID", 17},
                                      {"OPArt", "O"},
                                      {"LfdNr", 77},
                                      {"BelegID", 4711},
                                      {"BelegNummer", "4711"},
                                      {"BelegDatum", QDate(2025, 1, 15)},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"DebKredKonto", 10001}});
        for (const auto& [id, datum, betrag, art] :
             {std::tuple{900, QDate(2025, 1, 31), 100.0, "UEB"},
              std::tuple{901, QDate(2025, 1, 20), 223.0, "UEB"},
              std::tuple{902, QDate(2025, 1, 21), 10.0, "GS"},
              std::tuple{903, QDate(2024, 12, 30), 5.0, "UEB"}})
            addPlain(*dm->TZahlungen, {{"ID", id},
                                       {"OPArt", "O"},
                                       {"AdresseID", 1001},
                                       {"Datum", datum},
                                       {"Betrag", betrag},
                                       {"KontoID", 1200},
                                       {"ZahlungsArtIDa", QString::fromLatin1(art)},
                                       {"WaehrungIDa", "EUR"}});
        // The credit was saved without an export mark; the others with 0.
        for (const int id : {900, 901, 903}) {
            const auto z = vx::test::cursorOn(*dm, *dm->TZahlungen);
            EXPECT_TRUE(z->locate(QStringLiteral("ID"), {id}));
            z->edit();
            z->fieldByName(QStringLiteral("FiBuExport")).setValue(0);
            z->post();
        }
        for (const auto& [zahlung, datum, betrag, skonto] :
             {std::tuple{900, QDate(2025, 1, 31), 60.0, 0.0},
              std::tuple{901, QDate(2025, 1, 20), 223.0, 3.0},
              std::tuple{902, QDate(2025, 1, 21), 10.0, 0.0},
              std::tuple{999, QDate(2025, 1, 22), 1.0, 0.0}})
            addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", zahlung},
                                              {"OffenePostenID", 17},
                                              {"Datum", datum},
                                              {"Betrag", betrag},
                                              {"BetragSkonto", skonto},
                                              {"FiBuExport", 0}});
        ordner = dm->Datenpfad + QStringLiteral("Fibu/");
    }
    ~FibuZahlungenExportTest() override { x::removeFibuExportJobs(registry); }

    void lauf() {
        ASSERT_TRUE(runner->SetAktion(x::kAktionFibuExportZahlungen));
        runner->state().ParamID = 20250131;
        runner->state().JobVariante = 0;
        runner->Execute();
    }
    QStringList stand() {
        return vx::test::tableRows(*dm, {{dm->TZahlungen, {"ID", "FiBuExport"}},
                                         {dm->TZahlungBuchungen, {"ZahlungID", "FiBuExport"}}});
    }
    static QByteArray inhalt(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    vx::accounting::records::OPRegeln regeln;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    QString ordner;
    vx::test::ProbeRuns kinder{QStringLiteral(VX_FIBU_EXPORT_PROBE)};
};

const QStringList kVorher = {"Zahlungen 900 0",        "Zahlungen 901 0",
                             "Zahlungen 902 ",         "Zahlungen 903 0",
                             "ZahlungBuchungen 900 0", "ZahlungBuchungen 901 0",
                             "ZahlungBuchungen 902 0", "ZahlungBuchungen 999 0"};

// The DATEV file holds a line per payment but the credit and a discount line per VAT rate split
// over the invoice's gross shares; the report names the payment allocated only in part. The
// year's payments and settlements are exported, last year's payment and the settlement without
// its payment stay.
TEST_F(FibuZahlungenExportTest, PaymentsAndTheirDiscountSplitGoWithTheReportOfPartPayments) {
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("Zahlung 999 zur Buchung 17 nicht gefunden")));
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Es liegen noch 1 Datensätze von vor 2025 zum Export vor!"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("4 Buchungssätze exportiert.\rDatei: ") + ordner +
                       QStringLiteral("Z_2025_250131.1"));
    lauf();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner->state().JobOk);
    const QList<QByteArray> datev = inhalt(ordner + QStringLiteral("Z_2025_250131.1")).split('\n');
    ASSERT_EQ(datev.size(), 6) << datev.join('|').data();
    // By date: the payment of 20.01. first.
    EXPECT_TRUE(datev[1].startsWith("EUR;+;223,00;;10001;4711;;20012025;1200;")) << datev[1].data();
    EXPECT_TRUE(datev[2].startsWith("EUR;+;100,00;;10001;;;31012025;1200;")) << datev[2].data();
    EXPECT_TRUE(datev[3].contains(";1,58;") && datev[3].contains(";8736;")) << datev[3].data();
    EXPECT_TRUE(datev[4].contains(";1,42;") && datev[4].contains(";8731;")) << datev[4].data();
    EXPECT_EQ(inhalt(ordner + QStringLiteral("Z_2025_250131.csv")),
              QByteArray("\"Datum\";\"Fibu-Konto\";\"AdressNr.\";\"Betrag\";\"RechNr.\"\r\n"
                         "\"31.01.2025\";\"10001\";\"1001\";\"60,00 \";\"4711\"\r\n"));
    EXPECT_EQ(stand(),
              QStringList({"Zahlungen 900 1", "Zahlungen 901 1", "Zahlungen 902 1",
                           "Zahlungen 903 0", "ZahlungBuchungen 900 1", "ZahlungBuchungen 901 1",
                           "ZahlungBuchungen 902 1", "ZahlungBuchungen 999 0"}));
}

// 3.00 over 119.00 and 107.00 of 226.00 gives 1.58 and 1.42; one rate takes it whole; three
// rates give the third the rest.
TEST_F(FibuZahlungenExportTest, TheDiscountSplitAddsUpToTheDiscount) {
    EXPECT_EQ(x::SkontoAufteilung(3.0, {119.0, 107.0}, 226.0), QList<qint64>({158, 142}));
    EXPECT_EQ(x::SkontoAufteilung(3.0, {226.0}, 226.0), QList<qint64>({300}));
    EXPECT_EQ(x::SkontoAufteilung(1.0, {100.0, 100.0, 100.0}, 300.0), QList<qint64>({33, 33, 34}));
}

// A missing open item, a failed write of a payment and of a settlement: nothing is marked and
// neither file is left.
TEST_F(FibuZahlungenExportTest, AFailureLeavesNoFileAndNothingMarked) {
    struct Fall {
        const char* name;
        vx::db::Table* tabelle;  // the write that fails; nullptr: the open item is gone
        const char* box;
    };
    const Fall faelle[] = {
        {"Zahlung", dm->TZahlungen, "."},
        {"Verrechnung", dm->TZahlungBuchungen, "."},
        {"Offener Posten fehlt", nullptr,
         "^Fehler beim Export!\rOffenen Posten nicht gefunden!\rOP-Nr. 17$"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        if (c.tabelle)
            vx::test::failWrites(*dm, *c.tabelle, "UPDATE", true);
        else
            vx::test::deleteAllRows(*dm, {dm->TOffenePosten});
        // The discount's settlement of 20.01. comes before the one without its payment.
        if (c.tabelle)
            dialogs.expectMatch(MessageKind::Error,
                                QRegularExpression(QStringLiteral("Zahlung 999 zur Buchung")));
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QString::fromUtf8(c.box)));
        lauf();
        if (c.tabelle)
            vx::test::failWrites(*dm, *c.tabelle, "UPDATE", false);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(runner->state().JobOk);
        EXPECT_EQ(stand(), kVorher);
        EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(ordner + QStringLiteral(".vx-pending")).entryList(QDir::Files).isEmpty());
    }
}

}  // namespace
}  // namespace fibu_zahlungen_test

namespace fibu_zahlungen_test {
namespace {

// Resetting the payments' export: refused before anything for an employee who may not edit
// employees; else every payment and settlement goes back to 0, the counters holding only those
// that were exported.
TEST_F(FibuZahlungenExportTest, TheResetOfThePaymentsExportNeedsTheRightAndCountsTheExported) {
    for (const auto& [tabelle, id] :
         {std::pair{dm->TZahlungen, 900}, std::pair{dm->TZahlungen, 902}}) {
        const auto t = vx::test::cursorOn(*dm, *tabelle);
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        t->edit();
        t->fieldByName(QStringLiteral("FiBuExport")).setValue(id == 900 ? 1 : 3);
        t->post();
    }
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TZahlungBuchungen);
        ASSERT_TRUE(b->locate(QStringLiteral("ZahlungID"), {901}));
        b->edit();
        b->fieldByName(QStringLiteral("FiBuExport")).setValue(1);
        b->post();
    }
    const QStringList exportiert = stand();
    login(1, false);
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Ihnen fehlen die nötigen Rechte um gesamten Fibu-Export zurückzusetzen!"));
    ASSERT_TRUE(runner->SetAktion(x::kAktionFibuResetZahlungen));
    runner->Execute();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(stand(), exportiert);

    login(1, true);
    ASSERT_TRUE(runner->SetAktion(x::kAktionFibuResetZahlungen));
    runner->Execute();
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 2);
    EXPECT_EQ(runner->state().Counter2, 1);
    QStringList zurueck = kVorher;
    zurueck[2] = QStringLiteral("Zahlungen 902 0");  // the credit was exported before
    EXPECT_EQ(stand(), zurueck);
}

// Booking the cancellation protocol: the payments and settlements cancelled after their export
// (2) become reported (3), the others stay; a settlement that cannot be saved stops the job with
// its table's name after the payments, and a second run finishes it.
TEST_F(FibuZahlungenExportTest, TheBookedProtocolMarksTheCancelledExportedOnes) {
    for (vx::db::Table* t : {dm->TZahlungen, dm->TZahlungBuchungen}) {
        const auto c = vx::test::cursorOn(*dm, *t);
        for (c->first(); !c->eof(); c->next()) {
            const int id = c->fieldByName(t == dm->TZahlungen ? "ID" : "ZahlungID").asInteger();
            c->edit();
            c->fieldByName(QStringLiteral("FiBuExport")).setValue(id == 901 || id == 902 ? 2 : 1);
            c->post();
        }
    }
    const auto buchen = [this] {
        ASSERT_TRUE(runner->SetAktion(x::kAktionZahlungStornoBuchen));
        runner->Execute();
    };
    vx::test::failWrites(*dm, *dm->TZahlungBuchungen, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^ZahlungBuchungen\n")));
    buchen();
    vx::test::failWrites(*dm, *dm->TZahlungBuchungen, "UPDATE", false);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(stand(),
              QStringList({"Zahlungen 900 1", "Zahlungen 901 3", "Zahlungen 902 3",
                           "Zahlungen 903 1", "ZahlungBuchungen 900 1", "ZahlungBuchungen 901 2",
                           "ZahlungBuchungen 902 2", "ZahlungBuchungen 999 1"}));
    buchen();
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(stand(),
              QStringList({"Zahlungen 900 1", "Zahlungen 901 3", "Zahlungen 902 3",
                           "Zahlungen 903 1", "ZahlungBuchungen 900 1", "ZahlungBuchungen 901 3",
                           "ZahlungBuchungen 902 3", "ZahlungBuchungen 999 1"}));
}

// Resetting the payables' export: refused, as the payments' reset, to an employee who may not
// edit employees; the exported ones (3) become released (2); nothing to reset says so; a failed
// save stops with its error number.
TEST_F(FibuZahlungenExportTest, TheResetOfThePayablesExportSetsExportedOnesBack) {
    const auto reset = [this] {
        ASSERT_TRUE(runner->SetAktion(x::kAktionFibuResetVerbindlichkeiten));
        runner->Execute();
    };
    const auto posten = [this] {
        return vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "FiBuStatus"}}});
    };
    vx::test::deleteAllRows(*dm, {dm->TOffenePosten});
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Beleg zum Stornieren vorhanden!"));
    reset();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    int id = 1;
    for (const auto& [art, status] :
         {std::pair{"V", 3}, std::pair{"V", 3}, std::pair{"V", 1}, std::pair{"O", 3}})
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QString::fromLatin1(art)},
                                      {"Jahr", 2025},
                                      {"LfdNr", id++},
                                      {"AdresseID", 1001},
                                      {"FiBuStatus", status}});
    login(1, false);
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Ihnen fehlen die nötigen Rechte um gesamten Fibu-Export zurückzusetzen!"));
    reset();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(posten(), QStringList({"OffenePosten 1 3", "OffenePosten 2 3", "OffenePosten 3 1",
                                     "OffenePosten 4 3"}));
    login(1, true);
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("\rFehler E153$")));
    reset();
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", false);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    reset();
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(posten(), QStringList({"OffenePosten 1 2", "OffenePosten 2 2", "OffenePosten 3 1",
                                     "OffenePosten 4 3"}));
}

}  // namespace
}  // namespace fibu_zahlungen_test

namespace fibu_zahlungen_test {
namespace {

// Job 124 in a second process killed at each write and inside each commit: after the next start
// either nothing is marked and neither file is in place, or every exported payment and
// settlement is marked with both files whole, in place or under their pending names.
TEST_F(FibuZahlungenExportTest, AKilledRunMarksAllWithBothFilesOrNothing) {
    const QString datev = ordner + QStringLiteral("Z_2025_250131.1");
    const QString bericht = ordner + QStringLiteral("Z_2025_250131.csv");
    const auto datei = [](const QString& p) {
        return QFile::exists(p) ? inhalt(p) : inhalt(x::PendingExportFile::pendingPathOf(p));
    };
    const auto zurueck = [&] {
        for (const QString& p : {datev, bericht}) {
            QFile::remove(p);
            QFile::remove(x::PendingExportFile::pendingPathOf(p));
        }
        for (vx::db::Table* t : {dm->TZahlungen, dm->TZahlungBuchungen}) {
            const auto c = vx::test::cursorOn(*dm, *t);
            for (c->first(); !c->eof(); c->next()) {
                c->edit();
                // The credit goes back to no mark at all, as it was saved.
                if (t == dm->TZahlungen && c->fieldByName(QStringLiteral("ID")).asInteger() == 902)
                    c->fieldByName(QStringLiteral("FiBuExport")).clear();
                else
                    c->fieldByName(QStringLiteral("FiBuExport")).setValue(0);
                c->post();
            }
        }
    };
    const QString job = QString::number(x::kAktionFibuExportZahlungen);
    ASSERT_TRUE(kinder.run({program.path(), QStringLiteral("0"), job}))
        << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    ASSERT_NE(nachher, kVorher);
    const QByteArray ganzDatev = inhalt(datev), ganzBericht = inhalt(bericht);
    ASSERT_TRUE(ganzBericht.contains("60,00"));
    const int kills = vx::test::eachWriteKilled(40, [&](int n, bool& durch) {
        zurueck();
        durch = kinder.run({program.path(), QString::number(n), job});
        openClient(1);
        const QStringList jetzt = stand();
        if (jetzt == kVorher) {
            EXPECT_FALSE(durch) << n;
            EXPECT_FALSE(QFile::exists(datev) || QFile::exists(bericht)) << "killed at " << n;
            return;
        }
        EXPECT_EQ(jetzt, nachher) << "killed at " << n << qPrintable(kinder.output());
        EXPECT_EQ(datei(datev), ganzDatev) << "killed at " << n;
        EXPECT_EQ(datei(bericht), ganzBericht) << "killed at " << n;
    });
    // Three payments and three settlements at least.
    EXPECT_GE(kills, 6);
}

}  // namespace
}  // namespace fibu_zahlungen_test

namespace fibu_zahlungen_test {
namespace {

// The journal booking: payables in the journal up to the day are released with the supplier's
// account, later ones stay; a failed save stops with its error number and a rerun finishes.
TEST_F(FibuZahlungenExportTest, TheJournalBookingReleasesThePayablesUpToTheDay) {
    {
        const auto a = vx::test::cursorOn(*dm, *dm->TAdressen);
        ASSERT_TRUE(a->locate(QStringLiteral("ID"), {1001}));
        a->edit();
        a->fieldByName(QStringLiteral("KreditorenKonto")).setValue(70001);
        a->post();
    }
    vx::test::deleteAllRows(*dm, {dm->TOffenePosten});
    int id = 1;
    for (const auto& [status, datum] :
         {std::pair{1, QDate(2025, 1, 10)}, std::pair{1, QDate(2025, 1, 31)},
          std::pair{1, QDate(2025, 2, 1)}, std::pair{2, QDate(2025, 1, 5)}})
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", "V"},
                                      {"Jahr", 2025},
                                      {"LfdNr", id++},
                                      {"BelegDatum", datum},
                                      {"AdresseID", 1001},
                                      {"DebKredKonto", 1},
                                      {"FiBuStatus", status}});
    const auto buchen = [this] {
        ASSERT_TRUE(runner->SetAktion(x::kAktionEingangsbuchBuchen));
        runner->state().ParamID = 20250131;
        runner->Execute();
    };
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("\rFehler E152$")));
    buchen();
    vx::test::failWrites(*dm, *dm->TOffenePosten, "UPDATE", false);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    buchen();
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "FiBuStatus", "DebKredKonto"}}}),
              QStringList({"OffenePosten 1 2 70001", "OffenePosten 2 2 70001", "OffenePosten 3 1 1",
                           "OffenePosten 4 2 1"}));
}

}  // namespace
}  // namespace fibu_zahlungen_test
