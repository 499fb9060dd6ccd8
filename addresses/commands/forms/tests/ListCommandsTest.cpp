/*
 * Runs the address list's commands against a real TFormAdressen and checks what comes out:
 * clipboard text, opened links, grid columns and the visibility of two menu items. The fixture
 * fills a catalogue of its own through registerListCommands, and run() passes an item name with
 * the form to it. Links end in the list behind opened() instead of a browser. Questions are
 * answered by the scripted dialogs, and the field choice by a handler in ScriptedWindows; both
 * have to be set up before the command runs.
 */
#include "addresses/commands/forms/ListCommandsRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/os/Shell.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/TDlgFeldAuswahl.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A function static, so the capture-free link sink can reach it. It outlives a single test, which
// is why the fixture's constructor empties it.
QList<QUrl>& opened() {
    static QList<QUrl> urls;
    return urls;
}

// The address list with its own commands in a catalogue of the test's own.
class ListCommandsTest : public vx::test::AddressFixture {
protected:
    ListCommandsTest() {
        // The salutation puts the name in brackets, so the mail test can tell that the name of the
        // current address was passed in: "Berger" gives "Sehr geehrte Damen und Herren (Berger),".
        vx::addresses::registerListCommands(commands, [](const QString&, const QString& name) {
            return QStringLiteral("Sehr geehrte Damen und Herren (%1),").arg(name);
        });
        // Returning true reports the link as opened.
        vx::os::setUrlSink([](const QUrl& u) {
            opened().append(u);
            return true;
        });
        opened().clear();
        // Created in the constructor's body, after the base fixture has been constructed.
        form = std::make_unique<TFormAdressen>();
    }
    ~ListCommandsTest() override {
        // The sink is process-wide, so it is taken out again before the next test. The form is
        // then destroyed while the base fixture still exists.
        vx::os::setUrlSink(nullptr);
        form.reset();
    }
    // The form is the context the command works on; the catalogue finds the command by the item's
    // name.
    void run(const char* item) { commands.run(QString::fromLatin1(item), form.get()); }

    vx::ui::Catalogue commands;
    std::unique_ptr<TFormAdressen> form;
};

TEST_F(ListCommandsTest, ClipboardTakesThePostalText) {
    saveAddress(
        {{"Name1", "Berger Bau"}, {"Strasse", "Ring 4"}, {"Plz", "50667"}, {"Ort", "Köln"}});
    run("ToolButtonAdresse");
    // Lines are separated by CR LF, and an empty line stands between the street and the line with
    // postcode and town. Fields that were not filled, such as a second name, leave no gap.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Berger Bau\r\nRing 4\r\n\r\n50667 Köln"));
}

TEST_F(ListCommandsTest, MailAndHomePageGoThroughCheckedLinks) {
    saveAddress(
        {{"Name1", "Berger"}, {"EMail", "info@berger.de"}, {"Homepage", "www.berger.de/?a=1&b=2"}});
    run("ToolButtonEMail");
    run("ButtonHomePage");
    // An assertion that ends the test, because the next lines index the first and second link.
    ASSERT_EQ(opened().size(), 2);
    const QUrl mail = opened()[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("info@berger.de"));
    // The body is decoded before the comparison, and just its start is checked, so that text after
    // the salutation does not matter here.
    EXPECT_TRUE(QUrlQuery(mail)
                    .queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .startsWith(QStringLiteral("Sehr geehrte Damen und Herren (Berger),")));
    EXPECT_EQ(opened()[1].toString(), QStringLiteral("http://www.berger.de/?a=1&b=2"));

    // An address that is no web address opens nothing.
    opened().clear();
    adressen().edit();
    // This value already has a scheme, file, so it must not reach the sink, neither as it stands
    // nor with a prefix. The list was emptied before, so one entry would be enough to fail.
    f("Homepage").setValue(QStringLiteral("file:///etc/passwd"));
    adressen().post();
    run("ButtonHomePage");
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(ListCommandsTest, LastColumnRemovedAfterTheQuestion) {
    saveAddress();
    const int before = form->DBGridAdressen->gridLayout().size();
    // last() needs a list that is not empty, so the test stops here if the grid has no columns.
    ASSERT_GT(before, 0);
    const vx::ui::ColumnLayout last = form->DBGridAdressen->gridLayout().last();
    // The question names the column by its title, or by its field name when the title is empty.
    const QString frage = QStringLiteral("Soll die Spalte \"%1\" wirklich entfernt werden?")
                              .arg(last.title.isEmpty() ? last.fieldName : last.title);
    // The answers are used in this order: the first run of the command gets No and must leave the
    // columns alone, the second gets Yes and removes one.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No)
        .expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    run("GridDelete");
    EXPECT_EQ(form->DBGridAdressen->gridLayout().size(), before);
    run("GridDelete");
    EXPECT_EQ(form->DBGridAdressen->gridLayout().size(), before - 1);
}

TEST_F(ListCommandsTest, TaxReportItemsByRightTaxSystemAndInterface) {
    struct Row {
        bool buchhaltung;
        int system, fibuFormat;
        bool voranmeldung, ueberschuss;
    };
    // The first item needs the right, tax system 0 and a format other than 0; the second needs the
    // right and such a format, whatever the system. So {true, 2, 3} hides the first and shows the
    // second, while {true, 0, 0} hides both.
    const Row rows[] = {
        {true, 0, 1, true, true},   {true, 1, 1, false, true},   {true, 2, 3, false, true},
        {true, 0, 0, false, false}, {false, 0, 1, false, false}, {false, 2, 0, false, false},
        {true, 1, 0, false, false},
    };
    // The rights are shared beyond this test, so the value found here is put back at the end. The
    // checks in the loop are EXPECTs, which let the test run on to that line after a failure.
    const bool right = vx::core::BenutzerRechte().Buchhaltung;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.buchhaltung << " " << row.system << " " << row.fibuFormat);
        vx::core::BenutzerRechte().Buchhaltung = row.buchhaltung;
        dm->Mandant.UmsatzsteuerSystem = row.system;
        dm->Mandant.FibuFormat = row.fibuFormat;
        // The items are set from the values at the time of the call, so it has to follow the three
        // assignments.
        vx::addresses::applyTaxReportItems(*form);
        EXPECT_EQ(form->item(QStringLiteral("UmsatzsteuerImMonat"))->isVisible(), row.voranmeldung);
        EXPECT_EQ(form->item(QStringLiteral("EinnahmenUeberschuss"))->isVisible(), row.ueberschuss);
    }
    vx::core::BenutzerRechte().Buchhaltung = right;
}

TEST_F(ListCommandsTest, NewColumnFromTheFieldChoice) {
    using vx::ui::ColumnAlignment;
    using vx::ui::TDlgFeldAuswahl;
    // One opening of the field choice: what is entered, how the dialog is closed, and the column
    // expected afterwards. The last three members have no meaning when added is false.
    struct Row {
        const char* name;
        const char* field;  // nullptr: no field chosen
        const char* caption;
        const char* radio;
        DialogResult answer;
        bool added;
        const char* title;
        ColumnAlignment alignment, titleAlignment;
    };
    // Captions are trimmed, so "  Stadt " becomes "Stadt" and three blanks become an empty title.
    // The title is centred along with a centred column, but stays left above a right-aligned one.
    // Cancel, or Ok without a field, adds nothing.
    const Row rows[] = {
        {"right, caption trimmed", "Ort", "  Stadt ", "RadioButtonRight", DialogResult::Ok, true,
         "Stadt", ColumnAlignment::Right, ColumnAlignment::Left},
        {"left, no caption", "Plz", "", "RadioButtonLeft", DialogResult::Ok, true, "",
         ColumnAlignment::Left, ColumnAlignment::Left},
        {"centred with its title", "Name2", "Zusatz", "RadioButtonCenter", DialogResult::Ok, true,
         "Zusatz", ColumnAlignment::Center, ColumnAlignment::Center},
        {"blank caption stays empty", "Strasse", "   ", "RadioButtonRight", DialogResult::Ok, true,
         "", ColumnAlignment::Right, ColumnAlignment::Left},
        {"cancelled", "Ort", "Stadt", "RadioButtonLeft", DialogResult::Cancel, false, "",
         ColumnAlignment::Left, ColumnAlignment::Left},
        {"no field chosen", nullptr, "Stadt", "RadioButtonLeft", DialogResult::Ok, false, "",
         ColumnAlignment::Left, ColumnAlignment::Left},
    };
    saveAddress();
    vx::test::ScriptedWindows windows;
    // Remembers the dialog of the first row; later openings are compared with this address.
    const TDlgFeldAuswahl* first = nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The handler stands in for the user while the dialog is modal. It captures the row by
        // reference, so it is set anew in each pass, before the command that opens the dialog.
        windows.onModal(QStringLiteral("TDlgFeldAuswahl"), [&](vx::ui::Form& f) {
            auto& d = static_cast<TDlgFeldAuswahl&>(f);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Feld für neue Spalte auswählen"));
            // Each opening starts without a field chosen.
            EXPECT_EQ(d.ComboBoxFeld->currentIndex(), -1);
            EXPECT_GE(d.ComboBoxFeld->findText(QStringLiteral("Name1")), 0);
            // Without a field the index stays at -1, which is the "no field chosen" case.
            if (row.field)
                d.ComboBoxFeld->setCurrentIndex(
                    d.ComboBoxFeld->findText(QString::fromLatin1(row.field)));
            // The same dialog serves all rows, so caption and alignment are entered every time
            // instead of relying on what the previous row left.
            d.EditBeschriftung->setText(QString::fromLatin1(row.caption));
            d.findChild<QRadioButton*>(QString::fromLatin1(row.radio))->setChecked(true);
            if (!first)
                first = &d;
            EXPECT_EQ(&d, first) << "the field choice is kept";
            // Becomes the result of the modal dialog, as if the user had pressed that button.
            return row.answer;
        });
        const vx::ui::GridLayout before = form->DBGridAdressen->gridLayout();
        run("GridNew");
        const vx::ui::GridLayout after = form->DBGridAdressen->gridLayout();
        if (!row.added) {
            // The whole layout is compared, so a changed title or order would be noticed as well
            // as an extra column.
            EXPECT_EQ(after, before);
            continue;
        }
        // The new column goes to the end, where last() finds it; the size is asserted first to
        // make sure that last() is not an old column.
        ASSERT_EQ(after.size(), before.size() + 1);
        const vx::ui::ColumnLayout& c = after.last();
        EXPECT_EQ(c.fieldName, QString::fromLatin1(row.field));
        EXPECT_EQ(c.title, QString::fromLatin1(row.title));
        EXPECT_EQ(c.alignment, row.alignment);
        EXPECT_EQ(c.titleAlignment, row.titleAlignment);
    }
}

}  // namespace
