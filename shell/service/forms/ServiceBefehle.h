#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class TDatenModul;

namespace vx::ui {
class Catalogue;
}
namespace vx::batch {
class BatchRunner;
}

namespace vx::shell {

// Registers the commands of the menu "Servi&ce" on the data module `dm` gives. The checks that
// walk a table close the main window afterwards (their caller's window), which ends the
// program, as the data modules' cached data is then no longer valid. `runner`: nullptr is the
// program's runner.
void registerServiceBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runner = nullptr);

// What the check of the document totals takes from the subsystems above the shell.
struct BelegSummenDienste {
    // The start date; none when the dialog was cancelled.
    std::function<std::optional<QDate>(QWidget* parent)> startDatum;
    // Whether the document-group dialog was answered with OK.
    std::function<bool(QWidget* parent)> gruppeGewaehlt;
    // Checks the totals of the current document of TBelege: the error text, empty when right.
    std::function<QString()> summenPruefen;
    // The main window's session controls, off while the walk lets window events through.
    std::function<void(bool an)> sitzungsSteuerung;
    // The document list takes its index choice again.
    std::function<void()> listeAuffrischen;
};

// Registers "Beleg-Summen prüfen", which checks the totals of every document from a date on.
void registerBelegSummenPruefung(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                                 BelegSummenDienste dienste);

}  // namespace vx::shell
