// The program's address list: the keys of its detail pages, the texts of its page "Adresse" and
// the menu items its settings show.
#include "addresses/dialling/forms/TDlgTelefonwahl.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/KeyPorts.h"
#include "shell/search/ScanResult.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;

// Runs the address list on a filled set of client tables while scripted handlers answer the
// windows it opens. The constructor stores the records before any list exists; a test then adds
// its own records or settings, calls open(), and drives the grids, buttons and keys. The tables in
// `dm` are shared between the list and the tests, so a locate() on TAdressen also changes what the
// list shows. Outcomes are read back from the log of shown windows, the collected URLs, the labels
// and menu items, or a table opened a second time.
constexpr int kListenAdresse = 1000;

class AdressListeImProgrammTest : public vx::test::ClientFixture {
protected:
    // The rules and window registrations come first, then the records, and the refreshes last, so
    // that open() meets tables that already show them. Every phone field holds its own repeated
    // digit, which lets the dial test tell from the number alone which field a row came from.
    AdressListeImProgrammTest() {
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        addPlain(*dm->TAdressen, {{"ID", kListenAdresse},
                                  {"Name1", QStringLiteral("Firma")},
                                  {"SpracheIDa", QStringLiteral("EN")},
                                  {"Kreditlimit", 2500.0},
                                  {"LieferantenKundenNr", QStringLiteral("K-77")},
                                  {"Entfernung", 42},
                                  {"EKVBID", 1200},
                                  {"EKVBNummer", QStringLiteral("V-9")},
                                  {"Telefon1", QStringLiteral("111")},
                                  {"TelefonMobil", QStringLiteral("222")},
                                  {"Telefon2", QStringLiteral("333")}});
        // The person's "Telefon" field is the one the dial window labels "Durchwahl": 666 is
        // expected under that name, not under "Telefon".
        addPlain(*dm->TAnsprechpartner, {{"ID", 1},
                                         {"AdresseID", kListenAdresse},
                                         {"Name", QStringLiteral("Anna")},
                                         {"Aktiv", true},
                                         {"TelefonPrivat", QStringLiteral("444")},
                                         {"TelefonMobil", QStringLiteral("555")},
                                         {"Telefon", QStringLiteral("666")}});
        addPlain(*dm->TZusatzadressen,
                 {{"ID", 2}, {"AdresseID", kListenAdresse}, {"Name1", QStringLiteral("Lager")}});
        // Gives the address's language code EN a name; the page is expected to show "Englisch" and
        // not the code.
        addPlain(*dm->TELLink, {{"Kennung", 3},
                                {"IDa", QStringLiteral("EN")},
                                {"Bezeichnung", QStringLiteral("Englisch")}});
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnsprechpartner, dm->TAnsLink,
                         dm->TZusatzadressen, dm->TELLink})
            t->refresh();
    }
    // This body runs before the base fixture is destroyed, so the rules are released while the
    // inherited members still exist. The reset also puts their release ahead of the destruction of
    // `windows`, which plain member order would do the other way round.
    ~AdressListeImProgrammTest() override {
        vx::test::endProgramWindows();
        rules.reset();
    }
    // The list as the program makes it, shown on the address.
    void open() {
        // A fatal failure inside the helper leaves only the helper. The macro makes open() return
        // as well, before `list`, which may still be null, is used.
        ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
        // Needed because tests add address 1001 as well; without it the starting record would
        // depend on where the opened list left the cursor.
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kListenAdresse}));
        // Lets queued Qt events run, so that work posted by the cursor move is done before a test
        // looks at the widgets.
        QCoreApplication::processEvents();
    }
    // Finds the label by its Qt object name, on the data page only. A missing label gives "(none)"
    // instead of a null access, and an equality check then prints that text.
    QString pageText(const char* name) {
        auto* label = list->PageControl->widget(TFormAdressen::TabSheetData)
                          ->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text().trimmed() : QStringLiteral("(none)");
    }

    // Type-erased owner of the installed rules; they have to stay held for as long as a test works
    // with the tables.
    std::shared_ptr<void> rules;
    // Null until open() has run, so no test may touch it earlier.
    TFormAdressen* list = nullptr;
    vx::test::ScriptedWindows windows;
};

// A double click or Enter on a contact person lists the address's persons, Enter on an
// additional address its additional addresses.
TEST_F(AdressListeImProgrammTest, DetailGridsOpenTheirWindows) {
    open();
    // One registration answers every later opening of that window: the contact persons' handler
    // serves both the double click and Enter.
    for (const char* form : {"TFormAnsprechpartner", "TFormZusatzadressen"})
        windows.onModal(QLatin1String(form), [](vx::ui::Form&) { return DialogResult::Cancel; });
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetAnsprechpartner);
    QCoreApplication::processEvents();
    // Emits the view's signal directly, so no cell position has to be worked out for a mouse
    // event. Row 0 is the person stored by the constructor.
    Q_EMIT list->DBGridAnsprechpartner->doubleClicked(
        list->DBGridAnsprechpartner->model()->index(0, 0));
    list->DBGridAnsprechpartner->setFocus();
    QTest::keyClick(list->DBGridAnsprechpartner, Qt::Key_Return);
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetZusatzadressen);
    list->DBGridZusatzadressen->setFocus();
    QTest::keyClick(list->DBGridZusatzadressen, Qt::Key_Return);
    // The log keeps repeats and order, so the three names show that each of the three actions
    // opened exactly one window.
    EXPECT_EQ(windows.shown(),
              (QStringList{"TFormAnsprechpartner", "TFormAnsprechpartner", "TFormZusatzadressen"}));
}

// Alt+D offers the numbers under the names of their kinds; on the contact page the focus starts
// on the person's direct line.
TEST_F(AdressListeImProgrammTest, DialChoiceNamesItsRowsAndFocusesTheDirectLine) {
    open();
    QStringList rows;
    // Starts at -1 so that a dial window that never appeared cannot pass for a preselected row 0.
    int standard = -1;
    windows.onModal(QStringLiteral("TDlgTelefonwahl"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::addresses::TDlgTelefonwahl&>(f);
        // The handler runs once per dial(); without clearing, the second run would leave 3 + 6 = 9
        // rows.
        rows.clear();
        // Labels and numbers are parallel arrays of which the first Count entries are read; index
        // 0 gives "Telefon:111".
        for (int i = 0; i < d.Count; ++i)
            rows << d.Label[size_t(i)]->text() + u':' + d.Numbers[size_t(i)];
        standard = d.DefaultIndex;
        return DialogResult::Cancel;
    });
    // Hands the key straight to the list's preview handler, so the result does not hang on which
    // control has the focus.
    const auto dial = [this] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_D, Qt::AltModifier);
        list->previewKeyDown(e);
    };
    dial();
    EXPECT_EQ(rows, (QStringList{"Telefon:111", "Mobil:222", "Zusatz:333"}));
    EXPECT_EQ(standard, 0);
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetAnsprechpartner);
    dial();
    // The person's three numbers are placed after the address's main number and before its mobile
    // and additional ones, so 222 moves from row 1 to row 4.
    EXPECT_EQ(rows, (QStringList{"Telefon:111", "Privat:444", "Mobil:555", "Durchwahl:666",
                                 "Mobil:222", "Zusatz:333"}));
    EXPECT_EQ(standard, 4);
}

// F12 while the list is the active one remembers its address with its sort choice and page,
// and says so.
TEST_F(AdressListeImProgrammTest, TheRememberKeyTakesTheListsAddress) {
    open();
    list->ComboBoxIndex->setCurrentIndex(2);
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetZusatzadressen);
    // The remembered record is shared program state. It is emptied here so that old values cannot
    // satisfy the checks, and again at the end so that later tests do not find this address.
    vx::shell::rememberedRecord() = {};
    // Holds list kind 10 active until the test ends; the same 10 is expected back as the record's
    // Kind.
    const vx::core::ActiveListScope active(10);
    ASSERT_TRUE(vx::shell::keyPorts().datensatzMerken);
    // Has to be announced before the call, because the message appears while the key's action is
    // still running.
    dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("Aktuelle Adresse gemerkt!"));
    vx::shell::keyPorts().datensatzMerken();
    const vx::shell::RememberedRecord& r = vx::shell::rememberedRecord();
    EXPECT_EQ(r.MandantID, dm->Mandant.ID);
    EXPECT_EQ(r.Kind, 10);
    EXPECT_EQ(r.Number, kListenAdresse);
    EXPECT_EQ(r.ListIndex, 2);
    EXPECT_EQ(r.ListPage, int(TFormAdressen::TabSheetZusatzadressen));
    vx::shell::rememberedRecord() = {};
}

// The map button fills the settings' template with the address and opens it; with a route as
// well the user chooses, and the route starts at the client.
TEST_F(AdressListeImProgrammTest, TheMapButtonOpensTheAddressOnTheMap) {
    // Static, so the sink can reach it without a capture. It therefore outlives the test and is
    // cleared before use.
    static QList<QUrl> opened;
    opened.clear();
    vx::os::setUrlSink([](const QUrl& url) {
        opened << url;
        return true;
    });
    // Removes the sink even when an ASSERT leaves the test early; otherwise later tests would go
    // on writing into this list.
    const auto sink = qScopeGuard([] { vx::os::setUrlSink(nullptr); });
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001},
                                        {"Name1", QStringLiteral("Müller & Söhne")},
                                        {"Strasse", QStringLiteral("Hauptstraße 5")},
                                        {"Plz", QStringLiteral("80331")},
                                        {"Ort", QStringLiteral("München")}});
    dm->TAdressen->refresh();
    // Covers three kinds of placeholder: ##Z## is the assembled destination, ##Name1## a field of
    // the address, and ##Fehlt## matches no field and becomes empty.
    ini->Map.Link = QStringLiteral("https://karte.example/?q=##Z##&n=##Name1##&x=##Fehlt##");
    ini->Map.Ku = QStringLiteral("ue");
    ini->Map.Sz = QStringLiteral("ss");
    open();
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1001}));
    QAction* map = list->ButtonMapLink->defaultAction();
    ASSERT_TRUE(map->isVisible());
    ASSERT_TRUE(map->isEnabled());
    map->trigger();
    ASSERT_EQ(opened.size(), 1);
    // In the destination, Ku and Sz replace ü and ß, so "Hauptstraße 5", "80331" and "München"
    // become "Hauptstrasse%205+80331+Muenchen". Name1 keeps its umlauts in percent-encoded form,
    // and its "&" becomes %26 so that it does not start a new query parameter.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://karte.example/?q=Hauptstrasse%205+80331+Muenchen"
                             "&n=M%C3%BCller%20%26%20S%C3%B6hne&x="));

    // Set while the list is already open: the second trigger has to pick it up without the list
    // being made again.
    ini->Map.Route = QStringLiteral("https://karte.example/route?von=##S##&nach=##Z##");
    // Button2 stands for the route. Clicking it lets the dialog set its own result, which the
    // handler passes on instead of inventing one.
    windows.onModal(QStringLiteral("TDlgSelect"), [](vx::ui::Form& f) {
        static_cast<vx::ui::TDlgSelect&>(f).Button2->click();
        return f.modalResult();
    });
    map->trigger();
    ASSERT_EQ(opened.size(), 2);
    // Only the two ends are compared, since the start comes from client data this test does not
    // set. Plain toString() shows %20 as a space, hence "Hauptstrasse 5" here and "%205" in the
    // first check.
    EXPECT_TRUE(opened[1].toString().startsWith(QStringLiteral("https://karte.example/route?von=")))
        << qPrintable(opened[1].toString());
    EXPECT_TRUE(
        opened[1].toString().endsWith(QStringLiteral("&nach=Hauptstrasse 5+80331+Muenchen")))
        << qPrintable(opened[1].toString());
}

// The button is checked on 1000, which has no home page, and then on 1001, which has one, so it
// must follow the cursor without the list being reopened. The cursor then returns to 1000 for the
// texts.
TEST_F(AdressListeImProgrammTest, AddressPageShowsTheTextsOfTheAddress) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001},
                                        {"Name1", QStringLiteral("Netz")},
                                        {"Homepage", QStringLiteral("www.netz.example")}});
    dm->TAdressen->refresh();
    open();
    // The home page button follows the address's home page.
    EXPECT_FALSE(list->ButtonHomePage->defaultAction()->isEnabled());
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1001}));
    EXPECT_TRUE(list->ButtonHomePage->defaultAction()->isEnabled());
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kListenAdresse}));
    EXPECT_EQ(pageText("DBTextSprache"), QStringLiteral("Englisch"));
    EXPECT_EQ(pageText("DBTextLieferantenKundenNr"), QStringLiteral("K-77"));
    EXPECT_EQ(pageText("DBTextEntfernung"), QStringLiteral("42"));
    EXPECT_FALSE(pageText("DBTextKreditlimit").isEmpty());
    // One label joins two fields, EKVBID 1200 and EKVBNummer "V-9".
    EXPECT_EQ(pageText("StaticTextEinkaufsverband"), QStringLiteral("1200 / V-9"));
}

// The map button, the two code lists and the full edition's items follow the settings; the
// items read as the program names them.
TEST_F(AdressListeImProgrammTest, MenusFollowTheSettings) {
    // These settings are written before open(), so the list is made with them in place.
    ini->Map.Link = QStringLiteral("https://karte.example/?q=##");
    ini->System.AllIn = true;
    ini->Adressen.Kennung1 = QStringLiteral("Region");
    ini->Adressen.Kennung1L = true;
    // Has a caption but its list flag is off: a name alone must not make the item visible.
    ini->Adressen.Kennung2 = QStringLiteral("Verborgen");
    ini->Adressen.Kennung2L = false;
    open();
    EXPECT_TRUE(list->ButtonMapLink->defaultAction()->isVisible());
    EXPECT_TRUE(list->item(QStringLiteral("MenuKennung1"))->isVisible());
    EXPECT_EQ(list->item(QStringLiteral("MenuKennung1"))->text(), QStringLiteral("Region"));
    EXPECT_FALSE(list->item(QStringLiteral("MenuKennung2"))->isVisible());
    EXPECT_TRUE(list->item(QStringLiteral("Referenzliste1"))->isVisible());
    EXPECT_TRUE(list->item(QStringLiteral("VertreterZuweisungndern1"))->isVisible());
    const std::pair<const char*, const char*> captions[] = {
        {"OffenePostenKontoanzeigen1", "Offene Posten-Konto anzeigen"},
        {"OffenePostendieserAdresseanzeigen1", "Offene Posten-Konto dieser Adresse anzeigen"},
        {"Lieferbedingungen1", "Liefer&bedingungen"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(list->item(QLatin1String(name))->text(), QString::fromUtf8(caption)) << name;
}

// Counterpart to MenusFollowTheSettings: it changes no setting and expects items shown there to be
// hidden, which shows that the settings are what reveals them.
TEST_F(AdressListeImProgrammTest, WithoutTheSettingsTheirItemsStayHidden) {
    open();
    EXPECT_FALSE(list->ButtonMapLink->defaultAction()->isVisible());
    EXPECT_FALSE(list->item(QStringLiteral("MenuKennung1"))->isVisible());
    EXPECT_FALSE(list->item(QStringLiteral("Referenzliste1"))->isVisible());
    EXPECT_FALSE(list->item(QStringLiteral("VertreterZuweisungndern1"))->isVisible());
}

// The turnover page's button asks for the year and checks the address's stored turnover against
// its booked invoices.
TEST_F(AdressListeImProgrammTest, TheTurnoverPageChecksTheYearOfTheAddress) {
    // A rate of 1.0 in the client's own currency keeps the invoice's 1000.0 unchanged by
    // conversion.
    addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("EUR")}, {"Umrechnung", 1.0}});
    dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"Status", 8},
                            {"AdresseID", kListenAdresse},
                            {"Belegdatum", QDate(2026, 4, 1)},
                            {"BetragNetto", 1000.0},
                            {"WaehrungIDa", QStringLiteral("EUR")}});
    // Stores 990 for April against the invoice's 1000 of 1 April 2026; this difference is what
    // brings up the question.
    vx::test::add(*dm->TUmsatz,
                  {{"Code", 1}, {"AdresseID", kListenAdresse}, {"Jahr", 2026}, {"Monat4", 990.0}});
    const auto vorher = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    QStringList titel;
    // Answers the period request with the year 2026 and keeps the caption, so the test can check
    // which question was asked and how often.
    vx::ui::setPeriodDialog([&titel](const vx::ui::PeriodRequest& r) {
        titel << r.caption;
        return std::optional<vx::ui::Period>(vx::ui::Period{2026, 0, 0, {}, {}});
    });
    open();
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetUmsatz);
    ASSERT_TRUE(list->ButtonUmsatzKalk->isEnabled());
    dialogs.expect(vx::ui::MessageKind::Confirmation,
                   "Abweichung im Umsatz: Soll = 1.000,00  Ist = 990,00\rNeuen Wert speichern?",
                   DialogResult::Yes);
    QTest::mouseClick(list->ButtonUmsatzKalk, Qt::LeftButton);
    // Proves that the question really came; announcing it only prepares the answer.
    dialogs.verifyAllUsed();
    ASSERT_EQ(titel.size(), 1);
    EXPECT_TRUE(titel[0].endsWith(QStringLiteral("Kunden-Umsatz prüfen ...")))
        << qPrintable(titel[0]);
    // A second table object on the same folder reads the stored record, independent of the cursor
    // and state of dm->TUmsatz.
    Table t(*dm->database());
    t.setFolder(dm->TUmsatz->folder());
    t.setTableName(QStringLiteral("Umsatz"));
    t.open();
    // The key parts are Code, AdresseID and Jahr, in that order.
    ASSERT_TRUE(t.findKey({1, kListenAdresse, 2026}));
    // The row above was given only Monat4, so this also checks that the year's sum follows the
    // corrected month.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Summe")).asFloat(), 1000.0);
}

}  // namespace
