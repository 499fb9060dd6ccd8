#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vx::db {
class Table;
}

namespace vx::printforms {
struct EngineState;
}

// "Druckangaben": the form and the print definition of a document print, the entries of the
// definition with those that will print checked, and up to three yes/no choices the form reads.
class TDlgDrucken : public vx::ui::Form {
    Q_OBJECT
public:
    // A choice of the settings: its caption and -1 hidden, 0 unchecked, 1 or more checked.
    struct Choice {
        QString text;
        int value = -1;
    };
    // Whether an entry of the definition prints, by the entry rule of print definitions.
    using EntryRule = std::function<bool(vx::db::Table& entry)>;

    explicit TDlgDrucken(const std::array<Choice, 3>& choices, QWidget* parent = nullptr);

    void setTables(vx::db::Table* formulare, vx::db::Table* druck, vx::db::Table* positionen);
    void setEngine(vx::printforms::EngineState* engine) { engine_ = engine; }
    void setEntryRule(EntryRule rule) { rule_ = std::move(rule); }
    // The proposed form (empty: the dialog is used without a form) and definition.
    void propose(const QString& form, const QString& definition);

    QString chosenForm() const { return chosenForm_; }
    QString chosenDefinition() const { return chosenDefinition_; }
    // The definition's entries in their order, with the check marks the user left.
    QList<bool> entryMarks() const;
    void setExpanded(bool on);
    bool expanded() const { return expanded_; }

    QComboBox* ComboBoxFormular = nullptr;
    QPushButton* ButtonFormular = nullptr;
    QComboBox* ComboBoxDruck = nullptr;
    QPushButton* ButtonDruck = nullptr;
    std::array<QCheckBox*, 3> CheckBox{};
    QListWidget* ListBoxPositionen = nullptr;
    QPushButton* ButtonHilfe = nullptr;
    QPushButton* ButtonErweitern = nullptr;
    QPushButton* ButtonDrucken = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& e) override;

private:
    void fillEntries();
    // The selections of forms and definitions, for an employee who may design forms.
    void chooseForm();
    void chooseDefinition();
    void updateHelp();

    std::array<Choice, 3> choices_;
    vx::db::Table* formulare_ = nullptr;
    vx::db::Table* druck_ = nullptr;
    vx::db::Table* positionen_ = nullptr;
    vx::printforms::EngineState* engine_ = nullptr;
    EntryRule rule_;
    QString chosenForm_;
    QString chosenDefinition_;
    bool expanded_ = false;
};
