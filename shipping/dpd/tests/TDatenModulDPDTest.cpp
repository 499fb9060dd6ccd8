/*
 * Saves parcels through the DPD module and watches the numbers they draw from their sender's
 * range. Posting a parcel draws the number and moves the sender on, so both must be stored
 * together or not at all: the tests break the save at different points and then look at the
 * sender, the parcel count and whether a transaction is still open. Two tests start a second
 * process to compete for the same sender. The sender is refreshed before its fields are checked,
 * because the draw changes the stored row.
 */
#include "shipping/dpd/TDatenModulDPD.h"

#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/RoutingImport.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"

#include <set>

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

const QDate kToday(2026, 5, 4);

// The DPD module as the program makes it, with one sender of three numbers.
class DpdModuleTest : public vx::test::ClientFixture {
protected:
    // Without the module the constructor stops early and `dpd` stays null, which is why each test
    // that uses it asserts it first.
    DpdModuleTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"),
          clock(kToday),
          modules(*dm) {
        dpd = CheckDMDPD(modules);
        if (!dpd)
            return;
        // Counts the waits between draw attempts instead of sleeping, so a test can tell how often
        // a draw was retried.
        dpd->pause = [this] { ++pauses; };
        add(dpd->TDPDMandanten, {{"IDa", "S1"},
                                 {"Bezeichnung", "Versand Nord"},
                                 {"GeoPostDepotNumber", "0168"},
                                 {"PaketNummerVon", "0001"},
                                 {"PaketNummerBis", "0003"}});
    }
    // Saves a new parcel of the current sender; its number, or empty when the save was given up.
    QString savePaket(double gewicht = 0) {
        db::Table& p = dpd->TDPDPakete;
        p.append();
        // Left at 0, the weight field is not touched at all.
        if (gewicht > 0)
            p.fieldByName("Gewicht").setValue(gewicht);
        try {
            p.post();
        } catch (const db::Aborted&) {
            // The refused parcel is still in insert mode and has to be dropped before the next
            // append.
            p.cancel();
            return {};
        }
        return p.fieldByName("PaketNummer").asString();
    }
    int parcels() { return rowsOf(dpd->TDPDPakete, "DPDMandantIDa", QStringLiteral("S1")); }

    core::FixedClock clock;
    core::OptionalModules modules;
    TDatenModulDPD* dpd = nullptr;
    int pauses = 0;
};

TEST_F(DpdModuleTest, ParcelsAreNumberedFromTheirSendersRange) {
    ASSERT_TRUE(dpd);
    EXPECT_EQ(savePaket(1.23456), QStringLiteral("0001"));
    db::Table& p = dpd->TDPDPakete;
    EXPECT_EQ(p.fieldByName("DPDMandantIDa").asString(), QStringLiteral("S1"));
    EXPECT_EQ(p.fieldByName("Status").asInteger(), 0);
    EXPECT_EQ(p.fieldByName("Datum").asDate(), kToday);
    EXPECT_EQ(p.fieldByName("PaketAnzahl").asInteger(), 1);
    EXPECT_EQ(p.fieldByName("Paket").asInteger(), 1);
    EXPECT_EQ(p.fieldByName("Absender").asInteger(), 1);
    // The weight given as 1.23456 is stored with two decimals.
    EXPECT_DOUBLE_EQ(p.fieldByName("Gewicht").asFloat(), 1.23);
    EXPECT_EQ(p.fieldByName("StatusText").asString(), QStringLiteral("erfasst/storniert"));
    EXPECT_EQ(savePaket(), QStringLiteral("0002"));
    EXPECT_EQ(savePaket(), QStringLiteral("0003"));
    dpd->TDPDMandanten.refresh();
    // The mark of a used-up range: no next number, but a day on which the pass began.
    EXPECT_TRUE(dpd->TDPDMandanten.fieldByName("PaketNummerNext").asString().isEmpty());
    EXPECT_EQ(dpd->TDPDMandanten.fieldByName("PaketNummerStart").asDate(), kToday);

    // Used up within the pass: the reason is shown and the parcel is not saved.
    dialogs.expect(MessageKind::Error, RangeUsedUpText(kToday));
    EXPECT_TRUE(savePaket().isEmpty());
    dialogs.verifyAllUsed();
    EXPECT_EQ(parcels(), 3);
    // A used-up range is refused at once; only a draw that might still succeed is worth waiting
    // for.
    EXPECT_EQ(pauses, 0);

    // After the pass the range begins again.
    clock.set(QDateTime(kToday.addDays(kRangePassDays + 1), QTime(9, 0)));
    EXPECT_EQ(savePaket(), QStringLiteral("0001"));
    EXPECT_EQ(parcels(), 4);
}

TEST_F(DpdModuleTest, StatusTextsAndTheVersionInUse) {
    const struct {
        int status;
        const char* text;
    } cases[] = {
        {-1, "importiert"}, {0, "erfasst/storniert"}, {1, "gedruckt"}, {2, "- undefiniert -"}};
    for (const auto& c : cases)
        EXPECT_EQ(PaketStatusText(c.status), QString::fromUtf8(c.text));

    ASSERT_TRUE(dpd);
    EXPECT_TRUE(dpd->TabellenVersion.isEmpty());
    ASSERT_TRUE(
        WriteDPDIni(dm->programDir(), {QStringLiteral("20260301"), QStringLiteral("20260601")}));
    // DPD.ini is read when the module is made, so it must be freed and made again to see the new
    // version. The old pointer is invalid from here on, hence the new assignment.
    modules.FreeDM(core::OptionalModule::DPD);
    dpd = CheckDMDPD(modules);
    ASSERT_TRUE(dpd);
    EXPECT_EQ(dpd->TabellenVersion, QStringLiteral("20260301"));
    EXPECT_EQ(dpd->TabellenAblauf, QStringLiteral("20260601"));
    // A depot set on the module is copied into the next parcel saved, along with the table
    // version.
    dpd->RoutingDDepot = QStringLiteral("0201");
    EXPECT_EQ(savePaket(), QStringLiteral("0001"));
    dpd->TDPDPakete.refresh();
    EXPECT_EQ(dpd->TDPDPakete.fieldByName("DDepot").asString(), QStringLiteral("0201"));
    EXPECT_EQ(dpd->TDPDPakete.fieldByName("TableVersion").asString(), QStringLiteral("20260301"));
}

TEST_F(DpdModuleTest, AnUnknownSenderGivesNoNumber) {
    ASSERT_TRUE(dpd);
    db::Table& p = dpd->TDPDPakete;
    p.append();
    // A sender set on the parcel beforehand is used instead of the current one; S9 does not exist,
    // so there is no range to draw from.
    p.fieldByName("DPDMandantIDa").setValue(QStringLiteral("S9"));
    dialogs.expect(MessageKind::Error, NumberLoadFailedText());
    EXPECT_THROW(p.post(), db::Aborted);
    dialogs.verifyAllUsed();
    p.cancel();
    EXPECT_EQ(rowsOf(p, "DPDMandantIDa", QStringLiteral("S9")), 0);
}

TEST_F(DpdModuleTest, ANextNumberSetByHandIsDrawnBeforeAnyPassBegan) {
    ASSERT_TRUE(dpd);
    db::Table& s = dpd->TDPDMandanten;
    s.first();
    s.edit();
    s.fieldByName("PaketNummerNext").setValue(QStringLiteral("0002"));
    s.post();
    EXPECT_EQ(savePaket(), QStringLiteral("0002"));
    s.refresh();
    EXPECT_EQ(s.fieldByName("PaketNummerNext").asString(), QStringLiteral("0003"));
    // Going on from a number set by hand does not begin a pass, so the start day stays empty.
    EXPECT_TRUE(s.fieldByName("PaketNummerStart").isNull());
}

TEST_F(DpdModuleTest, AParcelWhoseWriteFailsGivesItsNumberBack) {
    ASSERT_TRUE(dpd);
    vx::test::SchreibFehler fehler(*dm, {&dpd->TDPDPakete});
    // The first write to the parcel table fails, after the number was drawn from the sender.
    fehler.arm(1);
    db::Table& p = dpd->TDPDPakete;
    p.append();
    // Unlike a refusal, a failed write reaches the caller as DbError. The parcel stays in insert
    // mode, so it can be posted again below without a new append.
    EXPECT_THROW(p.post(), db::DbError);
    EXPECT_TRUE(fehler.fired());
    // The sender is as before the draw, the parcel holds no number the range gave away.
    EXPECT_TRUE(p.fieldByName("PaketNummer").asString().isEmpty());
    db::Table& s = dpd->TDPDMandanten;
    s.refresh();
    EXPECT_TRUE(s.fieldByName("PaketNummerNext").isNull());
    EXPECT_TRUE(s.fieldByName("PaketNummerStart").isNull());
    EXPECT_FALSE(dm->database()->inTransaction());

    // Saved again, the parcel takes the same number; the next one follows.
    fehler.arm(0);
    // Failure switched off, the same record draws anew and gets 0001, since the first draw was
    // undone.
    p.post();
    EXPECT_EQ(p.fieldByName("PaketNummer").asString(), QStringLiteral("0001"));
    EXPECT_EQ(savePaket(), QStringLiteral("0002"));
    EXPECT_EQ(parcels(), 2);
}

// A rule after the draw refuses the save: given up, the number goes back and the store is free;
// saved after all, the parcel keeps the number it drew.
TEST_F(DpdModuleTest, ASaveRefusedAfterItsDrawHoldsNoNumberItDidNotKeep) {
    ASSERT_TRUE(dpd);
    db::Table& p = dpd->TDPDPakete;
    bool refuse = true;
    // Added in the After phase so that it runs once the number is drawn; it reads `refuse` by
    // reference, which lets the test switch it off later.
    p.beforePost.add(QStringLiteral("test.refuse"), db::RulePhase::After, [&](db::Table&) {
        if (refuse)
            throw db::Aborted();
    });
    p.append();
    EXPECT_THROW(p.post(), db::Aborted);
    p.cancel();
    EXPECT_FALSE(dm->database()->inTransaction());
    db::Table& s = dpd->TDPDMandanten;
    s.refresh();
    EXPECT_TRUE(s.fieldByName("PaketNummerNext").isNull());

    p.append();
    EXPECT_THROW(p.post(), db::Aborted);
    refuse = false;
    // The same record is posted twice without a cancel between. It ends with 0001 and the next
    // parcel gets 0002, so the second post used up no further number.
    p.post();
    EXPECT_EQ(p.fieldByName("PaketNummer").asString(), QStringLiteral("0001"));
    EXPECT_FALSE(dm->database()->inTransaction());
    EXPECT_EQ(savePaket(), QStringLiteral("0002"));
    EXPECT_EQ(parcels(), 2);
    // The rule refers to a local variable of this test, so it must not outlive it on the table.
    p.beforePost.remove(QStringLiteral("test.refuse"));
}

// Another workstation holding the sender: every save is refused after its tries, nothing is
// stored and the store is left free; once it lets go the range goes on where it was.
TEST_F(DpdModuleTest, ASenderHeldByAnotherWorkstationGivesNoNumber) {
    ASSERT_TRUE(dpd);
    vx::test::ChildProcesses probes;
    vx::test::ChildProcess& holder =
        probes.start(QStringLiteral(VX_PAKETNUMMER_PROBE), {"hold", program.path(), "S1"});
    // Waiting for this line makes sure the sender is held before the first save is tried.
    ASSERT_EQ(holder.nextLine(), QStringLiteral("held"));
    constexpr int kSaves = 6;
    for (int i = 0; i < kSaves; ++i)
        dialogs.expect(MessageKind::Error, NumberLoadFailedText());
    for (int i = 0; i < kSaves; ++i) {
        EXPECT_TRUE(savePaket().isEmpty());
        EXPECT_FALSE(dm->database()->inTransaction());
    }
    dialogs.verifyAllUsed();
    // Between kDrawTries attempts lie kDrawTries - 1 waits, and each of the six saves goes through
    // all of them.
    EXPECT_EQ(pauses, kSaves * (kDrawTries - 1));
    EXPECT_EQ(parcels(), 0);
    // The end of its input makes the probe cancel its edit. Its output is then read to the end
    // before the next save, so that the sender is free by then.
    holder.process().closeWriteChannel();
    holder.finishLines();
    EXPECT_EQ(savePaket(), QStringLiteral("0001"));
}

TEST_F(DpdModuleTest, TwoWorkstationsDrawDistinctNumbers) {
    ASSERT_TRUE(dpd);
    add(dpd->TDPDMandanten, {{"IDa", "S2"},
                             {"Bezeichnung", "Versand Süd"},
                             {"GeoPostDepotNumber", "0168"},
                             {"PaketNummerVon", "0001"},
                             {"PaketNummerBis", "0999"}});
    constexpr int kEach = 50;
    vx::test::ChildProcesses probes;
    // Both processes are started before the output of either is read, so that their draws can
    // overlap.
    std::vector<vx::test::ChildProcess*> drawing;
    for (int i = 0; i < 2; ++i)
        drawing.push_back(&probes.start(QStringLiteral(VX_PAKETNUMMER_PROBE),
                                        {"draw", program.path(), "S2", QString::number(kEach)}));
    // A multiset keeps duplicates; a plain set would hide a number drawn twice.
    std::multiset<QString> numbers;
    for (vx::test::ChildProcess* p : drawing) {
        for (const QString& line : p->finishLines()) {
            if (line.size() == 4)
                numbers.insert(line);
        }
    }
    ASSERT_EQ(int(numbers.size()), 2 * kEach);
    int expected = 1;
    // In sorted order the numbers must run from 0001 to 0100, so a gap and a duplicate both show
    // up.
    for (const QString& n : numbers)
        EXPECT_EQ(n, QStringLiteral("%1").arg(expected++, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(rowsOf(dpd->TDPDPakete, "DPDMandantIDa", QStringLiteral("S2")), 2 * kEach);
    db::Table& s = dpd->TDPDMandanten;
    s.refresh();
    ASSERT_TRUE(s.findKey({QStringLiteral("S2")}));
    // 100 numbers were drawn by the two processes, so the next is 0101.
    EXPECT_EQ(s.fieldByName("PaketNummerNext").asString(), QStringLiteral("0101"));
}

}  // namespace
}  // namespace vx::shipping::dpd::test
