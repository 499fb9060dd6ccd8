#pragma once

#include "platform/ui/Form.h"
#include "printforms/labels/LabelDialogRules.h"

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx::db {
class Table;
}

namespace vx::printforms {
struct EngineState;
}

// The one dialog that starts lists, single forms, labels, packing labels, exports and imports:
// the forms of the kind asked for, the printer slot, the form's manual fields and selection
// groups. Labels print from the dialog itself; the other modes close it and leave the run to
// the caller.
class TDlgEtiketten : public vx::ui::Form {
    Q_OBJECT
public:
    // What the dialog reaches outside; empty hooks are parts not present.
    struct Hooks {
        // The table a look-up field lists, by table number.
        std::function<vx::db::Table*(int tableNumber)> lookupTable;
        // Prints the labels of the chosen form; true when they printed.
        std::function<bool(TDlgEtiketten&)> printLabels;
        std::function<void(const QString& line)> activityLog;
        std::function<bool()> projectsWindowVisible;
    };

    explicit TDlgEtiketten(QWidget* parent = nullptr);

    void setFormTable(vx::db::Table* formulare, int activeClient);
    void setPrinterItems(const QStringList& items);
    void setEngine(vx::printforms::EngineState* engine) { engine_ = engine; }
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Prepares the dialog for a form type (0: packing labels), a table number and a mode.
    void SetMode(int formType, int tableNumber, int mode);
    // The proposed form and printer slot, before the dialog shows.
    void propose(const QString& form, int slot);

    QString chosenForm() const { return chosenForm_; }
    int chosenSlot() const { return chosenSlot_; }
    int printRequested() const { return printRequested_; }
    bool saveChoices() const { return saveChoices_; }
    // The value manual field 1-5 offers the form; nothing for a field not shown.
    std::optional<QString> manualFieldText(int field) const;
    void setManualFieldText(int field, const QString& text);
    // The chosen item of selection group 1 or 2 (0-based), -1 without one.
    int selection(int group) const;
    int labelCount() const;
    int labelStart() const;
    const vx::printforms::EtikettenArt& art() const { return art_; }
    int mode() const { return mode_; }
    int tableNumber() const { return tableNumber_; }
    bool currentRecordOnly() const;

    QLabel* LabelHeadline = nullptr;
    QComboBox* ComboBoxFormular = nullptr;
    QPushButton* ButtonFormular = nullptr;
    QLabel* LabelDrucker = nullptr;
    QComboBox* ComboBoxDrucker = nullptr;
    QPushButton* ButtonDrucker = nullptr;
    QCheckBox* CheckBoxAktuell = nullptr;
    QCheckBox* CheckBoxRueckwaerts = nullptr;
    QLabel* LabelTabelle = nullptr;
    QGroupBox* GroupMengen = nullptr;
    QSpinBox* EditVerpackt = nullptr;
    QSpinBox* EditRest = nullptr;
    QSpinBox* EditTeilen = nullptr;
    QGroupBox* GroupAnzahl = nullptr;
    QSpinBox* EditAnzahl = nullptr;
    QSpinBox* EditStart = nullptr;
    QPushButton* ButtonGanzeBoegen = nullptr;
    QGroupBox* GroupDatensaetze = nullptr;
    QRadioButton* RadioAktuell = nullptr;
    QRadioButton* RadioAlle = nullptr;
    QRadioButton* RadioEinzeln = nullptr;
    QGroupBox* GroupFormat = nullptr;
    QLabel* LabelFormat = nullptr;
    QLabel* LabelAnzahlBogen = nullptr;
    QGroupBox* GroupZusatzfelder = nullptr;
    std::array<QLabel*, 5> LabelFeld{};
    std::array<QLineEdit*, 5> EditFeld{};
    std::array<QCheckBox*, 5> CheckFeld{};
    std::array<QComboBox*, 5> ComboFeld{};
    std::array<QPushButton*, 5> ButtonLeeren{};
    std::array<QGroupBox*, 2> GroupAuswahl{};
    QCheckBox* CheckBoxSpeichern = nullptr;
    QPushButton* ButtonHilfe = nullptr;
    QPushButton* ButtonAktion = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& e) override;

private:
    void fillForms();
    void prepareForm(bool forceDefaults);
    void buildManualField(int i, const QString& caption, const QString& preset, bool keepText);
    void buildSelection(int group, const QString& caption, const QString& items);
    void action();
    void wholeSheets();
    void chooseForm();
    void showHelp();
    bool helpAvailable();
    bool formChosen() const;
    bool locateChosen();

    vx::db::Table* formulare_ = nullptr;
    vx::printforms::EngineState* engine_ = nullptr;
    Hooks hooks_;
    int activeClient_ = 0;
    int mode_ = 1;
    int tableNumber_ = 0;
    vx::printforms::EtikettenArt art_;
    QString chosenForm_;
    int chosenSlot_ = -1;
    int printRequested_ = 2;
    bool saveChoices_ = false;
    bool labelJobOpen_ = false;
    QString preparedForm_;
    std::array<vx::printforms::ManualField::Kind, 5> kinds_{};
    std::array<bool, 5> shown_{};
    std::array<QButtonGroup*, 2> groups_{};
};
