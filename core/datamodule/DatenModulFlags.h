#pragma once

namespace vx::db {
class Table;
}
class TDatenModul;

namespace vx::core {

// The data module's state flags that windows set and the global keys read. They live beside
// the module rather than in it, one set for the run.
struct DatenModulFlags {
    // False while the day-sheet window is shown: the list keys then do nothing.
    bool ListHotKeysEnabled = true;
    // The table the shared search-code data set is bound to: 0 articles, 1 knowledge base,
    // 2 inventory.
    int SuchCodeMode = 0;
    // The main list shown now: 0 none, 10 addresses, 20 articles, 30 documents, 40 open items.
    int ActiveListKind = 0;
};

DatenModulFlags& datenModulFlags();

// Sets the active list kind while it lives and puts the previous one back.
class ActiveListScope {
public:
    explicit ActiveListScope(int kind);
    ~ActiveListScope();
    ActiveListScope(const ActiveListScope&) = delete;
    ActiveListScope& operator=(const ActiveListScope&) = delete;

private:
    int previous_;
};

// The record kind a table object of the data module carries, negative where the number is
// assigned to it explicitly (the main object of a kind), positive for the further cursors on
// the same table; 0 for a table of no record kind.
int tableTag(const TDatenModul& dm, const db::Table* table);

}  // namespace vx::core
