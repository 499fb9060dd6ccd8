#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::stock {

// What an item's four values and its text value mean under a search code.
struct WerteDefinition {
    std::array<QString, 4> wert, einheit;  // an empty label: the value is not used
    QString text;                          // empty: the text value is not used
    QStringList auswahl;                   // the allowed texts; empty: free text
};

// The code under which a definition serves `code`: the code itself, else its first segment
// (for A-B-C: A-B-C, then A); empty when neither has one. `werte` is left on the definition.
QString FindWerteDefinition(db::Table& werte, const QString& code);
// The definition `werte` stands on.
WerteDefinition werteDefinition(db::Table& werte);

// A bound that is not given.
inline constexpr double kKeineGrenze = -65535;
inline bool grenzeGesetzt(double grenze) {
    return grenze >= -65534;
}

// A search by values: the items of a search code and the codes below it, with bounds on their
// values and, when given, their exact text value.
struct WerteFilter {
    QString suchCode;
    std::array<double, 4> von{kKeineGrenze, kKeineGrenze, kKeineGrenze, kKeineGrenze};
    std::array<double, 4> bis{kKeineGrenze, kKeineGrenze, kKeineGrenze, kKeineGrenze};
    QString text;
};

// The conditions as read: " + 10<=Länge + Breite<=20", " + Durchmesser=10"; empty without any.
QString werteFilterText(const WerteFilter& filter, const WerteDefinition& definition);
// Whether the item `t` stands on passes the search; bounds are widened by 0.0009.
bool werteFilterNimmt(const WerteFilter& filter, db::Table& t);
// A bound as typed in the local number format: kKeineGrenze when empty, nullopt when it is not
// a number.
std::optional<double> leseGrenze(const QString& text);
// A typed amount in the local number format; nullopt when it is not a number.
std::optional<double> leseZahl(const QString& text);

QString keineWerteDefinitionText(const QString& code);

}  // namespace vx::stock
