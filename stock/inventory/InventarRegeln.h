#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vx::core {
class SaveTransaction;
struct PendingProtocol;
}  // namespace vx::core
namespace vx::db {
class Table;
}

namespace vx::stock {

class TDatenModulInventar;

// A choice list as it is kept: blank lines dropped, lines cut to the 12 characters of the
// item's text value, each line ended by CR LF; nullopt when `text` is so already (or empty).
std::optional<QString> auswahlBereinigt(const QString& text);

// The rules of every write of the inventory: defaults of a new item, its number drawn inside
// the save, its values rounded, its maintenance notice, and its keyword rows and change-log
// rows in the one transaction of its save or deletion; the value definitions' choice lists;
// the tasks' group chain; and no write at all by a read-only employee.
class InventarRegeln {
public:
    explicit InventarRegeln(TDatenModulInventar& m);
    ~InventarRegeln();
    InventarRegeln(const InventarRegeln&) = delete;
    InventarRegeln& operator=(const InventarRegeln&) = delete;

    void install();

private:
    struct Zustand;
    void neu(db::Table& t);
    void speichernVorbereiten(db::Table& t);
    void speichernSchreiben(db::Table& t);
    void gespeichert(db::Table& t);
    void loeschenSchreiben(db::Table& t);
    void geloescht(db::Table& t);
    // Rolls the save back and gives a drawn number back; then fails with `text` (empty: the
    // save ends silently), or with the failure being handled when `weiter`.
    [[noreturn]] void fehlgeschlagen(db::Table& t, const QString& text, bool weiter = false);
    [[noreturn]] void indexFehlgeschlagen(db::Table& t, const QString& text);
    // Runs the writes of a save or deletion: a store failure rolls it all back and is handled,
    // any other ends it with its text.
    void abgesichert(db::Table& t, const std::function<void()>& schreiben);
    void protokollSchreiben(db::Table& t, const std::optional<core::PendingProtocol>& protokoll);
    // Commits the save; a failed commit leaves the cursor showing what the store holds.
    void festschreiben(db::Table& t);
    void werteSpeichern(db::Table& t);

    TDatenModulInventar& m_;
    std::unique_ptr<Zustand> z_;
    std::unique_ptr<core::SaveTransaction> save_;
};

}  // namespace vx::stock
