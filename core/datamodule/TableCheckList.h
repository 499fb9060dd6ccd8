#pragma once

#include <QString>
#include <vector>

namespace vx::core {

// The switches and states the table check looks at.
struct CheckConditions {
    bool Sprachen = false;
    bool Rabatte = false;
    bool EditionAuftrag = false;
    bool EditionSorvanta = false;
    bool Lager = false;
    bool MultiLager = false;
    bool MultiLieferant = false;
    bool ArtikelLose = false;
    bool WebShop = false;
    bool Kassenbuch = false;
    bool Zeiterfassung = false;
    bool AnAbMelden = false;
    bool KontoPool = false;
    bool ProdStufen = false;
    bool ArbVorgaenge = false;
    bool Geburtstag = false;
    bool Termine = false;
    bool Versand = false;
    bool Verteiler = false;
    bool VersandDPD = false;
    bool VersandUPS = false;
    bool DateiAblageAktiv = false;
    bool Vorgaenge = false;
    bool KnowledgeBase = false;
    bool Inventar = false;
    bool InventarArtikel = false;
    bool AufKalkAktiv = false;
    bool KuvertixVerzeichnisOK = false;

    // From the process-wide switches and the settings module (when it exists).
    static CheckConditions current();
};

// One table the check looks for: its name in the catalogue and, for the search-code layout,
// the selector that picks its file.
struct CheckItem {
    QString table;
    int suchCodeVariante = 0;
    bool operator==(const CheckItem&) const = default;
};

// The tables of a client's data folders that must exist under these conditions, in the order
// they are checked and created. Their folders come from the catalogue.
std::vector<CheckItem> tablesToCheck(const CheckConditions& c);

// The global tables of the program folder, created without asking at every start.
QStringList globalTables(bool protokollOrExtraFelder);

}  // namespace vx::core
