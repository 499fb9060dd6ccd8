#pragma once

#include "shell/MainWindowKeys.h"
#include "shell/tasks/TaskList.h"
#include "shell/tasks/TaskSteps.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class TDatenModul;
class TVelmarixMainForm;

namespace vx::db {
class Table;
}

namespace vx::ui {
class DbGrid;
class TSpinEditPlus;
}  // namespace vx::ui

namespace vx::shell::tasks {

struct LinkStep;

// The employee's desk below the main window's tool bar: the tasks, events, follow-ups and
// groups of the chosen view, with the buttons that choose the view and act on the row.
class TaskPanel : public QWidget, public vx::shell::TaskPanelKeys {
    Q_OBJECT
public:
    TaskPanel(TVelmarixMainForm& main, TDatenModul& dm, QWidget* parent = nullptr);
    ~TaskPanel() override;

    // Applies the chosen view and selects the row that was selected, or the nearest after it.
    void RefreshTaskPanel();
    void UpdatePanelButtons();
    void SetSpecialView(bool on);
    void ShowSpecialView(int mode);
    void ShowNormalView();
    void NewTask(int art);
    void EditTask(bool edit);
    // True when the caller must not complete the task.
    bool HandleRecurrence(bool postpone, int id);
    void FollowTaskLink();
    void ShowTaskLink(int mode);
    void OpenTaskDocument();
    // The row menu's items as they apply to the selected row.
    void fillTerminMenu(QMenu& menu);
    // Enables the action buttons whose services are installed.
    void updateServiceButtons();

    TaskList& list() { return list_; }
    vx::ui::DbGrid* grid() const { return grid_; }

    // TaskPanelKeys: the main window's keys.
    void click(Button button) override;
    int tage() const override;
    void setTage(int tage) override;
    int tageMinimum() const override;
    int tageMaximum() const override;
    bool gruppeOffen() const override;
    void eigeneAufgaben() override;
    bool eigeneAnsicht() const override;
    void ohneLimit() override;
    void neuerEintrag() override { NewTask(3); }
    // Takes the employee's day limit first.
    void refresh() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildMenus();
    void wire();
    void setGridColumns();
    bool hasRow() const;
    // The desk's task as selected, read before anything looks for other workstations' saves:
    // such a look re-reads the desk and may leave a deleted task's neighbour in its place.
    int shownTask() const;
    // `t` on the task `id`; false after "Aufgabe nicht gefunden!".
    bool toTask(vx::db::Table& t, int id);
    vx::db::Table& view() const;
    int field(const char* name) const;
    bool fieldNull(const char* name) const;
    void refreshData();
    void complete();
    void postpone();
    void heute();
    void deleteTask();
    void stopWatch();
    void moveWithinDay(int step);
    void markRead(bool all);
    void woche();
    void monat();
    void printList();
    void runLinkStep(const LinkStep& step);
    void showTerminMenu(const QPoint& at);
    void removeFromGroup(const QString& name);

    TVelmarixMainForm& main_;
    TDatenModul& dm_;
    TaskList list_;
    PostponeDays days_;
    QLabel* heading_ = nullptr;
    vx::ui::DbGrid* grid_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QButtonGroup* states_ = nullptr;
    QPushButton *eigene_ = nullptr, *allgemeine_ = nullptr, *nachfassen_ = nullptr;
    QPushButton *offene_ = nullptr, *erledigte_ = nullptr;
    QCheckBox* limit_ = nullptr;
    vx::ui::TSpinEditPlus* anzeige_ = nullptr;
    QLabel* labelTage_ = nullptr;
    vx::ui::TSpinEditPlus* editTage_ = nullptr;
    QMenu* menuAnzeige_ = nullptr;
    QMenu* menuNeu_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace vx::shell::tasks
