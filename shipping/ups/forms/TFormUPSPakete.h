#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QAction;
class QMenu;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

// "UPS-Pakete": the parcels the carrier returned, of the client, one address or one document
// (mode 0, 1, 2); from a parcel the user goes to its document or address.
class TFormUPSPakete : public vx::ui::Form {
    Q_OBJECT

public:
    TFormUPSPakete(vx::db::Table& pakete, int mode, const QString& upsLink,
                   QWidget* parent = nullptr);

    // Where the main lists go after the window closed: record kind and key; empty for none.
    int sprungArt() const { return sprungArt_; }
    QString sprungKey() const { return sprungKey_; }

    void BelegAnzeigen();
    void AdresseAnzeigen();
    void ZumBelegWechseln();
    void ZurAdresseWechseln();
    void Internet();
    // "Zugehörige Belege buchen": the runner books the documents of the unbooked parcels.
    void BuchenClick();
    // "Kuvertix versenden": the mail of the parcel's document.
    void KuvertixClick();

    vx::ui::DbGrid* DBGrid = nullptr;
    QMenu* PopupMenuUPS = nullptr;
    QAction *PMBelegAnzeigen = nullptr, *PMAdresseAnzeigen = nullptr, *PMZumBelegWechseln = nullptr,
            *PMZurAdresseWechseln = nullptr;
    QToolButton *ButtonBuchen = nullptr, *ButtonInternet = nullptr, *ButtonKuvertix = nullptr;

protected:
    void formShow() override;

private:
    bool hatBeleg();
    bool hatAdresse();
    void springe(int art, const QString& key);

    vx::db::Table& pakete_;
    vx::db::DataSource* source_;
    int mode_;
    QString upsLink_;
    int sprungArt_ = 0;
    QString sprungKey_;
};
