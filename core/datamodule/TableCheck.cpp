/*
 * Compares the tables a database holds with the schema catalogue, creates absent ones and widens
 * fields that are stored too narrow. createMissingTables walks a check list and asks through
 * AskCreateTable, whose answer state belongs to the caller and carries a cancel or yes-to-all from
 * one table to the next; createMissingGlobalTables asks nothing. Both create through the same
 * helper, which fills the context of the creation actions before running one. lostGlobalTables and
 * missingFields only read and report, and requireCurrentLayout turns such a report into an
 * exception.
 */
#include "core/datamodule/TableCheck.h"

#include "core/schema/CreateActions.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <optional>

namespace vx::core {

namespace {

// Uses the caller's CreateActions when there is one, so that its hooks take part. Its context is
// overwritten here and keeps these values after the call.
void create(db::Database& db, schema::CreateActions* actions, const schema::CatalogueEntry& entry,
            const schema::TableFolders& folders, schema::SwitchSet switches) {
    std::optional<schema::CreateActions> plain;
    // emplace returns a reference into `plain`, so `plain` has to live as long as `a` is used.
    schema::CreateActions& a = actions ? *actions : plain.emplace(db);
    a.context.folders = folders;
    a.context.switches = switches;
    a.context.currentUserId = toolsGlobals().CurrentUserID;
    QDir().mkpath(schema::folderPath(entry.folder, switches, folders));
    a.create(entry);
}

// A field an older layout kept narrower than the catalogue now has it: a small integer that is
// a full integer now.
bool schmaler(const db::FieldDef& gespeichert, const db::FieldDef& aktuell) {
    // Only this pair counts as narrower; other differences in type or width leave the stored field
    // as it is.
    return gespeichert.type == db::FieldType::Smallint && aktuell.type == db::FieldType::Integer;
}

}  // namespace

bool widenNarrowFields(db::Database& db, const QString& folder, const schema::CatalogueEntry& entry,
                       schema::SwitchSet switches) {
    const QString name = entry.tableName();
    std::optional<db::TableDef> gespeichert = db.describe(folder, name);
    if (!gespeichert)
        return false;
    const db::TableDef aktuell = entry.definition(switches);
    // Starts from the stored layout and changes types only, so each stored column finds its target
    // in the copy. With A Smallint and B stored, and A Integer, B and C in the catalogue, the
    // result is A Integer and B; C stays absent and is missingFields' business.
    db::TableDef breit = *gespeichert;
    bool geaendert = false;
    for (db::FieldDef& f : breit.fields) {
        const db::FieldDef* neu = aktuell.field(f.name);
        if (neu && schmaler(f, *neu)) {
            f.type = neu->type;
            geaendert = true;
        }
    }
    // A table without a narrow field leaves here, before any transaction or write.
    if (!geaendert)
        return false;
    // The rows go over into the wider layout under a name of their own; the old table goes
    // and the new one takes its name, all of it or nothing.
    const QString neuerName = name + QStringLiteral("_Breit");
    breit.name = neuerName;
    db::Transaction ta(db);
    // A leftover table under the interim name would collide with createTable, so it goes first,
    // rows included.
    if (db.tableExists(folder, neuerName))
        db.dropTable(folder, neuerName);
    db.createTable(folder, breit);
    {
        // The block ends the life of both Table objects before the old table is dropped and the
        // new one renamed.
        db::Table von(db), nach(db);
        von.setFolder(folder);
        von.setTableName(name);
        nach.setFolder(folder);
        nach.setTableName(neuerName);
        von.open();
        nach.open();
        for (von.first(); !von.eof(); von.next()) {
            nach.append();
            for (const db::Field* f : von.fields()) {
                // Matched by name, not by position. Null is carried over with clear(), so it stays
                // distinct from 0 or an empty text.
                db::Field& ziel = nach.fieldByName(f->fieldName());
                if (f->isNull())
                    ziel.clear();
                else
                    ziel.setValue(f->value());
            }
            nach.post();
        }
    }
    db.dropTable(folder, name);
    db.renameTable(folder, neuerName, name);
    // Reached only if copying, dropping and renaming all went through without an exception.
    ta.commit();
    return true;
}

// Cancel and yes-to-all outlast the table they were given for; a plain yes or no does not.
// Entering with AnswerNo (7) asks again, with AnswerYesToAll (10) returns true without a dialog,
// and with AnswerCancel (2) returns false without one.
bool AskCreateTable(const QString& fileName, bool exists, int& answer) {
    if (answer == AnswerCancel || exists)
        return false;
    if (answer == AnswerYesToAll)
        return true;
    const ui::DialogResult r = ui::askYesNoCancelYesToAll(
        QStringLiteral("Tabelle '") + fileName + QStringLiteral("' nicht gefunden!\nAnlegen?"));
    switch (r) {
        case ui::DialogResult::Yes:
            answer = AnswerYes;
            return true;
        case ui::DialogResult::YesToAll:
            answer = AnswerYesToAll;
            return true;
        case ui::DialogResult::No:
            answer = AnswerNo;
            return false;
        // Whatever is not a yes or no counts as cancel and so ends the questions for the remaining
        // tables too.
        default:
            answer = AnswerCancel;
            return false;
    }
}

// With only Lager and MultiLager on, the result is those two bits joined; with everything off it
// is 0. The set influences both a table's folder and its definition, so one run should use one set
// throughout.
schema::SwitchSet schemaSwitches() {
    const Switches& s = switches();
    schema::SwitchSet set = 0;
    if (s.System.EKVerband)
        set |= schema::EKVerband;
    if (s.System.AufTypen)
        set |= schema::AufTypen;
    if (s.System.Objekte)
        set |= schema::Objekte;
    if (s.System.Lager)
        set |= schema::Lager;
    if (s.System.MultiLager)
        set |= schema::MultiLager;
    if (s.System.ZeitGlobal)
        set |= schema::ZeitGlobal;
    if (s.TermineGlobal)
        set |= schema::TermineGlobal;
    return set;
}

QString tableFolder(const schema::CatalogueEntry& entry, schema::SwitchSet switches,
                    const schema::TableFolders& folders) {
    return schema::folderPath(entry.folder, switches, folders);
}

int createMissingTables(db::Database& db, const std::vector<CheckItem>& items,
                        const schema::TableFolders& folders, schema::SwitchSet switches,
                        int& answer, schema::CreateActions* actions) {
    const schema::Catalogue& catalogue = schema::Catalogue::instance();
    int created = 0;
    for (const CheckItem& item : items) {
        // Tables already created stay. If the caller passes in AnswerCancel, nothing is checked or
        // widened and the result is 0.
        if (answer == AnswerCancel)
            break;
        int selector = item.suchCodeVariante;
        // A selector other than 0 decides alone and item.table is ignored. Only the lookup by name
        // can come back null, and such an item is skipped.
        const schema::CatalogueEntry* entry =
            selector != 0 ? &catalogue.searchCodeEntry(selector) : catalogue.byTable(item.table);
        if (!entry)
            continue;
        const QString folder = tableFolder(*entry, switches, folders);
        const bool exists = db.tableExists(folder, entry->tableName());
        // The question is for a table never created; one the store lost is not made anew empty.
        if (!exists && db.tableNames(folder).contains(entry->tableName(), Qt::CaseInsensitive))
            throw db::DbError(db::ErrorCode::TableNotFound,
                              QStringLiteral("Die Tabelle '") + entry->fileName() +
                                  QStringLiteral("' im Ordner \"") + folder +
                                  QStringLiteral("\" ist verloren gegangen und wird nicht neu "
                                                 "angelegt. Stellen Sie sie aus einer "
                                                 "Datensicherung wieder her."),
                              entry->tableName());
        if (exists) {
            // Happens without a question and is not counted in the result.
            widenNarrowFields(db, folder, *entry, switches);
        } else if (AskCreateTable(entry->fileName(), exists, answer)) {
            create(db, actions, *entry, folders, switches);
            ++created;
        }
    }
    return created;
}

QStringList lostGlobalTables(db::Database& db, const QString& programFolder,
                             bool protokollOrExtraFelder) {
    // The tables in this list are reported on absence alone. One found only in the longer list
    // also needs its name in the store's own list, otherwise it passes as never created.
    const QStringList always = globalTables(false);
    const QStringList created = db.tableNames(programFolder);
    const schema::Catalogue& catalogue = schema::Catalogue::instance();
    QStringList lost;
    for (const QString& name : globalTables(protokollOrExtraFelder)) {
        const schema::CatalogueEntry* entry = catalogue.byTable(name);
        if (!entry || db.tableExists(programFolder, entry->tableName()))
            continue;
        if (always.contains(name) || created.contains(entry->tableName(), Qt::CaseInsensitive))
            lost << entry->fileName();
    }
    return lost;
}

// Looks in one direction and at names only: extra stored fields and differing types are not
// reported.
QStringList missingFields(const db::Table& table) {
    const schema::CatalogueEntry* entry = schema::Catalogue::instance().byTable(table.tableName());
    if (!entry)
        return {};
    // Switches change widths and indexes, never which fields there are.
    const db::TableDef defined = entry->definition(0);
    QStringList missing;
    for (const db::FieldDef& f : defined.fields) {
        if (!table.definition().field(f.name))
            missing << f.name;
    }
    return missing;
}

void requireCurrentLayout(const db::Table& table) {
    const QStringList missing = missingFields(table);
    if (missing.isEmpty())
        return;
    // Not null here: missingFields returns an empty list for a table the catalogue does not know,
    // and that case has already returned.
    const schema::CatalogueEntry* entry = schema::Catalogue::instance().byTable(table.tableName());
    throw db::DbError(db::ErrorCode::FieldNotFound,
                      QStringLiteral("Die Tabelle '") + entry->fileName() +
                          QStringLiteral("' hat einen älteren Aufbau, es fehlen die Felder ") +
                          missing.join(QStringLiteral(", ")) +
                          QStringLiteral(". Bitte aktualisieren Sie die Datenbank mit VXConvert."),
                      table.tableName());
}

int createMissingGlobalTables(db::Database& db, const QString& programFolder,
                              bool protokollOrExtraFelder, schema::SwitchSet switches,
                              schema::CreateActions* actions) {
    // Only the program folder is set, so each global entry must be one that folderPath places
    // there; the existence test below looks in that folder directly.
    schema::TableFolders folders;
    folders.program = programFolder;
    const schema::Catalogue& catalogue = schema::Catalogue::instance();
    int created = 0;
    for (const QString& name : globalTables(protokollOrExtraFelder)) {
        const schema::CatalogueEntry* entry = catalogue.byTable(name);
        // Never-created and lost tables are treated alike here. A caller that must tell them apart
        // has to call lostGlobalTables first, since afterwards the tables exist again.
        if (!entry || db.tableExists(programFolder, entry->tableName()))
            continue;
        create(db, actions, *entry, folders, switches);
        ++created;
    }
    return created;
}

}  // namespace vx::core
