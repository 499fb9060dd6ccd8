#include "accounting/openitems/FibuBefehle.h"

#include "accounting/fibu/FibuJobs.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ClientRecord.h"
#include "testsupport/client/ProbeRuns.h"

#include <QRegularExpression>

namespace fibu_befehle_test {
namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace x = vx::accounting::exports;
using vx::accounting::records::OPArt;

// A released payable and a payment of January 2025 on a DATEV client, the export jobs
// registered.
class FibuBefehleTest : public vx::test::ClientFixture {
protected:
    FibuBefehleTest() : regeln(*dm), uhr(QDate(2025, 1, 31)) {
        regeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        EXPECT_TRUE(x::registerFibuExportJobs(registry, *dm, {}));
        befehle = std::make_unique<vx::accounting::openitems::FibuBefehle>(
            *dm,
            [this](const QDate& vorgabe) {
                ++gefragt;
                EXPECT_EQ(vorgabe, QDate(2025, 1, 31));
                return antwort;
            },
            runner.get());
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 1}, {"Bezeichnung", "Muster & Co"}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", "MUELLER"}, {"LandIDa", "D"}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TMwStSaetze, {{"ID", 72}, {"FiBuKontoEK", 3400}, {"FiBuKontoEKBU", 9}});
        addPlain(*dm->TOffenePosten, {{"ID", 5},
                                      {"OPArt", "V"},
                                      {"Jahr", 2025},
                                      {"LfdNr", 5},
                                      {"BelegNummer", "900"},
                                      {"BelegDatum", QDate(2025, 1, 10)},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"DebKredKonto", 70005},
                                      {"FiBuStatus", 2},
                                      {"FiBuSplitt", 1},
                                      {"Netto1", 100.0},
                                      {"MwSt1", 19.0},
                                      {"MwStSatzID1", 72}});
        zahlungJanuar();
    }
    ~FibuBefehleTest() override { x::removeFibuExportJobs(registry); }

    // The unexported payment of 50.00 of 20.01.2025.
    void zahlungJanuar() {
        addPlain(*dm->TZahlungen, {{"ID", 900},
                                   {"OPArt", "O"},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 1, 20)},
                                   {"Betrag", 50.0},
                                   {"KontoID", 1200},
                                   {"ZahlungsArtIDa", "UEB"},
                                   {"FiBuExport", 0}});
    }

    int feld(vx::db::Table& like, int id, const char* name) {
        const auto t = vx::test::cursorOn(*dm, like);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(QString::fromLatin1(name)).asInteger();
    }

    vx::accounting::records::OPRegeln regeln;
    vx::core::FixedClock uhr;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    int gefragt = 0;
    std::optional<std::pair<QDate, bool>> antwort{{QDate(2025, 1, 31), false}};
    std::unique_ptr<vx::accounting::openitems::FibuBefehle> befehle;
};

// The payables list exports the released payables straight away; with IBM and no company it
// refuses first.
TEST_F(FibuBefehleTest, ThePayablesListExportsTheReleasedPayables) {
    ASSERT_NO_FATAL_FAILURE(vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 2}}));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
    befehle->FibuExport1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TOffenePosten, 5, "FiBuStatus"), 2);
    ASSERT_NO_FATAL_FAILURE(vx::test::setClientFields(*dm, {{"FiBuSchnittstelle", 1}}));
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Neue Buchungen : 1\rExportiert nach "
                                                          "\".*/K_2025_250131\\.1\"\\.$")));
    befehle->FibuExport1Click(OPArt::Verbindlichkeit);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TOffenePosten, 5, "FiBuStatus"), 3);
    EXPECT_EQ(gefragt, 0);
}

// The receivables list: a cancelled exported payment waits for its protocol before any date is
// asked; a cancelled date or a "Nein" exports nothing; "Ja" exports the payments up to the date.
TEST_F(FibuBefehleTest, TheReceivablesListAsksTheDateAndTheQuestionBeforeThePaymentsGo) {
    addPlain(*dm->TZahlungen, {{"ID", 901},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 1, 2)},
                               {"Betrag", 1.0},
                               {"FiBuExport", 2}});
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Es wurden Zahlungen storniert")));
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt, 0);
    vx::test::deleteAllRows(*dm, {dm->TZahlungen});
    zahlungJanuar();

    antwort.reset();
    befehle->FibuExport1Click(OPArt::Forderung);
    EXPECT_EQ(gefragt, 1);
    antwort = {{QDate(2025, 1, 31), false}};
    const QString frage = QStringLiteral(
        "Alle Zahlungseingänge des Mandanten\rMuster && Co\rbis 31.01.2025 exportieren?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TZahlungen, 900, "FiBuExport"), 0);

    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral(
                            "^1 Buchungssätze exportiert\\.\rDatei: .*/Z_2025_250131\\.1$")));
    befehle->FibuExport1Click(OPArt::Forderung);
    dialogs.verifyAllUsed();
    EXPECT_EQ(feld(*dm->TZahlungen, 900, "FiBuExport"), 1);
    EXPECT_EQ(befehle->FibuBisDatum(), QDate(2025, 1, 31));
}

}  // namespace
}  // namespace fibu_befehle_test
