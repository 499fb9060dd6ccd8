#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;
class QTimer;
class TDatenModul;

namespace vx::db {
class Table;
}

// Small progress dialog that opens the table set of a terminal or export mode on its first
// activation and closes itself shortly after the last table is open.
class TDlgOpenTables : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgOpenTables(TDatenModul& dm, QWidget* parent = nullptr);

    void SetOpenMode(int mode) { mode_ = mode; }
    // One table of the sequence: label, open, one step.
    void OpenTableStep(vx::db::Table& table);
    // True when all tables of the mode were opened.
    bool result() const { return result_; }

    QLabel* LabelProgress = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void formShow() override;
    void changeEvent(QEvent* event) override;

private:
    void firstActivation();
    void openAll();

    TDatenModul& dm_;
    int mode_ = 0;
    bool firstActivation_ = false;
    bool result_ = false;
};

// Points the table set of `mode` (1 to 4) at the active client's folders and opens it behind the
// dialog; the dialog's result, false when it may not be opened now.
bool OpenTablesDialog(int mode);
