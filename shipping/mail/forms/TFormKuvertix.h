#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <memory>

class QPushButton;
class TDatenModul;
class TDlgKuvertixNeu;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::shipping::mail {
class TDatenModulKuvertix;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbRadioGroup;
class DbMemo;
}  // namespace vx::ui

// The rules of the automatic mail hand-off, one per event; a new rule's event comes from the
// new-rule dialog.
class TFormKuvertix : public vx::shell::IntKeyListForm<TFormKuvertix, 0> {
    Q_OBJECT

public:
    explicit TFormKuvertix(vx::shipping::mail::TDatenModulKuvertix& modul,
                           QWidget* parent = nullptr);
    ~TFormKuvertix() override;
    // The window over rules of its own, for a program without the mail module (the window
    // tests, the screenshots).
    static std::unique_ptr<TFormKuvertix> mitEigenenRegeln(TDatenModul& dm);

    TDlgKuvertixNeu* dlgNeu() const { return neu_.get(); }

    vx::ui::DbEdit* EditEreignis = nullptr;
    vx::ui::DbEdit* EditBezeichnung = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxFormular = nullptr;
    QPushButton* ButtonDelFormular = nullptr;
    vx::ui::DbCheckBox* DBCheckBoxAktiv = nullptr;
    vx::ui::DbCheckBox* CheckBoxAnEmpfaenger = nullptr;
    vx::ui::DbCheckBox* CheckBoxAnAuftraggeber = nullptr;
    vx::ui::DbRadioGroup* DBRadioGroupAktion = nullptr;
    vx::ui::DbMemo* DBMemoNotizen = nullptr;

protected:
    void showList() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void datenGeaendert();
    void fokus(const QString& feld);

    class Halter;
    vx::shipping::mail::TDatenModulKuvertix& modul_;
    // The last child: the tables the data sources and controls point at go after them.
    Halter* halter_ = nullptr;
    // The print forms offered, limited to the kind the rule's event mails.
    vx::db::Table* formulare_ = nullptr;
    vx::db::DataSource* formularListe_ = nullptr;
    int formularArt_ = 0;
    std::unique_ptr<TDlgKuvertixNeu> neu_;
};
