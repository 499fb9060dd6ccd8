/*
 * Runs the whole capture of a DPD shipment at the terminal, from the scanned document to stored
 * parcels, labels, shipment rows and the mail. CaptureDPDVersand gets its surroundings through a
 * terminal port and a set of dialog callbacks, and the fixture replaces both. The parcel callback
 * acts as the user: it records what was filled in, then fails, cancels or saves as the test has
 * set. The tests compare these records with what is stored in the tables.
 */
#include "shipping/dpd/DpdTerminalVersand.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/DpdPrintPorts.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/TableRecords.h"

#include <QDir>
#include <stdexcept>

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

// The terminal as the capture sees it: a running timer, order 12 and delivery note 34
// remembered.
class FakeDpdTerminal : public DpdTerminalPort {
public:
    bool timerAktiv() const override { return timer; }
    void setTimerAktiv(bool on) override { timer = on; }
    int adresseId() const override { return adresse; }
    int ansprechpartnerId() const override { return 0; }
    int auftragId() const override { return 12; }
    int lieferscheinId() const override { return 34; }
    // Accepts any address, so the address check never ends a capture here.
    bool adressInfoPruefen(int) override { return true; }
    void showTimeMessage(const QString& text) override { messages << text; }

    // Starts as running, so that a test can tell whether the capture leaves it running again.
    bool timer = true;
    int adresse = 0;
    QStringList messages;
};

// Delivery note 3/34 of address 700 with its address block, scanned at the terminal; the capture
// prints through the label sender D1.
class DpdTerminalVersandTest : public DpdFixture {
protected:
    // The fixed day lies between the two dates handed to WriteDPDIni below, which keeps the result
    // independent of the day the tests run.
    DpdTerminalVersandTest() : DpdFixture("VersandDPD=1\nVersand=1\n"), clock(QDate(2026, 5, 4)) {
        if (!dpd)
            return;
        addLabelSender();
        // Collects the outcome of the set-up steps, since a constructor cannot assert; the tests
        // check it first.
        ready = WriteDPDIni(dm->programDir(), {"20260301", "20260601"}) &&
                dpd->TCountry.locate("ISOAlpha2CountryCode", {"DE"});
        if (ready) {
            dpd->TCountry.edit();
            // Country and client get the same code D, so that the shipment counts as being within
            // one country.
            dpd->TCountry.fieldByName("LandIDa").setValue(QStringLiteral("D"));
            dpd->TCountry.post();
        }
        dm->Mandant.LandIDa = QStringLiteral("D");
        // Every module the capture makes prints as the fixture's does.
        before = dpdPrintPorts();
        // The ports are shared beyond this fixture, so the previous ones are kept in a member and
        // put back by the destructor.
        dpdPrintPorts() = dpd->printing;
        // AnsprechpartnerZeile 3 marks Zeile3 as the contact line. The spaces in Zeile6 test that
        // the postcode is still picked out as 12345.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 3},
                                          {"ID", 34},
                                          {"AdresseID", 700},
                                          {"Zeile2", "Nord GmbH"},
                                          {"Zeile3", "Frau Maier"},
                                          {"AnsprechpartnerZeile", 3},
                                          {"Zeile5", "Weg 1"},
                                          {"Zeile6", "  12345  Nordstadt"}});
        dm->TBelege->refresh();
        // The capture is handed this table and ships its current record, so it has to stand on the
        // delivery note.
        ready = ready && dm->TBelege->locate("GruppeID;ID", {3, 34});
        dialoge.versender = [](bool mitQuelle) {
            return std::optional<std::pair<QString, bool>>({QStringLiteral("D1"), mitQuelle});
        };
        dialoge.paket = [this](TDatenModulDPD& m) {
            db::Table& p = m.TDPDPakete;
            // Recorded before the failure and the cancel below, so a dialog that ends either way
            // is still counted.
            seen << p.fieldByName("Name1").asString() + u'|' +
                        p.fieldByName("ZuHaenden").asString() + u'|' +
                        p.fieldByName("Plz").asString() + u'|' +
                        p.fieldByName("Referenz1").asString() + u'|' +
                        p.fieldByName("Paket").asString();
            if (throwing)
                throw std::runtime_error("the dialog failed");
            // Counts dialogs from one. The default 0 never matches, as the list already has an
            // entry here.
            if (cancelAt == int(seen.size()))
                return false;
            // The parcel count is set in the first dialog alone; the capture must then ask for
            // parcels 2 and 3 by itself.
            if (p.fieldByName("Paket").asInteger() == 1)
                p.fieldByName("PaketAnzahl").setValue(3);
            p.fieldByName("Gewicht").setValue(2.0);
            // The result of saving doubles as the dialog's answer, so a parcel that cannot be
            // saved is not taken as confirmed.
            return SaveCapture(m, QStringLiteral("101"));
        };
        dialoge.mail = [this](int ereignis, const QString& sender, int adresse, int, int gruppe,
                              int beleg) {
            mails << QStringLiteral("%1 %2 %3 %4/%5")
                         .arg(ereignis)
                         .arg(sender)
                         .arg(adresse)
                         .arg(gruppe)
                         .arg(beleg);
        };
    }
    ~DpdTerminalVersandTest() override { dpdPrintPorts() = before; }

    // Opens the table afresh and counts just the rows that carry this order, note and address.
    // Returns -1 when the table does not exist.
    int versandRows() {
        db::Table t(*dm->database());
        t.setTableName(QStringLiteral("Versand"));
        t.setFolder(dm->tableFolders().client);
        if (!dm->database()->tableExists(t.folder(), t.tableName()))
            return -1;
        t.open();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName("VersandArtID").asInteger() == 1 &&
                 t.fieldByName("AuftragID").asInteger() == 12 &&
                 t.fieldByName("LieferscheinID").asInteger() == 34 &&
                 t.fieldByName("AdresseID").asInteger() == 700;
        return n;
    }

    core::FixedClock clock;
    DpdPrintPorts before;
    FakeDpdTerminal terminal;
    DpdTerminalDialoge dialoge;
    QStringList seen, mails;
    bool ready = false, throwing = false;
    int cancelAt = 0;
};

TEST_F(DpdTerminalVersandTest, AScannedDocumentShipsItsParcelsWithRowsLabelsAndOneMail) {
    ASSERT_TRUE(loaded && ready);
    EXPECT_EQ(CaptureDPDVersand(*dm, terminal, dialoge, dm->TBelege, true, {}, true), 3);
    // The reference combines order 12 and delivery note 34 as the terminal remembers them; the
    // number after the last bar is the parcel's position.
    const QString first = QStringLiteral("Nord GmbH|Frau Maier|12345|T12, L34|");
    EXPECT_EQ(seen, QStringList({first + u'1', first + u'2', first + u'3'}));
    EXPECT_EQ(labels.size(), 3);
    EXPECT_EQ(storedParcels("PaketNummer"), QStringList({"0001", "0002", "0003"}));
    EXPECT_EQ(storedParcels("Status"), QStringList({"1", "1", "1"})) << "each label printed";
    EXPECT_EQ(storedParcels("BelegID"), QStringList({"34", "34", "34"}));
    EXPECT_EQ(versandRows(), 3);
    // Three parcels lead to a single mail, which names the sender, the address and the document.
    EXPECT_EQ(mails, QStringList{QStringLiteral("2 D1 700 3/34")});
    EXPECT_TRUE(terminal.timer);
}

TEST_F(DpdTerminalVersandTest, ABadRecipientCodeACancelAndAFailureLeaveNothingBehind) {
    ASSERT_TRUE(loaded && ready);
    // The refused codes contain path characters, a space, or are 33 characters long. Since a code
    // names a file, path characters could lead out of its folder.
    for (const char* code : {"../x", "a b", "123456789012345678901234567890123"}) {
        EXPECT_TRUE(EmpfaengerDateiFehler(QLatin1String(code)).has_value()) << code;
    }
    EXPECT_FALSE(EmpfaengerDateiFehler(QStringLiteral("Kunde_7-A")).has_value());
    // The scanned code is refused and fills nothing; the user cancels the dialog.
    cancelAt = 1;
    dialogs.expect(MessageKind::Error, QStringLiteral("Empfängerdatei \"../x\" ungültig!"));
    EXPECT_EQ(
        CaptureDPDVersand(*dm, terminal, dialoge, nullptr, false, QStringLiteral("../x"), false),
        0);
    dialogs.verifyAllUsed();
    // The dialog opens despite the refused code, but name, contact, postcode and reference are
    // empty; just the parcel number 1 is set.
    EXPECT_EQ(seen, QStringList{QStringLiteral("||||1")});
    // The dialog fails: the timer runs again and no parcel stays.
    throwing = true;
    // cancelAt is still 1, but the callback throws before it gets to that check. The exception has
    // to reach the caller, with the clean-up done on the way.
    EXPECT_THROW(CaptureDPDVersand(*dm, terminal, dialoge, dm->TBelege, true, {}, true),
                 std::runtime_error);
    EXPECT_TRUE(terminal.timer);
    EXPECT_TRUE(storedParcels("PaketNummer").isEmpty());
    EXPECT_TRUE(mails.isEmpty());
    // Accepts both 0, a table without matching rows, and -1, a table that was never created.
    EXPECT_LE(versandRows(), 0);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
