#pragma once

#include "addresses/dialling/DialNumber.h"
#include "platform/ui/Dialling.h"

#include <functional>
#include <memory>

namespace vx::addresses {

class TDlgTelefonwahl;

// The program's dialling: the workstation's dial settings, its serial ports and the choice
// dialog. `settings` answers the main window's values (nullptr before it read them);
// `checkWorkstation` runs the workstation settings on their dialling page.
class ProgramDialler final : public ui::Dialler {
public:
    ProgramDialler(
        std::function<shell::DialSettings*()> settings, std::function<bool()> checkWorkstation,
        std::function<std::unique_ptr<DialLine>()> line = serialDialLine,
        std::function<QList<shell::DialPortEntry>()> ports = [] { return shell::dialPorts(); });
    ~ProgramDialler() override;

    bool workstationConfirmed() const override;
    bool checkWorkstation() override;
    void dial(const QString& number, const QString& name) override;
    std::optional<int> choose(const QString& headline,
                              const QList<ui::PhoneEntry>& entries) override;
    TDlgTelefonwahl* dialog() const { return dialog_.get(); }

private:
    std::function<shell::DialSettings*()> settings_;
    std::function<bool()> checkWorkstation_;
    std::function<std::unique_ptr<DialLine>()> line_;
    std::function<QList<shell::DialPortEntry>()> ports_;
    std::unique_ptr<TDlgTelefonwahl> dialog_;
};

}  // namespace vx::addresses
