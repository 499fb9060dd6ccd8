/*
 * Keeps the keyword index in step with the knowledge base entries. Handlers on TKnowledgeBase
 * remember the keyword line when an edit or insert starts, open a transaction before a post or
 * delete, and commit it once the index rows have followed. Single entries go through schlagworte,
 * which replaces their rows as a whole or leaves them unchanged. SchlagwortIndexNeu builds the
 * entire index anew and can also run as a batch job.
 */
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"

#include "calendar/knowledge/KnowledgeTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

namespace vx::calendar::knowledge {

namespace {

using db::Table;

// The one name under which all handlers are attached, so that the destructor can find and remove
// them.
const QString kRule = QStringLiteral("calendar.knowledge");

// A DbError carries its own message text; for any other exception what() is read as UTF-8.
QString fehlerVon(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

TDatenModulKnowledgeBase::TDatenModulKnowledgeBase(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::KnowledgeBase),
      TKnowledgeBase(*table(QStringLiteral("KnowledgeBase"))),
      TKnowledgeBaseIndex(*table(QStringLiteral("KnowledgeBaseIndex"))),
      dm_(dm),
      source_(std::make_unique<db::DataSource>(&TKnowledgeBase)) {
    source_->setAutoEdit(false);
    Table& t = TKnowledgeBase;
    t.addCalculatedField(QStringLiteral("Quelle"), db::FieldType::String, 40);
    t.onCalcFields.add(kRule, db::RulePhase::Check,
                       [](Table& r) { r.fieldByName("Quelle").setValue(QuelleText(r, true)); });
    // afterPost can only tell whether the keywords changed by comparing with the line as it was
    // before the edit. A new entry starts with an empty one.
    t.afterEdit.add(kRule, db::RulePhase::After, [this](Table& r) {
        oldSchlagworte_ = r.fieldByName("Schlagworte").asString();
    });
    t.afterInsert.add(kRule, db::RulePhase::After, [this](Table&) { oldSchlagworte_.clear(); });
    t.beforePost.add(kRule, db::RulePhase::After, [this](Table& r) { beforePost(r); });
    t.afterPost.add(kRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.beforeDelete.add(kRule, db::RulePhase::After, [this](Table& r) { beforeDelete(r); });
    t.afterDelete.add(kRule, db::RulePhase::After, [this](Table& r) { afterDelete(r); });
    save_ = std::make_unique<core::SaveTransaction>(t, kRule);
}

TDatenModulKnowledgeBase::~TDatenModulKnowledgeBase() {
    // The handlers hold a pointer to this module, so none may stay on the table once the module is
    // gone.
    save_.reset();
    Table& t = TKnowledgeBase;
    for (auto* e : {&t.onCalcFields, &t.beforePost, &t.beforeDelete})
        e->remove(kRule);
    for (auto* e : {&t.afterEdit, &t.afterInsert, &t.afterPost, &t.afterDelete})
        e->remove(kRule);
}

void TDatenModulKnowledgeBase::OpenTables() {
    TDatenModulOptional::OpenTables();
    // The fields are looked up only after the base class has opened the tables.
    TKnowledgeBase.fieldByName("SuchCode").setRequired(true);
    TKnowledgeBase.fieldByName("SuchCode").setDisplayLabel(QStringLiteral("Such-Code"));
    TKnowledgeBase.fieldByName("Headline").setRequired(true);
}

// Deletes the index rows of one entry by narrowing the table to its ID and removing the first row
// until none is left. The range is lifted by a destructor, so a failed delete does not leave the
// table narrowed.
void TDatenModulKnowledgeBase::removeRows(int id) {
    Table& x = TKnowledgeBaseIndex;
    x.setIndexName(QString());
    x.setRange({id}, {id});
    struct Lift {
        Table& t;
        ~Lift() { t.cancelRange(); }
    } lift{x};
    while (!x.isEmpty()) {
        x.first();
        x.deleteRecord();
    }
}

// Writes one row per word, numbered from 1: "Rot Blau" for entry 5 gives 5/1/Rot and 5/2/Blau. It
// stops at the first failure and leaves the rows already written to the caller's transaction. An
// empty line adds nothing and succeeds.
bool TDatenModulKnowledgeBase::addWords(int id, const QString& line, bool removed) {
    Table& x = TKnowledgeBaseIndex;
    int n = 0;
    for (const QString& word : SchlagwortWoerter(line)) {
        try {
            x.append();
            x.fieldByName("ID").setValue(id);
            x.fieldByName("LfdNr").setValue(++n);
            x.fieldByName("Suchtext").setValue(word);
            x.post();
        } catch (const std::exception& e) {
            // The half-filled row is dropped so that the table can be used for the next attempt.
            if (x.state() != db::State::Browse)
                x.cancel();
            lastError_ = {id, fehlerVon(e)};
            // With the old rows already removed there is no further attempt, so the error is
            // reported. Otherwise it is only remembered, as schlagworte tries once more.
            if (removed)
                core::ReportError(QStringLiteral("KnowledgeBaseSchlagwortIndex"),
                                  QString::number(id),
                                  fehlerVon(e) + QStringLiteral("|Schlagwortindex aktualisieren"),
                                  x.database().inTransaction());
            return false;
        }
    }
    return true;
}

// True means that old rows were removed and the result was committed. Mode 1 that adds its words
// at the first attempt therefore gives false, just as a failure does.
bool TDatenModulKnowledgeBase::UpdateSchlagwortIndex(int mode, int id, const QString& line) {
    bool removed = false;
    return schlagworte(mode, id, line, removed) && removed;
}

// Mode 1 adds words, 2 replaces the rows and 3 only removes them. On success `removed` tells
// whether a removal took place, on failure it is false.
bool TDatenModulKnowledgeBase::schlagworte(int mode, int id, const QString& line, bool& removed) {
    // Nested in an entry's save it is part of that save; alone it is a transaction of its own.
    db::Transaction tx(*dm_.database());
    removed = false;
    try {
        if (mode > 1) {
            removeRows(id);
            removed = true;
        }
        if (mode < 3 && !addWords(id, line, removed)) {
            if (removed)
                throw db::Aborted();
            // Rows of an earlier index stood in the way: they go, and the words are added anew.
            removeRows(id);
            removed = true;
            // Here `removed` is already true, so a second failure is reported and ends the
            // attempt.
            if (!addWords(id, line, removed))
                throw db::Aborted();
        }
        tx.commit();
        return true;
    } catch (const std::exception&) {
        tx.rollback();
        // The rollback brings the old rows back, so nothing counts as removed. The refresh then
        // makes the open table show them again, and its own failure must not hide the result.
        removed = false;
        try {
            TKnowledgeBaseIndex.refresh();
        } catch (const std::exception&) {
        }
        return false;
    }
}

void TDatenModulKnowledgeBase::beforePost(Table&) {
    // Opened before the entry is written, so that the entry and its index rows succeed or fail
    // together.
    save_->begin();
}

void TDatenModulKnowledgeBase::afterPost(Table& t) {
    const QString neu = t.fieldByName("Schlagworte").asString();
    // An unchanged keyword line leaves the index alone and goes straight to the commit.
    if (neu != oldSchlagworte_) {
        const int id = t.fieldByName("ID").asInteger();
        // An entry that had no keywords needs no removal first. Clearing the line is mode 2 with
        // no words, which removes the old rows and adds none.
        const int mode = oldSchlagworte_.isEmpty() ? 1 : 2;
        bool removed = false;
        if (!schlagworte(mode, id, neu, removed)) {
            // The entry and its keyword rows stay as they were.
            save_->rollback();
            try {
                t.refresh();
            } catch (const std::exception&) {
            }
            // Thrown after the rollback, so whoever posted the entry learns that nothing was
            // saved.
            throw db::DbError(db::ErrorCode::Sql,
                              QStringLiteral("Der Schlagwortindex konnte nicht aktualisiert "
                                             "werden!"),
                              t.tableName());
        }
    }
    oldSchlagworte_ = neu;
    save_->commit();
}

void TDatenModulKnowledgeBase::beforeDelete(Table& t) {
    const int id = t.fieldByName("ID").asInteger();
    // Asked before the transaction begins, so a refusal has nothing to roll back. Without the hook
    // no files are checked.
    if (hooks_.hasFiles && hooks_.hasFiles(id))
        throw db::Aborted();
    save_->begin();
    bool removed = false;
    // The index rows go first, while the entry's ID can still be read. If that fails, the abort
    // stops the entry's delete too.
    if (!schlagworte(3, id, QString(), removed)) {
        save_->rollback();
        throw db::Aborted();
    }
}

void TDatenModulKnowledgeBase::afterDelete(Table&) {
    // The transaction opened in beforeDelete ends here, once the entry itself is gone.
    save_->commit();
}

// Empties the index and fills it from all entries in one transaction. Returns the number of
// entries read, 0 for an empty knowledge base, or -1 after a failure or a stopped job; with a job
// the outcome is also put into its state.
int TDatenModulKnowledgeBase::SchlagwortIndexNeu(batch::JobContext* job) {
    Table& x = TKnowledgeBaseIndex;
    db::Database& db = *dm_.database();
    // A table object of its own walks the entries, so the current record of TKnowledgeBase does
    // not move.
    Table entries(db);
    entries.setFolder(TKnowledgeBase.folder());
    entries.setTableName(TKnowledgeBase.tableName());
    db::Transaction tx(db);
    int count = 0;
    // Cleared so that an abort with an empty error text can be recognised below as a stopped job,
    // which is not reported.
    lastError_ = {};
    try {
        db.emptyTable(x.folder(), x.tableName());
        x.refresh();
        entries.open();
        if (job)
            job->SetMaximum(int(entries.recordCount()));
        for (entries.first(); !entries.eof(); entries.next()) {
            if (job) {
                if (!job->jobOk())
                    throw db::Aborted();
                job->Step();
            }
            // The index has just been emptied, so `removed` is passed as true: there are no older
            // rows to clear and no second attempt.
            if (!addWords(entries.fieldByName("ID").asInteger(),
                          entries.fieldByName("Schlagworte").asString(), true))
                throw db::Aborted();
            ++count;
        }
        tx.commit();
    } catch (const std::exception& e) {
        tx.rollback();
        try {
            x.refresh();
        } catch (const std::exception&) {
        }
        // Told once the transaction is gone.
        if (!dynamic_cast<const db::Aborted*>(&e))
            core::ReportError(QStringLiteral("KnowledgeBaseSchlagwortIndex"), {}, fehlerVon(e));
        else if (!lastError_.second.isEmpty())
            core::ReportError(QStringLiteral("KnowledgeBaseSchlagwortIndex"),
                              QString::number(lastError_.first),
                              lastError_.second + QStringLiteral("|Schlagwortindex aktualisieren"));
        if (job)
            job->state().JobOk = false;
        return -1;
    }
    if (job)
        job->state().Counter0 = count;
    return count;
}

// Makes the module's factory known and then asks for the module; nullptr when it is not available.
TDatenModulKnowledgeBase* CheckDMKnowledgeBase(core::OptionalModules& modules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::KnowledgeBase, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulKnowledgeBase>(dm);
    });
    if (!modules.CheckDM(OptionalModule::KnowledgeBase))
        return nullptr;
    return dynamic_cast<TDatenModulKnowledgeBase*>(modules.module(OptionalModule::KnowledgeBase));
}

void FreeDMKnowledgeBase(core::OptionalModules& modules) {
    modules.FreeDM(core::OptionalModule::KnowledgeBase);
}

bool registerKnowledgeBaseJob(batch::ActionRegistry& registry,
                              std::function<TDatenModulKnowledgeBase*()> module) {
    return registry.add(kAktionSchlagwortIndex, batch::actionOwner(kAktionSchlagwortIndex),
                        [module](batch::JobContext& job) {
                            // The module is asked for when the job runs, not when it is
                            // registered, so it may be created or freed in between. Without one
                            // the job is marked as failed.
                            TDatenModulKnowledgeBase* m = module ? module() : nullptr;
                            if (!m) {
                                job.state().JobOk = false;
                                return;
                            }
                            job.SetStepHeadline(
                                1, 1, QStringLiteral("KnowledgeBase-Suchindex erstellen"));
                            // The return value can be ignored, because the count or the failure is
                            // already written to the job's state.
                            m->SchlagwortIndexNeu(&job);
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeKnowledgeBaseJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionSchlagwortIndex);
}

}  // namespace vx::calendar::knowledge
