#pragma once

#include <memory>

class TDatenModul;

namespace vx::calendar {
class TDatenModulTermin;
class TerminDialoge;
}  // namespace vx::calendar
namespace vx::documents {
class BelegFelderPruefung;
}

namespace vx::app {

// The appointment module of the run with its windows, made by the start in normal and terminal
// mode: it opens and closes with the client's tables and fills the appointment keys (the
// context and the quick appointment) while it lives. Goes before the data module.
class TerminAssembly {
public:
    explicit TerminAssembly(TDatenModul& dm);
    ~TerminAssembly();
    TerminAssembly(const TerminAssembly&) = delete;
    TerminAssembly& operator=(const TerminAssembly&) = delete;

    calendar::TDatenModulTermin& modul() const { return *modul_; }
    // The document check moves a position's appointments with its address.
    void attach(documents::BelegFelderPruefung& pruefung) const;

private:
    std::unique_ptr<calendar::TDatenModulTermin> modul_;
    std::unique_ptr<calendar::TerminDialoge> dialoge_;
};

}  // namespace vx::app
