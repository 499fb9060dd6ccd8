#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TDatenModul;
class TDatenModulListen;
class TVelmarixMainForm;
class QWidget;

namespace vx::db {
class Table;
}

namespace vx::shell {

class GlobalKeys;
class ListRules;
class ModuleRegistry;

// What of the shell needs the main window or the data module, put into the registry and the
// catalogue (the rest registers itself through registerShell): the configuration dialog, the
// client settings run, the help, the Extern menu and the modules that follow the data module
// and the client. It owns what lives with the data module; destroy it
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

    // The delete check of the lists' records against the file archive, given to the list rules
    // when they are made (empty: none).
    std::function<bool(int recordKind, vx::db::Table& record)> listLinkCheck;
    // The projects window's date texts, given to the list rules when they are made.
    std::function<std::optional<std::pair<QString, QString>>()> projektDatumTexte;
    // Deletes a cost centre's work processes within its delete; empty: cost centres stay.
    std::function<bool(int kostenstelleId)> kostAvgLoeschen;

    TDatenModulListen* listen() const { return listen_.get(); }
    ListRules* listRules() const { return rules_.get(); }

    // The pickers of the client settings window: runs the catalogue's `liste` + "Waehlen" in
    // take mode and answers the key taken (empty when none, or for a list not present).
    static QString pickForSettings(QWidget* parent, const QString& liste);

private:
    void registerKonfig();
    void registerLists();
    void registerSettings();
    void registerHelp();
    void registerClientModules();
    // `geburtstageVorher`: birthdays were switched on before the dialog.
    void systemKonfiguration(bool geburtstageVorher);
    // A command that lives as long as the wiring.
    void addCommand(const QString& itemName, std::function<void(QWidget*)> action);

    ModuleRegistry& registry_;
    MainFormGetter mainForm_;
    DataModuleGetter dataModule_;
    std::unique_ptr<ListRules> rules_;
    std::unique_ptr<TDatenModulListen> listen_;
    std::unique_ptr<GlobalKeys> keys_;
    QStringList commands_;
};

}  // namespace vx::shell
