// An address's payment behaviour, its statement and the client colour as the program registers
// them: the address list's "Zahlungsmoral" shows the dialog over the customer's receivables, a
// new document for an address with a credit limit shows it when the settings ask, the
// statement buttons of the address list and the open-items window reach the statement's checks,
// and the lists' top panels take the client colour and give it back.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/records/forms/TDlgZahlungsmoral.h"
#include "accounting/views/forms/MandantFarbe.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the payment-behaviour dialog, the statement buttons and the client colour through the
// registered windows and commands of an assembled client instead of calling their classes
// directly. The constructor fills the tables with one customer who has a credit limit, one who has
// none, and open items for the first, then registers the windows. A test moves a table cursor to
// its record, triggers a menu item, hook or command, and reads what a scripted handler copied from
// the modal window. The cursors, the employee's rights and the settings are shared with the
// windows, so a test sets them before it triggers anything.
class ZahlungsmoralImProgrammTest : public vx::test::ClientFixture {
protected:
    // The clock is declared before the client, so the date is already fixed at 16 June 2025 when
    // the client is assembled. The rights are granted before the windows are registered at the end
    // of the body.
    ZahlungsmoralImProgrammTest() : clock(QDate(2025, 6, 16)), client(*dm) {
        auto& r = vx::core::BenutzerRechte();
        r.ModulOffenePosten = true;
        r.Buchhaltung = true;
        vx::test::grantAllDocumentRights();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"DebitorenKonto", 10001},
                                  {"Name1", "Müller & Söhne"},
                                  {"Kreditlimit", 150.0}});
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"DebitorenKonto", 10002}, {"Name1", "Ohne"}});
        // Three items that differ in status as well as amount, so the sums show which ones count:
        // the dialog is expected to total 119,00, the item with status O alone, and to list two
        // rows. Item 7, for example, becomes document 4707 dated 7 March 2025.
        const struct {
            int id;
            const char* status;
            double betrag;
        } posten[] = {{7, "O", 119.0}, {8, "E", 50.0}, {9, "S", 30.0}};
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                          {"OPArt", "O"},
                                          {"Status", p.status},
                                          {"MahnStatus", "O"},
                                          {"AdresseID", 1001},
                                          {"DebKredKonto", 10001},
                                          {"BelegNummer", QString::number(4700 + p.id)},
                                          {"BelegID", 4700 + p.id},
                                          {"BelegDatum", QDate(2025, 3, p.id)},
                                          {"Valuta", QDate(2025, 3, p.id)},
                                          {"NettoTage", 14},
                                          {"WaehrungIDa", "EUR"},
                                          {"Betrag", p.betrag}});
        // Source of the second figure in the dialog: this order's net amount of 40.0 is expected
        // as "40,00 EUR ".
        addPlain(*dm->TBelegeLink, {{"GruppeID", 2},
                                    {"ArtID", 2},
                                    {"ID", 1},
                                    {"Status", 3},
                                    {"AdresseID", 1001},
                                    {"WaehrungIDa", "EUR"},
                                    {"BetragNetto", 40.0}});
        for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TAdressen, dm->TAdressenLink,
                                 dm->TBelege, dm->TBelegeLink})
            t->refresh();
        vx::test::registerProgramWindows();
    }
    // The destructor body runs before the members are destroyed, so the windows are ended while
    // the client and the scripted handlers still exist.
    ~ZahlungsmoralImProgrammTest() override { vx::test::endProgramWindows(); }

    // The dialog's totals and rows, recorded when it shows.
    void dialogAufzeichnen() {
        // The values are copied out because the form can be read here only while it is shown. One
        // registration answers repeated showings: in the new-document test the counter reaches 2
        // after a single call of this method.
        windows.onModal(QStringLiteral("TDlgZahlungsmoral"), [this](vx::ui::Form& form) {
            auto& d = static_cast<TDlgZahlungsmoral&>(form);
            ++gezeigt;
            adresse = d.AnzeigeAdresseID;
            hilfe = d.helpCode();
            texte = {d.StaticTextOP->text(), d.StaticTextAuftrag->text(),
                     d.StaticTextKreditlimit->text()};
            zeilen = int(d.DBGrid->model()->rowCount());
            return DialogResult::Cancel;
        });
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    // Starting at zero lets a test tell that the dialog did not appear: the counter is still 0
    // when the handler has not run.
    int gezeigt = 0, adresse = 0, hilfe = 0, zeilen = 0;
    QStringList texte;
};

TEST_F(ZahlungsmoralImProgrammTest, DieAdresslisteZeigtDieZahlungsmoralDesKunden) {
    TFormAdressen* liste = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(liste));
    // The menu item is triggered without an argument, so the customer comes from the current row
    // of the address table, and the cursor must stand on 1001 first.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {1001}));
    QAction* item = liste->item(QStringLiteral("Zahlungsmoral1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    dialogAufzeichnen();
    item->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(adresse, 1001);
    EXPECT_EQ(hilfe, 92700);
    EXPECT_EQ(texte, (QStringList{"119,00 EUR ", "40,00 EUR ", "150,00 EUR "}));
    // The cancelled item is not listed; the cursor is back on all items afterwards.
    EXPECT_EQ(zeilen, 2);
    // The dialog works on the shared TOPMahn cursor. A filter or index left behind would change
    // what the next user of that table sees.
    EXPECT_FALSE(dm->TOPMahn->filtered());
    EXPECT_EQ(dm->TOPMahn->indexName(), "");
}

TEST_F(ZahlungsmoralImProgrammTest, EinNeuerBelegZeigtSieNurBeiEinemKreditlimit) {
    ini->Belege.ZahlMoral[4] = true;
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ASSERT_TRUE(ed->adresse().checkZahlungsmoral);
    dialogAufzeichnen();
    // Both conditions are separated here. Address 1002 has no credit limit although group 4 is
    // switched on, and 1001 has a limit but group 1 was not switched on by this test; neither
    // shows the dialog. Address 1001 with group 4 meets both.
    ed->adresse().checkZahlungsmoral(1002, 4);
    EXPECT_EQ(gezeigt, 0);
    ed->adresse().checkZahlungsmoral(1001, 1);
    EXPECT_EQ(gezeigt, 0);
    ed->adresse().checkZahlungsmoral(1001, 4);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(adresse, 1001);
    // A take-over from an order that the settings check too shows it only when the order is
    // older than the days they give.
    ini->Belege.ZahlMoral[2] = true;
    ini->Belege.ZahlMoralTage = 30;
    ASSERT_TRUE(ed->takeOver().hooks.zahlungsmoral);
    // Measured from the fixed 16 June, an order of 1 June is 15 days old and stays under the 30
    // days, so the counter remains at 1. The order of 1 April below is 76 days old and raises it
    // to 2.
    ed->takeOver().hooks.zahlungsmoral(1001, 2, QDate(2025, 6, 1), 4);
    EXPECT_EQ(gezeigt, 1);
    ed->takeOver().hooks.zahlungsmoral(1001, 2, QDate(2025, 4, 1), 4);
    EXPECT_EQ(gezeigt, 2);
}

TEST_F(ZahlungsmoralImProgrammTest, DieBelegListeZeigtSieFuerDieAdresseDesBelegs) {
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"Status", 1},
                            {"AdresseID", 1001},
                            {"Belegdatum", QDate(2025, 6, 1)},
                            {"WaehrungIDa", "EUR"}});
    dm->TBelege->refresh();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    // Group 4 and number 1 together identify the document. The command run below gets the list
    // window but no document, so the customer is taken from this row.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    dialogAufzeichnen();
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Zahlungsmoral1"), liste));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(adresse, 1001);
}

// A new client has its statement form and print definition: an employee who may change the
// print settings gets the print dialog first, from the address list and from the open-items
// window, which moves the address table to the item's customer.
TEST_F(ZahlungsmoralImProgrammTest, DieKontoauszugKnoepfeZeigenDenDruckdialog) {
    vx::core::BenutzerRechte().DruckdatenBearbeiten = true;
    QStringList kopf;
    windows.onModal(QStringLiteral("TDlgDrucken"), [&](vx::ui::Form& form) {
        auto* label = form.findChild<QLabel*>(QStringLiteral("LabelHeadline"));
        // A missing label adds an empty text instead of dereferencing null, so the showing is
        // still counted and the comparison of the headline fails cleanly.
        kopf << (label ? label->text() : QString());
        return DialogResult::Cancel;
    });
    TFormAdressen* liste = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(liste));
    ASSERT_TRUE(dm->TAdressen->locate("ID", {1001}));
    ASSERT_TRUE(liste->ButtonKontoauszug->defaultAction()->isEnabled());
    liste->ButtonKontoauszug->defaultAction()->trigger();
    EXPECT_EQ(kopf, QStringList{"Kontoauszug drucken"});

    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    TFormOffenePosten* op = vx::accounting::openitems::formOffenePosten();
    ASSERT_TRUE(op);
    op->show();
    ASSERT_TRUE(op->angebunden(QStringLiteral("Kontoauszugdrucken1")));
    // The cursor is put on the other customer on purpose. Finding 1001 after the click then proves
    // that the open-items window moved it, since the items belong to 1001.
    ASSERT_TRUE(dm->TAdressen->locate("ID", {1002}));
    EXPECT_TRUE(op->klick(QStringLiteral("ButtonKontoauszug")));
    EXPECT_EQ(kopf.size(), 2);
    EXPECT_EQ(dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger(), 1001);
    // The print engine and the TOPMahn index are shared with other printing, so the statement mode
    // and its sort order must be gone even after a cancelled dialog.
    EXPECT_FALSE(vx::app::installedRules().printing->engine().KontoauszugModus);
    EXPECT_EQ(dm->TOPMahn->indexName(), "");

    // Without a statement form the client's settings are named.
    vx::db::Table& m = *dm->TMandanten;
    // The form is cleared in the client's record while dm->Mandant is left as it is. The next
    // click must then end with the message, and the count of headlines stays at 2 because no print
    // dialog follows.
    ASSERT_TRUE(m.locate("ID", {dm->Mandant.ID}));
    m.edit();
    m.fieldByName(QStringLiteral("FormularKontoauszug")).clear();
    m.post();
    dialogs.expect(MessageKind::Error,
                   "In den Einstellungen ist kein Formular für den Kontoauszug definiert!");
    liste->ButtonKontoauszug->defaultAction()->trigger();
    EXPECT_EQ(kopf.size(), 2);
}

TEST_F(ZahlungsmoralImProgrammTest, DieListenNehmenDieMandantenfarbeAnUndGebenSieZurueck) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    for (const char* fenster : {"TFormAdressen", "TFormBelege", "TFormOffenePosten"})
        ASSERT_TRUE(registry.create(QString::fromLatin1(fenster))) << fenster;
    const QList<QWidget*> panels{
        vx::addresses::formAdressen()->findChild<QWidget*>(QStringLiteral("PanelTop")),
        vx::documents::formBelege()->findChild<QWidget*>(QStringLiteral("PanelTop")),
        vx::accounting::openitems::formOffenePosten()->findChild<QWidget*>(
            QStringLiteral("PanelTop"))};
    const auto farben = [&panels] {
        QList<QColor> c;
        // A panel that is not found yields an invalid colour, which makes the comparison fail
        // without a crash.
        for (QWidget* p : panels)
            c << (p ? p->palette().color(QPalette::Window) : QColor());
        return c;
    };
    // Read before any colour is set, this is the reference for panels without a client colour.
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    dm->Mandant.Farbe = 7;
    vx::accounting::views::SetMandantFarbe(true);
    EXPECT_EQ(farben(), QList<QColor>(3, QColor(0, 0x80, 0x80)));
    // The command the main window runs at logout, outside any main window: no colour.
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("SetMandantFarbe"), nullptr));
    EXPECT_EQ(farben(), QList<QColor>(3, knopf));
    // A client without a colour number keeps the button face.
    dm->Mandant.Farbe = 0;
    // Passing true asks for the colour, yet number 0 has none, so the panels keep the button face
    // they got back in the step before.
    vx::accounting::views::SetMandantFarbe(true);
    EXPECT_EQ(farben(), QList<QColor>(3, knopf));
}

}  // namespace
