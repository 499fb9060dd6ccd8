#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

// The storage places of an article over the stock table as its caller prepared it; in take
// mode "Übernehmen" (or Enter) closes it with OK on the place it stands on.
class TFormArtikelLager : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormArtikelLager(vx::db::Table& plaetze, QWidget* parent = nullptr);
    ~TFormArtikelLager() override;

    void setTakeMode(bool on);

    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonUebernehmen = nullptr, *ButtonSchliessen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    void uebernehmen();

    vx::db::Table& plaetze_;
    std::unique_ptr<vx::db::DataSource> quelle_;
};
