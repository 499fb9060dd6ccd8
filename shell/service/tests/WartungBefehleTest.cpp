#include "shell/service/forms/WartungBefehle.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/service/tests/BefehleFixture.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const char* const kBefehle[] = {
    "MatchcodeaufBelegenanpassen1",    "MahnstatusbeiLiefersperresetzen1",
    "AlleVerbindlichkeitenerledigen1", "FibuErledigungbisJahr1",
    "BelegfelderinPositionensetzen1",  "Lieferantenimportieren1"};

const QString kFrage = QStringLiteral(
    "Datenkorrektur: OP-Buchung\nAlle Verbuchungen von Zahlungen neu summieren und "
    "vergleichen.\nJetzt durchführen?");

class WartungBefehleTest : public vx::test::BefehleFixture {
protected:
    WartungBefehleTest() {
        dm->Mandant.ID = 1;
        vx::shell::registerWartungBefehle(
            vx::ui::catalogue(), [this] { return dm.get(); }, &runner);
    }
    ~WartungBefehleTest() override {
        for (const char* n : kBefehle)
            vx::ui::catalogue().removeCommand(QString::fromUtf8(n));
    }
    // A payment of 100 with `frei` left and allocations of `verbucht`.
    void zahlung(int id, int belegId, double frei, double verbucht) {
        vx::test::addPlain(*dm->TZahlungen, {{"ID", id},
                                             {"OPArt", "O"},
                                             {"BelegID", belegId},
                                             {"Betrag", 100.0},
                                             {"BetragFrei", frei}});
        vx::test::addPlain(*dm->TZahlungBuchungen,
                           {{"ZahlungID", id}, {"OffenePostenID", belegId}, {"Betrag", verbucht}});
    }
    double frei(int id) {
        vx::db::Table& z = *dm->TZahlungen;
        z.refresh();
        EXPECT_TRUE(z.locate(QStringLiteral("ID"), {id}));
        return z.fieldByName(QStringLiteral("BetragFrei")).asFloat();
    }
};

}  // namespace

// A difference of exactly 0.009 is no difference; 0.0091 is one, named by its open item.
TEST_F(WartungBefehleTest, PaymentsAreRebookedWhereTheirRestIsOffByMoreThan0009) {
    zahlung(1, 501, 10.0, 89.991);   // 100 - 10 - 89.991 = 0.009: not reported
    zahlung(2, 502, 10.0, 89.9909);  // 0.0091: reported, rebooked
    zahlung(3, 503, 50.0, 30.0);     // 20: reported, kept
    vx::test::addPlain(*dm->TOffenePosten,
                       {{"ID", 7}, {"OPArt", "O"}, {"BelegID", 502}, {"MatchCode", "MUSTER"}});
    for (vx::db::Table* t : {dm->TZahlungen, dm->TZahlungBuchungen, dm->TOffenePosten})
        t->refresh();
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Differenz gefunden in OP 7 MUSTER\nZahlung: 100.00 frei 10.00\n"
                                  "Verbuchung: 89.99"),
                   DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Differenz gefunden in OP 0 ")),
                        DialogResult::No);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("2 Differenzen gefunden,\n1 Zahlungen neu gebucht.\nVelmarix muß "
                                  "neu gestartet werden!"));
    run("Lieferantenimportieren1");
    EXPECT_DOUBLE_EQ(frei(1), 10.0);
    EXPECT_NEAR(frei(2), 10.0091, 1e-9);
    EXPECT_DOUBLE_EQ(frei(3), 50.0);
    EXPECT_EQ(closes.closes, 1);
    EXPECT_FALSE(dm->bookingLock().held());
}

// Without the booking lock nothing is asked further, written or closed.
TEST_F(WartungBefehleTest, ARefusedLockWritesNothing) {
    zahlung(2, 502, 10.0, 80.0);
    dm->TZahlungen->refresh();
    dm->Mandant.ID = 8;  // no such client: no lock
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes);
    run("Lieferantenimportieren1");
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(frei(2), 10.0);
    EXPECT_EQ(closes.closes, 0);
}

// The job items report their counters only when the job ran to its end.
TEST_F(WartungBefehleTest, JobItemsReportTheirCounters) {
    bool fertig = true;
    for (const int code : {128, 68})
        ASSERT_EQ(registry.add(code, 11,
                               [&](vx::batch::JobContext& job) {
                                   job.state().Counter1 = 4;
                                   job.state().Counter2 = 5;
                                   job.state().Counter3 = 6;
                                   job.state().JobOk = fertig;
                               }),
                  vx::batch::ActionRegistry::Refusal::None);
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion prüft den Matchcode")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("4 Belege inkl. Positionen,\n5 Beleg-Zusatzadressen und\n6 "
                                  "Offene Posten/Verbindlichkeiten angepasst."));
    run("MatchcodeaufBelegenanpassen1");
    dialogs.expect(MessageKind::Information, QStringLiteral("4 Offene Posten überprüft."));
    run("MahnstatusbeiLiefersperresetzen1");
    dialogs.verifyAllUsed();
    fertig = false;
    run("MahnstatusbeiLiefersperresetzen1");
    EXPECT_TRUE(dialogs.shownTexts().size() == 3);
}

// The position check asks, then runs with its log list shown from the start.
TEST_F(WartungBefehleTest, PositionCheckShowsItsLogFromTheStart) {
    bool logSichtbar = false;
    addJob(135, 11, [&](vx::batch::JobContext& job) { logSichtbar = job.state().LogVisible; });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Diese Funktion prüft in sämtlichen Belegen, ob die Felder der "
                                  "Positionen mit denen des Beleges übereinstimmen!\nAusführen?"),
                   DialogResult::Yes);
    run("BelegfelderinPositionensetzen1");
    EXPECT_TRUE(logSichtbar);
}
