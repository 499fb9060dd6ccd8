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
    const char* field;  // nullptr: only the index
    const char* index;
};

constexpr LayoutDelta kDeltas[] = {
    {20507, "OffenePosten", nullptr, "FaelligkeitIdx"},
    {20529, "Belege", "StatusExport", "ExportIdx"},
};

db::TableDef legacyDefinition(const QString& table, int version) {
    db::TableDef def = Catalogue::instance().byTable(table)->definition(0);
    for (const LayoutDelta& d : kDeltas) {
        if (version >= d.addedIn || def.name.compare(QLatin1String(d.table), Qt::CaseInsensitive))
            continue;
        if (d.index)
            std::erase_if(def.indexes, [&](const db::IndexDef& ix) {
                return ix.name.compare(QLatin1String(d.index), Qt::CaseInsensitive) == 0;
            });
        if (d.field)
            std::erase_if(def.fields, [&](const db::FieldDef& f) {
                return f.name.compare(QLatin1String(d.field), Qt::CaseInsensitive) == 0;
            });
    }
    return def;
}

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

void fillClientTables(db::Database& db, const QString& folder, int version, int clientId) {
    QDir().mkpath(folder);
    const QString store = db.storeOf(folder, true);
    for (const char* t : {"OffenePosten", "Belege", "BelegPositionen"})
        db.createTable(folder, legacyDefinition(QLatin1String(t), version));
    const UpdaterSql sql(db.handle());
    const QStringList op{"ID", "OPArt", "Status", "AdresseID", "BelegID", "Betrag"};
    insert(sql, store, "OffenePosten", op, {1, "D", "O", 10 * clientId, 100, 119.0});
    insert(sql, store, "OffenePosten", op, {2, "K", "E", 11 * clientId, 101, 50.0});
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

QString LegacyDb::clientFolder(const QString& programFolder, const LegacyClient& c) {
    core::MandantOrdnerDaten m;
    m.ID = c.id;
    m.DatenVerzeichnis = c.datenVerzeichnis;
    m.EigeneDatenbank = c.eigeneDatenbank;
    m.EigeneAdressen = c.eigeneAdressen;
    m.EigeneArtikel = c.eigeneArtikel;
    return core::computeMandantVerzeichnisse(QDir(programFolder).absolutePath() + u'/', m, false)
        .clientFolder();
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
    db.createTable(programFolder, legacyDefinition(QStringLiteral("Benutzer"), version));
    db.createTable(programFolder, legacyDefinition(QStringLiteral("Mandanten"), version));
    const UpdaterSql sql(db.handle());
    insert(sql, program, "Benutzer", {"ID", "Name", "VersionInfo"},
           {1, "Administrator", version > 0 ? QVariant(version) : QVariant()});
    insert(sql, program, "Benutzer", {"ID", "Name", "VersionInfo"}, {2, "Kasse", version});
    std::set<QString> built;
    for (const LegacyClient& c : clients) {
        insert(sql, program, "Mandanten",
               {"ID", "Bezeichnung", "Name1", "DatenVerzeichnis", "EigeneDatenbank",
                "EigeneAdressen", "EigeneArtikel"},
               {c.id, c.bezeichnung, c.bezeichnung, c.datenVerzeichnis, c.eigeneDatenbank,
                c.eigeneAdressen, c.eigeneArtikel});
        if (!converted(c))
            continue;
        const QString folder = clientFolder(programFolder, c);
        if (built.insert(QDir::cleanPath(folder)).second)
            fillClientTables(db, folder, version, c.id);
    }
}

}  // namespace vx::updater::test
