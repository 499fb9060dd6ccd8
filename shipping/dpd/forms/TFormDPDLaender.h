#pragma once

#include "platform/ui/Form.h"

#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::shipping::dpd {
class TDatenModulDPD;
}
namespace vx::ui {
class DbGrid;
}

// "DPD-Länder": the system's own country key of each DPD country, edited in the grid, where only
// "Länderkennung" takes input, from the country list's keys.
class TFormDPDLaender : public vx::ui::Form {
    Q_OBJECT

public:
    TFormDPDLaender(vx::shipping::dpd::TDatenModulDPD& m, QStringList landKeys,
                    QWidget* parent = nullptr);

    // Enter in "Suchtext": the first country at or after the text, the grid focused.
    void Suchen();

    QLineEdit* EditSuchtext = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton* ButtonSchliessen = nullptr;

    static constexpr int LandColumn = 4;

protected:
    bool formKeyDown(QKeyEvent& event) override;
    bool canClose() override;
    void changeEvent(QEvent* event) override;

private:
    vx::shipping::dpd::TDatenModulDPD& m_;
    vx::db::DataSource* source_;
    Qt::WindowStates lastState_;
};
