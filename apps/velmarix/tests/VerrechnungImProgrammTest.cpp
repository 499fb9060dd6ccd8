// Allocating payments from the open-items window as the program makes it: "Verrechnen" (Ctrl+V)
// opens the allocation dialog, and what it saves settles the item and leaves the list.
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/forms/TDlgAusbezahlen.h"
#include "accounting/payments/forms/TFormGuthaben.h"
#include "accounting/payments/forms/TFormZahlungenVerrechnung.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListForm.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Fixture for the open-items window on the fixed date of 10 March 2025. It provides one customer,
// address 1001, with two items of 60.00 EUR: 7 is open ("O") and 8 is settled ("E"). Payments are
// left to the tests, which add them with `zahlung`, work in the window through `imFenster` and
// afterwards read the stored result with `wert`.
class VerrechnungImProgrammTest : public vx::test::ClientFixture {
protected:
    VerrechnungImProgrammTest()
        : clock(QDate(2025, 3, 10)), client(*dm, [this](TDatenModul& d) {
              // Prints go to a recording printer.
              vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(d);
              // One fixed printer name keeps the tests independent of the printers installed on
              // the machine.
              s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
              s.open = [this](const QString& name) {
                  auto recording = std::make_unique<vx::print::RecordingDevice>(name);
                  // Keeps a plain pointer for the test to look at; the device itself belongs to
                  // the caller that receives it.
                  device = recording.get();
                  return recording;
              };
              return s;
          }) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"NachkommaStellen", 2}});
        // The account 10001 is repeated in the items' DebKredKonto, which ties them to this
        // customer.
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}});
        // The pair supplies ID and status; the document number follows from the ID, so item 7 gets
        // 4707 and item 8 gets 4708.
        for (const auto& [id, status] : {std::pair{7, "O"}, std::pair{8, "E"}})
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", "O"},
                                          {"Status", status},
                                          {"MahnStatus", status},
                                          {"AdresseID", 1001},
                                          {"DebKredKonto", 10001},
                                          {"BelegID", 4700 + id},
                                          {"BelegDatum", QDate(2025, 3, 1)},
                                          {"Valuta", QDate(2025, 3, 1)},
                                          {"NettoTage", 30},
                                          {"Bankeinzug", 0},
                                          {"WaehrungIDa", "EUR"},
                                          {"Gutschrift", false},
                                          {"Betrag", 60.0}});
        dm->TOffenePosten->refresh();
        vx::test::registerProgramWindows();
    }
    // Runs before the members are destroyed, so the windows end while the client assembly and the
    // clock still exist.
    ~VerrechnungImProgrammTest() override { vx::test::endProgramWindows(); }

    // Stores an unfinished payment of address 1001. `betrag` is the full amount and `frei` the
    // part not yet allocated; `export_` goes to FiBuExport, where the tests use 2 for a reversed
    // payment. The underscore is needed because `export` is a C++ keyword.
    void zahlung(int id, double betrag, double frei, int export_ = 0) {
        addPlain(*dm->TZahlungen, {{"ID", id},
                                   {"OPArt", "O"},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 3, 5)},
                                   {"WaehrungIDa", "EUR"},
                                   {"ZahlungsArtIDa", "UEB"},
                                   {"Betrag", betrag},
                                   {"BetragFrei", frei},
                                   {"Erledigt", "N"},
                                   {"FiBuExport", export_}});
        dm->TZahlungen->refresh();
    }
    // Opens a second table on the same data, so the value read is the stored one, and the cursor,
    // index and filter of `like` stay as they are. A missing row yields "fehlt", which shows up in
    // a failed text comparison.
    QVariant wert(const Table& like, int id, const char* name) {
        Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        if (!t.locate(QStringLiteral("ID"), {id}))
            return QStringLiteral("fehlt");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }
    // The window the start creates, on its payments page with item `op` and payment `z`
    // current; `tun` works in it while it shows.
    void imFenster(int op, int z, const std::function<void(TFormOffenePosten&)>& tun) {
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        // A failure here returns from this helper only; the calling test continues with its checks
        // after the window.
        ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
        // The captured references stay valid because the window is shown and closed within
        // `showModule` below.
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
            auto& f = static_cast<TFormOffenePosten&>(w);
            f.PageControl->setCurrentWidget(f.TabSheetGuthaben);
            EXPECT_TRUE(f.offenePosten()->locate(QStringLiteral("ID"), {op}));
            // A `z` of 0 leaves the payments where the window put them, for tests that do not
            // start from a certain payment.
            if (z) {
                EXPECT_TRUE(f.zahlungen()->locate(QStringLiteral("ID"), {z}));
            }
            tun(f);
            // The window is always left with Cancel, so what the tests find stored afterwards was
            // written by the actions in `tun`.
            return DialogResult::Cancel;
        });
        registry.showModule(vx::shell::Modul::OffenePosten);
    }
    // The allocation dialog answers with F2 (save) or Esc, and tells what it proposed.
    void dialogAntwortet(int taste) {
        // Call this before the action that opens the dialog. `taste` is captured by value because
        // this function has long returned when the handler runs.
        windows.onModal(QStringLiteral("TDlgZahlungVerbuchen"), [this, taste](vx::ui::Form& d) {
            // Read before the key is pressed, while the field still holds the amount the dialog
            // proposed.
            vorschlag = d.findChild<QLineEdit*>(QStringLiteral("EditBetrag"))->text();
            vx::test::press(&d, taste);
            return d.modalResult();
        });
    }

    // Declared before `client`, so the date is already fixed while the assembly is built and stays
    // fixed until it is gone.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    QString vorschlag;
    // Stays null until something is printed, which lets a test tell that no device was opened.
    vx::print::RecordingDevice* device = nullptr;
};

// Takes one payment through the whole path: allocation, the item leaving the list, and the way
// back from the payment's allocations to the settled item.
TEST_F(VerrechnungImProgrammTest, CtrlVAllocatesThePaymentAndTheItemLeavesTheOpenOnes) {
    zahlung(50, 100.0, 100.0);
    dialogAntwortet(Qt::Key_F2);
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        ASSERT_TRUE(f.ButtonGuthabenVerrechnen->isEnabled());
        vx::test::press(&f, Qt::Key_V, Qt::ControlModifier);
        // The payment has 100.00 free but the item needs just 60.00, so the smaller amount is
        // proposed.
        EXPECT_EQ(vorschlag, "60,00");
        EXPECT_NE(f.aktuelleOPID(), 7);
        // The payment's allocations lead back to the settled item.
        f.setStatusAnzeige(1);
        // Setting the status alone is not enough; the filter has to be applied. With 1 the settled
        // items are in the list too, which the jump back to item 7 needs.
        f.ApplyStatusFilter();
        // Puts the payments on 50 again after the filter change, since the next window shows the
        // allocations of the current payment.
        ASSERT_TRUE(f.zahlungen()->locate(QStringLiteral("ID"), {50}));
        windows.onModal(QStringLiteral("TFormZahlungenVerrechnung"), [](vx::ui::Form& w) {
            auto& v = static_cast<TFormZahlungenVerrechnung&>(w);
            EXPECT_EQ(v.DBGridBuchungen->cursorModel()->rowCount(), 1);
            // Going to the allocation's item is checked after this window closes, by the item
            // current in the list.
            v.ButtonGeheZuClick();
            return v.modalResult();
        });
        ASSERT_TRUE(f.klick(QStringLiteral("Verrechnungenanzeigen1")));
        EXPECT_EQ(f.aktuelleOPID(), 7);
        // Back to the open items, the state in which the window was found.
        f.setStatusAnzeige(0);
        f.ApplyStatusFilter();
    });
    EXPECT_EQ(wert(*dm->TOffenePosten, 7, "Status").toString(), "E");
    // 100.00 minus the allocated 60.00 leaves 40.00.
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 50, "BetragFrei").toDouble(), 40.0);
}

// The pending unspecific payment: used without a question when the current payment has no
// free amount; a cancelled dialog stores nothing, a saved one stores what it allocated.
TEST_F(VerrechnungImProgrammTest, ThePendingPaymentIsStoredOnlyWithItsAllocation) {
    // Half a cent counts as no free amount, so the current payment does not compete with the
    // pending one.
    zahlung(50, 10.0, 0.005);
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        // The pending payment lives in these window fields until an allocation is saved; there is
        // no row for it in the table yet.
        f.UnspezBetrag = f.UnspezBetragFrei = 100.0;
        f.UnspezDatum = QDate(2025, 3, 8);
        f.UnspezWaehrungIDa = QStringLiteral("EUR");
        f.UnspezZahlungsArtIDa = QStringLiteral("BAR");
        // First round with Esc: the free amount must stay at 100.00 and no BAR payment may appear.
        dialogAntwortet(Qt::Key_Escape);
        f.klick(QStringLiteral("ButtonGuthabenVerrechnen"));
        EXPECT_DOUBLE_EQ(f.UnspezBetragFrei, 100.0);
        EXPECT_EQ(rowsOf(*dm->TZahlungen, "ZahlungsArtIDa", "BAR"), 0);
        dialogAntwortet(Qt::Key_F2);
        // Makes sure that the second round starts from the same item as the first.
        f.offenePosten()->locate(QStringLiteral("ID"), {7});
        f.klick(QStringLiteral("ButtonGuthabenVerrechnen"));
        // The saved round takes the item's 60.00 out of the pending 100.00.
        EXPECT_DOUBLE_EQ(f.UnspezBetragFrei, 40.0);
    });
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "ZahlungsArtIDa", "BAR"), 1);
    EXPECT_EQ(wert(*dm->TOffenePosten, 7, "Status").toString(), "E");
    // Exactly one allocation: the cancelled round left none behind.
    EXPECT_EQ(rowsOf(*dm->TZahlungBuchungen, "OffenePostenID", 7), 1);
}

// Runs three refusals through the same button and checks at the end that none of them booked
// anything on payment 50.
TEST_F(VerrechnungImProgrammTest, WhatCannotBeAllocatedIsRefusedWithItsText) {
    zahlung(50, 10.0, 0.005);
    // A full 10.00 is free here, so the amount is no reason for a refusal; the export value 2 is.
    zahlung(51, 10.0, 10.0, 2);
    struct Case {
        int op, z;
        double unspez;
        MessageKind kind;
        const char* text;
    };
    // In the first case neither the payment's 0.005 nor the pending 0.009 reaches a cent. In the
    // last one there is no usable amount either, yet the message names the settled item, so that
    // check comes before the one for the amount.
    const Case cases[] = {
        {7, 50, 0.009, MessageKind::Error, "Kein Betrag zum Verrechnen vorhanden!"},
        {7, 51, 0, MessageKind::Error,
         "Dieser Zahlungseingang wurde storniert und kann nicht verrechnet werden!"},
        {8, 50, 0, MessageKind::Information, "Dieser Offene Posten ist bereits erledigt!"},
    };
    for (const Case& c : cases) {
        // Adds the expected text to a failure, which tells the three cases apart.
        SCOPED_TRACE(c.text);
        // Item 8 is settled and not in the list the window opens with, so the helper's search for
        // it would fail. That case opens on 7 and moves to 8 once the filter includes settled
        // items.
        imFenster(c.op == 8 ? 7 : c.op, c.z, [&](TFormOffenePosten& f) {
            if (c.op == 8) {
                f.setStatusAnzeige(1);
                f.ApplyStatusFilter();
                ASSERT_TRUE(f.offenePosten()->locate(QStringLiteral("ID"), {8}));
                // The payment is located again because the filter was applied after the helper had
                // chosen it.
                ASSERT_TRUE(f.zahlungen()->locate(QStringLiteral("ID"), {c.z}));
            }
            f.UnspezBetragFrei = c.unspez;
            dialogs.expect(c.kind, QString::fromUtf8(c.text));
            // Forces the button on, so the click reaches the refusal whatever state the window has
            // given the button.
            f.ButtonGuthabenVerrechnen->setEnabled(true);
            f.klick(QStringLiteral("ButtonGuthabenVerrechnen"));
            dialogs.verifyAllUsed();
            // The next case expects the window on the open items again.
            f.setStatusAnzeige(0);
            f.ApplyStatusFilter();
        });
    }
    EXPECT_EQ(rowsOf(*dm->TZahlungBuchungen, "ZahlungID", 50), 0);
}

// The written-off rest goes to the code of dunning fees; the accounting comment is offered only
// for a payment whose export was reversed.
TEST_F(VerrechnungImProgrammTest, TheRestIsWrittenOffAndTheCommentShown) {
    // The 2.50 still free is the rest to be written off.
    zahlung(50, 10.0, 2.5);
    zahlung(51, 10.0, 10.0, 2);
    // The date and text of the reversal are what the comment box is expected to show for payment
    // 51.
    ASSERT_TRUE(vx::test::changePlain(*dm->TZahlungen, "ID", 51,
                                      {{"FiBuStornoDatum", QDate(2025, 3, 9)},
                                       {"FiBuStornoText", QStringLiteral("Rücklastschrift")}}));
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        QMenu* menu = f.PopupMenuZahlungen;
        QAction* kommentar = nullptr;
        QAction* gebuehren = nullptr;
        for (QAction* a : menu->findChildren<QAction*>()) {
            if (a->objectName() == u"FibuKommentaranzeigen1")
                kommentar = a;
            if (a->objectName() == u"Mahngebhren1")
                gebuehren = a;
        }
        ASSERT_TRUE(kommentar && gebuehren);
        // The menu is not really opened, so its signal is sent by hand; the entries are adjusted
        // to the current payment at that moment. Payment 50 has no reversal and the comment stays
        // hidden.
        Q_EMIT menu->aboutToShow();
        EXPECT_FALSE(kommentar->isVisible());
        // Writes off the rest of payment 50, so it has to happen before the cursor moves to 51.
        gebuehren->trigger();
        ASSERT_TRUE(f.zahlungen()->locate(QStringLiteral("ID"), {51}));
        // The visibility is not kept up to date by moving the cursor; the signal is needed once
        // more for the new payment.
        Q_EMIT menu->aboutToShow();
        EXPECT_TRUE(kommentar->isVisible());
        // The stored date appears in German notation, separated from the text by a carriage
        // return.
        dialogs.expect(MessageKind::Information, "09.03.2025\rRücklastschrift");
        EXPECT_TRUE(kommentar->isEnabled());
        EXPECT_EQ(f.aktuelleZahlungID(), 51);
        kommentar->trigger();
    });
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 50, "BetragFrei").toDouble(), 0.0);
    // A table of its own again, because `wert` searches by ID and this row is found by payment and
    // item.
    Table b(*dm->database());
    b.setFolder(dm->TZahlungBuchungen->folder());
    b.setTableName(dm->TZahlungBuchungen->tableName());
    b.open();
    // The written-off rest is booked under item number -1, which stands in the place of a real
    // item.
    ASSERT_TRUE(b.locate(QStringLiteral("ZahlungID;OffenePostenID"), {50, -1}));
    EXPECT_DOUBLE_EQ(b.fieldByName(QStringLiteral("Betrag")).asFloat(), 2.5);
}

// Ctrl+G shows the credits; one is paid out in cash, the others summed, and the one chosen
// brings the list to its customer's item; the payments page is as before afterwards.
TEST_F(VerrechnungImProgrammTest, CtrlGShowsTheCreditsAndACashRefundIsBooked) {
    zahlung(50, 100.0, 40.0);
    zahlung(52, 5.0, 5.0);
    // Written out because `zahlung` always stores "N". With nothing free and Erledigt "J" this
    // payment is no credit, so the window below lists two rows and not three.
    addPlain(*dm->TZahlungen, {{"ID", 51},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 3, 6)},
                               {"Betrag", 10.0},
                               {"BetragFrei", 0.0},
                               {"Erledigt", "J"},
                               {"FiBuExport", 0}});
    dm->TZahlungen->refresh();
    // The payout dialog opens later, from inside the credits window; its answer is registered
    // ahead and accepts what the dialog proposes.
    windows.onModal(QStringLiteral("TDlgAusbezahlen"), [](vx::ui::Form& d) {
        static_cast<TDlgAusbezahlen&>(d).ButtonSpeichernClick();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormGuthaben"), [this](vx::ui::Form& w) {
        auto& g = static_cast<TFormGuthaben&>(w);
        EXPECT_EQ(g.helpCode(), 40400);
        EXPECT_EQ(g.DBGridZahlungseingaenge->cursorModel()->rowCount(), 2);
        // 40.00 of payment 50 plus 5.00 of payment 52.
        dialogs.expect(MessageKind::Information, "Summe der noch verfügbaren Guthaben: 45,00");
        g.Summebilden1Click();
        // The window works on the shared payments table, so moving that table's cursor chooses the
        // credit to pay out.
        EXPECT_TRUE(dm->TZahlungen->locate(QStringLiteral("ID"), {52}));
        // Item 7 is still open, which raises the first question. The second follows because no
        // bank connection was chosen, and its Yes turns the payout into a cash booking.
        dialogs.expect(MessageKind::Confirmation,
                       "Der Kunde hat noch Offene Posten!\rDennoch auszahlen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation,
                       "Sie haben keine Bankverbindung gewählt!\rMöchten Sie den Betrag jetzt bar "
                       "ausbuchen?",
                       DialogResult::Yes);
        g.BetragauszahlenClick();
        dialogs.verifyAllUsed();
        // Payment 52 has nothing left and drops out of the list; 50 remains.
        EXPECT_EQ(g.DBGridZahlungseingaenge->cursorModel()->rowCount(), 1);
        EXPECT_TRUE(dm->TZahlungen->locate(QStringLiteral("ID"), {50}));
        // The double click takes payment 50, and the open-items window is expected on that
        // customer's item 7 afterwards.
        g.DBGridZahlungseingaengeDblClick();
        return g.modalResult();
    });
    imFenster(7, 0, [&](TFormOffenePosten& f) {
        // The credits window uses the same payments table, so the sort order is noted here and
        // compared once it has closed.
        const QString index = f.zahlungen()->indexName();
        vx::test::press(&f, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(windows.shown().count(QStringLiteral("TFormGuthaben")), 1);
        EXPECT_EQ(f.zahlungen()->indexName(), index);
        EXPECT_EQ(f.aktuelleOPID(), 7);
        EXPECT_EQ(f.aktuelleZahlungID(), 50);
    });
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 52, "BetragFrei").toDouble(), 0.0);
    EXPECT_EQ(wert(*dm->TZahlungen, 52, "Erledigt").toString(), "J");
    EXPECT_EQ(rowsOf(*dm->TZahlungBuchungen, "ZahlungID", 52), 1);
}

// With several connections per address the refund chooses among the customer's own ones; the
// one taken marks the payment for the next transfer run, and the bank table shows as before.
TEST_F(VerrechnungImProgrammTest, ARefundByTransferTakesOneOfTheCustomersConnections) {
    dm->Mandant.MultiBank = true;
    addPlain(*dm->TAdressen, {{"ID", 1002}});
    // A reference to the program's own table, not a copy. The lookup during the refund restricts
    // it, and the last two checks see whether that was undone.
    Table& bank = *dm->TBankverbindungen;
    if (!bank.isOpen())
        bank.open();
    // Connection 21 belongs to the customer and 22 to the other address, which must not be
    // offered.
    for (const auto& [id, adresse] : {std::pair{21, 1001}, std::pair{22, 1002}})
        addPlain(bank, {{"ID", id},
                        {"AdresseID", adresse},
                        {"BankArtIDa", "GIRO"},
                        {"Empfaenger", "Muster"},
                        {"Bank", "Sparkasse"},
                        {"KontoNr", "12345"},
                        {"Blz", "37010050"}});
    bank.refresh();
    const QString index = bank.indexName();
    zahlung(50, 100.0, 40.0);
    windows.onModal(QStringLiteral("TFormBankverbindungen"), [](vx::ui::Form& l) {
        auto& liste = static_cast<vx::shell::ListForm&>(l);
        EXPECT_TRUE(liste.takeMode());
        // Two connections are stored; the one of address 1002 has to be filtered out.
        EXPECT_EQ(liste.table()->recordCount(), 1) << "the customer's connections only";
        liste.take();
        return liste.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgAusbezahlen"), [](vx::ui::Form& w) {
        auto& d = static_cast<TDlgAusbezahlen&>(w);
        EXPECT_TRUE(d.ButtonUWBank->isEnabled());
        // Opens the connection list, whose handler above takes the single entry; the field then
        // shows it as text.
        d.ButtonUWBankClick();
        EXPECT_EQ(d.EditBankverbindung->text(), "Sparkasse, Blz 37010050, Kto 12345");
        d.ButtonSpeichernClick();
        return d.modalResult();
    });
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        ASSERT_TRUE(f.klick(QStringLiteral("Betragauszahlen1")));
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert(*dm->TZahlungen, 50, "UWBankverbindungID").toInt(), 21);
    EXPECT_EQ(wert(*dm->TZahlungen, 50, "Ueberweisen").toInt(), 1);
    // Choosing a transfer merely marks the payment. The 40.00 stays free until a transfer run pays
    // it out.
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 50, "BetragFrei").toDouble(), 40.0);
    EXPECT_EQ(bank.indexName(), index);
    // A range left on the shared table would hide the other addresses' connections from later
    // users.
    EXPECT_FALSE(bank.hasRange());
}

// "Liste drucken" prints the credits shown with the client's list of credits; shown again, the
// window stands on the credit that was current when it closed.
TEST_F(VerrechnungImProgrammTest, TheCreditsPrintAsAListAndTheWindowKeepsItsPlace) {
    zahlung(50, 100.0, 40.0);
    zahlung(52, 30.0, 5.0);
    // Set before the window opens, since the print button is expected to be enabled there.
    vx::core::BenutzerRechte().ModulDruck = true;
    // The first time the employee chooses the form: the client's list of credits is the one.
    QStringList formulare;
    // Notes each form offered. The later comparison with a single entry also proves that the
    // dialog came up once.
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&formulare](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            formulare << d.ComboBoxFormular->itemText(i);
        d.ComboBoxFormular->setCurrentIndex(
            d.ComboBoxFormular->findText(QStringLiteral("LiGuthaben")));
        // Setting the index in code does not send `activated`; Qt reserves that signal for a
        // choice by the user, so it is sent by hand.
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        for (int i = 0; i < d.ComboBoxDrucker->count(); ++i)
            if (d.ComboBoxDrucker->itemText(i).startsWith(u'8'))
                d.ComboBoxDrucker->setCurrentIndex(i);
        d.ButtonAktion->click();
        return f.modalResult();
    });
    QList<int> aktuell;
    windows.onModal(QStringLiteral("TFormGuthaben"), [&](vx::ui::Form& w) -> DialogResult {
        auto& g = static_cast<TFormGuthaben&>(w);
        // Taken on entry, before anything moves the cursor, to see which credit the window opens
        // on.
        aktuell << dm->TZahlungen->fieldByName(QStringLiteral("ID")).asInteger();
        // The handler serves both openings. The first one prints and then moves to payment 52; the
        // second just records where it stands.
        if (aktuell.size() == 1) {
            EXPECT_TRUE(g.BitBtnListeDrucken->isEnabled());
            g.BitBtnListeDrucken->click();
            EXPECT_TRUE(dm->TZahlungen->locate(QStringLiteral("ID"), {52}));
        }
        w.reject();  // the window's close sequence
        return DialogResult::Cancel;
    });
    imFenster(7, 0, [&](TFormOffenePosten& f) {
        for (int i = 0; i < 2; ++i)
            vx::test::press(&f, Qt::Key_G, Qt::ControlModifier);
    });
    // Opened on 50 at first, and on 52 the second time, where the first window was left.
    EXPECT_EQ(aktuell, (QList<int>{50, 52}));
    EXPECT_EQ(formulare, QStringList{"LiGuthaben"});
    // Null would mean that no printer was opened, and the following lines use the pointer.
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    const QStringList texts = device->texts(0, 0);
    // The amounts cover both credits, 100,00 and 40,00 for payment 50, 30,00 and 5,00 for payment
    // 52, and the closing line counts them.
    for (const char* teil : {"Liste aller Guthaben", "05.03.2025", "UEB", "100,00", "40,00",
                             "30,00", "5,00", "2 Guthaben"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(teil)))
            << teil << ": " << texts.join(u'|').toStdString();
}

// In marking mode "Erstellen" of the credits window transfers the marked credit: the transfer
// file and its payout from the client account.
TEST_F(VerrechnungImProgrammTest, ErstellenUeberweistDasMarkierteGuthaben) {
    dm->Mandant.MultiBank = true;
    // The client's own account, from which the transfer is paid.
    addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID},
                                   {"ID", 1200},
                                   {"Empfaenger", "Muster GmbH"},
                                   {"Blz", "37040044"},
                                   {"KontoNr", "532013000"}});
    // The receiving account; its ID 9 is what the payment refers to below.
    addPlain(*dm->TBankverbindungen, {{"ID", 9},
                                      {"AdresseID", 1001},
                                      {"BankArtIDa", "GIRO"},
                                      {"Empfaenger", "Kunde"},
                                      {"Blz", "12345678"},
                                      {"KontoNr", "1234567890"},
                                      {"AktivUeberweisung", 1}});
    zahlung(50, 100.0, 40.0);
    // Puts the payment into the marked state by hand, with the amount and the receiving
    // connection, so no payout dialog is needed first.
    ASSERT_TRUE(
        vx::test::changePlain(*dm->TZahlungen, "ID", 50,
                              {{"Ueberweisen", 1}, {"UWBetrag", 40.0}, {"UWBankverbindungID", 9}}));
    dm->TZahlungen->refresh();
    // The file name carries the fixture's fixed date, 10 March 2025, as 20250310.
    const QString datei = dm->tableFolders().data + QStringLiteral("/DTAus/G_20250310.DTA");
    windows.onModal(QStringLiteral("TFormGuthaben"), [&](vx::ui::Form& w) -> DialogResult {
        auto& g = static_cast<TFormGuthaben&>(w);
        // Switches on the marking mode; the button checked next belongs to it.
        g.ButtonUeberweisung->setChecked(true);
        // `isVisibleTo` tells whether the button would show if the window did, so it works without
        // showing the window.
        EXPECT_TRUE(g.ButtonDTAus->isVisibleTo(&g));
        EXPECT_TRUE(g.ButtonDTAus->isEnabled());
        // The Yes to the first box starts the booking; the second reports one posting over the
        // marked 40,00 and the file's path.
        dialogs
            .expect(MessageKind::Warning,
                    QStringLiteral("Alle Prüfungen positiv abgeschlossen, bereit zum "
                                   "Buchen!\rJetzt ausführen?"),
                    DialogResult::Yes)
            .expect(MessageKind::Information,
                    QStringLiteral("1 Buchungssätze erzeugt.\rGesamtbetrag: 40,00  EUR\rDatei: ") +
                        datei);
        g.ButtonDTAus->click();
        dialogs.verifyAllUsed();
        w.reject();
        return DialogResult::Cancel;
    });
    imFenster(7, 0,
              [&](TFormOffenePosten& f) { vx::test::press(&f, Qt::Key_G, Qt::ControlModifier); });
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 50, "BetragFrei").toDouble(), 0.0);
    // The mark is cleared along with the free amount, so the next run does not pay the credit
    // again.
    EXPECT_EQ(wert(*dm->TZahlungen, 50, "Ueberweisen").toInt(), 0);
}

// "Betrag auszahlen" on the payments page books a cash refund at once.
TEST_F(VerrechnungImProgrammTest, BetragAuszahlenBooksACashRefund) {
    zahlung(50, 100.0, 40.0);
    windows.onModal(QStringLiteral("TDlgAusbezahlen"), [](vx::ui::Form& d) {
        static_cast<TDlgAusbezahlen&>(d).ButtonSpeichernClick();
        return d.modalResult();
    });
    // One question is expected, although item 7 is open: the one about open items belongs to the
    // payout from the credits window.
    dialogs.expect(MessageKind::Confirmation,
                   "Sie haben keine Bankverbindung gewählt!\rMöchten Sie den Betrag jetzt bar "
                   "ausbuchen?",
                   DialogResult::Yes);
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        ASSERT_TRUE(f.klick(QStringLiteral("Betragauszahlen1")));
    });
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, 50, "BetragFrei").toDouble(), 0.0);
    // The booking is found by its payment, which `wert` cannot do as it searches by ID.
    Table b(*dm->database());
    b.setFolder(dm->TZahlungBuchungen->folder());
    b.setTableName(dm->TZahlungBuchungen->tableName());
    b.open();
    ASSERT_TRUE(b.locate(QStringLiteral("ZahlungID"), {50}));
    EXPECT_DOUBLE_EQ(b.fieldByName(QStringLiteral("Betrag")).asFloat(), 40.0);
    // A cash refund belongs to no item and leaves the field null, unlike the written-off rest,
    // which is booked under -1.
    EXPECT_TRUE(b.fieldByName(QStringLiteral("OffenePostenID")).isNull());
}

// No payment is stored, so the sum runs over an empty list and must still report 0,00.
TEST_F(VerrechnungImProgrammTest, TheSumOfNoCreditsIsZero) {
    windows.onModal(QStringLiteral("TFormGuthaben"), [this](vx::ui::Form& w) {
        dialogs.expect(MessageKind::Information, "Summe der noch verfügbaren Guthaben: 0,00");
        static_cast<TFormGuthaben&>(w).Summebilden1Click();
        return DialogResult::Cancel;
    });
    imFenster(7, 0, [&](TFormOffenePosten& f) {
        ASSERT_TRUE(f.klick(QStringLiteral("bersichtallerGuthaben1")));
    });
    dialogs.verifyAllUsed();
}

// "Gutschrift anzeigen" opens the credit note a credit came from, and names a credit that came
// from none and a credit note that is gone.
TEST_F(VerrechnungImProgrammTest, GutschriftAnzeigenOpensTheCreditNote) {
    zahlung(50, 10.0, 10.0);
    // BelegID 99 names a credit note that does not exist yet, which gives the second message;
    // payment 50 has no BelegID and gives the first.
    addPlain(*dm->TZahlungen, {{"ID", 51},
                               {"OPArt", "O"},
                               {"AdresseID", 1001},
                               {"Datum", QDate(2025, 3, 6)},
                               {"Betrag", 10.0},
                               {"BetragFrei", 10.0},
                               {"Erledigt", "N"},
                               {"BelegID", 99},
                               {"FiBuExport", 1}});
    dm->TZahlungen->refresh();
    // Both messages are queued in the order of the two clicks below.
    dialogs.expect(MessageKind::Information,
                   "Dieses Guthaben resultiert nicht aus einer Gutschrift!");
    dialogs.expect(MessageKind::Error, "Zugehörige Gutschrift nicht gefunden!");
    imFenster(7, 50, [&](TFormOffenePosten& f) {
        ASSERT_TRUE(f.klick(QStringLiteral("Gutschriftanzeigen1")));
        ASSERT_TRUE(f.zahlungen()->locate(QStringLiteral("ID"), {51}));
        ASSERT_TRUE(f.klick(QStringLiteral("Gutschriftanzeigen1")));
        // Checked before the credit note is added, so the third click starts with no message left
        // over.
        dialogs.verifyAllUsed();
        // The credit note there: the editor shows it.
        addPlain(*dm->TBelege, {{"GruppeID", 5},
                                {"ID", 99},
                                {"ArtID", 8},
                                {"Status", 8},
                                {"AdresseID", 1001},
                                {"Belegdatum", QDate(2025, 3, 6)},
                                {"WaehrungIDa", "EUR"},
                                {"BetragBrutto", 10.0}});
        // Re-reads the table after the new row was added, so the third click can find credit note
        // 99.
        dm->TBelegeLink->refresh();
        int gezeigt = 0;
        windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form&) {
            // Taken while the editor is up: the document it shows is the current row of the shared
            // table.
            gezeigt = dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger();
            return DialogResult::Cancel;
        });
        ASSERT_TRUE(f.klick(QStringLiteral("Gutschriftanzeigen1")));
        EXPECT_EQ(gezeigt, 99);
    });
}

}  // namespace
