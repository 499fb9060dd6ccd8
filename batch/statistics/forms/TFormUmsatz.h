#pragma once

#include "batch/statistics/UmsatzJahre.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QChart;
class QChartView;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TDatenModul;

namespace vx::print {
class PrintDevice;
}
namespace vx::ui {
class DbGrid;
}

namespace vx::batch::statistics {

// What the window reaches outside: the device of the list printer for the chart, the year kept
// for the program run, and the folder the exports start in.
struct UmsatzFensterDienste {
    std::function<print::PrintDevice*()> device;
    std::shared_ptr<int> jahr;
    QString exportFolder;
};

// The turnover of customers (kind 1) or suppliers (2): the addresses of a year ranked by their
// total, the months of the years added from this year back, and a chart of them.
class TFormUmsatz final : public ui::Form {
    Q_OBJECT

public:
    TFormUmsatz(TDatenModul& dm, int art, UmsatzFensterDienste dienste, QWidget* parent = nullptr);
    ~TFormUmsatz() override;

    int art() const { return jahre_.art(); }
    const UmsatzJahre& jahre() const { return jahre_; }
    QChart* chart() const;

public Q_SLOTS:
    void ApplyYearRange();
    void ButtonJahrHinzufuegenClick();
    void ButtonStichwortClick();
    void ButtonExportAdressenClick();
    void ButtonExportJahreClick();
    void ButtonGrafikDruckenClick();
    void PrepareChart();
    void FillChart();

protected:
    void formShow() override;
    void formClose() override;

private:
    void pageChanged(int index);
    bool AddYear(int jahr);
    void addGridRow(const UmsatzJahr& z);
    QString exportFile(const QString& name);

    TDatenModul& dm_;
    UmsatzFensterDienste dienste_;
    UmsatzJahre jahre_;

public:
    QTabWidget* PageControl;
    QWidget* TabSheetAdressen;
    QWidget* TabSheetJahre;
    QWidget* TabSheetGrafik;
    QSpinBox* SpinEditJahr;
    QPushButton* ButtonStichwort;
    QPushButton* ButtonExportAdressen;
    ui::DbGrid* DBGridUmsatz;
    QPushButton* ButtonJahrHinzufuegen;
    QPushButton* ButtonExportJahre;
    QTableWidget* StringGridUmsatz;
    QButtonGroup* RadioGroupAnzeige;      // 0 "Jahre", 1 "Monate"
    QButtonGroup* RadioGroupDarstellung;  // 0 "Balken", 1 "Linien"
    QCheckBox* CheckBox3D;
    QPushButton* ButtonGrafikDrucken;
    QChartView* ChartView;
};

}  // namespace vx::batch::statistics
