// The knowledge base in the program: the maintenance item rebuilds the keyword index through the
// program's runner after its question and tells how many entries it indexed; "Knowledge-Base"
// shows the entries and finds one by a keyword.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/tasks/TaskServices.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QAction>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class KnowledgeBaseImProgrammTest : public vx::test::ClientFixture {
protected:
    KnowledgeBaseImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "KnowledgeBase=1"), client(*dm) {
        vx::test::registerProgramWindows();
    }
    // A table of the program folder, as the knowledge base keeps them.
    std::unique_ptr<vx::db::Table> table(const char* name) {
        auto t = std::make_unique<vx::db::Table>(*dm->database());
        t->setFolder(dm->TAufgaben->folder());
        t->setTableName(QString::fromLatin1(name));
        return t;
    }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(KnowledgeBaseImProgrammTest, TheIndexItemRebuildsTheKeywordRowsAfterAsking) {
    const auto entries = table("KnowledgeBase");
    const auto index = table("KnowledgeBaseIndex");
    vx::test::addPlain(*entries, {{"ID", 1}, {"SuchCode", "NETZ"}, {"Schlagworte", "Netz Router"}});
    vx::test::addPlain(*entries, {{"ID", 2}, {"SuchCode", "DRUCK"}, {"Schlagworte", "Drucker"}});
    vx::test::addPlain(*index, {{"ID", 9}, {"LfdNr", 1}, {"Suchtext", "alt"}});
    const QString question = QStringLiteral(
        "Diese Funktion aktualisiert den KnowledgeBase-Schlagwortindex und\nsollte nur "
        "durchgeführt werden, wenn der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer "
        "die KnowledgeBase verlassen!\nJetzt ausführen?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBaseIndex")));
    EXPECT_EQ(vx::test::tableRows(*dm, {{index.get(), {"ID", "Suchtext"}}}).size(), 1);
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("2 KnowledgeBase-Einträge indexiert."));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBaseIndex")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(vx::test::tableRows(*dm, {{index.get(), {"ID", "LfdNr", "Suchtext"}}}),
              (QStringList{"KnowledgeBaseIndex 1 1 Netz", "KnowledgeBaseIndex 1 2 Router",
                           "KnowledgeBaseIndex 2 1 Drucker"}));
}

// Ctrl+F finds an entry by a keyword through the index search, which shows each keyword's
// headline and source without the page; the window opens again on the entry shown last, and a
// task's link opens it on its entry.
TEST_F(KnowledgeBaseImProgrammTest, TheWindowFindsAnEntryByAKeywordAndOpensOnTheLastOne) {
    const auto entries = table("KnowledgeBase");
    const auto index = table("KnowledgeBaseIndex");
    vx::test::addPlain(*entries, {{"ID", 1},
                                  {"SuchCode", "DRUCK"},
                                  {"Headline", "Drucker tauschen"},
                                  {"Schlagworte", "Drucker"}});
    vx::test::addPlain(*entries, {{"ID", 2},
                                  {"SuchCode", "NETZ"},
                                  {"Headline", "Router einrichten"},
                                  {"QuelleIDa", "CT"},
                                  {"Ausgabe", "12/05"},
                                  {"Seite", 112},
                                  {"Schlagworte", "Netz Router"}});
    for (const auto& [id, nr, wort] :
         {std::tuple{1, 1, "Drucker"}, {2, 1, "Netz"}, {2, 2, "Router"}})
        vx::test::addPlain(*index, {{"ID", id}, {"LfdNr", nr}, {"Suchtext", wort}});
    QString caption, quelle, bezeichnung, gridQuelle;
    int mode = 0, erst = -1, gefunden = -1, help = 0;
    windows.onModal(QStringLiteral("TDlgIndexSuche"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgIndexSuche&>(f);
        caption = d.windowTitle();
        mode = d.IndexMode;
        // Typed in small letters, as a user looks for it.
        d.EditSuchtext->setText(QStringLiteral("router"));
        vx::db::Table& x = *d.indexTable();
        quelle = x.fieldByName("Quelle").asString();
        bezeichnung = x.fieldByName("Bezeichnung").asString();
        d.TakeEntry();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        help = w.helpCode();
        erst = w.aktuellerEintrag();
        auto* suche = w.findChild<QAction*>(QStringLiteral("IndexSuche1"));
        EXPECT_TRUE(suche && suche->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F));
        if (suche)
            suche->trigger();
        gefunden = w.aktuellerEintrag();
        gridQuelle = w.table()->fieldByName("Quelle").asString();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    EXPECT_EQ(windows.shown(), (QStringList{"TFormKnowledgeBase", "TDlgIndexSuche"}));
    EXPECT_EQ(help, 9740);
    EXPECT_EQ(erst, 1);  // the first by search code
    EXPECT_EQ(caption, QStringLiteral("Knowledge-Base Index-Suche"));
    EXPECT_EQ(mode, TDlgIndexSuche::KnowledgeBase);
    EXPECT_EQ(quelle, QStringLiteral("CT - 12/05"));
    EXPECT_EQ(bezeichnung, QStringLiteral("Router einrichten"));
    EXPECT_EQ(gefunden, 2);
    EXPECT_EQ(gridQuelle, QStringLiteral("CT - 12/05 S.112"));

    int wieder = -1;
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        wieder = w.aktuellerEintrag();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    EXPECT_EQ(wieder, 2);
    ASSERT_TRUE(vx::shell::tasks::taskServices().openKnowledgeBase);
    vx::shell::tasks::taskServices().openKnowledgeBase(1);
    EXPECT_EQ(wieder, 1);
}

// The search-code picker lists the knowledge base's own codes below the entry's code; the code
// taken while an entry is edited becomes its search code, while browsing nothing changes.
TEST_F(KnowledgeBaseImProgrammTest, TheSearchCodePickerTakesACodeOfTheKnowledgeBase) {
    const auto entries = table("KnowledgeBase");
    const auto codes = table("KnowledgeBaseSuchCode");
    vx::test::addPlain(*entries, {{"ID", 1}, {"SuchCode", "NETZ"}, {"Headline", "Router"}});
    vx::test::addPlain(*codes,
                       {{"HauptCodeIDa", ""}, {"CodeIDa", "NETZ"}, {"Bezeichnung", "Netzwerk"}});
    vx::test::addPlain(
        *codes, {{"HauptCodeIDa", "NETZ-"}, {"CodeIDa", "ROUTER"}, {"Bezeichnung", "Router"}});
    QStringList gelistet;
    int listen = 0;
    windows.onModal(QStringLiteral("TFormSuchCode"), [&](vx::ui::Form& f) {
        ++listen;
        auto& list = static_cast<TFormSuchCode&>(f);
        vx::db::Table& t = *list.table();
        gelistet.clear();
        for (t.first(); !t.eof(); t.next())
            gelistet << t.fieldByName("CodeIDa").asString();
        EXPECT_TRUE(t.locate(QStringLiteral("CodeIDa"), {QStringLiteral("ROUTER")}));
        list.take();
        return list.modalResult();
    });
    QString imBrowse, nachWahl;
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        vx::db::Table& t = *w.table();
        w.ButtonSuchCode->click();
        imBrowse = t.fieldByName("SuchCode").asString();
        t.edit();
        w.ButtonSuchCode->click();
        t.post();
        nachWahl = t.fieldByName("SuchCode").asString();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(listen, 2);
    EXPECT_EQ(gelistet, QStringList{"ROUTER"});
    EXPECT_EQ(imBrowse, QStringLiteral("NETZ"));
    EXPECT_EQ(nachWahl, QStringLiteral("NETZ-ROUTER"));
}

}  // namespace
