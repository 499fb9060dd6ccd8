#pragma once

#include "documents/ScannerEingabe.h"
#include "platform/ui/Form.h"
#include "shipping/ups/UpsParcelLoop.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " Versand UPS": one shipment to the carrier's exchange file, one line per parcel; the caller
// fills the recipient and reads whether anything was written.
class TDlgVersandUPS : public vx::ui::Form {
    Q_OBJECT

public:
    TDlgVersandUPS(vx::shipping::ups::UpsExportFile& file, vx::shipping::ups::UpsSender sender,
                   vx::shipping::ups::UpsCsv csv, bool strasseVersand, QWidget* parent = nullptr);
    ~TDlgVersandUPS() override;

    // The edits and choices as one shipment, and the other way round.
    vx::shipping::ups::UpsShipment shipment() const;
    void setShipment(const vx::shipping::ups::UpsShipment& s);
    // Whether at least one line was written.
    bool exported() const { return loop_.exported(); }
    // The client's scanner framing, asked at each key; absent: no scans.
    std::function<vx::shell::ScanSettings()> rahmen;

    // OK: the checks, then the parcel's line; the next parcel's weight or the end.
    void ButtonNeuClick();

    QLineEdit *EditKundenNr = nullptr, *EditName = nullptr, *EditZHd = nullptr,
              *EditAdresse1 = nullptr, *EditAdresse2 = nullptr, *EditAdresse3 = nullptr,
              *EditLandGebiet = nullptr, *EditPostleitzahl = nullptr, *EditStadt = nullptr,
              *EditStaatProvinz = nullptr, *EditTelefon = nullptr, *EditEMail = nullptr,
              *EditVersender = nullptr, *EditSteuerID = nullptr, *EditWare = nullptr,
              *EditReferenz1 = nullptr, *EditReferenz2 = nullptr, *EditGewicht = nullptr,
              *EditAnzahl = nullptr, *EditGewicht2 = nullptr;
    QComboBox *ComboBoxService = nullptr, *ComboBoxPakettyp = nullptr, *ComboBoxKosten = nullptr;
    QCheckBox *CheckBoxSamstag = nullptr, *CheckBoxDokumente = nullptr, *CheckBoxRetour = nullptr;
    QGroupBox *GroupBoxAdresse = nullptr, *GroupBoxSendung = nullptr, *GroupBoxPaket = nullptr,
              *GroupBoxKosten = nullptr, *GroupBoxRetour = nullptr, *GroupBoxGewicht = nullptr,
              *GroupBoxGewicht2 = nullptr;
    QLabel* LabelPaketNr = nullptr;
    QPushButton *ButtonNeu = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;

private:
    void scanned(const QString& code, QChar mark);

    vx::shipping::ups::UpsParcelLoop loop_;
    vx::documents::ScannerEingabe scanner_;
};
