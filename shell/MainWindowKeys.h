#pragma once

#include <QChar>
#include <Qt>
#include <functional>

namespace vx::shell {

// The task panel's side of the main window's keys: its buttons, the postpone days and its
// groups. The panel hands it to the main window when it is built; without it these keys do
// nothing.
class TaskPanelKeys {
public:
    enum class Button { Erledigt, Heute, Neu, Aendern, Loeschen, Aufschieben, Monat, Woche };

    virtual ~TaskPanelKeys() = default;
    virtual void click(Button button) = 0;
    // The postpone days (EditTage) and their bounds.
    virtual int tage() const = 0;
    virtual void setTage(int tage) = 0;
    virtual int tageMinimum() const = 0;
    virtual int tageMaximum() const = 0;
    // A task group is open; shows the employee's own tasks.
    virtual bool gruppeOffen() const = 0;
    virtual void eigeneAufgaben() = 0;
    // The panel's new-entry command.
    virtual void neuerEintrag() = 0;
    // Shows the chosen view afresh (after login and a change of employee).
    virtual void refresh() {}
    // The employee's own tasks are shown.
    virtual bool eigeneAnsicht() const { return false; }
    // The limit by days is switched off, so that the quick search finds every task of the view.
    virtual void ohneLimit() {}
};

// What the main window's keys do outside the task panel.
struct MainWindowKeyHooks {
    std::function<void()> quickSearch;
    std::function<bool()> suchTextLeer;
    // F3 with a search text: the next task that matches.
    std::function<void()> naechsterTreffer;
    std::function<void()> mandantWaehlen;
};

// The key table of the main window: keys first (with Alt nothing; Ctrl+B, Ctrl+M, Ctrl+F11;
// the function keys and Backspace without Ctrl), then the typed characters Esc, m, w, t, + and
// -. A run of "t" counts the postpone days up from 1.
class MainWindowKeys {
public:
    // What it was given, for the program's check of empty ports.
    const MainWindowKeyHooks& hooks() const { return hooks_; }
    explicit MainWindowKeys(MainWindowKeyHooks hooks) : hooks_(std::move(hooks)) {}

    void setTaskPanel(TaskPanelKeys* panel) { panel_ = panel; }
    TaskPanelKeys* taskPanel() const { return panel_; }

    // A key with its typed text (empty when none); true when it is used up.
    bool handle(int key, Qt::KeyboardModifiers modifiers, QChar typed);

    int TageFolge() const { return tageFolge_; }

private:
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    bool keyPress(QChar c);
    bool click(TaskPanelKeys::Button button);
    static void run(const std::function<void()>& f);

    MainWindowKeyHooks hooks_;
    TaskPanelKeys* panel_ = nullptr;
    int tageFolge_ = 0;
};

}  // namespace vx::shell
