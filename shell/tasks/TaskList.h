#pragma once

#include "shell/tasks/TaskRange.h"

#include <QDate>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shell::tasks {

// The rows of the desk: the view on the task table that the buttons choose, its history and
// group views, and the row selected again after each refresh.
class TaskList {
public:
    explicit TaskList(vx::db::Table& view) : view_(view) {}

    vx::db::Table& view() const { return view_; }

    TaskViewChoice choice;
    int employee = 0;
    int mandant = 0;
    // A task to select after the next refresh (in the group view: the open group); -1 none.
    int pendingRow = -1;

    // Applies the chosen view and selects the row that was selected, or the nearest after it.
    // True when the view left the follow-ups (their dialog is to be closed).
    bool refresh(const QDate& today);

    // 1 last recorded, 2 last changed, 3 the tasks of group `groupId`.
    void showSpecial(int mode, int groupId);
    bool special() const { return special_; }
    // Leaves the special state; the next refresh starts again from today.
    void leaveSpecial();
    int specialMode() const { return mode_; }

private:
    vx::db::Table& view_;
    bool special_ = false;
    int mode_ = 0;
    bool lastNachfassen_ = false;
    bool controlsEnabled_ = false;
    // The range of the last refresh and what it was made of.
    struct RangeOf {
        TaskViewChoice choice;
        int employee = 0, mandant = 0;
        QDate day;
        TaskRange range;
    };
    std::optional<RangeOf> range_;
};

}  // namespace vx::shell::tasks
