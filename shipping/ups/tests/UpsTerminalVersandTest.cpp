/*
 * Checks the capture of a UPS shipment at the terminal, first its helper functions for texts,
 * weight and address, then CaptureUPSVersand as a whole. For the latter the fixture stores an
 * Austrian address with a delivery note and hooks a lambda into upsVersandPorts in place of the
 * shipment dialog. The lambda records the values it is offered and returns or throws as the test's
 * flags say. FakeTerminal records what happens to the timer, the busy flag and the import
 * countdown, so the tests can see whether the terminal is set going again after success, refusal
 * and failure.
 */
#include "shipping/ups/UpsTerminalVersand.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <stdexcept>

namespace vx::shipping::ups::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The terminal as the capture sees it: a running timer, not busy; Austria is "A".
class FakeTerminal : public TerminalPort {
public:
    bool timerAktiv() const override { return timer; }
    void setTimerAktiv(bool on) override { timer = on; }
    bool busy() const override { return busyNow; }
    void setBusy(bool on) override { busyNow = on; }
    // Records the delay and starts nothing; a countdown still at 0 tells the tests that no import
    // was requested.
    void startReturnImportCountdown(int ms) override { countdown = ms; }
    bool adressInfoPruefen(int adresseId) override {
        // The id is recorded before the answer, so a refused address appears in the list too.
        checked << adresseId;
        return infoPasses;
    }
    QString ownLandIDa() const override { return QStringLiteral("D"); }
    QString landISOCode(const QString& landIDa) const override {
        // Every country but "A" maps to "DE", which covers the home country "D" as well.
        return landIDa == QLatin1String("A") ? QStringLiteral("AT") : QStringLiteral("DE");
    }

    bool timer = true, busyNow = false, infoPasses = true;
    int countdown = 0;
    QList<int> checked;
};

TEST(UpsTerminalVersand, TheQuestionTheWeightAndTheAddressBlock) {
    const QDateTime last(QDate(2024, 3, 5), QTime(9, 30));
    // No earlier shipment gives an empty text, meaning there is nothing to ask. One shipment has a
    // wording of its own without a count; from two on the count appears with the time of the
    // latest. The hour is written without a leading zero, day and month with one.
    EXPECT_TRUE(UpsEarlierShipmentsQuestion(0, last).isEmpty());
    EXPECT_EQ(UpsEarlierShipmentsQuestion(1, last),
              QStringLiteral("Für diesen Beleg wurde bereits am 05.03.2024 um 9:30 Uhr ein "
                             "Versand erfasst.\rWeiteren Versand erfassen?"));
    EXPECT_EQ(UpsEarlierShipmentsQuestion(2, last),
              QStringLiteral("Für diesen Beleg wurde bereits 2 Mal ein Versand erfasst, zuletzt "
                             "am 05.03.2024 um 9:30 Uhr.\rWeiteren Versand erfassen?"));
    // The weight goes up to the next whole kilogram: 2.5 becomes 3 and 0.01 becomes 1, while 2.0
    // and 0.0 stay as they are.
    for (const auto& [kg, text] : {std::pair{2.5, "3"}, {2.0, "2"}, {0.0, "0"}, {0.01, "1"}})
        EXPECT_EQ(UpsDocumentWeight(kg), QLatin1String(text)) << kg;
    const struct {
        const char *zeile6, *plz, *ort;
    } splits[] = {{"  12345  Berlin Mitte", "12345", "Berlin Mitte"},
                  {"80331 München", "80331", "München"},
                  {"1010", "1010", ""},
                  {"", "", ""}};
    for (const auto& c : splits) {
        const auto [plz, ort] = SplitZeile6(QString::fromUtf8(c.zeile6));
        EXPECT_EQ(plz, QString::fromUtf8(c.plz)) << c.zeile6;
        EXPECT_EQ(ort, QString::fromUtf8(c.ort)) << c.zeile6;
    }
    UpsAddressBlock b;
    b.adresseId = 1001;
    b.zeile2 = QStringLiteral("Beispiel AG");
    b.zeile3 = QStringLiteral("Frau Maier");
    b.zeile4 = QStringLiteral("Ring 5");
    b.zeile6 = QStringLiteral("1010 Wien");
    // Marks the third line as the contact, so "Frau Maier" goes to zHd and "Ring 5" remains as the
    // street.
    b.ansprechpartnerZeile = 3;
    const UpsShipment plain = UpsRecipientOfBlock(b, false);
    EXPECT_EQ(plain.kundenNr, QStringLiteral("1001"));
    EXPECT_EQ(plain.name, QStringLiteral("Beispiel AG"));
    EXPECT_EQ(plain.zHd, QStringLiteral("Frau Maier"));
    EXPECT_EQ(plain.adresse1, QStringLiteral("Ring 5"));
    EXPECT_TRUE(plain.adresse3.isEmpty());
    EXPECT_EQ(plain.plz + u'|' + plain.stadt, QStringLiteral("1010|Wien"));
    // The street on the third line: the last filled line moves there.
    const UpsShipment street = UpsRecipientOfBlock(b, true);
    EXPECT_TRUE(street.adresse1.isEmpty());
    EXPECT_EQ(street.adresse3, QStringLiteral("Ring 5"));
}

// The delivery note 3/4711 of address 1001 in Austria, shipped at the terminal.
class UpsTerminalCaptureTest : public vx::test::ClientFixture {
protected:
    UpsTerminalCaptureTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandUPS=1\n") {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001},
                                            {"Name1", "Beispiel AG"},
                                            {"LandIDa", "A"},
                                            {"EMail", "info@beispiel.at"}});
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 3},
                                          {"ID", 4711},
                                          {"AdresseID", 1001},
                                          {"Zeile2", "Beispiel AG"},
                                          {"Zeile3", "Ring 5"},
                                          {"Zeile6", "  1010  Wien"},
                                          {"LandIDa", "A"},
                                          {"LandText", "Österreich"},
                                          {"Gewicht", 2.5}});
        // The row is refreshed and located here because CaptureUPSVersand works on the record the
        // table stands on. A constructor cannot use a fatal assertion, so the result is kept in
        // located and asserted at the start of each test.
        dm->TBelege->refresh();
        located = dm->TBelege->locate("GruppeID;ID", {3, 4711});
        upsVersandPorts().versandErfassen = [this](const UpsVersandVorgabe& v) {
            // Recorded before any throw, so a dialog that fails still counts as shown.
            shown.push_back(v);
            // While the dialog is up the terminal's timer stands and its own work waits.
            EXPECT_FALSE(terminal.timer);
            EXPECT_TRUE(terminal.busyNow);
            if (throwing)
                throw std::runtime_error("the dialog failed");
            // The return value says whether something was exported; false plays the cancelled
            // dialog.
            return exports;
        };
    }
    // The ports outlive the test and the lambda holds this, so they are cleared before the fixture
    // is gone.
    ~UpsTerminalCaptureTest() override { upsVersandPorts() = {}; }

    int shipmentJobs() {
        // Opens the print job table a second time under the same folder and name, so counting does
        // not move the cursor of dm->TDruckJob.
        db::Table jobs(*dm->database());
        jobs.setFolder(dm->TDruckJob->folder());
        jobs.setTableName(dm->TDruckJob->tableName());
        jobs.open();
        int n = 0;
        for (jobs.first(); !jobs.eof(); jobs.next())
            n += jobs.fieldByName("DruckArt").asInteger() == 9 &&
                 jobs.fieldByName("LinkID").asInteger() == 4711 &&
                 jobs.fieldByName("LinkGruppeID").asInteger() == 3 &&
                 jobs.fieldByName("LinkIDa").asString() == QLatin1String("X") &&
                 jobs.fieldByName("FormularIDa").asString() == QLatin1String("UPS");
        return n;
    }

    FakeTerminal terminal;
    std::vector<UpsVersandVorgabe> shown;
    bool located = false, exports = true, throwing = false;
};

TEST_F(UpsTerminalCaptureTest, AForeignShipmentWithoutPhoneIsWarnedOpensAndIsNoted) {
    ASSERT_TRUE(located);
    // The fixed time is what the question further down quotes: the first capture notes its job at
    // 9:30, and the second reads it back.
    const core::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Bei der Adresse ist keine Telefonnummer hinterlegt!\rDiese "
                                  "wird für Auslandssendungen benötigt!"));
    // The address has a foreign country and no phone number. That raises the error box but does
    // not stop the capture, which still returns true and opens the dialog.
    EXPECT_TRUE(CaptureUPSVersand(*dm, terminal, *dm->TBelege));
    dialogs.verifyAllUsed();
    ASSERT_EQ(shown.size(), 1u);
    const UpsVersandVorgabe& v = shown.front();
    EXPECT_EQ(v.homeCountry, QStringLiteral("DE"));
    // The document's 2.5 kg, rounded up as in the helper test.
    EXPECT_EQ(v.gewicht, QStringLiteral("3"));
    EXPECT_EQ(v.anzahl, QStringLiteral("1"));
    EXPECT_EQ(v.shipment.land, QStringLiteral("AT"));
    EXPECT_EQ(v.shipment.plz + u'|' + v.shipment.stadt, QStringLiteral("1010|Wien"));
    EXPECT_EQ(v.shipment.referenz1, QStringLiteral("L4711"));
    // The document names no contact line, so the addressee falls back to Name1 of the address.
    EXPECT_EQ(v.shipment.zHd, QStringLiteral("Beispiel AG")) << "the address's name";
    EXPECT_EQ(v.shipment.eMail, QStringLiteral("info@beispiel.at"));
    EXPECT_EQ(v.shipment.ware, ini->Belege.UPSWarenAusland);
    EXPECT_EQ(v.shipment.service, 3);
    EXPECT_EQ(terminal.checked, QList<int>{1001});
    EXPECT_TRUE(terminal.timer);
    EXPECT_FALSE(terminal.busyNow);
    // The import is scheduled 30000 ms ahead, once the shipment has been exported.
    EXPECT_EQ(terminal.countdown, 30000);
    EXPECT_EQ(shipmentJobs(), 1);

    // Shipped before: asked first; No leaves the dialog shut and the terminal as it was.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Für diesen Beleg wurde bereits am 05.03.2024 um 9:30 Uhr ein "
                                  "Versand erfasst.\rWeiteren Versand erfassen?"),
                   DialogResult::No);
    // Set back to 0 so that a countdown started by the second call would show.
    terminal.countdown = 0;
    EXPECT_FALSE(CaptureUPSVersand(*dm, terminal, *dm->TBelege));
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(terminal.countdown, 0);
}

TEST_F(UpsTerminalCaptureTest, TheTerminalRunsAgainAfterACancelADeclineOrAFailure) {
    ASSERT_TRUE(located);
    // With a phone number stored the foreign shipment raises no warning, so this test announces no
    // boxes at all.
    ASSERT_TRUE(vx::test::changePlain(*dm->TAdressen, "ID", 1001, {{"Telefon1", "+43 1 234"}}));
    // Nothing exported: no print job, no import.
    exports = false;
    // A cancelled dialog leaves no print job behind, which is why the later calls are not met by
    // the question about earlier shipments.
    EXPECT_FALSE(CaptureUPSVersand(*dm, terminal, *dm->TBelege));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().shipment.telefon, QStringLiteral("+43 1 234"));
    // The address note declined: no dialog.
    terminal.infoPasses = false;
    EXPECT_FALSE(CaptureUPSVersand(*dm, terminal, *dm->TBelege));
    // Still 1, since the refusal comes before the dialog; the failing call below brings it to 2.
    EXPECT_EQ(shown.size(), 1u);
    // The dialog fails.
    terminal.infoPasses = true;
    throwing = true;
    // The exception has to reach the caller, but the timer and the busy flag must be restored on
    // its way out. The checks below cover all three attempts together: no countdown and no job
    // from any of them.
    EXPECT_THROW(CaptureUPSVersand(*dm, terminal, *dm->TBelege), std::runtime_error);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(terminal.timer);
    EXPECT_FALSE(terminal.busyNow);
    EXPECT_EQ(terminal.countdown, 0);
    EXPECT_EQ(shipmentJobs(), 0);
}

}  // namespace
}  // namespace vx::shipping::ups::test
