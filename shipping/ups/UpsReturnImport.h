#pragma once

#include "shipping/ups/UpsExportLine.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::ups {

// The document a first reference names: "<client>-<group letter><digits>[rest]".
struct UpsReference {
    QVariant mandant, gruppe, beleg;  // null where the reference names none
    bool bad = false;                 // a client part that is no number
};
UpsReference ReadUpsReference(const QString& referenz1);

// What a document of another client links a parcel to.
struct UpsBelegAdresse {
    QVariant adresseID, ansprechpartnerID;
};

// Reads the document of client `mandant` from that client's own store, leaving the active
// client's folders and tables as they are. Nothing when the client or the document is unknown;
// `clientKnown` says which.
std::optional<UpsBelegAdresse> FindUpsBeleg(TDatenModul& dm, int mandant, int gruppe, int beleg,
                                            bool& clientKnown);

// One parcel line of the return file, checked and converted.
struct UpsReturnParcel {
    int line = 0;
    QString nummer, serviceArt, paketTyp, referenz1, referenz2;
    QDate datum;
    QVariant gewicht;
};

struct UpsReturnCounts {
    int lines = 0, doppelt = 0, importiert = 0;
};

// The carrier's return file "VelmarixUPS.csv": taken over whole by a rename, a header-only file
// put in its place, checked whole, stored in one transaction; the taken copy is deleted only
// after the commit, so a failed run leaves it for the next one.
class UpsReturnImport {
public:
    UpsReturnImport(TDatenModul& dm, db::Table& pakete, QString folder, UpsCsv csv);

    QString path() const;
    QString takenPath() const;

    // Nothing when the import stopped before storing; in timer mode (`interactive` off) only
    // the error log and `timeMessage` hear of problems, never a box.
    std::optional<UpsReturnCounts> ImportUPS(bool interactive);

    // Between two tries to take over the file the carrier's program holds.
    std::function<void()> pause;
    // The terminal's passing message line.
    std::function<void(const QString&)> timeMessage;

    static QString headerLine();

private:
    void tell(bool interactive, const QString& text, bool error);
    bool takeOver(bool interactive);
    struct UpsRow {
        const UpsReturnParcel* parcel;
        UpsReference ref;
        std::optional<UpsBelegAdresse> adresse;
    };
    bool store(const std::vector<UpsReturnParcel>& parcels, bool interactive,
               UpsReturnCounts& counts);
    void appendRows(const std::vector<UpsRow>& rows);

    TDatenModul& dm_;
    db::Table& pakete_;
    QString folder_;
    UpsCsv csv_;
};

}  // namespace vx::shipping::ups
