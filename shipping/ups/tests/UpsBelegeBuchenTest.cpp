/*
 * Runs the booking job through a real BatchRunner on the fixture's tables, while lambdas stand in
 * for finding, booking and mailing a document and record what the job asks for. The fixture seeds
 * documents and parcels, registers the job and installs the ports; a test scripts the expected
 * question, selects the action, executes it and compares the recorded calls with the final parcel
 * rows. The lambdas share the current record of TBelege: the booking port changes whichever
 * document the finding port located last.
 */
#include "shipping/ups/UpsBelegeBuchen.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/ups/TDatenModulUPS.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::ups::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// Client 1's unbooked parcels: one without a document, an invoice booked before, an order, a
// delivery note of ten days ago and two lost documents; one parcel of client 2.
class UpsBelegeBuchenTest : public vx::test::ClientFixture {
protected:
    UpsBelegeBuchenTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandUPS=1\n"),
          clock(QDate(2024, 3, 15)),
          modules(*dm),
          runner(registry, hooks) {
        hooks.employeeExists = [](int) { return true; };
        registered = RegisterUpsJobs(registry, [this] { return dm.get(); });
        // Invoice 4/1 already stands at status 9, order 2/5 and delivery note 3/7 at 1. Their
        // addresses are 100 plus the number, and only 3/7 names a contact.
        const struct {
            int gruppe, beleg, status;
            QDate datum;
        } belege[] = {{4, 1, 9, QDate(2024, 3, 1)},
                      {2, 5, 1, QDate(2024, 3, 2)},
                      {3, 7, 1, QDate(2024, 3, 5)}};
        for (const auto& b : belege)
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", b.gruppe},
                                              {"ID", b.beleg},
                                              {"AdresseID", 100 + b.beleg},
                                              {"AnprechpartnerID", b.beleg == 7 ? 77 : 0},
                                              {"Status", b.status},
                                              {"Belegdatum", b.datum}});
        dm->TBelege->refresh();
        TDatenModulUPS* ups = CheckDMUPS(modules);
        if (!ups)
            return;
        // "1Z-ANDERER" points to the same 4/1 as "1Z-RECHNUNG" but belongs to client 2, so it
        // shows whether the job keeps to the active client.
        const struct {
            const char* nummer;
            int mandant, gruppe, beleg;
        } pakete[] = {{"1Z-OHNE", 1, 0, 0},   {"1Z-RECHNUNG", 1, 4, 1}, {"1Z-AUFTRAG", 1, 2, 5},
                      {"1Z-LIEFER", 1, 3, 7}, {"1Z-WEG1", 1, 4, 98},    {"1Z-WEG2", 1, 4, 99},
                      {"1Z-ANDERER", 2, 4, 1}};
        for (const auto& p : pakete) {
            if (p.beleg > 0)
                vx::test::addPlain(ups->TUPSPakete, {{"Hauptkontrollnummer", p.nummer},
                                                     {"MandantID", p.mandant},
                                                     {"Datum", QDate(2024, 3, 14)},
                                                     {"BelegGruppeID", p.gruppe},
                                                     {"BelegID", p.beleg},
                                                     {"Status", 0}});
            else
                vx::test::addPlain(ups->TUPSPakete, {{"Hauptkontrollnummer", p.nummer},
                                                     {"MandantID", p.mandant},
                                                     {"Datum", QDate(2024, 3, 14)},
                                                     {"Status", 0}});
        }
        modules.FreeDM(core::OptionalModule::UPS);
        // The documents as the program books them: up to 7, then 9.
        ports.belegFinden = [this](int gruppe, int beleg) {
            return dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, beleg});
        };
        ports.belegBuchen = [this] {
            db::Table& b = *dm->TBelege;
            const int status = b.fieldByName("Status").asInteger();
            booked << QStringLiteral("%1/%2:%3")
                          .arg(b.fieldByName("GruppeID").asInteger())
                          .arg(b.fieldByName("ID").asInteger())
                          .arg(b.fieldByName("ValutaTage").asInteger());
            b.edit();
            // One call moves a document one stage, so going from 1 to 9 takes two calls: 1 to 7,
            // then 7 to 9.
            b.fieldByName("Status").setValue(status < 7 ? 7 : 9);
            b.post();
        };
        ports.versandMail = [this](int adresse, int kontakt, int gruppe, int beleg) {
            mailed << QStringLiteral("%1/%2 an %3/%4")
                          .arg(gruppe)
                          .arg(beleg)
                          .arg(adresse)
                          .arg(kontakt);
        };
        upsBuchungPorts() = ports;
    }
    // The ports are global and their lambdas capture this fixture; clearing them keeps a later
    // test from calling into a destroyed object.
    ~UpsBelegeBuchenTest() override { upsBuchungPorts() = {}; }

    // "number=status" of every parcel, in number order.
    QStringList parcels() {
        // Each entry continues with the parcel's address and contact: "1Z-LIEFER=1/107/77", or
        // "1Z-OHNE=1//" when both are empty. No client filter is set here, so client 2's parcel
        // appears as well.
        TDatenModulUPS* ups = CheckDMUPS(modules);
        QStringList out;
        db::Table& t = ups->TUPSPakete;
        t.setIndexName(QString());
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("Hauptkontrollnummer").asString() + u'=' +
                       t.fieldByName("Status").asString() + u'/' +
                       t.fieldByName("AdresseID").asString() + u'/' +
                       t.fieldByName("AnsprechpartnerID").asString();
        modules.FreeDM(core::OptionalModule::UPS);
        out.sort();
        return out;
    }

    core::FixedClock clock;
    core::OptionalModules modules;
    // Registry and hooks stand before the runner because members are built in declaration order
    // and the runner is constructed from both.
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    batch::BatchRunner runner;
    UpsBuchungPorts ports;
    QStringList booked, mailed;
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the outcome is kept for the
    // tests to assert first.
    bool registered = false;
};

TEST_F(UpsBelegeBuchenTest, EachUnbookedParcelHasItsDocumentBookedAndIsMarked) {
    ASSERT_TRUE(registered);
    // The first lost document is asked about; No keeps the second one quiet.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Rechnung Nummer 98 nicht gefunden!\rNicht gefundene Belege "
                                  "weiter melden?"),
                   DialogResult::No);
    ASSERT_TRUE(runner.SetAktion(qint16(kUpsBelegeBuchenJob)));
    runner.Execute();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner.state().JobOk);
    EXPECT_EQ(runner.state().Counter1, 1) << "the delivery note";
    EXPECT_EQ(runner.state().Counter2, 1) << "the invoice booked before";
    // The delivery note got its value date and was booked up to 9; invoice and order were not.
    EXPECT_EQ(booked, QStringList({"3/7:10", "3/7:10"}));
    // In the status order: by group and number.
    EXPECT_EQ(mailed, QStringList({"2/5 an 105/0", "3/7 an 107/77", "4/1 an 101/0"}));
    // Status 1 goes to the parcels with a found document and to the one without any; the lost
    // documents leave theirs at 0. A marked parcel also takes over its document's address and
    // contact, where contact 0 ends up empty.
    EXPECT_EQ(parcels(),
              QStringList({"1Z-ANDERER=0//", "1Z-AUFTRAG=1/105/", "1Z-LIEFER=1/107/77",
                           "1Z-OHNE=1//", "1Z-RECHNUNG=1/101/", "1Z-WEG1=0//", "1Z-WEG2=0//"}));
}

// An abort while a found document is booked leaves its parcel unbooked and ends the run there:
// the later parcels are not handled, and the abort stays.
TEST_F(UpsBelegeBuchenTest, AnAbortWhileADocumentIsBookedEndsTheRunAfterItsParcel) {
    ASSERT_TRUE(registered);
    const auto buchen = ports.belegBuchen;
    // The wrapper calls the copy taken above; reading ports.belegBuchen inside it could reach the
    // wrapper itself and recurse. The abort follows the booking, so the document has reached 7
    // when the job regains control.
    ports.belegBuchen = [this, buchen] {
        buchen();
        runner.Abort();
    };
    upsBuchungPorts() = ports;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?"), DialogResult::Yes);
    ASSERT_TRUE(runner.SetAktion(qint16(kUpsBelegeBuchenJob)));
    runner.Execute();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_EQ(runner.state().Counter1, 0);
    EXPECT_EQ(booked, QStringList{"3/7:10"}) << "booked once, not again after the abort";
    EXPECT_EQ(mailed, QStringList{"2/5 an 105/0"});
    // The parcels handled before 3/7 keep their mark; "1Z-RECHNUNG" comes later in the order and
    // stays at 0.
    EXPECT_EQ(parcels(),
              QStringList({"1Z-ANDERER=0//", "1Z-AUFTRAG=1/105/", "1Z-LIEFER=0//", "1Z-OHNE=1//",
                           "1Z-RECHNUNG=0//", "1Z-WEG1=0//", "1Z-WEG2=0//"}));
}

}  // namespace
}  // namespace vx::shipping::ups::test
