// The main window's "Zahlungseingangs-Assistent" as the program registers it: a document number
// from a bank transfer opens the customer's receivables on that item, and the list is back on
// all addresses afterwards.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/views/forms/TFormZahlungAssistent.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;

// Runs the assistant as two nested modal windows. The constructor fills addresses and open items
// through the fixture's tables, registers the program's windows and creates the list module; the
// test then scripts both windows and starts the assistant by its command name. The scripted
// handler of the assistant clicks its search button, which runs the handler of the list before the
// click returns, so the code after the click sees the state the list left behind. The destructor
// ends the program windows while the members still exist.
class ZahlungAssistentImProgrammTest : public vx::test::ClientFixture {
protected:
    ZahlungAssistentImProgrammTest() : clock(QDate(2025, 3, 10)), client(*dm) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        for (const int adresse : {1001, 1002})
            addPlain(*dm->TAdressen,
                     {{"ID", adresse}, {"DebitorenKonto", adresse + 9000}, {"Name1", "Muster KG"}});
        // Address 1002 gets two items, so filtering by address alone does not settle which one is
        // current: number 4709 has to lead to item 9 and not to its neighbour 8. The accounts
        // follow the addresses, 1002 + 9000 = 10002.
        const struct {
            int id, adresse, beleg;
        } posten[] = {{7, 1001, 4707}, {8, 1002, 4708}, {9, 1002, 4709}};
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                          {"OPArt", "O"},
                                          {"Status", "O"},
                                          {"MahnStatus", "O"},
                                          {"AdresseID", p.adresse},
                                          {"DebKredKonto", p.adresse + 9000},
                                          {"BelegNummer", QString::number(p.beleg)},
                                          {"BelegID", p.beleg},
                                          {"BelegDatum", QDate(2025, 3, 1)},
                                          {"WaehrungIDa", "EUR"},
                                          {"Betrag", 119.0}});
        for (Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        vx::test::registerProgramWindows();
        EXPECT_TRUE(
            vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    }
    ~ZahlungAssistentImProgrammTest() override { vx::test::endProgramWindows(); }

    // Members are built in this order and destroyed in reverse, so the clock stands at its fixed
    // date before the client is assembled and outlives it. The client takes *dm from the base
    // class, which is complete before any member.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(ZahlungAssistentImProgrammTest, EineBelegnummerOeffnetDiePostenDesKunden) {
    TFormOffenePosten* liste = vx::accounting::openitems::formOffenePosten();
    ASSERT_TRUE(liste);
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("ZahlungseingangsAssistent1")));
    int listen = 0;
    // Both handlers are set before the command runs, because the windows open inside that call.
    // This one counts its runs, so that the assistant's handler can tell that the list really
    // opened.
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormOffenePosten&>(form);
        ++listen;
        EXPECT_EQ(f.AdresseFilter, 1002);
        EXPECT_EQ(f.aktuelleOPID(), 9);
        EXPECT_FALSE(f.ToolButtonTake->isVisible());
        form.reject();
        return DialogResult::Cancel;
    });
    bool shown = false;
    windows.onModal(QStringLiteral("TFormZahlungAssistent"), [&](vx::ui::Form& form) {
        auto& a = static_cast<TFormZahlungAssistent&>(form);
        shown = true;
        EXPECT_EQ(a.helpCode(), 40300);
        EXPECT_TRUE(a.EditMandant->text().startsWith(QString::number(dm->Mandant.ID) + " - "));
        a.EditBeleg->setFocus();
        // The blanks around the number stand for text pasted from a bank transfer; the search must
        // still find item 9.
        a.EditBeleg->setText(QStringLiteral(" 4709 "));
        a.ButtonSuchen->click();
        // The list has opened and closed within click(), so the filter of 1002 must already be
        // back to 0 here, while the assistant is still open.
        EXPECT_EQ(listen, 1);
        EXPECT_EQ(a.EditBeleg->text(), "");
        EXPECT_EQ(liste->AdresseFilter, 0);
        EXPECT_EQ(dm->TOPMahn->indexName(), "");
        form.reject();
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ZahlungseingangsAssistent1")));
    EXPECT_TRUE(shown);
    // The list shows every address again.
    liste->offenePosten()->first();
    // Counts rows, not different addresses: 1001 once and 1002 twice make 3. A filter left on 1002
    // would give 2.
    QList<int> adressen;
    for (Table* t = liste->offenePosten(); !t->eof(); t->next())
        adressen << t->fieldByName(QStringLiteral("AdresseID")).asInteger();
    EXPECT_EQ(adressen.size(), 3);
}

}  // namespace
