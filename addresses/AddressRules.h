#pragma once

#include "addresses/AddressEditState.h"
#include "addresses/AddressHooks.h"
#include "addresses/IndexSearchTexts.h"
#include "addresses/IndexUpdates.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
class SaveTransaction;
}  // namespace vx::core

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The record rules of the address table object TAdressen of the central data module: the new
// record's defaults, automatic numbering, the derived fields and checks of a save, the word
// and phone index, the cascade of a deletion and the calculated fields. A save writes the
// address, its protocol, its birthday rows and its index entries in one transaction, and so
// does a deletion with everything attached. install() sets the table's events and the employee
// rules' phone-index hooks; the object must live as long as the tables keep them.
class AddressRules {
public:
    // `protocol`: the field change protocol the saves keep (must outlive the rules); nullptr:
    // the data module's.
    explicit AddressRules(TDatenModul& dm, AddressHooks hooks = {},
                          const core::FieldProtocol* protocol = nullptr);
    ~AddressRules();
    AddressRules(const AddressRules&) = delete;
    AddressRules& operator=(const AddressRules&) = delete;

    void install();

    AddressEditState& state() { return state_; }
    IndexUpdates& indexes() { return *indexes_; }
    AddressHooks& hooks() { return hooks_; }

    // Draws the next receivables (payables) account number into DebitorenKonto
    // (KreditorenKonto) of the address being edited; it is given back when the save does not
    // keep it or the edit is cancelled. -1 when the range has none (the user has been told).
    int DebitorenKontoZiehen();
    int KreditorenKontoZiehen();

    // The one-line text of an address ("Name1,  Name2,  Strasse,  Plz Ort"), read by key
    // through a cursor of its own; "Adresse-Nr. " + id when there is none.
    QString AdresseText(int id, bool mitName2);

    // The choice of purchasing associations of the editor: "- keiner -", then "ID Name1" of
    // every address of group "E" in MatchCode order (only the first entry while the feature
    // is off).
    QStringList Einkaufsverbaende();
    // The entry of association `ekvbId` in such a choice; 0 ("- keiner -") when there is none.
    static int EinkaufsverbandAnzeigen(const QStringList& choice, int ekvbId);

    // The calculated fields of the word and phone index (the address text of an entry; the
    // kind and origin of a number), attached while an index search shows them.
    void attachIndexTexts();
    void detachIndexTexts();

    // The rules' steps, also callable on their own.
    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void afterCancel(db::Table& t);
    void beforeDelete(db::Table& t);
    void calcFields(db::Table& t);

private:
    struct Cursors;
    void snapshot(db::Table& t, bool inserting);
    void checkRequired(db::Table& t);
    void checkRight();
    void birthdays(db::Table& t);
    void writeBirthdays(db::Table& t);
    void deleteAttached(db::Table& t, int id);
    int drawAccount(int counter, const char* field, int& pending);
    void giveBack(int counter, int& pending);
    void beginSave();
    void commitSave();
    void rollbackSave();
    QString listText(int kind, const QString& code);

    TDatenModul& dm_;
    AddressHooks hooks_;
    AddressEditState state_;
    std::unique_ptr<IndexUpdates> indexes_;
    std::unique_ptr<Cursors> cursors_;
    std::unique_ptr<IndexSearchTexts> indexTexts_;
    std::unique_ptr<core::SaveTransaction> save_;
    const core::FieldProtocol* protocol_;
    bool protocolInstalled_ = false;
};

}  // namespace vx::addresses
