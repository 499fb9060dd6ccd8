#pragma once

#include "platform/ui/Form.h"
#include "worktime/SettleWalk.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx::worktime {

// How the flexitime and overtime of a settlement are settled: one of five ways, with the amount
// paid out or moved for two of them.
class TDlgArbeitszeitBuchen : public ui::Form {
    Q_OBJECT

public:
    TDlgArbeitszeitBuchen(const QString& mitarbeiter, int gleitZeit, int ueberStunden,
                          QWidget* parent = nullptr);

    void choose(int item);
    void ButtonBuchenClick();
    BookingChoice choice() const { return choice_; }

    QLabel* LabelMitarbeiter = nullptr;
    QLineEdit *EditGleitZeit = nullptr, *EditUeberStunden = nullptr;
    QRadioButton* RadioVerrechnung[5] = {};
    QGroupBox* GroupBoxBetrag = nullptr;
    QLabel* LabelBetrag = nullptr;
    QLineEdit* EditBetrag = nullptr;
    QPushButton* ButtonBuchen = nullptr;

private:
    int item() const;
    int gleitZeit_, ueberStunden_;
    BookingChoice choice_;
};

// The booking questions of a settlement; nullopt when the dialog was closed without booking.
std::optional<BookingChoice> ArbeitszeitBuchenDialog(const QString& mitarbeiter, int gleitZeit,
                                                     int ueberStunden);

}  // namespace vx::worktime
