#include "core/datamodule/TerminalTables.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"

#include <QDir>

namespace vx::core {

int TerminalTableSet::progressMaximum() const {
    return int(beforeAddresses.size() + afterAddresses.size()) + (addresses ? 2 : 0);
}

TerminalTableSet terminalTableSet(const TDatenModul& dm, int mode) {
    const bool sorvanta = switches().EditionSorvanta;
    TerminalTableSet set;
    auto& out = set.beforeAddresses;
    if (mode == 1 || mode == 3)
        out.insert(out.end(),
                   {dm.TAnreden, dm.TLieferbedingungen, dm.TTextbausteine, dm.TBelegAdressen});
    if (mode == 1 || mode == 3 || mode == 4) {
        out.insert(out.end(), {dm.TMwStSaetze, dm.TZahlungsbedingungen, dm.TWaehrungen});
        if (sorvanta)
            out.push_back(dm.TPreiseinheiten);
        out.insert(out.end(), {dm.TBelege, dm.TBelegPositionen});
    }
    set.addresses = mode == 3;
    auto& after = set.afterAddresses;
    if (mode == 3 || mode == 4)
        after.insert(after.end(), {dm.TArtikel, dm.TArtikelLink, dm.TArtikelUmsatzBook});
    if (mode >= 1 && mode <= 3)
        after.insert(after.end(), {dm.TFormulare, dm.TDruck, dm.TDruckPositionen});
    if (mode >= 1 && mode <= 4)
        after.push_back(dm.TAdresseInfos);
    return set;
}

void setTerminalFolders(TDatenModul& dm) {
    const schema::TableFolders folders = dm.tableFolders();
    const schema::SwitchSet sw = schemaSwitches();
    const schema::Catalogue& catalogue = schema::Catalogue::instance();
    for (db::Table* t : {dm.TAnreden,
                         dm.TLieferbedingungen,
                         dm.TTextbausteine,
                         dm.TZahlungsbedingungen,
                         dm.TWaehrungen,
                         dm.TFormulare,
                         dm.TDruck,
                         dm.TDruckPositionen,
                         dm.TBelegAdressen,
                         dm.TBelege,
                         dm.TBelegPositionen,
                         dm.TMwStSaetze,
                         dm.TAdressen,
                         dm.TAnsprechpartner,
                         dm.TPreiseinheiten,
                         dm.TArtikel,
                         dm.TArtikelLink,
                         dm.TArtikelUmsatz,
                         dm.TArtikelUmsatzBook,
                         dm.TAdresseInfos}) {
        const QString folder =
            schema::folderPath(catalogue.byTable(t->tableName())->folder, sw, folders);
        if (t->isOpen() && QDir::cleanPath(t->folder()) == folder)
            continue;
        t->close();
        t->setFolder(folder);
    }
}

void CloseTablesDialog(TDatenModul& dm) {
    for (db::Table* t : {dm.TAnsprechpartner,
                         dm.TAdressen,
                         dm.TArtikelLink,
                         dm.TArtikelUmsatz,
                         dm.TArtikelUmsatzBook,
                         dm.TArtikel,
                         dm.TBelegAdressen,
                         dm.TBelegPositionen,
                         dm.TBelege,
                         dm.TAdresseInfos,
                         dm.TMwStSaetze,
                         dm.TAnreden,
                         dm.TZahlungsbedingungen,
                         dm.TLieferbedingungen,
                         dm.TWaehrungen,
                         dm.TTextbausteine,
                         dm.TPreiseinheiten,
                         dm.TFormulare,
                         dm.TDruck,
                         dm.TDruckPositionen})
        t->close();
}

}  // namespace vx::core
