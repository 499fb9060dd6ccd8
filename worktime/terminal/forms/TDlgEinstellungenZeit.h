#pragma once

#include "platform/ui/Form.h"
#include "worktime/terminal/ZeitEinstellungen.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::worktime {

// " Einstellungen Zeiterfassung": per class of weekday three display windows, the time the
// terminal ends (optionally shutting the machine down) and the parcel-service fax, kept in the
// terminal's settings file under the names of the controls.
class TDlgEinstellungenZeit : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgEinstellungenZeit(QWidget* parent = nullptr);

    // 'A' fills the dialog from the file, 'B' writes it to the file (false when that failed),
    // '1' … '4' loads the day values of that class.
    bool IniAccess(char mode);
    // The values of today's class; `LetzterTag` becomes today.
    void LoadToday();
    // Leaving a time edit shows its minutes again as "h:mm", or refuses what is no time.
    void TimeEditExit(QLineEdit* edit);
    void ButtonOKClick();

    QDate LetzterTag;
    ZeitTagesWerte Heute;

    QList<QLineEdit*> TimeEdits;
    QLineEdit *DPDZeit = nullptr, *DPDFax = nullptr;
    QLabel *LabelDPD = nullptr, *LabelFax = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString datei_;
};

// The settings dialog of the run (nullptr while there is none).
TDlgEinstellungenZeit* EinstellungenZeit();
// Made for the whole run at the terminal's start; freed again by FreeEinstellungenZeit.
void CreateEinstellungenZeit();
void FreeEinstellungenZeit();
// Shows the dialog modally, made for this showing when there is none; true when saved.
bool ShowEinstellungenZeit(QWidget* origin = nullptr);

}  // namespace vx::worktime
