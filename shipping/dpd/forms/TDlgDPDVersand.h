#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::shipping::dpd {
class TDatenModulDPD;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
}  // namespace vx::ui

// " DPD-Versand erfassen": one parcel of a shipment, edited on the parcel table's current record;
// OK once "&Drucken" saved it.
class TDlgDPDVersand : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgDPDVersand(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent = nullptr);
    ~TDlgDPDVersand() override;

    // "&Drucken": the checks, then the parcel saved and the dialog closed with OK.
    void ButtonDruckenClick();
    // The address list; the address taken fills the recipient.
    void ButtonAdresseClick();
    // The contacts of the parcel's address; the contact taken gives the attention line and phone.
    void ButtonAnsprechpartnerClick();

    vx::ui::DbEdit *EditDatum = nullptr, *EditAdresseID = nullptr, *EditName1 = nullptr,
                   *EditName2 = nullptr, *EditZuHaenden = nullptr, *EditStrasse = nullptr,
                   *EditLand = nullptr, *EditPlz = nullptr, *EditOrt = nullptr,
                   *EditTelefon = nullptr, *EditReferenz1 = nullptr, *EditReferenz2 = nullptr,
                   *EditPaketAnzahl = nullptr, *EditPaket = nullptr, *EditGewicht = nullptr;
    vx::ui::DbCheckBox* CheckBoxAbsender = nullptr;
    QComboBox* ComboBoxService = nullptr;
    QPushButton *ButtonAdresse = nullptr, *ButtonAnsprechpartner = nullptr,
                *ButtonDrucken = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::ui::DbEdit* edit(const QString& field);

    vx::shipping::dpd::TDatenModulDPD& m_;
    std::unique_ptr<vx::db::DataSource> source_;
};
