#pragma once

#include "addresses/AddressPrinting.h"
#include "addresses/marks/MarkDetails.h"
#include "addresses/marks/RemovedMarks.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace vx::batch {
class BatchRunner;
}

namespace vx::db {
class DataSource;
}

namespace vx::ui {
class DbGrid;
}

namespace vx::addresses {

class TDatenModulMark;

// The list of the employee's marks: sorted, removed one by one and restored, with the way back
// to a marked address, the control file and the marking of contact persons by conditions.
// Labels, lists and the export through a form run through the print forms' dialogs over the
// marks (table 19); without them the print button and the export item stay disabled.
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
    QMenu *PopupMenuUnremove = nullptr, *PopupMenuExport = nullptr, *PopupMenuPrint = nullptr;
    QStatusBar* StatusBar = nullptr;

    // The address ButtonAdresse chose (0 none).
    int AdresseID = 0;
    void ComboBoxIndexChange();
    void ButtonRemoveClick();
    // Sets the mark of removed entry `index` again.
    void MenuUnremoveClick(int index);
    const RemovedMarks& removed() const { return removed_; }
    // TDlgMarkAns, then the runner's job on its choices; the list re-sorted afterwards.
    void ButtonAnsClick();
    // The mail-merge control file of the marks in the current order.
    void Steuerdateigenerieren1Click();
    // The print forms' dialogs the print button and the export item open.
    void setPrinting(AddressPrinting printing);
    // "&Liste drucken", "&Etiketten drucken" and "Adressen exportieren", each with the full
    // details of the marks.
    void Listedrucken1Click();
    void Etikettendrucken1Click();
    void Adressenexportieren1Click();
    // The runner ButtonAns uses (not owned); nullptr: the program's.
    void setRunner(vx::batch::BatchRunner* runner) { runner_ = runner; }

protected:
    bool formKeyDown(QKeyEvent& event) override;
    // Not while the control file is being written.
    bool canClose() override;

private:
    void updateCount();
    void fillUnremove();

    void setExportRunning(bool on);
    // Runs `print` inside the full details of the marks, the list's place kept.
    void printMarks(const std::function<bool(const QString&, int)>& print, const char* purpose);
    // While the label dialog collects marks picked one by one, the grid shows it in its own
    // colour and the print button stays down; a double click adds the current mark, the print
    // button or the label item ends the collection.
    void beginLabelCollection();
    // `ask`: whether to print is asked; else nothing prints.
    void endLabelCollection(bool ask = true);

    TDatenModulMark& marks_;
    MarkCalcFields calcFields_;
    AddressPrinting printing_;
    std::unique_ptr<vx::db::DataSource> source_;
    vx::batch::BatchRunner* runner_ = nullptr;
    RemovedMarks removed_;
    bool frageWeg_ = false;  // "Ja, nicht weiter fragen" was answered
    bool sammeln_ = false;
};

}  // namespace vx::addresses
