#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

// The orders and positions of the client a day-sheet row books on. The active client's are the
// data module's cursors; another client's are cursors of their own on that client's store, so
// the active client's folders and open tables stay as they are.
class TageszettelMandant {
public:
    explicit TageszettelMandant(TDatenModul& dm);
    ~TageszettelMandant();
    TageszettelMandant(const TageszettelMandant&) = delete;
    TageszettelMandant& operator=(const TageszettelMandant&) = delete;

    // Makes client `id` the open one; an unknown client shows "Ungültige Mandantennummer (id)!"
    // and leaves none open.
    bool Oeffnen(int id);
    // The open client; 0 none.
    int mandant() const { return mandant_; }
    QString bezeichnung() const { return bezeichnung_; }
    // The open client's orders and positions; nullptr while none is open.
    db::Table* belege() const { return belege_; }
    db::Table* positionen() const { return positionen_; }
    // Back to no client: another client's cursors are closed.
    void Schliessen();

private:
    TDatenModul& dm_;
    int mandant_ = 0;
    QString bezeichnung_;
    db::Table *belege_ = nullptr, *positionen_ = nullptr;
    std::unique_ptr<db::Table> eigeneBelege_, eigenePositionen_;
};

}  // namespace vx::worktime
