#pragma once

#include "platform/ui/Form.h"
#include "worktime/clock/PersonalUhr.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// What the time clock asks of the program.
struct PersonalUhrDienste {
    // The employee's option to check the flexitime limits at the first sign-in of a day.
    std::function<bool()> gleitzeitInfo;
    // The terminal settings dialog, modally; empty: the options do nothing.
    std::function<void(QWidget* origin)> optionen;
};

// The logged-in employee signs in and out, notes a worked-through break and sees his balances.
class TFormPersonalZeiterfassung : public ui::Form {
    Q_OBJECT

public:
    TFormPersonalZeiterfassung(TDatenModulArbeitszeit& az, int benutzerId,
                               PersonalUhrDienste dienste, QWidget* parent = nullptr);

    const PersonalUhr& uhr() const { return uhr_; }

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    QLineEdit *EditMitarbeiter = nullptr, *EditStatus = nullptr, *EditZeit = nullptr,
              *EditPause = nullptr;
    QLabel* LabelPause = nullptr;
    QGroupBox *GroupBoxZeiten = nullptr, *GroupBoxUrlaub = nullptr;
    QLineEdit *EditGleitzeit = nullptr, *EditUeberstunden = nullptr, *EditUrlaub = nullptr,
              *EditVorjahr = nullptr, *EditGenommen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadMitarbeiter();
    void refreshStatus();
    void showKonten();
    void afterStamp();

    PersonalUhr uhr_;
    PersonalUhrDienste dienste_;
    bool nachtraege_ = false;
};

}  // namespace vx::worktime
