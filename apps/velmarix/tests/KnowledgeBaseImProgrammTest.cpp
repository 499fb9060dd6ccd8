// The knowledge base in the program: the maintenance item rebuilds the keyword index through the
// program's runner after its question and tells how many entries it indexed.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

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

}  // namespace
