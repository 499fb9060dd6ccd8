#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vx::stock {
class TDatenModulLager;
}
namespace vx::ui {
class DbGrid;
}

// The articles at the places of one warehouse (the link view on the warehouse), sorted by
// article, by place or by format, with a search by article number.
class TFormLagerArtikel : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormLagerArtikel(vx::stock::TDatenModulLager& m, QWidget* parent = nullptr);
    ~TFormLagerArtikel() override;

    // The sort box's entry: 0 article number, 1 shelf/level/place, 2 format (the formats are
    // prepared from the articles the first time).
    void Sortieren(int eintrag);
    void Suchen();

    QComboBox* ComboBoxSortieren = nullptr;
    QLineEdit* EditSuchtext = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton* ButtonSchliessen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::stock::TDatenModulLager& m_;
    bool formateBereit_ = false;
};

// The window over the current warehouse's rows; the link view is given back afterwards.
void ShowLagerArtikel(vx::stock::TDatenModulLager& m, QWidget* parent);
