#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Table.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::DialogResult;

namespace {

// The list print of a purpose, with the dialog answered by the test.
class EtikettenDruckenTest : public vx::test::ClientFixture {
protected:
    EtikettenDruckenTest() {
        for (const char* key : {"X", "Y", "VORGABE"})
            vx::test::addPlain(*dm->TFormulare, {{"IDa", key},
                                                 {"TypID", 3},
                                                 {"TabellenNummer", 10},
                                                 {"DateiAusgabe", 0},
                                                 {"Aktiv", 1},
                                                 {"MandantID", 0},
                                                 {"Formular", "{V10.Name1}"}});
        if (!dm->TFormulare->isOpen())
            dm->TFormulare->open();
        dm->TFormulare->refresh();
        vx::core::BenutzerRechte().ModulDruck = true;
        hooks.formulare = dm->TFormulare;
        hooks.printerItems = [] { return QStringList{"1 - Laser", "3 - Etiketten", "8 - PDF"}; };
        hooks.printList = [this](Table& form, int table, int slot) {
            printed << QStringLiteral("%1 %2 %3")
                           .arg(form.fieldByName("IDa").asString())
                           .arg(table)
                           .arg(slot);
            return true;
        };
    }
    ~EtikettenDruckenTest() override { vx::core::BenutzerRechte().ModulDruck = false; }

    // Answers the dialog: notes what it proposes, then chooses `form` on the printer item
    // starting with `slot` and presses the action button.
    void answer(const QString& form, const QString& slot) {
        windows.onModal("TDlgEtiketten", [this, form, slot](vx::ui::Form& f) {
            auto& d = static_cast<TDlgEtiketten&>(f);
            proposed =
                d.ComboBoxFormular->currentText() + u' ' + d.ComboBoxDrucker->currentText().left(1);
            d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(form));
            Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
            for (int i = 0; i < d.ComboBoxDrucker->count(); ++i)
                if (d.ComboBoxDrucker->itemText(i).startsWith(slot))
                    d.ComboBoxDrucker->setCurrentIndex(i);
            d.ButtonAktion->click();
            return DialogResult::Ok;
        });
    }

    vx::test::ScriptedWindows windows;
    EtikettenDruckHooks hooks;
    QStringList printed;
    QString proposed;
};

}  // namespace

TEST_F(EtikettenDruckenTest, TheLastFormAndSlotOfAPurposeAreProposedAgain) {
    EtikettenDrucken family(hooks);
    answer("X", "3");
    EXPECT_TRUE(family.ListeDrucken("AdrListe", 10, 3));
    EXPECT_EQ(proposed, " ");
    EXPECT_EQ(printed, QStringList{"X 10 3"});
    EXPECT_FALSE(family.dialog());
    answer("X", "3");
    EXPECT_TRUE(family.ListeDrucken("AdrListe", 10, 3));
    EXPECT_EQ(proposed, "X 3");
    // Another purpose keeps its own form, lists share the slot.
    EXPECT_TRUE(family.ListeDrucken("ArtListe", 10, 3));
    EXPECT_EQ(proposed, " 3");
}

TEST_F(EtikettenDruckenTest, APresetFormIsProposedButNotRemembered) {
    EtikettenDrucken family(hooks);
    answer("X", "3");
    family.ListeDrucken("AdrListe", 10, 3);
    family.setPresetForm("VORGABE");
    answer("Y", "1");
    EXPECT_TRUE(family.ListeDrucken("AdrListe", 10, 3));
    EXPECT_EQ(proposed, "VORGABE 3");
    EXPECT_EQ(printed.last(), "Y 10 1");
    answer("X", "3");
    family.ListeDrucken("AdrListe", 10, 3);
    EXPECT_EQ(proposed, "X 3");
    vx::core::IniFile ini;
    ini.load(vx::core::GetUserIniName(1));
    EXPECT_EQ(ini.readString("Formular", "AdrListe"), "X");
}

TEST_F(EtikettenDruckenTest, WithoutThePrintModuleNothingOpens) {
    vx::core::BenutzerRechte().ModulDruck = false;
    EtikettenDrucken family(hooks);
    EXPECT_FALSE(family.ListeDrucken("AdrListe", 10, 3));
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(EtikettenDruckenTest, TheProgramsOpenersReachItsTablesAndSlots) {
    vx::printforms::DocumentPrinting printing(*dm);
    const EtikettenDruckHooks program = programEtikettenHooks(*dm, printing);
    EXPECT_EQ(program.formulare, dm->TFormulare);
    EXPECT_EQ(program.engine, &printing.engine());
    EXPECT_EQ(program.lookupTable(52), dm->TZahlungsbedingungen);
    EXPECT_EQ(program.lookupTable(10), dm->TAdressen);
    // The PDF and fax slots are always offered.
    EXPECT_TRUE(program.printerItems().filter(QRegularExpression("^8")).size() == 1);
}
