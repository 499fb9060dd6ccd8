#pragma once

#include "platform/ui/Form.h"
#include "shipping/dpd/ShippingChoices.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vx::shipping::dpd {
class TDatenModulDPD;
}

// " Versand erfassen": the carrier and the DPD sender a shipment goes out with. OK leaves the
// chosen sender current in the senders table.
class TDlgVersand : public vx::ui::Form {
    Q_OBJECT

public:
    // `clientId`: the active client, whose senders are preselected; 0: none.
    TDlgVersand(vx::shipping::dpd::TDatenModulDPD& m, int clientId, QWidget* parent = nullptr);

    // "Weiter [F2]": the chosen sender located, the dialog closed with OK.
    void ButtonWeiterClick();
    // "Pakete [F5] ": the chosen sender's parcels of today.
    void ButtonPaketeClick();
    // The chosen sender's key.
    QString chosenSender() const;

    // Shows the parcel list of a sender for today with a caption; empty: there is none, the
    // button stays disabled.
    std::function<void(const QString& senderIDa, const QString& caption)> showParcels;

    QComboBox *ComboBoxVersender = nullptr, *ComboBoxMandant = nullptr;
    QCheckBox* CheckBoxBeleg = nullptr;
    QPushButton *ButtonWeiter = nullptr, *ButtonPakete = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::shipping::dpd::TDatenModulDPD& m_;
    int clientId_;
    std::vector<vx::shipping::dpd::SenderEntry> entries_;
};
