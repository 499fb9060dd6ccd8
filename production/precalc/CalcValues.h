#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

namespace vx::production {

// The pre-calculation prices a position for up to four run lengths at once.
constexpr int kRuns = 4;

using OptD = std::optional<double>;
using OptI = std::optional<int>;
using RunD = std::array<OptD, kRuns>;
using RunI = std::array<OptI, kRuns>;

// The run lengths and resulting prices of the document position.
struct CalcPosition {
    RunD auflage;
    RunD kalkPreis;
};

// The head of the pre-calculation: formats in mm (smaller side first), ups, waste and mark-ups.
struct CalcHead {
    OptI farben;
    OptI rohFormat1, rohFormat2;
    OptI motivFormat1, motivFormat2;
    RunI druckBogen1, druckBogen2;  // print-sheet sides of run n
    RunI nutzen;                    // ups per print sheet of run n
    QString produktionsCode;        // "N" normal, "U" work and turn, "S" front and back
    OptI aufschlagID;               // waste class 0 … 3
    RunI aufschlag;                 // waste percentage of run n, a cache the sheets fill
    OptI zeilenProduktion, zeilenMaterial, zeilenFremdleistung;
    OptD aufschlagProduktion, aufschlagMaterial, aufschlagFremdleistung;
    OptD aufschlagGewinn, aufschlagProvision;
};

struct ProductionLine {
    OptI kostenstelleID, arbeitsvorgangID, leistungID;
    OptD satz;
    QString leistung;  // the coverage text on ink lines
    OptI zuordnung, abhaengigkeit, betragZeit, farben;
    RunI use;
    std::array<std::optional<qint64>, kRuns> wert;  // minutes, or the quantity times 1000
    RunD preis;
};

struct MaterialLine {
    OptI abhaengigkeit;
    OptI bogen1, bogen2;  // sheet format of the material
    OptD satz;
    OptI aufschlagID;
    RunI aufschlag;
    RunI use;
    RunD wert;
    RunD preis;
};

struct ServiceLine {
    int preiseinheitMenge = 0;  // 0: a total price
    OptI aufschlagID;
    RunI aufschlag;
    RunD wert;
    RunD preis;
};

// One pre-calculation: what the computation reads and writes.
struct CalcJob {
    CalcPosition position;
    CalcHead head;
    std::vector<ProductionLine> production;
    std::vector<MaterialLine> material;
    std::vector<ServiceLine> services;
};

// Master data of the workshop the production lines refer to.
struct WorkProcessRow {
    int kostenstelleID = 0;
    int id = 0;
    OptI zuordnung, abhaengigkeit;
    std::array<OptI, 5> einheit;  // breakpoints of the quantity
    bool doppeltUmschlagen = false;
    bool doppeltSchoenWider = false;
    OptI auflageFaktor;  // percent a value grows by when the run doubles
};

struct PerformanceRow {
    int kostenstelleID = 0;
    int arbeitsvorgangID = 0;
    int id = 0;
    std::array<OptD, 5> wert;  // values of the breakpoints, or of the five sheet classes
};

// Largest sides (mm) of the four print-sheet size classes; larger sheets are class 5.
struct SheetClassLimit {
    int side1 = 0;
    int side2 = 0;
};
using SheetClasses = std::array<SheetClassLimit, 4>;

// Extra print sheets in percent, per waste class, up to `druckbogen` print sheets.
struct SurchargeRow {
    int druckbogen = 0;
    OptI wenig, mittel, viel;
};

struct CalcMasterData {
    std::vector<int> kostenstellen;
    std::vector<WorkProcessRow> arbeitsvorgaenge;
    std::vector<PerformanceRow> leistungen;
    SheetClasses sheetClasses{};
    std::vector<SurchargeRow> aufschlag;  // ascending by `druckbogen`

    bool hasCostCentre(int id) const;
    const WorkProcessRow* workProcess(int kostenstelleID, int id) const;
    const PerformanceRow* performance(int kostenstelleID, int arbeitsvorgangID, int id) const;
};

struct CalcSettings {
    int priceDecimals = 2;
    int quantityDecimals = 2;
};

// What the window shows per section (production, material, services) and run; empty for a
// run without a run length.
struct SectionDisplay {
    RunD sum, markup, total;
};

struct TotalsDisplay {
    RunD subtotal1, profit, subtotal2, commission, finalPrice;
};

}  // namespace vx::production
