#pragma once

#include "worktime/entries/forms/TFormAuftragMaterial.h"
#include "worktime/entries/forms/TFormAuftragZeiten.h"
#include "worktime/entries/forms/TFormTageszettel.h"

#include <QString>
#include <functional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::worktime {

class ZeiterfassungRegeln;

// Shows the entries the caller left in the data module's cursor, modally: mode 1 of an order,
// 2 of the employee `name`, 3 those without an end. The presets hold while it is shown; the
// date of an entry is required meanwhile.
void AuftragZeitenAnzeigen(ZeiterfassungRegeln& regeln, int mode, int gruppe, int beleg,
                           int position, int barcode, int benutzer, const QString& name,
                           const AuftragZeitenDienste& dienste, QWidget* origin = nullptr);

// The entries of employee `benutzer` named `name` (mode 2).
void MitarbeiterZeitenAnzeigen(ZeiterfassungRegeln& regeln, int benutzer, const QString& name,
                               const AuftragZeitenDienste& dienste, QWidget* origin = nullptr);

// The day sheet, modally: mode 1 one employee's day, 2 the material and times of `auftrag`
// (material page first), 3 the same with the times first. The presets hold while it is shown.
void TageszettelAnzeigen(ZeiterfassungRegeln& regeln, int mode, int gruppe, int beleg, int position,
                         int barcode, int benutzer, const TageszettelPosition& auftrag = {},
                         QWidget* origin = nullptr);

// What the commands of the order times need from the program.
struct ZeitenFensterPorts {
    // The entry rules of the open client; nullptr without one.
    std::function<ZeiterfassungRegeln*()> regeln;
    std::function<void()> listeDrucken;
    // The closing run of open entries on the cursor's view, on the working-time module.
    std::function<void(db::Table& zeiten)> abschliessen;
    // The data module of the open client, also without order time recording.
    std::function<TDatenModul*()> datenModul;
    // The monthly overview of the employees' entries, after the open entries were shown.
    std::function<void()> monatsUebersicht;
    // The order module's steps of the order-material window.
    std::function<AuftragMaterialDienste()> material;
};

// The material of the order position `position`, modally.
void AuftragMaterialAnzeigen(TDatenModul& dm, db::Table& position,
                             const AuftragMaterialDienste& dienste, QWidget* origin = nullptr);

// "Zeiterfassung1" (the entries of the document list's order), "FehldatenZeiterfassung1"
// (the entries without an end), "Tageszettelerfassen1" (the day sheet) and "Material1" (the
// material of the document list's position: the day sheet in the screen-printing edition, else
// the order material window) and "ZeitenMaterial1" (the week calendar's "Zeiten / Material": the
// day sheet of its selected delivery position, times first) and "MonatsbersichtMitarbeiter1"
// (the monthly overview, after the entries without an end).
void registerZeitenFenster(ui::Catalogue& c, ZeitenFensterPorts ports);

}  // namespace vx::worktime
