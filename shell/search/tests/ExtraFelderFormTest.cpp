/*
 * Drives the extra-fields window and its edit dialog by button clicks and key presses, against a
 * table in a temporary folder. The fixture fills that table through `link`, leaves `link` ranged
 * on the definitions, and sets the shared context and the current user. A test therefore arranges
 * context and user before PrepareView or ChooseExtraFeld, shows the form and then looks at its
 * cursor. Message boxes and modal windows are answered by scripts, which have to be registered
 * before the action that opens them.
 */
#include "shell/search/forms/TDlgExtraFeld.h"
#include "shell/search/forms/TFormExtraFelder.h"

#include "core/employees/EmployeeRights.h"
#include "core/schema/Catalogue.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using vx::db::Table;
using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// ExtraFelder with two address definitions, one value of address 5 and a change entry.
class ExtraFelderForm : public ::testing::Test {
protected:
    ExtraFelderForm() : db(dir.path()) {
        db.createTable(dir.path(), vx::core::schema::Catalogue::instance()
                                       .byTable(QStringLiteral("ExtraFelder"))
                                       ->definition(0));
        link = std::make_unique<Table>(db, "TExtraFelderLink");
        link->setFolder(dir.path());
        link->setTableName("ExtraFelder");
        link->open();
        add(0, -10000, "FARBE", "Lieblingsfarbe");
        add(0, -10000, "HOBBY", "Hobby");
        add(0, 5, "FARBE", "blau");
        add(1, 5, "Name1", "Meier");
        // The caller keeps the link on the kind's definitions while values are shown.
        link->setRange({0, 1, 10, -10000, "X", -1, -1}, {0, 1, 10, -10000, "X", -1, -1});

        // This context is shared by the whole process, so it is cleared first; otherwise a test
        // that turned on `definition` would affect the next one. Of the record key just linkId is
        // set, so the defaults of the other parts have to match the X, -1, -1 that add() writes.
        auto& ctx = vx::shell::extraFieldContext();
        ctx = {};
        ctx.mandantId = 1;
        ctx.kind = 10;
        ctx.record.linkId = 5;
        ctx.definitionKey.linkId = -10000;
        ctx.caption = "Adresse 5";
        vx::core::ClearBelegRechte();
        // User 2 may not delete log entries while user 1 may; ChangeLogDeletesOnlyWithTheRight
        // depends on this difference.
        vx::core::toolsGlobals().CurrentUserID = 2;
    }
    ~ExtraFelderForm() override { vx::core::toolsGlobals().CurrentUserID = 0; }

    // Appends through `link`, whatever range it has. A row outside that range is stored but does
    // not show in `link`: a value with LinkID 5 added by a test leaves the two definitions there
    // as they were.
    void add(int count, int linkId, const QString& ida, const QString& inhalt) {
        link->append();
        auto set = [&](const char* f, const QVariant& v) {
            link->fieldByName(QString::fromLatin1(f)).setValue(v);
        };
        set("ChangeCount", count);
        set("MandantID", 1);
        set("LinkTable", 10);
        set("LinkID", linkId);
        set("LinkIDa", "X");
        set("LinkGruppeID", -1);
        set("LinkBarcode", -1);
        set("IDa", ida);
        set("Inhalt", inhalt);
        link->post();
    }

    static bool shown(QWidget* w) { return w->isVisible(); }

    vx::test::TempProgramFolder dir;
    vx::db::Database db;
    std::unique_ptr<Table> link;
};

TEST_F(ExtraFelderForm, ValueModeRefusesANewValueWhenAllAreFilled) {
    // With HOBBY added, address 5 has two values for two definitions, the point at which a further
    // value is refused.
    add(0, 5, "HOBBY", "Segeln");
    TFormExtraFelder form(*link, nullptr);
    form.PrepareView(1, false, {});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Extra-Felder");
    EXPECT_EQ(ctl<QLabel>(&form, "PanelHeadline")->text(), "  Adresse 5");
    EXPECT_EQ(form.cursor().recordCount(), 2);
    // FARBE sorts before HOBBY, so its row is current. Its own text is blau, but Feld shows the
    // text of the matching definition.
    EXPECT_EQ(form.cursor().fieldByName("Feld").asString(), "Lieblingsfarbe");

    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Information,
                   "Diesem Datensatz wurden bereits alle definierten Extra-Felder zugewiesen!");
    vx::test::pressInWindow(&form, Qt::Key_F2);
}

TEST_F(ExtraFelderForm, NewValueThroughTheDialog) {
    TFormExtraFelder form(*link, nullptr);
    form.PrepareView(1, false, {});
    form.show();
    QApplication::processEvents();

    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgExtraFeld", [](vx::ui::Form& dlg) {
        EXPECT_EQ(ctl<QLabel>(&dlg, "LabelKennung")->text(), "Feld");
        EXPECT_FALSE(ctl<vx::ui::DbEdit>(&dlg, "EditKennung")->isVisible());
        EXPECT_TRUE(ctl<vx::ui::DbLookupComboBox>(&dlg, "ComboBoxKennung")->isVisible());
        {
            // Saving without an identifier gives the message and leaves the dialog open. The inner
            // scope ends this script before the second save, which expects no message.
            vx::test::ScriptedDialogs dialogs;
            dialogs.expect(MessageKind::Error, "Geben Sie eine Kennung ein!");
            ctl<QPushButton>(&dlg, "ButtonSpeichern")->click();
            EXPECT_TRUE(dlg.isVisible());
        }
        Table& t = *static_cast<TDlgExtraFeld&>(dlg)
                        .findChild<vx::ui::DbEdit*>("EditBezeichnung")
                        ->dataSource()
                        ->dataSet();
        t.fieldByName("IDa").setValue("HOBBY");
        ctl<vx::ui::DbEdit>(&dlg, "EditBezeichnung")->setFocus();
        vx::test::type(ctl<vx::ui::DbEdit>(&dlg, "EditBezeichnung"), "Lesen");
        ctl<QPushButton>(&dlg, "ButtonSpeichern")->click();
        return DialogResult(dlg.result());
    });
    ctl<QPushButton>(&form, "ButtonNew")->click();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgExtraFeld"});
    EXPECT_EQ(form.cursor().recordCount(), 2);
    ASSERT_TRUE(form.cursor().locate("IDa", {"HOBBY"}));
    EXPECT_EQ(form.cursor().fieldByName("Inhalt").asString(), "Lesen");
    // The dialog script set just identifier and text; LinkID 5 comes from the record in the
    // context.
    EXPECT_EQ(form.cursor().fieldByName("LinkID").asInteger(), 5);
}

TEST_F(ExtraFelderForm, ChangeLogDeletesOnlyWithTheRight) {
    // User 2 goes first because user 1 deletes the sole log entry; in the other order the count of
    // 1 expected for user 2 would fail.
    for (int user : {2, 1}) {
        SCOPED_TRACE(user);
        vx::core::toolsGlobals().CurrentUserID = user;
        TFormExtraFelder form(*link, nullptr);
        form.PrepareView(2, false, "Name1");
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), "Feld-Änderungsprotokoll");
        EXPECT_FALSE(shown(ctl<QPushButton>(&form, "ButtonNew")));
        EXPECT_FALSE(shown(ctl<QPushButton>(&form, "ButtonEdit")));
        EXPECT_EQ(shown(ctl<QPushButton>(&form, "ButtonDelete")), user == 1);
        vx::test::ScriptedDialogs dialogs;
        if (user == 1) {
            // The second question asks whether the user has thought better of it, so No is the
            // answer that deletes.
            dialogs.expect(MessageKind::Confirmation, "Eintrag löschen?", DialogResult::Yes);
            dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?",
                           DialogResult::No);
        }
        // F7 is pressed for both users. For user 2 the hidden button must also mean a dead key: no
        // question, and the row stays.
        vx::test::pressInWindow(&form, Qt::Key_F7);
        EXPECT_EQ(form.cursor().recordCount(), user == 1 ? 0 : 1);
    }
}

TEST_F(ExtraFelderForm, DeletedRecordsHaveNoButtonsAndTakeModeReturnsTheIdentifier) {
    {
        TFormExtraFelder form(*link, nullptr);
        form.PrepareView(3, false, {});
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), "Gelöschte Datensätze");
        for (const char* b : {"ButtonNew", "ButtonEdit", "ButtonDelete", "ButtonTake"})
            EXPECT_FALSE(shown(ctl<QPushButton>(&form, b))) << b;
    }
    auto& ctx = vx::shell::extraFieldContext();
    ctx.definition = true;
    ctx.record = ctx.definitionKey;
    vx::test::ScriptedWindows windows;
    windows.onModal("TFormExtraFelder", [](vx::ui::Form& f) {
        auto& form = static_cast<TFormExtraFelder&>(f);
        EXPECT_TRUE(shown(ctl<QPushButton>(&form, "ButtonTake")));
        // Moves off the first row, so that HOBBY proves the current row is taken and not simply
        // the first.
        form.cursor().last();
        ctl<QPushButton>(&form, "ButtonTake")->click();
        return DialogResult(form.result());
    });
    EXPECT_EQ(ChooseExtraFeld(true, *link, nullptr), "HOBBY");

    windows.onModal("TFormExtraFelder", [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_EQ(ChooseExtraFeld(true, *link, nullptr), "");
}

}  // namespace
