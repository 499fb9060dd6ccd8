#pragma once

#include "documents/ScannerEingabe.h"
#include "platform/ui/Form.h"

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace vx::beleg {
class Versand;
}

// Dispatch at the packing table: the document's barcode is scanned, then its shipment number;
// each complete scan goes to the dispatch registration.
class TDlgBelegAusfuehrung : public vx::ui::Form {
    Q_OBJECT

public:
    using Rahmen = std::function<vx::shell::ScanSettings()>;
    TDlgBelegAusfuehrung(vx::beleg::Versand& versand, vx::documents::ScannerEingabe& scanner,
                         Rahmen rahmen = vx::documents::mandantScanRahmen,
                         QWidget* parent = nullptr);
    ~TDlgBelegAusfuehrung() override;

    void PhaseWechseln();

    QLabel *LabelText = nullptr, *LabelWert = nullptr, *StaticTextBeleg = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyPress(QChar& c) override;

private:
    vx::beleg::Versand& versand_;
    vx::documents::ScannerEingabe& scanner_;
    Rahmen rahmen_;
};
