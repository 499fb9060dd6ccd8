#include "core/datamodule/forms/TDlgOpenTables.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TerminalTables.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class OpenTablesDialogTest : public vx::test::ClientFixture {
protected:
    OpenTablesDialogTest() : ClientFixture(vx::test::ClientStage::Started) {}
    void SetUp() override {
        // A new database already holds client 1.
        ASSERT_TRUE(dm->TMandanten->findKey({1}));
        dm->NeuerMandant = true;
        dm->CheckTables(false);
    }

    QStringList openObjects() const {
        QStringList names;
        for (vx::db::Table* t :
             {dm->TAnreden, dm->TLieferbedingungen, dm->TTextbausteine, dm->TBelegAdressen,
              dm->TMwStSaetze, dm->TZahlungsbedingungen, dm->TWaehrungen, dm->TBelege,
              dm->TBelegPositionen, dm->TAdressen, dm->TAnsprechpartner, dm->TArtikel,
              dm->TArtikelLink, dm->TArtikelUmsatzBook, dm->TFormulare, dm->TDruck,
              dm->TDruckPositionen, dm->TAdresseInfos})
            if (t->isOpen())
                names << t->objectName();
        return names;
    }

    // Runs the dialog for `mode`, letting its first activation happen inside the modal run.
    bool run(int mode, bool* timerStarted = nullptr, int* steps = nullptr) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TDlgOpenTables"), [&](vx::ui::Form& f) {
            QCoreApplication::processEvents();
            auto& dlg = static_cast<TDlgOpenTables&>(f);
            if (timerStarted)
                *timerStarted = dlg.Timer1->isActive();
            if (steps)
                *steps = dlg.ProgressBar->value();
            EXPECT_EQ(dlg.ProgressBar->maximum(),
                      vx::core::terminalTableSet(*dm, mode).progressMaximum());
            return DialogResult::Ok;
        });
        return OpenTablesDialog(mode);
    }

};

struct ModeCase {
    int mode;
    int maximum;
    QStringList opened;
};

TEST_F(OpenTablesDialogTest, EachModeOpensItsGroupsAndStartsTheTimer) {
    const QStringList a{"TAnreden", "TLieferbedingungen", "TTextbausteine", "TBelegAdressen"};
    const QStringList b{"TMwStSaetze", "TZahlungsbedingungen", "TWaehrungen", "TBelege",
                        "TBelegPositionen"};
    const QStringList c{"TAdressen", "TAnsprechpartner"};
    const QStringList d{"TArtikel", "TArtikelLink", "TArtikelUmsatzBook"};
    const QStringList e{"TFormulare", "TDruck", "TDruckPositionen"};
    const QStringList f{"TAdresseInfos"};
    const std::vector<ModeCase> cases{
        {1, 13, a + b + e + f}, {2, 4, e + f}, {3, 18, a + b + c + d + e + f}, {4, 9, b + d + f}};
    for (const ModeCase& mc : cases) {
        SCOPED_TRACE(mc.mode);
        vx::core::CloseTablesDialog(*dm);
        bool timer = false;
        int steps = 0;
        EXPECT_TRUE(run(mc.mode, &timer, &steps));
        EXPECT_TRUE(timer);
        EXPECT_EQ(steps, mc.maximum);
        QStringList expected = mc.opened;
        QStringList got = openObjects();
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected);
    }
    vx::core::CloseTablesDialog(*dm);
    EXPECT_TRUE(openObjects().isEmpty());
}

TEST_F(OpenTablesDialogTest, AddressLinksOfAnotherFolderAreRepointedAndReopened) {
    dm->TAdressenLink->setFolder(program.filePath(QStringLiteral("Anderswo")));
    dm->TAnsLink->setFolder(program.filePath(QStringLiteral("Anderswo")));
    EXPECT_TRUE(run(3));
    EXPECT_EQ(dm->TAdressenLink->folder(), dm->TAdressen->folder());
    EXPECT_EQ(dm->TAnsLink->folder(), dm->TAdressen->folder());
    EXPECT_TRUE(dm->TAdressenLink->isOpen());
    EXPECT_TRUE(dm->TAnsLink->isOpen());
}

TEST_F(OpenTablesDialogTest, AFailedOpenStopsWithTheMessageAndNoTimer) {
    dm->database()->dropTable(dm->Verzeichnisse().dataFolder(), QStringLiteral("Druck"));
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    bool timer = true;
    EXPECT_FALSE(run(2, &timer));
    EXPECT_FALSE(timer);
    EXPECT_FALSE(dm->TDruckPositionen->isOpen());
}

}  // namespace
