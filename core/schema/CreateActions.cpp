/*
 * Creates table files from catalogue entries and fills in the records a new table starts with.
 * run() turns an action name into an entry, and create() works out folder and definition from the
 * context, creates the table, notes it in m_created and writes its records. One scratch table
 * serves all actions, so handlers and open states must not remain on it; two small guard classes
 * see to that even when an exception passes through.
 */
#include "core/schema/CreateActions.h"

#include "core/schema/InitialRecords.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QDir>

#include <algorithm>

namespace vx::core::schema {

namespace {

// Detaches a new-record handler however the writing ends.
class NewRecordHandler {
public:
    NewRecordHandler(db::Table& table, const std::function<void(db::Table&)>& handler)
        : m_table(table) {
        m_table.onNewRecord = handler;
    }
    // Clears the handler rather than restoring an earlier one. Left in place, it would also act on
    // the next table the scratch table is pointed at.
    ~NewRecordHandler() { m_table.onNewRecord = nullptr; }
    NewRecordHandler(const NewRecordHandler&) = delete;
    NewRecordHandler& operator=(const NewRecordHandler&) = delete;

private:
    db::Table& m_table;
};

// Closes the table however the writing ends.
class OpenWhileWriting {
public:
    // If open() throws, the destructor does not run, as the object was never completed; close() is
    // called only after a successful open.
    explicit OpenWhileWriting(db::Table& table) : m_table(table) { m_table.open(); }
    ~OpenWhileWriting() { m_table.close(); }
    OpenWhileWriting(const OpenWhileWriting&) = delete;
    OpenWhileWriting& operator=(const OpenWhileWriting&) = delete;

private:
    db::Table& m_table;
};

void assign(db::Table& table, const InitialRecord& record) {
    for (const InitialValue& v : record)
        table.fieldByName(QString::fromUtf8(v.field)).setValue(v.value);
}

// Each record is appended before its values are set, so a value listed here replaces a default
// given to the new record. An error leaves the loop with the earlier rows already posted.
void postAll(db::Table& table, const std::vector<InitialRecord>& records) {
    for (const InitialRecord& record : records) {
        table.append();
        assign(table, record);
        table.post();
    }
}

bool isTable(const CatalogueEntry& entry, const char* name) {
    return qstrcmp(entry.layout->name, name) == 0;
}

}  // namespace

CreateActions::CreateActions(db::Database& db)
    : m_db(db), m_create(std::make_unique<db::Table>(db, QStringLiteral("TCreate"))) {}

// Defined here because the header only declares db::Table, and destroying the unique_ptr needs the
// full type.
CreateActions::~CreateActions() = default;

bool CreateActions::run(QStringView action) {
    const Catalogue& catalogue = Catalogue::instance();
    const CatalogueEntry* entry = catalogue.byAction(action);
    if (!entry)
        return false;
    // Asks the layout, not the entry, whose folder is already a concrete one. Only this branch
    // uses up SuchCodeVariante; other actions and unknown names leave it as it is.
    if (entry->layout->folder == Folder::SearchCodeVariant)
        entry = &catalogue.searchCodeEntry(SuchCodeVariante);
    create(*entry);
    return true;
}

// Reads the context at the time of the call, so folders, switches and employee must be set before.
// A search-code entry passed in directly is created as given, without regard to SuchCodeVariante.
void CreateActions::create(const CatalogueEntry& entry) {
    const QString folder = folderPath(entry.folder, context.switches, context.folders);
    const db::TableDef def = entry.definition(context.switches, context.currentUserId);
    db::Table& scratch = *m_create;
    // The table may still be open on the previous target, so it is closed before folder and name
    // change.
    scratch.close();
    scratch.setFolder(folder);
    scratch.setTableName(def.name);
    // The module's input-list table serves only when it points at the table being created (not
    // when another client's tables are created).
    m_inputLists =
        TELLink && isTable(entry, "EingabeListen") && QDir(TELLink->folder()) == QDir(folder)
            ? TELLink
            : nullptr;
    // The module's table must not hold the file open while it is replaced.
    if (m_inputLists)
        m_inputLists->close();
    m_db.createTable(folder, def);
    // Noted after the creation but before the records: a failed creation is not listed, while a
    // table whose records failed still is.
    m_created.emplace_back(folder, def.name);
    writeInitialRecords(entry);
}

// Folders are compared as directories, not as text. One note is removed per call, so a table
// created once answers true and then false.
bool CreateActions::takeCreated(const QString& folder, const QString& table) {
    const auto it = std::find_if(m_created.begin(), m_created.end(), [&](const auto& c) {
        return c.second.compare(table, Qt::CaseInsensitive) == 0 && QDir(c.first) == QDir(folder);
    });
    if (it == m_created.end())
        return false;
    m_created.erase(it);
    return true;
}

// Chooses by layout name; a table without a branch here stays empty.
void CreateActions::writeInitialRecords(const CatalogueEntry& entry) {
    db::Table& scratch = *m_create;
    if (isTable(entry, "Benutzer")) {
        // Declared before the open guard and so destroyed after it: the table is closed first,
        // then the handler is detached.
        NewRecordHandler handler(scratch, benutzerNewRecord);
        OpenWhileWriting open(scratch);
        postAll(scratch, {administratorRecord()});
    } else if (isTable(entry, "Mandanten")) {
        NewRecordHandler handler(scratch, mandantenNewRecord);
        OpenWhileWriting open(scratch);
        postAll(scratch, {firstClientRecord()});
    } else if (isTable(entry, "EingabeListen")) {
        db::Table& target = m_inputLists ? *m_inputLists : scratch;
        OpenWhileWriting open(target);
        postAll(target, inputListRecords());
    } else if (isTable(entry, "LagerArtikel")) {
        // Bookings create the protocol record themselves when it is missing, so a failure here
        // is reported and the table stays empty.
        OpenWhileWriting open(scratch);
        scratch.append();
        // Only assigning and posting are covered; an error from open() or append() still reaches
        // the caller.
        try {
            assign(scratch, stockProtocolRecord());
            scratch.post();
        } catch (const db::DbError& e) {
            // Drops the unfinished record before the table is closed at the end of the branch.
            scratch.cancel();
            ReportError(
                QStringLiteral("CreateTLagerArtikelExecute"), QStringLiteral("Create.LagerArtikel"),
                e.message() + QStringLiteral("|Fehler beim Anlegen des Protokoll-Datensatzes!"
                                             "|Dieser wird bei der ersten Buchung "
                                             "automatisch erzeugt."));
        }
    } else if (isTable(entry, "DateiGruppen")) {
        OpenWhileWriting open(scratch);
        postAll(scratch, {fileGroupRecord()});
    } else if (isTable(entry, "AZMeldeCode")) {
        OpenWhileWriting open(scratch);
        postAll(scratch, {holidayCodeRecord()});
    }
}

}  // namespace vx::core::schema
