#pragma once

#include "core/tools/PortCatalogue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;
class TDatenModulIni;
class TVelmarixMainForm;

namespace vx::batch {
class TDlgProgress;
struct PeriodFields;
}  // namespace vx::batch
namespace vx::printforms {
struct DeviceSources;
}
namespace vx::shell {
class ProgramWiring;
}
namespace vx::production {
class ArbeitsvorgangTerminal;
class TDatenModulAuftrag;
}

namespace vx::worktime {
class ArbeitszeitHalter;
}
namespace vx::shipping::webshop {
class TDatenModulWebShop;
}

namespace vx::ui {
class TDlgSelect;
}

namespace vx::app {

class ReportKeyPorts;
class TerminAssembly;

// A subsystem the program does not have yet, and the issue that brings it: its hooks stay
// empty until then.
struct AbsentModule {
    QString module;
    QString issue;
    // The hooks ("owner.slot") it fills.
    QStringList hooks;
};
const std::vector<AbsentModule>& absentModules();

// A slot that may stay empty by design ("owner.slot"), and why: a test seam, a callback its
// caller sets for each call, or a slot whose empty default is right.
struct OptionalPort {
    QString hook;
    QString reason;
};
const std::vector<OptionalPort>& optionalPorts();

// A slot whose provider is not built yet in a subsystem that is, and the issue that brings it.
struct WaitingPort {
    QString hook;
    QString issue;
};
const std::vector<WaitingPort>& waitingPorts();

// What the program puts on a data module: the hooks of the modules above it, and the rules and
// ports that work on a client's tables, put on each time a client's tables open (at once when
// they are open already) and taken off before they close. The document editor, which works on
// those rules, follows them.
class ClientAssembly {
public:
    using Devices = std::function<printforms::DeviceSources(TDatenModul&)>;
    // `devices` empty: the machine's printers. `catalogue`: where the print runs report the
    // hooks they build (nullptr: nowhere).
    explicit ClientAssembly(TDatenModul& dm, Devices devices = {},
                            const core::PortCatalogue* catalogue = nullptr);
    ~ClientAssembly();
    ClientAssembly(const ClientAssembly&) = delete;
    ClientAssembly& operator=(const ClientAssembly&) = delete;

    // Whether the start switched the print-form debugger on; each client's print engine
    // takes it when its tables open.
    void setFormularDebug(std::function<bool()> on);
    // The appointment module of the run, whose rules the client's document checks use (nullptr
    // while there is none).
    void setTermine(std::function<TerminAssembly*()> termine);

    // Whether the client rules are on (a client's tables open).
    bool installed() const { return bool(rules_); }
    // How often they were put on, for a check of a client switch.
    int installations() const { return installations_; }
    // The shop's categories and export log; made with the first client tables, kept (with the
    // place in the category tree) for the rest of the run.
    shipping::webshop::TDatenModulWebShop* webShop() const { return webShop_.get(); }
    // The production orders of the order edition: made with the data module, opened with the
    // client's tables, kept for the whole run.
    production::TDatenModulAuftrag* auftrag() const { return auftrag_.get(); }

private:
    void open();
    void openWebShop();
    void openAuftrag();
    void close();

    TDatenModul& dm_;
    Devices devices_;
    const core::PortCatalogue* catalogue_;
    std::shared_ptr<void> rules_;
    std::unique_ptr<ReportKeyPorts> reportKeys_;
    std::function<bool()> formularDebug_;
    std::function<TerminAssembly*()> termine_;
    std::unique_ptr<shipping::webshop::TDatenModulWebShop> webShop_;
    std::unique_ptr<production::TDatenModulAuftrag> auftrag_;
    int installations_ = 0;
};

// The program put together, for main(), the tests and the screenshot tool: the catalogue's
// registrations, the module factories of the start, the client's rules and ports, the windows
// and the start sequence. Destroy it before the application object.
class ProgramAssembly {
public:
    struct Options {
        ClientAssembly::Devices devices;
        // The main window was created (the second start's activation raises it).
        std::function<void(TVelmarixMainForm&)> mainFormCreated;
    };
    enum class Start {
        Run,     // the main window is shown; the event loop follows
        Ended,   // the first configuration was not saved: the program ends normally
        Failed,  // no main window
    };

    explicit ProgramAssembly(Options options = {});
    ~ProgramAssembly();
    ProgramAssembly(const ProgramAssembly&) = delete;
    ProgramAssembly& operator=(const ProgramAssembly&) = delete;

    // The start as a user meets it: the terms and the first configuration while the settings
    // file is not configured, the command line (`arguments` without the program), the windows
    // and data modules in the start's order, and the main window on the data module.
    Start start(const QStringList& arguments);

    TVelmarixMainForm* mainForm() const { return mainForm_.get(); }
    TDatenModul* dataModule() const { return dataModule_.get(); }
    ClientAssembly* client() const { return client_.get(); }
    shell::ProgramWiring* wiring() const { return wiring_.get(); }
    // The working-time module, while employees sign in and out.
    worktime::ArbeitszeitHalter& arbeitszeit() const { return *arbeitszeit_; }

    // The appointment module of the run with its windows (nullptr while there is none).
    const TerminAssembly* termine() const { return termine_.get(); }

    // Every hook and port the data code declares that the program must fill, by owner.
    const core::PortCatalogue& ports() const { return ports_; }

private:
    void termineErzeugen();

    Options options_;
    std::unique_ptr<TDatenModulIni> settings_;
    std::unique_ptr<batch::PeriodFields> periodFields_;
    std::unique_ptr<TVelmarixMainForm> mainForm_;
    std::unique_ptr<TDatenModul> dataModule_;
    std::unique_ptr<ClientAssembly> client_;
    std::unique_ptr<TerminAssembly> termine_;
    std::unique_ptr<batch::TDlgProgress> progress_;
    std::unique_ptr<ui::TDlgSelect> select_;
    std::unique_ptr<shell::ProgramWiring> wiring_;
    std::unique_ptr<worktime::ArbeitszeitHalter> arbeitszeit_;
    std::unique_ptr<production::ArbeitsvorgangTerminal> arbeitsvorgaenge_;
    bool dataModuleComplete_ = false;
    bool termineGewuenscht_ = false;
    core::PortCatalogue ports_;
};

// Names every hook and port the program fills in `catalogue`, those of the main window's parts
// through `program`.
void nameProgramPorts(core::PortCatalogue& catalogue, const ProgramAssembly& program);
// Names the owners that live for one call, which their builders fill each time.
void nameCallOwners(core::PortCatalogue& catalogue);

}  // namespace vx::app
