#pragma once

#include "shell/lists/forms/ListUnits.h"

class QAction;
class QComboBox;
class QGroupBox;
class QToolButton;

namespace vx::db {
class DataSource;
}

namespace vx::printforms {
class DruckRules;
}

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbNavigator;
}  // namespace vx::ui

// The print definitions ("Belegdruck-Definition") with the outputs each one prints. The keys
// work on the outputs while the focus is in their area and on the definitions elsewhere.
class TFormDruck : public vx::shell::TextKeyListForm<TFormDruck> {
    Q_OBJECT

public:
    explicit TFormDruck(QWidget* parent = nullptr);
    ~TFormDruck() override;

    // The rules that remember a definition for taking its outputs over; without them the
    // popup items stay disabled.
    void setRules(vx::printforms::DruckRules* rules);

    vx::ui::DbEdit* EditKennung = nullptr;
    QGroupBox* GroupBoxPositionen = nullptr;
    vx::ui::DbNavigator* DBNavigatorPositionen = nullptr;
    vx::ui::DbGrid* DBGridPositionen = nullptr;
    QToolButton* ButtonPositionHoch = nullptr;
    QToolButton* ButtonPositionRunter = nullptr;
    QComboBox* ComboBoxDrucker = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxOption = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxFormular = nullptr;
    QToolButton* ButtonOption = nullptr;
    QToolButton* ButtonDelOption = nullptr;
    QToolButton* ButtonDelFormular = nullptr;
    QAction* EintragMerken1 = nullptr;
    QAction* AusdruckeUebernehmen1 = nullptr;

protected:
    bool memberKeyDown(QKeyEvent& event) override;
    void showList() override;
    void stateChanged() override;

private:
    vx::db::Table& positionen() const;
    bool inPositionen() const;
    bool positionBearbeitet() const;
    void buildPositionen();
    void positionVerschieben(bool hoch);
    void positionZuruecksetzen();
    void druckerAnzeigen();
    void positionZustand();
    void merken();
    void uebernehmen();

    vx::printforms::DruckRules* rules_ = nullptr;
    vx::db::DataSource* positionen_ = nullptr;
};
