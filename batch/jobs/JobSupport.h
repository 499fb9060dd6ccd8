#pragma once

#include <QString>
#include <exception>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::batch::jobs {

// The program's data module; throws when none exists, or when `clientTables` is set and the
// active client's tables are not open.
TDatenModul& dataModule(bool clientTables);

// Cancels a pending edit or insert of `table`; never throws, so it can run in a handler.
void cancelPending(vx::db::Table& table) noexcept;

// The readable text of a failure.
QString failureText(const std::exception& e);

// Shows the whole table in primary-key order: no range, filter or master link. Used under a
// ViewGuard, which puts the caller's view back.
void showAllRecords(vx::db::Table& table);

// Opens a table of the data module that the module leaves to its owner to open, for a scope.
class OpenForJob {
public:
    explicit OpenForJob(vx::db::Table& table);
    ~OpenForJob();
    OpenForJob(const OpenForJob&) = delete;
    OpenForJob& operator=(const OpenForJob&) = delete;

private:
    vx::db::Table& table_;
    bool opened_ = false;
};

// Puts a value (a table event, a switch) back on every way out of a scope.
template <class T>
class RestoreOnExit {
public:
    explicit RestoreOnExit(T& slot) : slot_(slot), saved_(slot) {}
    RestoreOnExit(T& slot, T replacement) : slot_(slot), saved_(std::exchange(slot, replacement)) {}
    ~RestoreOnExit() { slot_ = std::move(saved_); }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    T& slot_;
    T saved_;
};

}  // namespace vx::batch::jobs
