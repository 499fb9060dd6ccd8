/*
 * Keeps the terminal's two table cursors on the folder of the active client and switches the
 * program to another client. The cursors live in a private struct and are reached through public
 * references. A folder change runs as CloseTables, SetDatabaseNames, OpenTables, and SwitchMandant
 * follows that order around the central module's own switch.
 */
#include "worktime/terminal/TDatenModulZeit.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::worktime {

// Holds the table objects so that the header gets by with a forward declaration of db::Table.
struct TDatenModulZeit::Tabellen {
    explicit Tabellen(db::Database& db)
        : belege(db, QStringLiteral("TZeitBelege")),
          positionen(db, QStringLiteral("TZeitBelegPositionen")) {}
    db::Table belege, positionen;
};

TDatenModulZeit::TDatenModulZeit(TDatenModul& dm)
    : own_(std::make_unique<Tabellen>(*dm.database())),
      TZeitBelege(own_->belege),
      TZeitBelegPositionen(own_->positionen),
      dm_(dm) {
    TZeitBelege.setTableName(QStringLiteral("Belege"));
    TZeitBelegPositionen.setTableName(QStringLiteral("BelegPositionen"));
}

TDatenModulZeit::~TDatenModulZeit() {
    CloseTables();
}

void TDatenModulZeit::SetDatabaseNames() {
    const core::schema::TableFolders folders = dm_.tableFolders();
    for (db::Table* t : {&TZeitBelege, &TZeitBelegPositionen})
        core::pointAtFolder(*t,
                            core::catalogueFolder(t->tableName(), core::schemaSwitches(), folders));
}

// The positions are opened on the barcode index, which lookups by document group, number and
// position barcode rely on.
void TDatenModulZeit::OpenTables() {
    TZeitBelege.open();
    TZeitBelegPositionen.setIndexName(QStringLiteral("BarcodeIdx"));
    TZeitBelegPositionen.open();
}

void TDatenModulZeit::CloseTables() {
    TZeitBelegPositionen.close();
    TZeitBelege.close();
}

bool TDatenModulZeit::SwitchMandant(int zeitMandant) {
    db::Table& m = *dm_.TMandanten;
    if (!m.isOpen() || !m.locate(QStringLiteral("ID"), {zeitMandant}))
        return false;
    // The client's folder data is copied out before anything is closed, because the opening below
    // may move or reopen TMandanten; hence also the second locate.
    core::MandantOrdnerDaten d;
    d.ID = zeitMandant;
    d.DatenVerzeichnis = m.fieldByName("DatenVerzeichnis").value();
    d.EigeneDatenbank = m.fieldByName("EigeneDatenbank").asBoolean();
    d.EigeneAdressen = m.fieldByName("EigeneAdressen").asBoolean();
    d.EigeneArtikel = m.fieldByName("EigeneArtikel").asBoolean();
    d.EigeneMwStSaetze = m.fieldByName("EigeneMwStSaetze").asBoolean();
    const int farbe = m.fieldByName("Farbe").asInteger();
    CloseTables();
    // A failed opening brings the previous client back whole, its folders and tables.
    if (dm_.MandantOeffnen(d) && m.locate(QStringLiteral("ID"), {zeitMandant})) {
        dm_.Mandant.Farbe = farbe;
        dm_.SetEinstellungen(true);
    }
    // Runs after a failed switch too: the cursors were closed above and must reopen on whichever
    // client is now active.
    try {
        SetDatabaseNames();
        OpenTables();
    } catch (const std::exception& e) {
        CloseTables();
        ui::showError(QString::fromUtf8(e.what()));
    }
    // The active client's ID decides the result, so a failed opening that restored the previous
    // client ends here.
    if (dm_.Mandant.ID != zeitMandant) {
        ShowTimeMessage(QStringLiteral("Fehler beim Mandantenwechsel!"));
        return false;
    }
    return true;
}

void TDatenModulZeit::ShowTimeMessage(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.caption = QStringLiteral(" Fehler");
    r.text = text;
    ui::dialogs().timedMessage(r, 2000);
}

}  // namespace vx::worktime
