/*
 * Drives the document list's menu commands through the form, with printing and dialogs replaced by
 * test doubles. The fixture grants the rights, adds five documents, registers the list commands
 * and the group print job in shared registries, and only then creates and shows the form; its
 * destructor undoes the registrations after the form is gone. A test switches to a group, queues
 * the dialogs and windows it expects and then triggers an item, because the answers must be
 * waiting when the command opens a modal box. Results are read back from the tables and from what
 * the print double noted.
 */
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/RunnerHooks.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/forms/BelegListeBefehleRegistrierung.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The destructor takes these names out of the shared catalogue again. The commands are registered
// with a provider that captures the fixture, so a name left behind could call into a destroyed
// test.
const char* const kBefehle[] = {"Statusaufgedrucktsetzen1",
                                "erfasst1",
                                "gedruckt1",
                                "gebucht1",
                                "erledigt1",
                                "Belegtypndern1",
                                "LieferscheineErledigt",
                                "LieferscheinStatusAendern",
                                "ButtonGruppenDruck",
                                "aktuellenBeleg1",
                                "aktuellerBelegundallefolgenden1"};

// Prints whatever the list stands on and always succeeds; notes the print definition of each
// print.
struct Druck : vx::documents::DruckDienst {
    void BelegDrucken(const vx::documents::BelegDaten&) override {}
    bool BelegAusgeben(int kanal) override { return PrintBeleg(kanal); }
    // Both print entry points end here, so the count and the noted definitions cover either route.
    // The definition is noted at the moment of printing, so one set after the print would not
    // appear in the list.
    bool PrintBeleg(int) override {
        definitionen << alternativ;
        return ++anzahl > 0;
    }
    void setAlternativDruck(const QString& druck) override { alternativ = druck; }
    int anzahl = 0;
    QString alternativ;
    QStringList definitionen;
};

// Delivery notes 1-2 and invoices 1-3 of status 1.
class TFormBelegeBefehleTest : public vx::test::BelegFixture {
protected:
    TFormBelegeBefehleTest() {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        QString kennungen;
        // Groups count from 1 and their characters from 0, hence g - 1: group 10 takes the
        // character at position 9.
        for (int g = 1; g <= 10; ++g)
            kennungen += vx::core::kBelegGruppenKennungen.at(g - 1);
        r.BelegLesenKennungen = kennungen;
        vx::core::toolsGlobals().CurrentUserID = 1;
        for (int id = 1; id <= 2; ++id)
            doc(3, id);
        for (int id = 1; id <= 3; ++id)
            doc(4, id);
        belege().refresh();
        module.buchungsDienste().druck = &druck;
        vx::documents::registerListCommands(vx::ui::catalogue(), [this] { return &module; });
        vx::documents::registerGroupPrintJob(vx::batch::ActionRegistry::instance(), *dm,
                                             [this] { return &druck; });
        // Answers yes for whichever employee number is asked, so the tests need no employee record
        // for it. The hook is global, which is why the destructor clears it.
        vx::batch::runnerHooks().employeeExists = [](int) { return true; };
        form = std::make_unique<TFormBelege>();
        form->show();
    }
    ~TFormBelegeBefehleTest() override {
        // The form goes first, while the commands, the job and the print double it may refer to
        // still exist.
        form.reset();
        for (const char* name : kBefehle)
            vx::ui::catalogue().removeCommand(QString::fromLatin1(name));
        vx::documents::removeGroupPrintJob(vx::batch::ActionRegistry::instance());
        vx::batch::runnerHooks().employeeExists = nullptr;
    }
    void doc(int gruppe, int id) {
        // Each document starts with status 1, so a 2 read later comes from the command under test.
        // Number and day coincide: invoice 3 is dated 3 January 2026.
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", 1000},
                                      {"MatchCode", "M"},
                                      {"Status", 1},
                                      {"Belegdatum", QDate(2026, 1, id)},
                                      {"StatusGruppe", 1}});
    }
    QAction* menu(const char* name) {
        // Fires aboutToShow as opening the menu would, so the item is read in the state for the
        // present group and user. Fetching an item without it could return the state of an earlier
        // group.
        Q_EMIT form->item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
        return form->item(QString::fromLatin1(name));
    }
    int status(int gruppe, int id) {
        // Numbers repeat between groups, so the key needs both parts: (4, 1) is an invoice and (3,
        // 1) a delivery note. An empty lookup result reads as 0, a status none of these documents
        // has.
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QStringLiteral("Status"))
            .value(0)
            .toInt();
    }

    Druck druck;
    vx::test::ScriptedWindows windows;
    std::unique_ptr<TFormBelege> form;
};

TEST_F(TFormBelegeBefehleTest, ItemsFollowTheGroup) {
    // The conversion and credit items are checked in both groups with opposite results, so a state
    // carried over from group 3 would show up in group 4.
    form->SwitchToBelegGruppe(3);
    EXPECT_TRUE(menu("LieferscheineInRechnungen")->isVisible());
    // Its options dialog and its job are not there: the item stays disabled.
    EXPECT_FALSE(menu("LieferscheineInRechnungen")->isEnabled());
    EXPECT_TRUE(menu("LieferscheinStatusAendern")->isVisible());
    EXPECT_FALSE(menu("RechnungGutschreiben")->isVisible());
    EXPECT_TRUE(menu("Statusaufgedrucktsetzen1")->isEnabled());
    EXPECT_TRUE(menu("Belegtypndern1")->isEnabled());
    EXPECT_TRUE(menu("GruppevonBelegendrucken1")->isEnabled());
    EXPECT_FALSE(menu("Statussetzen1")->isVisible());
    form->SwitchToBelegGruppe(4);
    EXPECT_FALSE(menu("LieferscheineInRechnungen")->isVisible());
    EXPECT_TRUE(menu("RechnungGutschreiben")->isVisible());
    EXPECT_TRUE(menu("FibuExportstornieren1")->isVisible());
    // The group stays 4 and only the user changes, so the export item visible just above
    // disappears because of the user number alone.
    vx::core::toolsGlobals().CurrentUserID = 2;
    EXPECT_FALSE(menu("LieferscheineErledigt")->isVisible());
    EXPECT_FALSE(menu("FibuExportstornieren1")->isVisible());
}

// The print log is the print subsystem's window: the item waits for it and opens it on the
// document the list stands on.
TEST_F(TFormBelegeBefehleTest, ThePrintLogOpensOnTheCurrentDocument) {
    form->SwitchToBelegGruppe(4);
    EXPECT_FALSE(menu("Druckprotokollanzeigen1")->isEnabled());
    std::vector<int> gezeigt;
    vx::ui::catalogue().addCommand(QStringLiteral("Druckprotokollanzeigen1"), [&](QWidget*) {
        gezeigt = {belege().fieldByName(QStringLiteral("GruppeID")).asInteger(),
                   belege().fieldByName(QStringLiteral("ID")).asInteger()};
    });
    ASSERT_TRUE(menu("Druckprotokollanzeigen1")->isEnabled());
    // Noted before the trigger, so the final comparison also fails if the command moves the list
    // to another document first.
    const int id = belege().fieldByName(QStringLiteral("ID")).asInteger();
    menu("Druckprotokollanzeigen1")->trigger();
    // This name is not in kBefehle, so the test removes it itself. The handler refers to the local
    // gezeigt, which ends with the test.
    vx::ui::catalogue().removeCommand(QStringLiteral("Druckprotokollanzeigen1"));
    EXPECT_EQ(gezeigt, (std::vector<int>{4, id}));
}

TEST_F(TFormBelegeBefehleTest, GedrucktForAllListedFromTheMenu) {
    form->SwitchToBelegGruppe(4);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Alle gelisteten Belege?"),
                   DialogResult::Yes);
    menu("Statusaufgedrucktsetzen1")->trigger();
    // The delivery note is the counter-check: it is outside the listed group and has to keep
    // status 1 while the three invoices go to 2.
    EXPECT_EQ((QList<int>{status(4, 1), status(4, 2), status(4, 3), status(3, 1)}),
              (QList<int>{2, 2, 2, 1}));
}

TEST_F(TFormBelegeBefehleTest, GroupPrintWithItsDialogPrintsTheUnprintedAndRaisesThem) {
    form->SwitchToBelegGruppe(4);
    windows.onModal(QStringLiteral("TDlgBelegeExport"), [](vx::ui::Form& f) {
        // The cast relies on the class name given to onModal; the handler receives just the base
        // form.
        auto& dlg = static_cast<TDlgBelegeExport&>(f);
        EXPECT_EQ(dlg.Modus(), 2);
        EXPECT_FALSE(dlg.GroupBoxOptionen->isHidden());
        // With both dates empty, no period narrows the selection, so the result does not depend on
        // the day the test runs.
        dlg.EditDatumVon->clear();
        dlg.EditDatumBis->clear();
        dlg.CheckBoxen[0]->setChecked(true);
        dlg.CheckBoxStatus->setChecked(true);
        // The click sets the modal result that the handler returns, so the dialog's own acceptance
        // code runs instead of being skipped.
        dlg.ButtonWeiter->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    menu("GruppevonBelegendrucken1")->trigger();
    EXPECT_EQ((QList<int>{status(4, 1), status(4, 2), status(4, 3)}), (QList<int>{2, 2, 2}));
    // The list must come back without a filter, or the user would see only part of the group after
    // printing.
    EXPECT_FALSE(belege().filtered());
    // The dialog still exists after its modal run. Deleting it keeps the ticks and dates set here
    // from reaching a later test.
    delete &DlgBelegeExport();
}

// The print box offers the print definitions; the one chosen prints the group, and only it.
TEST_F(TFormBelegeBefehleTest, TheGroupPrintOffersThePrintDefinitionsAndUsesTheChosenOne) {
    vx::test::addPlain(*dm->TDruck, {{"IDa", "RE"}, {"Bezeichnung", "Rechnung"}});
    vx::test::addPlain(*dm->TDruck, {{"IDa", "KO"}, {"Bezeichnung", "Kopie"}});
    dm->TDruck->refresh();
    // Moves off the first row on purpose: if filling the box left the table somewhere else, the
    // comparison with steht below would notice.
    dm->TDruck->last();
    const QString steht = dm->TDruck->fieldByName(QStringLiteral("IDa")).asString();
    form->SwitchToBelegGruppe(4);
    QStringList angeboten;
    windows.onModal(QStringLiteral("TDlgBelegeExport"), [&angeboten](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegeExport&>(f);
        for (int i = 0; i < dlg.ComboBoxDruck->count(); ++i)
            angeboten << dlg.ComboBoxDruck->itemText(i);
        dlg.EditDatumVon->clear();
        dlg.EditDatumBis->clear();
        dlg.CheckBoxDruck->setChecked(true);
        dlg.ComboBoxDruck->setCurrentIndex(1);
        // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice by the
        // user, so the test emits it to run the dialog's handler.
        Q_EMIT dlg.ComboBoxDruck->activated(1);
        EXPECT_EQ(dlg.EditDruck->text(), QStringLiteral("RE - Rechnung"));
        dlg.ButtonWeiter->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    menu("GruppevonBelegendrucken1")->trigger();
    // The offer is ordered by IDa, not by insertion: RE was added first but stands second. That is
    // why index 1 above picks RE.
    EXPECT_EQ(angeboten, (QStringList{"KO;Kopie", "RE;Rechnung"}));
    EXPECT_EQ(druck.definitionen, (QStringList{"RE", "RE", "RE"}));
    // The chosen definition must be taken back after the run, or the next single print would use
    // it too.
    EXPECT_TRUE(druck.alternativ.isEmpty());
    EXPECT_EQ(dm->TDruck->fieldByName(QStringLiteral("IDa")).asString(), steht);
    // The box left unticked: the documents' own definitions.
    windows.onModal(QStringLiteral("TDlgBelegeExport"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegeExport&>(f);
        dlg.CheckBoxDruck->setChecked(false);
        dlg.ButtonWeiter->click();
        return dlg.modalResult();
    });
    // The double keeps adding to its list over several runs; without clearing, the three RE
    // entries of the first run would still be in it.
    druck.definitionen.clear();
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    menu("GruppevonBelegendrucken1")->trigger();
    EXPECT_EQ(druck.definitionen, (QStringList{"", "", ""}));
    delete &DlgBelegeExport();
}

}  // namespace
