#pragma once

#include "core/datamodule/TableCheckList.h"
#include "core/schema/Catalogue.h"

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::core::schema {
class CreateActions;
}

namespace vx::core {

// Answer state of one check run, shared by all its questions.
enum CheckAnswer : int {
    AnswerNotAsked = 0,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7,
    AnswerYesToAll = 10,
};

// Whether a missing table is to be created now; asks unless the run's answer already decides.
// `fileName` is the file name shown in the question.
bool AskCreateTable(const QString& fileName, bool exists, int& answer);

// The layout switches in force.
schema::SwitchSet schemaSwitches();

// The folder a catalogue table lies in for these folders and switches.
QString tableFolder(const schema::CatalogueEntry& entry, schema::SwitchSet switches,
                    const schema::TableFolders& folders);

// Creates each missing table of `items` in its folder through its creation action (which also
// writes the first records of a few tables), asking through AskCreateTable with the run's answer
// state `answer`. A table the store's catalogue lists but that is gone was lost, not never
// created: it is thrown as DbError(TableNotFound), nothing asked. `actions` carries the owners'
// new-record hooks; without it a plain set of actions is used. Engine errors pass to the caller.
// Returns the number created.
int createMissingTables(db::Database& db, const std::vector<CheckItem>& items,
                        const schema::TableFolders& folders, schema::SwitchSet switches,
                        int& answer, schema::CreateActions* actions = nullptr);

// The file names of the global tables an existing store has lost: those every new database
// holds, and the others that its catalogue says were created there. A table never created is
// not lost.
QStringList lostGlobalTables(db::Database& db, const QString& programFolder,
                             bool protokollOrExtraFelder);

// Brings the stored table of `entry` in `folder` up to the wider fields of the catalogue's layout
// (a Smallint that is an Integer now), rows and all, in one transaction; true when it did. The
// table must not be open. Run for every existing table by createMissingTables.
bool widenNarrowFields(db::Database& db, const QString& folder, const schema::CatalogueEntry& entry,
                       schema::SwitchSet switches);
// The fields of the catalogue's layout of an open table that its stored layout lacks (an older
// layout that the updater has not raised yet); empty for a table the catalogue does not know.
QStringList missingFields(const db::Table& table);
// Throws DbError(FieldNotFound) naming the table and the missing fields, so that no table with
// an older layout is used.
void requireCurrentLayout(const db::Table& table);

// Creates each missing global table in the program folder without asking.
int createMissingGlobalTables(db::Database& db, const QString& programFolder,
                              bool protokollOrExtraFelder, schema::SwitchSet switches,
                              schema::CreateActions* actions = nullptr);

}  // namespace vx::core
