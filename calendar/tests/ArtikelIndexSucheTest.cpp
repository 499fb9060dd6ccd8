/*
 * Checks the article search on two articles whose search terms are split into four index words.
 * Every pass scripts the dialog, calls the search and compares the article number, the text handed
 * back and the name that was shown. It then checks that the index has its rules and order of
 * before and that the dialog has let go of it, so the passes do not influence each other except
 * through the start text.
 */
#include "calendar/forms/ArtikelIndexSuche.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QLineEdit>

namespace {

using vx::ui::Form;

// Two articles with their words in the index, and the dialog scripted.
class ArticleIndexSearch : public vx::test::ClientFixture {
protected:
    ArticleIndexSearch() {
        for (const auto& [ida, begriff] :
             {std::pair{"S-10", "Schraube verzinkt"}, std::pair{"M-8", "Mutter M8"}})
            vx::test::addPlain(*dm->TArtikel, {{"IDa", ida}, {"SuchBegriff", begriff}});
        // The number runs on over both articles, from 1 to 4, so no two index rows share it.
        int nr = 0;
        for (const auto& [ida, wort] : {std::pair{"S-10", "Schraube"},
                                        {"S-10", "verzinkt"},
                                        {"M-8", "Mutter"},
                                        {"M-8", "M8"}})
            vx::test::addPlain(*dm->TArtikelIndex,
                               {{"IDa", ida}, {"LfdNr", ++nr}, {"Suchtext", wort}});
        dm->TArtikelIndex->refresh();
        // Taken before the first search, as the state each pass has to restore.
        rules = dm->TArtikelIndex->onCalcFields.names();
    }
    // The dialog is shared by the whole process and must not stay visible for the next test.
    ~ArticleIndexSearch() override { DlgIndexSuche().hide(); }

    vx::test::ScriptedWindows windows;
    std::vector<QString> rules;
};

// The article index search shows the search term of each entry's article, takes the article
// number of the entry chosen, keeps the typed text and leaves the index as it found it.
TEST_F(ArticleIndexSearch, TakesTheArticleNumberAndKeepsTheText) {
    struct Case {
        const char* start;
        const char* typed;
        Qt::Key key;
        const char* taken;
        const char* shown;
    };
    // "verz" hits the second word of S-10, but the name shown is the article's whole term. The
    // last case stands on a row of S-10 as well, and Escape still returns an empty number.
    const Case cases[] = {
        {"", "verz", Qt::Key_Return, "S-10", "Schraube verzinkt"},
        {"verz", "mutt", Qt::Key_Return, "M-8", "Mutter M8"},
        {"mutt", "schr", Qt::Key_Escape, "", "Schraube verzinkt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        // Capturing by reference works here because the script runs within the same pass, while
        // `shown` and `c` are still alive.
        windows.onModal(QStringLiteral("TDlgIndexSuche"), [&](Form& f) {
            auto& dlg = static_cast<TDlgIndexSuche&>(f);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Artikel Index-Suche"));
            EXPECT_EQ(dlg.IndexMode, int(TDlgIndexSuche::Artikel));
            EXPECT_EQ(dlg.DBGrid->cursorModel()->fieldOf(1), QStringLiteral("IDa"));
            EXPECT_EQ(dlg.EditSuchtext->text(), QString::fromUtf8(c.start));
            dlg.EditSuchtext->setFocus();
            dlg.EditSuchtext->clear();
            vx::test::type(dlg.EditSuchtext, QString::fromUtf8(c.typed));
            // Read before the key press, since a closed dialog has no index table any more.
            shown = dlg.indexTable()->fieldByName(QStringLiteral("Bezeichnung")).asString();
            vx::test::pressInWindow(&dlg, c.key);
            return dlg.modalResult();
        });
        QString suchtext = QString::fromUtf8(c.start);
        EXPECT_EQ(vx::calendar::artikelIndexSuche(nullptr, suchtext), QString::fromUtf8(c.taken));
        EXPECT_EQ(suchtext, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(dm->TArtikelIndex->onCalcFields.names(), rules);
        EXPECT_TRUE(dm->TArtikelIndex->indexName().isEmpty());
        EXPECT_EQ(DlgIndexSuche().indexTable(), nullptr);
    }
}

}  // namespace
