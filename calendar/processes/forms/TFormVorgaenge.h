#pragma once

#include "platform/ui/ColumnLayout.h"
#include "shell/lists/forms/ListUnits.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbMemo;
class PageControl;
}  // namespace vx::ui

namespace vx::calendar::processes {

class TDatenModulVorgang;

// The processes of one type and one status at a time: listed in one of four orders, created,
// edited, booked done or reactivated, with the tasks of the current process below.
class TFormVorgaenge : public shell::IntKeyListForm<TFormVorgaenge, 0> {
    Q_OBJECT

public:
    // `aktuellerTyp` is the type shown, kept by the opener between openings; `linkId` a
    // process to show (0: none).
    TFormVorgaenge(TDatenModulVorgang& module, QString& aktuellerTyp, int linkId,
                   QWidget* parent = nullptr);
    ~TFormVorgaenge() override;

    // Named parts.
    QLabel* LabelTyp = nullptr;
    QToolButton* ButtonTyp = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    QToolButton* ButtonAnzeigeOffene = nullptr;
    QToolButton* ButtonAnzeigeErledigte = nullptr;
    QComboBox* NECComboBoxIndex = nullptr;
    QToolButton* ToolButtonBuchen = nullptr;
    QToolButton* ButtonUp = nullptr;
    QToolButton* ButtonDown = nullptr;
    QToolButton* MenuVorgangsTypen = nullptr;
    QToolButton* MenuCountActiveNew = nullptr;
    // The layout menu, for employee 1 only.
    QToolButton* MenuAnzeige = nullptr;
    // The files of the process in the archive; shows whether there are any.
    QToolButton* ButtonDateiAblage = nullptr;
    QLabel* LabelNummer = nullptr;
    ui::DbEdit* EditNummer = nullptr;
    ui::DbEdit* EditDatum = nullptr;
    ui::DbMemo* MemoBeschreibung = nullptr;
    ui::PageControl* PageControl = nullptr;
    ui::DbEdit* EditAdresse = nullptr;
    ui::DbEdit* EditAnsprechpartner = nullptr;
    ui::DbEdit* EditBeleg = nullptr;
    ui::DbEdit* EditMitarbeiter = nullptr;
    // The details' choosers and clear buttons.
    QToolButton* ButtonAdresseWahl = nullptr;
    QToolButton* ButtonAnsprechpartnerWahl = nullptr;
    QToolButton* ButtonBelegWahl = nullptr;
    QToolButton* ButtonDelAdresse = nullptr;
    QToolButton* ButtonDelAnsprechpartner = nullptr;
    QToolButton* ButtonDelBeleg = nullptr;
    QToolButton* ButtonDelMitarbeiter = nullptr;
    QToolButton* ButtonEigen = nullptr;
    QToolButton* ButtonMitarbeiterWahl = nullptr;
    QLabel* LabelText = nullptr;
    ui::DbEdit* EditText = nullptr;
    QLabel* LabelKennung = nullptr;
    ui::DbEdit* EditKennungIDa = nullptr;
    QLabel* LabelZahl = nullptr;
    ui::DbEdit* EditZahl = nullptr;
    QLabel* LabelWert = nullptr;
    ui::DbEdit* EditWert = nullptr;
    QCheckBox* CheckBoxFremd = nullptr;
    QRadioButton* RadioButtonFremdClose = nullptr;
    QRadioButton* RadioButtonFremdAufgabe = nullptr;
    QLabel* LabelErledigt = nullptr;
    ui::DbEdit* EditErledigtDatum = nullptr;
    ui::DbGrid* DBGridAE = nullptr;
    QToolButton* ButtonLinkNew = nullptr;
    QToolButton* ButtonLinkEdit = nullptr;
    QToolButton* ButtonLinkDelete = nullptr;
    QToolButton* ButtonBuchen = nullptr;

    // Open processes listed (else the done ones).
    bool showsOpen() const;
    void setShowsOpen(bool open);
    // The list order: 0 deadline, 1 number, 2 description, 3 free order.
    void setOrder(int order);
    // Makes the type with code `typIDa` current and applies it; false when there is none.
    bool chooseType(const QString& typIDa);
    // Books the current process done or reactivates it, after the question.
    void buchen();
    // The tasks of the current process: a new one without link, the current one edited,
    // deleted after two questions, or marked done.
    void newTask();
    void editTask();
    void deleteTask();
    void completeTask();
    void ButtonDateiAblageClick();
    // The archive button shows whether the current process has files.
    void showFiles();
    // The context menus of the process list ("Vorgang für Verknüpfung merken") and of the task
    // list ("Verknüpfen mit ..." while a record is remembered and the task is no group).
    QMenu* processMenu();
    QMenu* taskMenu();
    // The list's layout saved for the current type or as the standard, or the type's removed.
    void saveLayout(bool forType);
    void useDefaultLayout();
    // Opened as the main window's module: Alt+1 to Alt+5 close it for that module, which
    // nextModule() then names (0 none).
    void setModuleMode(bool on) { moduleMode_ = on; }
    int nextModule() const { return nextModule_; }
    // The layout file loaded last (empty: none).
    QString loadedLayout() const { return layouts_.lastLoadedPath(); }

protected:
    void showList() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void afterDataSetKey() override;
    void formClose() override;

private:
    void applyType();
    void applyRange();
    void loadLayout();
    void showAktion();
    void setAktion(int aktion);
    void recordChanged(db::Field* field);
    // The address, contact person and document choosers on the process's current link; only
    // in edit state does a choice change the process.
    void chooseAdresse();
    void chooseAnsprechpartner();
    void chooseBeleg();
    void chooseMitarbeiter();
    // Clears a detail in edit state: the address with its contact person, the document with
    // its position.
    void clearDetail(QToolButton* button);
    void showClearButtons();
    // The archive's link context on the current process; false without one or an archive.
    bool archiveContext();
    void openTypes();
    void recount();
    void fillTypes();
    void showMoveButtons();
    void move(bool up);
    // The central task table on the view's current task; false when there is none.
    bool toCurrentTask();
    // The view and the process read afresh after a task changed, on the task `id`.
    void tasksChanged(int id);

    TDatenModulVorgang& module_;
    std::weak_ptr<const bool> moduleAlive_;
    QString& aktuellerTyp_;
    int linkId_;
    ui::GridLayout defaultColumns_;
    bool moduleMode_ = false;
    int nextModule_ = 0;
    ui::GridLayoutLoader layouts_;
};

}  // namespace vx::calendar::processes
