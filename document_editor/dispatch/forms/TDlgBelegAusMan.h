#pragma once

#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::beleg {
class Versand;
}

// Dispatch by hand: an invoice number and its shipment number typed in, stored and booked, one
// invoice after the other.
class TDlgBelegAusMan : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegAusMan(vx::beleg::Versand& versand, QWidget* parent = nullptr);

    void ButtonBuchenClick();

    QLineEdit *EditRechnung = nullptr, *EditVersand = nullptr;
    QPushButton* ButtonBuchen = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QFrame* Bevel1 = nullptr;

protected:
    void formShow() override;
    bool formKeyPress(QChar& c) override;

private:
    vx::beleg::Versand& versand_;
};
