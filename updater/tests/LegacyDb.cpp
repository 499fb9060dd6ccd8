#include "updater/tests/LegacyDb.h"

#include "updater/UpdaterSql.h"

#include "core/datamodule/MandantFolders.h"
#include "core/schema/Catalogue.h"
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
    int addedIn;  // the version whose step brought it
    const char* table;
    const char* fields;  // "A;B;C"; nullptr: only the index
    const char* index;
};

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
    {20529, "Belege", "StatusExport", "ExportIdx"},
};

// Fields of older layouts that a later step took away.
struct FormerField {
    int removedIn;
    const char* table;
    const char* field;
    db::FieldType type;
};

constexpr FormerField kFormerFields[] = {
    {20515, "OffenePosten", "MwStSatzID", db::FieldType::Smallint},
    {20515, "OffenePosten", "Betrag1", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag2", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag3", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag4", db::FieldType::Float},
    {20515, "OffenePosten", "Betrag5", db::FieldType::Float},
};

bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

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
            def.fields.push_back({QLatin1String(f.field), f.type});
    }
    return def;
}

namespace {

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

bool converted(const LegacyClient& c) {
    return c.id > 0 && !c.bezeichnung.left(7).toUpper().startsWith(QLatin1String("INAKTIV"));
}

void createIn(db::Database& db, const QString& folder, int version, const char* table) {
    QDir().mkpath(folder);
    db.storeOf(folder, true);
    db.createTable(folder, LegacyDb::definition(QLatin1String(table), version));
}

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
    sql.exec(
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE ID = 2")
            .arg(UpdaterSql::qualified(store, QStringLiteral("OffenePosten")),
                 version < 20515 ? QStringLiteral("MwStSatzID") : QStringLiteral("MwStSatzID1")));
    insert(sql, store, "Zahlungen", {"ID", "OPArt", "Datum", "Betrag"},
           {1, "O", "2007-03-05", 100.0});
    insert(sql, store, "Zahlungen", {"ID", "OPArt", "Datum", "Betrag"},
           {2, "O", "2007-03-20", 19.0});
    insert(sql, store, "ZahlungBuchungen", {"ZahlungID", "OffenePostenID", "Betrag"},
           {1, 1, 100.0});
    insert(sql, store, "ZahlungBuchungen", {"ZahlungID", "OffenePostenID", "Betrag"}, {2, 1, 19.0});
    const QStringList b{"GruppeID", "ID", "ArtID", "Betreff"};
    insert(sql, store, "Belege", b, {5, 1, 8, "Gutschrift"});
    insert(sql, store, "Belege", b, {5, 2, 7, "Korrektur"});
    insert(sql, store, "Belege", b, {5, 3, 3, "Andere Art"});
    insert(sql, store, "Belege", b, {1, 4, 8, "Andere Gruppe"});
    const QStringList p{"BelegGruppeID", "BelegID", "ID",       "ID2",
                        "BelegArtID",    "Menge",   "Geliefert"};
    insert(sql, store, "BelegPositionen", p, {5, 2, 1, QVariant(), 7, 2.5, 0.0});
    insert(sql, store, "BelegPositionen", p, {5, 1, 1, QVariant(), 8, 4.0, 4.0});
    insert(sql, store, "BelegPositionen", p, {1, 4, 1, QVariant(), 8, 3.0, 1.0});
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
    const QStringList f{"IDa", "Bezeichnung", "BasisNetto", "FaktorNetto", "Basis2", "Faktor2"};
    insert(UpdaterSql(db.handle()), store, "Preisfindung", f,
           {"FEST", "Festpreis", 4, 2.5, 5, 12.5});
    insert(UpdaterSql(db.handle()), store, "Preisfindung", f, {"AUF", "Aufschlag", 3, 1.2, 1, 1.5});
}

}  // namespace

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
    return core::computeMandantVerzeichnisse(QDir(programFolder).absolutePath() + u'/', m, false);
}

QString LegacyDb::clientFolder(const QString& programFolder, const LegacyClient& c) {
    return folders(programFolder, c).clientFolder();
}

void LegacyDb::build(const QString& programFolder, int version,
                     const std::vector<LegacyClient>& clients, const QString& ini) {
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
    if (version >= 20524)
        db.createTable(programFolder,
                       LegacyDb::definition(QStringLiteral("PreisRundung"), version));
    const UpdaterSql sql(db.handle());
    insert(sql, program, "Benutzer", {"ID", "Name", "VersionInfo"},
           {1, "Administrator", version > 0 ? QVariant(version) : QVariant()});
    insert(sql, program, "Benutzer", {"ID", "Name", "VersionInfo"}, {2, "Kasse", version});
    for (int id : {4, 9})
        insert(sql, program, "Aufgaben", {"ID", "Position", "Beschreibung"},
               {id, id * 10, QStringLiteral("Aufgabe %1").arg(id)});
    insert(sql, program, "AZRundung", {"DatumAb", "ZeitVonArt", "ZeitVonWertIG"},
           {"2007-01-01", 1, 15});
    std::set<QString> clientsBuilt, ratesBuilt, rulesBuilt;
    for (const LegacyClient& c : clients) {
        insert(sql, program, "Mandanten",
               {"ID", "Bezeichnung", "Name1", "DatenVerzeichnis", "EigeneDatenbank",
                "EigeneAdressen", "EigeneArtikel", "EigeneMwStSaetze"},
               {c.id, c.bezeichnung, c.bezeichnung, c.datenVerzeichnis, c.eigeneDatenbank,
                c.eigeneAdressen, c.eigeneArtikel, c.eigeneMwStSaetze});
        if (!converted(c))
            continue;
        const core::MandantVerzeichnisse v = folders(programFolder, c);
        const QString vat = c.eigeneMwStSaetze ? v.clientFolder() : v.dataFolder();
        if (clientsBuilt.insert(QDir::cleanPath(v.clientFolder())).second)
            fillClientTables(db, v.clientFolder(), version, c.id);
        if (ratesBuilt.insert(QDir::cleanPath(vat)).second)
            fillVatRates(db, vat, version);
        if (rulesBuilt.insert(QDir::cleanPath(v.articleFolder())).second)
            fillPriceRules(db, v.articleFolder(), version);
    }
}

}  // namespace vx::updater::test
