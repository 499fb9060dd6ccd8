#pragma once

#include "core/datamodule/OptionalModules.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::core {
class SaveTransaction;
}

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::calendar::knowledge {

inline constexpr int kAktionSchlagwortIndex = 123;

// What the entry rules reach elsewhere: whether an entry has archived files (which shows its
// own message); absent, nothing is kept.
struct KnowledgeBaseHooks {
    std::function<bool(int entry)> hasFiles;
};

// The knowledge base shared by every client: its entries and their keyword index. An entry's
// save or deletion and the change of its keyword rows are one transaction.
class TDatenModulKnowledgeBase : public core::TDatenModulOptional {
public:
    explicit TDatenModulKnowledgeBase(TDatenModul& dm);
    ~TDatenModulKnowledgeBase() override;

    db::Table& TKnowledgeBase;
    db::Table& TKnowledgeBaseIndex;
    db::DataSource* DSKnowledgeBase() const { return source_.get(); }

    void OpenTables() override;

    // Keeps the keyword rows of entry `id`: mode 1 adds those of `line`, 2 replaces the entry's
    // rows by them, 3 removes them. True when the old rows were removed in the call. A failure
    // leaves the rows as they were.
    bool UpdateSchlagwortIndex(int mode, int id, const QString& line);
    // Empties the index and indexes every entry again, all or nothing; the entries indexed, or
    // -1 after the reported failure (another program using the index among them).
    int SchlagwortIndexNeu(batch::JobContext* job = nullptr);

    KnowledgeBaseHooks& hooks() { return hooks_; }

private:
    // The index change itself: true when it went through, `removed` whether old rows went.
    bool schlagworte(int mode, int id, const QString& line, bool& removed);
    bool addWords(int id, const QString& line, bool removed);
    void removeRows(int id);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);
    void afterDelete(db::Table& t);

    TDatenModul& dm_;
    std::unique_ptr<db::DataSource> source_;
    std::unique_ptr<core::SaveTransaction> save_;
    KnowledgeBaseHooks hooks_;
    QString oldSchlagworte_;
    std::pair<int, QString> lastError_;  // the entry and text of the last failed keyword row
};

// Creates the module in `modules` on demand and opens its tables; nullptr after the reported
// error.
TDatenModulKnowledgeBase* CheckDMKnowledgeBase(core::OptionalModules& modules);
void FreeDMKnowledgeBase(core::OptionalModules& modules);

// Job 123, the rebuild of the keyword index, on the module `module` gives; false when refused.
bool registerKnowledgeBaseJob(batch::ActionRegistry& registry,
                              std::function<TDatenModulKnowledgeBase*()> module);
void removeKnowledgeBaseJob(batch::ActionRegistry& registry);

}  // namespace vx::calendar::knowledge
