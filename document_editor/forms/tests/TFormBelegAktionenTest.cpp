#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/EditorSeam.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An offer 1/1 and an invoice 4/1 of 10 x 2.50 at 19 %, every group readable and writable;
// the editor over them.
class TFormBelegAktionenTest : public vx::test::BelegFixture {
protected:
    TFormBelegAktionenTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(belege(), {{"GruppeID", 1},
                       {"ID", 1},
                       {"ArtID", 1},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
        beleg({{"Status", 2}, {"Summe", 25.0}, {"BetragBrutto", 29.75}});
        position(1, {{"Menge", 10}, {"EinzelPreis", 2.5}});
        belege().post();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
    }
    ~TFormBelegAktionenTest() override {
        liste.reset();
        form.reset();
    }

    TFormBeleg& editor() {
        if (!form)
            form = std::make_unique<TFormBeleg>(module);
        return *form;
    }
    TFormBeleg& show(int gruppe, int id) {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {gruppe, id}));
        editor().show();
        return *form;
    }
    int status() {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        return f("Status").asInteger();
    }
    // Presses the first button of the save-choice dialog.
    static DialogResult ersteWahl(vx::ui::Form& dlg) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    }

    std::unique_ptr<TFormBeleg> form;
    std::unique_ptr<TFormBelege> liste;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegAktionenTest, TheSaveButtonSavesAfterTheSaveChoice) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    windows.onModal(QStringLiteral("TDlgSpeichern"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    ed.ButtonSpeichern->click();
    EXPECT_EQ(belege().state(), State::Edit);
    windows.onModal(QStringLiteral("TDlgSpeichern"), ersteWahl);
    ed.ButtonSpeichern->click();
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(windows.shown(), (QStringList{"TDlgSpeichern", "TDlgSpeichern"}));
    EXPECT_EQ(f("Betreff").asString(), QStringLiteral("neu"));
}

// Ending the edit with "save" runs the save button.
TEST_F(TFormBelegAktionenTest, SavingOnCancelGoesThroughTheSaveButton) {
    TFormBeleg& ed = show(4, nr);
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    windows.onModal(QStringLiteral("TDlgSpeichern"), ersteWahl);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Yes);
    ed.ButtonAbbrechen->click();
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(windows.shown(), QStringList{"TDlgSpeichern"});
}

TEST_F(TFormBelegAktionenTest, BookingFromTheToolBarNeedsAPress) {
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg& ed = show(4, nr);
    ed.buchungsDienste = fakes.dienste();
    // A click by code, as by focus alone, books nothing.
    ed.ToolButtonBelegBuchen->click();
    EXPECT_EQ(status(), 2);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   DialogResult::Yes);
    QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(f("ID").asInteger(), nr);
    // Closing forgets the press.
    ed.close();
    ed.show();
    ed.ToolButtonBelegStornieren->click();
    EXPECT_EQ(status(), 8);
}

TEST_F(TFormBelegAktionenTest, BookingAnEditedDocumentSavesItFirst) {
    vx::test::BuchungsFakes fakes(*dm);
    TFormBeleg& ed = show(4, nr);
    ed.buchungsDienste = fakes.dienste();
    belege().edit();
    f("Betreff").setValue(QStringLiteral("vorher"));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?"),
                   DialogResult::No);
    QTest::mouseClick(ed.ToolButtonBelegBuchen, Qt::LeftButton);
    EXPECT_EQ(belege().state(), State::Edit);
    EXPECT_EQ(status(), 2);
}

// The list hands its keys to the editor, which opens modally over the list's document.
TEST_F(TFormBelegAktionenTest, TheListOpensTheEditorByItsKeys) {
    editor();
    liste = std::make_unique<TFormBelege>();
    liste->setEditor(std::make_shared<vx::beleg::EditorSeam>([this] { return form.get(); }));
    liste->show();
    liste->SwitchToBelegGruppe(4);
    State zustand = State::Inactive;
    int gruppe = 0, id = 0;
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form&) {
        zustand = belege().state();
        gruppe = f("GruppeID").asInteger();
        id = f("ID").asInteger();
        belege().cancel();
        return DialogResult::Cancel;
    });
    const auto taste = [this](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        liste->previewKeyDown(e);
    };
    taste(Qt::Key_F8);
    EXPECT_EQ(zustand, State::Edit);
    EXPECT_EQ(gruppe * 100 + id, 400 + nr);
    taste(Qt::Key_F2);
    EXPECT_EQ(zustand, State::Insert);
    EXPECT_EQ(gruppe, 4);
    EXPECT_EQ(windows.shown(), (QStringList{"TFormBeleg", "TFormBeleg"}));
    EXPECT_EQ(belege().state(), State::Browse);
}

TEST_F(TFormBelegAktionenTest, AJoinedStartKeyRoutineTakesOver) {
    editor();
    liste = std::make_unique<TFormBelege>();
    auto seam = std::make_shared<vx::beleg::EditorSeam>([this] { return form.get(); });
    QList<int> tasten;
    seam->startTaste = [&tasten](int k) { tasten << k; };
    liste->setEditor(seam);
    liste->show();
    liste->SwitchToBelegGruppe(1);
    windows.onModal(QStringLiteral("TFormBeleg"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    liste->previewKeyDown(e);
    EXPECT_EQ(tasten, QList<int>{119});
    EXPECT_EQ(belege().state(), State::Browse);
}

// The start creates the editor after the list and hands it over; the end takes both away.
TEST_F(TFormBelegAktionenTest, TheStartHandsTheEditorToTheList) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    vx::ui::Catalogue c;
    vx::documents::registerDocumentList(c);
    vx::beleg::registerDocumentEditor(c, [this] { return &module; });
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    ASSERT_TRUE(vx::documents::formBelege());
    ASSERT_TRUE(vx::beleg::formBeleg());
    auto* seam = vx::documents::formBelege()->editor();
    ASSERT_TRUE(dynamic_cast<vx::beleg::EditorSeam*>(seam));
    registry.runShutdown();
    EXPECT_FALSE(vx::beleg::formBeleg());
    EXPECT_FALSE(vx::documents::formBelege());
    registry.clear();
}

}  // namespace
