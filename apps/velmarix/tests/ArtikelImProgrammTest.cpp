// The articles in the program: the maintenance menu rebuilds the article word index through the
// runner's job, and a save in the article editor becomes the remembered record that the jump
// from memory brings back with the list's sort choice and page.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "articles/forms/ArticleEditorRegistration.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/QuickSearchLayout.h"
#include "shell/search/ScanResult.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The open client with the program's client rules, windows and runner, and two articles.
class ArtikelImProgrammTest : public vx::test::ClientFixture {
protected:
    ArtikelImProgrammTest() : client(*dm) {
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        for (const auto& [ida, begriff] :
             {std::pair{"A1", "Schraube M8-verzinkt"}, std::pair{"B2", "Mutter"}})
            addPlain(*dm->TArtikel, {{"IDa", ida},
                                     {"Bezeichnung", begriff},
                                     {"SuchBegriff", begriff},
                                     {"MwStSatzID", 1},
                                     {"WaehrungIDa", "EUR"},
                                     {"SpracheIDa", "DE"}});
        dm->TArtikel->refresh();
        vx::test::runJobsToTheirEnd(windows);
    }
    ~ArtikelImProgrammTest() override {
        vx::shell::rememberedRecord() = {};
        vx::shell::scanResult() = {};
        vx::test::endProgramWindows();
    }

    // "number:word" of the rows of the article word index, in key order.
    QStringList indexRows() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikelIndex->folder());
        t.setTableName(QStringLiteral("ArtikelIndex"));
        t.open();
        QStringList rows;
        for (t.first(); !t.eof(); t.next())
            rows << t.fieldByName(QStringLiteral("IDa")).asString() + u':' +
                        t.fieldByName(QStringLiteral("Suchtext")).asString();
        return rows;
    }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

}  // namespace

// Wartung > Artikel > "Suchindex aktualisieren": after the question the index is emptied and
// filled again with every article's words, and the count is told.
TEST_F(ArtikelImProgrammTest, TheMaintenanceMenuRebuildsTheArticleWordIndex) {
    addPlain(*dm->TArtikelIndex, {{"IDa", "ALT"}, {"LfdNr", 1}, {"Suchtext", "WEG"}});
    addPlain(*dm->TArtikelIndex, {{"IDa", "B2"}, {"LfdNr", 1}, {"Suchtext", "Falsch"}});
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral(
                            "^Diese Funktion aktualisiert den Artikel-Suchindex und sollte\n")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Artikel indexiert."));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("Suchindexaktualisieren2")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(indexRows(), (QStringList{"A1:Schraube", "A1:M8", "A1:verzinkt", "B2:Mutter"}));
    EXPECT_TRUE(dm->TArtikelIndex->isOpen());
    EXPECT_FALSE(dm->TArtikelIndex->exclusive());
}

// A save while the article editor is the active window remembers the article with the list's
// sort choice and page; the jump from memory restores both and stands on the article.
TEST_F(ArtikelImProgrammTest, ASaveInTheEditorIsRememberedAndTheJumpBackRestoresTheList) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_NE(list, nullptr);
    list->show();
    list->ComboBoxIndex->setCurrentIndex(1);
    list->ApplyIndex();
    const int page = TFormArtikel::TabSheetFilter;
    ASSERT_TRUE(list->PageControl->isTabVisible(page));
    list->PageControl->setCurrentIndex(page);

    TFormArtikelMaske* editor = vx::articles::formArtikelMaske();
    ASSERT_NE(editor, nullptr);
    editor->show();
    vx::db::Table& artikel = *dm->TArtikel;
    ASSERT_TRUE(artikel.locate(QStringLiteral("IDa"), {QStringLiteral("B2")}));
    artikel.edit();
    artikel.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Mutter M8"));
    artikel.post();
    editor->hide();

    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    EXPECT_EQ(mem.MandantID, dm->Mandant.ID);
    EXPECT_EQ(mem.Kind, 20);
    EXPECT_EQ(mem.KeyText, QStringLiteral("B2"));
    EXPECT_EQ(mem.ListIndex, 1);
    EXPECT_EQ(mem.ListPage, page);

    // Elsewhere meanwhile; then the quick search's memory button takes the remembered record.
    list->ComboBoxIndex->setCurrentIndex(0);
    list->ApplyIndex();
    list->PageControl->setCurrentIndex(0);
    ASSERT_TRUE(artikel.locate(QStringLiteral("IDa"), {QStringLiteral("A1")}));
    vx::shell::takeRememberedRecord(mem, vx::shell::scanResult());
    // The main window's pending jump, as its module loop hands it to the list.
    vx::shell::GotoZiel jump;
    jump.DatensatzArt = vx::shell::scanResult().ScanKind;
    jump.Key = vx::shell::scanResult().ScanText;
    registry.setJumpRequest(&jump);
    list->GotoJumpTarget();
    registry.setJumpRequest(nullptr);
    EXPECT_EQ(list->ComboBoxIndex->currentIndex(), 1);
    EXPECT_EQ(list->PageControl->currentIndex(), page);
    EXPECT_EQ(artikel.fieldByName(QStringLiteral("IDa")).asString(), QStringLiteral("B2"));
}
