#pragma once

#include "articles/stocktaking/forms/StockTakingForm.h"

class QPushButton;

namespace vx::ui {
class DbNavigator;
}

// Counted stocks of all active batches ("Artikel - Inventurbestände für Lose erfassen"): one
// editable column, the search by article number, and marking batches without remaining stock
// for their deactivation.
class TFormArtikelLosInventur : public vx::articles::StockTakingForm {
    Q_OBJECT

public:
    // `source`: the batch cursor, on InventurIdx within the active batches.
    TFormArtikelLosInventur(vx::db::DataSource& source, vx::batch::BatchRunner& runner,
                            QWidget* parent = nullptr);

    void Search() override;
    // A double click: a marked batch is unmarked, a batch without remaining stock marked; the
    // batch is saved either way.
    void ToggleMark();
    void ResetClick();
    void MarkClick();
    void DeactivateClick();

    vx::ui::DbNavigator* DBNavigator = nullptr;
    QPushButton *ButtonReset = nullptr, *ButtonMarkieren = nullptr, *ButtonDeaktivieren = nullptr;

protected:
    void formShow() override;
    vx::ui::CellStyle cellStyle(int row, int column, bool selected) override;

private:
    // Runs a marking action and tells its first counter followed by `done`.
    void runMarking(int code, const QString& done);
};
