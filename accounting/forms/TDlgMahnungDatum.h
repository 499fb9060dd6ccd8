#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the one value a batch function needs before it starts: a date (modes below 50), a
// number (50 to 99) or an amount (100), with an optional check box. The caller sets the mode,
// may preset the edit and the box, shows it modally and reads the value after OK.
class TDlgMahnungDatum : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgMahnungDatum(QWidget* parent = nullptr);

    // Caption, label and option box of the mode; a mode outside the table changes nothing else.
    void SetMode(int mode);
    int mode() const { return Mode; }

    // Leaving the edit: a date or a number is read and written back.
    void EditDatumExit();
    // False when a check keeps the dialog open.
    bool ButtonDruckenClick();

    int Mode = 0;
    // A date of 30 or more days back must be confirmed.
    bool DatumPruefen = false;
    // Invalid when the text is no date.
    QDate Datum;
    int Nummer = 0;
    double Betrag = 0;

    QLabel* LabelDatum = nullptr;
    QLineEdit* EditDatum = nullptr;
    QCheckBox* CheckBoxAsk = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool datumsModus() const { return Mode < 50; }
};

// Shows the dialog in `mode` with `vorgabe` in its edit: the date and the box's state after OK.
std::optional<std::pair<QDate, bool>> MahnungDatumWaehlen(int mode, const QDate& vorgabe,
                                                          QWidget* parent = nullptr);
