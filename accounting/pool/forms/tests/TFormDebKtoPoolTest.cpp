#include "accounting/pool/TDatenModulDebKtoPool.h"
#include "accounting/pool/forms/DebKtoPoolFenster.h"
#include "accounting/pool/forms/TFormDebKtoPool.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The pool window as its routine opens it, on a pool of two ranges.
class TFormDebKtoPoolTest : public vx::test::ClientFixture {
protected:
    TFormDebKtoPoolTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "KontoPool=1\n") {
        vx::core::OptionalModules modules(*dm);
        vx::accounting::TDatenModulDebKtoPool* pool = vx::accounting::CheckDMDebKtoPool(modules);
        EXPECT_TRUE(pool);
        if (pool) {
            add(pool->TDebKtoPool, {{"VonIDa", "A"}, {"BisIDa", "D"}, {"DebitorenKonto", 10001}});
            add(pool->TDebKtoPool, {{"VonIDa", "E"}, {"BisIDa", "K"}, {"DebitorenKonto", 10002}});
        }
    }
    static bool press(vx::ui::Form& form, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        return form.previewKeyDown(e);
    }
    static vx::db::Table& tabelle(vx::ui::Form& f) {
        return *static_cast<TFormDebKtoPool&>(f).table();
    }
    QVariant wert(const char* von, const char* feld) {
        vx::core::OptionalModules modules(*dm);
        vx::accounting::TDatenModulDebKtoPool* pool = vx::accounting::CheckDMDebKtoPool(modules);
        return pool->TDebKtoPool
            .lookup(QStringLiteral("VonIDa"), {QString::fromLatin1(von)}, QString::fromLatin1(feld))
            .value(0);
    }

    vx::test::ScriptedWindows windows;
};

// In choose mode the window says so and shows its take button; the row taken by the button, by
// Enter or by a double click is the account handed back. Esc takes nothing. For maintenance the
// window has the other caption and no take button, and Enter takes nothing.
TEST_F(TFormDebKtoPoolTest, TheChosenRowsAccountIsHandedBackOnlyInChooseMode) {
    struct Fall {
        bool waehlen;
        int taste;  // 0: the take button
        int erwartet;
    };
    const Fall faelle[] = {{true, 0, 10002},
                           {true, Qt::Key_Return, 10002},
                           {true, Qt::Key_Escape, 0},
                           {false, Qt::Key_Return, 0},
                           {false, Qt::Key_Escape, 0}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::to_string(c.waehlen) + "/" + std::to_string(c.taste));
        TFormDebKtoPool::DebKtoPoolAuswahl = 4711;
        windows.onModal(QStringLiteral("TFormDebKtoPool"), [&c](vx::ui::Form& f) {
            auto& form = static_cast<TFormDebKtoPool&>(f);
            EXPECT_EQ(form.windowTitle(), c.waehlen ? u"Debitorenkonto-Sammelnummer auswählen"
                                                    : u"Debitorenkonto-Sammelnummern");
            EXPECT_EQ(form.takeMode(), c.waehlen);
            EXPECT_EQ(form.ToolButtonTake->toolTip(), u"Ausgewählten Datensatz übernehmen");
            EXPECT_EQ(vx::ui::currentHelpCode(), 10500);
            EXPECT_EQ(TFormDebKtoPool::DebKtoPoolAuswahl, 0);
            EXPECT_TRUE(form.table()->locate(QStringLiteral("VonIDa"), {QStringLiteral("E")}));
            if (c.taste == 0)
                form.ToolButtonTake->click();
            else
                press(form, c.taste);
            return form.isVisible() ? DialogResult::None : form.modalResult();
        });
        EXPECT_EQ(vx::accounting::ShowDebKtoPool(nullptr, c.waehlen), c.erwartet);
        EXPECT_EQ(TFormDebKtoPool::DebKtoPoolAuswahl, c.erwartet);
    }
    EXPECT_NE(vx::ui::currentHelpCode(), 10500);
}

// A new entry typed in upper case: Esc asks to save it and the window stays open; saved with an
// empty "bis" it shows its "Von" there. Deleting names the entry, and an unchanged edit closes
// without a question.
TEST_F(TFormDebKtoPoolTest, ANewEntryIsAskedForOnEscAndTakesItsStartAsItsEnd) {
    windows.onModal(QStringLiteral("TFormDebKtoPool"), [this](vx::ui::Form& f) {
        auto& form = static_cast<TFormDebKtoPool&>(f);
        form.activateWindow();
        form.DBGrid->setFocus();
        EXPECT_TRUE(press(form, Qt::Key_F2));
        EXPECT_EQ(tabelle(form).state(), vx::db::State::Insert);
        EXPECT_EQ(form.focusWidget(), form.EditVonIDa);
        vx::test::type(form.EditVonIDa, QStringLiteral("m"));
        vx::test::type(form.EditDebitorenKonto, QStringLiteral("10011"));
        dialogs.expect(MessageKind::Confirmation, "Neuen Datensatz speichern?", DialogResult::Yes);
        press(form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(tabelle(form).state(), vx::db::State::Browse);
        EXPECT_EQ(form.EditVonIDa->text(), u"M");
        EXPECT_EQ(form.EditBisIDa->text(), u"M");

        // The navigator's edit button from the grid leads into the range as well.
        form.DBGrid->setFocus();
        form.DBNavigator->click(vx::ui::DbNavigator::Edit);
        EXPECT_EQ(tabelle(form).state(), vx::db::State::Edit);
        EXPECT_EQ(form.focusWidget(), form.EditVonIDa);
        press(form, Qt::Key_Escape);
        EXPECT_EQ(tabelle(form).state(), vx::db::State::Browse);

        EXPECT_TRUE(tabelle(form).locate(QStringLiteral("VonIDa"), {QStringLiteral("A")}));
        form.DBGrid->setFocus();
        dialogs.expect(MessageKind::Warning,
                       "Wollen Sie diese Kontonummer-Zuweisung wirklich löschen?",
                       DialogResult::No);
        press(form, Qt::Key_F7);
        press(form, Qt::Key_Escape);
        return form.isVisible() ? DialogResult::None : form.modalResult();
    });
    EXPECT_EQ(vx::accounting::ShowDebKtoPool(nullptr, false), 0);
    dialogs.verifyAllUsed();
    EXPECT_EQ(wert("M", "BisIDa").toString(), u"M");
    EXPECT_EQ(wert("M", "DebitorenKonto").toInt(), 10011);
    EXPECT_EQ(wert("A", "DebitorenKonto").toInt(), 10001);
}

}  // namespace
