#pragma once

#include "core/records/TableRules.h"

#include <QMetaObject>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The record rules of the batches (TArtikelLose): the defaults of a new batch, the five steps of
// every save, the sums and their coded texts, the archive check before a deletion, and the
// fields a batch of a document keeps to itself while the batch list edits it. install() sets
// the table's events; the object must live as long as the table keeps them.
class BatchRules {
public:
    // `archivLinks`: the archive's link check (empty: no archive). `losListeOffen`: the batch
    // list is open.
    BatchRules(TDatenModul& dm, core::LinkCheck archivLinks = {},
               std::function<bool()> losListeOffen = {});
    ~BatchRules();
    BatchRules(const BatchRules&) = delete;
    BatchRules& operator=(const BatchRules&) = delete;

    void install();

    // Set while the stock re-booking job runs: saves then leave AktivKopie alone.
    bool BestandsUmbuchung = false;
    // Set while the stock-taking grid is open: the batch list's field locks rest.
    bool StateChangeAusgesetzt = false;

    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void calcFields(db::Table& t);
    // Datum, EKNetto, Menge and MengeFrei of a batch in edit are read-only when it belongs to a
    // document.
    void stateChange(db::Table& t);

private:
    TDatenModul& dm_;
    core::LinkCheck archivLinks_;
    std::function<bool()> losListeOffen_;
    QMetaObject::Connection state_;
};

}  // namespace vx::articles
