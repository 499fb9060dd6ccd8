#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbEdit;
}

// The Kanban stocking of an assignment row: demand, units and quantity per unit, bound to the
// row its caller put into editing; the caller saves or cancels the row afterwards.
class TDlgLagerArtikel : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgLagerArtikel(vx::db::DataSource& zeile, QWidget* parent = nullptr);

    // The checks of "Speichern"; true when the dialog closed with OK.
    bool ButtonSpeichernClick();

    vx::ui::DbEdit *EditBedarf = nullptr, *EditBedarfJahr = nullptr, *EditEinheiten = nullptr,
                   *EditMenge = nullptr, *EditVorrat = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::db::DataSource& zeile_;
};

// Shows the dialog on the current row of `zeile`; true after "Speichern".
bool KanbanBevorratungBearbeiten(vx::db::DataSource& zeile, QWidget* parent);
