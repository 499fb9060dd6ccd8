/*
 * Tests the dialog that asks how addresses should follow a changed invoice copy setting, and the
 * helpers behind it. One part builds the dialog directly to check its texts and its refusal to
 * close. Another runs it through RechnungskopieWaehlen, where a scripted handler plays the user
 * and the returned value is compared. The last part edits the client table of its fixture to check
 * address sharing and the taking back of the change.
 */
#include "platform/ui/HelpCode.h"
#include "shell/einstellungen/Rechnungskopie.h"
#include "shell/einstellungen/forms/TDlgAdresseRechnungskopie.h"
#include "shell/einstellungen/tests/EinstellungenFixture.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using vx::shell::RechnungskopieWahl;
using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

struct TextCase {
    bool generell;
    // Both texts are UTF-8 literals with umlauts, so the test turns them into QString with
    // fromUtf8 before comparing.
    const char* hinweis;
    const char* zusatz;
};

class InvoiceCopyTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(InvoiceCopyTexts, FollowTheNewSetting) {
    TDlgAdresseRechnungskopie dlg(GetParam().generell, true);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Einstellungen Mandant"));
    EXPECT_EQ(ctl<QLabel>(&dlg, QStringLiteral("LabelHinweis"))->text(),
              QString::fromUtf8(GetParam().hinweis));
    EXPECT_EQ(ctl<QLabel>(&dlg, QStringLiteral("LabelWahl1"))->text(),
              QString::fromUtf8(GetParam().zusatz));
    // RadioButton1 is checked from the start under either setting; the last ChoiceCase below
    // relies on this.
    EXPECT_TRUE(ctl<QRadioButton>(&dlg, QStringLiteral("RadioButton1"))->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InvoiceCopyTexts,
    ::testing::Values(TextCase{true,
                               "Sie haben gewählt, dass künftig generell eine Rechnungskopie "
                               "erstellt wird.",
                               "die schon zuvor eine Kopie erhalten haben."},
                      TextCase{false,
                               "Sie haben gewählt, dass künftig keine Rechnungskopien erstellt "
                               "werden.",
                               "deren Kopie schon zuvor unterdrückt wurde."}));

TEST(InvoiceCopyDialog, ClosingBeforeAusfuehrenIsRefused) {
    vx::test::ScriptedDialogs dialogs;
    TDlgAdresseRechnungskopie dlg(true, true);
    dlg.show();
    EXPECT_EQ(vx::ui::currentHelpCode(), 80500);
    // The expectation has to stand before close(), because the message comes up while the close is
    // being handled.
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie müssen eine Auswahl treffen!"));
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    // The preselected RadioButton1 does not count as an answer: until ButtonAusfuehren is clicked,
    // Wahl() stays Keine.
    EXPECT_EQ(dlg.Wahl(), RechnungskopieWahl::Keine);
}

struct ChoiceCase {
    const char* radio;
    bool umkehrenErlaubt;
    RechnungskopieWahl wahl;
};

class InvoiceCopyChoiceDialog : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(InvoiceCopyChoiceDialog, AusfuehrenReturnsTheChoice) {
    const ChoiceCase& c = GetParam();
    vx::test::ScriptedWindows windows;
    // Registered before RechnungskopieWaehlen is called, since that call opens the dialog and the
    // handler acts while it is open. The value the handler returns is the dialog's own modal
    // result.
    windows.onModal(QStringLiteral("TDlgAdresseRechnungskopie"), [&](vx::ui::Form& f) {
        auto* zwei = ctl<QRadioButton>(&f, QStringLiteral("RadioButton2"));
        EXPECT_EQ(zwei->isEnabled(), c.umkehrenErlaubt);
        // click() on a disabled button does nothing in Qt. With umkehrenErlaubt false, clicking
        // RadioButton2 therefore leaves RadioButton1 checked, and the expected result is
        // HakenEntfernen instead of AuswahlUmkehren.
        ctl<QRadioButton>(&f, QString::fromLatin1(c.radio))->click();
        ctl<QPushButton>(&f, QStringLiteral("ButtonAusfuehren"))->click();
        EXPECT_FALSE(f.isVisible());
        return f.modalResult();
    });
    EXPECT_EQ(RechnungskopieWaehlen(false, c.umkehrenErlaubt), c.wahl);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, InvoiceCopyChoiceDialog,
    ::testing::Values(ChoiceCase{"RadioButton1", true, RechnungskopieWahl::HakenEntfernen},
                      ChoiceCase{"RadioButton2", true, RechnungskopieWahl::AuswahlUmkehren},
                      ChoiceCase{"RadioButton3", true, RechnungskopieWahl::Zuruecknehmen},
                      // Shared addresses: inverting cannot be chosen.
                      ChoiceCase{"RadioButton2", false, RechnungskopieWahl::HakenEntfernen}));

class InvoiceCopyClients : public vx::test::EinstellungenFixture {
protected:
    // Appends and posts one client. The id also gives the name and the data folder, so id 2
    // becomes "M2" in both.
    void addClient(int id, bool eigeneDb, bool eigeneAdressen, QVariant haupt) {
        mandanten().append();
        mandanten().fieldByName(QStringLiteral("ID")).setAsInteger(id);
        mandanten()
            .fieldByName(QStringLiteral("Bezeichnung"))
            .setAsString(QStringLiteral("M%1").arg(id));
        mandanten().fieldByName(QStringLiteral("EigeneDatenbank")).setAsBoolean(eigeneDb);
        mandanten().fieldByName(QStringLiteral("EigeneAdressen")).setAsBoolean(eigeneAdressen);
        mandanten().fieldByName(QStringLiteral("HauptMandantID")).setValue(haupt);
        // A folder of its own: sharing addresses needs no shared database.
        mandanten()
            .fieldByName(QStringLiteral("DatenVerzeichnis"))
            .setAsString(QStringLiteral("M%1").arg(id));
        mandanten().post();
    }
};

TEST_F(InvoiceCopyClients, SharingIsSeenFromBothSides) {
    // Edits the record the fixture left current, without positioning first; the checks below take
    // it to be client 1.
    mandanten().edit();
    mandanten().fieldByName(QStringLiteral("EigeneAdressen")).setAsBoolean(true);
    mandanten().post();
    EXPECT_FALSE(vx::shell::adressenGeteilt(mandanten(), 1));
    addClient(2, false, false, 1);  // takes the addresses of 1
    addClient(3, false, true, 1);   // keeps its own
    // Client 1 now counts as sharing although its own record did not change: client 2 has no
    // addresses of its own and names 1 as its main client. Client 3 names 1 as well, but its own
    // addresses keep it out.
    EXPECT_TRUE(vx::shell::adressenGeteilt(mandanten(), 1));
    EXPECT_TRUE(vx::shell::adressenGeteilt(mandanten(), 2));
    EXPECT_FALSE(vx::shell::adressenGeteilt(mandanten(), 3));
}

TEST_F(InvoiceCopyClients, TakingTheChangeBackRestoresTheOldSettingAndLoads) {
    mandanten().edit();
    mandanten().fieldByName(QStringLiteral("RechnungsKopie")).setAsBoolean(true);
    mandanten().post();
    int loads = 0;
    bool ended = false;
    // The second argument is the old setting to put back: the field was set to true above and must
    // read false afterwards. The loader counts its calls and reports success, so the end callback
    // must stay unused.
    EXPECT_TRUE(vx::shell::rechnungskopieZuruecknehmen(
        mandanten(), false, [&] { return ++loads > 0; }, [&] { ended = true; }));
    EXPECT_FALSE(mandanten().fieldByName(QStringLiteral("RechnungsKopie")).asBoolean());
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(ended);
    // A failed load ends the program.
    EXPECT_TRUE(vx::shell::rechnungskopieZuruecknehmen(
        mandanten(), true, [] { return false; }, [&] { ended = true; }));
    // The function returned true here too, so its result does not tell whether the load worked;
    // only the end callback does.
    EXPECT_TRUE(ended);
}

}  // namespace
