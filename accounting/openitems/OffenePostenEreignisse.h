#pragma once

#include "document_editor/WaehrungFormate.h"

#include <QObject>
#include <functional>

class TDatenModul;

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::accounting::records {
struct OPZustand;
}

namespace vx::accounting::openitems {

// What the open-item table's handlers take from the parts built above them; an empty slot
// does nothing.
struct OffenePostenHooks {
    // The customer's payments are restricted to the current item's address once the table
    // opened (the payment list follows each later change of the item itself).
    std::function<void()> setZahlungenRange;
    // A supplier credit whose save was confirmed is booked after the save (`offenePosten`
    // stands on it).
    std::function<void(db::Table& offenePosten)> gutschriftBuchen;
};

// The handlers of the data module's open-item table and of its data source: they carry the
// terms, currency, first VAT key and accounts from one payable to the next new one, keep the
// credit question's answer of the record being edited, copy a chosen payment term's days,
// refuse deleting an item the file archive links, and pass the current record's changes and
// the editing state on as signals the open-item windows connect to.
class OffenePostenEreignisse : public QObject {
    Q_OBJECT
public:
    OffenePostenEreignisse(TDatenModul& dm, records::OPZustand& zustand);
    ~OffenePostenEreignisse() override;
    OffenePostenEreignisse(const OffenePostenEreignisse&) = delete;
    OffenePostenEreignisse& operator=(const OffenePostenEreignisse&) = delete;

    void install();

    OffenePostenHooks& hooks() { return hooks_; }
    const OffenePostenHooks& hooks() const { return hooks_; }

    // The record or field handlers, callable on their own.
    void TOffenePostenBeforeInsert(db::Table& t);
    void TOffenePostenZahlungsbedingungIDaChange(db::Field& f);

Q_SIGNALS:
    // The current open item or one of its fields changed; nullptr: the whole record (every
    // field counts as changed).
    void DSOffenePostenDataChange(const vx::db::Field* field);
    // The open item's editing state changed; `editing`: edit or insert.
    void DSOffenePostenStateChange(bool editing);

private:
    void dataChange(const db::Field* field);

    TDatenModul& dm_;
    records::OPZustand& zustand_;
    OffenePostenHooks hooks_;
    beleg::WaehrungFormate formate_;
    bool installed_ = false;
};

}  // namespace vx::accounting::openitems
