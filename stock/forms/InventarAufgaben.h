#pragma once

#include <QGroupBox>
#include <functional>

class QMenu;
class QToolButton;

namespace vx::ui {
class DbGrid;
}

namespace vx::stock {

class TDatenModulInventar;

// "Aufgaben und Ereignisse": the tasks and events of the current item beside its editor, made,
// edited and deleted in the task dialog, and linked to the record remembered for a link.
class InventarAufgaben : public QGroupBox {
public:
    // `gespeichert` says whether the item is saved (after its message when not).
    InventarAufgaben(TDatenModulInventar& m, std::function<bool()> gespeichert, QWidget* parent);

    void NeueAufgabe();
    void AufgabeBearbeiten();
    void AufgabeLoeschen();
    // A double click: on the kind letter as editing, elsewhere the task only shown.
    void Doppelklick(int spalte);
    // The row menu: "Verknüpfen mit ..." for a task while a record is remembered; nullptr when
    // it has nothing to offer.
    QMenu* menu();

    ui::DbGrid* DBGridAufgaben = nullptr;
    QToolButton *ButtonNeu = nullptr, *ButtonBearbeiten = nullptr, *ButtonLoeschen = nullptr;

private:
    // The central task table on the selected task; false when it is gone.
    bool zurAufgabe();
    void geaendert(int id);

    TDatenModulInventar& m_;
    std::function<bool()> gespeichert_;
};

}  // namespace vx::stock
