#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::shipping::webshop {

// The checks the user ticked before an article export.
struct ShopPruefungen {
    bool kategorie = true;
    bool angebotsPreis = true;
    bool grundPreis = true;
};

// The check of the articles waiting for export, which can be stopped (a failed check, Esc)
// and goes on later from the last article that passed.
class ShopArtikelPruefung {
public:
    // ").(" once a check completed; else the number of the last article passed (empty at first).
    QString resumePoint;
    // Cleared by Esc while a check runs.
    bool running = false;
    // Lets pending window events run between two articles, so that Esc can stop the check.
    std::function<void()> processEvents;

    // Walks the waiting shop articles of `artikel` (left on the failing one, still restricted
    // to the waiting ones, when it stops); `kategorien` is any cursor on the articles'
    // categories. True when every waiting article passed.
    bool CheckShopArtikel(db::Table& artikel, const db::Table& kategorien,
                          const ShopPruefungen& pruefungen, const QDate& heute);

private:
    std::unique_ptr<db::Table> links_;
};

}  // namespace vx::shipping::webshop
