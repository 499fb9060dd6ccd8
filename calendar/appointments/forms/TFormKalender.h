#pragma once

#include "calendar/appointments/KalenderAufbau.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx::db {
class Table;
}

namespace vx::calendar {

class TDatenModulTermin;
class TFormKalenderTag;

// The week calendar: one calendar week as seven day lists, the appointments (mode 1) or the
// delivery dates of open order positions (modes 2 and 3), with the week's absences and tasks.
// Made for each use.
class TFormKalender : public ui::Form {
    Q_OBJECT

public:
    explicit TFormKalender(TDatenModulTermin& modul, QWidget* parent = nullptr);
    ~TFormKalender() override;

    void SetViewMode(int mode);
    int viewMode() const { return optionen_.viewMode; }
    // The document editor's view: no document line bold.
    void setDeliveryMode(bool on) { optionen_.deliveryMode = on; }
    bool deliveryMode() const { return optionen_.deliveryMode; }
    // Rebuilds heads and lists for WeekStart.
    void ShowWeek();
    void naechsteWoche(int wochen);
    // Selects a line of day `tag` (0 Monday) as a click does; -1 selects nothing.
    void selectLine(int tag, int zeile);
    void lineDoubleClicked();
    // The day overview of day `tag` (0 Monday) beside the window, in mode 2 only.
    void tagesUebersicht(int tag);
    TFormKalenderTag* tagesFenster() const;
    // "Wiederholungen eintragen": copies of the selected appointment.
    void WiederholungenEintragen();
    // Offers to start the reminder program when the employee's reminders are due today.
    void CheckReminders();
    void ButtonLoadReminderClick();
    // The calendar sheet of the appointment view through its print dialog; the options are
    // kept in the employee's settings when the dialog says so.
    void KalenderDrucken();
    // The context menu as it opens on the selected line; nullptr when it does not open.
    QMenu* popupMenuListView();

    QDate WeekStart;
    int SelectedTaskID = -1, SelectedKind = 0, SelectedBelegID = 0, SelectedID = 0,
        SelectedBarcode = 0;
    const WochenListen& listen() const { return listen_; }
    const WochenFilter& filter() const { return filter_; }

    std::array<QTreeWidget*, 7> ListViews{};
    std::array<QLabel*, 7> StaticTexts{}, DayNames{};
    QLabel *PanelKWNr = nullptr, *StaticTextMonat1 = nullptr, *StaticTextMonat2 = nullptr;
    QPushButton *ButtonHeute = nullptr, *ButtonLast = nullptr, *ButtonNext = nullptr,
                *ButtonNew = nullptr, *ButtonLoadReminder = nullptr, *ButtonPrint = nullptr;
    QWidget* PanelAuswahl = nullptr;
    QCheckBox *CheckBoxAlle = nullptr, *CheckBoxEigene = nullptr, *CheckBoxBenutzer = nullptr,
              *CheckBoxBenutzerFilter = nullptr, *CheckBoxAllgemeine = nullptr,
              *CheckBoxAllgemeineFilter = nullptr, *CheckBoxAnsprechpartner = nullptr,
              *CheckBoxNotizen = nullptr, *CheckBoxBeleg = nullptr, *CheckBoxFehltage = nullptr,
              *CheckBoxAufgaben = nullptr;
    QComboBox *ComboBoxBenutzer = nullptr, *ComboBoxArt = nullptr;
    QMenu* PopupMenuListView = nullptr;
    QAction *ZumBelegWechseln = nullptr, *WiederholungenEintragenItem = nullptr,
            *ZeitenMaterial = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WochenDaten lesen();
    // The working-time records, opened on first use.
    db::Table& zeit();
    QString reminderParameter() const;
    void filterGeaendert();
    void alleGeklickt();
    void teilGeklickt();
    void nurFreigeben();
    void benutzerGewaehlt();
    void artGewaehlt();
    void neuerTermin();
    void listeFuellen(size_t tag);

    TDatenModulTermin& modul_;
    WochenOptionen optionen_;
    WochenFilter filter_;
    WochenListen listen_;
    QDate thisMonday_;
    std::unique_ptr<db::Table> zeit_;
    QGridLayout* tage_ = nullptr;
    bool benutzerGefiltert_ = false;
    bool fuellen_ = false;
    QPointer<TFormKalenderTag> tagesFenster_;
};

// The date of the last week shown by any calendar window of this run.
QDate& LastCalendarWeek();

// The week calendar in `mode`, from `start` when valid, shown modally; true for OK.
bool ShowFormKalender(TDatenModulTermin& modul, int mode, const QDate& start = {});
// The delivery dates as the document editor shows them: no document line bold.
void ShowFormLiefertermine(TDatenModulTermin& modul);
// Whether a week calendar window shows now.
bool KalenderOffen();

}  // namespace vx::calendar
