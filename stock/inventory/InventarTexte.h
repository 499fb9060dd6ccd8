#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace vx::stock {

// The record kind of an inventory item in links, tasks, the change log and prints.
inline constexpr int kInventarArt = 110;
// The input list kind of the inventory groups.
inline constexpr int kInventarGruppenListe = 41;

// Group code, "-" and the number padded to the configured digits; empty when either is empty.
QString inventarNummer(const QString& ida, const QVariant& id);
// Where an item is (`Einsatz` 0 to 4); empty for another value.
QString verbleibText(int einsatz);
// The unit its usage is counted in (`EinheitNutzung` 0 to 4).
QString einheitText(int einheit);
// The place of an item: warehouse, shelf, level and place joined by "-"; empty without a
// warehouse.
QString inventarLagerOrt(const QString& ort, const QString& regal, const QString& boden,
                         const QString& platz);

// A typed inventory number as group code and number: split at its first "-", the number 0
// when it is missing or not a number (WZ-7: WZ and 7; WZ-x and WZ: WZ and 0).
std::pair<QString, int> inventarNummerTeile(const QString& text);

// What decides an item's maintenance notice on saving.
struct WartungsEingabe {
    QDate naechsteWartung;  // invalid: none
    bool nachNutzung = false;
    std::optional<double> grenzWert, nutzWert;
    bool beiZustand = false;  // the item's condition asks for maintenance at once
    int meldung = 0;
    QDate meldeDatum;
};

// The notice a save leaves: `melderLeeren` clears who acknowledged it.
struct WartungsMeldung {
    int meldung = 0;
    QDate meldeDatum;
    bool melderLeeren = false;
};

// The earliest due date wins; a notice that already stands on or before it stays as it is
// (acknowledged or not), and no due date takes the notice away.
WartungsMeldung wartungsMeldung(const WartungsEingabe& e, const QDate& heute);

}  // namespace vx::stock
