// The debit view of the program's open-items list: "Einzug" -> "&Lastschrift", two items
// marked with Enter, "Erstellen" runs the check, the bank file and the bookings.
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/forms/TDlgScheckdruck.h"
#include "accounting/payments/forms/TDlgTeilzahlung.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageControl.h"
#include "printforms/OwnCursor.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The run date is fixed because the expected texts spell it out: the file names carry 20240131,
// the date field must show 31.01.2024, and the cancel question names the same day. The fixture's
// receivables hang on it as well, with sixteen days back giving 15.01.2024. Changing this date
// means changing those literals too.
const QDate kLauftag(2024, 1, 31);

// Each test starts with three receivables in two addresses, the program's windows registered and
// the open-items form already created. A test registers a handler per window name, then opens the
// list; the handlers run while the window is open, so the real work sits inside them and the
// checks on tables and files follow once the call has returned.
class EinzugImProgrammTest : public vx::test::ClientFixture {
protected:
    EinzugImProgrammTest() : clock(kLauftag) {
        setSystemSwitches("Lastschrift=1");
        // Prints go to a recording printer.
        client = std::make_unique<vx::app::ClientAssembly>(
            *dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); });
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // One bank account per address is the starting point. The test of the failing run switches
        // this flag per case, since the flag decides which check stops the run and which window
        // opens.
        dm->Mandant.MultiBank = false;
        addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID},
                                       {"ID", 1},
                                       {"BankArtIDa", "GIRO"},
                                       {"Empfaenger", "Muster GmbH"},
                                       {"Blz", "37040044"},
                                       {"KontoNr", "532013000"}});
        // Item 12 has a 2 % discount, items 13 and 14 have none, and 13 and 14 share address 1002.
        // The tests lean on this: collecting 12 gives 98.00 plus 2.00 discount, and 13 and 14
        // together owe 70.00, more than the instalment of 60.00 used further down.
        const struct {
            int adresse, id;
            double betrag, skonto;
        } posten[] = {{1001, 12, 100.0, 2.0}, {1002, 13, 50.0, 0.0}, {1002, 14, 20.0, 0.0}};
        for (const auto& p : posten) {
            // Address 1002 was already added along with item 13, so item 14 must not add it a
            // second time. Any further item for an existing address has to be left out here in the
            // same way.
            if (p.id != 14)
                addPlain(*dm->TAdressen,
                         {{"ID", p.adresse},
                          {"Name1", QStringLiteral("Kunde %1").arg(p.adresse)},
                          {"DebitorenKonto", p.adresse * 10},
                          {"KontoInhaber", QStringLiteral("Kunde %1").arg(p.adresse)},
                          {"Blz", "12345678"},
                          {"KontoNr", "1234567890"},
                          {"LastschriftArt", 1}});
            // An item without discount gets an empty SkontoProzent, not a zero. BisherBezahlt
            // starts at 0.0, while Abbuchen is not set at all; that is why untouched items end in
            // a blank in the expected rows, where items that went through a booking show "False".
            addPlain(*dm->TOffenePosten,
                     {{"ID", p.id},
                      {"OPArt", "O"},
                      {"Status", "O"},
                      {"MahnStatus", "B"},
                      {"AdresseID", p.adresse},
                      {"DebKredKonto", p.adresse * 10},
                      {"BelegNummer", QString::number(4700 + p.id)},
                      {"BelegDatum", kLauftag.addDays(-16)},
                      {"Valuta", kLauftag.addDays(-16)},
                      {"Bankeinzug", 1},
                      {"NaechsteFaelligkeit", kLauftag.addDays(-16)},
                      {"SkontoProzent", p.skonto > 0 ? QVariant(p.skonto) : QVariant()},
                      {"WaehrungIDa", "EUR"},
                      {"Betrag", p.betrag},
                      {"BisherBezahlt", 0.0},
                      {"BisherBezahltSkonto", 0.0}});
        }
        for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TAdressen})
            t->refresh();
        vx::test::registerProgramWindows();
        vx::test::runJobsToTheirEnd(windows);
        // A googletest ASSERT returns from its function and cannot be used in a constructor, so a
        // failed creation is only recorded here and the test body still runs.
        EXPECT_TRUE(
            vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    }
    // The client is dropped by hand because members die in reverse order of declaration: left
    // alone, the scripted windows would be gone before the client. This way the program windows
    // are ended first, then the client goes while windows and clock still exist.
    ~EinzugImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    // The steps live in a void member because the ASSERT macros expand to a plain return, which
    // does not compile in a window handler that has to return a DialogResult. When an ASSERT fails
    // here, the handler goes on and closes the window with Cancel.
    void einziehen(TFormOffenePosten& f, const QString& datei);
    // A supplier's payable in the transfer view, marked with its amount and discount or not.
    void verbindlichkeit(int id, int adresse, double betrag, double skonto, bool markiert) {
        // The item's full amount is the payment plus the discount: 90.00 with 10.00 discount is
        // stored as Betrag 100.00 and AbbuchenBetrag 90.00. An unmarked item keeps an empty
        // AbbuchenBetrag, and a discount of zero is stored as empty. The tables are not refreshed
        // here; the caller does that once after its last item.
        addPlain(*dm->TOffenePosten,
                 {{"ID", id},
                  {"OPArt", "V"},
                  {"Status", "O"},
                  {"MahnStatus", "B"},
                  {"AdresseID", adresse},
                  {"BelegNummer", QString::number(id)},
                  {"BelegDatum", kLauftag.addDays(-5)},
                  {"WaehrungIDa", "EUR"},
                  {"Gutschrift", false},
                  {"Betrag", betrag + skonto},
                  {"BisherBezahlt", 0.0},
                  {"Abbuchen", markiert},
                  {"AbbuchenBetrag", markiert ? QVariant(betrag) : QVariant()},
                  {"AbbuchenBetragSkonto", skonto > 0 ? QVariant(skonto) : QVariant()}});
    }

    // Declared first so that it is built before the client and outlives it.
    vx::core::FixedClock clock;
    // Null at first; the printer factory handed to the client passes it on to recordingLaser to be
    // filled. A test has to check it before use, as the cheque test does after its print runs.
    vx::print::RecordingDevice* device = nullptr;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
};

// Runs the whole way through the user's own controls: button, menu entry, Enter in the grid,
// "Erstellen". The other debit tests take a shortcut into the view, so this is the one that covers
// the way in.
TEST_F(EinzugImProgrammTest, ZweiMarkiertePostenWerdenEingezogenUndGebucht) {
    bool shown = false;
    const QString datei = dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131.DTA");
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        einziehen(static_cast<TFormOffenePosten&>(w), datei);
        return DialogResult::Cancel;
    });
    // The call comes back after the handler has closed the window, so the locals it captured by
    // reference are still alive while it runs. The flag proves that it ran: without it, a window
    // that did not open would be seen only through the missing file and rows.
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(datei));
    const QStringList zeilen = vx::test::tableRows(
        *dm, {{dm->TOffenePosten, {"ID", "BisherBezahlt", "BisherBezahltSkonto", "Abbuchen"}},
              {dm->TZahlungen, {"AdresseID", "Betrag", "ZahlungsArtIDa"}},
              {dm->TZahlungBuchungen, {"OffenePostenID", "Betrag", "BetragSkonto"}}});
    // Item 12 was settled with 98 paid and 2 discount, item 13 with 50, and both lost their mark.
    // Item 14 was not marked and stays as it was. There is one payment per address with one
    // booking line each, because each address had a single marked item.
    EXPECT_EQ(zeilen.join(u'|').toStdString(),
              "OffenePosten 12 98 2 False|OffenePosten 13 50 0 False|OffenePosten 14 0 0 |"
              "Zahlungen 1001 98 BEZ|Zahlungen 1002 50 BEZ|ZahlungBuchungen 12 98 2|"
              "ZahlungBuchungen 13 50 0");
}

void EinzugImProgrammTest::einziehen(TFormOffenePosten& f, const QString& datei) {
    {
        // Kept before the view changes the order, to be compared once the view has been left at
        // the end.
        const int sortierung = f.sortierung();
        ASSERT_TRUE(f.klick(QStringLiteral("ButtonBankeinzug")));
        QAction* lastschrift = nullptr;
        // The entry is looked up by its text, so a renamed or missing one stops the test at the
        // ASSERT before the pointer is used. Triggering an action does not close the menu the
        // button opened; it is therefore hidden by hand first.
        for (QAction* a : f.PopupMenuEinzug->actions())
            if (a->text() == QStringLiteral("&Lastschrift"))
                lastschrift = a;
        ASSERT_TRUE(lastschrift);
        f.PopupMenuEinzug->hide();
        lastschrift->trigger();
        ASSERT_TRUE(f.Einzugsansicht);
        EXPECT_EQ(f.ButtonBankeinzug->text(), QStringLiteral("Lastschrift"));
        EXPECT_EQ(f.EditDatum->text(), QStringLiteral("31.01.2024"));
        EXPECT_TRUE(f.ButtonDTAus->defaultAction()->isVisible());
        // The window is as wide as its tool row, "Erstellen" included, once its new size came.
        QApplication::processEvents();
        EXPECT_GE(f.ToolBar1->width(), f.ToolBar1->sizeHint().width());
        vx::db::Table& op = *f.offenePosten();
        EXPECT_EQ(op.indexName(), QStringLiteral("BankeinzugIdx"));
        // Enter works on the current record, so the item is located before the key is sent. Item
        // 14 is left out on purpose to show that the run leaves unmarked items alone.
        for (int id : {12, 13}) {
            ASSERT_TRUE(op.locate(QStringLiteral("ID"), {id}));
            QTest::keyClick(f.DBGrid, Qt::Key_Return);
        }
        const auto markiert = [&](int id) {
            return dm->TOffenePosten->lookup("ID", {id}, QStringLiteral("AbbuchenBetrag"));
        };
        // 100.00 less 2 % is 98.00; item 13 has no discount and is collected in full. The marking
        // itself works out the amount, nothing is typed in.
        EXPECT_EQ(markiert(12).value(0).toDouble(), 98.0);
        EXPECT_EQ(markiert(13).value(0).toDouble(), 50.0);

        // The boxes have to be announced before the click because they come up while it is being
        // handled. The total is 98.00 + 50.00 = 148.00. The check after the click then catches a
        // box that was expected but did not appear.
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Alle Prüfungen positiv abgeschlossen, bereit zum "
                                   "Buchen!\rJetzt ausführen?"),
                    DialogResult::Yes)
            .expect(MessageKind::Information,
                    QStringLiteral("2 Buchungssätze erzeugt.\rGesamtbetrag: 148,00 EUR\rDatei: ") +
                        datei);
        ASSERT_TRUE(f.klick(QStringLiteral("ButtonDTAus")));
        dialogs.verifyAllUsed();
        EXPECT_TRUE(f.Einzugsansicht);

        // The run date steps with "+" and "-"; from no date it goes below it and stays empty.
        const struct {
            const char* vorher;
            char taste;
            const char* nachher;
        } tasten[] = {
            {"31.01.2024", '+', "01.02.2024"}, {"01.03.2024", '-', "29.02.2024"}, {"", '-', ""}};
        // The first two cases cross the end of a month, the second one into the leap day of 2024,
        // so a step that only changed the day number would fail.
        for (const auto& t : tasten) {
            f.EditDatum->setText(QString::fromLatin1(t.vorher));
            QTest::keyClick(f.EditDatum, t.taste);
            EXPECT_EQ(f.EditDatum->text(), QString::fromLatin1(t.nachher)) << t.vorher << t.taste;
        }
        // The last case left the field empty; the run date is put back before the view is left.
        f.EditDatum->setText(QStringLiteral("31.01.2024"));

        // Leaving the view brings back the sort order chosen before it, on the same item.
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {14}));
        ASSERT_TRUE(f.klick(QStringLiteral("ButtonAnzeigeAlle")));
        EXPECT_FALSE(f.Einzugsansicht);
        EXPECT_EQ(f.ButtonBankeinzug->text(), QStringLiteral("Einzug"));
        EXPECT_NE(op.indexName(), QStringLiteral("BankeinzugIdx"));
        EXPECT_EQ(f.sortierung(), sortierung);
        EXPECT_EQ(f.aktuelleOPID(), 14);
        EXPECT_FALSE(f.ButtonDTAus->defaultAction()->isVisible());
    }
}

// A check that stops at the address takes the user where it can be mended: the address
// editor on its debit page, or with several accounts per address the address list on its bank
// page.
TEST_F(EinzugImProgrammTest, EinFehlschlagenderLaufZeigtDieAdresseZumAendern) {
    // The fixture creates the open-items form alone. With several accounts per address the failing
    // run leads to the address list, so that form has to be created here as well.
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormAdressen")));
    {
        vx::db::Table& op = *dm->TOffenePosten;
        // The mark is written straight into the table, which leaves the run exactly one item to
        // check. Both messages can therefore name item 13 and its address 1002.
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {13}));
        op.edit();
        op.fieldByName("Abbuchen").setValue(true);
        op.fieldByName("AbbuchenBetrag").setValue(50.0);
        op.post();
    }
    const struct {
        // In the first case the address has no debit procedure (0). The second sets it back to 1,
        // so that what fails there is the bank connection: the fixture adds no separate accounts
        // for its addresses, and with MultiBank on none is found.
        bool multiBank;
        int lastschriftArt;
        const char* meldung;
        const char* fenster;
        int seite;
    } faelle[] = {
        {false, 0,
         "Fehler in OP-Nummer: 13!\rBei der Adresse Nummer 1002 ist kein "
         "Lastschriften-Verfahren ausgewählt!",
         "TFormAdresse", TFormAdresse::TabSheetLastschrift},
        {true, 1,
         "Fehler in OP-Nummer: 13!\rBei Adresse Nummer 1002 ist keine Bankverbindung für "
         "Lastschrift freigegeben!",
         "TFormAdressen", TFormAdressen::TabSheetBank},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fenster);
        dm->Mandant.MultiBank = fall.multiBank;
        {
            // The address is changed through a cursor of its own, which ends with this block. The
            // refresh after it lets the shared address table, the one the program works with, pick
            // up the posted value.
            const auto a = vx::printforms::ownCursor(*dm->TAdressen);
            ASSERT_TRUE(a->locate(QStringLiteral("ID"), {1002}));
            a->edit();
            a->fieldByName("LastschriftArt").setValue(fall.lastschriftArt);
            a->post();
        }
        dm->TAdressen->refresh();
        // Start values that no page and no address of this test has, so a window that does not
        // open fails both checks after the run. The handlers are registered anew in each round
        // because they refer to these locals and to the current case.
        int seite = -1, adresse = 0;
        windows.onModal(QString::fromLatin1(fall.fenster), [&](vx::ui::Form& w) {
            // The same handler serves both windows: the cast gives null for the address list, and
            // the other branch then reads the page from that form.
            if (auto* e = qobject_cast<TFormAdresse*>(&w))
                seite = e->PageControl->activePageIndex();
            else
                seite = static_cast<TFormAdressen&>(w).PageControl->currentIndex();
            // Read while the window is open: the shared address table must already stand on the
            // address that failed, or the user would be editing another one.
            adresse = dm->TAdressen->fieldByName("ID").asInteger();
            return DialogResult::Cancel;
        });
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
            auto& f = static_cast<TFormOffenePosten&>(w);
            // Setting the kind and triggering the first menu entry opens the debit view without
            // going through the button and its pop-up.
            f.EinzugArt = QLatin1Char('B');
            f.PopupMenuEinzug->actions().value(0)->trigger();
            if (fall.multiBank)
                dialogs.expect(MessageKind::Error,
                               QStringLiteral("Bei der Adresse wurde keine verwendbare "
                                              "Bankverbindung gefunden!"));
            // The message holds umlauts and is decoded as UTF-8, while the window names are plain
            // ASCII and get by with Latin-1. In the multi-bank case the box about the missing bank
            // connection is expected ahead of this one.
            dialogs.expect(MessageKind::Error, QString::fromUtf8(fall.meldung));
            EXPECT_TRUE(f.klick(QStringLiteral("ButtonDTAus")));
            dialogs.verifyAllUsed();
            // Back from the address window, the list must stand on the item that failed, so the
            // user can try again from there.
            EXPECT_EQ(f.aktuelleOPID(), 13);
            return DialogResult::Cancel;
        });
        registry.showModule(vx::shell::Modul::OffenePosten);
        EXPECT_EQ(seite, fall.seite);
        EXPECT_EQ(adresse, 1002);
    }
    // After both failed runs the item is still marked: a check that stops the run must not clear
    // the mark.
    EXPECT_TRUE(
        dm->TOffenePosten->lookup("ID", {13}, QStringLiteral("Abbuchen")).value(0).toBool());
}

// In the view the list's pop-up menu sets a part of the item to collect; "Ratenzahler" marks
// the items of an automatic instalment payer up to his rate.
TEST_F(EinzugImProgrammTest, TeilbetragUndRatenzahlerMarkierenDieAnsicht) {
    {
        // Address 1002 becomes an automatic instalment payer with a rate of 60.00. Its items of
        // 50.00 and 20.00 exceed that, so the second one can be taken only in part.
        const auto a = vx::printforms::ownCursor(*dm->TAdressen);
        ASSERT_TRUE(a->locate(QStringLiteral("ID"), {1002}));
        a->edit();
        a->fieldByName("Ratenzahler").setValue(true);
        a->fieldByName("RateAutomatisch").setValue(true);
        a->fieldByName("Rate").setValue(60.0);
        a->fieldByName("RateTage").setValue(30);
        a->post();
    }
    dm->TAdressen->refresh();
    bool shown = false;
    // Typing 49,00 asks for half of the 98.00 due, and the discount has to shrink with it: 49.00
    // paid plus 1.00 discount settle 50.00 of the item, again at 2 %. The title shows that the
    // dialog was opened for a debit.
    windows.onModal(QStringLiteral("TDlgTeilzahlung"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgTeilzahlung&>(w);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Lastschrift - Teilzahlung"));
        vx::test::type(dlg.EditAbbuchenBetrag, QStringLiteral("49,00"));
        EXPECT_TRUE(dlg.ButtonSpeichernClick());
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        auto& f = static_cast<TFormOffenePosten&>(w);
        QAction* teilbetrag = f.item(QStringLiteral("Teilbetragabbuchen1"));
        // The entry belongs to the menu all the time and is merely hidden; opening the debit view
        // makes it visible.
        EXPECT_TRUE(f.PopupMenuOP->actions().contains(teilbetrag));
        EXPECT_FALSE(teilbetrag->isVisible());
        f.EinzugArt = QLatin1Char('B');
        f.PopupMenuEinzug->actions().value(0)->trigger();
        EXPECT_TRUE(teilbetrag->isVisible());
        EXPECT_TRUE(f.ButtonRatenzahler->isVisibleTo(f.PanelEinzug));
        // An ASSERT cannot be used in a handler that returns a value, so the failure is added by
        // hand. Leaving at once matters, because the command below would otherwise set the part
        // amount on whatever item is current.
        if (!f.offenePosten()->locate(QStringLiteral("ID"), {12})) {
            ADD_FAILURE() << "item 12 not in the debit view";
            return DialogResult::Cancel;
        }
        teilbetrag->trigger();
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Abbuchungen für Ratenzahler ermitteln?"), DialogResult::Yes);
        // Item 12 belongs to address 1001, which is no instalment payer. It must keep the 49.00
        // set by hand and get no AlsRateWerten, although the command runs over the same view.
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonRatenzahler")));
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
    // 49.00 of item 12 with its 2 % discount; the instalment of 60.00 takes item 13 whole and
    // 10.00 of item 14.
    EXPECT_EQ(
        vx::test::tableRows(
            *dm, {{dm->TOffenePosten,
                   {"ID", "Abbuchen", "AbbuchenBetrag", "AbbuchenBetragSkonto", "AlsRateWerten"}}})
            .join(u'|')
            .toStdString(),
        "OffenePosten 12 True 49 1 |OffenePosten 13 True 50  True|"
        "OffenePosten 14 True 10  True");
}

// "Bankeinzug erneuern" and "Bankeinzug stornieren" of the functions menu ask for the run's date
// and work on the run booked that day: its file written again, then its payments cancelled.
TEST_F(EinzugImProgrammTest, EinGebuchterEinzugWirdErneuertUndStorniert) {
    // Both items are marked in the table with the amounts that Enter would give them, 98.00 with
    // 2.00 discount and 50.00 without. The way through the grid is covered by the first test.
    for (int id : {12, 13}) {
        vx::db::Table& op = *dm->TOffenePosten;
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {id}));
        op.edit();
        op.fieldByName("Abbuchen").setValue(true);
        op.fieldByName("AbbuchenBetrag").setValue(id == 12 ? 98.0 : 50.0);
        op.fieldByName("AbbuchenBetragSkonto").setValue(id == 12 ? QVariant(2.0) : QVariant());
        op.post();
    }
    // Records the mode of each date dialog in the order they open. The handler tells the two
    // commands apart by it: mode 4 shows the check box, mode 5 hides it, and both must propose the
    // date of the booked run.
    QList<int> modi;
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(w);
        modi << dlg.Mode;
        EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("31.01.2024"));
        EXPECT_EQ(dlg.CheckBoxAsk->isVisibleTo(&dlg), dlg.Mode == 4);
        return dlg.ButtonDruckenClick() ? DialogResult::Ok : DialogResult::Cancel;
    });
    // The renewed file gets a name of its own, so its existence cannot be mistaken for the file of
    // the first run.
    const QString neu = dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131_Neu.DTA");
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        // First a real run is booked, since both commands work on booked payments. Its closing
        // message is matched by its beginning only; amount and file name are checked in full by
        // the first test.
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Alle Prüfungen positiv "
                                   "abgeschlossen, bereit zum "
                                   "Buchen!\rJetzt ausführen?"),
                    DialogResult::Yes)
            .expectMatch(MessageKind::Information,
                         QRegularExpression(QStringLiteral("^2 Buchungssätze erzeugt.")));
        f.EinzugArt = QLatin1Char('B');
        f.PopupMenuEinzug->actions().value(0)->trigger();
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonDTAus")));
        dialogs.verifyAllUsed();
        // The booking has cleared the marks, so the count of 2 and the 148.00 have to come from
        // the payments. This message has two blanks before EUR where the booking message has one,
        // and the expected text follows that.
        dialogs
            .expect(MessageKind::Information, QStringLiteral("Dieser Menüpunkt erzeugt aus den "
                                                             "gebuchten Zahlungen eine "
                                                             "DTAus-Datei."))
            .expect(MessageKind::Information,
                    QStringLiteral("2 Lastschriften erzeugt.\rGesamtbetrag: 148,00  EUR\rDatei: ") +
                        neu);
        f.item(QStringLiteral("Bankeinzugerneuern1"))->trigger();
        dialogs.verifyAllUsed();
        // Cancelling asks once more with the chosen date in the question. It counts payments, not
        // items: here one for each of the two addresses.
        dialogs
            .expect(MessageKind::Information,
                    QStringLiteral("Dieser Menüpunkt storniert alle Buchungen eines "
                                   "Bankeinzuges."))
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Sind Sie sicher, dass Sie die Buchung des Bankeinzuges vom "
                                   "31.01.2024 stornieren wollen?"),
                    DialogResult::Yes)
            .expect(MessageKind::Information, QStringLiteral("2 Zahlungen storniert!"));
        f.item(QStringLiteral("Bankeinzugstornieren1"))->trigger();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(f.Einzugsansicht);
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    // Each command asks for the date exactly once, renewing before cancelling, and the booking run
    // itself does not use this dialog.
    EXPECT_EQ(modi, (QList<int>{4, 5}));
    EXPECT_TRUE(QFile::exists(neu));
    // After the cancellation nothing counts as paid and no payment row is left. The items do not
    // get their marks back: 12 and 13 show False, while item 14, which was not touched, stays
    // blank.
    EXPECT_EQ(vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "BisherBezahlt", "Abbuchen"}},
                                        {dm->TZahlungen, {"AdresseID"}}})
                  .join(u'|')
                  .toStdString(),
              "OffenePosten 12 0 False|OffenePosten 13 0 False|OffenePosten 14 0 ");
}

// Outside the debit view a command on a booked run leaves the list in the sort order and status
// display chosen before it, whether the run wrote its file or the user cancelled its date.
TEST_F(EinzugImProgrammTest, NachDenBefehlenBleibenSortierungUndAnzeige) {
    const QString neu = dm->tableFolders().data + QStringLiteral("/DTAus/O_20240131_Neu.DTA");
    bool abbrechen = false;
    // One handler serves both rounds: it reads the flag by reference, and the loop below sets it.
    // When the flag is set, the dialog's own button is not pressed at all, just as if the user had
    // cancelled.
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(w);
        return !abbrechen && dlg.ButtonDruckenClick() ? DialogResult::Ok : DialogResult::Cancel;
    });
    bool shown = false;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        auto& f = static_cast<TFormOffenePosten&>(w);
        // The order and the status display are set first; the index name and filter text are read
        // after that. Comparing the table's own settings as well as the two selections shows that
        // the list really is back, not just its controls.
        f.ComboBoxIndex->setCurrentIndex(5);
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        const QString index = f.offenePosten()->indexName();
        const QString filter = f.offenePosten()->filter();
        // The round that goes through comes first. Nothing has been booked in this test, so it
        // reports 0 debits and 0,00 and still writes the file that is checked at the end. In the
        // cancelled round the opening hint is the only box.
        for (const bool ab : {false, true}) {
            SCOPED_TRACE(ab);
            abbrechen = ab;
            dialogs.expect(MessageKind::Information,
                           QStringLiteral("Dieser Menüpunkt erzeugt aus den gebuchten Zahlungen "
                                          "eine DTAus-Datei."));
            if (!ab)
                dialogs.expect(
                    MessageKind::Information,
                    QStringLiteral("0 Lastschriften erzeugt.\rGesamtbetrag: 0,00  EUR\rDatei: ") +
                        neu);
            f.item(QStringLiteral("Bankeinzugerneuern1"))->trigger();
            dialogs.verifyAllUsed();
            EXPECT_EQ(f.sortierung(), 5);
            EXPECT_EQ(f.statusAnzeige(), 1);
            EXPECT_EQ(f.offenePosten()->indexName(), index);
            EXPECT_EQ(f.offenePosten()->filter(), filter);
            EXPECT_FALSE(f.Einzugsansicht);
        }
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(neu));
}

// The view itself opens for this user; it is the marking that is refused. Pressing Enter brings
// the error box and leaves Abbuchen empty, which reads as false in the last check.
TEST_F(EinzugImProgrammTest, OhneSchreibrechtBleibtDerPostenUnmarkiert) {
    login(1, true, true);
    bool shown = false;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        auto& f = static_cast<TFormOffenePosten&>(w);
        f.EinzugArt = QLatin1Char('B');
        f.PopupMenuEinzug->actions().value(0)->trigger();
        EXPECT_TRUE(f.Einzugsansicht);
        if (f.offenePosten()->locate(QStringLiteral("ID"), {12})) {
            dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
            QTest::keyClick(f.DBGrid, Qt::Key_Return);
            dialogs.verifyAllUsed();
        } else {
            ADD_FAILURE() << "item 12 not in the debit view";
        }
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(
        dm->TOffenePosten->lookup("ID", {12}, QStringLiteral("Abbuchen")).value(0).toBool());
}

TEST_F(EinzugImProgrammTest, DieVerbindlichkeitenOeffnenDieAnsichtOhneMenue) {
    bool shown = false;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        auto& f = static_cast<TFormOffenePosten&>(w);
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Verbindlichkeiten - ")));
        // A kind other than the expected one is set first, so the later check on 'B' shows that
        // the click itself chose it.
        f.EinzugArt = QLatin1Char('K');
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonBankeinzug")));
        EXPECT_FALSE(f.PopupMenuEinzug->isVisible());
        EXPECT_TRUE(f.Einzugsansicht);
        EXPECT_EQ(f.EinzugArt, QLatin1Char('B'));
        EXPECT_EQ(f.ButtonBankeinzug->text(), QStringLiteral("Überweisung"));
        EXPECT_FALSE(f.ButtonRatenzahler->isVisibleTo(f.PanelEinzug));
        return DialogResult::Cancel;
    });
    // The payables are opened through their menu command, not through the module as in the debit
    // tests. The widget stands in as the place the command came from and lives until the call has
    // returned.
    QWidget herkunft;
    vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), &herkunft);
    EXPECT_TRUE(shown);
}

// "Scheckdruck" is offered in the payables' transfer view only: its options dialog takes the
// minimum, the review shows each supplier with his sum, and the cheque goes to the print
// dialog; a cheque not printed books nothing and leaves the payables marked.
TEST_F(EinzugImProgrammTest, DerScheckdruckDerUeberweisungsansichtPrueftUndDruckt) {
    vx::core::BenutzerRechte().ModulDruck = true;
    addPlain(*dm->TAdressen,
             {{"ID", 2001}, {"Name1", QStringLiteral("Lieferant")}, {"KreditorenKonto", 70001}});
    // Neither payment reaches the minimum of 100 by itself, but together they make 130.00. The
    // supplier is reviewed all the same, so the minimum is measured against his sum and not
    // against the single item.
    const struct {
        int id;
        double betrag, skonto;
    } posten[] = {{31, 90.0, 10.0}, {32, 40.0, 0.0}};
    for (const auto& p : posten)
        verbindlichkeit(p.id, 2001, p.betrag, p.skonto, true);
    // The fixture refreshed its tables before these payables existed, so it has to be done again.
    for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn})
        t->refresh();
    int optionen = 0, druck = 0;
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(w);
        ++optionen;
        // In this mode the date dialog takes the minimum amount in its date field: the 100 typed
        // here comes back as "ab 100,00 EUR" in the title of the review.
        EXPECT_EQ(dlg.Mode, 100);
        EXPECT_EQ(dlg.CheckBoxAsk->text(), QStringLiteral("Lieferanten einzeln abfragen"));
        dlg.EditDatum->setText(QStringLiteral("100"));
        dlg.CheckBoxAsk->setChecked(true);
        return dlg.ButtonDruckenClick() ? DialogResult::Ok : DialogResult::Cancel;
    });
    QStringList geprueft;
    windows.onModal(QStringLiteral("TDlgScheckdruck"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgScheckdruck&>(w);
        geprueft << dlg.windowTitle() << dlg.EditLieferant->text() << dlg.EditSumme->text();
        // The review lists the supplier's marked payables.
        geprueft << QString::number(dm->TOPMahn->recordCount());
        return DialogResult::Ok;
    });
    // Closing the print dialog with Cancel is the point of the test: the run ends with 0 cheques
    // and no question about booking.
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form&) {
        ++druck;
        return DialogResult::Cancel;
    });
    bool shown = false;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        shown = true;
        auto& f = static_cast<TFormOffenePosten&>(w);
        QAction* scheck = f.item(QStringLiteral("Scheckdruck1"));
        EXPECT_FALSE(scheck->isVisible());
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonBankeinzug")));
        EXPECT_TRUE(scheck->isVisible());
        dialogs.expect(MessageKind::Information, QStringLiteral("0 Schecks gedruckt."));
        scheck->trigger();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(f.StatusBar->currentMessage().isEmpty());
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonAnzeigeAlle")));
        EXPECT_FALSE(scheck->isVisible());
        return DialogResult::Cancel;
    });
    QWidget herkunft;
    vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), &herkunft);
    EXPECT_TRUE(shown);
    EXPECT_EQ(optionen, 1);
    EXPECT_EQ(druck, 1);
    EXPECT_EQ(geprueft, (QStringList{"Scheckdruck ab 100,00 EUR", "2001 / 70001  Lieferant,   ",
                                     "130,00 (10,00 ) EUR ", "2"}));
    // The filter keeps the rows of items 31 and 32; the receivables 12 to 14 of the fixture do not
    // contain that text. Both are still marked and Aktion is empty, so nothing was booked.
    EXPECT_EQ(vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "Abbuchen", "Aktion"}}})
                  .filter(QStringLiteral("OffenePosten 3"))
                  .join(u'|')
                  .toStdString(),
              "OffenePosten 31 True |OffenePosten 32 True ");
}

// A new client prints its cheques with the form it was given: one sheet per supplier with the
// sum in figures and words, and "Scheckdruck buchen?" books his payables as paid by cheque;
// a run that put out no page asks nothing.
TEST_F(EinzugImProgrammTest, EinNeuerMandantDrucktDenScheckMitSeinemFormular) {
    vx::core::BenutzerRechte().ModulDruck = true;
    // The fixture sets the currency in the loaded client data only; here the client's record in
    // the table gets it too.
    ASSERT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    dm->TMandanten->edit();
    dm->TMandanten->fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
    dm->TMandanten->post();
    for (const auto& [id, name] : {std::pair{2001, "Holzhandel Berg"}, {2002, "Farben Kuhn"}})
        addPlain(*dm->TAdressen,
                 {{"ID", id}, {"Name1", QString::fromLatin1(name)}, {"KreditorenKonto", id * 35}});
    // The first supplier has 90.00 + 215.80 = 305.80 marked. The second has 60.00 marked and
    // 500.00 unmarked: if unmarked items were counted, he would pass the minimum of 100 and get a
    // cheque.
    const struct {
        int id, adresse;
        double betrag, skonto;
        bool markiert;
    } posten[] = {{31, 2001, 90.0, 10.0, true},
                  {32, 2001, 215.8, 0.0, true},
                  {33, 2002, 60.0, 0.0, true},
                  {34, 2002, 500.0, 0.0, false}};
    for (const auto& p : posten)
        verbindlichkeit(p.id, p.adresse, p.betrag, p.skonto, p.markiert);
    for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn})
        t->refresh();
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgMahnungDatum&>(w);
        dlg.EditDatum->setText(QStringLiteral("100"));
        dlg.CheckBoxAsk->setChecked(false);
        return dlg.ButtonDruckenClick() ? DialogResult::Ok : DialogResult::Cancel;
    });
    QStringList formulare;
    // Notes the form the dialog offers, picks the printer whose entry begins with 8 and presses
    // the dialog's own button. The result returned is the one the dialog set itself, so a refused
    // print would not pass as a success.
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&formulare](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        formulare << d.ComboBoxFormular->currentText();
        for (int i = 0; i < d.ComboBoxDrucker->count(); ++i)
            if (d.ComboBoxDrucker->itemText(i).startsWith(u'8'))
                d.ComboBoxDrucker->setCurrentIndex(i);
        d.ButtonAktion->click();
        return f.modalResult();
    });
    // Holds the boxes expected in the next run. One window handler can thus serve both runs:
    // scheckdruck fills this before it opens the window, and the handler calls it just before the
    // command. It must not be called empty, as an empty std::function throws.
    std::function<void()> erwarten;
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonBankeinzug")));
        erwarten();
        f.item(QStringLiteral("Scheckdruck1"))->trigger();
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    const auto scheckdruck = [&](std::function<void()> boxen) {
        erwarten = std::move(boxen);
        QWidget herkunft;
        vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), &herkunft);
    };
    // A function and not a stored text, because the state is read anew after each run.
    const auto stand = [this] {
        return vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "Abbuchen", "Aktion"}}})
            .filter(QStringLiteral("OffenePosten 3"))
            .join(u'|')
            .toStdString();
    };
    // A form changed so that it puts nothing out prints no cheque, and nothing is booked.
    vx::db::Table& formular = *dm->TFormulare;
    // setzen edits whatever record is current, so the table has to stand on this form for both
    // changes. The original text is kept to be put back for the second run.
    ASSERT_TRUE(formular.locate(QStringLiteral("IDa"), {QStringLiteral("Scheck")}));
    const QString text = formular.fieldByName(QStringLiteral("Formular")).asString();
    const auto setzen = [&formular](const QString& neu) {
        formular.edit();
        formular.fieldByName(QStringLiteral("Formular")).setValue(neu);
        formular.post();
    };
    setzen(QStringLiteral("\n{W 2}\n{W 3}\n{W 4}\n{W 5}"));
    scheckdruck([this] {
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Keine Daten zum Drucken vorhanden!"));
        dialogs.expect(MessageKind::Information, QStringLiteral("0 Schecks gedruckt."));
    });
    EXPECT_EQ(stand(),
              "OffenePosten 31 True |OffenePosten 32 True |OffenePosten 33 True "
              "|OffenePosten 34 False ");
    setzen(text);
    // Drops whatever the first run noted, so that the list shows the second run alone: one print
    // dialog, for the one supplier above the minimum.
    formulare.clear();
    // Farben Kuhn's 60.00 stays below the minimum: one cheque.
    scheckdruck([this] {
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Scheckdruck buchen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Information, QStringLiteral("1 Schecks gedruckt."));
    });
    EXPECT_EQ(formulare, QStringList{"Scheck"});
    ASSERT_TRUE(device);
    // The recording printer has served both runs, so a single print also shows that the empty form
    // sent nothing to it.
    ASSERT_EQ(device->printed().size(), 1u);
    // These checks compare whole entries of the list, not parts of them: "31" must stand as a text
    // of its own, and "33" would not be found inside a longer one. The sum appears as 305,80 and
    // as its digits in words; the 10,00 discount is listed but not taken off again, as the amounts
    // are already net.
    const QStringList texts = device->texts(0, 0);
    // The sheet holds the supplier's marked payables only, of all the list holds.
    for (const char* teil : {"Scheck", "305,80 ", "- drei - null - fünf - ", "Holzhandel Berg",
                             "31", "32", "90,00", "215,80", "10,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(teil)))
            << teil << ": " << texts.join(u'|').toStdString();
    for (const char* teil : {"Farben Kuhn", "33", "34", "60,00"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(teil))) << teil;
    // The two paid items lose their mark and get 5 in Aktion. Item 33 stayed below the minimum and
    // keeps its mark for a later run; item 34 was not marked to begin with.
    EXPECT_EQ(stand(),
              "OffenePosten 31 False 5|OffenePosten 32 False 5|OffenePosten 33 True "
              "|OffenePosten 34 False ");
}

}  // namespace
