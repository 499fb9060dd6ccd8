#pragma once

#include "platform/ui/Form.h"
#include "printforms/designaids/FieldChooser.h"

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeWidget;
class TDatenModul;

// The table and field chooser (" Feldauswahl"): a table of the value references by its number,
// and one of its fields, the fields the value layer computes or, on request, an extra field.
class TDlgTabellen : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgTabellen(TDatenModul& dm, vx::printforms::ModuleTables modules = {},
                 QWidget* parent = nullptr);

    // What was chosen.
    struct Wahl {
        int TableNumber = 0;
        QString SelectedName;  // an extra field as "#" + its name
        bool SelectedIsCalculated = false;
        bool SelectedIsMemo = false;
        // The value reference: "30.Name".
        QString reference() const { return QString::number(TableNumber) + u'.' + SelectedName; }
    };
    // Shows the chooser modally on table `tableNumber` (the form's table; 0: none);
    // nullopt when cancelled.
    static std::optional<Wahl> Waehlen(TDatenModul& dm, int tableNumber,
                                       vx::printforms::ModuleTables modules = {},
                                       QWidget* parent = nullptr);
    // The same, giving the reference text alone ("" when cancelled).
    static QString FeldReferenz(TDatenModul& dm, int tableNumber, QWidget* parent = nullptr);

    // The extra-field picker of a table number: the chosen field's name, empty when none. By
    // default the extra-fields window over the definitions of the table's record kind.
    std::function<QString(int tableNumber)> chooseExtraField;

    int TableNumber = 0;
    Wahl wahl() const { return wahl_; }

    // The timer's work: fills the field list of the table the selection rests on.
    void TimerLoadFieldsTimer();
    void ButtonTakeClick();
    void ButtonSortClick();
    void ButtonExtraClick();

    QListWidget* ListBoxTables = nullptr;
    QTreeWidget* ListViewFields = nullptr;
    QPushButton* ButtonTake = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonSort = nullptr;
    QPushButton* ButtonExtra = nullptr;
    QLabel* LabelHilfe = nullptr;
    QTimer* TimerLoadFields = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    QString extraFeldWaehlen(int tableNumber, QWidget* parent);
    void tableClicked();
    const vx::printforms::ChooserTable* selectedTable() const;

    TDatenModul& dm_;
    std::vector<vx::printforms::ChooserTable> tables_;
    std::vector<vx::printforms::ChooserField> fields_;
    int selected_ = -1;  // index into tables_
    bool loading_ = false;
    Wahl wahl_;
};
