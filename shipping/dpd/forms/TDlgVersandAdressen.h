#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDatenModul;

namespace vx::ui {
class DbGrid;
}

// " Adressen": the client's addresses, read only, sorted and searched by one of eight orders;
// "Übernehmen" leaves the address table on the chosen address.
class TDlgVersandAdressen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgVersandAdressen(TDatenModul& dm, QWidget* parent = nullptr);

    // Switches the address table to the order of sort entry `index`.
    void SetSortOrder(int index);
    int sortOrder() const;
    // Positions at the nearest address for the search text under the current order.
    void Search();
    // The shared quick search with the sort entries; its choice and text are searched.
    void QuickSearch();

    QComboBox* ComboBoxSortieren = nullptr;
    QLineEdit* EditSuchtext = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonSuchen = nullptr, *ButtonUebernehmen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    TDatenModul& dm_;
};
