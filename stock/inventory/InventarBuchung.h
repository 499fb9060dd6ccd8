#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::stock {

// What the booking dialog shows for the item a table stands on.
struct BuchungsVorlage {
    int altEinsatz = 0;
    QString kopf;          // number and name, "&" doubled
    int zustand = -1;      // the preset condition; -1: none
    bool nutzung = false;  // the usage row
    QString nutzungName;   // "Nutzung" or "Zählerstand"
    QString einheit;       // "[Stunden]"
};
BuchungsVorlage buchungVorbereiten(db::Table& item);

// What was chosen in the dialog.
struct BuchungsEingabe {
    int verbleib = -1;  // the new whereabouts; -1: none
    QString nutzung;    // as typed
    int zustand = -1;   // -1: none
};

// The first check the choice fails; None: it can be booked.
enum class BuchungsFehler { None, Verbleib, Nutzung, Zustand };
BuchungsFehler buchungPruefen(const BuchungsVorlage& v, const BuchungsEingabe& e);
QString buchungsFehlerText(BuchungsFehler f);

// Books the item `item` stands on as chosen and saves it through its rules. Back from
// maintenance with usage amounts, `nutzwertZuruecksetzen` is asked whether the usage starts
// again. A failure cancels the whole booking and is reported; false then.
bool InventarBuchen(db::Table& item, const BuchungsEingabe& e,
                    const std::function<bool()>& nutzwertZuruecksetzen);

}  // namespace vx::stock
