/*
 * Builds databases in the table layouts of an older program version by taking the current
 * catalogue layout and undoing the changes listed below. build drives it: it fills the program
 * store, then walks the client list, looks up where a client's tables lie and lets the fill
 * helpers create them there with a few rows. The version decides which fields exist, so inserts
 * that touch changed fields branch on it. Folders shared by clients are filled once, and the
 * optional pass for the remaining catalogue tables comes last because it skips tables that are
 * already there.
 */
#include "updater/tests/LegacyDb.h"

#include "updater/UpdaterSql.h"

#include "core/datamodule/MandantFolders.h"
#include "core/schema/Catalogue.h"
#include "core/settings/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <set>

namespace vx::updater::test {

namespace {

using core::schema::Catalogue;

// What later steps add to a layout, taken back for a database older than the step.
struct LayoutDelta {
    // A step counts as done at its own version: a database at 20515 has the 20515 fields, one at
    // 20514 does not.
    int addedIn;  // the version whose step brought it
    const char* table;
    // Split at ';' and compared as whole names, ignoring case, so MwSt1 does not also take
    // MwStSatzID1. A name that matches no field has no effect and raises no error.
    const char* fields;  // "A;B;C"; nullptr: only the index
    const char* index;
};

// Entries for one table add up. Artikel at 20532 loses the fields of 20533 and 20534 but keeps
// ShopIdx; at 20530 it loses that index too. A step that extends a table needs an entry here, or
// databases built for older versions would already contain its result.
constexpr LayoutDelta kDeltas[] = {
    {20507, "OffenePosten", nullptr, "FaelligkeitIdx"},
    {20515, "OffenePosten",
     "MwStSatzID1;MwStSatzID2;MwStSatzID3;MwStSatzID4;MwStSatzID5;Netto1;Netto2;Netto3;Netto4;"
     "Netto5;MwSt1;MwSt2;MwSt3;MwSt4;MwSt5;Verwendungszweck;BezahltDatum",
     nullptr},
    {20517, "Mandanten", "BriefbogenDruck;RechnungsPerMail", nullptr},
    {20519, "Aufgaben", "GruppePos", nullptr},
    {20520, "AZRundung", "RundenAnfang;RundenEnde", nullptr},
    {20524, "Preisfindung",
     "Checked;BetragNetto;BetragBrutto;Betrag1;Betrag2;Betrag3;Betrag4;Betrag5", nullptr},
    {20526, "Adressen", "BelegeOnline;BuchhaltungFax;BuchhaltungEMail", nullptr},
    {20529, "Belege", "StatusExport", "ExportIdx"},
    {20531, "Artikel", nullptr, "ShopIdx"},
    {20533, "Artikel", "Topseller;Versandkostenfrei;Abverkauf", nullptr},
    {20534, "Artikel", "ShopStatusA;ShopExportID;AktionMenge", nullptr},
    {20538, "FormularTBS", "Multilingual", nullptr},
    {20538, "ArtikelUmsatz", "MandantID", nullptr},
};

// Tables whose older layout kept no unique key of their own: the store needs one, so it takes
// more fields and lets the later key repeat.
struct OlderKey {
    int before;
    const char* table;
    const char* key;
};
constexpr OlderKey kOlderKeys[] = {{20538, "FormularTBS", "IDa;Bezeichnung"}};

// Fields of older layouts that a later step took away.
struct FormerField {
    int removedIn;
    const char* table;
    const char* field;
    db::FieldType type;
    int size = 0;
};

// The counterpart of kDeltas for the same steps: at 20515 OffenePosten gained 17 fields and lost
// these six, at 20526 Adressen gained three and lost two. Both tables have to describe the change,
// or the old layout comes out as a mixture.
constexpr FormerField kFormerFields[] = {
    {20515, "OffenePosten", "MwStSatzID", db::FieldType::Smallint},
    {20515, "OffenePosten", "Betrag1", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag2", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag3", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag4", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag5", db::FieldType::Float},
    {20526, "Adressen", "MahnFax", db::FieldType::String, 25},
    {20526, "Adressen", "MahnEMail", db::FieldType::String, 50},
};

bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Strips what steps after `version` added, appends the fields they removed and puts in older keys
// last. The table must be one the catalogue knows. For OffenePosten at 20510 the index of 20507
// stays, the 17 fields of 20515 go, and MwStSatzID and Betrag1 to Betrag5 come back.
db::TableDef LegacyDb::definition(const QString& table, int version) {
    db::TableDef def = Catalogue::instance().byTable(table)->definition(0);
    for (const LayoutDelta& d : kDeltas) {
        if (version >= d.addedIn || !sameName(def.name, d.table))
            continue;
        if (d.index)
            std::erase_if(def.indexes,
                          [&](const db::IndexDef& ix) { return sameName(ix.name, d.index); });
        if (d.fields) {
            const QStringList gone = QString::fromLatin1(d.fields).split(u';');
            std::erase_if(def.fields, [&](const db::FieldDef& f) {
                return gone.contains(f.name, Qt::CaseInsensitive);
            });
            // The key keeps its other parts; it cannot name a column that the table no longer has.
            def.primaryKey.removeIf(
                [&](const QString& k) { return gone.contains(k, Qt::CaseInsensitive); });
            // An index over a field not there yet came with it.
            std::erase_if(def.indexes, [&](const db::IndexDef& ix) {
                for (const QString& f : ix.fields) {
                    if (gone.contains(f, Qt::CaseInsensitive))
                        return true;
                }
                return false;
            });
        }
    }
    for (const FormerField& f : kFormerFields) {
        if (version < f.removedIn && sameName(def.name, f.table))
            def.fields.push_back({QLatin1String(f.field), f.type, f.size});
    }
    // Runs after the deltas, so the older key replaces whatever they left of the current one.
    for (const OlderKey& k : kOlderKeys) {
        if (version < k.before && sameName(def.name, k.table))
            def.primaryKey = QString::fromLatin1(k.key).split(u';');
    }
    return def;
}

namespace {

// Values are bound by position, so `values` needs the length and order of `fields`. A null
// QVariant is stored as NULL. The table name is qualified with the store, because several stores
// on the connection hold tables of the same name.
void insert(const UpdaterSql& sql, const QString& store, const QString& table,
            const QStringList& fields, const QVariantList& values) {
    QStringList cols, marks;
    for (const QString& f : fields) {
        cols << UpdaterSql::quoted(f);
        marks << QStringLiteral("?");
    }
    sql.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(UpdaterSql::qualified(store, table), cols.join(u','), marks.join(u',')),
             values);
}

// Picks the clients whose folders get tables. The name is not trimmed: "Inaktiv GmbH" is left out,
// while " INAKTIV geteilt" begins with a space and is converted. The toConvert cases in
// RebuildKitTest.cpp expect the same answers, so a change of the rule concerns both.
bool converted(const LegacyClient& c) {
    return c.id > 0 && !c.bezeichnung.left(7).toUpper().startsWith(QLatin1String("INAKTIV"));
}

void createIn(db::Database& db, const QString& folder, int version, const char* table) {
    QDir().mkpath(folder);
    db.storeOf(folder, true);
    db.createTable(folder, LegacyDb::definition(QLatin1String(table), version));
}

// The client's id goes into the rows and shows whose they are: AdresseID is 10 and 11 for client
// 1, 20 and 22 for client 2. Call it once per folder, because it creates the tables it fills.
void fillClientTables(db::Database& db, const QString& folder, int version, int clientId) {
    for (const char* t :
         {"OffenePosten", "Belege", "BelegPositionen", "Zahlungen", "ZahlungBuchungen"})
        createIn(db, folder, version, t);
    const QString store = db.storeOf(folder, false);
    const UpdaterSql sql(db.handle());
    // A settled receivable paid twice, and a liability with its VAT key.
    const QStringList op{"ID",      "OPArt",      "Status", "AdresseID",
                         "BelegID", "BelegDatum", "Valuta", "Betrag"};
    insert(sql, store, "OffenePosten", op,
           {1, "O", "E", 10 * clientId, 100, "2007-03-01", "2007-03-15", 119.0});
    insert(sql, store, "OffenePosten", op,
           {2, "V", "O", 11 * clientId, 101, "2007-03-01", QVariant(), 10.18});
    // Set apart from the insert because the field differs by version: below 20515 the layout has
    // MwStSatzID, from then on MwStSatzID1, and either name alone would fail on one side.
    sql.exec(
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE ID = 2")
            .arg(UpdaterSql::qualified(store, QStringLiteral("OffenePosten")),
                 version < 20515 ? QStringLiteral("MwStSatzID") : QStringLiteral("MwStSatzID1")));
    // The payments of 100 on 5 March and 19 on 20 March add up to the 119 of receivable 1, the
    // second after its Valuta of 15 March. ZahlungBuchungen ties both to that receivable; record 2
    // has no payment.
    insert(sql, store, "Zahlungen", {"ID", "OPArt", "Datum", "Betrag"},
           {1, "O", "2007-03-05", 100.0});
    insert(sql, store, "Zahlungen", {"ID", "OPArt", "Datum", "Betrag"},
           {2, "O", "2007-03-20", 19.0});
    insert(sql, store, "ZahlungBuchungen", {"ZahlungID", "OffenePostenID", "Betrag"},
           {1, 1, 100.0});
    insert(sql, store, "ZahlungBuchungen", {"ZahlungID", "OffenePostenID", "Betrag"}, {2, 1, 19.0});
    const QStringList b{"GruppeID", "ID", "ArtID", "Betreff"};
    // Record 3 shares group 5 with the first two but has another kind, and record 4 shares kind 8
    // with the first but lies in group 1. Selecting by group alone or by kind alone therefore
    // gives a different set than selecting by both.
    insert(sql, store, "Belege", b, {5, 1, 8, "Gutschrift"});
    insert(sql, store, "Belege", b, {5, 2, 7, "Korrektur"});
    insert(sql, store, "Belege", b, {5, 3, 3, "Andere Art"});
    insert(sql, store, "Belege", b, {1, 4, 8, "Andere Gruppe"});
    const QStringList p{"BelegGruppeID", "BelegID", "ID",       "ID2",
                        "BelegArtID",    "Menge",   "Geliefert"};
    // The rows belong to records (5, 2), (5, 1) and (1, 4) above. Geliefert is zero in the first,
    // equal to Menge in the second and 1 of 3 in the third.
    insert(sql, store, "BelegPositionen", p, {5, 2, 1, QVariant(), 7, 2.5, 0.0});
    insert(sql, store, "BelegPositionen", p, {5, 1, 1, QVariant(), 8, 4.0, 4.0});
    insert(sql, store, "BelegPositionen", p, {1, 4, 1, QVariant(), 8, 3.0, 1.0});
    // Appointments per client until they became global; time records per client.
    if (version < 20534) {
        createIn(db, folder, version, "Termine");
        createIn(db, folder, version, "TerminArten");
        const QStringList t{"ID", "MandantID", "Datum", "Notizen"};
        // One appointment has no MandantID and the other carries the client's, so a reader of
        // these tables meets both cases.
        insert(sql, store, "Termine", t, {1, QVariant(), "2007-03-02", "Besuch"});
        insert(sql, store, "Termine", t, {2, clientId, "2007-03-09", "Lieferung"});
        insert(sql, store, "TerminArten", {"IDa", "Bezeichnung"}, {"BE", "Besuch"});
    }
    createIn(db, folder, version, "Zeiterfassung");
    createIn(db, folder, version, "ZeitMaterial");
    insert(sql, store, "Zeiterfassung", {"BenutzerID", "DatumVon", "ZeitVon"},
           {1, "2007-03-01", "08:00:00"});
    insert(sql, store, "ZeitMaterial", {"ID"}, {1});
}

void fillAddresses(db::Database& db, const QString& folder, int version) {
    createIn(db, folder, version, "Adressen");
    const QString store = db.storeOf(folder, false);
    const UpdaterSql sql(db.handle());
    // MahnFax and MahnEMail exist below 20526 and BuchhaltungFax from then on, so the inserted
    // fields have to follow the version.
    if (version < 20526) {
        const QStringList a{"ID", "Name1", "MahnFax", "MahnEMail"};
        insert(sql, store, "Adressen", a, {1, "Fax", "0421 55", ""});
        insert(sql, store, "Adressen", a, {2, "Post", QVariant(), "mahnung@example.org"});
    } else {
        insert(sql, store, "Adressen", {"ID", "Name1", "BuchhaltungFax", "BelegeOnline"},
               {1, "Fax", "0421 55", 0});
    }
}

void fillArticles(db::Database& db, const QString& folder, int version) {
    createIn(db, folder, version, "Artikel");
    createIn(db, folder, version, "ArtikelUmsatz");
    const QString store = db.storeOf(folder, false);
    const UpdaterSql sql(db.handle());
    const QStringList a{"IDa", "Bezeichnung", "Shop", "ShopStatus", "Produktion"};
    insert(sql, store, "Artikel", a, {"A1", "Schraube", 1, 0, 0});
    insert(sql, store, "Artikel", a, {"A2", "Mutter", QVariant(), QVariant(), QVariant()});
    if (version >= 20533)
        sql.exec(QStringLiteral("UPDATE %1 SET Topseller = 1, Abverkauf = 1")
                     .arg(UpdaterSql::qualified(store, QStringLiteral("Artikel"))));
    // Below 20538 article A1 gets two ArtikelSprachen rows with the same IDa that differ in Code,
    // and a turnover row without MandantID, which that layout lacks. From 20538 on ArtikelUmsatz
    // is created but stays empty.
    if (version < 20538) {
        createIn(db, folder, version, "ArtikelSprachen");
        const QStringList l{"ArtikelIDa", "Code", "IDa", "Bezeichnung"};
        insert(sql, store, "ArtikelSprachen", l, {"A1", 1, "E", "Screw"});
        insert(sql, store, "ArtikelSprachen", l, {"A1", 2, "E", "Screws"});
        insert(sql, store, "ArtikelUmsatz", {"ArtikelIDa", "Jahr", "Monat", "LMenge"},
               {"A1", 2007, 3, 5.0});
    }
}

// Forms and the working-time tables a data folder holds while times are kept per client.
void fillDataTables(db::Database& db, const QString& folder, int version) {
    for (const char* t : {"Formulare", "Kostenstellen", "KostAvg", "Leistungen"})
        createIn(db, folder, version, t);
    const QString store = db.storeOf(folder, false);
    const UpdaterSql sql(db.handle());
    const QStringList f{"IDa", "DateiAusgabe", "PosDruckenBis", "PosZusammenhalten", "TabText1"};
    insert(sql, store, "Formulare", f, {"RE", 1, 3.0, 0, "Menge"});
    insert(sql, store, "Formulare", f, {"EXP", 2, 3.0, 0, "Preis"});
    insert(sql, store, "Kostenstellen", {"ID", "Bezeichnung"}, {1, "Druck"});
    insert(sql, store, "KostAvg", {"KostenstelleID", "ArbeitsvorgangID"}, {1, 1});
    insert(sql, store, "Leistungen", {"KostenstelleID", "ArbeitsvorgangID", "ID"}, {1, 1, 1});
}

void fillVatRates(db::Database& db, const QString& folder, int version) {
    createIn(db, folder, version, "MwStSaetze");
    insert(UpdaterSql(db.handle()), db.storeOf(folder, false), "MwStSaetze",
           {"ID", "Bezeichnung", "MwStSatzAlt", "AbDatum", "MwStSatzNeu"},
           {1, "Normal", 16.0, "2007-01-01", 19.0});
}

void fillPriceRules(db::Database& db, const QString& folder, int version) {
    createIn(db, folder, version, "Preisfindung");
    const QString store = db.storeOf(folder, false);
    // None of these fields appears in kDeltas, so the same insert works for any version.
    const QStringList f{"IDa", "Bezeichnung", "BasisNetto", "FaktorNetto", "Basis2", "Faktor2"};
    insert(UpdaterSql(db.handle()), store, "Preisfindung", f,
           {"FEST", "Festpreis", 4, 2.5, 5, 12.5});
    insert(UpdaterSql(db.handle()), store, "Preisfindung", f, {"AUF", "Aufschlag", 3, 1.2, 1, 1.5});
}

}  // namespace

// Returns four records, of which two lead to tables. Client 2 passes converted thanks to the
// leading space in its name; client 3 fails by its name and -1 by its id, so both are just entries
// in Mandanten.
std::vector<LegacyClient> LegacyDb::threeClients() {
    LegacyClient own;
    own.id = 1;
    own.bezeichnung = QStringLiteral("Eigene GmbH");
    LegacyClient shared;
    shared.id = 2;
    shared.bezeichnung = QStringLiteral(" INAKTIV geteilt");
    shared.datenVerzeichnis = QStringLiteral("Gemeinsam");
    shared.eigeneDatenbank = false;
    LegacyClient inactive;
    inactive.id = 3;
    inactive.bezeichnung = QStringLiteral("Inaktiv GmbH");
    inactive.datenVerzeichnis = QStringLiteral("Gemeinsam");
    inactive.eigeneDatenbank = false;
    LegacyClient lock;
    lock.id = -1;
    lock.bezeichnung = QStringLiteral("Buchungssperre");
    return {own, shared, inactive, lock};
}

core::MandantVerzeichnisse LegacyDb::folders(const QString& programFolder, const LegacyClient& c) {
    core::MandantOrdnerDaten m;
    m.ID = c.id;
    m.DatenVerzeichnis = c.datenVerzeichnis;
    m.EigeneDatenbank = c.eigeneDatenbank;
    m.EigeneAdressen = c.eigeneAdressen;
    m.EigeneArtikel = c.eigeneArtikel;
    m.EigeneMwStSaetze = c.eigeneMwStSaetze;
    // absolutePath leaves off the trailing slash, so it is added here. The address-information
    // switch can stay false because build does not use that folder from the result. addEveryTable
    // copies the same flags again with the real switch, so a new flag in LegacyClient has to go
    // into both places.
    return core::computeMandantVerzeichnisse(QDir(programFolder).absolutePath() + u'/', m, false);
}

QString LegacyDb::clientFolder(const QString& programFolder, const LegacyClient& c) {
    return folders(programFolder, c).clientFolder();
}

namespace {

// The program's other tables, empty, each where the program keeps it: appointments per client
// until they became global, working times per client, the address information where
// `adresseInfo` puts it.
void addEveryTable(db::Database& db, const QString& programFolder, int version,
                   const std::vector<LegacyClient>& clients, bool adresseInfo) {
    using namespace core::schema;
    const SwitchSet switches = version >= 20534 ? SwitchSet(TermineGlobal) : SwitchSet(0);
    std::vector<TableFolders> places;
    TableFolders program;
    program.program = programFolder;
    // This first place knows the program folder alone, so the program's own tables are created
    // even if no client is converted.
    places.push_back(program);
    for (const LegacyClient& c : clients) {
        if (!converted(c))
            continue;
        core::MandantOrdnerDaten m;
        m.ID = c.id;
        m.DatenVerzeichnis = c.datenVerzeichnis;
        m.EigeneDatenbank = c.eigeneDatenbank;
        m.EigeneAdressen = c.eigeneAdressen;
        m.EigeneArtikel = c.eigeneArtikel;
        m.EigeneMwStSaetze = c.eigeneMwStSaetze;
        const core::MandantVerzeichnisse v = core::computeMandantVerzeichnisse(
            QDir(programFolder).absolutePath() + u'/', m, adresseInfo);
        TableFolders f;
        f.program = programFolder;
        f.data = v.dataFolder();
        f.client = v.clientFolder();
        f.address = v.addressFolder();
        f.addressInfo = v.addressInfoFolder();
        f.article = v.articleFolder();
        f.ownVatRates = c.eigeneMwStSaetze;
        places.push_back(f);
    }
    for (const CatalogueEntry& e : Catalogue::instance().entries()) {
        if (e.perEmployee() || e.folder == Folder::SearchCodeVariant)
            continue;
        for (const TableFolders& f : places) {
            const QString folder = folderPath(e.folder, switches, f);
            // An empty path means the table has no folder in this place. The first place has no
            // data folder, so it takes a table just when the path comes out as the program folder
            // itself; the others wait for a client's place.
            if (folder.isEmpty() || (f.data.isEmpty() && folder != programFolder))
                continue;
            QDir().mkpath(folder);
            db.storeOf(folder, true);
            // Keeps the tables that build has filled, and creates a table once where clients share
            // a folder. Run before the fill helpers, this pass would leave empty tables where they
            // still call createTable.
            if (!db.tableExists(folder, e.tableName()))
                db.createTable(folder, LegacyDb::definition(e.tableName(), version));
        }
    }
}

}  // namespace

void LegacyDb::build(const QString& programFolder, int version,
                     const std::vector<LegacyClient>& clients, const QString& ini,
                     bool everyTable) {
    QDir().mkpath(programFolder);
    if (!ini.isEmpty()) {
        QFile f(QDir(programFolder).filePath(QStringLiteral("Velmarix.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(ini.toUtf8());
    }
    db::Database db(programFolder);
    const QString program = db.storeOf(programFolder, true);
    for (const char* t : {"Benutzer", "Mandanten", "Aufgaben", "AZRundung"})
        db.createTable(programFolder, LegacyDb::definition(QLatin1String(t), version));
    // kDeltas takes back parts of a table, not a whole one, so the version that brought this table
    // is checked here.
    if (version >= 20524)
        db.createTable(programFolder,
                       LegacyDb::definition(QStringLiteral("PreisRundung"), version));
    db.createTable(programFolder, LegacyDb::definition(QStringLiteral("FormularTBS"), version));
    const UpdaterSql sql(db.handle());
    // Before 2.05.38 a text module's key could repeat.
    const QStringList tbs{"IDa", "Bezeichnung", "Text"};
    insert(sql, program, "FormularTBS", tbs, {"GRUSS", "Gruss", "Mit freundlichen Grüßen"});
    insert(sql, program, "FormularTBS", tbs, {"AGB", "Bedingungen", "Es gelten ..."});
    // Fits the older key of IDa and Bezeichnung: ("GRUSS", "Gruss") and ("GRUSS", "Alt") are two
    // different keys.
    if (version < 20538)
        insert(sql, program, "FormularTBS", tbs, {"GRUSS", "Alt", "Hochachtungsvoll"});
    // Both may sign on and work with the modules, as the program's own first records allow.
    const QStringList user{"ID",          "Kennung",           "Name",
                           "Aktiv",       "ModulAdressen",     "ModulArtikel",
                           "ModulBelege", "ModulOffenePosten", "ModulFormulare",
                           "ModulDruck",  "VersionInfo"};
    // Version 0 becomes NULL in this record, while the second user below gets the plain number, so
    // at version 0 they hold NULL and 0.
    insert(sql, program, "Benutzer", user,
           {1, "ADM", "Administrator", true, true, true, true, true, true, true,
            version > 0 ? QVariant(version) : QVariant()});
    insert(sql, program, "Benutzer", user,
           {2, "KASSE", "Kasse", true, true, true, true, true, true, true, version});
    for (int id : {4, 9})
        insert(sql, program, "Aufgaben", {"ID", "Position", "Beschreibung"},
               {id, id * 10, QStringLiteral("Aufgabe %1").arg(id)});
    insert(sql, program, "AZRundung", {"DatumAb", "ZeitVonArt", "ZeitVonWertIG"},
           {"2007-01-01", 1, 15});
    // One set per group of tables, holding the folders already filled, since a table can be
    // created once per folder. Paths are cleaned first, so a trailing slash makes no second entry.
    // With clients 2 and 4 of LegacyDbTool.cpp, both in Gemeinsam, the VAT rates, price rules,
    // articles and data tables are built for 2 and skipped for 4.
    std::set<QString> clientsBuilt, ratesBuilt, rulesBuilt, addressesBuilt, dataBuilt;
    for (const LegacyClient& c : clients) {
        // Comes before the converted check, so inactive clients and the lock record also appear in
        // the client list.
        insert(sql, program, "Mandanten",
               {"ID", "Bezeichnung", "Name1", "DatenVerzeichnis", "EigeneDatenbank",
                "EigeneAdressen", "EigeneArtikel", "EigeneMwStSaetze"},
               {c.id, c.bezeichnung, c.bezeichnung, c.datenVerzeichnis, c.eigeneDatenbank,
                c.eigeneAdressen, c.eigeneArtikel, c.eigeneMwStSaetze});
        if (!converted(c))
            continue;
        const core::MandantVerzeichnisse v = folders(programFolder, c);
        // Own VAT rates lie in the client's folder, others in the data folder that several clients
        // can share.
        const QString vat = c.eigeneMwStSaetze ? v.clientFolder() : v.dataFolder();
        if (clientsBuilt.insert(QDir::cleanPath(v.clientFolder())).second)
            fillClientTables(db, v.clientFolder(), version, c.id);
        if (ratesBuilt.insert(QDir::cleanPath(vat)).second)
            fillVatRates(db, vat, version);
        if (rulesBuilt.insert(QDir::cleanPath(v.articleFolder())).second) {
            fillPriceRules(db, v.articleFolder(), version);
            fillArticles(db, v.articleFolder(), version);
        }
        // Addresses are kept where a client owns them.
        if ((c.eigeneDatenbank || c.eigeneAdressen) &&
            addressesBuilt.insert(QDir::cleanPath(v.addressFolder())).second)
            fillAddresses(db, v.addressFolder(), version);
        if (dataBuilt.insert(QDir::cleanPath(v.dataFolder())).second)
            fillDataTables(db, v.dataFolder(), version);
    }
    if (everyTable) {
        // The program keeps the address information per client with the switch, and always in
        // edition 4.
        const core::IniFile settings = core::IniFile::fromBytes(ini.toUtf8());
        // The settings come from the text passed in, not from the written file. With an empty
        // `ini` the defaults false and 0 apply and the switch stays off.
        const QString system = QStringLiteral("System");
        addEveryTable(db, programFolder, version, clients,
                      settings.readBool(system, QStringLiteral("AdresseInfo"), false) ||
                          settings.readInt(system, QStringLiteral("Modus"), 0) == 4);
    }
}

}  // namespace vx::updater::test
