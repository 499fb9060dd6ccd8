#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace vx::batch {

class JobContext;

// The body of one job. It polls jobOk() after every step and returns when it is false; an
// exception ends the job as failed.
using JobHandler = std::function<void(JobContext& job)>;

// Action code -> job. Each subsystem registers its jobs at start-up; a code nobody registered
// behaves as a code without a job.
class ActionRegistry {
public:
    enum class Refusal { None, UnknownCode, NotAJobCode, WrongOwner, Duplicate, EmptyHandler };

    // The program's registry.
    static ActionRegistry& instance();

    // Registers the job of `code` for the subsystem `owner` (its number). Refused when the code
    // has no job by definition, belongs to another subsystem, is taken already, or the handler
    // is empty.
    Refusal add(int code, int owner, JobHandler handler);
    // Removes a registration (a subsystem unloading, a test).
    void remove(int code);

    bool isRegistered(int code) const { return jobs_.contains(code); }
    // nullptr when nothing is registered.
    const JobHandler* find(int code) const;

private:
    QHash<int, JobHandler> jobs_;
};

}  // namespace vx::batch
