#pragma once

#include "shell/tasks/BirthdayNotice.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::core {
class OptionalModules;
}
namespace vx::db {
class Table;
}

namespace vx::shell::tasks {

// What the desk calls in the calendar and task module and in the windows of the modules its
// links lead to. The module installs its entries when the program starts; an empty entry is a
// module not present, and the button or menu item that needs it stays disabled.
struct TaskServices {
    // The task dialog: created on demand (false when that failed), then shown for the task
    // the table stands on (appended or in editing, or the desk's view to only look at it). Its
    // result 6 asks for the linked record, 7 for the document.
    std::function<bool()> createDialog;
    // The main window builds its desk anew: windows that hold the desk's tasks let go.
    std::function<void()> deskRebuilt;
    std::function<int(vx::db::Table& task, bool fromPanel)> showDialog;
    // Work on the task the task table stands on.
    std::function<void()> complete;
    // Days above 0 in commercial months, -1 to today, 0 to `date`.
    std::function<void(int days, const QDate& date)> postpone;
    std::function<void()> stopWatch;
    std::function<bool()> markRead;
    // Groups: a new group from the appended group row, and a group's name (nothing while the
    // group dialog is not there).
    std::function<void()> createGroup;
    std::function<std::optional<QString>(int groupId)> groupName;
    // Renews the count of group `groupId` after a task left it.
    std::function<void(int groupId)> updateGroupOrder;
    // The internal link of the desk's row: its menu caption (kind 1) or browser text (kind 2),
    // and following it.
    std::function<QString(int textKind)> linkText;
    std::function<void()> followLink;
    std::function<void()> showCalendar;
    // The windows links lead to.
    std::function<void(int adresseId)> openAddress;
    std::function<void(int gruppe, int belegId, int taskId)> openDocument;
    std::function<void(int entry)> openKnowledgeBase;
    std::function<void(const QString& ida, int id)> openInventory;
    std::function<void(int process)> openProcess;
    // Links of tasks to a remembered record: remembers the current record of `kind`, gives the
    // remembered record's description (empty while none is), links the task `task` stands on.
    std::function<void(int kind)> remember;
    std::function<QString()> rememberedText;
    std::function<void(vx::db::Table& task)> linkToRemembered;
    // Prints the list "WVorlage" of the view as ranged.
    std::function<void()> printList;
    // The birthday list of customers, contact persons and colleagues.
    BirthdayList birthdayList;
    // Makes the inventory's own module in `modules` (its item numbers and the rules of its
    // saves) and opens its tables; false when they could not be opened. Empty: the plain tables.
    std::function<bool(vx::core::OptionalModules& modules)> inventoryModule;
};

// The services of the running program (empty until installed).
TaskServices& taskServices();

}  // namespace vx::shell::tasks
