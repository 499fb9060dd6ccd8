/*
 * Checks the schema catalogue against tables of expected values: the entries in order, totals over
 * the resolved layouts, the lookups by table, file and action, the choice of folder, and the names
 * of field kinds and types. The catalogue tests read the shared Catalogue::instance(), and
 * resolve() turns its layouts into definitions for a set of switches. One test runs the soundness
 * checks under every switch set, and the last one feeds resolve() a deliberately faulty layout to
 * show that those checks can fail. Adding a table means adjusting both the row list and the
 * totals.
 */
#include "core/schema/Catalogue.h"
#include "core/schema/FieldNames.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>

using namespace vx::core::schema;
using vx::db::FieldType;

namespace {

// One expected catalogue entry. The file is given as stored, so it may hold the %1 placeholder for
// the employee number, lack an extension or end in a lower-case .db.
struct Row {
    const char* file;
    Folder folder;
    int owner;
    const char* action;
};

// Every table file with its folder, owner and action. MwStSaetze, Verteiler, VerteilerAdressen and
// ProduktionsStufen are created where the data module opens them.
const Row kRows[] = {
    {"Benutzer.DB", Folder::Program, 1, "CreateTBenutzer"},
    {"Mandanten.DB", Folder::Program, 1, "CreateTMandanten"},
    {"MandantBanken.DB", Folder::Program, 1, "CreateTMandantBanken"},
    {"MandantNummern.DB", Folder::Program, 1, "CreateTMandantNummern"},
    {"EingabeListen.DB", Folder::Data, 2, "CreateTEingabeListen"},
    {"ExtraFelder.DB", Folder::Program, 2, "CreateTExtraFelder"},
    {"Sprachen.DB", Folder::Data, 2, "CreateTSprachen"},
    {"Anreden.DB", Folder::Data, 2, "CreateTAnreden"},
    {"Waehrungen.DB", Folder::Data, 2, "CreateTWaehrungen"},
    {"Zahlungsbedingungen.DB", Folder::Data, 2, "CreateTZahlungsbedingungen"},
    {"Lieferbedingungen.DB", Folder::Data, 2, "CreateTLieferbedingungen"},
    {"Laender.DB", Folder::Data, 2, "CreateTLaender"},
    {"MwStSaetze.DB", Folder::OwnVatClientElseData, 2, "CreateTMwStSaetze"},
    {"Textbausteine.DB", Folder::Data, 2, "CreateTTextbausteine"},
    {"SuchCode.DB", Folder::Article, 2, "CreateTSuchCode"},
    {"InventarSuchCode.DB", Folder::Address, 9, "CreateTSuchCode"},
    {"KnowledgeBaseSuchCode.DB", Folder::Program, 10, "CreateTSuchCode"},
    {"Projekte.DB", Folder::Client, 10, "CreateTProjekte"},
    {"Kostenstellen.DB", Folder::ZeitGlobalElseData, 14, "CreateTKostenstellen"},
    {"Warengruppen.DB", Folder::Article, 4, "CreateTWarengruppen"},
    {"Preiseinheiten.DB", Folder::Article, 4, "CreateTPreiseinheiten"},
    {"Adressen.DB", Folder::Address, 3, "CreateTAdressen"},
    {"Ansprechpartner.DB", Folder::Address, 3, "CreateTAnsprechpartner"},
    {"Zusatzadressen.DB", Folder::Address, 3, "CreateTZusatzadressen"},
    {"Bankverbindungen.DB", Folder::Address, 3, "CreateTBankverbindungen"},
    {"Rabatte.DB", Folder::Article, 3, "CreateTRabatte"},
    {"Stichworte.DB", Folder::AddressInfo, 3, "CreateTStichworte"},
    {"AdresseStichworte.DB", Folder::AddressInfo, 3, "CreateTAdresseStichworte"},
    {"AdresseInfos.db", Folder::AddressInfo, 3, "CreateTAdresseInfos"},
    {"AdressenIndex.DB", Folder::Address, 3, "CreateTAdressenIndex"},
    {"TelefonIndex.DB", Folder::Program, 3, "CreateTTelefonIndex"},
    {"User%1Mark.DB", Folder::Address, 3, "CreateTMark"},
    {"Verteiler.DB", Folder::Address, 3, "CreateTVerteiler"},
    {"VerteilerAdressen.DB", Folder::Address, 3, "CreateTVerteilerAdressen"},
    {"BelegVerteiler.DB", Folder::Client, 3, "CreateTBelegVerteiler"},
    {"BelegVerteilerPos", Folder::Client, 3, "CreateTBelegVerteilerPos"},
    {"BelegVerteilerPosM", Folder::Client, 3, "CreateTBelegVerteilerPosM"},
    {"Artikel.DB", Folder::Article, 4, "CreateTArtikel"},
    {"ArtikelSprachen.DB", Folder::Article, 4, "CreateTArtikelSprachen"},
    {"ArtikelWaehrungen.DB", Folder::Article, 4, "CreateTArtikelWaehrungen"},
    {"ArtikelCode.DB", Folder::Article, 4, "CreateTArtikelCode"},
    {"ArtikelCodeWerte.DB", Folder::Article, 4, "CreateTArtikelCodeWerte"},
    {"ArtikelGehoertZu.DB", Folder::Article, 4, "CreateTArtikelGehoertZu"},
    {"Baugruppen.DB", Folder::Article, 4, "CreateTBaugruppen"},
    {"ArtikelLose.DB", Folder::Article, 4, "CreateTArtikelLose"},
    {"ArtikelIndex.DB", Folder::Article, 4, "CreateTArtikelIndex"},
    {"ArtikelUmsatz.DB", Folder::Article, 4, "CreateTArtikelUmsatz"},
    {"Preisfindung.DB", Folder::Article, 4, "CreateTPreisfindung"},
    {"ArtikelLieferanten.DB", Folder::Article, 4, "CreateTArtikelLieferanten"},
    {"ArtikelNummer.DB", Folder::Article, 4, "CreateTArtkelNummer"},
    {"PreisRundung.DB", Folder::Program, 4, "CreateTPreisRundung"},
    {"Belege.DB", Folder::Client, 5, "CreateTBelege"},
    {"BelegPositionen.DB", Folder::Client, 5, "CreateTBelegPositionen"},
    {"BelegAdressen.DB", Folder::Client, 5, "CreateTBelegAdressen"},
    {"BelegZusatz.DB", Folder::Client, 6, "CreateTBelegZusatz"},
    {"Vorgaben.DB", Folder::Client, 6, "CreateTVorgaben"},
    {"BuchungsJournal.DB", Folder::Client, 5, "CreateTBuchungsJournal"},
    {"UebernahmeOffen.DB", Folder::Client, 5, "CreateTUebernahmeOffen"},
    {"OffenePosten.DB", Folder::Client, 8, "CreateTOffenePosten"},
    {"Zahlungen.DB", Folder::Client, 8, "CreateTZahlungen"},
    {"ZahlungBuchungen.DB", Folder::Client, 8, "CreateTZahlungBuchungen"},
    {"Mahnungen.DB", Folder::Client, 8, "CreateTMahnungen"},
    {"DebKtoPool.DB", Folder::Data, 8, "CreateTDebKtoPool"},
    {"Umsatz.DB", Folder::Client, 8, "CreateTUmsatz"},
    {"Kasse.DB", Folder::Client, 8, "CreateTKasse"},
    {"Formulare.DB", Folder::Data, 7, "CreateTFormulare"},
    {"FormularTBS.DB", Folder::Program, 7, "CreateTFormularTBS"},
    {"Druck.DB", Folder::Data, 7, "CreateTDruck"},
    {"DruckPositionen.DB", Folder::Data, 7, "CreateTDruckPositionen"},
    {"DruckJob.DB", Folder::Program, 7, "CreateTDruckJob"},
    {"Lager.DB", Folder::Article, 9, "CreateTLager"},
    {"LagerOrte.DB", Folder::Article, 9, "CreateTLagerOrte"},
    {"LagerArtikel.DB", Folder::Article, 9, "CreateTLagerArtikel"},
    {"LagerBuchung.DB", Folder::Article, 9, "CreateTLagerBuchung"},
    {"Inventar.DB", Folder::Address, 9, "CreateTInventar"},
    {"InventarIndex.DB", Folder::Address, 9, "CreateTInventarIndex"},
    {"InventarWerte.DB", Folder::Address, 9, "CreateTInventarWerte"},
    {"InventarArtikel.DB", Folder::Article, 9, "CreateTInventarArtikel"},
    {"Termine.DB", Folder::TermineGlobalElseClient, 10, "CreateTTermine"},
    {"TerminArten.DB", Folder::TermineGlobalElseClient, 10, "CreateTTerminArten"},
    {"Geburtstage.DB", Folder::Program, 10, "CreateTGeburtstage"},
    {"Aufgaben.DB", Folder::Program, 10, "CreateTAufgaben"},
    {"AufgabenBezug.DB", Folder::Program, 10, "CreateTAufgabenBezug"},
    {"VorgangTypen.DB", Folder::Client, 10, "CreateTVorgangTypen"},
    {"Vorgaenge.DB", Folder::Client, 10, "CreateTVorgaenge"},
    {"DateiAblage.DB", Folder::Program, 10, "CreateTDateiAblage"},
    {"DateiLink.DB", Folder::Program, 10, "CreateTDateiLink"},
    {"DateiGruppen.DB", Folder::Program, 10, "CreateTDateiGruppen"},
    {"KnowledgeBase.DB", Folder::Program, 10, "CreateTKnowledgeBase"},
    {"KnowledgeBaseIndex.DB", Folder::Program, 10, "CreateTKBIndex"},
    {"Zeiterfassung.DB", Folder::ZeitGlobalElseClient, 12, "CreateTZeiterfassung"},
    {"Arbeitszeiten.DB", Folder::Program, 12, "CreateTArbeitszeiten"},
    {"BenutzerAZ.DB", Folder::Program, 12, "CreateTBenutzerAZ"},
    {"AZZuschlag.DB", Folder::Program, 12, "CreateTAZZuschlag"},
    {"AZZeiten.DB", Folder::Program, 12, "CreateTAZZeiten"},
    {"AZGrenzen.DB", Folder::Program, 12, "CreateTAZGrenzen"},
    {"AZMeldeCode.DB", Folder::Program, 12, "CreateTAZMeldeCode"},
    {"AZRundung.DB", Folder::Program, 12, "CreateTAZRundung"},
    {"Versand.DB", Folder::Client, 13, "CreateTVersand"},
    {"DPDMandanten.DB", Folder::ProgramDPD, 13, "CreateTDPDMandanten"},
    {"DPDCountry.DB", Folder::ProgramDPD, 13, "CreateTDPDCountry"},
    {"DPDRoutes.DB", Folder::DPDImportElseDPD, 13, "CreateTDPDRoutes"},
    {"DPDService.DB", Folder::ProgramDPD, 13, "CreateTDPDService"},
    {"DPDDepots.DB", Folder::ProgramDPD, 13, "CreateTDPDDepots"},
    {"DPDPakete.DB", Folder::ProgramDPD, 13, "CreateTDPDPakete"},
    {"DPDExpressPlz.DB", Folder::ProgramDPD, 13, "CreateTDPD830PLZ"},
    {"UPSPakete.DB", Folder::ProgramUPS, 13, "CreateTUPSPakete"},
    {"Kuvertix.DB", Folder::Program, 13, "CreateTKuvertix"},
    {"ImportAuftraege.DB", Folder::Client, 13, "CreateTAuftragImport"},
    {"ImportPositionen.DB", Folder::Client, 13, "CreateTAuftragPositonen"},
    {"Kategorien.DB", Folder::Article, 13, "CreateTKategorien"},
    {"ArtikelKategorien.DB", Folder::Article, 13, "CreateTArtikelKategorien"},
    {"ShopExport.DB", Folder::Article, 13, "CreateTShopExport"},
    {"Auftraege.DB", Folder::Client, 14, "CreateTAuftraege"},
    {"AuftragsTypen.DB", Folder::Client, 14, "CreateTAuftragsTypen"},
    {"Masse.DB", Folder::Client, 14, "CreateTMasse"},
    {"AdresseMasse.DB", Folder::Address, 14, "CreateTAdresseMasse"},
    {"AuftragMaterial.DB", Folder::Client, 14, "CreateTAuftragMaterial"},
    {"Arbeit.DB", Folder::Client, 14, "CreateTArbeit"},
    {"Material.DB", Folder::Client, 14, "CreateTMaterial"},
    {"Fremdleistung.DB", Folder::Client, 14, "CreateTFremdleistung"},
    {"KostAvg.DB", Folder::ZeitGlobalElseData, 14, "CreateTArbeitsvorgaenge"},
    {"Vorkalkulation.DB", Folder::Client, 14, "CreateTVorkalkulation"},
    {"PProduktion.DB", Folder::Client, 14, "CreateTPProduktion"},
    {"PMaterial.DB", Folder::Client, 14, "CreateTPMaterial"},
    {"PFremdleistung.DB", Folder::Client, 14, "CreateTPFremdleistung"},
    {"Aufschlag.DB", Folder::Client, 14, "CreateTAufschlag"},
    {"Leistungen.DB", Folder::ZeitGlobalElseData, 14, "CreateTLeistungen"},
    {"KalkVorgabe.DB", Folder::Client, 14, "CreateTKalkVorgabe"},
    {"KalkVorgabePos.DB", Folder::Client, 14, "CreateTKalkVorgabePos"},
    {"ZeitMaterial.DB", Folder::ZeitGlobalElseClient, 14, "CreateTZeitMaterial"},
    {"ProduktionsStufen.DB", Folder::ZeitGlobalElseData, 14, "CreateTProduktionsStufen"},
    {"AufKalkVorgabe.DB", Folder::Client, 14, "CreateTAufKalkVorgaben"},
    {"AufKalkVorstufe.DB", Folder::Client, 14, "CreateTAufKalkVorstufe"},
    {"AufKalkAuflage.DB", Folder::Client, 14, "CreateTAufKalkAuflage"},
};

// The lowest seven bits set, one per switch. Counting from 0 to this value therefore visits all
// 128 combinations, and a further switch would need a larger value here.
constexpr SwitchSet kAllSwitches = 127;

// Looks up a table that the calling test takes for granted. A missing table throws, which fails
// that test with the table's name instead of going on with a null pointer.
const CatalogueEntry& entry(const char* table) {
    const CatalogueEntry* e = Catalogue::instance().byTable(QString::fromUtf8(table));
    if (!e)
        throw std::runtime_error(std::string("no table ") + table);
    return *e;
}

}  // namespace

TEST(Catalogue, RowsAreTheTableFilesInOrder) {
    const auto& entries = Catalogue::instance().entries();
    // The sizes have to agree before the loop, because it indexes kRows with positions of the
    // catalogue; ASSERT leaves the test where EXPECT would read past the shorter list.
    ASSERT_EQ(entries.size(), std::size(kRows));
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        const Row& r = kRows[i];
        // File and action are compared letter for letter, including case, although the lookups
        // ignore case. An entry at the wrong place fails here as well, since rows are paired by
        // position and not by name.
        EXPECT_STREQ(e.file, r.file) << i;
        EXPECT_EQ(e.folder, r.folder) << r.file;
        EXPECT_EQ(e.owner, r.owner) << r.file;
        EXPECT_STREQ(e.action(), r.action) << r.file;
        // SearchCodeVariant must not remain in an entry: the three search-code files each carry a
        // real folder, namely Article, Address and Program.
        EXPECT_NE(e.folder, Folder::SearchCodeVariant) << r.file;
    }
}

// The totals of the schema as a whole; the secondary indexes are counted as defined, and once more
// resolved with every switch on but MultiLager (the one set under which every conditional index
// exists).
TEST(Catalogue, CountsOfTheWholeSchema) {
    const Catalogue& c = Catalogue::instance();
    // There are two more entries than layouts because SuchCode.DB, InventarSuchCode.DB and
    // KnowledgeBaseSuchCode.DB share the layout of CreateTSuchCode: 135 files, 133 layouts.
    EXPECT_EQ(c.layouts().size(), 133u);
    EXPECT_EQ(c.entries().size(), 135u);

    int fields = 0, defined = 0, resolved = 0, required = 0, autoInc = 0;
    std::map<FieldType, int> byType;
    for (const LayoutSpec* layout : c.layouts()) {
        // MultiLager is left out because it suppresses an index: LagerOrtIdx of Artikel exists
        // with Lager on and MultiLager off. Under the full set the resolved count would fall below
        // the defined one.
        const auto def = resolve(*layout, kAllSwitches & ~MultiLager);
        fields += int(def.fields.size());
        defined += int(layout->indexes.size());
        resolved += int(def.indexes.size());
        for (const auto& f : def.fields) {
            ++byType[f.type];
            // Both lines add a bool, so a match counts as 1 and anything else as 0.
            required += f.required;
            autoInc += f.type == FieldType::AutoInc;
        }
    }
    EXPECT_EQ(fields, 3132 + 2);  // the layouts, the employees' password hash, the counted letters
    // Defined and resolved have to be equal: a lower resolved count would mean that a condition
    // drops an index even under this set of switches.
    EXPECT_EQ(defined, 268);
    EXPECT_EQ(resolved, 268);
    EXPECT_EQ(required, 16);
    EXPECT_EQ(autoInc, 47);
    // The counts add up to the 3134 fields checked above: 834 + 745 + 586 + 409 + 239 + 196 + 58 +
    // 47 + 14 + 6. A new field therefore changes the total and the count of its type. The maps are
    // compared whole, so a type without an entry here, such as Blob or Word, fails the test as
    // soon as one layout uses it.
    const std::map<FieldType, int> expected = {
        {FieldType::String, 833 + 1}, {FieldType::Smallint, 745}, {FieldType::Integer, 586},
        {FieldType::Float, 409},      {FieldType::Date, 239},     {FieldType::Boolean, 195 + 1},
        {FieldType::Memo, 58},        {FieldType::AutoInc, 47},   {FieldType::DateTime, 14},
        {FieldType::Time, 6},
    };
    EXPECT_EQ(byType, expected);
}

// What the store relies on, for every layout under every combination of the switches.
TEST(Catalogue, EveryLayoutResolvesSoundlyUnderEverySwitchSet) {
    for (const LayoutSpec* layout : Catalogue::instance().layouts()) {
        // The upper bound is included, so 133 layouts times 128 switch sets give 17024
        // definitions. The checks inside use ASSERT, which ends the test at the first failure;
        // otherwise one bad field would be reported up to 128 times.
        for (SwitchSet s = 0; s <= kAllSwitches; ++s) {
            const auto def = resolve(*layout, s);
            // This check has to come first: the index loop below dereferences def.field(name),
            // which relies on the indexes naming fields that exist.
            ASSERT_TRUE(def.problems().isEmpty()) << layout->name << " switches " << s << ": "
                                                  << qPrintable(def.problems().join("; "));
            // The primary key is made of the leading fields, in table order.
            for (int i = 0; i < def.primaryKey.size(); ++i)
                ASSERT_EQ(def.primaryKey[i], def.fields[size_t(i)].name) << layout->name;
            // Starts at 1 because a counting field is allowed as the first field and nowhere else.
            // For a table with a single field the loop does nothing.
            for (size_t i = 1; i < def.fields.size(); ++i)
                ASSERT_NE(def.fields[i].type, FieldType::AutoInc) << layout->name;
            // Sizes follow the type: a memo may have 0 to 250, and types other than String and
            // Memo must have 0. The size of a String is not checked in this loop.
            for (const auto& f : def.fields) {
                if (f.type == FieldType::Memo) {
                    ASSERT_TRUE(f.size >= 0 && f.size <= 250)
                        << layout->name << "." << qPrintable(f.name);
                } else if (f.type != FieldType::String) {
                    ASSERT_EQ(f.size, 0) << layout->name << "." << qPrintable(f.name);
                }
            }
            // Index fields are spelled as the fields are; the one known slip works because names
            // compare without case.
            for (const auto& ix : def.indexes) {
                for (const QString& name : ix.fields) {
                    // Both names are tested, so the exception covers this one field in this one
                    // index; the same spelling in another index still fails.
                    if (name == "FibuStatus" && ix.name == "VerbStatusIdx")
                        continue;
                    // The lookup ignores case, so it finds the field even if the index spells it
                    // differently. Comparing the found field's own name with the one searched for
                    // is what brings out a difference in spelling.
                    ASSERT_EQ(def.field(name)->name, name)
                        << layout->name << "." << qPrintable(ix.name);
                }
            }
        }
    }
}

// Actions are the key for finding a layout, and byAction() ignores case. Two actions that differ
// just in case would therefore clash, which is why they are lowered before they go into the set.
TEST(Catalogue, ActionsAreUniquePerLayoutAndFoundWithoutCase) {
    const Catalogue& c = Catalogue::instance();
    QSet<QString> actions;
    for (const LayoutSpec* layout : c.layouts()) {
        const QString a = QString::fromUtf8(layout->action).toLower();
        EXPECT_FALSE(actions.contains(a)) << layout->action;
        actions.insert(a);
        // Searching in upper case proves that case is ignored. The layout is compared by address,
        // so the entry found must refer to the very same layout object and not to an equal one.
        EXPECT_EQ(c.byAction(QString::fromUtf8(layout->action).toUpper())->layout, layout);
    }
    EXPECT_EQ(actions.size(), 133);
    EXPECT_EQ(c.byAction(u"CreateTNichtDa"), nullptr);
    // Action and file need not resemble each other: this action belongs to KostAvg.DB, so a file
    // name cannot be derived from its action. For the action shared by three files, the next check
    // fixes that the entry for SuchCode.DB is returned.
    EXPECT_STREQ(c.byAction(u"createtarbeitsvorgaenge")->file, "KostAvg.DB");
    EXPECT_STREQ(c.byAction(u"CreateTSuchCode")->file, "SuchCode.DB");
}

TEST(Catalogue, TablesAreFoundByNameOrFileWithoutCase) {
    struct Case {
        const char* query;
        const char* file;  // nullptr: not found
    };
    // The cases cover case differences, names with and without extension, and files stored without
    // one, which are still found when .DB is added. The employee table is found as Mark or with
    // any of the tried numbers, as in User7Mark and user12mark.DB, but not as UserMark, where the
    // number is absent. Adresse finds nothing although longer names begin with it, so a prefix is
    // not enough.
    const Case cases[] = {
        {"Adressen", "Adressen.DB"},
        {"adressen.db", "Adressen.DB"},
        {"AdresseInfos.DB", "AdresseInfos.db"},
        {"BelegVerteilerPos", "BelegVerteilerPos"},
        {"BelegVerteilerPos.DB", "BelegVerteilerPos"},
        {"BelegVerteilerPosM.db", "BelegVerteilerPosM"},
        {"InventarSuchCode", "InventarSuchCode.DB"},
        {"KnowledgeBaseSuchCode.DB", "KnowledgeBaseSuchCode.DB"},
        {"SuchCode", "SuchCode.DB"},
        {"User7Mark", "User%1Mark.DB"},
        {"user12mark.DB", "User%1Mark.DB"},
        {"Mark", "User%1Mark.DB"},
        {"UserMark", nullptr},
        {"Adresse", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const CatalogueEntry* e = Catalogue::instance().byTable(QString::fromUtf8(c.query));
        // A null file marks a query that must fail. It is dealt with before the ASSERT below,
        // which demands an entry and protects the access to e->file.
        if (!c.file) {
            EXPECT_EQ(e, nullptr) << c.query;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.query;
        EXPECT_STREQ(e->file, c.file) << c.query;
    }
}

TEST(Catalogue, SearchCodeSelectorChoosesTheFileAndResets) {
    struct Case {
        int selector;
        const char* file;
        Folder folder;
    };
    // 1 and 2 select the special files. The other values tried, 0, 3 and -1, fall back to the
    // article search codes, so a value outside the known ones is not an error.
    const Case cases[] = {
        {1, "KnowledgeBaseSuchCode.DB", Folder::Program},
        {2, "InventarSuchCode.DB", Folder::Address},
        {0, "SuchCode.DB", Folder::Article},
        {3, "SuchCode.DB", Folder::Article},
        {-1, "SuchCode.DB", Folder::Article},
    };
    for (const Case& c : cases) {
        // searchCodeEntry() takes the selector by reference and sets it to 0. The copy gives it
        // something to change, while c.selector keeps the original value for the messages.
        int selector = c.selector;
        const CatalogueEntry& e = Catalogue::instance().searchCodeEntry(selector);
        EXPECT_STREQ(e.file, c.file) << c.selector;
        EXPECT_EQ(e.folder, c.folder) << c.selector;
        EXPECT_EQ(selector, 0) << c.selector;
        // The three files share one layout, so the definition must take its name from the file.
        // Cutting the last three characters turns InventarSuchCode.DB into InventarSuchCode.
        EXPECT_EQ(e.definition(0).name, QString::fromUtf8(c.file).chopped(3));
    }
    // The selector works for one call: the first call uses up the 1 and leaves 0, so the second
    // call with the same variable gets SuchCode.DB. A caller that wants the special file again has
    // to set the selector anew.
    int selector = 1;
    Catalogue::instance().searchCodeEntry(selector);
    EXPECT_STREQ(Catalogue::instance().searchCodeEntry(selector).file, "SuchCode.DB");
}

// The stored file name User%1Mark.DB is a pattern. File name, table name and definition name all
// have to insert the same employee number, 7 here, or the table would be created under one name
// and opened under another.
TEST(Catalogue, MarkTableIsNamedAfterTheEmployee) {
    const CatalogueEntry& mark = entry("Mark");
    EXPECT_TRUE(mark.perEmployee());
    EXPECT_FALSE(entry("Adressen").perEmployee());
    EXPECT_EQ(mark.fileName(7), "User7Mark.DB");
    EXPECT_EQ(mark.tableName(7), "User7Mark");
    EXPECT_EQ(mark.definition(0, 7).name, "User7Mark");
    EXPECT_EQ(mark.folder, Folder::Address);
    EXPECT_STREQ(mark.action(), "CreateTMark");
    // The table name drops an extension where there is one, in either case: AdresseInfos.db loses
    // .db, while BelegVerteilerPos has none and must stay whole.
    EXPECT_EQ(entry("BelegVerteilerPos").tableName(), "BelegVerteilerPos");
    EXPECT_EQ(entry("AdresseInfos").tableName(), "AdresseInfos");
}

TEST(Catalogue, FolderOfEachClassFollowsSwitchesAndSettings) {
    // Each base folder gets a different path, so a result shows which one was chosen. The client
    // folder ends in 3, and the last three end in letters that occur nowhere else.
    TableFolders f;
    f.program = "/p";
    f.data = "/p/Daten";
    f.client = "/p/Daten/3";
    f.address = "/p/Daten/A";
    f.addressInfo = "/p/Daten/I";
    f.article = "/p/Daten/R";
    struct Case {
        Folder folder;
        SwitchSet switches;
        QString dpdImport;
        bool ownVat;
        QString expected;
    };
    // The conditional folders are tried with their own switch and with the other one:
    // TermineGlobal must not move time-recording tables, nor ZeitGlobal the appointment tables.
    // The VAT folder depends on the ownVat setting alone, so even the full switch set leaves it in
    // the data folder. An empty import path means the DPD folder below the program folder; a path
    // that is set is used as it stands.
    const Case cases[] = {
        {Folder::Program, 0, {}, false, "/p"},
        {Folder::Data, 0, {}, false, "/p/Daten"},
        {Folder::Client, 0, {}, false, "/p/Daten/3"},
        {Folder::Address, 0, {}, false, "/p/Daten/A"},
        {Folder::AddressInfo, 0, {}, false, "/p/Daten/I"},
        {Folder::Article, 0, {}, false, "/p/Daten/R"},
        {Folder::ProgramDPD, 0, {}, false, "/p/DPD"},
        {Folder::ProgramUPS, 0, {}, false, "/p/UPS"},
        {Folder::DPDImportElseDPD, 0, {}, false, "/p/DPD"},
        {Folder::DPDImportElseDPD, 0, "/import/routes", false, "/import/routes"},
        {Folder::ZeitGlobalElseData, 0, {}, false, "/p/Daten"},
        {Folder::ZeitGlobalElseData, ZeitGlobal, {}, false, "/p"},
        {Folder::ZeitGlobalElseClient, TermineGlobal, {}, false, "/p/Daten/3"},
        {Folder::ZeitGlobalElseClient, ZeitGlobal, {}, false, "/p"},
        {Folder::TermineGlobalElseClient, ZeitGlobal, {}, false, "/p/Daten/3"},
        {Folder::TermineGlobalElseClient, TermineGlobal, {}, false, "/p"},
        {Folder::OwnVatClientElseData, kAllSwitches, {}, false, "/p/Daten"},
        {Folder::OwnVatClientElseData, 0, {}, true, "/p/Daten/3"},
    };
    for (const Case& c : cases) {
        // The same object serves all cases, so both settings are written before each call;
        // otherwise an import path or the VAT flag would carry over from the case before.
        f.dpdImport = c.dpdImport;
        f.ownVatRates = c.ownVat;
        EXPECT_EQ(folderPath(c.folder, c.switches, f), c.expected)
            << int(c.folder) << " " << c.switches;
    }
}

TEST(FieldNames, KindAndTypeNames) {
    // 0 to 4 are the known kinds. 5 and -1 test the values just beyond either end, which give a
    // name and not an error.
    const std::pair<int, const char*> kinds[] = {
        {0, "Data"},      {1, "Calculated"}, {2, "Lookup"},     {3, "InternalCalc"},
        {4, "Aggregate"}, {5, "unbekannt"},  {-1, "unbekannt"},
    };
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(FieldKindName(kind), name) << kind;
    // The numbers 2 and 4 have the same name, so a name cannot be turned back into its number.
    // Gaps in the range, such as 12 and 13, and 17 beyond its end give Unbekannt with a capital
    // letter, unlike the field kinds.
    const std::pair<int, const char*> types[] = {
        {0, "Unbekannt"}, {1, "String"},    {2, "Smallint"},   {3, "Integer"},    {4, "Smallint"},
        {5, "Boolean"},   {6, "Float"},     {7, "Currency"},   {8, "BCD"},        {9, "Date"},
        {10, "Time"},     {11, "DateTime"}, {12, "Unbekannt"}, {13, "Unbekannt"}, {14, "AutoInc"},
        {15, "Blob"},     {16, "Memo"},     {17, "Unbekannt"},
    };
    for (const auto& [type, name] : types)
        EXPECT_EQ(FieldTypeName(type), name) << type;
    // Takes the way the layouts use: the type becomes a number through fieldTypeNumber() and the
    // number becomes a name. Word comes out as Smallint, the name that both 2 and 4 carry, so this
    // check does not settle which of the two numbers it has.
    const std::pair<FieldType, const char*> layoutTypes[] = {
        {FieldType::String, "String"},     {FieldType::Smallint, "Smallint"},
        {FieldType::Integer, "Integer"},   {FieldType::AutoInc, "AutoInc"},
        {FieldType::Boolean, "Boolean"},   {FieldType::Float, "Float"},
        {FieldType::Date, "Date"},         {FieldType::Time, "Time"},
        {FieldType::DateTime, "DateTime"}, {FieldType::Memo, "Memo"},
        {FieldType::Word, "Smallint"},     {FieldType::Blob, "Blob"},
    };
    for (const auto& [type, name] : layoutTypes)
        EXPECT_EQ(FieldTypeName(fieldTypeNumber(type)), name) << name;
}

// The soundness check above would catch a layout whose index names a field it lacks.
TEST(Catalogue, SoundnessCheckCatchesAnIndexOnAMissingField) {
    // The arrays must be static: the constexpr layout below holds references to them, and a
    // constant expression may refer only to objects with static storage duration.
    static constexpr FieldSpec fields[] = {{"IDa", FieldType::String, 5},
                                           {"Name", FieldType::String, 20}};
    // Ort and Lager are both missing from the fields. NameIdx exists without a condition, whereas
    // LagerIdx exists only when the Lager switch is on.
    static constexpr IndexSpec indexes[] = {{"NameIdx", "Name;Ort"},
                                            {"LagerIdx", "Lager", "", false, {Lager, 0}}};
    constexpr LayoutSpec broken{"Kaputt", "Kaputt.DB", "CreateTKaputt", Folder::Data, 2,
                                fields,   false,       "IDa",           indexes};
    // With no switch on, LagerIdx drops out before the check, so just the missing Ort is reported.
    // With Lager on, its index is resolved too and the count rises to 2. This is why the soundness
    // test has to go through the switch sets: a fault in a conditional index is hidden while its
    // switch is off.
    const QStringList problems = resolve(broken, 0).problems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains("Ort")) << qPrintable(problems.first());
    EXPECT_EQ(resolve(broken, Lager).problems().size(), 2);
}
