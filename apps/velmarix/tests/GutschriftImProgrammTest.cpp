// A credit note booked with the program's services offers to offset its credit against the
// customer's open items: the dialog of the items shows the credit, each item chosen there is
// allocated through the allocation dialog until the credit is used up or the user stops.
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Form.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QLineEdit>

#include <optional>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kGutschriften = 8;

class GutschriftImProgrammTest : public vx::test::ClientFixture {
protected:
    GutschriftImProgrammTest() : clock(QDate(2025, 3, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen,
                 {{"ID", 1001}, {"MatchCode", "MUSTER"}, {"DebitorenKonto", 10001}});
        // Two open receivables of 60.00 each of the customer.
        for (int id : {7, 8})
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", "O"},
                                          {"Status", "O"},
                                          {"MahnStatus", "O"},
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
        addPlain(*dm->TBelege, {{"GruppeID", kGutschriften},
                                {"ID", 300},
                                {"ArtID", 8},
                                {"Status", 2},
                                {"StatusGruppe", 1},
                                {"AdresseID", 1001},
                                {"MatchCode", "MUSTER"},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2025, 3, 8)},
                                {"WaehrungIDa", "EUR"},
                                {"BetragBrutto", 100.0},
                                {"BetragNetto", 100.0},
                                {"Summe", 100.0}});
        dm->TOffenePosten->refresh();
        vx::test::registerProgramWindows();
    }
    ~GutschriftImProgrammTest() override { vx::test::endProgramWindows(); }

    void buchen() {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {kGutschriften, 300}));
        vx::documents::BelegBuchung(*dm, vx::app::installedRules().documents->buchungsDienste())
            .BelegBuchen(true);
    }
    // The booking is confirmed and the offer taken; the dialog of the items, shown under its
    // caption and help page, takes item 7, then item 8, each allocated as the allocation dialog
    // proposes; `gezeigt` gets the credit and its rest as each round shows them.
    void erstenDannZweitenWaehlen() {
        windows.onModal(QStringLiteral("TDlgOffenePosten"), [this](vx::ui::Form& d) {
            EXPECT_EQ(d.windowTitle(), " Guthaben mit Offenen Posten verrechnen");
            EXPECT_EQ(vx::ui::currentHelpCode(), 92000);
            gezeigt << d.findChild<QLineEdit*>(QStringLiteral("EditBetrag"))->text() + u'/' +
                           d.findChild<QLineEdit*>(QStringLiteral("EditBetragFrei"))->text();
            EXPECT_TRUE(
                dm->TOffenePosten->locate(QStringLiteral("ID"), {gezeigt.size() == 1 ? 7 : 8}));
            return DialogResult::Ok;
        });
        windows.onModal(QStringLiteral("TDlgZahlungVerbuchen"), [](vx::ui::Form& d) {
            vx::test::press(&d, Qt::Key_F2);
            return d.modalResult();
        });
        dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation,
                       "Möchten Sie Offene Posten des Kunden auswählen, um das Guthaben zu "
                       "verrechnen?",
                       DialogResult::Yes);
    }
    QVariant wert(const Table& like, const char* key, const QVariantList& werte, const char* name) {
        Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        if (!t.locate(QString::fromLatin1(key), werte))
            return QStringLiteral("fehlt");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    QStringList gezeigt;
};

// The credit of 100.00 goes to the first item in full and to the second with what is left; the
// dialog shows the credit and its rest each time under its own help page and ends when the
// credit is used up.
TEST_F(GutschriftImProgrammTest, TheCreditIsOffsetItemByItemInTheDialogOfTheItems) {
    erstenDannZweitenWaehlen();
    buchen();
    dialogs.verifyAllUsed();
    EXPECT_EQ(gezeigt, (QStringList{"100,00/100,00", "100,00/40,00"}));
    EXPECT_EQ(wert(*dm->TBelege, "GruppeID;ID", {kGutschriften, 300}, "Status").toInt(), 8);
    const QVariant zahlung = wert(*dm->TZahlungen, "BelegID", {300}, "ID");
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, "ID", {zahlung}, "BetragFrei").toDouble(), 0.0);
    EXPECT_EQ(wert(*dm->TOffenePosten, "ID", {7}, "Status").toString(), "E");
    EXPECT_DOUBLE_EQ(wert(*dm->TOffenePosten, "ID", {8}, "BisherBezahlt").toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(
        wert(*dm->TZahlungBuchungen, "ZahlungID;OffenePostenID", {zahlung, 8}, "Betrag").toDouble(),
        40.0);
}

// While the open-items list shows the payables the customer's credit is offset all the same,
// and afterwards the payments are restricted to what the list shows again instead of showing
// every payment of every address.
TEST_F(GutschriftImProgrammTest, TheOffsetWorksWhateverKindTheListShows) {
    vx::accounting::records::OPRegeln& regeln = *vx::app::installedRules().openItems;
    regeln.KontoNrCaption(false);
    erstenDannZweitenWaehlen();
    buchen();
    // The payment list follows the list's kind again: the customer's credit is no payable.
    const std::optional<vx::db::RangeSpec> range = dm->TZahlungen->range();
    regeln.KontoNrCaption(true);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start.value(0).toString(), "V");
    const QVariant zahlung = wert(*dm->TZahlungen, "BelegID", {300}, "ID");
    EXPECT_EQ(gezeigt, (QStringList{"100,00/100,00", "100,00/40,00"}));
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, "ID", {zahlung}, "BetragFrei").toDouble(), 0.0);
    EXPECT_EQ(wert(*dm->TOffenePosten, "ID", {7}, "Status").toString(), "E");
    EXPECT_DOUBLE_EQ(wert(*dm->TOffenePosten, "ID", {8}, "BisherBezahlt").toDouble(), 40.0);
}

// Cancelled in the dialog, nothing is offset and the credit stays free; the open items are shown
// as the list showed them before.
TEST_F(GutschriftImProgrammTest, ACancelledChoiceLeavesTheCreditFree) {
    Table& op = *dm->TOffenePosten;
    op.setIndexName(QStringLiteral("AdresseVIdx"));
    op.setRange({"O", 1001}, {"O", 1001});
    windows.onModal(QStringLiteral("TDlgOffenePosten"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    dialogs.expect(MessageKind::Confirmation, "Gutschrift buchen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation,
                   "Möchten Sie Offene Posten des Kunden auswählen, um das Guthaben zu "
                   "verrechnen?",
                   DialogResult::Yes);
    buchen();
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgOffenePosten"});
    const QVariant zahlung = wert(*dm->TZahlungen, "BelegID", {300}, "ID");
    EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, "ID", {zahlung}, "BetragFrei").toDouble(), 100.0);
    EXPECT_EQ(op.indexName(), "AdresseVIdx");
    const std::optional<vx::db::RangeSpec> range = op.range();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start, (QVariantList{"O", 1001}));
}

// A supplier credit saved through the open-item table gets its credit booked after the save,
// with its new amount; a cancelled one and a save through the dunning cursor book nothing.
TEST_F(GutschriftImProgrammTest, ASavedSupplierCreditIsBookedAfterItsSave) {
    addPlain(*dm->TOffenePosten, {{"ID", 95},
                                  {"OPArt", "V"},
                                  {"Status", "G"},
                                  {"MahnStatus", "G"},
                                  {"Gutschrift", true},
                                  {"AdresseID", 2001},
                                  {"Jahr", 2025},
                                  {"LfdNr", 3},
                                  {"BelegNummer", "R-5"},
                                  {"BelegDatum", QDate(2025, 3, 1)},
                                  {"Valuta", QDate(2025, 3, 1)},
                                  {"WaehrungIDa", "EUR"},
                                  {"Betrag", 50.0}});
    const auto speichern = [this](Table& t, double betrag, const char* status) {
        t.refresh();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {95}));
        t.edit();
        t.fieldByName(QStringLiteral("Betrag")).setValue(betrag);
        if (status)
            t.fieldByName(QStringLiteral("Status")).setValue(QString::fromLatin1(status));
        t.post();
    };
    const auto guthaben = [this] { return wert(*dm->TZahlungen, "BelegID", {95}, "Betrag"); };
    dialogs.expect(MessageKind::Confirmation,
                   "Möchten Sie Verbindlichkeiten bei diesem Lieferanten auswählen, um das "
                   "Guthaben zu verrechnen?",
                   DialogResult::No);
    speichern(*dm->TOffenePosten, 80.0, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(guthaben(), QVariant(80.0));
    EXPECT_EQ(wert(*dm->TZahlungen, "BelegID", {95}, "OPArt").toString(), "V");

    speichern(*dm->TOPMahn, 90.0, nullptr);
    EXPECT_EQ(guthaben(), QVariant(80.0));
    speichern(*dm->TOffenePosten, 100.0, "S");
    EXPECT_EQ(guthaben(), QVariant(80.0));
    dialogs.verifyAllUsed();
}

// A supplier credit a routine saves through its own rule cursor gets its credit booked after
// the save as one saved from the lists; saved inside the routine's transaction it is left to the
// routine, and a non-credit payable books nothing.
TEST_F(GutschriftImProgrammTest, ASupplierCreditSavedByARoutineIsBooked) {
    struct Case {
        const char* name;
        bool gutschrift, transaktion, gebucht;
    };
    int beleg = 0;
    for (const Case& c :
         {Case{"credit", true, false, true}, Case{"credit in a transaction", true, true, false},
          Case{"payable", false, false, false}}) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Table> op = vx::accounting::records::regelCursor(*dm->TOffenePosten);
        std::optional<vx::db::Transaction> tx;
        if (c.transaktion)
            tx.emplace(*dm->database());
        op->append();
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"OPArt", "V"},
                 {"Gutschrift", c.gutschrift},
                 {"AdresseID", 2001},
                 {"BelegNummer", QString("G-%1").arg(++beleg)},
                 {"BelegDatum", QDate(2025, 3, 1)},
                 {"Valuta", QDate(2025, 3, 1)},
                 {"WaehrungIDa", "EUR"},
                 {"Betrag", 40.0}})
            op->fieldByName(QString::fromLatin1(name)).setValue(value);
        if (c.gebucht)
            dialogs.expect(MessageKind::Confirmation,
                           "Möchten Sie Verbindlichkeiten bei diesem Lieferanten auswählen, um das "
                           "Guthaben zu verrechnen?",
                           DialogResult::No);
        op->post();
        if (tx)
            tx->commit();
        dialogs.verifyAllUsed();
        const QVariant id = op->fieldByName(QStringLiteral("ID")).value();
        EXPECT_EQ(wert(*dm->TZahlungen, "BelegID", {id}, "Betrag"),
                  c.gebucht ? QVariant(40.0) : QVariant(QStringLiteral("fehlt")));
    }
}

}  // namespace
