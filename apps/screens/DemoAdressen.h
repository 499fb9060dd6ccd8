#pragma once

#include "platform/ui/Form.h"

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbNavigator;
}  // namespace vx::ui

namespace vx::screens {

// A small address form made only of the window layer's bound controls: navigator, grid and an
// edit panel. It shows how those controls look together on a real table.
class DemoAdressen : public ui::Form {
    Q_OBJECT

public:
    explicit DemoAdressen(db::DataSource* adressen, QWidget* parent = nullptr);

    ui::DbNavigator* DBNavigator = nullptr;
    ui::DbGrid* DBGridAdressen = nullptr;
    ui::DbEdit* EditName1 = nullptr;
    ui::DbEdit* EditStrasse = nullptr;
    ui::DbEdit* EditPlz = nullptr;
    ui::DbEdit* EditOrt = nullptr;
};

}  // namespace vx::screens
