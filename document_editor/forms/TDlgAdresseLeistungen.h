#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
struct CellStyle;
}  // namespace vx::ui

// The services and contracts of an address in one grid: mode 1 the open services (look and go
// to the address), mode 2 the services to take into the current invoice (mark them; Yes takes
// the marked ones), mode 10 the contracts coloured by due state. The caller sets the range of
// the positions view or of the documents; the dialog changes nothing but the service marks.
class TDlgAdresseLeistungen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgAdresseLeistungen(QWidget* parent = nullptr);

    void SetMode(int modus);
    int Modus() const { return modus_; }
    // After OK: the address to go to, 0 when none.
    int ErgebnisAdresse() const { return adresse_; }

    // Mode 2 only: inverts the mark of the current service.
    void ToggleMark();
    void MarkAll(bool wert);

    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonAll = nullptr, *ButtonNone = nullptr, *ButtonGeheZu = nullptr,
                *ButtonBerechnen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    void reject() override;

private:
    vx::db::Table* leistungen() const;
    vx::ui::CellStyle vertragStil(int row, bool selected) const;
    void ButtonBerechnenClick();
    void ButtonGeheZuClick();

    vx::db::DataSource* dsBelegPosSumme_ = nullptr;
    int modus_ = 1;
    int adresse_ = 0;
};
