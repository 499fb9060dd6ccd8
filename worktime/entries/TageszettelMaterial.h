#pragma once

#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

class TageszettelMandant;

// The material rows of the day sheet: a cursor of its own on `ZeitMaterial` with the check of a
// row before its save and the article a typed number names.
class TageszettelMaterial {
public:
    // `mandant`: the orders of the client the sheet's current row books on.
    TageszettelMaterial(TDatenModul& dm, TageszettelMandant& mandant);
    ~TageszettelMaterial();
    TageszettelMaterial(const TageszettelMaterial&) = delete;
    TageszettelMaterial& operator=(const TageszettelMaterial&) = delete;

    // nullptr when the client has no material table.
    db::Table* table() const { return table_.get(); }

    // The sheet's mode, employee and day, as for the time rows.
    int modus = 1;
    int benutzer = 0;
    QDate datum;
    // The order position a new row books on (its caller's presets).
    ZeitVorgaben vorgaben;
    // The edit that gets the focus after a refusal, by field name.
    std::function<void(const QString& field)> fokus;
    // Takes the article typed into the edit that has the focus, before the check.
    std::function<void()> artikelImFokus;

    // The check of the current row before its save; false after its message.
    bool CheckMaterialRow();
    // Takes the article `text` names into the row being edited: empty clears the article, a
    // known number fills text, type, unit and purchase price. False when no article has it.
    bool ArtikelUebernehmen(const QString& text);

private:
    bool refuse(const QString& text, const QString& field);

    TDatenModul& dm_;
    TageszettelMandant& mandant_;
    std::unique_ptr<db::Table> table_;
};

}  // namespace vx::worktime
