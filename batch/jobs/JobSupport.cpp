/*
 * Gives the batch jobs their common groundwork: checking that the data module is ready, clearing
 * up after a failed record and turning exceptions into text for the user.
 */
#include "batch/jobs/JobSupport.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"

#include <stdexcept>

namespace vx::batch::jobs {

TDatenModul& dataModule(bool clientTables) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        throw std::runtime_error("Das Datenmodul ist nicht geöffnet.");
    if (clientTables && !dm->TabellenOffen)
        throw std::runtime_error("Die Tabellen des Mandanten sind nicht geöffnet.");
    return *dm;
}

// Called from catch blocks, so it must not throw; a table in browse state is left alone.
void cancelPending(vx::db::Table& table) noexcept {
    try {
        if (table.state() == vx::db::State::Edit || table.state() == vx::db::State::Insert)
            table.cancel();
    } catch (...) {
        // The record's own failure is what gets reported.
    }
}

// Other exceptions are read as UTF-8, which the umlaut in dataModule's messages needs.
QString failureText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const vx::db::DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

void showAllRecords(vx::db::Table& table) {
    table.setMasterSource(nullptr);
    table.cancelRange();
    table.setFiltered(false);
    table.setIndexName(QString());
}

OpenForJob::OpenForJob(vx::db::Table& table) : table_(table) {
    if (!table_.isOpen()) {
        table_.open();
        // Set only after open() succeeded, so a table that was open before the job stays open
        // after it.
        opened_ = true;
    }
}

OpenForJob::~OpenForJob() {
    if (!opened_)
        return;
    try {
        table_.close();
    } catch (...) {
        // Runs while unwinding too; the job's own failure is the one reported.
    }
}

}  // namespace vx::batch::jobs
