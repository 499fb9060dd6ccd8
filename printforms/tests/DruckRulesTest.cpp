/*
 * Checks the rules that DruckRules installs on print definitions and their entries: how a new
 * entry is filled, when a definition may be deleted, and how entries are copied to another
 * definition. Definitions and entries are two linked tables, and an entry belongs to the
 * definition that is current when it is appended. Tests therefore depend on the order of
 * definition() and entry() calls. Results are compared through entries(), which lists the saved
 * rows of all definitions.
 */
#include "platform/db/Table.h"
#include "printforms/DruckRules.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class DruckRulesTest : public vx::test::ClientFixture {
protected:
    DruckRulesTest() {
        for (Table* t : {dm->TDruck, dm->TDruckPositionen})
            if (!t->isOpen())
                t->open();
        rules.emplace(druck(), positionen(),
                      DruckHooks{[this](int kind, Table&) { return kind == linkedKind; }});
        rules->install();
    }
    ~DruckRulesTest() override { rules.reset(); }

    Table& druck() { return *dm->TDruck; }
    Table& positionen() { return *dm->TDruckPositionen; }
    // The new definition stays current after the post, so entries added next belong to it.
    void definition(const char* key) {
        druck().append();
        druck().fieldByName("IDa").setValue(QString::fromLatin1(key));
        druck()
            .fieldByName("Bezeichnung")
            .setValue(QString(QStringLiteral("Druck ") + QString::fromLatin1(key)));
        druck().post();
    }
    // Sets no DruckIDa: the rules take it from the current definition.
    void entry(const char* name, int drucker = 1) {
        positionen().append();
        positionen().fieldByName("Bezeichnung").setValue(QString::fromLatin1(name));
        positionen().fieldByName("Drucker").setValue(drucker);
        positionen().post();
    }
    // "DruckIDa:Bezeichnung@Drucker" of all entries, in DruckIdx order.
    QStringList entries() {
        // A second table on the same data, so the walk moves no cursor a test relies on and is not
        // held to the entries of the current definition.
        Table t(positionen().database());
        t.setFolder(positionen().folder());
        t.setTableName(positionen().tableName());
        t.open();
        t.setIndexName("DruckIdx");
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("DruckIDa").asString() + u':' +
                       t.fieldByName("Bezeichnung").asString() + u'@' +
                       t.fieldByName("Drucker").asString();
        return out;
    }

    std::optional<DruckRules> rules;
    int linkedKind = 0;
};

}  // namespace

TEST_F(DruckRulesTest, ANewEntryBelongsToItsDefinitionAndNumbersItselfByItsId) {
    dialogs.expect(MessageKind::Information, "Legen Sie zuerst einen Druck an!");
    // Without a definition there is nothing the entry could belong to, so the append itself throws
    // after the message.
    EXPECT_ANY_THROW(positionen().append());
    definition("STD");
    entry("Original");
    EXPECT_EQ(positionen().fieldByName("DruckIDa").asString(), "STD");
    EXPECT_EQ(positionen().fieldByName("Position").asInteger(),
              positionen().fieldByName("ID").asInteger());
    EXPECT_FALSE(positionen().fieldByName("Inaktiv").asBoolean());

    positionen().append();
    positionen().fieldByName("Bezeichnung").setValue(QStringLiteral("Kopie"));
    positionen().fieldByName("RechnungsKopie").setValue(true);
    positionen().fieldByName("OptionIDa").setValue(QStringLiteral("F"));
    dialogs.expect(MessageKind::Error,
                   "Eine Druckposition kann nicht zugleich als Rechnungskopie gekennzeichnet "
                   "sein und eine Druck-Option enthalten!");
    // The post goes through despite the error: the option is kept and the copy mark is cleared.
    positionen().post();
    EXPECT_FALSE(positionen().fieldByName("RechnungsKopie").asBoolean());
    EXPECT_EQ(positionen().fieldByName("OptionIDa").asString(), "F");
}

TEST_F(DruckRulesTest, ARefusedDeleteKeepsTheEntriesAnAllowedOneTakesThemAlong) {
    definition("STD");
    entry("Original");
    entry("Kopie", 2);
    definition("FAX");
    entry("Fax", 9);
    // FAX is current after its entry was added, so STD has to be found before the delete.
    ASSERT_TRUE(druck().locate("IDa", {"STD"}));
    linkedKind = 76;
    EXPECT_ANY_THROW(druck().deleteRecord());
    // The use check comes before any entry is removed, so a refused delete leaves the whole list
    // as it was.
    EXPECT_EQ(entries(), (QStringList{"FAX:Fax@9", "STD:Original@1", "STD:Kopie@2"}));
    linkedKind = 0;
    druck().refresh();
    ASSERT_TRUE(druck().locate("IDa", {"STD"}));
    druck().deleteRecord();
    // Both STD entries go with their definition, while the one of FAX stays.
    EXPECT_EQ(entries(), QStringList{"FAX:Fax@9"});
}

TEST_F(DruckRulesTest, EntriesAreTakenOverOnlyOntoAnotherDefinitionAndAfterAsking) {
    definition("LEER");
    dialogs.expect(MessageKind::Information,
                   "Definieren Sie für diesen Druck erst die Ausdrucke, bevor Sie ihn für die "
                   "Übernahmen merken!");
    // A definition without entries is not remembered, so there is nothing yet that could be
    // copied.
    EXPECT_FALSE(rules->EintragMerken());
    definition("STD");
    entry("Original");
    entry("Kopie", 2);
    ASSERT_TRUE(rules->EintragMerken());
    EXPECT_EQ(rules->gemerkt(), "STD");
    dialogs.expect(MessageKind::Information,
                   "Die Ausdrucke können nicht auf sich selbst kopiert werden!");
    // STD is still current, so source and target are the same and the copy is refused.
    EXPECT_FALSE(rules->AusdruckeUebernehmen());

    definition("NEU");
    entry("Eigener", 3);
    // The count in the question is that of the target: NEU has one entry, while STD would add two.
    dialogs.expect(MessageKind::Confirmation,
                   "Für diese Belegdruck-Definition sind bereits 1 Ausdrucke hinterlegt!\n"
                   "Möchten Sie die von \"STD\" hinzufügen?",
                   DialogResult::No);
    EXPECT_FALSE(rules->AusdruckeUebernehmen());
    dialogs.expect(MessageKind::Confirmation,
                   "Für diese Belegdruck-Definition sind bereits 1 Ausdrucke hinterlegt!\n"
                   "Möchten Sie die von \"STD\" hinzufügen?",
                   DialogResult::Yes);
    EXPECT_TRUE(rules->AusdruckeUebernehmen());
    // The copies keep their name and printer and come after the entry NEU already had. Each
    // appears once, so the attempt answered with No added nothing, and STD keeps its own entries.
    EXPECT_EQ(entries(), (QStringList{"NEU:Eigener@3", "NEU:Original@1", "NEU:Kopie@2",
                                      "STD:Original@1", "STD:Kopie@2"}));
}
