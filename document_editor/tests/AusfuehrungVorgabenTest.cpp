/*
 * Checks where a client's list of entries is stored, how it is read and how adding and removing
 * rewrite it. AusfuehrungOrtFuer() turns the setting into a file name and a key prefix, and
 * InitAusfuehrungListe() loads the list once. Adding and removing ask first and then write the
 * entries back, numbered from 0. The expected files are compared byte by byte, so line ends and
 * other sections count as well.
 */
#include "document_editor/AusfuehrungVorgaben.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::AusfuehrungVorgaben;
using vx::test::fileBytes;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(AusfuehrungOrtTest, TheSettingChoosesFileAndPrefix) {
    // The calls pass client 3 and user 7. Settings 1 and 2 lead to the common file, 3 and 4 to the
    // user's; 2 and 4 put the client's number before the keys. Values outside 1 to 4 give no file.
    const struct {
        int liste;
        const char* datei;
        const char* prefix;
    } faelle[] = {{0, "", ""},        {1, "Velmarix", ""}, {2, "Velmarix", "3_"}, {3, "User7", ""},
                  {4, "User7", "3_"}, {5, "", ""},         {-1, "", ""}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.liste);
        const vx::beleg::AusfuehrungOrt o = vx::beleg::AusfuehrungOrtFuer(c.liste, 3, 7);
        EXPECT_EQ(o.datei, QString::fromLatin1(c.datei));
        EXPECT_EQ(o.prefix, QString::fromLatin1(c.prefix));
    }
}

class AusfuehrungVorgabenTest : public ::testing::Test {
protected:
    // Writes the same file name each time, so a second call in a test stands for a later change of
    // the file.
    QString datei(const QByteArray& inhalt) { return ordner.writeFile("Velmarix.ini", inhalt); }

    vx::test::TempProgramFolder ordner;
    vx::test::ScriptedDialogs dialogs;
    AusfuehrungVorgaben vorgaben;
};

TEST_F(AusfuehrungVorgabenTest, AnEmptySlotIsSkippedAndAMissingKeyEndsTheList) {
    // 3_1 holds "-" and is skipped. 3_3 is missing, so reading ends there and 3_4 is not reached;
    // 0 lacks the prefix. The two entries left come out sorted, not in the file's order.
    datei("[BelegAusfuehrung]\r\n3_0=Post\r\n3_1=-\r\n3_2=Abholung\r\n3_4=nie\r\n0=fremd\r\n");
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 2, 3, 7));
    EXPECT_EQ(vorgaben.eintraege(), (QStringList{"Abholung", "Post"}));
    // Loaded once per run: a later change shows after neuLaden only.
    datei("[BelegAusfuehrung]\r\n3_0=Spedition\r\n");
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 2, 3, 7));
    EXPECT_EQ(vorgaben.eintraege().size(), 2);
    vorgaben.neuLaden();
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 2, 3, 7));
    EXPECT_EQ(vorgaben.eintraege(), QStringList{"Spedition"});
    // Another client has a list of his own.
    datei("[BelegAusfuehrung]\r\n3_0=Spedition\r\n4_0=Bote\r\n");
    // No neuLaden() is needed here: a change of client is enough to load again.
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 2, 4, 7));
    EXPECT_EQ(vorgaben.eintraege(), QStringList{"Bote"});
    // Setting 0 names no file, so there is nothing to load. A new object makes sure no earlier
    // list answers.
    EXPECT_FALSE(AusfuehrungVorgaben().InitAusfuehrungListe(ordner.path(), 0, 3, 7));
}

TEST_F(AusfuehrungVorgabenTest, AddingWritesTheSortedListUnderTheClientsPrefix) {
    const QString pfad = datei("[System]\r\nModus=1\r\n[BelegAusfuehrung]\r\n3_0=Post\r\n");
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 2, 3, 7));
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Abholung\" in Vorgabeliste aufnehmen?",
                   DialogResult::Yes);
    EXPECT_TRUE(vorgaben.AusfuehrungAufnehmen(QStringLiteral("Abholung")));
    // "Abholung" sorts before "Post", so Post moves from 3_0 to 3_1. The [System] section has to
    // stay as it was.
    EXPECT_EQ(fileBytes(pfad),
              "[System]\r\nModus=1\r\n[BelegAusfuehrung]\r\n3_0=Abholung\r\n3_1=Post\r\n");
    // No, an entry already there, an empty text or one with a line break: nothing is written.
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Bahn\" in Vorgabeliste aufnehmen?",
                   DialogResult::No);
    EXPECT_FALSE(vorgaben.AusfuehrungAufnehmen(QStringLiteral("Bahn")));
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Post\" in Vorgabeliste aufnehmen?",
                   DialogResult::Yes);
    // A duplicate is noticed only after the question has been answered with Yes. For the empty
    // text and the line break no question is queued.
    EXPECT_FALSE(vorgaben.AusfuehrungAufnehmen(QStringLiteral("Post")));
    EXPECT_FALSE(vorgaben.AusfuehrungAufnehmen(QString()));
    EXPECT_FALSE(vorgaben.AusfuehrungAufnehmen(QStringLiteral("a\nb")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(vorgaben.eintraege(), (QStringList{"Abholung", "Post"}));
}

TEST_F(AusfuehrungVorgabenTest, RemovingTheLastOfThreeDropsItsKey) {
    const QString pfad = datei("[BelegAusfuehrung]\r\n0=Abholung\r\n1=Bahn\r\n2=Post\r\n");
    // Setting 1 uses keys without a prefix.
    ASSERT_TRUE(vorgaben.InitAusfuehrungListe(ordner.path(), 1, 3, 7));
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Bahn\" aus Vorgabeliste entfernen?",
                   DialogResult::Yes);
    EXPECT_TRUE(vorgaben.AusfuehrungEntfernen(QStringLiteral("Bahn")));
    // Post moves from key 2 to key 1. If key 2 stayed behind, the next load would list Post twice.
    EXPECT_EQ(fileBytes(pfad), "[BelegAusfuehrung]\r\n0=Abholung\r\n1=Post\r\n");
    dialogs.expect(MessageKind::Confirmation, "Eintrag \"Schiff\" aus Vorgabeliste entfernen?",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Error, "Der Eintrag befindet sich nicht in der Liste!");
    EXPECT_FALSE(vorgaben.AusfuehrungEntfernen(QStringLiteral("Schiff")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(fileBytes(pfad), "[BelegAusfuehrung]\r\n0=Abholung\r\n1=Post\r\n");
}

}  // namespace
