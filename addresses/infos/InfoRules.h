#pragma once

#include "addresses/infos/InfoMoments.h"

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The rules of the information notes of the addresses (TAdresseInfos): the index the notes are
// read in, the defaults of a new note, the stamps and the right to change notes.
// install() sets the table's events; the object must live as long as the table keeps them.
class InfoRules {
public:
    explicit InfoRules(TDatenModul& dm);
    ~InfoRules();
    InfoRules(const InfoRules&) = delete;
    InfoRules& operator=(const InfoRules&) = delete;

    void install();
    TDatenModul& dataModule() const { return dm_; }

    void newRecord(db::Table& t);

    // All notes of address `adresse` in `notes`, open notes first, newest first.
    static void showNotesOf(db::Table& notes, int adresse);
    // The open notes of address `adresse` only.
    static void showOpenNotesOf(db::Table& notes, int adresse);
    // Marks the current note done when it was not, else open again, and saves it at once
    // without a change stamp. False without a current note.
    bool toggleDone();

    // The moments and groups of the current note.
    static InfoOptions options(db::Table& t);

private:
    void checkRight();

    TDatenModul& dm_;
    std::unique_ptr<db::Table> benutzer_;
};

}  // namespace vx::addresses
