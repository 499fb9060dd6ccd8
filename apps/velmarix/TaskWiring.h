#pragma once

#include <memory>

class TDatenModul;

namespace vx::documents {
struct BuchungsDienste;
}
namespace vx::ui {
class Catalogue;
}
namespace vx::calendar::tasks {
class TaskOperations;
class TaskRules;
}  // namespace vx::calendar::tasks

namespace vx::app {

// The task rules on the data module's task views, the desk's task services and the offer
// follow-up of booking, while the returned object lives.
std::shared_ptr<void> installTaskWiring(TDatenModul& dm, documents::BuchungsDienste& dienste);

// The rules and operations installed now (nullptr before and after).
calendar::tasks::TaskRules* installedTaskRules();
calendar::tasks::TaskOperations* installedTaskOperations();
// Lets the offer follow-up dialog go, before the appointment module it works on goes.
void releaseOfferFollowUp();
// The document editor's calendar of the run (nullptr before and after), where the appointments
// overview of a document is installed.
class NachfassKalender;
NachfassKalender* installedNachfassKalender();

// Once, at registration: the editor's take-over closes an offer's follow-up task, and the
// command the main window runs after a change of employee warns the administrator once at his
// next new task.
void registerTaskParts(ui::Catalogue& c);

}  // namespace vx::app
