/*
 * Replaces the DPD routing tables with a delivery already read into memory, and keeps the version
 * of the data in DPD.ini. WriteRoutingDelivery creates tables that do not exist yet, then does all
 * row changes in one transaction, with setText turning file text into typed values. Any bad value
 * throws and so ends the whole delivery, not just its row. RoutingColumns tells the reader which
 * columns a table takes, from the same catalogue definitions that create the tables.
 */
#include "shipping/dpd/RoutingImport.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/schema/Catalogue.h"
#include "core/settings/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QDir>

namespace vx::shipping::dpd {

namespace {

const QString kIniSection = QStringLiteral("Datum");

// Service and ServiceInfo share one table: the second file adds texts to rows the first one
// brings.
QString tableOfKind(RoutingKind kind) {
    switch (kind) {
        case RoutingKind::Depots:
            return QStringLiteral("DPDDepots");
        case RoutingKind::Country:
            return QStringLiteral("DPDCountry");
        case RoutingKind::Routes:
            return QStringLiteral("DPDRoutes");
        case RoutingKind::Service:
        case RoutingKind::ServiceInfo:
            return QStringLiteral("DPDService");
    }
    return {};
}

db::TableDef definitionOf(const QString& table) {
    const core::schema::CatalogueEntry* e = core::schema::Catalogue::instance().byTable(table);
    if (!e)
        throw db::DbError(db::ErrorCode::TableNotFound, table);
    return e->definition(core::schemaSwitches());
}

// Puts a file's text into a field of its type; a number that is none refuses the row.
void setText(db::Field& f, const QString& text) {
    switch (f.dataType()) {
        case db::FieldType::String:
            f.setValue(text.isEmpty() ? QVariant() : QVariant(text));
            return;
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Word: {
            if (text.isEmpty()) {
                f.clear();
                return;
            }
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            if (!ok)
                throw db::DbError(db::ErrorCode::InvalidValue,
                                  QStringLiteral("Fehler in Feld \"") + f.fieldName() +
                                      QStringLiteral("\" (") + text + QLatin1Char(')'));
            f.setValue(v);
            return;
        }
        default:
            f.setValue(text);
    }
}

// A row shorter than the field list yields empty texts for the missing cells, which setText
// handles like empty columns. Fields the file does not list are left alone, and this is how an
// edited country keeps the user's mapping.
void fill(db::Table& t, const RoutingFile& file, const QStringList& row) {
    for (qsizetype i = 0; i < file.fields.size(); ++i)
        setText(t.fieldByName(file.fields[i]), row.value(i));
}

int appendAll(db::Table& t, const RoutingFile& file) {
    for (const QStringList& row : file.rows) {
        t.append();
        fill(t, file, row);
        t.post();
    }
    return int(file.rows.size());
}

}  // namespace

std::vector<RoutingColumn> RoutingColumns(RoutingKind kind) {
    std::vector<RoutingColumn> out;
    for (const db::FieldDef& f : definitionOf(tableOfKind(kind)).fields) {
        // The database numbers these itself, so no file column is expected for them.
        if (f.type == db::FieldType::AutoInc)
            continue;
        // A size of 0 marks a column that is not text and has no length limit to check.
        out.emplace_back(f.name, f.type == db::FieldType::String ? f.size : 0);
    }
    return out;
}

std::optional<RoutingCounts> WriteRoutingDelivery(TDatenModulDPD& dpd, const RoutingDelivery& d,
                                                  QString& error) {
    // The order is fixed: the tables are closed, created where missing and opened again before the
    // transaction begins.
    dpd.ForgetRoutes();
    db::Table* const tables[] = {&dpd.TDepots, &dpd.TCountry, &dpd.TRoutes, &dpd.TService};
    for (db::Table* t : tables)
        t->close();
    db::Database& database = dpd.TDPDMandanten.database();
    RoutingCounts counts;
    try {
        // An empty table made for a first delivery harms nothing when the delivery fails.
        for (db::Table* t : tables) {
            if (!database.tableExists(t->folder(), t->tableName()))
                database.createTable(t->folder(), definitionOf(t->tableName()));
        }
        for (db::Table* t : tables) {
            t->setIndexName(QString());
            t->open();
        }
        db::Transaction tx(database);
        // TCountry is left out here because its rows carry the user's mapping; it is updated
        // further down by marking and sweeping.
        for (db::Table* t : {&dpd.TDepots, &dpd.TRoutes, &dpd.TService}) {
            // No next() is needed: deleting a record moves the cursor on to the following one.
            for (t->first(); !t->eof();)
                t->deleteRecord();
        }
        counts.depots = appendAll(dpd.TDepots, d.depots);
        counts.routes = appendAll(dpd.TRoutes, d.routes);
        counts.services = appendAll(dpd.TService, d.service);

        // Countries delivered again keep the user's mapping; the others go.
        db::Table& country = dpd.TCountry;
        // Marks every existing country with Delete 1. The rows delivered below set it back to 0,
        // and whatever still has 1 afterwards was not delivered again and is removed.
        for (country.first(); !country.eof(); country.next()) {
            country.edit();
            country.fieldByName("Delete").setValue(1);
            country.post();
        }
        // Where the number stands in a delivered row. If the file lacks that column, key is -1 and
        // every row is appended, so the old countries all go, their mapping included.
        const int key = int(d.country.fields.indexOf(QStringLiteral("ISONumCountryCode")));
        for (const QStringList& row : d.country.rows) {
            // A number delivered twice finds the record of its first row and overwrites it;
            // `countries` then counts 2 for one record.
            if (key >= 0 && country.findKey({row.value(key)}))
                country.edit();
            else
                country.append();
            fill(country, d.country, row);
            country.fieldByName("Delete").setValue(0);
            country.post();
            ++counts.countries;
        }
        // Moves on only when the row stays, since a deletion already brings up the next one;
        // calling next() after it would skip a row.
        for (country.first(); !country.eof();) {
            if (country.fieldByName("Delete").asInteger() == 1)
                country.deleteRecord();
            else
                country.next();
        }

        db::Table& service = dpd.TService;
        for (const QStringList& row : d.serviceInfo.rows) {
            // This has to come after the services were appended, as the texts are looked up among
            // them. A text without a code or for an unknown service is passed over and not
            // counted.
            if (row.value(0).isEmpty() || !service.findKey({row.value(0)}))
                continue;
            service.edit();
            service.fieldByName("ServiceFieldInfo").setValue(row.value(1));
            service.post();
            ++counts.texts;
        }
        tx.commit();
    } catch (const std::exception& e) {
        // The transaction object has left its scope by now. Pending edits are cancelled before the
        // refresh, so that the open tables show the stored rows again.
        for (db::Table* t : tables) {
            if (t->isOpen() && t->state() != db::State::Browse)
                t->cancel();
        }
        const auto* de = dynamic_cast<const db::DbError*>(&e);
        error = de ? de->message() : QString::fromLocal8Bit(e.what());
        for (db::Table* t : tables) {
            if (t->isOpen())
                t->refresh();
        }
        return std::nullopt;
    }
    for (db::Table* t : tables)
        t->refresh();
    return counts;
}

RoutingVersion ReadDPDIni(const QString& programDir) {
    core::IniFile ini;
    ini.load(QDir(programDir).filePath(QStringLiteral("DPD.ini")));
    return {ini.readString(kIniSection, QStringLiteral("Version")),
            ini.readString(kIniSection, QStringLiteral("Expiration"))};
}

bool WriteDPDIni(const QString& programDir, const RoutingVersion& v) {
    const QString path = QDir(programDir).filePath(QStringLiteral("DPD.ini"));
    core::IniFile ini;
    // Loaded before it is changed, so that the other entries of the file survive the save. The
    // file is saved after both values were set; if one fails, it stays as it was.
    ini.load(path);
    return ini.setValue(kIniSection, QStringLiteral("Version"), v.version) &&
           ini.setValue(kIniSection, QStringLiteral("Expiration"), v.expiration) && ini.save(path);
}

}  // namespace vx::shipping::dpd
