#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
class DbMemo;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulAuftrag;

// Where the owner of a measurement record keeps its ready-made size: data source and field.
struct MassInhaber {
    db::DataSource* quelle = nullptr;
    QString feld;
};

// One person's or one order position's measurements beside the owner's ready-made size, with
// its standard measures or the differences to them; an order position takes the customer's
// measurements over.
class TFormAdresseMasse : public ui::Form {
    Q_OBJECT

public:
    explicit TFormAdresseMasse(TDatenModulAuftrag& auftrag, QWidget* parent = nullptr);
    ~TFormAdresseMasse() override;

    ui::DbLookupComboBox* ComboBoxKonfektionsgroesse = nullptr;
    QGroupBox* GroupBoxMasse = nullptr;
    QGroupBox* GroupBoxHaltung = nullptr;
    ui::DbEdit* EditMass[55] = {};
    ui::DbEdit* EditMassGr[45] = {};
    ui::DbMemo* MemoBemerkung = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr, *ButtonImport = nullptr,
                *ButtonKonfektionsgroesse = nullptr, *ButtonVergleich = nullptr;
    // How much lower the window is for the rows of unnamed measures.
    int KuerzerUm = 0;

    // The customer's record, read while an order position's record is edited.
    std::unique_ptr<db::Table> TAdrMasse;
    std::unique_ptr<db::DataSource> DSAdrMasse;
    bool KundenMasse = false;
    bool AuftragsPosition = false;

    // Binds the size box to the owner and shows the record the module's table stands on.
    void setInhaber(const MassInhaber& inhaber, bool auftragsPosition);
    void Importieren();
    // Recomputes the standard measures.
    void Neuberechnen();

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

public:
    // The close question comes with the result asked for.
    void done(int r) override;

private:
    void kundeSuchen();
    void groesseWaehlen();
    void vergleichUmschalten();
    bool inhaberInBearbeitung() const;

    TDatenModulAuftrag& auftrag_;
    MassInhaber inhaber_;
};

// Opens the measurements of (code, ID, position) near `anchor`: finds or appends the record,
// saves it on "Speichern" and cancels its changes otherwise.
void ShowAdresseMasse(TDatenModulAuftrag& auftrag, int code, int id, int posId, QWidget* anchor);

}  // namespace vx::production
