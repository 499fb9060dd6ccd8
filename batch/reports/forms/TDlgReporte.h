#pragma once

#include "batch/reports/ReportPrint.h"
#include "batch/reports/ReportTable.h"
#include "batch/reports/VertreterUmsatz.h"
#include "platform/ui/Form.h"

#include <functional>

class QProgressBar;
class QToolButton;
class QTreeWidget;
class QPushButton;

namespace vx::print {
class PrintDevice;
}

namespace vx::batch {
class ListViewDelegate;
}

namespace vx::batch::reports {

// Where a report comes from and goes to: its build, the device of the employee's list printer
// (nullptr after the message why not) and the folder the export starts in.
struct ReportQuelle {
    std::function<ReportTable(const ReportProgress&)> build;
    std::function<print::PrintDevice*()> device;
    QString exportFolder;
};

// Shows one column-list report (1 open items, 2 reference list, 3 representatives' turnover),
// built once when the dialog is first shown, and prints, exports and trims it.
class TDlgReporte final : public ui::Form {
    Q_OBJECT

public:
    TDlgReporte(int mode, ReportQuelle quelle, QWidget* parent = nullptr);
    ~TDlgReporte() override;

    int mode() const { return mode_; }
    const ReportTable& report() const { return report_; }
    // Builds the report when it is still pending (the first showing does it).
    void Build();

public Q_SLOTS:
    void ButtonPrintClick();
    void ButtonExportClick();
    void ButtonZeilenlinealClick();
    void ButtonDeleteClick();
    void ButtonRepaintClick();
    void ButtonOKClick();

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void fill();
    void showDeleteButton();

    int mode_;
    ReportQuelle quelle_;
    ReportTable report_;
    bool startPending_ = false;
    bool built_ = false;

public:
    QTreeWidget* ListView;
    QToolButton* ButtonPrint;
    QToolButton* ButtonExport;
    QToolButton* ButtonZeilenlineal;
    QToolButton* ButtonDelete;
    QToolButton* ButtonRepaint;
    QPushButton* ButtonOK;
    QProgressBar* ProgressBar;

private:
    ListViewDelegate* delegate_;
};

}  // namespace vx::batch::reports
