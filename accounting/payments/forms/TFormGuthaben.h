#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QVariantList>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class TDatenModul;

namespace vx::ui {
class DbGrid;
}

// All credits of the kind shown: the payments with something left to allocate, as the caller
// put the data module's payments on them. A credit is paid out, its rest written off, the
// credits summed, or one chosen to go to its customer's items. In marking mode a double click
// marks a credit for transfer or unmarks it, and "Erstellen" starts the transfer run.
class TFormGuthaben : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormGuthaben(TDatenModul& dm, QWidget* parent = nullptr);
    ~TFormGuthaben() override;

    void PopupMenuPopup();
    void BetragauszahlenClick();
    void RestAusbuchen(int konto);
    void Summebilden1Click();
    void SetUeberweisungsModus(bool an);
    void DBGridZahlungseingaengeDblClick();
    void BitBtnListeDruckenClick();

    // Prints the credits shown as a list; set before showing, empty: "Liste drucken" stays off.
    std::function<void()> ListeDrucken;
    // The transfer run of the credits marked; set before showing, empty: "Erstellen" stays off.
    std::function<void()> Ueberweisen;
    // The credit current when the window last closed; the next showing stands near it.
    QDate LetztesDatum;
    int LetzteZahlungID = 0;

    // The credit chosen by double click or Enter, read by the caller after OK; 0: none.
    int GuthabenAdresseID = 0, GuthabenZahlungID = 0;

    vx::ui::DbGrid* DBGridZahlungseingaenge = nullptr;
    QPushButton *BitBtnListeDrucken = nullptr, *ButtonUeberweisung = nullptr,
                *ButtonDTAus = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *Betragauszahlen = nullptr, *Restbetragausbuchen = nullptr, *Mahngebhren1 = nullptr,
            *berzahlung1 = nullptr, *Summebilden1 = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool zahlungDa() const;
    // Where the current credit stands (kind, "N", date, ID); after a change the list stands
    // near it again.
    QVariantList stelle() const;
    void nahe(const QVariantList& stelle);

    TDatenModul& dm_;
    bool markieren_ = false;
};
