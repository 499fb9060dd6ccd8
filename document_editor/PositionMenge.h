#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::beleg {

class Kontext;

// The quantity and print-run changes of a position: a typed quantity is rounded to the client's
// quantity decimals and the article price is checked again for it, once per entry.
class PositionMenge {
public:
    explicit PositionMenge(Kontext& k) : k_(k) {}
    ~PositionMenge();
    PositionMenge(const PositionMenge&) = delete;
    PositionMenge& operator=(const PositionMenge&) = delete;

    // The article's price check for a price field at a quantity; absent: no check.
    std::function<void(db::Table& positionen, const QString& preisFeld, double menge)>
        CheckArtikelPreis;
    // The same for a print run, which checks the rest itself; absent: no check.
    std::function<void(db::Table& positionen, int lauf, double auflage)> CheckArtikelPreisAuflage;
    // Whether the editor is shown; absent: it is not.
    std::function<bool()> editorSichtbar;

    // Binds the change handlers of Menge and Auflage1 .. Auflage4 that exist.
    void install();

    void MengeChange(db::Field& menge);
    void AuflageChange(int lauf, db::Field& auflage);

private:
    Kontext& k_;
    bool installiert_ = false;
};

}  // namespace vx::beleg
