#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

// The terminal's own cursors on the documents and their positions, so that a scanned document
// is looked up without moving the central module's tables; the switch of the whole program to
// the client of a scanned document; the terminal's self-closing messages; and the selection the
// scans build up.
class TDatenModulZeit {
    struct Tabellen;
    std::unique_ptr<Tabellen> own_;  // first: the references below point into it

public:
    explicit TDatenModulZeit(TDatenModul& dm);
    ~TDatenModulZeit();
    TDatenModulZeit(const TDatenModulZeit&) = delete;
    TDatenModulZeit& operator=(const TDatenModulZeit&) = delete;

    TDatenModul& datenModul() const { return dm_; }

    db::Table& TZeitBelege;
    // On the index "BarcodeIdx" (document group, number, position barcode).
    db::Table& TZeitBelegPositionen;

    // Both cursors on the active client's folder.
    void SetDatabaseNames();
    void OpenTables();
    void CloseTables();

    // Makes client `zeitMandant` the active client of the program. False without a message when
    // there is no such client; false after "Fehler beim Mandantenwechsel!" when it could not be
    // opened, the previous client then still active with its folders and tables.
    bool SwitchMandant(int zeitMandant);

    // The terminal's error message that closes itself after two seconds.
    static void ShowTimeMessage(const QString& text);

    // The selection of the scans; every employee scan empties it.
    qint16 ScanGruppeID = 0;
    qint32 ScanBelegID = 0, ScanBelegPosID = 0, ScanBarcode = 0, ScanAdresseID = 0;
    qint16 PositionProdStufe = 0;
    QString AuftragText;
    qint16 KostenstelleID = 0, KostenstelleProdStufe = 0;
    bool KostenstelleOhneAuftrag = false;
    qint16 ArbeitsvorgangID = 0;
    bool DarfOhneAuftrag = false, DarfKostenstelle = false, DarfMaterial = false,
         DarfLieferscheine = false, DarfInfo = false, DarfParallel = false;
    int LetzterLieferscheinMandant = 0, LetzterLieferschein = 0;

private:
    TDatenModul& dm_;
};

}  // namespace vx::worktime
