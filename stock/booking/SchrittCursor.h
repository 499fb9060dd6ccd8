#pragma once

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::stock {

// Cursors of the bookings' own on the tables they read and write: their writes join the step's
// transaction, and the lists and the editor keep their places. One per table and folder, so that
// they follow a client switch.
class SchrittCursor {
public:
    explicit SchrittCursor(TDatenModul& dm);
    ~SchrittCursor();
    SchrittCursor(const SchrittCursor&) = delete;
    SchrittCursor& operator=(const SchrittCursor&) = delete;

    // A cursor on the table that `like` shows, in its folder, on the primary index, re-read.
    db::Table& wie(const db::Table& like);
    // The same cursor for a run that reads only: on the primary index for searches by key,
    // which read the store themselves, so nothing is re-read before.
    db::Table& suche(const db::Table& like);
    // ... and restricted to `von` to `bis` on the primary index, read by the range itself.
    db::Table& bereich(const db::Table& like, const QVariantList& von, const QVariantList& bis);

private:
    db::Table* gefunden(const db::Table& like);
    db::Table& neu(const db::Table& like);

    TDatenModul& dm_;
    std::vector<std::unique_ptr<db::Table>> cursor_;
};

// Posts the record; a failed write leaves nothing pending in the cursor, which lives on.
void speichern(db::Table& t);

}  // namespace vx::stock
