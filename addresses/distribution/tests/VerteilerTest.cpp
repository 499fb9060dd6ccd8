/*
 * Tests the module that keeps distribution lists and their entries: where they are stored, what it
 * fills in on saving, and how entries follow their list when it is deleted or given a new key. The
 * fixture builds lists A and B through the module itself, so the tests start from records it has
 * completed. Lists and entries are master and detail: an entry belongs to the list that is current
 * when it is appended, so a test first locates its list. Stored entries are read back by a
 * separate cursor.
 */
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/tests/AddressFixture.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

using vx::db::Table;

// Address 1042 with its contact person 5; list "A" with three entries, list "B" with one.
class VerteilerTest : public vx::test::AddressFixture {
protected:
    VerteilerTest() {
        vx::test::addPlain(adressen(), {{"ID", 1042},
                                        {"Name1", QStringLiteral("Bauer")},
                                        {"AnredeIDa", QStringLiteral("F")},
                                        {"Strasse", QStringLiteral("Ring 1")},
                                        {"Plz", QStringLiteral("80331")},
                                        {"Ort", QStringLiteral("München")}});
        vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", 5},
                                                   {"AdresseID", 1042},
                                                   {"AnredeIDa", QStringLiteral("Fr")},
                                                   {"Name", QStringLiteral("Meier, Eva")},
                                                   {"Aktiv", true}});
        dm->TAdressenLink->refresh();
        m = std::make_unique<vx::addresses::TDatenModulVerteiler>(*dm);
        m->SetClientDatabase();
        m->OpenClientTables();
        list("A", "Kunden");
        for (int i = 0; i < 3; ++i)
            entry(1042, i == 1 ? QVariant(5) : QVariant());
        list("B", "Presse");
        entry(1042, {});
    }
    ~VerteilerTest() override { m.reset(); }
    Table& v() { return m->TVerteiler(); }
    Table& a() { return m->TVerteilerAdressen(); }
    void list(const char* key, const char* name) {
        v().append();
        v().fieldByName(QStringLiteral("IDa")).setValue(QString::fromLatin1(key));
        v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromLatin1(name));
        m->VerteilerSpeichern();
    }
    // Sets neither list key nor position; the module fills in both, the key from the list that is
    // current at that moment.
    void entry(int adresse, const QVariant& person) {
        a().append();
        a().fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        a().fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(person);
        a().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Bauer"));
        a().post();
    }
    // Entries of `key` as (ID, Position), read by a cursor of the test's own.
    std::vector<std::pair<int, int>> entriesOf(const QString& key) {
        Table t(*dm->database());
        t.setFolder(a().folder());
        t.setTableName(QStringLiteral("VerteilerAdressen"));
        t.setIndexName(QStringLiteral("PositionIdx"));
        t.open();
        t.setRange({key}, {key});
        std::vector<std::pair<int, int>> out;
        for (t.first(); !t.eof(); t.next())
            out.emplace_back(t.fieldByName(QStringLiteral("ID")).asInteger(),
                             t.fieldByName(QStringLiteral("Position")).asInteger());
        return out;
    }
    std::unique_ptr<vx::addresses::TDatenModulVerteiler> m;
};

TEST_F(VerteilerTest, ListsLiveInTheClientsStoreAndNewEntriesGoToTheEnd) {
    // Compared as directories, so a different spelling of the same path does not matter.
    EXPECT_EQ(QDir(v().folder()), QDir(dm->tableFolders().client));
    EXPECT_EQ(QDir(a().folder()), QDir(dm->tableFolders().client));
    ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    const auto entries = entriesOf(QStringLiteral("A"));
    ASSERT_EQ(entries.size(), 3u);
    // A new entry takes its ID as its position, which places it after the ones already there.
    for (const auto& [id, position] : entries)
        EXPECT_EQ(position, id);
    // The list's own stamps; the key in capitals.
    EXPECT_FALSE(v().fieldByName(QStringLiteral("ErfasstDatum")).isNull());
    v().append();
    v().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("neu"));
    v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Neu"));
    m->VerteilerSpeichern();
    EXPECT_EQ(v().fieldByName(QStringLiteral("IDa")).asString(), QStringLiteral("NEU"));
}

TEST_F(VerteilerTest, EntriesShowTheirContactPersonAndAddress) {
    ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    QStringList shown;
    for (a().first(); !a().eof(); a().next())
        shown << a().fieldByName(QStringLiteral("Ansprechpartner")).asString();
    // An entry without a contact person shows an empty text, not the word used for a number that
    // is not found.
    EXPECT_EQ(shown, (QStringList{QString(), QStringLiteral("Fr Meier, Eva"), QString()}));
    EXPECT_EQ(m->ansprechpartnerText(99), QStringLiteral("unbekannt"));
    // Six lines joined by CR LF; those without a value stay as empty lines, so the street is the
    // fourth line here.
    EXPECT_EQ(m->adresseText(1042),
              QStringLiteral("F\r\nBauer\r\n\r\nRing 1\r\n\r\n80331 München"));
    EXPECT_EQ(m->adresseText(7), QStringLiteral("unbekannt"));
    EXPECT_EQ(m->adresseText({}), QString());
}

TEST_F(VerteilerTest, DeletingAListDeletesItsEntriesOnly) {
    ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    // Deletes the current list, which is why the list is located first.
    m->VerteilerLoeschen();
    EXPECT_FALSE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    EXPECT_TRUE(entriesOf(QStringLiteral("A")).empty());
    EXPECT_EQ(entriesOf(QStringLiteral("B")).size(), 1u);
}

TEST_F(VerteilerTest, ANewKeyTakesTheEntriesAlong) {
    ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    const auto before = entriesOf(QStringLiteral("A"));
    v().edit();
    v().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("KUNDEN"));
    m->VerteilerSpeichern();
    EXPECT_TRUE(entriesOf(QStringLiteral("A")).empty());
    // IDs and positions are both compared, so the entries kept their identity and their order
    // under the new key.
    EXPECT_EQ(entriesOf(QStringLiteral("KUNDEN")), before);
    EXPECT_EQ(a().recordCount(), 3);
    // A key that is taken is refused, and the entries stay with the list.
    v().edit();
    v().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("B"));
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    EXPECT_THROW(m->VerteilerSpeichern(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    // The refused save leaves the list in edit with the new key, and cancel drops it before the
    // stored entries are checked.
    v().cancel();
    EXPECT_EQ(entriesOf(QStringLiteral("KUNDEN")), before);
    EXPECT_EQ(entriesOf(QStringLiteral("B")).size(), 1u);
}

TEST_F(VerteilerTest, EntriesMoveWithinTheirListOnly) {
    ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
    const auto order = [this] {
        std::vector<int> ids;
        for (const auto& [id, position] : entriesOf(QStringLiteral("A")))
            ids.push_back(id);
        return ids;
    };
    const std::vector<int> start = order();
    a().first();
    // The flag true moves an entry up and false moves it down. The first cannot go up; moved down,
    // it changes places with the second, so IDs 1, 2, 3 would read 2, 1, 3.
    EXPECT_FALSE(vx::core::MovePosition(a(), true, QStringLiteral("VerteilerIDa")));
    EXPECT_EQ(order(), start);
    EXPECT_TRUE(vx::core::MovePosition(a(), false, QStringLiteral("VerteilerIDa")));
    EXPECT_EQ(order(), (std::vector<int>{start[1], start[0], start[2]}));
    // The last entry stays put although list B has an entry in the same table, because the key
    // field named here bounds the move.
    a().last();
    EXPECT_FALSE(vx::core::MovePosition(a(), false, QStringLiteral("VerteilerIDa")));
}

}  // namespace
