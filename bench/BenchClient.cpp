/*
 * Sets up a complete program environment in a temporary folder: a settings file, the data module,
 * client 1 opened and employee 1 as the current user. The constructor does this in one fixed order
 * and throws std::runtime_error when the folder, the data module or the client fails. The
 * accessors then let raw SQL work on the data module's own connection and table names.
 */
#include "bench/BenchClient.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace vx::bench {

BenchClient::BenchClient(const QByteArray& systemSwitches) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    const QString program = dir_.filePath(QStringLiteral("Velmarix"));
    QDir().mkpath(program);
    qputenv("VELMARIX_DIR", program.toUtf8());
    QFile ini(QDir(program).filePath(QStringLiteral("Velmarix.ini")));
    ini.open(QIODevice::WriteOnly);
    // The switches land directly under the section header, so each needs its own line end; an
    // empty argument leaves a bare section.
    ini.write("[System]\n" + systemSwitches);
    ini.close();
    core::InitSettingDefaults();
    core::GetProgrammVersion(core::programVersionTitle());
    core::toolsGlobals().ReportDir = program;
    ini_ = std::make_unique<TDatenModulIni>();
    dm_ = std::make_unique<TDatenModul>(program);
    if (!dm_->DatenModulCreate())
        throw std::runtime_error("data module not created");
    // Client 1 with the folders its record names, as the client choice opens it.
    core::MandantOrdnerDaten m;
    m.ID = 1;
    db::Table& mandanten = *dm_->TMandanten;
    if (mandanten.locate(QStringLiteral("ID"), {1})) {
        const auto flag = [&mandanten](const char* f) {
            return mandanten.fieldByName(QString::fromLatin1(f)).asBoolean();
        };
        m.DatenVerzeichnis = mandanten.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
        m.EigeneDatenbank = flag("EigeneDatenbank");
        m.EigeneAdressen = flag("EigeneAdressen");
        m.EigeneArtikel = flag("EigeneArtikel");
        m.EigeneMwStSaetze = flag("EigeneMwStSaetze");
    }
    dm_->NeuerMandant = true;
    dm_->CheckTables(false);
    // The short circuit matters: the employee is looked up only once the client is open. TBenutzer
    // then stands on employee 1 when it is handed to LoadBelegRechte below.
    if (!dm_->MandantOeffnen(m) || !dm_->TBenutzer->locate(QStringLiteral("ID"), {1}))
        throw std::runtime_error("client not opened");
    core::toolsGlobals().CurrentUserID = 1;
    core::LoadBelegRechte(*dm_->TBenutzer);
}

// Defined here because the header only forward-declares the two types held by unique_ptr. Members
// go in reverse order, so the data module ends before its folder is deleted.
BenchClient::~BenchClient() = default;

sqlite3* BenchClient::handle() const {
    return dm_->database()->handle();
}

QString BenchClient::sqlName(const db::Table* t) const {
    return u'"' + dm_->database()->storeOf(t->folder()) + QStringLiteral("\".\"") +
           db::Database::tableName(t->tableName()) + u'"';
}

}  // namespace vx::bench
