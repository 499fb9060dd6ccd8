/*
 * Builds the list of table files from the layout groups and answers where a file lives, what it is
 * called and which entry a table or action name means. The list is filled once, on the first call
 * of instance(), and does not change afterwards, so pointers to entries stay valid. Folder classes
 * are settled in two steps: the constructor fixes each entry's class, and folderPath() turns it
 * into a path for the switches and client given. Lookups return the first match, so the order of
 * groups and entries matters.
 */
#include "core/schema/Catalogue.h"

#include "core/schema/tables/Layouts.h"

#include <QDir>
#include <QRegularExpression>

namespace vx::core::schema {

namespace {

// Serves both as pattern and as mark: perEmployee() recognises the entry by this exact text, and
// fileName() puts the number in, so 7 gives User7Mark.DB.
constexpr char kMarkFile[] = "User%1Mark.DB";

// The three files of the search-code layout, in catalogue order; the selector value picks one.
struct SearchCodeFile {
    int selector;
    const char* file;
    Folder folder;
    int owner;
};
// The selector is not the index: 2 stands before 1. The first row is also the fallback of
// searchCodeEntry() and the entry byAction() finds.
constexpr SearchCodeFile kSearchCodeFiles[] = {
    {0, "SuchCode.DB", Folder::Article, 2},
    {2, "InventarSuchCode.DB", Folder::Address, 9},
    {1, "KnowledgeBaseSuchCode.DB", Folder::Program, 10},
};

// Tables created where the data module opens them and the table check looks for them, so that
// the three always agree.
struct FolderOverride {
    const char* file;
    Folder folder;
};
// Names must include ".DB", since folderOf() compares them with the layout's full file name.
constexpr FolderOverride kFolderOverrides[] = {
    {"MwStSaetze.DB", Folder::OwnVatClientElseData},
    {"Verteiler.DB", Folder::Address},
    {"VerteilerAdressen.DB", Folder::Address},
    {"ProduktionsStufen.DB", Folder::ZeitGlobalElseData},
};

// The result points into the caller's string, which must outlive it; tableName() keeps its name in
// a local for that reason.
QStringView withoutExtension(QStringView name) {
    if (name.endsWith(u".DB", Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

// Returns a copy, because the converted string the view points into ends with this statement.
QString fileStem(const char* file) {
    return withoutExtension(QString::fromUtf8(file)).toString();
}

bool sameName(QStringView a, const char* b) {
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// An override wins over the folder named in the layout.
Folder folderOf(const LayoutSpec& layout) {
    for (const FolderOverride& o : kFolderOverrides) {
        if (sameName(QString::fromUtf8(layout.file), o.file))
            return o.folder;
    }
    return layout.folder;
}

}  // namespace

bool CatalogueEntry::perEmployee() const {
    return qstrcmp(file, kMarkFile) == 0;
}

QString CatalogueEntry::fileName(int userId) const {
    if (perEmployee())
        return QString::fromUtf8(file).arg(userId);
    return QString::fromUtf8(file);
}

QString CatalogueEntry::tableName(int userId) const {
    const QString name = fileName(userId);
    return withoutExtension(name).toString();
}

// The name is set after resolve(), so it is the file's own: the three search-code files share a
// layout but get different table names.
db::TableDef CatalogueEntry::definition(SwitchSet switches, int userId) const {
    db::TableDef def = resolve(*layout, switches);
    def.name = tableName(userId);
    return def;
}

// Folders are picked anew on each call, so a changed switch moves a table: with ZeitGlobal set,
// ZeitGlobalElseData gives the program folder, otherwise the data folder.
QString folderPath(Folder folder, SwitchSet switches, const TableFolders& folders) {
    const QString dpd = QDir(folders.program).filePath(QStringLiteral("DPD"));
    switch (folder) {
        case Folder::Program:
            return folders.program;
        case Folder::Data:
            return folders.data;
        case Folder::Client:
            return folders.client;
        case Folder::Address:
            return folders.address;
        case Folder::AddressInfo:
            return folders.addressInfo;
        case Folder::Article:
            return folders.article;
        case Folder::ProgramDPD:
            return dpd;
        case Folder::ProgramUPS:
            return QDir(folders.program).filePath(QStringLiteral("UPS"));
        case Folder::DPDImportElseDPD:
            // Without an import folder this is the DPD folder below the program folder.
            return folders.dpdImport.isEmpty() ? dpd : folders.dpdImport;
        case Folder::ZeitGlobalElseData:
            return (switches & ZeitGlobal) ? folders.program : folders.data;
        case Folder::ZeitGlobalElseClient:
            return (switches & ZeitGlobal) ? folders.program : folders.client;
        case Folder::TermineGlobalElseClient:
            return (switches & TermineGlobal) ? folders.program : folders.client;
        case Folder::OwnVatClientElseData:
            return folders.ownVatRates ? folders.client : folders.data;
        // Stands for three folders at once and so has no path; the result is empty. Entries do not
        // carry it, as the constructor gives them the folder from kSearchCodeFiles.
        case Folder::SearchCodeVariant:
            break;
    }
    return {};
}

const Catalogue& Catalogue::instance() {
    static const Catalogue catalogue;
    return catalogue;
}

Catalogue::Catalogue() {
    using Group = std::span<const LayoutSpec> (*)();
    constexpr Group groups[] = {coreLayouts,     addressLayouts,   articleLayouts,
                                documentLayouts, openItemLayouts,  printFormLayouts,
                                stockLayouts,    calendarLayouts,  worktimeLayouts,
                                shippingLayouts, productionLayouts};
    for (Group group : groups) {
        for (const LayoutSpec& layout : group()) {
            // Only the address is kept, so the groups must hand out layouts in storage that lasts
            // as long as the catalogue.
            m_layouts.push_back(&layout);
            // One layout becomes three entries here, while m_layouts holds it once; the two lists
            // therefore differ in length and cannot be indexed alike.
            if (layout.folder == Folder::SearchCodeVariant) {
                for (const SearchCodeFile& f : kSearchCodeFiles)
                    m_entries.push_back({&layout, f.file, f.folder, f.owner});
            } else {
                m_entries.push_back({&layout, layout.file, folderOf(layout), layout.owner});
            }
        }
    }
}

// File names are tried for all entries before layout names, so "InventarSuchCode" finds its own
// entry and not the first one sharing the layout.
const CatalogueEntry* Catalogue::byTable(QStringView name) const {
    static const QRegularExpression markName(QStringLiteral("^User\\d+Mark$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QStringView stem = withoutExtension(name);
    const bool isMark = markName.match(stem.toString()).hasMatch();
    for (const CatalogueEntry& e : m_entries) {
        // The mark entry's file still contains "%1" and would not equal a real name, so it is
        // matched by the pattern: "User7Mark" fits, "UserMark" does not.
        const bool match =
            e.perEmployee() ? isMark : stem.compare(fileStem(e.file), Qt::CaseInsensitive) == 0;
        if (match)
            return &e;
    }
    // The module's names that differ from the file ("Mark", the search codes' "SuchCode").
    for (const CatalogueEntry& e : m_entries) {
        if (sameName(stem, e.layout->name))
            return &e;
    }
    return nullptr;
}

const CatalogueEntry* Catalogue::byAction(QStringView action) const {
    for (const CatalogueEntry& e : m_entries) {
        if (sameName(action, e.action()))
            return &e;
    }
    return nullptr;
}

// The selector is read and then cleared, so a choice holds for one call. An unlisted value such as
// 5 ends at SuchCode.DB.
const CatalogueEntry& Catalogue::searchCodeEntry(int& suchCodeVariante) const {
    const int chosen = suchCodeVariante;
    suchCodeVariante = 0;
    const char* file = kSearchCodeFiles[0].file;
    for (const SearchCodeFile& f : kSearchCodeFiles) {
        if (f.selector == chosen)
            file = f.file;
    }
    // The dereference relies on the constructor having entered the files of kSearchCodeFiles.
    return *byTable(QString::fromUtf8(file));
}

}  // namespace vx::core::schema
