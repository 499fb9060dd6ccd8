#include "calendar/links/RecordLinks.h"
#include "core/datamodule/DatenModulFlags.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/search/ScanResult.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::calendar::DatensatzKontext;
using vx::calendar::RecordLinks;
using vx::core::RecordContext;
using vx::db::Table;
using vx::ui::MessageKind;

class RecordLinksTest : public vx::test::ClientFixture {
protected:
    RecordLinksTest() : links(*dm) {}

    void refresh(Table& t) {
        t.refresh();
        t.first();
    }
    // An address, an article and a contact person, each current in both of its cursors.
    void addBasics() {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 4711},
                                            {"Name1", "Rosen KG"},
                                            {"Strasse", "Weg 1"},
                                            {"Plz", "80331"},
                                            {"Ort", "München"}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "AB1"}, {"Bezeichnung", "Schraube"}});
        vx::test::addPlain(
            *dm->TAnsprechpartner,
            {{"ID", 7}, {"AdresseID", 4711}, {"Name", "Frau Rose"}, {"Aktiv", true}});
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TArtikel, dm->TArtikelLink,
                         dm->TAnsprechpartner, dm->TAnsLink})
            refresh(*t);
    }
    RecordContext linkOf(int kind) {
        EXPECT_TRUE(links.SetDatensatzKontext(kind, false)) << kind;
        return links.kontext().link();
    }

    RecordLinks links;
};

// A record taken from a lookup cursor is linked as the record of the main cursor, so both find
// the same files.
TEST_F(RecordLinksTest, LookupKindsLinkAsTheirMainKind) {
    addBasics();
    const struct { int lookup, main; } cases[] = {{49, 10}, {94, 20}, {200, 11}};
    for (const auto& c : cases) {
        const RecordContext viaLookup = linkOf(c.lookup);
        EXPECT_EQ(viaLookup.kind, c.main);
        EXPECT_EQ(viaLookup, linkOf(c.main)) << c.lookup;
    }
    EXPECT_EQ(linkOf(10).linkId, 4711);
    EXPECT_EQ(linkOf(20).linkIda, "AB1");
    EXPECT_EQ(linkOf(20).linkId, -1);
    EXPECT_EQ(links.kontext().KontextText, "ARTIKEL Nr. AB1 Schraube");
    EXPECT_EQ(linkOf(11).linkId, 7);
    EXPECT_EQ(links.kontext().KontextText, "ANSPRECHPARTNER  Frau Rose zu ADRESSE Nr. 4711");
    EXPECT_EQ(linkOf(10).mandantId, dm->Mandant.ID);
    EXPECT_EQ(links.kontext().KontextText, "ADRESSE Nr. 4711 - Rosen KG, 80331 München");
    EXPECT_EQ(links.kontext().KontextNomen, "die Adresse");
}

// With the check flag an article being inserted or edited is refused with the caller's
// prefix; an address counts as unsaved only while inserted; an empty table has no record.
TEST_F(RecordLinksTest, TheCheckFlagRefusesUnsavedAndMissingRecords) {
    addBasics();
    dm->TArtikel->append();
    dialogs.expect(MessageKind::Error, "Datei-Ablage: Speichern Sie zuerst den Artikel!");
    EXPECT_FALSE(links.SetDatensatzKontext(20, false, "Datei-Ablage", true));
    EXPECT_TRUE(links.kontext().Ungespeichert);
    dm->TArtikel->cancel();
    dm->TArtikel->edit();
    dialogs.expect(MessageKind::Error, "Datei-Ablage: Speichern Sie zuerst den Artikel!");
    EXPECT_FALSE(links.SetDatensatzKontext(20, false, "Datei-Ablage", true));
    dm->TArtikel->cancel();

    dm->TAdressen->edit();
    EXPECT_TRUE(links.SetDatensatzKontext(10, false, "Datei-Ablage", true));
    EXPECT_FALSE(links.kontext().Ungespeichert);
    dm->TAdressen->cancel();
    // Without the check flag the caller only gets the flags.
    dm->TAdressen->append();
    EXPECT_TRUE(links.SetDatensatzKontext(10, false, "Datei-Ablage", false));
    EXPECT_TRUE(links.kontext().Ungespeichert);
    dm->TAdressen->cancel();

    dialogs.expect(MessageKind::Error, "Aufgaben: Kein Datensatz zur Verknüpfung vorhanden!");
    EXPECT_FALSE(links.SetDatensatzKontext(54, false, "Aufgaben", true));
    EXPECT_TRUE(links.kontext().OhneSchluessel);
}

// A contract's caption starts with "Vertrag: " and the name of its group; the document is
// keyed by group and number.
TEST_F(RecordLinksTest, ADocumentIsKeyedByGroupAndNumber) {
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", -2}, {"ID", 12}, {"Zeile2", "Rosen KG"}, {"Zeile6", "München"}});
    refresh(*dm->TBelege);
    const RecordContext c = linkOf(30);
    EXPECT_EQ(c.linkGruppeId, -2);
    EXPECT_EQ(c.linkId, 12);
    EXPECT_EQ(links.kontext().KontextText, "Vertrag: AUFTRAG Nr. 12 / Rosen KG, München");
}

// Kind-wide contexts: the markers of all records, the capitals caption, and none for a kind
// without a kind-wide store.
TEST_F(RecordLinksTest, KindWideContextsMarkAllRecords) {
    ASSERT_TRUE(links.SetDatensatzKontext(-10000, true));
    const DatensatzKontext& k = links.kontext();
    EXPECT_EQ(k.link(), (RecordContext{0, -10000, -10000, ").(", -1, -1}));
    EXPECT_EQ(k.KontextText, "VELMARIX");
    EXPECT_TRUE(k.Allgemein);
    ASSERT_TRUE(links.SetDatensatzKontext(30, true));
    EXPECT_EQ(k.link(), (RecordContext{dm->Mandant.ID, 30, -10000, "X", -10000, -1}));
    ASSERT_TRUE(links.SetDatensatzKontext(94, true));
    EXPECT_EQ(k.link(), (RecordContext{dm->Mandant.ID, 20, -1, ").(", -1, -1}));
    EXPECT_EQ(k.KontextText, "ARTIKEL");
    EXPECT_FALSE(links.SetDatensatzKontext(31, true));
    EXPECT_FALSE(links.SetDatensatzKontext(31, false));
}

// A theme kind reads the cursor its module registered; while none is registered it is not
// supported, without a message.
TEST_F(RecordLinksTest, ThemeKindsNeedTheirModule) {
    EXPECT_FALSE(links.SetDatensatzKontext(9, false, "Datei-Ablage", true));
    // Any cursor with the fields of an appointment stands in for the module's.
    vx::test::addPlain(*dm->TAufgaben,
                       {{"ID", 5}, {"Art", 2}, {"Beschreibung", "Rückruf\r\nbitte"}});
    refresh(*dm->TAufgaben);
    links.setThemeSource(100, [this] { return dm->TAufgaben; });
    ASSERT_TRUE(links.SetDatensatzKontext(100, false));
    EXPECT_EQ(links.kontext().link().linkId, 5);
    EXPECT_EQ(links.kontext().KontextNomen, "den Vorgang");
    links.setThemeSource(100, [] { return nullptr; });
    EXPECT_FALSE(links.SetDatensatzKontext(100, false));
    // The task itself: the word of its kind and its text on one line.
    ASSERT_TRUE(links.SetDatensatzKontext(4, false));
    EXPECT_EQ(links.kontext().KontextText, "EREIGNIS ID 5 - Rückruf bitte");
    EXPECT_EQ(links.kontext().KontextNomen, "das Ereignis");
}

TEST_F(RecordLinksTest, KindNamesAndTheirPlurals) {
    const struct {
        int kind;
        bool plural;
        const char* name;
    } cases[] = {{7, true, "Arbeitszeiten"},
                 {8, true, "Mitarbeiter (LookUp)"},
                 {40, true, "Offene Posten"},
                 {68, true, "Produktionsstufe"},
                 {200, true, "- unbekannt - (200)"},
                 {10, false, "Adresse"},
                 {69, false, "(FreeTable nicht zugewiesen)"}};
    for (const auto& c : cases)
        EXPECT_EQ(vx::calendar::DatensatzArtName(c.kind, c.plural), c.name) << c.kind;
    links.ports().freeTableName = [] { return QStringLiteral("Kunden"); };
    EXPECT_EQ(vx::calendar::DatensatzArtName(69, true), "Kundenen");
}

// Stored links described: the client of another client in front, the kind-wide markers as
// "all" of the kind, the system store by the program's name, and each kind's key.
TEST_F(RecordLinksTest, LinkTextsDescribeStoredLinks) {
    const int active = dm->Mandant.ID;
    const struct {
        RecordContext link;
        const char* text;
    } cases[] = {
        {{active, 10, 5, ").(", -1, -1}, "Adressen allgemein"},
        {{0, -10000, -10000, ").(", -1, -1}, "VELMARIX allgemein"},
        {{active + 2, 10, 4711, "X", -1, -1}, ""},  // filled below
        {{active, 20, -1, "AB1", -1, -1}, "Artikel AB1"},
        {{active, 11, 7, "X", -1, -1}, "Ansprechpartner ID 7"},
        {{active, 30, 12, "X", -2, -1}, "Auftrag Nr. 12"},
        {{active, 31, -1, "X", 4, 9}, "Leistung zu Adresse"},
        {{active, 31, 12, "X", 4, 9}, "Position zu Rechnung Nr. 12"},
        {{active, 40, 3, "V", -1, -1}, "Verbindlichkeit Nr. 3"},
        {{active, 40, 3, "O", -1, -1}, "Offener Posten Nr. 3"},
        {{active, 110, 4, "PC", -1, -1}, "Inventar PC-004"},
        {{active, 54, 2, "X", -1, -1}, "Projekt Nr. 2"},
    };
    for (const auto& c : cases) {
        const QString expected =
            *c.text ? QString::fromUtf8(c.text)
                    : QStringLiteral("Mandant %1 Adresse Nr. 4711").arg(active + 2);
        EXPECT_EQ(links.LinkText(c.link), expected) << c.text;
    }
    // The task lists name an address by its text, indented on request.
    addBasics();
    EXPECT_EQ(links.LinkAnzeigeText(RecordContext{active, 10, 4711, "X", -1, -1}, true),
              "  Rosen KG,  Weg 1,  80331 München");
    EXPECT_EQ(links.LinkAnzeigeText(RecordContext{active, 11, 7, "X", -1, -1}, false),
              "AP Frau Rose");
    EXPECT_EQ(links.LinkAnzeigeText(RecordContext{active, 20, -1, "AB1", -1, -1}, false),
              "Artikel AB1");
}

// The remembered record of the list on screen, with the list's state, said in a message.
TEST_F(RecordLinksTest, TheRememberedRecordIsTheListsCurrentOne) {
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 10}, {"ID", 12}});
    refresh(*dm->TBelege);
    links.ports().listState = [](int kind) {
        return vx::calendar::ListState{kind == 30 ? 2 : 0, 3, 1};
    };
    vx::shell::rememberedRecord() = {};
    const vx::core::ActiveListScope list(30);
    dialogs.expect(MessageKind::Information, "Aktueller Beleg gemerkt!");
    links.DatensatzMerken();
    const vx::shell::RememberedRecord& r = vx::shell::rememberedRecord();
    EXPECT_EQ(r.Kind, 30);
    EXPECT_EQ(r.Number, 12);
    EXPECT_EQ(r.KeyText, "A");
    EXPECT_EQ(r.ListIndex, 2);
    EXPECT_EQ(r.ListFilter, 3);
    EXPECT_EQ(r.ListPage, 1);
    vx::shell::rememberedRecord() = {};
}

}  // namespace
