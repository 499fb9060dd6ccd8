// The open-items window as the program makes it: the main window's module shows the client's
// receivables by status, order and search with their pages; the address list shows one
// customer's and all payables; the employee's view comes back once per run.
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/records/OPRegeln.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/InputListShown.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Both customers' accounts are their address number plus 9000, so 1001 has account 10001 and 1002
// has 10002. The account searches below rebuild the number the same way.
constexpr int kKunde = 1001;
constexpr int kAndererKunde = 1002;

// Each test starts with two customers, eight items and three payments, and with the open-items
// window made but not yet shown. Showing it is modal, so a test hands its checks over as a
// callback that runs while the window is up, and scripts each expected dialog before the step that
// raises it. The window object outlives its closing: a sort order left by one showing is what the
// next one meets.
class OffenePostenListeImProgrammTest : public vx::test::ClientFixture {
protected:
    // The order in the body matters: rights, currency and rows come first, then the refresh, then
    // the registration, and the window is created last, so that it starts from complete data. The
    // fixed day, 10 March 2025, is what the statistics' date dialog proposes at first.
    OffenePostenListeImProgrammTest() : clock(QDate(2025, 3, 10)), client(*dm) {
        // The rights are one shared object reached by reference, not a copy, so what is set here
        // holds for the window created further down.
        auto& rechte = vx::core::BenutzerRechte();
        rechte.ModulOffenePosten = rechte.ModulAdressen = rechte.ModulArtikel = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        for (const int adresse : {kKunde, kAndererKunde})
            addPlain(*dm->TAdressen, {{"ID", adresse},
                                      {"DebitorenKonto", adresse + 9000},
                                      {"Name1", "Muster KG"},
                                      {"Plz", "20095"},
                                      {"Ort", "Hamburg"}});
        // Two accounts with finished items of different dates, an open and a cancelled one,
        // and a payable of this year and one of 2003.
        const struct {
            // The number also yields the invoice: item 7 gets BelegID and BelegNummer 4707. The
            // test that opens an invoice and the one that cancels it add their document under that
            // ID.
            int id;
            const char* art;
            // "O" items appear under display 0, "E" under 1 and "S" under 2. The same letter is
            // stored as MahnStatus.
            const char* status;
            int adresse;
            QDate datum;
            // Items 9 and 13 share the running number 27 in different years, which lets the
            // payables search prove that it tells the years apart.
            int jahr, lfdNr;
            // Set for item 14 alone, a payable that the payables list must leave out although it
            // is open.
            bool gutschrift;
        } posten[] = {
            {7, "O", "O", kKunde, {2025, 3, 1}, 2025, 0, false},
            {8, "O", "E", kKunde, {2025, 1, 5}, 2025, 0, false},
            {10, "O", "E", kKunde, {2025, 2, 5}, 2025, 0, false},
            {11, "O", "E", kAndererKunde, {2025, 2, 1}, 2025, 0, false},
            {12, "O", "S", kAndererKunde, {2025, 2, 2}, 2025, 0, false},
            {9, "V", "O", kKunde, {2025, 3, 2}, 2025, 27, false},
            {13, "V", "O", kKunde, {2003, 6, 1}, 2003, 27, false},
            {14, "V", "O", kKunde, {2025, 3, 3}, 2025, 28, true},
        };
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                          {"OPArt", p.art},
                                          {"Status", p.status},
                                          {"MahnStatus", p.status},
                                          {"AdresseID", p.adresse},
                                          {"MatchCode", QString::number(p.adresse)},
                                          {"DebKredKonto", p.adresse + 9000},
                                          {"BelegNummer", QString::number(4700 + p.id)},
                                          {"BelegID", 4700 + p.id},
                                          {"BelegDatum", p.datum},
                                          {"Jahr", p.jahr},
                                          {"LfdNr", p.lfdNr},
                                          {"WaehrungIDa", "EUR"},
                                          {"Gutschrift", p.gutschrift},
                                          {"Betrag", 119.0}});
        // The day of the month is the ID less 20, so payments 21, 22 and 23 are dated 1, 2 and 3
        // March. Customer 1001 has one open ("N") and one settled ("J") payment, the other
        // customer one open.
        for (const auto& [id, adresse, erledigt] :
             {std::tuple{21, kKunde, "N"}, {22, kKunde, "J"}, {23, kAndererKunde, "N"}})
            addPlain(*dm->TZahlungen, {{"ID", id},
                                       {"OPArt", "O"},
                                       {"AdresseID", adresse},
                                       {"Erledigt", erledigt},
                                       {"Datum", QDate(2025, 3, id - 20)},
                                       {"Betrag", 50.0}});
        for (Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TAdressen, dm->TZahlungen})
            t->refresh();
        // Registration has to precede the creation by name just below; the destructor takes it
        // back.
        vx::test::registerProgramWindows();
        // A googletest ASSERT cannot stand in a constructor because it returns from the function,
        // so a failed creation is recorded here and the pointer is asserted in the first test.
        EXPECT_TRUE(
            vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
        form = vx::accounting::openitems::formOffenePosten();
    }
    // The body runs before the members are destroyed, so the program's windows end while the
    // client assembly and the clock still exist.
    ~OffenePostenListeImProgrammTest() override { vx::test::endProgramWindows(); }

    // Runs `look` on the window while it shows, then closes it as the user does.
    void onShow(std::function<void(TFormOffenePosten&)> look) {
        // This only lays the script ready; something else must then show the window. The cast
        // relies on the name given here, and `look` is copied into the handler, so the caller's
        // function may be gone by the time it runs.
        windows.onModal(QStringLiteral("TFormOffenePosten"), [look](vx::ui::Form& f) {
            look(static_cast<TFormOffenePosten&>(f));
            f.reject();
            return DialogResult::Cancel;
        });
    }
    // The main window's open-items module.
    void showModule(std::function<void(TFormOffenePosten&)> look) {
        // The script must be in place before the module is shown, because showModule returns after
        // the window has closed again. Checks written after this call therefore see the state the
        // closing left.
        onShow(std::move(look));
        vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    }

    // The listed items' `ID`s in the list's order, and the current one.
    QStringList ids() const {
        // This walks the window's own cursor, not a copy, so the current item is noted before
        // first() and located again at the end. Without that, a check of the list would change the
        // item the following checks look at.
        Table* t = form->offenePosten();
        QStringList list;
        const int current = form->aktuelleOPID();
        t->first();
        while (!t->eof()) {
            list << t->fieldByName(QStringLiteral("ID")).asString();
            // A step that fails ends the walk even if the end mark is not set, so the loop cannot
            // repeat the last row for ever.
            if (!t->next())
                break;
        }
        t->locate(QStringLiteral("ID"), {current});
        return list;
    }
    // The payments the page of the customer's payments lists.
    QStringList zahlungen() const {
        // Unlike ids(), this does not put the cursor back: after the call the payments stand where
        // the walk ended.
        Table* t = form->zahlungen();
        QStringList list;
        for (t->first(); !t->eof();) {
            list << t->fieldByName(QStringLiteral("ID")).asString();
            if (!t->next())
                break;
        }
        return list;
    }
    // The order is set before the text is searched because it decides what the text means: an
    // account number under order 0, an item number under 4, a date under 5.
    void search(int order, const QString& text) {
        form->setSortierung(order);
        form->EditSuchtext->setText(text);
        form->SearchText();
    }
    // The employee's stored view in his record.
    void storeView(int id, int index, int anzeige, int tab, int zahl) {
        // The record is written through a separate cursor on the same table, so the data module's
        // own cursor is neither moved nor put into edit mode. The refresh at the end lets
        // TBenutzerLink see the stored values.
        Table b(*dm->database());
        b.setFolder(dm->TBenutzer->folder());
        b.setTableName(dm->TBenutzer->tableName());
        b.open();
        // A failed ASSERT leaves this helper alone, not the test that called it; the test would go
        // on without a stored view.
        ASSERT_TRUE(b.locate(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID}));
        b.edit();
        b.fieldByName(QStringLiteral("LinkOPID")).setValue(id);
        b.fieldByName(QStringLiteral("LinkOPIndex")).setValue(index);
        b.fieldByName(QStringLiteral("LinkOPAnzeige")).setValue(anzeige);
        b.fieldByName(QStringLiteral("LinkOPTab")).setValue(tab);
        b.fieldByName(QStringLiteral("LinkOPZAnzeige")).setValue(zahl);
        b.post();
        dm->TBenutzerLink->refresh();
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // client assembly and outlasts it.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    // Borrowed from the window's own accessor; the fixture never deletes it.
    TFormOffenePosten* form = nullptr;
};

TEST_F(OffenePostenListeImProgrammTest, DasModulZeigtDieOffenenForderungenMitIhrenSeiten) {
    ASSERT_TRUE(form);
    ASSERT_TRUE(
        vx::shell::ModuleRegistry::instance().hasModuleWindow(vx::shell::Modul::OffenePosten));
    // The checks sit in a callback, and if the window never showed, none of them would run and the
    // test would pass. The flag, tested after the showing, rules that out.
    bool shown = false;
    showModule([&](TFormOffenePosten& f) {
        shown = true;
        EXPECT_TRUE(f.windowTitle().startsWith("Offene Posten - "));
        EXPECT_EQ(f.helpCode(), 40000);
        // Of the eight items just one is a receivable with status "O"; the open items 9, 13 and 14
        // are payables.
        EXPECT_EQ(ids(), QStringList{"7"});
        EXPECT_EQ(f.sortierung(), 0);
        EXPECT_EQ(f.ButtonAnzeigeAlle->text(), "Alle Offenen");
        QStringList tabs;
        for (int i = 0; i < f.PageControl->count(); ++i)
            if (f.PageControl->isTabVisible(i))
                tabs << f.PageControl->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"Offener Posten", "Zahlungseingänge des Kunden", "Zahlungen",
                                     "Mahnungen"}));
        EXPECT_NE(f.DBGridZahlungseingaenge->model(), nullptr);
        EXPECT_TRUE(f.ToolButtonAdressen->defaultAction()->isVisible());
        // The editor's extension connected it.
        EXPECT_TRUE(f.ButtonMaske->isEnabled());
    });
    EXPECT_TRUE(shown);
}

TEST_F(OffenePostenListeImProgrammTest, SucheSortierungUndAnzeigeBehaltenDenPosten) {
    showModule([this](TFormOffenePosten& f) {
        // Under "erledigte" an account's search lands on its last finished item.
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        // The list runs by account and then by date: 8 and 10 belong to account 10001, 11 to
        // 10002. The search for 10001 therefore has two candidates and must take 10, the later
        // one.
        EXPECT_EQ(ids(), (QStringList{"8", "10", "11"}));
        search(0, QString::number(kKunde + 9000));
        EXPECT_EQ(f.aktuelleOPID(), 10);
        // A new order keeps the item; the item number's order shows every status.
        f.ComboBoxIndex->setCurrentIndex(4);
        // Qt emits activated() for a choice by the user, not for setCurrentIndex(), so the test
        // emits it itself to make the window react to the new order.
        Q_EMIT f.ComboBoxIndex->activated(4);
        EXPECT_EQ(f.aktuelleOPID(), 10);
        // The finished and cancelled receivables join the open one, while payables 9, 13 and 14
        // stay out. As the status no longer selects anything, the display's choice is locked and
        // the button speaks of all items.
        EXPECT_EQ(ids(), (QStringList{"7", "8", "10", "11", "12"}));
        EXPECT_FALSE(f.RadioGroupAnzeige->isEnabled());
        EXPECT_EQ(f.ButtonAnzeigeAlle->text(), "Alle OPs");
        search(4, QStringLiteral("abc"));
        // A text that is no number moves this list to its first item. The payables list behaves
        // differently and keeps its place.
        EXPECT_EQ(f.aktuelleOPID(), 7);
        f.ComboBoxIndex->setCurrentIndex(1);
        Q_EMIT f.ComboBoxIndex->activated(1);
        EXPECT_TRUE(f.RadioGroupAnzeige->isEnabled());
        search(5, QStringLiteral("5.2.2025"));
        // The date may be typed without leading zeros; the search writes it back in full form.
        EXPECT_EQ(f.EditSuchtext->text(), "05.02.2025");
        // The number of a finished item switches the display to it.
        f.setStatusAnzeige(0);
        f.ApplyStatusFilter();
        f.setSortierung(0);
        // Item 12 is cancelled and the window stands on the open ones, so finding it has to change
        // the display from 0 to 2.
        EXPECT_TRUE(f.GotoOPByID(12, true));
        EXPECT_EQ(f.statusAnzeige(), 2);
        EXPECT_EQ(f.aktuelleOPID(), 12);
        dialogs.expect(MessageKind::Error, "OP Nummer 99 nicht gefunden!", DialogResult::Ok);
        EXPECT_FALSE(f.GotoOPByID(99, true));
        // The failed jump for 99 leaves the list on the item it had before.
        EXPECT_EQ(f.aktuelleOPID(), 12);
        // Looked for through the displays: one only cancelled stays unfound unless asked for.
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        // The last argument decides whether cancelled items count. With false the search fails and
        // display 1 is restored; with true the same search ends on display 2.
        EXPECT_FALSE(f.LocateOffenerPosten(QStringLiteral("ID"), 12, false));
        EXPECT_EQ(f.statusAnzeige(), 1);
        EXPECT_TRUE(f.LocateOffenerPosten(QStringLiteral("ID"), 12, true));
        EXPECT_EQ(f.statusAnzeige(), 2);
    });
}

TEST_F(OffenePostenListeImProgrammTest,
       DieVerbindlichkeitenTauschenBeschriftungUndSpalteHinUndZurueck) {
    // Order 3 is left behind on purpose: the payables list that opens next must take it over along
    // with its own captions.
    showModule([](TFormOffenePosten& f) { f.setSortierung(3); });
    auto* adressen = new QWidget;
    onShow([this](TFormOffenePosten& f) {
        EXPECT_TRUE(f.windowTitle().startsWith("Verbindlichkeiten - "));
        EXPECT_EQ(f.ComboBoxIndex->itemText(0), "KredKonto-Nr.");
        EXPECT_EQ(f.ComboBoxIndex->itemText(4), "V-Nummer");
        EXPECT_EQ(f.sortierung(), 3);
        // The second and third columns change roles: payables show the year and a visible third
        // column, receivables the ID with the third column hidden. Both states are checked, since
        // one window object serves both lists.
        EXPECT_EQ(f.DBGrid->gridLayout()[1].fieldName, "Jahr");
        EXPECT_TRUE(f.DBGrid->gridLayout()[2].visible);
        EXPECT_EQ(f.ButtonMaske->text(), "Verbindlichkeit");
        EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabSheetMahnungen)));
        EXPECT_FALSE(f.ToolButtonAdressen->defaultAction()->isVisible());
        // The credit-type payable stays out.
        EXPECT_EQ(ids(), (QStringList{"9", "13"}));
        // The bare number fits items 9 and 13 alike and must find the one of 2025.
        search(4, QStringLiteral("27"));
        EXPECT_EQ(f.aktuelleOPID(), 9);
        for (const char* text : {"2003/27", "2003-27", "2003 27"}) {
            // Going back to item 9 first makes each spelling prove itself; otherwise the second
            // and third would pass merely because the list already stood on 13.
            search(4, QStringLiteral("27"));
            search(4, QString::fromLatin1(text));
            EXPECT_EQ(f.aktuelleOPID(), 13) << text;
        }
        search(4, QStringLiteral("abc"));
        EXPECT_EQ(f.aktuelleOPID(), 13);
    });
    // The payables open through the address list's command, run from the catalogue with a plain
    // widget in place of that list. The widget has no parent, so it is deleted by hand afterwards.
    vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), adressen);
    delete adressen;
    showModule([this](TFormOffenePosten& f) {
        EXPECT_EQ(f.ComboBoxIndex->itemText(0), "DebKonto-Nr.");
        EXPECT_EQ(f.ComboBoxIndex->itemText(4), "OP-Nummer");
        // Order 4 comes from the last search among the payables and carries over to the
        // receivables. It ignores the status, which is why five items are listed below rather than
        // the open one.
        EXPECT_EQ(f.sortierung(), 4);
        EXPECT_EQ(f.DBGrid->gridLayout()[1].fieldName, "ID");
        EXPECT_FALSE(f.DBGrid->gridLayout()[2].visible);
        EXPECT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabSheetMahnungen)));
        EXPECT_EQ(ids(), (QStringList{"7", "8", "10", "11", "12"}));
    });
}

TEST_F(OffenePostenListeImProgrammTest, DieZahlungenFolgenDemPostenUndDerAnzeige) {
    showModule([this](TFormOffenePosten& f) {
        EXPECT_EQ(f.aktuelleOPID(), 7);
        EXPECT_EQ(zahlungen(), QStringList{"21"});
        // The payment dialog hears of the current payment's date through the window.
        QVariant datum;
        // The window lives on after this callback while `datum` does not, so the connection must
        // be cut when the scope ends. The guard does so on whatever path the callback is left.
        const QMetaObject::Connection hoeren =
            QObject::connect(&f, &TFormOffenePosten::zahlungsDatumGeaendert, &f,
                             [&datum](const QVariant& d) { datum = d; });
        const auto aufhoeren = qScopeGuard([hoeren] { QObject::disconnect(hoeren); });
        // Button 1 turns to the settled payments, of which the customer has number 22, dated 2
        // March. Button 0 brings back the open ones before the item changes.
        f.zahlGruppe->button(1)->click();
        EXPECT_EQ(zahlungen(), QStringList{"22"});
        EXPECT_EQ(datum.toDate(), QDate(2025, 3, 2));
        f.zahlGruppe->button(0)->click();
        // Another customer's item brings his payments.
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        search(0, QString::number(kAndererKunde + 9000));
        // Item 12 has the same account but is cancelled, so under the finished display the search
        // can end on 11 alone.
        EXPECT_EQ(f.aktuelleOPID(), 11);
        EXPECT_EQ(zahlungen(), QStringList{"23"});
    });
    // One customer's account shows his settled and open payments together.
    onShow([this](TFormOffenePosten&) { EXPECT_EQ(zahlungen(), (QStringList{"22", "21"})); });
    // Opens the window for this one address. The script above has to be laid ready first, because
    // the call returns after the window has closed.
    vx::accounting::openitems::offenePostenKonto(nullptr, kKunde);
}

TEST_F(OffenePostenListeImProgrammTest, DieTastenWirkenNurAufIhrerSeiteUndIhremModul) {
    setSystemSwitches("Vorgaenge=1");
    QStringList geklickt;
    // The buttons get recording handlers, so the test reads from the list which were clicked and
    // in what order.
    for (const char* name : {"ButtonGuthabenVerrechnen", "ButtonGuthabenNew"})
        form->anbinden(QString::fromLatin1(name), [&geklickt, name] { geklickt << name; });
    // The key goes straight to the window's preview handler, without focus or event delivery; the
    // result tells whether the handler took it.
    const auto taste = [this](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        return form->previewKeyDown(e);
    };
    showModule([&](TFormOffenePosten& f) {
        // The page is chosen explicitly because Ctrl+V must do nothing here and settle credits on
        // the other page. Ctrl+Z then leads to that page.
        f.PageControl->setCurrentWidget(f.TabSheetData);
        taste(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(geklickt.isEmpty());
        taste(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetGuthaben);
        taste(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(geklickt, (QStringList{"ButtonGuthabenNew", "ButtonGuthabenVerrechnen"}));
        // Without production objects Alt+5 goes to the processes as Alt+6 does.
        EXPECT_TRUE(taste(Qt::Key_5, Qt::AltModifier));
    });
    // Read after the closing: the key does not open the other module itself but leaves its number
    // in the window.
    EXPECT_EQ(form->nextModule(), 6);
}

TEST_F(OffenePostenListeImProgrammTest, DieRechnungDesPostensOeffnetImBelegEditor) {
    // This is the invoice of item 7 by its BelegID, 4700 + 7. The finished items get none, which
    // the second half of the test relies on.
    addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 4707}, {"ArtID", 4}, {"AdresseID", kKunde}});
    for (Table* t : {dm->TBelege, dm->TBelegeLink})
        t->refresh();
    // The fixture creates just the open-items window, so the document list and the editor have to
    // be made here.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    int beleg = 0;
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form&) {
        // The number is read from the document cursor while the editor is up, which proves that
        // the command moved the cursor to the item's invoice before showing it.
        beleg = dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger();
        return DialogResult::Cancel;
    });
    showModule([&](TFormOffenePosten& f) {
        QAction* rechnung = f.item(QStringLiteral("Rechnunganzeigen1"));
        ASSERT_TRUE(rechnung->isEnabled());
        EXPECT_EQ(rechnung->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        EXPECT_TRUE(f.actions().contains(rechnung)) << "the key works with the menu closed";
        rechnung->trigger();
        EXPECT_EQ(beleg, 4707);
        f.setStatusAnzeige(1);
        // Now a finished item is current, 8, 10 or 11, and its document 4708, 4710 or 4711 does
        // not exist. The same command must then report that.
        f.ApplyStatusFilter();
        dialogs.expect(MessageKind::Error, "Zugehörige Rechnung nicht gefunden!", DialogResult::Ok);
        rechnung->trigger();
    });
}

TEST_F(OffenePostenListeImProgrammTest, DieStatistikOhnePostenSeitDemDatumNenntDieAdresse) {
    QStringList vorgaben;
    const auto datum = [&](const char* text) {
        windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&vorgaben, text](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgMahnungDatum&>(f);
            // The proposed date is noted before it is overwritten; the two proposals are compared
            // at the end of the test.
            vorgaben << dlg.EditDatum->text();
            dlg.EditDatum->setText(QString::fromLatin1(text));
            // setText() moves no focus, so the handler for leaving the field is called by hand
            // before the button is pressed.
            dlg.EditDatumExit();
            dlg.ButtonDrucken->click();
            return dlg.modalResult();
        });
    };
    showModule([&](TFormOffenePosten& f) {
        // Customer 1001's receivables date from 5 January, 5 February and 1 March, so from 2 March
        // on there is none. Payable 9 bears that very date and must not count.
        datum("02.03.2025");
        dialogs.expect(MessageKind::Error,
                       "Für Muster KG,  20095 Hamburg\nsind keine Offenen Posten ab dem "
                       "02.03.2025 erfasst!",
                       DialogResult::Ok);
        f.item(QStringLiteral("StatistikOP"))->trigger();
        dialogs.verifyAllUsed();
        // The statistic that found nothing must leave the window as it was, with the same list and
        // no filter on it.
        EXPECT_EQ(ids(), QStringList{"7"});
        EXPECT_FALSE(f.offenePosten()->filtered());
        // A day later than before, because the settled payment 22 is dated 2 March; from 3 March
        // on the customer has no payment, open or settled.
        datum("03.03.2025");
        dialogs.expect(MessageKind::Error,
                       "Für Muster KG,  20095 Hamburg\nsind keine Zahlungseingänge ab dem "
                       "03.03.2025 erfasst!",
                       DialogResult::Ok);
        f.item(QStringLiteral("StatistikZahlung"))->trigger();
        dialogs.verifyAllUsed();
        EXPECT_EQ(zahlungen(), QStringList{"21"});
    });
    // The date proposed is the one confirmed last.
    EXPECT_EQ(vorgaben, (QStringList{"10.03.2025", "02.03.2025"}));
}

TEST_F(OffenePostenListeImProgrammTest, EinSprungFindetDenPostenOderMeldetIhn) {
    vx::shell::GotoZiel ziel;
    vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
    struct Fall {
        const char* key;
        // Zero means that no position is checked.
        int found;
        const char* message;
    };
    // Item 11 must be found although it is finished. The key -10000 leads to no item and expects
    // no message, whereas 99 must be reported.
    for (const Fall& fall : {Fall{"11", 11, nullptr}, Fall{"-10000", 0, nullptr},
                             Fall{"99", 0, "OP Nummer 99 nicht gefunden!"}}) {
        // The target is filled anew in each pass because the showing uses it up and sets
        // DatensatzArt back to 0.
        ziel.DatensatzArt = 40;
        ziel.Key = QString::fromLatin1(fall.key);
        if (fall.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.message), DialogResult::Ok);
        showModule([&](TFormOffenePosten& f) {
            if (fall.found) {
                EXPECT_EQ(f.aktuelleOPID(), fall.found);
            }
        });
        dialogs.verifyAllUsed();
        EXPECT_EQ(ziel.DatensatzArt, 0) << fall.key;
    }
    // The registry holds the address of a local variable, so it must be cleared before the test
    // ends.
    vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
}

TEST_F(OffenePostenListeImProgrammTest,
       DieGespeicherteAnsichtKommtEinmalUndNieUeberFilterOderSprung) {
    // Item 11, order 2, finished display, page 1 and settled payments: all but the order differ
    // from what the account or the jump is expected to show.
    storeView(11, 2, 1, 1, 1);
    // Neither the address list's account nor a jump take the stored view.
    onShow([](TFormOffenePosten& f) {
        EXPECT_EQ(f.ComboBoxIndex->currentIndex(), 2);
        EXPECT_EQ(f.EditSuchtext->text(), QString::number(kKunde));
        EXPECT_FALSE(f.ComboBoxIndex->isEnabled());
        EXPECT_FALSE(f.ToolButtonAdressen->defaultAction()->isVisible());
    });
    vx::accounting::openitems::offenePostenKonto(nullptr, kKunde);
    // The restriction to one customer ends with the showing; the jump that follows must search all
    // receivables again.
    EXPECT_EQ(form->AdresseFilter, 0);
    vx::shell::GotoZiel ziel{40, QStringLiteral("7")};
    vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
    showModule([](TFormOffenePosten& f) {
        EXPECT_EQ(f.aktuelleOPID(), 7);
        EXPECT_EQ(f.statusAnzeige(), 0);
    });
    vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    Table& benutzer = *dm->TBenutzer;
    benutzer.locate(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID});
    benutzer.edit();
    // The function fills the record it is given, which therefore has to be in edit mode. The
    // cancel afterwards keeps the test from storing anything.
    EXPECT_TRUE(vx::accounting::openitems::offenePostenAnsichtSpeichern(benutzer))
        << "the jump's showing gave the stored view up";
    benutzer.cancel();
}

TEST_F(OffenePostenListeImProgrammTest, DieGespeicherteAnsichtGiltBeimErstenZeigen) {
    storeView(11, 2, 1, 1, 1);
    Table& benutzer = *dm->TBenutzer;
    benutzer.locate(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID});
    benutzer.edit();
    // The view has not been shown yet, so nothing may be saved over it: false tells that the
    // stored one still stands. After the first showing the same call returns true.
    EXPECT_FALSE(vx::accounting::openitems::offenePostenAnsichtSpeichern(benutzer));
    benutzer.cancel();
    showModule([](TFormOffenePosten& f) {
        EXPECT_EQ(f.aktuelleOPID(), 11);
        EXPECT_EQ(f.statusAnzeige(), 1);
        EXPECT_EQ(f.sortierung(), 2);
        EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetGuthaben);
        EXPECT_EQ(f.zahlAnzeige(), 1);
        // Changing the order here separates two cases: the second showing must keep 0, and would
        // show 2 if the stored view were applied again.
        f.setSortierung(0);
    });
    showModule([](TFormOffenePosten& f) { EXPECT_EQ(f.sortierung(), 0); });
    benutzer.edit();
    EXPECT_TRUE(vx::accounting::openitems::offenePostenAnsichtSpeichern(benutzer));
    // The order comes from the window's present state, no longer from the stored 2, while the
    // display is still the 1 that the view brought.
    EXPECT_EQ(benutzer.fieldByName(QStringLiteral("LinkOPIndex")).asInteger(), 0);
    EXPECT_EQ(benutzer.fieldByName(QStringLiteral("LinkOPAnzeige")).asInteger(), 1);
    benutzer.cancel();
}

TEST_F(OffenePostenListeImProgrammTest,
       DasKontoDerAdresseZeigtNurIhrePostenUndGibtDieSortierungZurueck) {
    // Order 5 is the one to be given back: the account switches to its own order and the last
    // showing must find 5 again.
    showModule([](TFormOffenePosten& f) { f.setSortierung(5); });
    onShow([this](TFormOffenePosten& f) {
        EXPECT_EQ(form->offenePosten()->indexName(), "AdresseVIdx");
        // The account lists the customer's receivables of every status, so the finished 8 and 10
        // stand beside the open 7.
        EXPECT_EQ(ids(), (QStringList{"7", "8", "10"}));
        EXPECT_FALSE(f.item(QStringLiteral("OPListe1"))->isVisible());
    });
    // The address list's Ctrl+O on the customer.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    TFormAdressen* adressen = vx::addresses::formAdressen();
    // The command works on the current address, so the customer is located before the key is
    // pressed.
    ASSERT_TRUE(adressen && dm->TAdressen->locate(QStringLiteral("ID"), {kKunde}));
    QAction* konto = adressen->item(QStringLiteral("OffenePostenKontoanzeigen1"));
    ASSERT_TRUE(konto && konto->isEnabled());
    QKeyEvent ctrlO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(adressen->previewKeyDown(ctrlO));
    // The first entry is the module's showing, the second the account opened by the key.
    EXPECT_EQ(windows.shown(), (QStringList{"TFormOffenePosten", "TFormOffenePosten"}));
    showModule([this](TFormOffenePosten& f) {
        EXPECT_EQ(f.sortierung(), 5);
        EXPECT_TRUE(f.ComboBoxIndex->isEnabled());
        EXPECT_TRUE(f.EditSuchtext->text().isEmpty());
        EXPECT_EQ(ids(), QStringList{"7"});
    });
}

TEST_F(OffenePostenListeImProgrammTest,
       EinOffenerUnspezifischerZahlungseingangWirdBeimSchliessenErfragt) {
    struct Fall {
        double betrag;
        DialogResult antwort;
        double danach;
    };
    // The limit is one cent: 0.009 closes without a question, 0.01 asks. "No" keeps the amount and
    // "Yes" sets it to zero. DialogResult::None marks the case in which no question is scripted.
    for (const Fall& fall :
         {Fall{0.009, DialogResult::None, 0.009}, Fall{0.01, DialogResult::No, 0.01},
          Fall{0.01, DialogResult::Yes, 0}}) {
        // The amount is set anew for each case, since a "No" leaves it in the window.
        form->UnspezBetragFrei = fall.betrag;
        form->UnspezWaehrungIDa = QStringLiteral("EUR");
        if (fall.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Warning,
                           "Es ist noch ein unspezifischer Zahlungseingang in Höhe von 0,01 EUR "
                           "vorhanden!\nSoll dieser verworfen werden?",
                           fall.antwort);
        showModule([](TFormOffenePosten&) {});
        dialogs.verifyAllUsed();
        EXPECT_DOUBLE_EQ(form->UnspezBetragFrei, fall.danach);
    }
}

// The dunning commands' items carry their texts; in the payables list the dunning button and
// Ctrl+P tell that the run is still to come.
TEST_F(OffenePostenListeImProgrammTest,
       DieMahnBefehleTragenIhreTexteUndFolgenBeiVerbindlichkeiten) {
    // The texts are compared with their ampersands, which mark the access keys in Qt, so a lost or
    // moved key fails as well.
    const std::pair<const char*, const char*> texte[] = {
        {"AnschreibennachMahnstopp1", "Anträge auf Mahn&bescheid"},
        {"KeineMahnung", "OP nie &anmahnen"},
        {"AufschiebenValuta", "Fälligkeit aufschieben (Valuta)"},
        {"AbgleichOPsZahlungsbedingungen1", "Abgleich OPs - Zahlungsbedingungen"},
        {"Mahnungen1", "&Mahnungen"},
        {"Kundenanmahnen1", "OPs dieses Kunden anmahnen"},
    };
    for (const auto& [name, text] : texte) {
        auto* item = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->text(), QString::fromUtf8(text)) << name;
    }
    auto* adressen = new QWidget;
    onShow([this](TFormOffenePosten& f) {
        ASSERT_TRUE(f.windowTitle().startsWith("Verbindlichkeiten - "));
        dialogs.expect(MessageKind::Information, QStringLiteral("Funktion folgt ..."));
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonMahnung")));
        dialogs.expect(MessageKind::Information, QStringLiteral("Funktion folgt ..."));
        QKeyEvent strgP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
        // Sent through Qt's event delivery, not to the preview handler directly, so the window's
        // own path from key to command is covered.
        QCoreApplication::sendEvent(&f, &strgP);
        dialogs.verifyAllUsed();
        // Beyond the message, the dunning date dialog must not have opened from either the button
        // or the key.
        EXPECT_TRUE(windows.shown().filter(QStringLiteral("TDlgMahnungDatum")).isEmpty());
    });
    vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), adressen);
    delete adressen;
}

// The page "Offener Posten" shows the current item as the window opens, follows each change of
// one of its fields while it is edited, and the next item when the list moves on.
TEST_F(OffenePostenListeImProgrammTest, DieDatenseiteZeigtDenAktuellenPosten) {
    showModule([this](TFormOffenePosten& f) {
        // A missing label gives "(none)", so the comparison fails with a readable text instead of
        // following a null pointer.
        const auto text = [&f](const char* name) {
            QLabel* l = f.staticText(QString::fromLatin1(name));
            return l ? l->text().toStdString() : std::string("(none)");
        };
        ASSERT_EQ(f.aktuelleOPID(), 7);
        Table& op = *dm->TOffenePosten;
        const struct {
            const char* label;
            std::string shown;
        } opened[] = {
            {"StaticTextAdresse",
             " " + op.fieldByName(QStringLiteral("Adresse")).asString().toStdString()},
            {"StaticTextBeleg", " 4707  01.03.2025  "},
            {"StaticTextStatus", " offen"},
            {"StaticTextBetrag", "119,00 EUR "},
            {"StaticTextNochOffen", "119,00 EUR "},
            {"StaticTextBezahlt", ""},
            {"StaticTextAbbuchung", ""},
        };
        for (const auto& c : opened)
            EXPECT_EQ(text(c.label), c.shown) << c.label;
        // The expected address is read from the same record, so an empty one would match itself;
        // this check makes sure there is a text at all.
        EXPECT_NE(text("StaticTextAdresse"), " ");
        // Edited, each field's text follows at once.
        op.edit();
        // The order counts, since the edits add up. The debit's amounts show nothing until
        // Abbuchen is set, and the last line then takes in the earlier edits: 119.00 + 1,234.50
        // charges - 12.00 paid - 100.00 debit - 2.00 discount leaves 1,239.50.
        const struct {
            const char* field;
            QVariant value;
            const char* label;
            const char* shown;
        } edits[] = {
            {"Bemerkung", QStringLiteral("Teil 1"), "StaticTextBeleg", " 4707  01.03.2025  Teil 1"},
            {"Gebuehren", 1234.5, "StaticTextGebuehren", "1.234,50 EUR "},
            {"BisherBezahlt", 12.0, "StaticTextBezahlt", "12,00 EUR "},
            {"MahnStufe", 2, "StaticTextMahnstufe", "2 "},
            {"NaechsteMahnung", QDate(2025, 4, 2), "StaticTextMahnung", " 02.04.2025"},
            {"Status", QStringLiteral("S"), "StaticTextStatus", " storniert"},
            {"AbbuchenBetrag", 100.0, "StaticTextAbbuchung", ""},
            {"AbbuchenBetragSkonto", 2.0, "StaticTextAbbuchung", ""},
            {"Abbuchen", true, "StaticTextAbbuchung",
             " 100,00 EUR, Skonto 2,00 EUR = Rest 1.239,50 EUR"},
        };
        for (const auto& e : edits) {
            op.fieldByName(QString::fromLatin1(e.field)).setValue(e.value);
            EXPECT_EQ(text(e.label), e.shown) << e.field;
        }
        // The debit mark shows a picture while the item is collected by debit.
        ASSERT_TRUE(f.ImageBankeinzug);
        EXPECT_FALSE(f.ImageBankeinzug->pixmap().isNull());
        for (const int bankeinzug : {1, 0}) {
            op.fieldByName(QStringLiteral("Bankeinzug")).setValue(bankeinzug);
            EXPECT_EQ(f.ImageBankeinzug->isVisibleTo(&f), bankeinzug == 1) << bankeinzug;
        }
        // Giving up the edit must bring the stored values back to the page, not just to the
        // record.
        op.cancel();
        EXPECT_EQ(text("StaticTextStatus"), " offen");
        // Another item.
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        // The finished display is set first, so item 8 is already in the list. Its text ends in
        // two spaces because the remark is empty.
        ASSERT_TRUE(f.GotoOPByID(8, true));
        EXPECT_EQ(text("StaticTextStatus"), " erledigt");
        EXPECT_EQ(text("StaticTextBeleg"), " 4708  05.01.2025  ");
    });
}

// A booked invoice cancelled through the program's booking leaves its item under "stornierte",
// beside the one cancelled before, and no longer under "offene".
TEST_F(OffenePostenListeImProgrammTest, DerPostenEinerStorniertenRechnungStehtUnterStornierte) {
    // Needed for the booking, not for the window: the other tests in this fixture do without the
    // document rights.
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 4707},
                            {"ArtID", 4},
                            {"Status", 8},
                            {"AdresseID", kKunde},
                            {"DebKredKonto", kKunde + 9000},
                            {"Belegdatum", QDate(2025, 3, 1)},
                            {"WaehrungIDa", "EUR"},
                            {"BetragBrutto", 119.0},
                            {"Summe", 100.0}});
    dm->TBelege->refresh();
    // BelegStornieren() takes no document but works on the current one, so the cursor must stand
    // on invoice 4707, whose item is number 7.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 4707}));
    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    vx::documents::BelegBuchung(*dm, vx::app::installedRules().documents->buchungsDienste())
        .BelegStornieren();
    dialogs.verifyAllUsed();
    showModule([this](TFormOffenePosten& f) {
        EXPECT_EQ(f.statusAnzeige(), 0);
        // Item 7 was the one open receivable, so once it is cancelled the open display is empty.
        EXPECT_EQ(ids(), QStringList{});
        // The button is clicked as the user would, so its link to the status filter is tested too,
        // which setStatusAnzeige() would bypass.
        f.findChild<QAbstractButton*>(QStringLiteral("RadioGroupAnzeige2"))->click();
        EXPECT_EQ(f.statusAnzeige(), 2);
        EXPECT_EQ(f.ButtonAnzeigeAlle->text(), "Alle Stornierten");
        EXPECT_EQ(ids(), (QStringList{"7", "12"}));
        f.findChild<QAbstractButton*>(QStringLiteral("RadioGroupAnzeige0"))->click();
        EXPECT_EQ(ids(), QStringList{});
    });
}

}  // namespace

// "Fibu-Konten" opens the accounting accounts for maintenance, keyed by their numbers.
TEST_F(OffenePostenListeImProgrammTest, DieFibuKontenOeffnenZurPflege) {
    // Made with the data module's lists, as the program's wiring makes it.
    ASSERT_NE(EingabeListenFormErzeugen(), nullptr);
    // Frees the list window however the test ends. The guard follows the ASSERT, so it exists only
    // once the window has been made.
    const auto freigeben = qScopeGuard([] { EingabeListenFormFreigeben(); });
    vx::test::EingabeListeGezeigt gezeigt;
    // Laid ready before the command runs; it fills `gezeigt`, which is read after both windows
    // have closed.
    vx::test::eingabeListeAuffangen(windows, gezeigt);
    showModule([](TFormOffenePosten& f) {
        QAction* konten = f.item(QStringLiteral("Fibukonten1"));
        ASSERT_TRUE(konten->isEnabled());
        konten->trigger();
    });
    EXPECT_EQ(gezeigt.titel, QStringLiteral("Fibu-Konten"));
    EXPECT_FALSE(gezeigt.uebernehmen);
    EXPECT_EQ(gezeigt.art, 18);
}

// The payables list's "Rechnungs-Eingangsbuch" asks the journal's day in its own dialog and,
// with no payable released for the journal up to it, says so before any print.
TEST_F(OffenePostenListeImProgrammTest, DasEingangsbuchFragtDenTagUndMeldetFehlendeBelege) {
    QString titel;
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&titel](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(f);
        titel = dlg.windowTitle();
        // The day lies after every payable's date, so the missing documents are not a matter of
        // the date chosen.
        dlg.EditDatum->setText(QStringLiteral("31.03.2025"));
        dlg.EditDatumExit();
        dlg.ButtonDrucken->click();
        return dlg.modalResult();
    });
    auto* adressen = new QWidget;
    onShow([this](TFormOffenePosten& f) {
        ASSERT_TRUE(f.windowTitle().startsWith("Verbindlichkeiten - "));
        QAction* journal = f.item(QStringLiteral("RechnungsEingangsbuch1"));
        ASSERT_TRUE(journal->isEnabled());
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Es liegen keine ungedrucken Eingangsbelege bis zum "
                                      "gewählten Datum vor!"));
        journal->trigger();
        dialogs.verifyAllUsed();
    });
    vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), adressen);
    delete adressen;
    // The leading space is part of the title.
    EXPECT_EQ(titel, QStringLiteral(" Rechnungs-Eingangsbuch drucken"));
}
