#pragma once

#include "accounting/dunning/MahnLauf.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbMemo;
class DbNavigator;
}  // namespace vx::ui

// The review of one customer in the dunning run: his items and free payments, the level,
// the postponement and the stop, and six ways to close.
class TDlgMahnung : public vx::ui::Form {
    Q_OBJECT

public:
    // `posten` and `zahlungen` are the run's cursors on the customer's items and payments;
    // `adressen` the address table whose dunning fields the review edits.
    TDlgMahnung(vx::db::Table* posten, vx::db::Table* zahlungen, vx::db::Table* adressen = nullptr,
                QWidget* parent = nullptr);
    ~TDlgMahnung() override;

    // Shows the customer as the run hands him.
    void Anzeigen(const vx::accounting::dunning::MahnPruefung& p);
    // The answer and the settings back into `p`.
    void Uebernehmen(vx::accounting::dunning::MahnPruefung& p) const;

    // The colour of an item's dunning information (1 to 7); invalid for any other value.
    static QColor InfoFarbe(int info);

    void ButtonMahnstoppClick();
    // The customer's address in the address editor; when it is gone or now has its dunning
    // stop, the review closes as cancelled.
    void ButtonAdresseClick();
    // "OP jetzt nicht anmahnen" on the item the grid stands on.
    void KeineMahnungClick();
    // The item the grid stands on in the single open-item editor.
    void OffenenPostenAnzeigenClick();
    // The item's invoice, the payment's credit note in the document editor.
    void BelegAnzeigenClick();
    void GutschriftAnzeigenClick();

    // Marks an item "not now" (true) or takes the mark back (false); the run's.
    std::function<void(int offenePostenId, bool jetztNicht)> keineMahnung;
    // Shows the open item `offenePostenId` in its editor.
    std::function<void(int offenePostenId)> offenenPostenZeigen;
    // Shows the document of group `gruppe` (4 invoice, 5 credit note) and number `belegId`;
    // false when there is none.
    std::function<bool(int gruppe, int belegId)> belegZeigen;
    // Shows the address `adresseId` for editing; false when it is gone or has its dunning stop
    // afterwards.
    std::function<bool(int adresseId)> adresseZeigen;

    vx::accounting::dunning::MahnAntwort Antwort = vx::accounting::dunning::MahnAntwort::Abbrechen;

    QLineEdit* EditKunde = nullptr;
    vx::ui::DbEdit* EditMahnMax = nullptr;
    vx::ui::DbMemo* MemoMahnText = nullptr;
    vx::ui::DbCheckBox* CheckBoxMahnTextDruck = nullptr;
    vx::ui::DbNavigator* DBNavigatorAdresse = nullptr;
    QSpinBox *EditMahnStufe = nullptr, *EditTage = nullptr;
    QCheckBox *CheckBoxMahnstopp = nullptr, *CheckBoxLiefersperre = nullptr, *CheckBoxAsk = nullptr,
              *CheckBoxDruckdialog = nullptr, *CheckBoxZinsen = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonFaxen = nullptr, *ButtonPdf = nullptr,
                *ButtonAufschieben = nullptr, *ButtonMahnstopp = nullptr,
                *ButtonAbbrechen = nullptr, *ButtonAdresse = nullptr;
    vx::ui::DbGrid *DBGrid = nullptr, *DBGridZahlungseingaenge = nullptr;

protected:
    void formShow() override;
    void formClose() override;

private:
    void schliessen(vx::accounting::dunning::MahnAntwort antwort);
    // Binds the address controls when the address table stands on the customer.
    void adresseBinden();
    // Posts the customer's address when it is being edited.
    void adresseSpeichern();

    vx::db::Table *posten_, *zahlungen_, *adressen_;
    int adresseId_ = 0;
    // What the run read of the customer, shown while the address controls are unbound.
    vx::accounting::dunning::MahnPruefung gelesen_;
    vx::db::DataSource *postenQuelle_, *zahlungenQuelle_, *adressQuelle_;
};
