#pragma once

#include "accounting/payments/UnspezZahlung.h"
#include "accounting/payments/ZahlungVorschlag.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// Records one payment on the record the open-items list appended to the payments: in address
// mode it is saved with all its amount free; in unspecific mode nothing is stored and the values
// become the list's pending unspecific payment. The list creates the dialog once and keeps it,
// so the last payment's date, remark, payment type and account are offered to the next one.
// Results: OK saved (or handed over), Cancel, No (the pending unspecific payment discarded).
class TDlgZahlung : public vx::ui::Form {
    Q_OBJECT

public:
    // `zahlungen`: the payments' data source; `waehrungen`, `zahlungsArten`, `mandantBanken`
    // the lists of the three boxes (each may be null).
    TDlgZahlung(vx::db::DataSource& zahlungen, vx::db::DataSource* waehrungen,
                vx::db::DataSource* zahlungsArten, vx::db::DataSource* mandantBanken,
                QWidget* parent = nullptr);

    // Leaving the date: the text into `Datum`, and in address mode the amount proposed.
    void EditDatumExit();
    // False when a check keeps the dialog open.
    bool ButtonSpeichernClick();
    void ButtonAbbrechenClick();
    void ButtonDeleteClick();
    // The address button acts only while it is shown and enabled.
    void SpeedButtonAdresseIDClick();
    // The dialog shows and saves the payment posted through `zahlung`.
    bool speichert(const vx::db::Table& zahlung) const;

    // Set by the caller before showing; closing clears it.
    bool Unspezifisch = false;
    // The last payment saved in address mode.
    QDate LetztesDatum;
    QString LetzteBemerkung, LetzteZahlungsArtIDa;
    int LetzteKontoID = 0;
    // The amount proposed with discount, 0 when none.
    double VorschlagBetrag = 0;
    // The address of the payment just saved.
    int ZahlungAdresseID = 0;
    // The list's current open item (none: no proposal), its pending unspecific payment and the
    // item the discounted amount was proposed for (0: none); the list reads them back.
    std::optional<vx::accounting::payments::VorschlagPosten> Posten;
    vx::accounting::payments::UnspezZahlung* Unspez = nullptr;
    int SkontoOPID = 0;

    QLabel* LabelAdresse = nullptr;
    vx::ui::DbEdit* EditAdresse = nullptr;
    QPushButton* SpeedButtonAdresseID = nullptr;
    QLineEdit* EditDatum = nullptr;
    vx::ui::DbLookupComboBox *ComboBoxWaehrung = nullptr, *ComboBoxZahlungsArt = nullptr,
                             *ComboBoxMandantBank = nullptr;
    QPushButton *ButtonWaehrungen = nullptr, *SpeedButtonZahlArt = nullptr, *ButtonKonto = nullptr;
    vx::ui::DbEdit *EditBetrag = nullptr, *EditBetragFrei = nullptr, *EditBemerkung = nullptr;
    QLabel *LabelBetragFrei = nullptr, *LabelWaehrungFrei = nullptr, *LabelWaehrung = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr, *ButtonDelete = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vx::db::Table* zahlung() const;
    bool bearbeitet() const;
    void datumZeigen();
    void waehlen(QWidget* control);

    vx::db::DataSource& zahlungen_;
};
