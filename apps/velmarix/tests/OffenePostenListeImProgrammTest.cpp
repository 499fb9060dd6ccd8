// The open-items window as the program makes it: the main window's module shows the client's
// receivables by status with their pages, and the payables with their own captions.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/records/OPRegeln.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vx::accounting::records::OPArt;
using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;

class OffenePostenListeImProgrammTest : public vx::test::ClientFixture {
protected:
    OffenePostenListeImProgrammTest() : clock(QDate(2025, 3, 10)), client(*dm) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}});
        const struct {
            int id;
            const char* art;
            const char* status;
            int lfdNr;
        } posten[] = {{7, "O", "O", 0}, {8, "O", "E", 0}, {9, "V", "O", 27}};
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                          {"OPArt", p.art},
                                          {"Status", p.status},
                                          {"MahnStatus", p.status},
                                          {"AdresseID", 1001},
                                          {"DebKredKonto", 10001},
                                          {"BelegNummer", QString::number(4700 + p.id)},
                                          {"BelegDatum", QDate(2025, 3, 1)},
                                          {"Jahr", 2025},
                                          {"LfdNr", p.lfdNr},
                                          {"WaehrungIDa", "EUR"},
                                          {"Gutschrift", false},
                                          {"Betrag", 119.0}});
        dm->TOffenePosten->refresh();
        vx::test::registerProgramWindows();
    }
    ~OffenePostenListeImProgrammTest() override { vx::test::endProgramWindows(); }

    // The window the start creates, shown as the main window's open-items module; `look` sees
    // it while it shows.
    void showModule(const std::function<void(TFormOffenePosten&)>& look) {
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
        ASSERT_TRUE(registry.hasModuleWindow(vx::shell::Modul::OffenePosten));
        bool shown = false;
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& f) {
            shown = true;
            look(static_cast<TFormOffenePosten&>(f));
            return DialogResult::Cancel;
        });
        registry.showModule(vx::shell::Modul::OffenePosten);
        EXPECT_TRUE(shown);
    }

    // The `ID` column's values of the list, in its order.
    static QStringList ids(const TFormOffenePosten& f) {
        Table* t = f.offenePosten();
        QStringList list;
        if (!t)
            return list;
        t->first();
        while (!t->eof()) {
            list << t->fieldByName(QStringLiteral("ID")).asString();
            t->next();
        }
        return list;
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(OffenePostenListeImProgrammTest, DasModulZeigtDieOffenenForderungenMitIhrenSeiten) {
    showModule([](TFormOffenePosten& f) {
        EXPECT_TRUE(f.windowTitle().startsWith("Offene Posten - "));
        EXPECT_EQ(f.helpCode(), 40000);
        EXPECT_EQ(ids(f), QStringList{"7"});
        EXPECT_EQ(f.sortierung(), 0);
        EXPECT_EQ(f.ButtonAnzeigeAlle->text(), "Alle Offenen");
        QStringList tabs;
        for (int i = 0; i < f.PageControl->count(); ++i)
            if (f.PageControl->isTabVisible(i))
                tabs << f.PageControl->tabText(i);
        EXPECT_EQ(tabs, (QStringList{"Offener Posten", "Zahlungseingänge des Kunden", "Zahlungen",
                                     "Mahnungen"}));
        EXPECT_NE(f.DBGridZahlungseingaenge->model(), nullptr);
        // Nothing connected the editor yet.
        EXPECT_FALSE(f.ButtonMaske->isEnabled());
        f.setStatusAnzeige(1);
        f.ApplyStatusFilter();
        EXPECT_EQ(ids(f), QStringList{"8"});
        f.setStatusAnzeige(0);
        f.ApplyStatusFilter();
    });
}

TEST_F(OffenePostenListeImProgrammTest, DieVerbindlichkeitenTauschenBeschriftungUndSpalte) {
    showModule([](TFormOffenePosten&) {});
    TFormOffenePosten* form = vx::accounting::openitems::formOffenePosten();
    ASSERT_TRUE(form && form->regeln());
    form->regeln()->KontoNrCaption(false);
    windows.onModal(QStringLiteral("TFormOffenePosten"), [](vx::ui::Form& w) {
        auto& f = static_cast<TFormOffenePosten&>(w);
        EXPECT_TRUE(f.windowTitle().startsWith("Verbindlichkeiten - "));
        EXPECT_EQ(f.ComboBoxIndex->itemText(0), "KredKonto-Nr.");
        EXPECT_EQ(f.ComboBoxIndex->itemText(4), "V-Nummer");
        EXPECT_EQ(f.DBGrid->gridLayout()[1].fieldName, "Jahr");
        EXPECT_EQ(f.ButtonMaske->text(), "Verbindlichkeit");
        EXPECT_EQ(ids(f), QStringList{"9"});
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
}

}  // namespace
