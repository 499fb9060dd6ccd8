#pragma once

#include <memory>

namespace vx::calendar {

class TDatenModulTermin;
class TDlgTermin;
class TFormTerminArten;

// The appointment module's windows: the editor, made at its first use and kept while this
// lives, and the completion dialog, made for each use. Puts them into the module's window
// entries while it lives; it must go before the module.
class TerminDialoge {
public:
    explicit TerminDialoge(TDatenModulTermin& modul);
    ~TerminDialoge();
    TerminDialoge(const TerminDialoge&) = delete;
    TerminDialoge& operator=(const TerminDialoge&) = delete;

    // nullptr until its first use.
    TDlgTermin* editor() const { return editor_.get(); }

private:
    TDatenModulTermin& modul_;
    std::unique_ptr<TDlgTermin> editor_;
    std::unique_ptr<TFormTerminArten> arten_;
};

}  // namespace vx::calendar
