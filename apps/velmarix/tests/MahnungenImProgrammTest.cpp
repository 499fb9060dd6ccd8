// The dunning run of the program on the open-items list: Ctrl+P asks the date, prints the
// overdue customer's letter on the employee's printer and records it; the page "Mahnungen"
// takes the letter back.
#include "accounting/dunning/forms/TDlgMahnung.h"
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/forms/TDlgValuta.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <optional>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A dunning letter of twelve areas: heading with the letter's values, the due items, the items
// not yet due, the free payments and the footers.
const char* const kMahnFormular =
    "{VS.19}. Mahnung vom {VS.30}\n"
    "Bitte zahlen Sie bis {VS.31}.\n"
    "{W  Kopf Folgeseite}\n"
    "{W  Faellige Posten}\n"
    "Beleg {V40.BelegID} offen {V40.NochOffen,2}\n"
    "{W  Fuss faellige Posten}\n"
    "{W  Kopf nicht faellige}\n"
    "{W  Nicht faellige Posten}\n"
    "Noch nicht faellig {V40.BelegID}\n"
    "{W  Fuss nicht faellige}\n"
    "{W  Kopf Guthaben}\n"
    "{W  Guthaben}\n"
    "{W  Fuss Guthaben}\n"
    "{W  Fuss Uebertrag}\n"
    "{W  Fuss letzte Seite}\n"
    "Naechste Mahnung ab {VS.32}\n";

// Client with one customer and two invoices, run on 03.03.2025: 4711 is ready for its first
// dunning, 4712 isn't due yet. The list is a modal window, so the tests script its handler first,
// then call showModule() and do their work inside the handler; checks after showModule() see the
// finished run.
class MahnungenImProgrammTest : public vx::test::ClientFixture {
protected:
    MahnungenImProgrammTest() : clock(QDate(2025, 3, 3)) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        vx::core::toolsGlobals().CurrentUserID = 1;
        // The client is built in the body and not in the initializer list: device is declared
        // after client, so its null initializer would otherwise run later and could wipe a pointer
        // set while the client was being built.
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        vx::test::firstPrinterOnLaser(*dm);
        vx::test::addEuroAsClientCurrency(*dm);
        // The name MAHN1 ties the records together: the form, the print definition and its
        // position carry it, and the client record below names it for dunning level 1. A change in
        // one place has to be made in all.
        addPlain(*dm->TFormulare, {{"IDa", "MAHN1"},
                                   {"TypID", 2},
                                   {"TabellenNummer", 40},
                                   {"Aktiv", 1},
                                   {"MandantID", 0},
                                   {"SchriftArt", "Arial"},
                                   {"SchriftGroesse", 10},
                                   {"ZeilenAbstand", 1.1},
                                   {"RandOben", 15.0},
                                   {"RandUnten", 15.0},
                                   {"RandLinks", 20.0},
                                   {"RandRechts", 15.0},
                                   {"PosDruckenBis", 265},
                                   {"FussDruckenAb", 270},
                                   {"Formular", QString::fromUtf8(kMahnFormular)}});
        addPlain(*dm->TDruck, {{"IDa", "MAHN1"}, {"Bezeichnung", "Mahnung"}});
        addPlain(
            *dm->TDruckPositionen,
            {{"Position", 1}, {"DruckIDa", "MAHN1"}, {"Bezeichnung", "Original"}, {"Drucker", 1}});
        // Level 1 gets 10 for both MahnFrist1 and MahnTage1. A letter of 03.03. therefore asks for
        // payment by 13.03., and the next dunning follows 10 days after that, on 23.03.
        Table& m = *dm->TMandanten;
        EXPECT_TRUE(m.locate("ID", {dm->Mandant.ID}));
        m.edit();
        for (const auto& [feld, wert] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"MahnFrist1", 10},
                                                                     {"MahnTage1", 10},
                                                                     {"FormularMahn1", "MAHN1"},
                                                                     {"DruckMahn1", "MAHN1"}})
            m.fieldByName(feld).setValue(wert);
        m.post();
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"DebitorenKonto", 10001},
                                  {"Name1", "Muster"},
                                  {"MatchCode", "MUSTER"},
                                  {"WaehrungIDa", "EUR"},
                                  {"SpracheIDa", "D"}});
        // An invoice of 01.02. due after 14 days: overdue since 15.02., dunned from 25.02.
        Table& op = *dm->TOffenePosten;
        op.append();
        for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"AdresseID", 1001},
                 {"DebKredKonto", 10001},
                 {"BelegID", 4711},
                 {"BelegDatum", QDate(2025, 2, 1)},
                 {"Valuta", QDate(2025, 2, 1)},
                 {"NettoTage", 14},
                 {"WaehrungIDa", "EUR"},
                 {"Betrag", 689.71}})
            op.fieldByName(feld).setValue(wert);
        op.post();
        // The item was appended without an ID, so its number is read back after the post. Only
        // this first item's number is kept; tests that need the second look it up by BelegID 4712.
        postenId = op.fieldByName("ID").asInteger();
        // A second invoice not yet due: on the letter, but not dunned.
        op.append();
        // 24.02. plus 14 days gives 10.03., a week after the fixed date, so this item appears on
        // the letter but keeps its own level.
        for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"AdresseID", 1001},
                 {"DebKredKonto", 10001},
                 {"BelegID", 4712},
                 {"BelegDatum", QDate(2025, 2, 24)},
                 {"Valuta", QDate(2025, 2, 24)},
                 {"NettoTage", 14},
                 {"WaehrungIDa", "EUR"},
                 {"Betrag", 238.0}})
            op.fieldByName(feld).setValue(wert);
        op.post();
        vx::test::registerProgramWindows();
        vx::test::runJobsToTheirEnd(windows);
    }
    // The windows are ended first and the client is released by hand after them. Left to the
    // member order, the scripted windows would be destroyed before the client, as they are
    // declared later.
    ~MahnungenImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    // A void member, not part of the window handler, because the ASSERT macros return without a
    // value and the handler has to return a DialogResult.
    void mahnenUndLoeschen(TFormOffenePosten& f);
    // Reads one field of the first item, 4711, from the open-items table; checks on 4712 need a
    // lookup of their own.
    QVariant wert(const char* feld) {
        return dm->TOffenePosten->lookup("ID", {postenId}, QString::fromLatin1(feld)).value(0);
    }

    // Declared before the client, so the fixed date is in force when the client is built and is
    // still there when it is released.
    vx::core::FixedClock clock;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    // Not owned by the fixture. It can still be null when nothing was printed, so tests check it
    // before they ask for printed pages.
    vx::print::RecordingDevice* device = nullptr;
    void mitKopieDrucken(bool kopie, bool dialog);
    int postenId = 0;
};

TEST_F(MahnungenImProgrammTest, StrgPMahntDenFaelligenKundenUndLoeschenNimmtDieMahnungZurueck) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    // Without this flag the test would pass if the list never opened, as all other checks sit
    // inside the handler.
    bool shown = false;
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(f);
        EXPECT_EQ(dlg.Mode, 1);
        EXPECT_EQ(dlg.Datum, QDate(2025, 3, 3));
        // With the box off the run goes straight to printing; no handler for the review dialog
        // TDlgMahnung is scripted here.
        dlg.CheckBoxAsk->setChecked(false);
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        mahnenUndLoeschen(static_cast<TFormOffenePosten&>(w));
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
}

void MahnungenImProgrammTest::mahnenUndLoeschen(TFormOffenePosten& f) {
    {
        // The shortcut is sent to the window itself, which has to be the active one for Ctrl+P to
        // reach its action.
        QApplication::setActiveWindow(&f);
        dialogs.expect(MessageKind::Information, QStringLiteral("1 Mahnung(en) gedruckt."));
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        dialogs.verifyAllUsed();
        // Only one level is gained: 4711 goes from 0 to 1. The payment date becomes 03.03. + 10 =
        // 13.03., and the next dunning 13.03. + 10 = 23.03.
        EXPECT_EQ(wert("MahnStufe").toInt(), 1);
        EXPECT_EQ(wert("Mahnungen").toInt(), 1);
        EXPECT_EQ(wert("NaechsteFaelligkeit").toDate(), QDate(2025, 3, 13));
        EXPECT_EQ(wert("NaechsteMahnung").toDate(), QDate(2025, 3, 23));
        if (device) {
            ASSERT_EQ(device->printed().size(), 1u);
            // The letter's level and dates, and the item's open amount.
            const QStringList texts = device->texts(0, 0);
            // The comparison covers the whole list in print order, so an extra, missing or moved
            // text fails too. 4711 stands with its open amount 689,71 before 4712, which is listed
            // as not yet due.
            EXPECT_EQ(texts, (QStringList{"1. Mahnung vom ", "03.03.2025", "Bitte zahlen Sie bis ",
                                          "13.03.2025.", "Beleg ", "4711 offen ", "689,71",
                                          "Noch nicht faellig ", "4712", "Naechste Mahnung ab ",
                                          "23.03.2025"}));
        } else {
            ADD_FAILURE() << "no letter printed";
        }
        // The page "Mahnungen" shows the letter; "Löschen" takes it back.
        Table* letters = f.mahnungen();
        ASSERT_TRUE(letters);
        // The list has to stand on the dunned item before its letters are looked at and the button
        // is pressed; the page shows the letters of the current item.
        ASSERT_TRUE(f.GotoOPByID(postenId, false));
        ASSERT_FALSE(letters->isEmpty());
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Wollen Sie diese Mahnung löschen!"), DialogResult::Yes);
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonDeleteMahnung")));
        dialogs.verifyAllUsed();
        EXPECT_TRUE(letters->isEmpty());
        // Taking the letter back restores the state before the run: level and count return to 0,
        // and the due date goes from 13.03. back to 01.02. + 14 days = 15.02.
        EXPECT_EQ(wert("MahnStufe").toInt(), 0);
        EXPECT_EQ(wert("Mahnungen").toInt(), 0);
        EXPECT_EQ(wert("NaechsteFaelligkeit").toDate(), QDate(2025, 2, 15));
    }
}

// A new client's own dunning form and print definition print the letter on every level.
TEST_F(MahnungenImProgrammTest, DasMitgelieferteMahnformularDrucktDenBrief) {
    Table& m = *dm->TMandanten;
    m.refresh();
    ASSERT_TRUE(m.locate("ID", {dm->Mandant.ID}));
    // Level 4 wasn't touched by the fixture, so it still shows what a new client is given. Level 1
    // was set to MAHN1 by the constructor and is pointed at the supplied form and print definition
    // below.
    EXPECT_EQ(m.fieldByName("FormularMahn4").asString(), u"Mahnung");
    m.edit();
    m.fieldByName("FormularMahn1").setValue(QStringLiteral("Mahnung"));
    m.fieldByName("DruckMahn1").setValue(QStringLiteral("Mahnung"));
    m.post();
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        static_cast<TDlgMahnungDatum&>(f).CheckBoxAsk->setChecked(false);
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        dialogs.expect(MessageKind::Information, QStringLiteral("1 Mahnung(en) gedruckt."));
        // The menu item is triggered by its name here, so this run doesn't depend on the active
        // window or the shortcut.
        EXPECT_TRUE(static_cast<TFormOffenePosten&>(w).klick(QStringLiteral("Mahnungen1")));
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    const QStringList texts = device->texts(0, 0);
    // Unlike the check of the fixture's own form, this one only asks that each text occurs
    // somewhere, so the order and the further wording of the supplied form may change. On a
    // failure all printed texts are shown.
    for (const char* teil : {"1. Mahnung", "03.03.2025", "Muster", "13.03.2025.", "4711", "689,71",
                             "Noch nicht fällig:", "4712", "238,00", "23.03.2025."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(teil)))
            << teil << ": " << texts.join(u'|').toStdString();
    EXPECT_EQ(wert("MahnStufe").toInt(), 1);
    // Every line starts inside the sheet, the closing lines after the item rows too.
    for (const vx::print::PageItem& item : device->printed().at(0).pages.at(0).items) {
        // Items of a page that aren't text are passed over; only a text has the baseline checked
        // here.
        if (const auto* text = std::get_if<vx::print::TextItem>(&item)) {
            EXPECT_GE(text->baseline.x(), 0) << text->text.toStdString();
        }
    }
}

// A definition with an original and a copy entry: the copy prints only for a customer whose
// copy flag differs from the client's, whatever document the document list stands on; in the
// print dialog the entries the customer asks for are ticked and the ticked ones print.
void MahnungenImProgrammTest::mitKopieDrucken(bool kopie, bool dialog) {
    // Adds the second entry to the definition MAHN1, next to "Original" from the constructor. Its
    // RechnungsKopie flag makes it depend on the customer, so a run prints two documents with the
    // customer's wish and one without.
    addPlain(*dm->TDruckPositionen, {{"Position", 2},
                                     {"DruckIDa", "MAHN1"},
                                     {"Bezeichnung", "Kopie"},
                                     {"Drucker", 1},
                                     {"RechnungsKopie", true}});
    dm->TDruckPositionen->refresh();
    ASSERT_TRUE(vx::test::changePlain(*dm->TAdressen, "ID", 1001, {{"RechnungsKopie", kopie}}));
    dm->TAdressen->refresh();
    // The right to edit print data decides whether the print dialog comes up. Without it the
    // TDlgDrucken handler below is registered but not called.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = dialog;
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        // The review is switched on here, so the run passes through TDlgMahnung, where the next
        // handler presses the print button, before anything is printed.
        static_cast<TDlgMahnungDatum&>(f).CheckBoxAsk->setChecked(true);
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TDlgMahnung"), [](vx::ui::Form& f) {
        static_cast<TDlgMahnung&>(f).ButtonDrucken->click();
        return f.modalResult();
    });
    // Stays empty when the print dialog doesn't open. An empty value equals no number, so the
    // check at the end also fails if the dialog was expected and didn't come.
    std::optional<int> angehakt;
    windows.onModal(QStringLiteral("TDlgDrucken"), [&](vx::ui::Form& f) {
        auto* liste = f.findChild<QListWidget*>(QStringLiteral("ListBoxPositionen"));
        int n = 0;
        // Counts the ticks as the dialog offers them and changes none, so what prints afterwards
        // follows from the preset alone. If the list box isn't found, the count stays 0 and the
        // check at the end fails.
        for (int i = 0; liste && i < liste->count(); ++i)
            n += liste->item(i)->checkState() == Qt::Checked;
        angehakt = n;
        f.findChild<QPushButton*>(QStringLiteral("ButtonDrucken"))->click();
        return f.modalResult();
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        dialogs.expect(MessageKind::Information, QStringLiteral("1 Mahnung(en) gedruckt."));
        EXPECT_TRUE(static_cast<TFormOffenePosten&>(w).klick(QStringLiteral("Mahnungen1")));
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    ASSERT_TRUE(device);
    // Each ticked or chosen entry gives a document of its own: original and copy make 2, the
    // original alone makes 1.
    EXPECT_EQ(device->printed().size(), kopie ? 2u : 1u);
    if (dialog) {
        EXPECT_EQ(angehakt, kopie ? 2 : 1);
    }
}

TEST_F(MahnungenImProgrammTest, DieKopieDerMahnungFolgtDemKundenDesBriefs) {
    mitKopieDrucken(true, false);
}

TEST_F(MahnungenImProgrammTest, OhneKopiewunschDrucktNurDasOriginal) {
    mitKopieDrucken(false, false);
}

TEST_F(MahnungenImProgrammTest, DerDruckdialogHaktDieKopieAnUndDrucktSieMit) {
    mitKopieDrucken(true, true);
}

// An address saved with a dunning stop carries it into its open items; the maintenance command
// brings items whose address lost its stop elsewhere back into dunning.
TEST_F(MahnungenImProgrammTest, DerMahnstoppDerAdresseUndDieWartungSetzenDenMahnstatus) {
    // The status moves from O to L and back to O. The first step comes from saving the address
    // through the data module, the second from the maintenance command.
    ASSERT_EQ(wert("MahnStatus").toString(), u"O");
    Table& a = *dm->TAdressen;
    ASSERT_TRUE(a.locate("ID", {1001}));
    a.edit();
    a.fieldByName("Mahnstopp").setValue(true);
    a.post();
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert("MahnStatus").toString(), u"L");

    // A second table object on the same folder and name stands for a change made elsewhere: the
    // address loses its stop without going through the data module's own table, so the items are
    // left for the command to correct.
    Table adressen(*dm->database());
    adressen.setFolder(a.folder());
    adressen.setTableName(a.tableName());
    adressen.open();
    ASSERT_TRUE(adressen.locate("ID", {1001}));
    adressen.edit();
    adressen.fieldByName("Mahnstopp").setValue(false);
    adressen.post();
    const vx::ui::CommandEntry* wartung =
        vx::ui::catalogue().command(QStringLiteral("MahnstatusbeiLiefersperresetzen1"));
    ASSERT_TRUE(wartung);
    // The count covers both of the fixture's items, 4711 and 4712, as both belong to this address.
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Offene Posten überprüft."));
    wartung->action(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert("MahnStatus").toString(), u"O");
}

// The customer's own run from the pop-up: an employee who may change print data sees the print
// dialog; cancelling it prints nothing and records nothing.
TEST_F(MahnungenImProgrammTest, OPsDiesesKundenAnmahnenMitAbgebrochenemDruckdialog) {
    // Needed for the print dialog to appear at all; it is withdrawn again after the run, before
    // the checks.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = true;
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        // For one customer the review starts off.
        EXPECT_FALSE(static_cast<TDlgMahnungDatum&>(f).CheckBoxAsk->isChecked());
        return DialogResult::Ok;
    });
    QString kopf;
    // Keeps the headline for a check after the run, then cancels. If the dialog never came up, the
    // text would stay empty and the comparison with "Mahnung drucken" would fail.
    windows.onModal(QStringLiteral("TDlgDrucken"), [&kopf](vx::ui::Form& f) {
        if (auto* label = f.findChild<QLabel*>(QStringLiteral("LabelHeadline")))
            kopf = label->text();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        EXPECT_TRUE(f.GotoOPByID(postenId, false));
        dialogs.expect(MessageKind::Information, QStringLiteral("0 Mahnung(en) gedruckt."));
        EXPECT_TRUE(f.klick(QStringLiteral("Kundenanmahnen1")));
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
    EXPECT_EQ(kopf, u"Mahnung drucken");
    // A null device and a device without printed documents both count as "nothing printed".
    EXPECT_TRUE(!device || device->printed().empty());
    EXPECT_EQ(wert("MahnStufe").toInt(), 0);
    // Level 0 alone wouldn't show a letter record left behind, so the rows stored for the item are
    // counted as well.
    EXPECT_EQ(rowsOf(*dm->TMahnungen, "OffenePostenID", postenId), 0);
}

// Ctrl+A and the button postpone the current item, or all open items of its customer, in the
// postpone dialog by days counted as months of 30 days and the rest; a due date never moves
// back.
TEST_F(MahnungenImProgrammTest, FaelligkeitAufschiebenSetztDasZahlungszielNurNachVorn) {
    // Postponing counts from today, so the date is moved before both due dates. 45 days are one
    // month of 30 and 15 days: 15.01. becomes 15.02. and then 02.03.2025, whereas 45 plain days
    // would end on 01.03.
    clock.set(QDateTime(QDate(2025, 1, 15), QTime(12, 0)));
    const int spaeter = dm->TOffenePosten->lookup("BelegID", {4712}, "ID").value(0).toInt();
    ASSERT_NE(spaeter, 0);
    // The cases build on one another and can't be reordered. The first moves 4711 from 15.02. to
    // 02.03. The second is refused, as 4712 is due on 10.03. already. The third covers both items
    // and moves 0, since neither lies before 02.03. The dialog offers 1 day at first and 45, the
    // number entered before, from then on.
    const struct {
        bool tasten;  // Ctrl+A, else the button
        int posten;
        bool alle;
        int tageAngeboten;
        const char* meldung;
        QDate faellig, naechste;  // of the first item afterwards
    } faelle[] = {
        {true, postenId, false, 1, "Zahlungsziel des Offenen Posten auf 02.03.2025 gesetzt.",
         QDate(2025, 3, 2), QDate(2025, 3, 12)},
        {false, spaeter, false, 45,
         "Das Zahlungsziel des Offenen Posten ist bereits der 10.03.2025.", QDate(2025, 3, 2),
         QDate(2025, 3, 12)},
        {false, postenId, true, 45, "Zahlungsziel von 0 Offenen Posten auf 02.03.2025 gesetzt.",
         QDate(2025, 3, 2), QDate(2025, 3, 12)},
    };
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        QApplication::setActiveWindow(&f);
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.meldung);
            // ASSERT can't be used in a handler that returns a value, so a missing item is
            // reported and the remaining cases still run.
            if (!f.GotoOPByID(fall.posten, false)) {
                ADD_FAILURE() << "item " << fall.posten << " not in the list";
                continue;
            }
            int angeboten = 0;
            QString titel;
            // Registered anew in each pass because it refers to this pass's case and local
            // variables, which are gone once the pass ends.
            windows.onModal(QStringLiteral("TDlgValuta"), [&](vx::ui::Form& d) {
                auto& dlg = static_cast<TDlgValuta&>(d);
                angeboten = dlg.EditTage->value();
                titel = dlg.windowTitle();
                dlg.EditTage->setValue(45);
                (fall.alle ? dlg.ButtonAlle : dlg.ButtonOK)->click();
                return dlg.modalResult();
            });
            dialogs.expect(MessageKind::Information, QString::fromUtf8(fall.meldung));
            if (fall.tasten)
                QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
            else
                EXPECT_TRUE(f.klick(QStringLiteral("ButtonValuta")));
            dialogs.verifyAllUsed();
            EXPECT_EQ(angeboten, fall.tageAngeboten);
            EXPECT_TRUE(titel.startsWith(u"10001 - ")) << titel.toStdString();
            // Always read from the first item, also in the case that opens the dialog on 4712; the
            // next dunning stays 10 days after the due date, 12.03. for 02.03.
            EXPECT_EQ(wert("NaechsteFaelligkeit").toDate(), fall.faellig);
            EXPECT_EQ(wert("NaechsteMahnung").toDate(), fall.naechste);
        }
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    // 4712 was addressed twice, by itself and through "all", and must still have its original
    // date.
    EXPECT_EQ(dm->TOffenePosten->lookup("ID", {spaeter}, "NaechsteFaelligkeit").value(0).toDate(),
              QDate(2025, 3, 10));
}

// In the review of the run, "Offenen Posten anzeigen" opens the single-item editor on the item
// the review stands on, wherever the list stood; cancelling the review leaves the list on it.
TEST_F(MahnungenImProgrammTest, DiePruefungZeigtDenOffenenPostenImEditor) {
    const int spaeter = dm->TOffenePosten->lookup("BelegID", {4712}, "ID").value(0).toInt();
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& f) {
        static_cast<TDlgMahnungDatum&>(f).CheckBoxAsk->setChecked(true);
        return DialogResult::Ok;
    });
    int imEditor = 0;
    windows.onModal(QStringLiteral("TFormOffenerPosten"), [&](vx::ui::Form&) {
        // The data module's table stands on the record the editor was opened for, so its ID tells
        // which item the editor shows.
        imEditor = dm->TOffenePosten->fieldByName("ID").asInteger();
        return DialogResult::Cancel;
    });
    bool geprueft = false;
    QString kundeImStatus;
    // The checks run while the review is open, as the customer's name stands in the status bar
    // only during the run; the texts are kept for the checks after it.
    windows.onModal(QStringLiteral("TDlgMahnung"), [&](vx::ui::Form& d) {
        geprueft = true;
        // The customer under review stands in the list's status bar.
        if (TFormOffenePosten* f = vx::accounting::openitems::formOffenePosten())
            kundeImStatus = f->StatusBar->currentMessage();
        EXPECT_EQ(kundeImStatus, static_cast<TDlgMahnung&>(d).EditKunde->text());
        // Puts the review on 4711 while the list was left on 4712. With both on the same item, the
        // test couldn't tell whose position the editor follows.
        EXPECT_TRUE(dm->TOPMahn->locate("ID", {postenId}));
        auto* zeigen = d.findChild<QAction*>(QStringLiteral("OffenenPostenanzeigen1"));
        // A missing action is reported, and the guard below keeps the test from following a null
        // pointer; the handler still returns and lets the run end.
        EXPECT_TRUE(zeigen);
        if (zeigen) {
            EXPECT_EQ(zeigen->text(), u"&Offenen Posten anzeigen");
            zeigen->trigger();
        }
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        EXPECT_TRUE(f.GotoOPByID(spaeter, false));
        dialogs.expect(MessageKind::Information, QStringLiteral("0 Mahnung(en) gedruckt."));
        EXPECT_TRUE(f.klick(QStringLiteral("Mahnungen1")));
        dialogs.verifyAllUsed();
        // The list was on 4712 before the run and now stands on 4711, the item the review showed.
        // The status bar is empty again after the cancelled run.
        EXPECT_EQ(f.aktuelleOPID(), postenId);
        EXPECT_TRUE(f.StatusBar->currentMessage().isEmpty());
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    // Shows that the review was reached; without it the checks inside its handler would be skipped
    // unnoticed.
    EXPECT_TRUE(geprueft);
    EXPECT_TRUE(kundeImStatus.startsWith(u"1001 / ")) << kundeImStatus.toStdString();
    EXPECT_EQ(imEditor, postenId);
    EXPECT_EQ(wert("MahnStufe").toInt(), 0);
}

}  // namespace
