#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <optional>
#include <utility>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for the booking date of a stock-taking and what happens to articles without a count.
class TDlgInventurBuchen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgInventurBuchen(QWidget* parent = nullptr);

    // Leaving the edit: the date is read and written back, or the edit emptied.
    void EditInventurDatumExit();
    // False when a check keeps the dialog open.
    bool ButtonOKClick();

    // Invalid: no date.
    QDate Datum;
    // The chosen item of RadioGroupAltbestand: 0 keep the stock, 1 delete it; -1 none.
    int altbestand() const;

    QLineEdit* EditInventurDatum = nullptr;
    QGroupBox* RadioGroupAltbestand = nullptr;
    QRadioButton *RadioUebernehmen = nullptr, *RadioLoeschen = nullptr;
    QLabel* LabelBuchungsDatum = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* altbestand_ = nullptr;
};

// Shows the dialog with `heute` in its edit: the booking date and whether all stocks without a
// count are deleted, after "Weiter".
std::optional<std::pair<QDate, bool>> InventurBuchenWaehlen(const QDate& heute,
                                                            QWidget* parent = nullptr);
