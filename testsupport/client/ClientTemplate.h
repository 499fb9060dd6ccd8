#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vx::test {

// What the stores of a fresh start depend on: how far it went, the [System] lines of its settings
// file and the day (new records carry it).
struct ClientTemplateKey {
    bool clientOpen = false;  // client 1 opened and its tables created, or the global tables only
    QByteArray systemSwitches;
    QDate day;
};

// The stores a fixture's start made, kept by the process for a later fixture with the same key:
// it copies them into its fresh program folder before its own start, which then opens them as
// it opens any existing stores, instead of creating every table and default record again. The
// copies are byte for byte what the first start wrote, so every test still begins on stores of
// its own, exactly as a fresh start leaves them. Kept in a temporary folder of the process, for
// its lifetime only: a template never outlives the code, the day or the switches that made it.

// Tables a start created and nobody asked about yet (folder, table): what a client's first open
// adds to a new table is written for them (see CreateActions::takeCreated).
using CreatedTables = std::vector<std::pair<QString, QString>>;

// Copies the stores kept for `key` into the test folder `root` (the root of its program folder,
// home and all), to the same places below it, and gives the tables their start created, in
// folders below `root`; nothing when none are kept (nothing copied).
std::optional<CreatedTables> copyClientTemplate(const ClientTemplateKey& key, const QString& root);

// Keeps the stores below the test folder `root` for `key` after a start there, which created
// `created`; `before` are the files `root` held before the start (see filesBelow). When the
// start left anything beside the stores, the lock registry and their empty journals, or created
// a table outside `root`, a copy of the stores alone would not be what it left, and the key is
// never templated.
void keepClientTemplate(const ClientTemplateKey& key, const QString& root,
                        const QStringList& before, const CreatedTables& created);

// The files below `root`, relative to it, sorted.
QStringList filesBelow(const QString& root);

// How many fixtures of this process began on copied stores (for the template's own tests).
int clientTemplateCopies();

}  // namespace vx::test
