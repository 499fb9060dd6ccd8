// Ctrl+Shift+F1 and Ctrl+Shift+F3: which database field a control shows, and its history.
#include "shell/keys/forms/FieldInfo.h"

#include "core/datamodule/DatenModulFlags.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/SpinEditPlus.h"
#include "shell/keys/tests/KeyTestSupport.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using vx::ui::MessageKind;

namespace {

// Builds controls on a window that is never shown. The members are public because the lambdas in
// the table of cases call them from outside the class.
class FieldInfoTest : public vx::test::ClientFixture {
public:
    FieldInfoTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1") {
        // Briefanrede is left unset, so a control on it gives the empty-field text, while one on
        // Anrede can show its content, Frau.
        add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
        dm->TAnreden->first();
    }
    vx::db::DataSource* anreden() { return dm->dataSource(dm->TAnreden); }
    TDatenModul& module() { return *dm; }

    // The window owns the control as its Qt parent, so the caller must not delete it. Being a
    // member of the derived class, the window and its controls are destroyed before the base
    // fixture.
    template <class Control>
    Control* bound(const char* field) {
        auto* c = new Control(&window);
        c->setDataSource(anreden());
        c->setDataField(QString::fromLatin1(field));
        return c;
    }
    // For controls without a data source, which the function can recognise by class and object
    // name alone.
    template <class Control>
    Control* named(const char* name) {
        auto* c = new Control(&window);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }

    QWidget window;
};

// A case holds a function that makes its control, not the control itself, because the cases are
// listed before a fixture and its window exist.
struct InfoCase {
    const char* name;
    std::function<QWidget*(FieldInfoTest&)> control;
    bool f3;
    const char* text;
    // What the function leaves in the flag: still true for F3 on a data field, false for F3 on a
    // control without a field.
    bool f3After;
};

class FieldInfoTableTest : public FieldInfoTest, public ::testing::WithParamInterface<InfoCase> {};

const char* const kNoField = "Kein direktes Feld der Datenbank.";

}  // namespace

TEST_P(FieldInfoTableTest, TheControlNamesItsField) {
    const InfoCase& c = GetParam();
    // A copy, because the function may change the flag it is given, while the case is constant.
    bool f3 = c.f3;
    EXPECT_EQ(vx::shell::fieldInformationText(*dm, c.control(*this), f3),
              QString::fromUtf8(c.text));
    EXPECT_EQ(f3, c.f3After);
}

// The field text gives type and size, and a size of zero is left out: Anrede ends in String/30,
// PaarAnrede in Boolean. F3 on EditSuche gives the same text as without F3 and clears the flag; F3
// on a data field with the log off gives an empty text and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Controls, FieldInfoTableTest,
    ::testing::Values(
        InfoCase{"EditWithSize", [](FieldInfoTest& t) { return t.bound<vx::ui::DbEdit>("Anrede"); },
                 false, "Datenbankfeld: Anrede (Data/String/30)", false},
        InfoCase{"CheckBoxOfSizeZero",
                 [](FieldInfoTest& t) { return t.bound<vx::ui::DbCheckBox>("PaarAnrede"); }, false,
                 "Datenbankfeld: PaarAnrede (Data/Boolean)", false},
        InfoCase{"ComboOnAnEmptyField",
                 [](FieldInfoTest& t) { return t.bound<vx::ui::DbComboBox>("Briefanrede"); }, false,
                 "Datenbankfeld: Briefanrede (Data/String/60)\nDas Feld ist leer.", false},
        InfoCase{"LookupComboWithItsContent",
                 [](FieldInfoTest& t) { return t.bound<vx::ui::DbLookupComboBox>("Anrede"); },
                 false, "Datenbankfeld: Anrede (Data/String/30)\nFeldinhalt: Frau", false},
        InfoCase{"RadioButtonThroughItsGroup",
                 [](FieldInfoTest& t) {
                     // The button has no field of its own; its parent, the group, is bound, and
                     // the function has to go through that parent.
                     auto* g = t.bound<vx::ui::DbRadioGroup>("Anrede");
                     return new QRadioButton(g);
                 },
                 false, "Datenbankfeld: Anrede (Data/String/30)", false},
        InfoCase{"GridWithAnExplicitNumber",
                 [](FieldInfoTest& t) {
                     // A grid is bound to a table and not to one field, so no data field is set
                     // and the text names the table instead.
                     auto* g = new vx::ui::DbGrid(&t.window);
                     g->setDataSource(t.anreden());
                     return g;
                 },
                 false, "Tabelle: TAnreden\nNummer: 51\nName: Anreden.DB", false},
        InfoCase{"GridOfASecondCursorHasNoNumber",
                 [](FieldInfoTest& t) {
                     // Without a number the Nummer line is left out altogether, not shown as 0.
                     auto* g = new vx::ui::DbGrid(&t.window);
                     g->setDataSource(t.module().dataSource(t.module().TBenutzerLink));
                     return g;
                 },
                 false, "Tabelle: TBenutzerLink\nName: Benutzer.DB", false},
        InfoCase{"DocumentDateEditByName",
                 [](FieldInfoTest& t) { return t.named<QLineEdit>("EditBelegeBelegDatum"); }, false,
                 "Datenbankfeld: Belegdatum (Data/Date)", false},
        InfoCase{
            "PriceScaleComboByName",
            [](FieldInfoTest& t) { return t.named<QComboBox>("ComboBoxAdressenPreisStaffel"); },
            false, "Datenbankfeld: PreisStaffel (Data/Smallint)", false},
        InfoCase{"OtherPlainEdit", [](FieldInfoTest& t) { return t.named<QLineEdit>("EditSuche"); },
                 false, kNoField, false},
        InfoCase{"OtherPlainEditWithF3ShowsTheTextToo",
                 [](FieldInfoTest& t) { return t.named<QLineEdit>("EditSuche"); }, true, kNoField,
                 false},
        InfoCase{"SpinEdit", [](FieldInfoTest& t) { return new vx::ui::TSpinEditPlus(&t.window); },
                 false, kNoField, false},
        InfoCase{"Button", [](FieldInfoTest& t) { return new QPushButton(&t.window); }, false, "",
                 false},
        InfoCase{"DataEditWithF3AndTheLogOff",
                 [](FieldInfoTest& t) { return t.bound<vx::ui::DbEdit>("Anrede"); }, true, "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The key shows the text in an information box; F3 on a data field with the log off shows
// nothing at all.
TEST_F(FieldInfoTest, TheKeyShowsTheTextAndF3WithTheLogOffNothing) {
    auto* edit = bound<vx::ui::DbEdit>("Anrede");
    // One box is announced for two calls: the first uses it, the second must stay silent.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Datenbankfeld: Anrede (Data/String/30)"));
    vx::shell::FieldInformation(*dm, edit, false);
    vx::shell::FieldInformation(*dm, edit, true);
    EXPECT_EQ(dialogs.transcript().size(), 1u);
}

// With the log on, F3 on a data field looks up its changes.
TEST_F(FieldInfoTest, F3WithTheLogOnLooksUpTheFieldsChanges) {
    // The fixture starts with the log off; switching it on makes the F3 call that is silent in the
    // test above give an answer.
    setSystemSwitches("Modus=1\nProtokoll=1");
    dm->TAnreden->first();
    // No change of Anrede is stored, so the lookup ends in this message.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Für dieses Feld ist keine Änderung gespeichert!"));
    vx::shell::FieldInformation(*dm, bound<vx::ui::DbEdit>("Anrede"), true);
}

// The tables the print engine binds by number carry that number, negative; the link cursors on
// the same tables carry their kind as it is.
TEST_F(FieldInfoTest, TheDataModulesTablesCarryTheirNumbers) {
    // The sign tells two cursors on one table apart: TAdressen gives -10, TAdressenLink 10. The
    // null entry fixes the answer for no table at 0.
    const struct {
        vx::db::Table* table;
        int tag;
    } cases[] = {
        {dm->TAdressen, -10},       {dm->TAdressenLink, 10},  {dm->TZeiterfassung, -5},
        {dm->TRabatte, -14},        {dm->TBelegAdressen, -32}, {dm->TOPMahn, -40},
        {dm->TZahlungen, -41},      {dm->TOffenePostenZahlungen, -43},
        {dm->TMahnungen, -45},      {dm->TFormulare, -75},    {dm->TDruckPositionen, -77},
        {dm->TBelegPosSumme, -95},  {nullptr, 0},
    };
    // The table name identifies a failing entry; the null entry has none to read, hence the check.
    for (const auto& c : cases)
        EXPECT_EQ(vx::core::tableTag(*dm, c.table), c.tag)
            << (c.table ? qPrintable(c.table->tableName()) : "null");
}
