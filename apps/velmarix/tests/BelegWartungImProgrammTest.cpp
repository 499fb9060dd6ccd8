// The document maintenance jobs in the program: "Wartung" > "Belege" > "Baugruppen der
// Belegpositionen prüfen" runs the assemblies check and reports what it added; the customer
// turnover booking offers the number gap search first; "Wartung" > "Adressen" > "Matchcode auf
// Belegen anpassen" carries the current address's match code and reports its three counts;
// "Service" > "Geburtstagsverweise prüfen" > "&Intensiv" empties and refills the birthday list.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QScopeGuard>
#include <vector>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Each test seeds tables, queues the message boxes it expects, starts a menu command by its
// catalogue name and checks that the queued answers were used up. Results are then read from the
// tables or from the batch runner's log. The fixture assembles the client first and then installs
// the runner hooks and windows, so that jobs started by a command run to their end within the
// call. Expectations must therefore be queued before the command is run.
class BelegWartungImProgrammTest : public vx::test::ClientFixture {
protected:
    BelegWartungImProgrammTest() : client(*dm) {
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::test::runJobsToTheirEnd(windows);
    }
    ~BelegWartungImProgrammTest() override { vx::test::endProgramWindows(); }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(BelegWartungImProgrammTest, TheMaintenanceCommandAddsTheMissingElements) {
    addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
    // S is the assembly and E1 and E2 are its elements; the TBaugruppen rows below tie them
    // together, with one of each per S.
    for (const auto& [ida, typ] : {std::pair{"S", 5}, std::pair{"E1", 2}, std::pair{"E2", 2}})
        addPlain(*dm->TArtikel, {{"IDa", ida},
                                 {"ArtikelTyp", typ},
                                 {"Bezeichnung", ida},
                                 {"MwStSatzID", 1},
                                 {"WaehrungIDa", "EUR"}});
    for (const auto& [nr, ida] : {std::pair{1, "E1"}, std::pair{2, "E2"}})
        addPlain(*dm->TBaugruppen,
                 {{"ArtikelIDa", "S"}, {"Position", nr}, {"UnterArtikelIDa", ida}, {"Menge", 1.0}});
    const QDate datum(2026, 4, 1);
    addPlain(*dm->TBelege, {{"GruppeID", 3},
                            {"ID", 1},
                            {"ArtID", 3},
                            {"Status", 1},
                            {"AdresseID", 1000},
                            {"WaehrungIDa", "EUR"},
                            {"Belegdatum", datum},
                            {"LetzteID", 1},
                            {"Barcode", 1},
                            {"Positionen", 1}});
    // Only the assembly's own line exists, without ID2 and without lines for E1 and E2. These two
    // absent lines are what the job has to add, hence the count of 2 in its report.
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"Barcode", 1},
                                     {"ArtikelIDa", "S"},
                                     {"ArtikelTyp", 5},
                                     {"Menge", 2.0},
                                     {"MwStSatzID", 1},
                                     {"Belegdatum", datum}});
    dm->TBelege->refresh();
    dm->TBelegPositionen->refresh();
    // The pattern is anchored at the start and pins only the opening words of the question; the
    // report after it is compared in full.
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Dieser Menüpunkt darf nur")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("2 Baugruppe ergänzt\nVelmarix muß beendet werden, um die "
                                  "Änderung abzuschließen!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("BaugruppenderBelegpositionenprfen1")));
    dialogs.verifyAllUsed();

    // A second table object on the same folder and name has its own cursor, so the stored rows are
    // read without depending on the position or state of the data module's table.
    vx::db::Table p(*dm->database());
    p.setFolder(dm->TBelegPositionen->folder());
    p.setTableName(dm->TBelegPositionen->tableName());
    p.open();
    QStringList rows;
    // Each row becomes "ID.ID2 article". The assembly's line has no ID2 and so gives "1. S", while
    // the added elements share its ID and count up in ID2: "1.1 E1" and "1.2 E2".
    for (p.first(); !p.eof(); p.next())
        rows << p.fieldByName(QStringLiteral("ID")).asString() + u'.' +
                    p.fieldByName(QStringLiteral("ID2")).asString() + u' ' +
                    p.fieldByName(QStringLiteral("ArtikelIDa")).asString();
    EXPECT_EQ(rows, (QStringList{"1. S", "1.1 E1", "1.2 E2"}));
}

TEST_F(BelegWartungImProgrammTest, TheIntensiveBirthdayCheckRefillsTheList) {
    addPlain(*dm->TAdressen, {{"ID", 1000},
                              {"Name1", "Berger"},
                              {"Geburtstag", QDate(1970, 3, 15)},
                              {"GeburtstagMelden", true}});
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Einträge in Geburtstags-Datenbank neu eintragen?"),
                   DialogResult::Yes);
    // No birthday entry was seeded, so emptying the list deletes 0; the one address with a
    // birthday and GeburtstagMelden set then gives 1 entry on refilling.
    dialogs.expect(MessageKind::Information, QStringLiteral("0 gelöscht!"));
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Geburtstagsverweise korrigiert!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Intensiv1")));
    dialogs.verifyAllUsed();
    // A second, simple check finds the list in line.
    dialogs.expect(MessageKind::Information, QStringLiteral("0 Geburtstagsverweise korrigiert!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Einfach1")));
    dialogs.verifyAllUsed();
    // The check may rewrite the birthday list but not the addresses: address 1000 must still be
    // there exactly once.
    EXPECT_EQ(rowsOf(*dm->TAdressen, "ID", 1000), 1);
}

TEST_F(BelegWartungImProgrammTest, TheTurnoverBookingSearchesTheNumberGapsFirst) {
    // Two invoices in the same year with the numbers 100 and 103 leave 101 and 102 as the gap to
    // be found.
    for (const int id : {100, 103})
        addPlain(*dm->TBelege,
                 {{"GruppeID", 4}, {"ID", id}, {"ArtID", 4}, {"Belegdatum", QDate(2026, 2, 1)}});
    // The period dialog is set through a free function and outlives the test. The guard clears it
    // on every way out, also when a failed ASSERT returns early.
    const auto danach = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    vx::ui::setPeriodDialog([](const vx::ui::PeriodRequest&) {
        return std::optional<vx::ui::Period>(vx::ui::Period{2026, 0, 0, {}, {}});
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Vor dem Buchen der Umsätze sollten Sie nach Lücken im "
                                  "Nummernkreis suchen.\nJetzt durchführen?"),
                   DialogResult::Yes);
    // No ends the command before the booking; the test is about the search that runs ahead of it.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Jetzt Umsätze für 2026 neu buchen?"),
                   DialogResult::No);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("KundenUmstze1")));
    dialogs.verifyAllUsed();
    // The runner closes its log with its own end lines.
    EXPECT_EQ(vx::batch::runner().logLines().mid(0, 3),
              (QStringList{"Rechnungsnummern von 100 bis 103",
                           "fehlende Rechnungsnummern:", "101 - 102"}));
}

TEST_F(BelegWartungImProgrammTest, TheNumberCheckAsksOneBusinessYearAfterAnother) {
    for (const int id : {100, 103})
        addPlain(*dm->TBelege,
                 {{"GruppeID", 4}, {"ID", id}, {"ArtID", 4}, {"Belegdatum", QDate(2026, 2, 1)}});
    const QString befehl = QStringLiteral("InRechnungsGutschriftnummernnachLckensuchen1");
    const auto danach = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    // The years answered in turn, 0 cancelling; the captions and preset years asked with.
    std::vector<int> antworten;
    QStringList gefragt;
    // The handler refers to local variables of this test, so it must not stay installed after the
    // test; the guard above removes it.
    vx::ui::setPeriodDialog([&](const vx::ui::PeriodRequest& r) {
        // A request without a preset year would be recorded as -1, which keeps it apart from any
        // real year.
        gefragt << r.caption + u'|' + QString::number(r.year.value_or(-1));
        // Once the answers are used up the handler returns 0, which becomes nullopt and cancels.
        // With {2025, 2026} the third question is thus cancelled, which ends the command's
        // repeated asking.
        const int jahr = antworten.empty() ? 0 : antworten.front();
        if (!antworten.empty())
            antworten.erase(antworten.begin());
        return jahr > 0 ? std::optional<vx::ui::Period>(vx::ui::Period{jahr, 0, 0, {}, {}})
                        : std::nullopt;
    });
    // The runner is reached through a free function and its state may carry a year from an earlier
    // job. With 0 the first preset comes from the clock instead, here 2027.
    vx::batch::runner().state().JobYear = 0;
    const vx::core::FixedClock heute(QDate(2027, 3, 10));

    // Cancelled at once: no job runs, nothing is reported.
    ASSERT_TRUE(vx::ui::catalogue().run(befehl));
    dialogs.verifyAllUsed();
    EXPECT_EQ(gefragt, QStringList{QStringLiteral(" Belegnummern-Check|2027")});
    // Cancelling leaves JobYear at 0, so the second run below starts again with 2027 as its
    // preset.
    EXPECT_EQ(vx::batch::runner().state().JobYear, 0);

    // A year without invoices is reported, the next is checked, then the dialog is cancelled;
    // each question shows the year chosen last.
    gefragt.clear();
    // 2025 has no invoices and leads to the message; 2026 holds numbers 100 and 103 and leads to
    // the gap log.
    antworten = {2025, 2026};
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Keine Rechnung oder Gutschrift im Zeitraum gefunden."));
    ASSERT_TRUE(vx::ui::catalogue().run(befehl));
    dialogs.verifyAllUsed();
    // The preset lags one answer behind: 2027 is offered and 2025 chosen, 2025 is offered and 2026
    // chosen, then 2026 is offered and the dialog cancelled.
    EXPECT_EQ(gefragt, (QStringList{" Belegnummern-Check|2027", " Belegnummern-Check|2025",
                                    " Belegnummern-Check|2026"}));
    // The cancelled third question starts no further job, so the log still holds the result for
    // 2026.
    EXPECT_EQ(vx::batch::runner().logLines().mid(0, 3),
              (QStringList{"Rechnungsnummern von 100 bis 103",
                           "fehlende Rechnungsnummern:", "101 - 102"}));
}

TEST_F(BelegWartungImProgrammTest, TheMatchCodeCommandReportsItsThreeCounts) {
    addPlain(*dm->TAdressen, {{"ID", 5000}, {"MatchCode", "NEU"}});
    // The document carries ALT and the open item below X, while their address has NEU. Both differ
    // from the address, so each must be counted as changed.
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"Typ", 1},
                            {"AdresseID", 5000},
                            {"MatchCode", "ALT"}});
    addPlain(*dm->TOffenePosten,
             {{"ID", 1}, {"OPArt", "V"}, {"AdresseID", 5000}, {"MatchCode", "X"}});
    dm->TAdressen->refresh();
    // The command takes the current address, so the cursor has to be on 5000 when it starts.
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {5000}));
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion prüft den Matchcode")),
                        DialogResult::Yes);
    // One document and one open item were seeded but no additional document address, which gives
    // the counts 1, 0 and 1.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Belege inkl. Positionen,\n0 Beleg-Zusatzadressen und\n1 "
                                  "Offene Posten/Verbindlichkeiten angepasst."));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MatchcodeaufBelegenanpassen1")));
    dialogs.verifyAllUsed();
}

}  // namespace
