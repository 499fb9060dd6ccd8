#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <optional>

class QLabel;
class QRadioButton;
class QToolButton;

namespace vx::ui {
class DbCheckBox;
class DbEdit;
}  // namespace vx::ui

// The clients ("Mandanten"); the key taken is the client's number. Taking works only through
// the take button.
class TFormMandanten : public vx::shell::IntKeyListForm<TFormMandanten, 0> {
    Q_OBJECT

public:
    explicit TFormMandanten(QWidget* parent = nullptr);
    ~TFormMandanten() override;

    // The choice "Komplett eigene Datenbank" of the open list (the client rules read it when
    // saving); nullopt while no list exists.
    static std::optional<bool> EigeneDatenbankGewaehlt();

    // The database choice shows the record and enables what belongs to a shared database.
    void DatenbankAnzeige();

    vx::ui::DbEdit* EditMandantenNr = nullptr;
    QRadioButton* RadioButtonEigene = nullptr;
    QRadioButton* RadioButtonGemeinsam = nullptr;
    QLabel* LabelHauptMandant = nullptr;
    vx::ui::DbEdit* EditHauptMandant = nullptr;
    vx::ui::DbCheckBox* CheckBoxEigeneAdressen = nullptr;
    vx::ui::DbCheckBox* CheckBoxEigeneArtikel = nullptr;
    vx::ui::DbCheckBox* CheckBoxEigeneMwStSaetze = nullptr;
    QToolButton* ButtonCheckTables = nullptr;

protected:
    void showList() override;
};
