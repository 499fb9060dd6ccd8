#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbNavigator;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::accounting::openitems {
class OffenePostenEreignisse;
// The open-item notifications of the run; nullptr while no client is open.
using EreignisQuelle = std::function<OffenePostenEreignisse*()>;
}  // namespace vx::accounting::openitems

// The editor of one open item: every control follows the current record of the data module's
// open-item table, which the open-items list stands on; the table's rules check a save.
// Receivables and payables share it, their kind deciding the groups shown.
class TFormOffenerPosten : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormOffenerPosten(vx::accounting::openitems::EreignisQuelle ereignisse = {},
                                QWidget* parent = nullptr);
    ~TFormOffenerPosten() override;

    void ApplyOPArt();
    void ShowStatus();
    void ApplyBankeinzugLabels();
    void UpdateOPBankButton();
    // The save question of Esc and of closing; true when the window may close.
    bool AskSaveChanges();

    void ButtonKunZahlBedClick();
    void ButtonWaehrungenClick();
    void ComboBoxKZahlBedKeyDown(int key);
    void ComboBoxWaehrungKeyDown(int key);
    // Opening the terms list or an indicator button while an existing item is edited.
    void ComboBoxKZahlBedDropDown();
    void ButtonKalenderClick();
    void RadioGroupBankeinzugChange(int index);
    void ButtonOPBankClick();

    // The list's quick search, which F5 runs outside editing (the list connects it).
    std::function<void()> schnellsuche;

    vx::ui::DbNavigator* DBNavigator = nullptr;
    QToolButton* ButtonKalender = nullptr;
    QGroupBox *GroupBoxBeleg = nullptr, *GroupBoxZahlungsbedingung = nullptr,
              *GroupBoxZahlung = nullptr, *GroupBoxMahnung = nullptr, *GroupBoxFristen = nullptr,
              *GroupBoxNotizen = nullptr, *GroupBoxBearbeitung = nullptr;
    vx::ui::DbEdit *EditID = nullptr, *EditOPArt = nullptr, *EditAdresseID = nullptr,
                   *EditMatchCode = nullptr, *EditDebKredKonto = nullptr, *EditBelegDatum = nullptr,
                   *EditBelegNummer = nullptr, *EditBemerkung = nullptr;
    QLabel* LabelDebKredKonto = nullptr;
    QPushButton* ButtonKunZahlBed = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxKZahlBed = nullptr;
    QToolButton* ButtonDelZahlBed = nullptr;
    vx::ui::DbEdit *EditSkontoProzent = nullptr, *EditSkontoTage = nullptr,
                   *EditNettoTage = nullptr, *EditValuta = nullptr;
    QLabel *LabelSkontoTage = nullptr, *LabelNettoTage = nullptr;
    vx::ui::DbRadioGroup* RadioGroupBankeinzug = nullptr;
    QLabel* StaticTextStatus = nullptr;
    QPushButton* ButtonWaehrungen = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxWaehrung = nullptr;
    QToolButton* ButtonDelWaehrung = nullptr;
    vx::ui::DbEdit *EditBetrag = nullptr, *EditGebuehren = nullptr, *EditBisherBezahlt = nullptr,
                   *EditBisherBezahltSkonto = nullptr, *EditNochOffen = nullptr;
    QPushButton* ButtonOPBank = nullptr;
    // Receivables: dunning.
    QWidget* PanelMahnung = nullptr;
    vx::ui::DbEdit *EditMaxAnzahlMahnungen = nullptr, *EditMahnungen = nullptr,
                   *EditMahnStufe = nullptr, *EditLetzteMahnung = nullptr,
                   *EditNaechsteFaelligkeit = nullptr, *EditNaechsteMahnung = nullptr,
                   *EditZinsenDatum = nullptr, *EditZinsenProzent = nullptr;
    vx::ui::DbCheckBox* CheckBoxMahnbescheid = nullptr;
    // Payables: release and accounting state.
    QLabel *StaticTextFreigabe = nullptr, *StaticTextFibuStatus = nullptr;
    vx::ui::DbRadioGroup* RadioGroupAktion = nullptr;
    QLabel *LabelSkontoDatum = nullptr, *LabelNettoDatum = nullptr;
    vx::ui::DbEdit *EditSkontoDatum = nullptr, *EditSkontoBetrag = nullptr,
                   *EditNettoDatum = nullptr, *EditNettoBetrag = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;
    QLabel *StaticTextErfasst = nullptr, *StaticTextGeaendert = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void verbinden();
    void DataChange(const vx::db::Field* field);
    void StateChange(bool editing);
    void ZeigeFreigabeText();
    void showAudit();
    bool editing() const;
    vx::db::Table* posten() const;

    vx::accounting::openitems::EreignisQuelle ereignisse_;
    QPointer<vx::accounting::openitems::OffenePostenEreignisse> verbunden_;
    vx::db::DataSource* source_ = nullptr;
    // The controls that write the item, read-only for an employee who may only read.
    std::vector<QWidget*> schreibbar_;
    bool schreibgeschuetzt_ = false;
};
