#pragma once

#include "articles/stocktaking/EntryGridPrinting.h"
#include "articles/stocktaking/forms/StockTakingForm.h"

#include <memory>

class QComboBox;
class QMenu;
class QPushButton;

// One editable grid over the article cursor in three modes: counted stocks (1), prices (2) and
// the stock levels of purchasing (3). Stock-taking counts can be reset, and a list, labels or an
// article form printed.
class TFormArtikelInventur : public vx::articles::StockTakingForm {
    Q_OBJECT

public:
    TFormArtikelInventur(vx::db::DataSource& source, vx::batch::BatchRunner& runner,
                         vx::articles::EntryGridPrinting printing = {}, QWidget* parent = nullptr);
    ~TFormArtikelInventur() override;

    // Builds the mode's caption and columns behind the four fixed ones; mode 2 shows the price
    // columns whose captions `priceColumns` names (the ticked boxes of the price dialog).
    // Setting the current mode again changes nothing.
    void SetMode(int mode, const QStringList& priceColumns = {});
    int mode() const { return mode_; }

    // The sort order (drop-down item), applied to the article cursor.
    void SetSortOrder(int order);
    int sortOrder() const;

    void Search() override;
    void ResetClick();
    void PrintClick();
    void PrintList();
    void PrintLabels();
    void PrintForm();
    bool picking() const { return labels_ != nullptr; }
    // Ends the label picking; `ask` asks whether the collected labels are printed.
    void EndPicking(bool ask);

    QComboBox* ComboBoxSortieren = nullptr;
    QPushButton *ButtonReset = nullptr, *ButtonDrucken = nullptr;
    QMenu* PopupMenuDruck = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    void escapeElsewhere() override;
    vx::ui::CellStyle cellStyle(int row, int column, bool selected) override;

private:
    void gridDoubleClicked();

    vx::articles::EntryGridPrinting printing_;
    std::unique_ptr<vx::articles::LabelPrinting> labels_;
    int mode_ = 0;
};
