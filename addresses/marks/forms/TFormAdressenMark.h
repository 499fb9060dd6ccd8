#pragma once

#include "addresses/marks/RemovedMarks.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbGrid;
}

namespace vx::addresses {

class TDatenModulMark;

// The list of the employee's marks: sorted, removed one by one and restored, with the way back
// to a marked address. Printing, export and the marking of contact persons by conditions come
// with the print forms and the batch jobs; their buttons stay disabled until then.
class TFormAdressenMark : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormAdressenMark(TDatenModulMark& marks, QWidget* parent = nullptr);
    ~TFormAdressenMark() override;

    QComboBox* ComboBoxIndex = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QToolButton *ButtonPrint = nullptr, *ButtonExport = nullptr, *ButtonRemove = nullptr,
                *ButtonUnremove = nullptr, *ButtonAns = nullptr;
    QPushButton *ButtonAdresse = nullptr, *ButtonClose = nullptr;
    QMenu* PopupMenuUnremove = nullptr;
    QStatusBar* StatusBar = nullptr;

    // The address ButtonAdresse chose (0 none).
    int AdresseID = 0;
    void ComboBoxIndexChange();
    void ButtonRemoveClick();
    // Sets the mark of removed entry `index` again.
    void MenuUnremoveClick(int index);
    const RemovedMarks& removed() const { return removed_; }

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    void updateCount();
    void fillUnremove();

    TDatenModulMark& marks_;
    std::unique_ptr<vx::db::DataSource> source_;
    RemovedMarks removed_;
    bool frageWeg_ = false;  // "Ja, nicht weiter fragen" was answered
};

}  // namespace vx::addresses
