#pragma once

#include "core/tools/TextHook.h"

#include <QString>
#include <functional>
#include <memory>

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::core {

// The second view of the active client's documents used while documents are copied. One
// reservation at a time.
class BelegCopyView {
public:
    explicit BelegCopyView(db::Database& db);
    ~BelegCopyView();
    BelegCopyView(const BelegCopyView&) = delete;
    BelegCopyView& operator=(const BelegCopyView&) = delete;

    // Opens TBelegeCopy on the table of `belegeLink`; false after the message when it is in use.
    bool InitBelegCopy(const db::Table& belegeLink);
    // Cancels its range, clears its index and closes it.
    void DoneBelegCopy();
    db::Table& TBelegeCopy() { return *table_; }

private:
    std::unique_ptr<db::Table> table_;
};

// Holds a reservation of the copy view for a scope; false when the view was in use.
class BelegCopyReservation {
public:
    BelegCopyReservation(BelegCopyView& view, const db::Table& belegeLink)
        : view_(view), ok_(view.InitBelegCopy(belegeLink)) {}
    ~BelegCopyReservation() {
        if (ok_)
            view_.DoneBelegCopy();
    }
    BelegCopyReservation(const BelegCopyReservation&) = delete;
    BelegCopyReservation& operator=(const BelegCopyReservation&) = delete;
    explicit operator bool() const { return ok_; }

private:
    BelegCopyView& view_;
    bool ok_;
};

// Where the file archive keeps an entry's file (the archive module's folder helpers).
struct AblageOrte {
    TextHook<int> root;           // root folder of a storage kind
    TextHook<int> subfolderName;  // sub-folder of an entry
    TextHook<int> fileBaseName;   // stored file base name of an entry
};

// Copies the current entry of the file-archive table (ID, DateiName, DateiErweiterung,
// Verzeichnis, Ablage) into `targetFolder`, named by its number or its name. Names from the
// record are cleaned of separators and "..", and the target must lie inside the target folder.
// True when copied, or when the target exists and `overwrite` is false.
bool DateiAblageKopieren(db::Table& ablage, const AblageOrte& orte, const QString& targetFolder,
                         bool nameByNumber, bool overwrite);

// A file or folder name taken from data, made safe to join below a folder: separators, ".." and
// control characters removed, surrounding blanks and dots trimmed.
QString cleanFileName(const QString& name);

// The first five letters or digits of a postcode, for the duplicate key of addresses.
QString PlzBereinigen(const QString& plz);

}  // namespace vx::core
