#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <QDate>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;

namespace vx::shipping::dpd {
class TDatenModulDPD;
}

// "DPD-Pakete": the parcels of one sender and day (mode 1), of an address (mode 2) or of a
// document (mode 3); in mode 1 parcels are captured, cancelled and labelled here.
class TFormDPDPakete : public vx::shell::IntKeyListForm<TFormDPDPakete, 0> {
    Q_OBJECT

public:
    explicit TFormDPDPakete(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent = nullptr);
    ~TFormDPDPakete() override;

    // Mode 1: the sender's parcels of `day`.
    void setSenderMode(const QString& senderIDa, const QDate& day);
    // Mode 2: the client's parcels of an address; mode 3: those of a document.
    void setAddressMode(int clientId, int addressId);
    void setDocumentMode(int clientId, int groupId, int documentId);
    int mode() const { return mode_; }

    // "Paket(e) erfassen": today's parcels, then the capture.
    void ButtonErfassenClick();
    // "Paket stornieren": cancels or reactivates the current parcel.
    void ButtonStornoClick();
    void EtikettClick();
    void ListenClick();
    void UngedruckteClick();
    // "Versandaufträge aus CSV-Datei importieren": the common values, the file, the import.
    void ButtonImportClick();
    // "Versandmail versenden".
    void ButtonMailClick();
    // "Paketverfolgung im Internet".
    void ButtonTrackingClick();

    QDateEdit* DateEditDatum = nullptr;
    QLabel* LabelDatum = nullptr;
    QToolButton *ButtonErfassen = nullptr, *ButtonStorno = nullptr, *ButtonDrucken = nullptr,
                *ButtonTracking = nullptr, *ButtonMail = nullptr, *ButtonImport = nullptr;
    QMenu* MenuDrucken = nullptr;
    QAction *ActionEtikett = nullptr, *ActionListen = nullptr, *ActionUngedruckte = nullptr;
    QComboBox* ComboBoxService = nullptr;

protected:
    void showList() override;
    void stateChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void applyRange();
    void showServiceOfRecord();

    vx::shipping::dpd::TDatenModulDPD& m_;
    int mode_ = 1;
    QString sender_;
    int client_ = 0, address_ = 0, group_ = 0, document_ = 0;
    Qt::WindowStates lastState_;
};
