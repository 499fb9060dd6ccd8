#pragma once

#include "core/schema/Layout.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vx::core::schema {

// One table file of the schema: the layout it is created from, its file name as created, the
// folder it lives in and the subsystem that owns its data. The search-code layout has three
// entries; the mark table's file carries the employee number ("User%1Mark.DB").
struct CatalogueEntry {
    const LayoutSpec* layout = nullptr;
    const char* file = nullptr;
    Folder folder = Folder::Program;
    int owner = 0;

    const char* action() const { return layout->action; }
    bool perEmployee() const;
    // The file name as created; userId names the mark table.
    QString fileName(int userId = 0) const;
    // The table name in the store: the file name without ".DB".
    QString tableName(int userId = 0) const;
    // The layout resolved for the switches, named as the file.
    db::TableDef definition(SwitchSet switches, int userId = 0) const;
};

// The folders of the active client, as the data module computes them. Empty dpdImport means the
// key [Belege] DPDImport is not set.
struct TableFolders {
    QString program;
    QString data;
    QString client;
    QString address;
    QString addressInfo;
    QString article;
    QString dpdImport;
    bool ownVatRates = false;  // the client keeps its own VAT rates (EigeneMwStSaetze)
};

// The folder a table of that class lives in for the switches in force.
QString folderPath(Folder folder, SwitchSet switches, const TableFolders& folders);

// All table files of the schema in catalogue order, with lookup by table and by action.
class Catalogue {
public:
    static const Catalogue& instance();

    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    // Each layout once, in catalogue order.
    const std::vector<const LayoutSpec*>& layouts() const { return m_layouts; }

    // By the module's table name or the file name, with or without ".DB", compared without case;
    // "User7Mark" finds the mark table. nullptr when unknown.
    const CatalogueEntry* byTable(QStringView name) const;
    // By the creation action's name, compared without case. For the search-code action this is
    // the article folder's entry; use searchCodeEntry() to honour the selector.
    const CatalogueEntry* byAction(QStringView action) const;

    // The search-code file the selector chooses (1 knowledge base, 2 inventory, else articles);
    // the selector is set back to 0.
    const CatalogueEntry& searchCodeEntry(int& suchCodeVariante) const;

private:
    Catalogue();
    std::vector<CatalogueEntry> m_entries;
    std::vector<const LayoutSpec*> m_layouts;
};

}  // namespace vx::core::schema
