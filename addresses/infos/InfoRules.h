#pragma once

#include "addresses/infos/InfoMoments.h"

#include <array>
#include <memory>

class TDatenModul;

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The fields of a note's moments and groups, found once for a walk over many notes: looking
// them up by name cost more than reading them. Valid while the table keeps its layout.
class InfoOptionFields {
public:
    explicit InfoOptionFields(db::Table& notes);
    // The moments and groups of the table's current note.
    InfoOptions read() const;

private:
    std::array<const db::Field*, 8> option_{};
    std::array<const db::Field*, 3> groups_{};
};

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
