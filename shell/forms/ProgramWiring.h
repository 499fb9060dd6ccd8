#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDatenModul;
class TDatenModulListen;
class TVelmarixMainForm;
class QWidget;

namespace vx::shell {

class ListRules;
class ModuleRegistry;

// Puts the program's windows and rules into the registry: the configuration dialog, the
// master-data lists, the client settings run, the help, the Extern menu and the modules that
// follow the data module and the client. It owns what lives with the data module; destroy it
// before the data module.
class ProgramWiring {
public:
    using MainFormGetter = std::function<TVelmarixMainForm*()>;
    using DataModuleGetter = std::function<TDatenModul*()>;

    ProgramWiring(ModuleRegistry& registry, MainFormGetter mainForm, DataModuleGetter dataModule);
    ~ProgramWiring();
    ProgramWiring(const ProgramWiring&) = delete;
    ProgramWiring& operator=(const ProgramWiring&) = delete;

    // Gives a new data module's record rules what the modules above offer them: the documents'
    // group names and the help wiki page.
    static void installDataModuleHooks(TDatenModul& dm);

    // Installs the list rules after the data module's own and creates the input lists'
    // lookup module (the factory of TDatenModulListen calls it).
    void createListModules();
    // Lets go of the list rules and the lookup module while the data module still exists.
    void releaseListModules();

    TDatenModulListen* listen() const { return listen_.get(); }
    ListRules* listRules() const { return rules_.get(); }

    // The input-list items of the module menus with their list kinds.
    struct EingabeListeItem {
        const char* item;
        int art;
    };
    static const std::vector<EingabeListeItem>& eingabeListeItems();

    // The pickers of the client settings window: opens the list `liste` in take mode and
    // answers the key taken (empty when none, or for a list not present).
    static QString pickForSettings(QWidget* parent, const QString& liste);

private:
    void registerKonfig();
    void registerLists();
    void registerSettings();
    void registerHelp();
    void registerClientModules();
    void systemKonfiguration();

    ModuleRegistry& registry_;
    MainFormGetter mainForm_;
    DataModuleGetter dataModule_;
    std::unique_ptr<ListRules> rules_;
    std::unique_ptr<TDatenModulListen> listen_;
};

}  // namespace vx::shell
