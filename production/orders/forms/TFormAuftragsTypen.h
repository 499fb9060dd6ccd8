#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>
#include <memory>

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulAuftrag;

// The central form table's filter while the window lists document forms: set on show, reset
// on close.
struct FormulareFilter {
    std::function<void()> dokumentFormulare;
    std::function<void()> zuruecksetzen;
};

// The order types: the forms and print definitions of an order's five outputs, the running
// number of its orders and whether it shows two unit prices.
class TFormAuftragsTypen : public shell::TextKeyListForm<TFormAuftragsTypen> {
    Q_OBJECT

public:
    TFormAuftragsTypen(TDatenModulAuftrag& auftrag, FormulareFilter filter,
                       QWidget* parent = nullptr);
    ~TFormAuftragsTypen() override;

    ui::DbEdit* EditIDa = nullptr;
    ui::DbCheckBox* CheckBoxPreiseDoppelt = nullptr;
    ui::DbLookupComboBox* ComboFormular[5] = {};
    ui::DbLookupComboBox* ComboDruck[5] = {};

    // The bag and label forms of the main data folder.
    std::unique_ptr<db::Table> TFormulareAT, TFormulareETT;

protected:
    void showList() override;
    void formClose() override;
    void stateChanged() override;

private:
    void preiseDoppeltGeklickt();

    TDatenModulAuftrag& auftrag_;
    FormulareFilter filter_;
    std::unique_ptr<db::DataSource> dsFormulareAT_, dsFormulareETT_;
};

// The choice of an order type: Enter, F2 or a double click take the current one.
class TDlgAuftragsTyp : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgAuftragsTyp(TDatenModulAuftrag& auftrag, QWidget* parent = nullptr);

    ui::DbGrid* DBGrid = nullptr;
    // Closes with OK when the current order type has a key.
    void Waehlen();

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    TDatenModulAuftrag& auftrag_;
};

// The order type chosen by the last selection; empty: none.
QString& GewaehlterAuftragsTyp();

// The order types window, in selection mode with its take button; its modal result.
ui::DialogResult ShowAuftragsTypen(TDatenModulAuftrag& auftrag, const FormulareFilter& filter,
                                   QWidget* anchor, bool auswahl);
// The choice dialog; the type chosen, or empty.
QString SelectAuftragsTyp(TDatenModulAuftrag& auftrag, QWidget* anchor = nullptr);

}  // namespace vx::production
