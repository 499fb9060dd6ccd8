/*
 * Supplies the layouts in which update steps create their tables. Each one starts as the
 * catalogue's definition under the switches read from Velmarix.ini; for a layout from before a
 * later change, the fields and indexes that came with that change are then taken out again.
 */
#include "updater/TableBuilders.h"

#include "updater/StepDriver.h"
#include "updater/UpdaterContext.h"

#include "core/schema/Catalogue.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <initializer_list>

namespace vx::updater {

namespace {

// Names are matched without regard to case, and a name the layout does not have is passed over
// silently. Taking out a field leaves any index over it in place, so the caller has to list such
// indexes as well.
void without(db::TableDef& def, std::initializer_list<const char*> fields,
             std::initializer_list<const char*> indexes) {
    for (const char* f : fields)
        std::erase_if(def.fields, [f](const db::FieldDef& d) {
            return d.name.compare(QLatin1String(f), Qt::CaseInsensitive) == 0;
        });
    for (const char* i : indexes)
        std::erase_if(def.indexes, [i](const db::IndexDef& d) {
            return d.name.compare(QLatin1String(i), Qt::CaseInsensitive) == 0;
        });
}

}  // namespace

core::schema::SwitchSet builderSwitches(const QString& programFolder) {
    core::IniFile ini;
    ini.load(QDir(programFolder).filePath(QStringLiteral("Velmarix.ini")));
    return builderSwitches(ini);
}

std::optional<core::IniFile> readStepSettings(StepRun& run) {
    core::IniFile ini;
    if (ini.load(QDir(run.context().programFolder()).filePath(QStringLiteral("Velmarix.ini"))))
        return ini;
    run.LogUpdateError(
        QStringLiteral("Grundeinstellungen aus der Velmarix.ini konnten nicht gelesen werden!"),
        {});
    return std::nullopt;
}

// A key missing from [System] counts as off, except Lager, which counts as on. An ini with none of
// these keys therefore gives Lager alone.
core::schema::SwitchSet builderSwitches(const core::IniFile& ini) {
    const QString s = QStringLiteral("System");
    core::schema::SwitchSet out = 0;
    if (ini.readBool(s, QStringLiteral("EKVerband"), false))
        out |= core::schema::EKVerband;
    if (ini.readBool(s, QStringLiteral("AufTypen"), false))
        out |= core::schema::AufTypen;
    if (ini.readBool(s, QStringLiteral("Lager"), true))
        out |= core::schema::Lager;
    // MultiLager brings Lager with it: with Lager off and MultiLager on, both bits are still set.
    if (ini.readBool(s, QStringLiteral("MultiLager"), false))
        out |= core::schema::MultiLager | core::schema::Lager;
    if (ini.readBool(s, QStringLiteral("ZeitGlobal"), false))
        out |= core::schema::ZeitGlobal;
    return out;
}

db::TableDef tableBuilder(const QString& table, core::schema::SwitchSet switches) {
    const core::schema::CatalogueEntry* e = core::schema::Catalogue::instance().byTable(table);
    // An unknown name throws, so a misspelt table in a step cannot pass as an empty layout.
    if (!e)
        throw db::DbError(db::ErrorCode::TableNotFound,
                          QStringLiteral("Tabelle \"%1\" unbekannt").arg(table), table);
    return e->definition(switches);
}

db::TableDef CreateBNeu20526(core::schema::SwitchSet switches) {
    db::TableDef def = tableBuilder(QStringLiteral("Belege"), switches);
    without(def, {"StatusExport"}, {"ExportIdx"});
    return def;
}

db::TableDef CreateANeuArtikel(bool withShopExport, core::schema::SwitchSet switches) {
    db::TableDef def = tableBuilder(QStringLiteral("Artikel"), switches);
    if (!withShopExport)
        without(def, {"ShopStatusA", "ShopExportID", "AktionMenge"}, {});
    return def;
}

double RoundUpdaterValue(int decimals, double value) {
    return core::RundeWert(decimals, value);
}

}  // namespace vx::updater
