#pragma once

#include "platform/ui/Form.h"

class QPushButton;
class QToolButton;

#include "document_editor/AbweichendeAdresse.h"

namespace vx::beleg {
class AdresseInBeleg;
class Kontext;
}  // namespace vx::beleg

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// The deviating address of the current document: its six lines, the address it came from by
// number or match code, an additional address, a contact person and a country.
class TFormBelegAdresse : public vx::ui::Form {
    Q_OBJECT

public:
    TFormBelegAdresse(vx::beleg::Kontext& kontext, vx::beleg::AdresseInBeleg& adresse,
                      QWidget* parent = nullptr);

    vx::beleg::AbweichendeAdresse& abweichend() { return adresse_; }

    vx::ui::DbEdit* EditZeile[6] = {};
    vx::ui::DbEdit* EditAdresseID = nullptr;
    vx::ui::DbEdit* EditMatchCode = nullptr;
    QPushButton* ButtonAdresseID = nullptr;
    QToolButton* SpeedButtonAdresseID = nullptr;
    QPushButton* ButtonMatchCode = nullptr;
    QToolButton* SpeedButtonMatchCode = nullptr;
    QToolButton* ButtonZusatzAdresse = nullptr;
    QToolButton* ButtonAnsprechpartner = nullptr;
    QPushButton* ButtonLand = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxLand = nullptr;
    QToolButton* ButtonDelLand = nullptr;
    vx::ui::DbEdit* EditLandtext = nullptr;
    QPushButton* ButtonSpeichern = nullptr;
    QPushButton* ButtonLoeschen = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void chooseAdresse(bool nachNummer);
    void landWaehlen();

    vx::beleg::AbweichendeAdresse adresse_;
};
