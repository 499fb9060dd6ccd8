#pragma once

#include "shell/lists/forms/ListForm.h"

#include <array>
#include <memory>

class QLabel;
class QToolButton;
class QWidget;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbRadioGroup;
class PageControl;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulArbeitsvorgang;

// The work processes of one cost centre (the caller ranges them) with, on a second page, their
// performance values; in take mode the chosen work process's number is its TakeResult.
class TFormArbeitsvorgaenge : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormArbeitsvorgaenge(TDatenModulArbeitsvorgang& m, QWidget* parent = nullptr);
    ~TFormArbeitsvorgaenge() override;

    // The chosen work process after taking; 0 when none was.
    static inline int TakeResult = 0;
    // The record to stand on when the form shows next (both above 0), cleared on show.
    static inline int PendingKostenstelleID = 0;
    static inline int PendingArbeitsvorgangID = 0;

    static constexpr int TabSheetArbeitsvorgang = 0;
    static constexpr int TabSheetLeistungen = 1;
    static constexpr int ImageFilterOn = 62;
    static constexpr int ImageFilterOff = 63;

    // The layout class of an assignment kind: 0, 1, 3 → 1; 2, 4, 5 → 2; 6 → 3; 7, 8 → 4;
    // 9 → 5; none → 1.
    static int LayoutClass(const QVariant& zuordnung);
    // Adapts the page to the current assignment kind (on show and when it changes).
    void ApplyZuordnung();
    int layoutClass() const { return layoutClass_; }
    // Only main processes; without `force` a filter nobody passes is switched off again.
    void SetHauptvorgangFilter(bool on, bool force);
    bool hauptvorgangFilter() const { return filterOn_; }
    // The navigator's delete: asked twice, and only No to the second question deletes.
    void DeleteArbeitsvorgang();
    // The red minus of the performance page.
    void ButtonDeleteClick();
    // Saves a pending performance row, then asks about a pending work process; true when the
    // form may close.
    bool AskSaveArbeitsvorgang();
    void ButtonProduktionsStufeClick();
    void ButtonAvgKennungenClick();

    TDatenModulArbeitsvorgang& module() { return m_; }

    QToolButton *ButtonDruckbogen = nullptr, *ButtonHauptvorgang = nullptr;
    ui::PageControl* PageControl = nullptr;
    QToolButton* ButtonAvgKennungen = nullptr;
    ui::DbLookupComboBox *ComboBoxID = nullptr, *ComboBoxProduktionsStufe = nullptr;
    ui::DbEdit *EditBezeichnung = nullptr, *EditAuflagenfaktor = nullptr, *EditSatz = nullptr,
               *EditFarbverbrauch = nullptr;
    ui::DbCheckBox *CheckBoxHauptvorgang = nullptr, *CheckBoxUmschlagen = nullptr,
                   *CheckBoxSchoenWider = nullptr;
    QToolButton *ButtonProduktionsStufe = nullptr, *ButtonDelProdStufe = nullptr;
    QLabel *LabelFarbverbrauch = nullptr, *LabelQm = nullptr;
    ui::DbRadioGroup *RadioGroupBetragZeit = nullptr, *RadioGroupZuordnung = nullptr,
                     *RadioGroupAbhaengigkeit = nullptr;
    std::array<ui::DbEdit*, 5> EditEinheit{};
    ui::DbGrid* DBGridLeistungen = nullptr;
    QToolButton* ButtonDelete = nullptr;

protected:
    void storeTakeResult() override;
    void resetTakeResult() override;
    void showList() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void afterDataSetKey() override;
    bool canClose() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildProcessPage(QWidget* page);
    void buildPerformancePage(QWidget* page);
    void showStageButton();
    bool leistungenEditing() const;

    TDatenModulArbeitsvorgang& m_;
    std::unique_ptr<db::DataSource> catalogue_;
    int layoutClass_ = 1;
    bool filterOn_ = false;
    Qt::WindowStates lastState_ = Qt::WindowNoState;
};

// Shows `form` modally on the work processes its caller ranged; `nurHauptvorgaenge` asks for
// the main processes only (all of them when there are none).
ui::DialogResult ShowArbeitsvorgaenge(TFormArbeitsvorgaenge& form, bool nurHauptvorgaenge);

}  // namespace vx::production
