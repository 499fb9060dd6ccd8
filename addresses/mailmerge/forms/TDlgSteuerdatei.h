/*
 * Declares the form on which the choices of an export are made; its widgets are public members, so
 * outside code can click and read them directly. setOptionen and optionen carry the choices in and
 * out as one SteuerdateiOptionen value.
 */
#pragma once

#include "addresses/mailmerge/SteuerdateiOptionen.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx::addresses {

// " Steuerdatei generieren": the choices of a control-file export.
class TDlgSteuerdatei final : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgSteuerdatei(QWidget* parent = nullptr);

    void setOptionen(const SteuerdateiOptionen& o);
    SteuerdateiOptionen optionen() const;

    QCheckBox *CheckBoxNurWerbepost = nullptr, *CheckBoxNieAnschreiben = nullptr,
              *CheckBoxAnsMind = nullptr, *CheckBoxExtension = nullptr, *CheckBoxSave = nullptr;
    QCheckBox *CheckBoxKontaktKeine = nullptr, *CheckBoxKontaktPost = nullptr,
              *CheckBoxKontaktFax = nullptr, *CheckBoxKontaktEMail = nullptr;
    QGroupBox* RadioGroupAnsprechpartner = nullptr;
    // The index is the option's value: clicking entry 0 yields ansprechpartner 0.
    QRadioButton* Ansprechpartner[4] = {};
    // Saved numbers start at one here: entry 2, the comma, is stored as Trennung 3.
    QRadioButton* RadioButtonT[4] = {};
    QRadioButton* RadioButtonM[4] = {};
    QLineEdit *EditTrenner = nullptr, *EditMaske = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void applyEnabled();
    QButtonGroup *ansGroup_ = nullptr, *trennGroup_ = nullptr, *maskGroup_ = nullptr;
};

}  // namespace vx::addresses
