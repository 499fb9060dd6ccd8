// The web-shop orders in the program: the import menu's item opens the import dialog, which
// reads an order file and takes an order through its first steps into a customer address.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/OptionalModules.h"
#include "core/records/NumberRanges.h"
#include "core/schema/Catalogue.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <tuple>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Sets up a client in which a web-shop order can be taken over, then drives the import dialog
// through the menu command as a user would. Each test puts orders into the import tables, queues
// answers in `dialogs` and window handlers in `windows`, runs the command and afterwards reads the
// stored tables. The handlers run while the dialog is up and the command has not yet returned, so
// answers must be queued before the click or close that asks for them. verifyAllUsed() then proves
// that each queued message really came.
class WebShopImProgrammTest : public vx::test::ClientFixture {
protected:
    WebShopImProgrammTest() {
        // The same employee number is used by the settings test to find the INI file the dialog
        // writes, so the two must agree.
        vx::core::toolsGlobals().CurrentUserID = 1;
        // The two order tables are created from the schema catalogue's definitions before the
        // client is assembled, so rows can be put in without an import file.
        for (const char16_t* name : {u"ImportAuftraege", u"ImportPositionen"})
            dm->database()->createTable(
                dm->Verzeichnisse().clientFolder(),
                vx::core::schema::Catalogue::instance().byTable(name)->definition(0));
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        ini->Belege.ImportAuftrag = 1;
        vx::db::Table& laender = *dm->TLaender;
        laender.setIndexName(QString());
        // Added only when the key is not found, so a row the base fixture may already have brought
        // is kept and not doubled.
        if (!laender.findKey({QStringLiteral("D")}))
            add(laender, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}});
        // A new address takes the client's currency.
        vx::db::Table& waehrungen = *dm->TWaehrungen;
        waehrungen.setIndexName(QString());
        if (!waehrungen.findKey({QStringLiteral("EUR")}))
            add(waehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        // The client record names the currency and country rows ensured above, so those rows have
        // to come first.
        mandanten().edit();
        mandanten().fieldByName("WaehrungIDa").setValue(QStringLiteral("EUR"));
        mandanten().fieldByName("LandIDa").setValue(QStringLiteral("D"));
        mandanten().post();
        // The client's range numbers the new address.
        dm->numberRanges()->NummerVergeben(vx::core::NummerSetzen, vx::core::NummernStamm, 1,
                                           QDate::currentDate(), 5000);
        // The file holds a heading line and one order with one position. The row has 61 fields, 0
        // to 60, joined by semicolons; those not set here stay empty, which is why this order has
        // no customer number, delivery address or bank data to show.
        path = QDir(program.path()).filePath(QStringLiteral("orders.csv"));
        QStringList cols(61);
        cols[1] = "1001";
        cols[2] = "1";
        // Names, street and town are written in small letters on purpose: the first test expects
        // the import to turn them into "Müller, Hans-Peter" and "Hauptstraße 12a".
        cols[7] = "hans-peter";
        cols[8] = "müller";
        cols[11] = "hauptstraße 12a";
        cols[12] = "80331";
        cols[13] = "münchen";
        cols[14] = "Deutschland";
        cols[24] = "EUR";
        cols[55] = "A-100";
        cols[58] = "2";
        // The price has a decimal comma, as in the shop's file; the tests that add positions
        // directly give the same price as the number 11.90.
        cols[59] = "11,90";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as UTF-8 because the fields hold umlauts and ß. `f` is closed when the
        // constructor ends, so the content is on disk before a test opens the file.
        f.write(("Kopf\r\n" + cols.join(';') + "\r\n").toUtf8());
    }
    ~WebShopImProgrammTest() override {
        vx::test::endProgramWindows();
        // Reset by hand after the windows have ended. The assembly is thus gone before the members
        // declared after it are destroyed, and before the base fixture whose `dm` it was built on.
        client.reset();
    }
    // Finds a control by its object name at any depth of the form. The name must match exactly: a
    // miss is recorded as a failure under that name and the result is null, while the callers use
    // the pointer at once.
    template <typename T>
    static T* child(vx::ui::Form& f, const char* name) {
        T* w = f.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    // What documents need: the rights, VAT key 1 at 19 %, articles A-100 and A-200 at 11.90,
    // number ranges of the delivery notes and invoices, customer 800 with debtor account 24711
    // and its extra address 900; and the editor.
    void documentClient() {
        vx::test::grantAllDocumentRights();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        // A null lookup means that there is no key 1 yet. Old and new rate are both 19, so for
        // this key it does not matter on which side of a change date today lies.
        if (dm->TMwStSaetze->lookup("ID", {1}, "ID").value(0).isNull())
            add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}, {"MwStSatzNeu", 19.0}});
        // Net and gross price are both 11.90, so a shop price of 11.90 matches the article
        // whichever of the two is compared, and no price question comes up. A test that wants the
        // question has to order at another price.
        for (const char* a : {"A-100", "A-200"})
            add(*dm->TArtikel, {{"IDa", a},
                                {"Bezeichnung", "Schraube"},
                                {"ArtikelTyp", 2},
                                {"MwStSatzID", 1},
                                {"VKNetto", 11.90},
                                {"VKBrutto", 11.90},
                                {"Bestand", 100.0}});
        // The stored figure is itself the first number given out: the first delivery note becomes
        // 3000 and the first invoice 4711. Each kind has its own field, so making a delivery note
        // does not move the invoice number on.
        add(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                   {"Code", 2},
                                   {"AbDatum", QDate(2000, 1, 1)},
                                   {"Nummer3", 3000},
                                   {"Nummer4", 4711}});
        // The order's customer number is 4711, yet the document and the order's mark carry this
        // address's ID, 800. The invoice number is 4711 too; in a mark such as 4/4711/800 the
        // middle part is the document, not the customer.
        add(*dm->TAdressen, {{"ID", 800},
                             {"DebitorenKonto", 24711},
                             {"Name1", "Kunde, Alt"},
                             {"Strasse", "Weg 1"},
                             {"Plz", "12345"},
                             {"Ort", "Stadt"},
                             {"LandIDa", "D"},
                             {"WaehrungIDa", "EUR"}});
        add(*dm->TZusatzadressen, {{"ID", 900},
                                   {"AdresseID", 800},
                                   {"TypIDa", "L"},
                                   {"Name1", "Lager Süd"},
                                   {"Strasse", "Hof 2"},
                                   {"Plz", "54321"},
                                   {"Ort", "Dorf"},
                                   {"LandIDa", "D"}});
        // The editor form is created here through the registry, and formBeleg() must then return
        // it; the dialog's later steps put the document into that editor.
        ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
        ASSERT_TRUE(vx::beleg::formBeleg());
    }
    // An open order of customer 4711 with `values` and the positions (number, quantity, price).
    void importedOrder(vx::test::FieldValues values,
                       const std::vector<std::tuple<const char*, double, double>>& positions) {
        vx::core::OptionalModules modules(*dm);
        auto* m = vx::shipping::webshop::CheckDMImportAuftrag(modules);
        ASSERT_TRUE(m);
        add(m->TImportAuftraege, {{"Order-ID", 3003},
                                  {"KundenID", 4711},
                                  {"Kunde", true},
                                  {"Name1", "Kunde, Alt"},
                                  {"Strasse", "Weg 1"},
                                  {"Plz", "12345"},
                                  {"Ort", "Stadt"},
                                  {"LandIDa", "D"}});
        // The values below and the AuftragID of the positions are taken at the cursor. With one
        // order in the table the last row is the one just added.
        m->TImportAuftraege.last();
        // Given values are written over the defaults in a second edit, so a caller names just what
        // differs, such as a delivery address. With an empty list the row is left as added.
        if (values.size()) {
            m->TImportAuftraege.edit();
            for (const vx::test::FieldValue& v : values)
                m->TImportAuftraege.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            m->TImportAuftraege.post();
        }
        // Positions are numbered from 1 in the order given. The fixed description "Unbekannt"
        // differs from the article's own and shows up in the messages about a position.
        int n = 0;
        for (const auto& [ida, menge, preis] : positions)
            add(m->TImportPositionen, {{"AuftragID", m->TImportAuftraege.fieldByName("ID").value()},
                                       {"PosID", ++n},
                                       {"IDa", ida},
                                       {"ArtikelBezeichnung", "Unbekannt"},
                                       {"Menge", menge},
                                       {"Einzelpreis", preis}});
    }
    // The order's mark: group, document and address; empty while open.
    QString mark() {
        vx::core::OptionalModules modules(*dm);
        auto* m = vx::shipping::webshop::CheckDMImportAuftrag(modules);
        if (!m || !m->TImportAuftraege.locate("Order-ID", {3003}))
            return QStringLiteral("missing");
        vx::db::Table& o = m->TImportAuftraege;
        return o.fieldByName("BelegGruppeID").asString() + QLatin1Char('/') +
               o.fieldByName("BelegID").asString() + QLatin1Char('/') +
               o.fieldByName("AdresseID").asString();
    }
    // The address lines of a stored document, or of its extra address.
    QString zeilen(const char* table, const char* gruppe, const char* id, int g, int nr) {
        vx::db::Table t(*dm->database());
        const bool kopf = QLatin1String(table) == u"Belege";
        t.setFolder(kopf ? dm->TBelege->folder() : dm->TBelegAdressen->folder());
        t.setTableName(QLatin1String(table));
        t.open();
        if (!t.locate(QString::fromLatin1(gruppe) + u';' + QLatin1String(id), {g, nr}))
            return QStringLiteral("missing");
        // The six lines are joined with bars and followed by the extra address's number, so a text
        // ending in "#900" names address 900. A caller can search for a street without knowing
        // which line it is on.
        QStringList z;
        for (int i = 1; i <= 6; ++i)
            z << t.fieldByName(QStringLiteral("Zeile%1").arg(i)).asString();
        return z.join(QLatin1Char('|')) + QStringLiteral(" #") +
               t.fieldByName("ZusatzadressID").asString();
    }
    // Takes the order through the four steps as document kind `art` (list position + 1);
    // `beforeFinish` runs on page 4.
    void takeOver(int art, const std::function<void(vx::ui::Form&)>& beforeFinish = {}) {
        windows.onModal(
            QStringLiteral("TDlgImportAuftrag"), [this, art, beforeFinish](vx::ui::Form& d) {
                auto* weiter = child<QPushButton>(d, "ButtonWeiter");
                // Three clicks lead from the list on page 0 over the address steps to page 3,
                // where the document kind is chosen. The fourth click creates the document, and
                // the fifth finishes the import.
                for (int i = 0; i < 3; ++i)
                    weiter->click();
                // The list counts from 0 and the kinds from 1, so an invoice, kind 4, is index 3.
                child<QComboBox>(d, "ComboBoxBelegArt")->setCurrentIndex(art - 1);
                weiter->click();
                EXPECT_EQ(child<vx::ui::PageControl>(d, "PageControl")->activePageIndex(), 4);
                if (beforeFinish)
                    beforeFinish(d);
                weiter->click();
                // A finished import is back on page 0 and closes without a question. On another
                // page closing asks first, so an answer is queued before the result is set.
                // Whether the takeover succeeded is judged by the callers through mark().
                if (child<vx::ui::PageControl>(d, "PageControl")->activePageIndex() != 0) {
                    dialogs.expect(MessageKind::Confirmation,
                                   "Import abbrechen und Fenster wirklich schließen?",
                                   DialogResult::No);
                    d.setModalResult(DialogResult::Cancel);
                }
                return DialogResult::Cancel;
            });
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
        dialogs.verifyAllUsed();
    }

    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    QString path;
};

TEST_F(WebShopImProgrammTest, TheMenuItemReadsAFileAndTakesAnOrderIntoANewAddress) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("ImportAuftraege")));
    // Starts at a value no page has, so the check after the run also fails if the handler was
    // never called.
    int page = -1;
    windows.onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
        auto* weiter = child<QPushButton>(d, "ButtonWeiter");
        auto* pages = child<vx::ui::PageControl>(d, "PageControl");
        // With no open order there is nothing to take; the button becomes usable once the file has
        // brought one in.
        EXPECT_FALSE(weiter->isEnabled());
        // The answers are queued in the order of the questions: the file to open, whether to
        // import it, and whether to delete it afterwards. The last is No, and the end of the test
        // checks that the file is still there.
        dialogs.expectFiles({path})
            .expect(MessageKind::Confirmation,
                    "Möchten Sie alle Aufträge aus der Datei\r" + path + "\rimportieren?",
                    DialogResult::Yes)
            .expect(
                MessageKind::Confirmation,
                "1 Aufträge mit insgesamt 1 Positionen importiert.\rDatei " + path + " löschen?",
                DialogResult::No);
        child<QPushButton>(d, "ButtonImportFile")->click();
        EXPECT_TRUE(weiter->isEnabled());
        EXPECT_EQ(weiter->text(), QStringLiteral("Auftrag importieren   >>>"));

        // No customer number and no address like it: a new one from the order.
        weiter->click();
        EXPECT_EQ(pages->activePageIndex(), 1);
        // Once an order is being worked on the list page is hidden, so another order cannot be
        // picked halfway through.
        EXPECT_FALSE(pages->isPageVisible(0));
        EXPECT_EQ(child<QLineEdit>(d, "EditName1")->text(), QStringLiteral("Müller, Hans-Peter"));
        EXPECT_EQ(child<QLineEdit>(d, "EditStrasse")->text(), QStringLiteral("Hauptstraße 12a"));
        EXPECT_EQ(weiter->text(), QStringLiteral("nächster Schritt   >>>"));

        weiter->click();
        EXPECT_EQ(pages->activePageIndex(), 2);
        // The order has no delivery address and no bank data, so the groups for them stay hidden
        // on their pages, but the steps themselves are still passed one by one.
        EXPECT_FALSE(child<QGroupBox>(d, "GroupBoxAdresse")->isVisible());
        weiter->click();
        page = pages->activePageIndex();
        EXPECT_FALSE(child<QGroupBox>(d, "GroupBoxBank")->isVisible());
        EXPECT_EQ(weiter->text(), QStringLiteral("Beleg anlegen   >>>"));

        dialogs.expect(MessageKind::Confirmation,
                       "Import abbrechen und Fenster wirklich schließen?", DialogResult::Yes);
        // Leaving in the middle of an order raises the question queued just above, so the result
        // is set while the handler is still running and the answer is waiting.
        d.setModalResult(DialogResult::Cancel);
        return DialogResult::Cancel;
    });
    // The order table is empty when the dialog opens, hence this message. The handler adds its own
    // expectations later, when it runs, so they stand behind this one in the queue.
    dialogs.expect(MessageKind::Information, "Es liegen keine unverarbeiteten Aufträge vor.");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgImportAuftrag"});
    // Page 3 is where the run stopped: the address steps are done, but no document has been
    // created.
    EXPECT_EQ(page, 3);
    // The address saved in the first step stays; the order waits for its document.
    EXPECT_EQ(rowsOf(*dm->TAdressen, "Name1", QStringLiteral("Müller, Hans-Peter")), 1);
    // Its match code was made as it was saved.
    EXPECT_FALSE(dm->TAdressen->lookup("ID", {5000}, "MatchCode").value(0).toString().isEmpty());
    // 5000 is the number the constructor set in the client's range, so the new address must have
    // been numbered from it.
    EXPECT_EQ(rowsOf(*dm->TAdressen, "ID", 5000), 1);
    EXPECT_TRUE(QFile::exists(path));
}

// An unknown customer number leads to the addresses with the same postal address: the one
// taken in the list is assigned, and the order's remark is offered for the document.
TEST_F(WebShopImProgrammTest, AnUnknownCustomerIsFoundAmongTheDuplicates) {
    // Street, postal code and town equal the order's, but the name is shorter. That makes it a
    // duplicate by postal address and still leaves one field that differs, for the red marking
    // below.
    add(*dm->TAdressen, {{"ID", 700},
                         {"Name1", "Müller, Hans"},
                         {"Strasse", "Hauptstraße 12a"},
                         {"Plz", "80331"},
                         {"Ort", "München"},
                         {"LandIDa", "D"},
                         {"WaehrungIDa", "EUR"}});
    ASSERT_EQ(rowsOf(*dm->TAdressen, "ID", 700), 1);
    {
        vx::core::OptionalModules modules(*dm);
        auto* m = vx::shipping::webshop::CheckDMImportAuftrag(modules);
        ASSERT_TRUE(m);
        // Customer number 5 belongs to no address, so the search by number fails first and the
        // search by postal address follows. The remark is what brings up the remark window.
        add(m->TImportAuftraege, {{"Order-ID", 2002},
                                  {"KundenID", 5},
                                  {"Kunde", true},
                                  {"Name1", "Müller, Hans-Peter"},
                                  {"Strasse", "Hauptstraße 12a"},
                                  {"Plz", "80331"},
                                  {"Ort", "München"},
                                  {"LandIDa", "D"},
                                  {"Bemerkung", "Bitte klingeln"}});
    }
    QString assigned;
    // Handlers are found by window name, so the order of registration does not matter. The
    // duplicates list is left with Cancel, and address 700 is still expected to be the assigned
    // one.
    windows
        .onModal(QStringLiteral("TFormAdresseDoppelt"),
                 [](vx::ui::Form&) { return DialogResult::Cancel; })
        .onModal(QStringLiteral("TDlgBelegBemerkung"),
                 [](vx::ui::Form&) { return DialogResult::Ok; })
        .onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
            dialogs.expect(MessageKind::Error, "Angegebene Kundennummer 5 nicht gefunden!")
                .expect(MessageKind::Information,
                        "Es sind Adressen mit gleicher Anschrift vorhanden.");
            // This one click sets off the whole chain: the error, the notice, the duplicates list
            // and the remark window. When it returns, the shared address table stands on the
            // address that was assigned.
            child<QPushButton>(d, "ButtonWeiter")->click();
            assigned = dm->TAdressen->fieldByName("ID").asString();
            auto* name = child<QLineEdit>(d, "EditName1");
            EXPECT_EQ(name->text(), QStringLiteral("Müller, Hans"));
            // Red text marks a field of the address that differs from the order's. After the
            // double-click has copied the order's name the two agree, and the colour must be gone.
            EXPECT_EQ(name->palette().color(QPalette::Text), QColor(255, 0, 0));
            // A double-click on the order's name takes it into the address.
            QTest::mouseDClick(child<QLineEdit>(d, "EditAName1"), Qt::LeftButton);
            EXPECT_EQ(name->text(), QStringLiteral("Müller, Hans-Peter"));
            EXPECT_NE(name->palette().color(QPalette::Text), QColor(255, 0, 0));
            // A listed address taken: no new one to be made.
            EXPECT_TRUE(child<QPushButton>(d, "ButtonNeu")->isEnabled());
            dialogs.expect(MessageKind::Confirmation, "Import wirklich abbrechen?",
                           DialogResult::Yes);
            child<QPushButton>(d, "ButtonAbbrechen")->click();
            EXPECT_EQ(child<vx::ui::PageControl>(d, "PageControl")->activePageIndex(), 0);
            return DialogResult::Cancel;
        });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    // The import dialog comes first because the other two windows open from inside its handler.
    EXPECT_EQ(windows.shown(),
              QStringList({"TDlgImportAuftrag", "TFormAdresseDoppelt", "TDlgBelegBemerkung"}));
    EXPECT_EQ(assigned, QStringLiteral("700"));
    // Cancelled: the address keeps its name.
    EXPECT_EQ(rowsOf(*dm->TAdressen, "Name1", QStringLiteral("Müller, Hans")), 1);
}

// All orders are searched by their number; the open ones are not. The popup shows the key the
// duplicates are found by.
TEST_F(WebShopImProgrammTest, TheOverviewSearchesAllOrdersByNumber) {
    {
        vx::core::OptionalModules modules(*dm);
        auto* m = vx::shipping::webshop::CheckDMImportAuftrag(modules);
        ASSERT_TRUE(m);
        // The numbers leave gaps so that a search can miss. All three rows share postal code and
        // town, so the key shown in the popup is the same whichever row is current.
        for (int nr : {5, 9, 12})
            add(m->TImportAuftraege, {{"Order-ID", nr}, {"Plz", "80331"}, {"Ort", "München"}});
    }
    int found = 0;
    windows
        .onModal(QStringLiteral("TDlgSchnellsuche"),
                 [](vx::ui::Form& f) {
                     auto& dlg = static_cast<TDlgSchnellsuche&>(f);
                     // The search is for 7, which no order has. The cursor is expected on 9, the
                     // next higher number, and not on 5.
                     dlg.SearchRow = 0;
                     dlg.SearchText = QStringLiteral("7");
                     return DialogResult::Ok;
                 })
        .onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
            QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
            dialogs.expect(
                MessageKind::Information,
                "Die Suche funktioniert nur, wenn alle Web-Shop-Aufträge angezeigt werden!");
            // F5 is handled in both cases. With just the open orders listed it gives the notice,
            // and after the switch to all orders it opens the search window.
            EXPECT_TRUE(d.previewKeyDown(f5));
            child<QPushButton>(d, "ButtonAlle")->click();
            EXPECT_EQ(child<QPushButton>(d, "ButtonAlle")->text(),
                      QStringLiteral("nur offene Aufträge anzeigen"));
            // While all orders are listed none can be taken over from there, so the button is off.
            EXPECT_FALSE(child<QPushButton>(d, "ButtonWeiter")->isEnabled());
            EXPECT_TRUE(d.previewKeyDown(f5));
            auto* grid = child<vx::ui::DbGrid>(d, "DBGridImportAuftraege");
            found = grid->dataSource()->dataSet()->fieldByName("Order-ID").asInteger();
            // Postal code and the first five letters of the town in capitals: 80331 and München
            // give 80331MÜNCH. The rows have no name or street.
            dialogs.expect(MessageKind::Information, "80331MÜNCH");
            // The popup's action is triggered directly, without opening the menu. If it were not
            // there, the message queued above would stay unused and verifyAllUsed() would report
            // it.
            for (QAction* a : grid->actions())
                if (a->objectName() == u"DoppeltIndexanzeigen1")
                    a->trigger();
            return DialogResult::Cancel;
        });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(found, 9);
}

// One order through the four steps: the customer found by its number, no delivery address and
// no bank data, an invoice with the shop's position, saved and marked as taken over.
TEST_F(WebShopImProgrammTest, AnOrderBecomesASavedInvoiceAndIsMarkedTakenOver) {
    documentClient();
    importedOrder({}, {{"A-100", 2.0, 11.90}});
    QStringList captions;
    windows.onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
        auto* weiter = child<QPushButton>(d, "ButtonWeiter");
        auto* pages = child<vx::ui::PageControl>(d, "PageControl");
        for (int i = 0; i < 3; ++i) {
            weiter->click();
            // Read after the click, so each caption announces what the next click will do. The
            // fourth is added below, once the document has been created.
            captions << weiter->text();
        }
        EXPECT_EQ(pages->activePageIndex(), 3);
        child<QComboBox>(d, "ComboBoxBelegArt")->setCurrentIndex(3);
        weiter->click();
        captions << weiter->text();
        EXPECT_EQ(pages->activePageIndex(), 4);
        // Up to here the document exists as an unsaved new record in the editor; the next click
        // stores it and marks the order.
        EXPECT_EQ(dm->TBelege->state(), vx::db::State::Insert);
        weiter->click();
        EXPECT_EQ(pages->activePageIndex(), 0);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(captions, QStringList({"nächster Schritt   >>>", "nächster Schritt   >>>",
                                     "Beleg anlegen   >>>", "Import abschließen   >>>"}));
    vx::db::Table& b = *dm->TBelege;
    // The shared table is refreshed before searching, so the check reads what was stored.
    b.refresh();
    ASSERT_TRUE(b.locate("GruppeID;ID", {4, 4711}));
    EXPECT_EQ(b.fieldByName("AdresseID").asInteger(), 800);
    EXPECT_EQ(b.fieldByName("Belegdatum").asDate(), vx::core::Clock::today());
    EXPECT_EQ(rowsOf(*dm->TBelegPositionen, "BelegID", 4711), 1);
    vx::db::Table pos(*dm->database());
    pos.setFolder(dm->TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    ASSERT_TRUE(pos.locate("BelegGruppeID;BelegID", {4, 4711}));
    EXPECT_EQ(pos.fieldByName("ArtikelIDa").asString(), QStringLiteral("A-100"));
    EXPECT_DOUBLE_EQ(pos.fieldByName("Menge").asFloat(), 2.0);
    EXPECT_DOUBLE_EQ(pos.fieldByName("EinzelPreis").asFloat(), 11.90);
    {
        // The order is looked up again through a module opened for this block, after the dialog
        // has closed. Group, number and address together are what sets it apart from an open
        // order.
        vx::core::OptionalModules modules(*dm);
        auto* m = vx::shipping::webshop::CheckDMImportAuftrag(modules);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->TImportAuftraege.locate("Order-ID", {3003}));
        EXPECT_EQ(m->TImportAuftraege.fieldByName("BelegGruppeID").asInteger(), 4);
        EXPECT_EQ(m->TImportAuftraege.fieldByName("BelegID").asInteger(), 4711);
        EXPECT_EQ(m->TImportAuftraege.fieldByName("AdresseID").asInteger(), 800);
    }
}

// A delivery note carries the delivery address and keeps the customer's as its extra address;
// an invoice keeps the customer's and carries the delivery address as the extra one.
TEST_F(WebShopImProgrammTest, TheDeliveryAddressGoesWhereTheKindWantsIt) {
    documentClient();
    // `belegHat` is the street expected in the document itself and `zusatzHat` the one in its
    // extra address. "Hof 2" is the delivery address and "Weg 1" the customer's, so the two cases
    // are mirror images.
    struct Case {
        int art, gruppe, nummer;
        const char* belegHat;
        const char* zusatzHat;
    };
    for (const Case& c : {Case{3, 3, 3000, "Hof 2", "Weg 1"}, Case{4, 4, 4711, "Weg 1", "Hof 2"}}) {
        SCOPED_TRACE(c.art);
        // These lines equal the stored extra address 900, so the takeover can name that address
        // instead of just carrying loose text.
        importedOrder({{"LieferName1", "Lager Süd"},
                       {"LieferStrasse", "Hof 2"},
                       {"LieferPlz", "54321"},
                       {"LieferOrt", "Dorf"},
                       {"LieferLandIDa", "D"}},
                      {{"A-100", 1, 11.90}});
        takeOver(c.art);
        EXPECT_EQ(mark(), QStringLiteral("%1/%2/800").arg(c.gruppe).arg(c.nummer));
        const QString beleg = zeilen("Belege", "GruppeID", "ID", c.gruppe, c.nummer);
        const QString zusatz =
            zeilen("BelegAdressen", "BelegGruppeID", "BelegID", c.gruppe, c.nummer);
        EXPECT_TRUE(beleg.contains(QLatin1String(c.belegHat))) << beleg.toStdString();
        EXPECT_TRUE(zusatz.contains(QLatin1String(c.zusatzHat))) << zusatz.toStdString();
        // The extra address chosen is named where its lines went.
        EXPECT_TRUE((c.art == 3 ? beleg : zusatz).endsWith(u"#900"));
        // Documents and order are removed so that the second round again has a single order 3003.
        // The number ranges are left alone: the invoice of round two still gets 4711, as the
        // delivery note used the other field.
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen, dm->TBelegAdressen});
        vx::core::OptionalModules modules(*dm);
        vx::test::deleteAllRows(
            *dm, {&vx::shipping::webshop::CheckDMImportAuftrag(modules)->TImportAuftraege});
    }
}

// Of five positions one has no number and one names an unknown article that the user does not
// replace: three are made, and the user hears of the two missing; a shop price other than the
// article's is taken on "&Bestellung".
TEST_F(WebShopImProgrammTest, MissingArticlesAreCountedAndADifferentPriceIsAsked) {
    documentClient();
    // Each position takes a different path: a plain match, an empty number, an unknown article, a
    // differing price, and a number with blanks around it that must still find A-100.
    importedOrder({}, {{"A-100", 1, 11.90},
                       {"", 1, 1.0},
                       {"X-1", 1, 1.0},
                       {"A-200", 2, 9.99},
                       {" A-100 ", 3, 11.90}});
    // The expectations follow the positions' order. After the unknown article the user may stop
    // the import; No goes on with the next position. The final warning counts the second and third
    // position: 2 of 5.
    dialogs.expect(MessageKind::Error, "Position ohne Artikelnummer ()!")
        .expect(MessageKind::Error, "Artikel\rX-1 - Unbekannt\rnicht gefunden!")
        .expect(MessageKind::Confirmation, "Möchten Sie den Import abbrechen?", DialogResult::No)
        .expect(MessageKind::Warning,
                "Preisunterschied bei\rA-200 \"Unbekannt\"!\rBestellt für: 9,99 \rPreis in "
                "Artikelverwaltung: 11,90 \rWelchen Preis wollen Sie verwenden?",
                DialogResult::Yes)
        .expect(MessageKind::Warning, "2 von 5 Positionen konnten nicht angelegt werden!");
    takeOver(4);
    EXPECT_EQ(mark(), QStringLiteral("4/4711/800"));
    vx::db::Table pos(*dm->database());
    pos.setFolder(dm->TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    pos.setIndexName(QString());
    QStringList rows;
    for (pos.first(); !pos.eof(); pos.next())
        rows << pos.fieldByName("ArtikelIDa").asString() + QLatin1Char(' ') +
                    pos.fieldByName("Menge").asString() + QLatin1Char(' ') +
                    pos.fieldByName("EinzelPreis").asString();
    // The quantities 1, 2 and 3 show which positions were made and that their order was kept.
    // asString() drops the trailing zero, so 11.90 reads 11,9 here although the messages show two
    // decimals.
    EXPECT_EQ(rows, QStringList({"A-100 1 11,9", "A-200 2 9,99", "A-100 3 11,9"}));
}

// With "Speichern / Drucken / Buchen ?" a cancelled save choice leaves the order open and the
// document in the editor.
TEST_F(WebShopImProgrammTest, ACancelledSaveChoiceLeavesTheOrderOpen) {
    documentClient();
    importedOrder({}, {{"A-100", 1, 11.90}});
    windows.onModal(QStringLiteral("TDlgSpeichern"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    bool inserting = false;
    windows.onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
        // The box makes the last step open the save choice instead of storing at once. It is set
        // while the dialog is still on its first page.
        child<QCheckBox>(d, "CheckBoxDruckenBuchen")->setChecked(true);
        auto* weiter = child<QPushButton>(d, "ButtonWeiter");
        for (int i = 0; i < 3; ++i)
            weiter->click();
        child<QComboBox>(d, "ComboBoxBelegArt")->setCurrentIndex(3);
        weiter->click();
        EXPECT_EQ(child<vx::ui::PageControl>(d, "PageControl")->activePageIndex(), 4);
        weiter->click();
        // The page does not change after the cancelled choice, so the user can try the last step
        // again.
        EXPECT_EQ(child<vx::ui::PageControl>(d, "PageControl")->activePageIndex(), 4);
        // Noted before the dialog is closed, since closing with Yes gives up the import and the
        // state could not be checked afterwards.
        inserting = dm->TBelege->state() == vx::db::State::Insert;
        dialogs.expect(MessageKind::Confirmation,
                       "Import abbrechen und Fenster wirklich schließen?", DialogResult::Yes);
        d.setModalResult(DialogResult::Cancel);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(inserting);
    EXPECT_EQ(mark(), QStringLiteral("//"));
    EXPECT_EQ(rowsOf(*dm->TBelege, "GruppeID", 4), 0);
}

// "Speichern & Drucken" of the save choice saves the document, marks the order and prints the
// document through the editor's output, whose print dialog comes up.
TEST_F(WebShopImProgrammTest, SaveAndPrintPrintsTheSavedDocument) {
    documentClient();
    importedOrder({}, {{"A-100", 1, 11.90}});
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& f) {
        // The button itself sets the window's result, and the handler passes it on, so the dialog
        // sees what a real click would give. The test does not have to know the value.
        f.findChild<QPushButton*>(QStringLiteral("ButtonSave2"))->click();
        return f.modalResult();
    });
    // Printing is cancelled, yet the order must still carry its mark: the takeover depends on the
    // saving, not on the print.
    windows.onModal(QStringLiteral("TDlgDrucken"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    takeOver(
        4, [](vx::ui::Form& d) { child<QCheckBox>(d, "CheckBoxDruckenBuchen")->setChecked(true); });
    EXPECT_EQ(mark(), QStringLiteral("4/4711/800"));
    EXPECT_EQ(windows.shown().join(u' ').toStdString(),
              "TDlgImportAuftrag TDlgSpeichern TDlgDrucken");
}

// A customer with gross prices without VAT: the shop's gross prices lose the VAT of their key,
// the old rate while the change date lies ahead and the new one after it, and match the
// article's net price without a question.
TEST_F(WebShopImProgrammTest, GrossShopPricesLoseTheirVatForACustomerWithoutVat) {
    documentClient();
    const QDate heute = vx::core::Clock::today();
    // Key 8 changes in 30 days, so today its old rate of 19 applies. Key 9 changed 30 days ago, so
    // its new rate of 19 applies. In both cases 11.90 / 1.19 = 10.00, the article's net price; the
    // wrong rate of 7 would give about 11.12 and bring up the price question.
    add(*dm->TMwStSaetze,
        {{"ID", 8}, {"MwStSatzAlt", 19.0}, {"AbDatum", heute.addDays(30)}, {"MwStSatzNeu", 7.0}});
    add(*dm->TMwStSaetze,
        {{"ID", 9}, {"MwStSatzAlt", 7.0}, {"AbDatum", heute.addDays(-30)}, {"MwStSatzNeu", 19.0}});
    for (const auto& [ida, key] : {std::pair{"B-1", 8}, std::pair{"B-2", 9}})
        add(*dm->TArtikel, {{"IDa", ida},
                            {"Bezeichnung", "Mutter"},
                            {"ArtikelTyp", 2},
                            {"MwStSatzID", key},
                            {"VKNetto", 10.0},
                            {"VKBrutto", 11.90},
                            {"Bestand", 100.0}});
    // The customer is changed before the order is taken over. Both flags are needed: gross prices
    // make the shop's price a gross one, and the exemption makes the VAT come out of it.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {800}));
    dm->TAdressen->edit();
    dm->TAdressen->fieldByName("BruttoPreise").setValue(true);
    dm->TAdressen->fieldByName("OhneMehrwertsteuer").setValue(true);
    dm->TAdressen->post();
    importedOrder({}, {{"B-1", 1, 11.90}, {"B-2", 1, 11.90}});
    dialogs.expect(MessageKind::Information,
                   "Der Kunde erhält Bruttopreise ohne Umsatzsteuer.\rAus den Shop-Preisen wird "
                   "die Umsatzsteuer herausgerechnet.");
    // The editor's own word on each article's gross price.
    for (int i = 0; i < 2; ++i)
        dialogs.expect(MessageKind::Information,
                       "Der Grundpreis wird von Brutto nach Netto umgerechnet!");
    takeOver(4);
    EXPECT_EQ(mark(), QStringLiteral("4/4711/800"));
    vx::db::Table pos(*dm->database());
    pos.setFolder(dm->TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    pos.setIndexName(QString());
    QStringList preise;
    for (pos.first(); !pos.eof(); pos.next())
        preise << pos.fieldByName("EinzelPreis").asString();
    EXPECT_EQ(preise, QStringList({"10", "10"}));
}

// The settings group is the employee's own: what he leaves there is there at the next opening.
TEST_F(WebShopImProgrammTest, TheSettingsAreKeptPerEmployee) {
    QList<bool> zusatz;
    QList<int> art;
    // One handler serves both openings. It notes what it finds before changing it, so the second
    // entry of each list is what the first run left behind.
    windows.onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
        auto* box = child<QCheckBox>(d, "CheckBoxZusatz");
        auto* setup = child<QComboBox>(d, "ComboBoxBelegArtSetup");
        zusatz << box->isChecked();
        art << setup->currentIndex();
        box->setChecked(true);
        setup->setCurrentIndex(2);
        d.setModalResult(DialogResult::Cancel);
        return DialogResult::Cancel;
    });
    for (int i = 0; i < 2; ++i) {
        dialogs.expect(MessageKind::Information, "Es liegen keine unverarbeiteten Aufträge vor.");
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    }
    dialogs.verifyAllUsed();
    // The first opening shows the defaults, an empty box and no kind chosen; the second shows the
    // values set in the first.
    EXPECT_EQ(zusatz, (QList<bool>{false, true}));
    EXPECT_EQ(art, (QList<int>{-1, 2}));
    QFile user(vx::core::GetUserIniName(1));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    // Proves that the values went into the file of employee 1, the current user set in the
    // constructor, and were not just kept in memory.
    EXPECT_TRUE(user.readAll().contains("[Import]"));
}

// "Zusatz-Positionen automatisch": the surcharge rules' positions follow the order's without a
// question.
TEST_F(WebShopImProgrammTest, SurchargePositionsFollowWhenTheSettingSaysSo) {
    documentClient();
    {
        vx::core::OptionalModules modules(*dm);
        vx::beleg::TDatenModulBelegZusatz* zusatz = vx::beleg::CheckDMBelegZusatz(modules);
        ASSERT_TRUE(zusatz);
        // The rule's article is A-200, which the order does not contain. The one A-200 row counted
        // at the end can therefore come from the rule alone.
        add(zusatz->TBelegZusatz,
            {{"Position", 1}, {"Bezeichnung", "Porto"}, {"ArtikelIDa", "A-200"}});
    }
    importedOrder({}, {{"A-100", 1, 11.90}});
    windows.onModal(QStringLiteral("TDlgImportAuftrag"), [&](vx::ui::Form& d) {
        // Ticked before the document is created, so the rule's position is put in without asking
        // and just the notice queued below appears.
        child<QCheckBox>(d, "CheckBoxZusatz")->setChecked(true);
        auto* weiter = child<QPushButton>(d, "ButtonWeiter");
        for (int i = 0; i < 3; ++i)
            weiter->click();
        child<QComboBox>(d, "ComboBoxBelegArt")->setCurrentIndex(3);
        dialogs.expect(MessageKind::Information, "Eine Zusatz-Position eingefügt!");
        weiter->click();
        weiter->click();
        EXPECT_EQ(child<vx::ui::PageControl>(d, "PageControl")->activePageIndex(), 0);
        // The import is finished and the dialog back on page 0, so closing raises no question and
        // none is queued.
        d.setModalResult(DialogResult::Cancel);
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("ImportAuftraege")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(mark(), QStringLiteral("4/4711/800"));
    EXPECT_EQ(rowsOf(*dm->TBelegPositionen, "ArtikelIDa", QStringLiteral("A-200")), 1);
}

}  // namespace
