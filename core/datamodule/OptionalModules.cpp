/*
 * Creates, opens and frees the optional table groups of the data module, one slot for each
 * OptionalModule. CheckDM makes a missing module through make(), points its tables at the active
 * client's folders and opens them; FreeDM closes them and empties the slot. The fixed table in
 * info() supplies the table names and message texts for each kind. Exceptions from opening and
 * closing end here: they become a return value, a report or both, so callers test the result.
 */
#include "core/datamodule/OptionalModules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <QDir>

namespace vx::core {

namespace {

// The strings are UTF-8 literals and are converted where they are used. A null checkText adds
// nothing to the message, and a null missingText skips the test for the first table.
struct ModuleInfo {
    const char* checkContext;
    const char* checkText;  // after the message of a failed creation, when given
    const char* freeContext;
    const char* freeText;
    const char* missingText;  // when the first table must exist
    std::vector<const char*> tables;
};

// The kind is used as the index, so the entries must stand in the order of the enum. A new kind
// needs its entry at the same place, with at least one table, because firstTableExists() reads the
// front of the list.
const ModuleInfo& info(OptionalModule kind) {
    static const std::array<ModuleInfo, size_t(OptionalModule::Count)> infos{{
        {"CheckDM.Arbeitsvorgang",
         nullptr,
         "FreeDM.Arbeitsvorgang",
         "Fehler bei Freigabe der Moduls Arbeitsvorgänge!",
         nullptr,
         {"KostAvg", "Leistungen"}},
        {"CheckDM.Lager",
         nullptr,
         "FreeDM.Lager",
         "Fehler bei Freigabe des Moduls Lager!",
         nullptr,
         {"LagerOrte", "Lager"}},
        {"CheckDM.Vorgabe",
         nullptr,
         "FreeDMV.orgabe",
         "Fehler bei Freigabe des Moduls Vorgabe!",
         nullptr,
         {"Vorgaben"}},
        {"CheckDM.Versand",
         "DatenModulVersand",
         "FreeDM.Versand",
         "Fehler bei Freigabe des Moduls Versand!",
         nullptr,
         {"Versand"}},
        {"CheckDM.DPD",
         "DatenModulDPD",
         "FreeDM.DPD",
         "Fehler bei Freigabe des Moduls DPD!",
         nullptr,
         {"DPDMandanten", "DPDPakete"}},
        {"CheckDM.UPS",
         "DatenModulDPD",
         "FreeDM.UPS",
         "Fehler bei Freigabe des Moduls UPS!",
         nullptr,
         {"UPSPakete"}},
        {"CheckDM.ImportAuftrag",
         nullptr,
         "FreeDM.ImportAuftrag",
         "Fehler bei Freigabe des Moduls Import-Auftrag!",
         nullptr,
         {"ImportAuftraege", "ImportPositionen"}},
        {"CheckDM.BelegZusatz",
         nullptr,
         "FreeDM.BelegZusatz",
         "Fehler bei Freigabe des Moduls Beleg-Zusatz!",
         nullptr,
         {"BelegZusatz"}},
        {"CheckDM.DebKtoPool",
         nullptr,
         "FreeDM.DebKtoPool",
         "Fehler bei Freigabe des Moduls Debitoren-Konto-Pool!",
         nullptr,
         {"DebKtoPool"}},
        {"CheckDM.KnowledgeBase",
         nullptr,
         "FreeDM.KnowledgeBase",
         "Fehler bei Freigabe des Moduls Knowledge-Base!",
         nullptr,
         {"KnowledgeBase", "KnowledgeBaseIndex"}},
        {"CheckDM.Vorgänge",
         nullptr,
         "FreeDM.Vorgänge",
         "Fehler bei Freigabe des Moduls Vorgänge!",
         "Die Tabellen für die Vorgänge existieren nicht!",
         {"Vorgaenge", "VorgangTypen"}},
        {"CheckDM.Inventar",
         nullptr,
         "FreeDM.Inventar",
         "Fehler bei Freigabe des Moduls Inventar!",
         "Die Tabellen für das Inventar existieren nicht!",
         {"Inventar", "InventarIndex", "InventarWerte"}},
        {"CheckDM.AufKalk",
         nullptr,
         "FreeDM.AufKalk",
         "Fehler bei Freigabe des Moduls Auflagen-Kalkulation!",
         "Die Tabellen für die Auflagen-Kalkulation existieren nicht!",
         {"AufKalkVorgabe", "AufKalkVorstufe", "AufKalkAuflage"}},
    }};
    return infos[size_t(kind)];
}

// A DbError carries its text as a QString; what() of any other exception is read in the local
// 8-bit encoding.
QString messageOf(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromLocal8Bit(e.what());
}

QString checkMessage(const ModuleInfo& mi, const std::exception& e) {
    QString text = messageOf(e);
    if (mi.checkText)
        text += QLatin1Char('|') + QString::fromUtf8(mi.checkText);
    return text;
}

}  // namespace

// Only makes the table objects: they have no folder yet and stay closed until SetDatabaseNames and
// OpenTables are called, in that order.
TDatenModulOptional::TDatenModulOptional(TDatenModul& dm, OptionalModule kind)
    : dm_(dm), kind_(kind) {
    std::vector<const char*> names = info(kind).tables;
    // The switch is read once, here. A module that already exists keeps its list of tables when
    // the switch changes, until it is freed and made again.
    if (kind == OptionalModule::Lager && switches().System.MultiLager) {
        names.push_back("LagerArtikel");
        names.push_back("LagerBuchung");
    }
    for (const char* n : names) {
        // The object name is the table name with a "T" before it: "LagerOrte" becomes the object
        // "TLagerOrte".
        auto t =
            std::make_unique<db::Table>(*dm.database(), QStringLiteral("T") + QString::fromUtf8(n));
        t->setTableName(QString::fromUtf8(n));
        tables_.push_back(std::move(t));
    }
}

TDatenModulOptional::~TDatenModulOptional() = default;

// Looks for the table name without the "T" of the object name, in any letter case; null when the
// module has no such table.
db::Table* TDatenModulOptional::table(const QString& name) const {
    for (const auto& t : tables_) {
        if (t->tableName().compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    }
    return nullptr;
}

// The folders are asked of the data module at each call and not kept, so a change of client takes
// effect here only when this is called again.
void TDatenModulOptional::SetDatabaseNames() {
    const schema::TableFolders folders = dm_.tableFolders();
    const schema::SwitchSet sw = schemaSwitches();
    for (const auto& t : tables_)
        pointAtFolder(*t, catalogueFolder(t->tableName(), sw, folders));
}

void TDatenModulOptional::OpenTables() {
    for (const auto& t : tables_)
        t->open();
}

void TDatenModulOptional::CloseTables() {
    for (const auto& t : tables_)
        t->close();
}

// One closed table is enough for false, and a module without tables does not count as open either.
bool TDatenModulOptional::tablesOpen() const {
    for (const auto& t : tables_) {
        if (!t->isOpen())
            return false;
    }
    return !tables_.empty();
}

bool TDatenModulOptional::firstTableExists() const {
    const db::Table& t = *tables_.front();
    return dm_.database()->tableExists(t.folder(), t.tableName());
}

// Each slot goes through FreeDM, so a failure to close is reported and the remaining modules are
// still freed. Slots emptied before, as by FreeAtEnd, are passed over.
OptionalModules::~OptionalModules() {
    for (size_t i = 0; i < modules_.size(); ++i)
        FreeDM(OptionalModule(i));
}

bool OptionalModules::CheckDM(OptionalModule kind) {
    auto& slot = modules_[size_t(kind)];
    // An open module is returned as it is, without being pointed at the folders again. To move it
    // to another client, it must be closed or freed first.
    if (slot && slot->tablesOpen())
        return true;
    const ModuleInfo& mi = info(kind);
    try {
        // A module left over from a failed call is used again, so a later call repeats only the
        // folders and the opening.
        if (!slot)
            slot = make(kind);
        slot->SetDatabaseNames();
        // The folders must be set before this test, which looks in the folder of the first table.
        // The other tables of the kind are not tested; when one of them is missing, that shows on
        // opening.
        if (mi.missingText && !slot->firstTableExists()) {
            ReportError(QString::fromUtf8(mi.checkContext), {}, QString::fromUtf8(mi.missingText));
            return false;
        }
        slot->OpenTables();
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(mi.checkContext), {}, checkMessage(mi, e));
        // Other kinds keep their module in the slot after a failure, so module() is then not null
        // although tables may be closed.
        if (kind == OptionalModule::KnowledgeBase)
            FreeDM(kind);
        // The presets are optional for their callers: they go on without them, testing
        // tablesOpen() where they read one.
        return kind == OptionalModule::Vorgabe;
    }
    return kind == OptionalModule::Vorgabe || slot->tablesOpen();
}

// Differs from the overload above in that the folders are set only when the module is made; a
// module that exists is opened or closed where it already points. Closing a module that does not
// exist creates it first, and a successful close answers true.
bool OptionalModules::CheckDM(OptionalModule kind, bool open) {
    auto& slot = modules_[size_t(kind)];
    const ModuleInfo& mi = info(kind);
    try {
        if (!slot) {
            slot = make(kind);
            slot->SetDatabaseNames();
        }
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(mi.checkContext), {}, checkMessage(mi, e));
        return false;
    }
    try {
        if (open && !slot->tablesOpen())
            slot->OpenTables();
        else if (!open)
            slot->CloseTables();
    } catch (const std::exception& e) {
        // For kinds other than DPD, a failure to open or close shows only in the return value.
        if (kind == OptionalModule::DPD)
            ReportError(QStringLiteral("DPDTables"), {},
                        messageOf(e) + QStringLiteral("|DPD-Tabellen"));
        return false;
    }
    return open ? slot->tablesOpen() : true;
}

// Has an effect on the next make() of the kind; a module already in the slot stays until it is
// freed.
void OptionalModules::registerModule(OptionalModule kind, ModuleFactory factory) {
    factories_[size_t(kind)] = std::move(factory);
}

std::unique_ptr<TDatenModulOptional> OptionalModules::make(OptionalModule kind) {
    // An empty std::function tests as false, so a kind without a registered factory gets the plain
    // frame.
    if (const ModuleFactory& f = factories_[size_t(kind)])
        return f(dm_);
    return std::make_unique<TDatenModulOptional>(dm_, kind);
}

void OptionalModules::FreeDM(OptionalModule kind) {
    auto& slot = modules_[size_t(kind)];
    if (!slot)
        return;
    const ModuleInfo& mi = info(kind);
    try {
        // A failure to close is reported but does not keep the module: the slot is emptied below
        // in either case, so the next CheckDM starts with a new one.
        slot->CloseTables();
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(mi.freeContext), {},
                    messageOf(e) + QLatin1Char('|') + QString::fromUtf8(mi.freeText));
    }
    slot.reset();
}

// Other kinds stay in their slots, with the folders they were last given.
void OptionalModules::FreeForClientSwitch() {
    FreeDM(OptionalModule::Arbeitsvorgang);
    FreeDM(OptionalModule::Lager);
    FreeDM(OptionalModule::Vorgang);
}

void OptionalModules::FreeAtEnd() {
    for (size_t i = 0; i < modules_.size(); ++i)
        FreeDM(OptionalModule(i));
}

}  // namespace vx::core
