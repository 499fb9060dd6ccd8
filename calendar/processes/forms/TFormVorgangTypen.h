#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <memory>

class QComboBox;
class QPushButton;
class QToolButton;

namespace vx::db {
class Field;
}
namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class PageControl;
}  // namespace vx::ui

namespace vx::calendar::processes {

class TDatenModulVorgang;

// The process types: code, name, notes, numbering, default order, print form, headline colours
// and the captions of the optional process fields. In take mode it returns the chosen type.
class TFormVorgangTypen : public shell::TextKeyListForm<TFormVorgangTypen> {
    Q_OBJECT

public:
    explicit TFormVorgangTypen(TDatenModulVorgang& module, QWidget* parent = nullptr);
    ~TFormVorgangTypen() override;

    ui::DbEdit* EditIDa = nullptr;
    ui::DbEdit* EditBezeichnung = nullptr;
    ui::PageControl* PageControl = nullptr;
    ui::DbMemo* MemoBeschreibung = nullptr;
    ui::DbEdit* EditNaechsteNummer = nullptr;
    QComboBox* ComboBoxSortierung = nullptr;
    ui::DbLookupComboBox* ComboBoxFormularIDa = nullptr;
    ui::DbLookupComboBox* ComboBoxDruckIDa = nullptr;
    QToolButton* ButtonDelFormular = nullptr;
    QToolButton* ButtonDelDruck = nullptr;
    QPushButton* PanelColor1 = nullptr;
    QPushButton* PanelColor2 = nullptr;
    ui::DbEdit* EditText = nullptr;
    ui::DbEdit* EditKennung = nullptr;
    ui::DbEdit* EditKennungListe = nullptr;
    ui::DbEdit* EditZahl = nullptr;
    ui::DbEdit* EditWert = nullptr;
    ui::DbEdit* EditWertNachkomma = nullptr;

protected:
    void showList() override;
    void stateChanged() override;

private:
    void recordChanged(db::Field* field);
    void chooseColor(const char* field, const QString& caption);
    void paintColors();

    TDatenModulVorgang& module_;
    std::weak_ptr<const bool> moduleAlive_;
};

// The caption of the list in take mode and otherwise.
QString VorgangTypenCaption(bool takeMode);

}  // namespace vx::calendar::processes
