#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QVariant>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
class Field;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbEdit;
class DbGrid;
class PageControl;
}  // namespace vx::ui

namespace vx::production {

class PrecalcRun;
class TDatenModulSorvantaKalk;
class TFormArbeitsvorgaenge;

// The pre-calculation of one document position for its four runs: formats and ups at the top,
// production, material and bought-in service lines on two pages, the sums and the final price
// per run below.
class TFormKalkulationSorvanta : public ui::Form {
    Q_OBJECT

public:
    // `belege`: the document the position belongs to.
    TFormKalkulationSorvanta(TDatenModulSorvantaKalk& kalk, PrecalcRun& run, db::Table& belege,
                             int priceDecimals, QWidget* parent = nullptr);
    ~TFormKalkulationSorvanta() override;

    static constexpr int TabSheetProduktion = 0;
    static constexpr int TabSheetMaterial = 1;

    // Before showing: the first page (material for a new head), the ups edits' read-only state and
    // a computation.
    void PrepareShow(bool newHead);
    void Recalculate(int section, bool allLines);
    void ButtonEditClick();
    void ButtonDeleteClick();
    void NewLine(bool material);
    void DeleteLine(bool material);
    // Moves the current line one place up or down among the head's lines.
    void MoveLine(bool material, bool up);
    void ShowUps(int run);
    // The exit checks of a production line's keys, run when a key was changed by hand;
    // `remembered` is the key before.
    void CheckCostCentreKey(const QVariant& remembered);
    void CheckWorkProcessKey(const QVariant& remembered);
    void CheckPerformanceKey(const QVariant& remembered);
    // The selections; true or 1 when a key was taken, 2: the work process has no values.
    bool ChooseCostCentre();
    bool ChooseWorkProcess();
    int ChoosePerformanceValue(bool message);
    // The material line's article: typed (checked, unknown ones chosen), taken or cleared.
    void CheckArticleKey(const QString& remembered);
    bool ChooseArticle(bool bySearchCode);
    // False when the article's type cannot be calculated (reported).
    bool TakeArticle(bool clear);
    // The material line's sheet as the runs' print sheet: empty formats are filled, set ones
    // after asking.
    void OfferMaterialSheetAsPrintSheet();
    bool editMode() const;
    TDatenModulSorvantaKalk& kalk() { return kalk_; }

    QPushButton *ButtonClose = nullptr, *ButtonDelete = nullptr, *ButtonEdit = nullptr;
    QToolButton* ButtonCalculate = nullptr;
    QPushButton* ButtonAufschlag = nullptr;
    QPushButton *ButtonNutzen = nullptr, *ButtonNewLine = nullptr, *ButtonDeleteLine = nullptr,
                *ButtonMNewLine = nullptr, *ButtonMDeleteLine = nullptr;
    QPushButton *ButtonUp = nullptr, *ButtonDown = nullptr, *ButtonMUp = nullptr,
                *ButtonMDown = nullptr;
    ui::DbEdit *EditRohFormat1 = nullptr, *EditRohFormat2 = nullptr;
    ui::DbEdit *EditMotivFormat1 = nullptr, *EditMotivFormat2 = nullptr, *EditFarben = nullptr;
    QComboBox *ComboBoxProduktionCode = nullptr, *ComboBoxAufschlag = nullptr;
    std::array<ui::DbEdit*, 4> EditAuflage{}, EditNutzen{}, EditKalkPreis{}, EditPE{};
    std::array<QToolButton*, 4> SpeedButtonNutzen{};
    ui::PageControl* PageControl = nullptr;
    ui::DbGrid *DBCtrlGridProduktion = nullptr, *DBCtrlGridMaterial = nullptr,
               *DBCtrlGridFremd = nullptr;
    ui::DbEdit *EditAufschlagProduktion = nullptr, *EditAufschlagMaterial = nullptr,
               *EditAufschlagFremdleistung = nullptr, *EditAufschlagGewinn = nullptr,
               *EditAufschlagProvision = nullptr;
    // Sum, mark-up and total per run of production (A), material (M) and services (F).
    std::array<std::array<QLineEdit*, 4>, 3> EditA{}, EditM{}, EditF{};
    std::array<QLineEdit*, 4> EditZS1{}, EditAG{}, EditZS2{}, EditAP{};

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    // "+" and "-" switch a run of a computing line; time and coverage separators are typed as
    // the line reads them.
    bool formKeyPress(QChar& c) override;
    // The close box and Esc close as "Schließen" does.
    void reject() override;

private:
    void showEditState();
    void showSums();
    void flushTyping();
    void headChoiceChanged();
    void switchRun(db::DataSource* lines, int run, bool on);
    void installKeyChecks();
    void removeKeyChecks();
    // A key field's text typed by hand; letters are refused with the key's message.
    void setKeyText(db::Field& field, const QString& text, const QString& failure,
                    void (TFormKalkulationSorvanta::*check)(const QVariant&));
    void restoreKey(const char* field, const QVariant& remembered);
    void focusProductionColumn(const char* field);
    // The selection of the key the focused grid stands on (a production line's first key
    // missing is chosen first); `bySearchCode`: the article's by its search code. False when
    // the focus is on no key.
    bool openKeySelection(bool bySearchCode);

    TDatenModulSorvantaKalk& kalk_;
    PrecalcRun& run_;
    db::Table& belege_;
    int decimals_;
    bool ready_ = false;
    // A key's value before it was changed, and whether a check is running.
    QVariant rememberedKey_;
    bool checking_ = false;
    QPointer<TFormArbeitsvorgaenge> arbeitsvorgaenge_;
};

// Shows the window modally for the module's head.
ui::DialogResult ShowKalkulationWindow(TDatenModulSorvantaKalk& kalk, PrecalcRun& run,
                                       const QString& caption, bool newHead, db::Table& belege,
                                       int priceDecimals, QWidget* parent = nullptr);

}  // namespace vx::production
