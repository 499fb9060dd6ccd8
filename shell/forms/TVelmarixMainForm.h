#pragma once

#include "core/datamodule/OpenStatus.h"
#include "core/settings/UserSettings.h"
#include "shell/FirstActivation.h"
#include "shell/MainWindowKeys.h"
#include "shell/ModuleGoto.h"
#include "shell/Reminder.h"
#include "shell/Session.h"
#include "shell/konfig/Arbeitsplatz.h"
#include "shell/konfig/ExternMenu.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
class TDatenModul;

namespace vx::db {
class Table;
}

// The main window of Velmarix; it lives for the whole run of the program. Its first activation
// runs the database work of the start; closing it ends the program.
class TVelmarixMainForm : public QMainWindow,
                          public vx::core::OpenStatus,
                          public vx::shell::ExternMenuView {
    Q_OBJECT
public:
    explicit TVelmarixMainForm(QWidget* parent = nullptr);
    ~TVelmarixMainForm() override;

    // The central data module exists now (it is created after the windows). `complete`: it
    // finished its creation.
    void attachDataModule(TDatenModul* dm, bool complete);

    // Menu items and tool buttons that follow the feature switches.
    void ApplyFeatureSwitches();
    void EnableSessionControls(bool aktiv);
    void SetProgressPosition(int position);
    void ShowCurrentMandant();
    void applyRights(const vx::shell::SessionRights& r);

    // The start's parameters (without the program), which the first activation reads for its
    // debug parameters; unset: the application's.
    void setStartArguments(const QStringList& arguments) { startArguments_ = arguments; }
    // The start parameter switched the print-form debugger on for the program run.
    bool formularDebug() const { return formularDebug_; }
    // The session's last choice whether the panels show the client colour.
    bool mandantFarbig() const { return mandantFarbig_; }

    // The module loop: shows the module window AktivesModul names until none is asked for.
    void SwitchModule();
    void GoModule(int n);
    // Follows the pending jump to a record: AktivesModul := the module window that shows it. The
    // window shown for a jump clears it.
    void ModuleForGoto();
    vx::shell::GotoZiel& gotoZiel() { return goto_; }
    // The quick search over the task list (F5, Esc) and its next find (F3).
    void QuickSearch();
    void QuickSearchNext(bool weitere);
    const QString& SuchText() const { return suchText_; }
    // The task panel whose buttons and postpone days the window's keys work (nullptr: none).
    void setTaskPanel(vx::shell::TaskPanelKeys* panel);
    const vx::shell::MainWindowKeys& keys() const { return *keys_; }

    // Runs the start work at the first activation; afterwards only the engine check.
    void FormActivate();

    // True when the reminder program runs, already or started now; with `checkOnly` it is only
    // looked for.
    bool StartReminderProgram(bool checkOnly);
    void setReminderLaunch(vx::shell::ReminderLaunch launch) {
        reminderLaunch_ = std::move(launch);
    }

    // Loads the active client's settings into the data module; false ends the program.
    bool loadClientSettings();
    TDatenModul* dataModule() const { return dm_; }
    // Closes the window once the current event is done, which ends the program.
    void endProgram();

    // Window places, workstation options and dialling of this workstation: read when the
    // window is first shown, written when it closes.
    void LoadFensterPositionen();
    void SaveFensterPositionen();
    vx::core::FensterPositionen& fensterPositionen() { return fenster_; }
    vx::shell::DialSettings& dialSettings() { return dial_; }

    QAction* item(const QString& objectName) const { return items_.value(objectName); }
    // The group "aktiven Druckjob beenden" and its items, while the print output holds a job.
    void ShowOpenPrintJob(bool held);
    vx::shell::Session* session() const { return session_.get(); }
    const vx::shell::FirstActivation* activation() const { return activation_.get(); }
    bool HauptfensterBereit() const { return ready_; }
    int AktivesModul = 0;
    int LetztesModul = 0;

    // OpenStatus: the status panel and the progress bar while tables open.
    void setStatusText(const QString& text) override;
    void startProgress(int maximum) override;
    int progressPosition() const override;
    int progressMaximum() const override;
    void stepProgress() override;
    void finishProgress(bool ok) override;
    void processEvents() override;

    // ExternMenuView: the items of menu Extern1.
    void appendItem(const QString& caption, int tag) override;
    void removeLastItem() override;
    void setMenuVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    QAction* addSeparator(QMenu* menu, const char* name);
    QMenu* addSubMenu(QMenu* menu, const char* name, const QString& caption);
    // Whether the logged-in employee may run the item's command (the right its menu needs).
    bool commandAllowed(const QString& name) const;
    void refreshEnabled();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void wireCommands();
    void wireKeys();
    vx::shell::FirstActivationHooks activationHooks();
    vx::shell::SessionHooks sessionHooks();
    vx::shell::QuickSetupResult runQuickSetup();
    vx::core::FensterKontext fensterKontext() const;
    void debugParameters();
    bool moduleRight(int modul) const;
    void shutdown();
    vx::db::Table* taskList() const;

    TDatenModul* dm_ = nullptr;
    bool dmComplete_ = false;
    bool mandantFarbig_ = false;
    std::unique_ptr<vx::shell::Session> session_;
    std::unique_ptr<vx::shell::FirstActivation> activation_;
    bool ready_ = false;
    bool closing_ = false;
    bool activationQueued_ = false;
    bool positionsLoaded_ = false;
    vx::core::FensterPositionen fenster_;
    vx::shell::DialSettings dial_;
    vx::shell::GotoZiel goto_;
    std::unique_ptr<vx::shell::MainWindowKeys> keys_;
    int keyHandler_ = 0;
    vx::shell::ReminderLaunch reminderLaunch_ = vx::shell::systemReminderLaunch();
    QString suchText_;
    bool adressDebug_ = false, artikelDebug_ = false, formularDebug_ = false;
    std::optional<QStringList> startArguments_;
    QHash<QString, QAction*> items_;
    QHash<int, QToolButton*> moduleButtons_;
    QComboBox* comboMandant_ = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
