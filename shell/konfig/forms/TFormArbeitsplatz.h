#pragma once

#include "platform/ui/Form.h"
#include "shell/konfig/Arbeitsplatz.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vx::core {
struct FensterPositionen;
}
namespace vx::ui {
class PageControl;
}

// The settings of this workstation: purchase-price display, two start-up options and the
// telephone dialling.
class TFormArbeitsplatz : public vx::ui::Form {
    Q_OBJECT
public:
    // `ports`: the serial ports the port list offers between "keine" and "TAPI".
    TFormArbeitsplatz(vx::core::FensterPositionen& fp, vx::shell::DialSettings& dial,
                      const QList<vx::shell::DialPortEntry>& ports = vx::shell::dialPorts(),
                      QWidget* parent = nullptr);

    void showTelefonwahl();

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void fillDialPage();
    void portRule();
    void ButtonOKClick();

    vx::core::FensterPositionen& fp_;
    vx::shell::DialSettings& dial_;
    vx::ui::PageControl* pages_ = nullptr;
    QList<QRadioButton*> preise_;
    QCheckBox* reminder_ = nullptr;
    QCheckBox* wizard_ = nullptr;
    QComboBox* port_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QRadioButton* ja_ = nullptr;
    QRadioButton* nein_ = nullptr;
    QLineEdit* dataBits_ = nullptr;
    QLineEdit* stopBits_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* line_ = nullptr;
    QLineEdit* predial_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QList<QWidget*> serial_;
};

namespace vx::shell {

// Shows the workstation settings (optionally on the dialling page); true after OK.
bool RunArbeitsplatz(core::FensterPositionen& fp, DialSettings& dial, bool telefonwahl,
                     QWidget* parent = nullptr);

}  // namespace vx::shell
