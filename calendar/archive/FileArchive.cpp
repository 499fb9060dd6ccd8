/*
 * Owns the archive data module and offers the rest of the program link checks, moving of document
 * links and export of files. The module is made on first use by CheckDMFileLink, and available_
 * remembers whether that may be tried. Link checks reset the module's context, set the record and
 * then ask SetLinkMasterIndex whether it has rows. The FileArchive made last is reachable through
 * fileArchive(), which the free functions at the end rely on. The export folder and the storage
 * flags depend on the user, so nachAnmeldung works them out again.
 */
#include "calendar/archive/FileArchive.h"

#include "calendar/archive/AblageVerzeichnisse.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "platform/os/PathInside.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace vx::calendar {

namespace {

// Registry name under which setScanCheckOrdner saves the folder and CheckDMFileLink reads it back.
const QString kScanCheckKey = QStringLiteral("DateiAblageScan");

// Returns a reference to the pointer, so that constructor and destructor can set it while others
// only read it through fileArchive().
FileArchive*& instance() {
    static FileArchive* archive = nullptr;
    return archive;
}

}  // namespace

// Null before a FileArchive is made and after it is gone, so callers have to test it.
FileArchive* fileArchive() {
    return instance();
}

FileArchive::FileArchive(TDatenModul& dm, RecordLinks& links, os::FileOps& files)
    : dm_(dm), links_(links), files_(files) {
    instance() = this;
}

// The module goes first, while the rest of the object is still whole, since freeing it saves the
// quick lists. The pointer is cleared only if it still names this object, so a newer archive stays
// registered.
FileArchive::~FileArchive() {
    FreeDMFileLink();
    if (instance() == this)
        instance() = nullptr;
}

// Does nothing while the archive is switched off or no settings are loaded. A module that already
// exists gets the new flags, and a cached export folder is replaced.
void FileArchive::nachAnmeldung() {
    const TDatenModulIni* ini = DatenModulIni();
    if (!core::switches().DateiAblageAktiv || !ini)
        return;
    const AblageVerfuegbarkeit flags =
        CheckAblageVerzeichnisse(ini->DateiAblage, core::toolsGlobals().CurrentUserID);
    if (module_)
        module_->setVerfuegbarkeit(flags);
    exportFolder_ = ExportVerzeichnis(ini->DateiAblage, core::toolsGlobals().CurrentUserID);
}

// True when the module is there, making it if necessary. Every failing exit leaves available_
// false, so later calls return false at once instead of trying again and repeating the message.
bool FileArchive::CheckDMFileLink() {
    if (!available_)
        return false;
    if (module_)
        return true;
    // Also keeps a call made while the module is being made from making a second one.
    available_ = false;
    try {
        const TDatenModulIni* ini = DatenModulIni();
        // Held in a local until it is fully set up: on an exception or missing tables it is
        // destroyed and module_ stays null, so no half-prepared module is ever seen.
        auto module = std::make_unique<TDatenModulFileLink>(
            dm_, links_, files_, ini ? ini->DateiAblage : core::DateiAblageIni{});
        if (!module->tablesThere()) {
            ui::showError(QStringLiteral("Die Tabellen für die Datei-Ablage existieren nicht!"));
            return false;
        }
        // Deletions a stopped run left half done are finished or undone first.
        module->RecoverDeletions();
        // The scan-check folder of the last runs, while it exists.
        QString scan = os::userRegistry()->value(kScanCheckKey).toString();
        // The saved folder may be written relative to the program, so it is expanded before the
        // test; a folder that no longer exists is ignored.
        core::ExpandProgramPath(scan, dm_.programDir());
        if (!scan.isEmpty() && QFileInfo(scan).isDir())
            module->setScanCheckOrdner(scan);
        module->quickListen() = QuickListen::load(
            userSettingsFile(dm_.programDir(), core::toolsGlobals().CurrentUserID));
        // From here on the archive owns the module; available_ is set back to true only after
        // this.
        module_ = std::move(module);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckDM.FileLink"), {}, QString::fromUtf8(e.what()));
        return false;
    }
    available_ = true;
    return true;
}

// Saved even when there is no module yet; CheckDMFileLink then picks it up from the registry.
void FileArchive::setScanCheckOrdner(const QString& folder) {
    if (module_)
        module_->setScanCheckOrdner(folder);
    os::userRegistry()->setValue(kScanCheckKey, folder);
}

// The quick lists belong to the module and must be saved before the reset. A failed save is
// reported but does not keep the module alive. available_ is left as it is, so a module that was
// in use can be made again.
void FileArchive::FreeDMFileLink() {
    if (!module_)
        return;
    const QString file = userSettingsFile(dm_.programDir(), core::toolsGlobals().CurrentUserID);
    if (!module_->quickListen().save(file))
        core::ReportError(
            QStringLiteral("FreeDM.FileLink"), file,
            file + QStringLiteral("|Fehler bei Freigabe des Moduls Dateiverknüpfung!"), true);
    module_.reset();
}

// Clears the module's context first, so that a check cannot answer for the record of the previous
// call.
bool FileArchive::PrepareLinkKontext() {
    if (!core::switches().DateiAblageAktiv || !CheckDMFileLink())
        return false;
    module_->resetKontext();
    return true;
}

// Uses the context already set in the module; false without a module or without links.
bool FileArchive::SetLinkMasterIndex() {
    return module_ && module_->SetLinkMasterIndex(module_->kontext().link);
}

// Checks the current record of the given kind. On success the link check cursor stands on one of
// its links, which DateiAblagePfad reads straight afterwards.
bool FileArchive::HasLinks(int kind) {
    if (!PrepareLinkKontext())
        return false;
    // An unsaved record has no files; its key is not yet its own.
    if (!module_->SetLinkKontext(kind, false, false) || links_.kontext().Ungespeichert ||
        links_.kontext().OhneSchluessel)
        return false;
    return SetLinkMasterIndex();
}

// For a link the caller already has; the current record plays no part.
bool FileArchive::hasLinks(const core::RecordContext& link) {
    return PrepareLinkKontext() && module_->SetLinkMasterIndex(link);
}

namespace {

// Passes its argument through, so true from the CheckLinks calls means that the record must not be
// deleted and the user has been told why.
bool refuse(bool linked) {
    if (linked)
        ui::showError(QStringLiteral(
            "Zu diesem Datensatz existieren Verknüpfungen in der Dateiablage!\nEntfernen Sie "
            "diese, bevor Sie den Datensatz löschen.\nSie erreichen die Dateiablage über die "
            "Tastenkombination [Strg]+[Shift]+[A],\nnachdem Sie diese Meldung bestätigt haben."));
    return linked;
}

}  // namespace

bool FileArchive::CheckLinks(int kind) {
    return refuse(HasLinks(kind));
}

// A record for which no link can be formed cannot have files, so it is not refused.
bool FileArchive::CheckLinks(int kind, db::Table& record) {
    const std::optional<core::RecordContext> link = links_.linkOf(kind, record);
    return link && CheckLinks(*link);
}

bool FileArchive::CheckLinks(const core::RecordContext& link) {
    return refuse(hasLinks(link));
}

// Null when the archive is switched off or the module cannot be made; the pointer is owned by the
// archive and ends with FreeDMFileLink.
TDatenModulFileLink* FileArchive::moduleInUse() {
    return core::switches().DateiAblageAktiv && CheckDMFileLink() ? module_.get() : nullptr;
}

// Only group and document number vary; kind 30, "X" and barcode -1 are the same key
// TDatenModulFileLink uses for a document. Links of single positions, kind 31, are not moved.
bool FileArchive::moveDocumentLinks(int fromGruppe, int fromId, int toGruppe, int toId) {
    TDatenModulFileLink* m = moduleInUse();
    const int client = dm_.Mandant.ID;
    return m && m->MoveLinks({client, 30, fromId, QStringLiteral("X"), fromGruppe, -1},
                             {client, 30, toId, QStringLiteral("X"), toGruppe, -1});
}

// Path of the file behind the link HasLinks stopped at. If that entry is gone or is a folder the
// result is empty; further links are not tried.
QString FileArchive::DateiAblagePfad(int kind) {
    if (!HasLinks(kind))
        return {};
    const int id = module_->TDateiLinkCheck().fieldByName(QStringLiteral("ID")).asInteger();
    db::Table& a = module_->TDateiAblage();
    // findKey with a number alone needs the default index, which starts with the ID.
    a.setIndexName({});
    if (!a.findKey({id}) || a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() != 0)
        return {};
    return module_->storedPathOf(a);
}

// Worked out on the first call and then kept, even when it is empty, until nachAnmeldung sets it
// anew.
QString FileArchive::exportFolder() {
    if (!exportFolder_) {
        const TDatenModulIni* ini = DatenModulIni();
        exportFolder_ =
            ini ? ExportVerzeichnis(ini->DateiAblage, core::toolsGlobals().CurrentUserID)
                : QString();
    }
    return *exportFolder_;
}

namespace {

// Emptying this folder would take what the program or the archive keeps with it.
bool holdsSomethingKept(const QString& folder, const QStringList& kept) {
    // Links are resolved first, so a link to a protected folder is recognised. A folder that does
    // not exist has no canonical path and counts as kept, which makes the export refuse it.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || canonical == u"/" || canonical == QDir::homePath() ||
        canonical == QFileInfo(QDir::homePath()).canonicalFilePath())
        return true;
    // Looks for a kept folder inside the one to be emptied: with "/srv/app" as folder and
    // "/srv/app/data" kept, the answer is true. Settings left empty are skipped.
    for (const QString& k : kept)
        if (!k.isEmpty() && os::pathInside(k, canonical))
            return true;
    return false;
}

// A name in `folder` not taken yet: the name, then " (2)", " (3)" ...
QString freeName(const QString& folder, const QString& name, const QString& extension) {
    // Number 1 stands for the plain name: "plan.pdf" is tried first, then "plan (2).pdf", then
    // "plan (3).pdf".
    const auto path = [&](int n) {
        return QDir(folder).filePath(name + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) +
                                     (extension.isEmpty() ? QString() : u'.' + extension));
    };
    int n = 1;
    // A link without a target still occupies its name, though exists() denies it.
    while (QFileInfo(path(n)).exists() || QFileInfo(path(n)).isSymLink())
        ++n;
    return path(n);
}

}  // namespace

// Empties the export folder and fills it with copies of all entries linked to the record in the
// module's current context, which must be set beforehand.
void FileArchive::AblageExportieren() {
    const QString folder = exportFolder();
    if (folder.isEmpty()) {
        ui::showError(QStringLiteral(
            "Sie haben in der INI kein Verzeichnis für den Dateiablage-Export definiert!"));
        return;
    }
    if (!CheckDMFileLink())
        return;
    const core::DateiAblageIni& ini = module_->settings();
    const QString refused = QStringLiteral("Das Export-Verzeichnis \"") + folder +
                            QStringLiteral("\" konnte nicht geleert werden!");
    // Must come before the first removal, as what is removed below is not brought back.
    if (holdsSomethingKept(folder, {dm_.programDir(), dm_.Datenpfad, dm_.Mandantpfad, ini.Statisch,
                                    ini.Dynamisch, ini.Mobil, ini.Archiv})) {
        ui::showError(refused);
        return;
    }
    bool emptied = true;
    // remove stands before && so that it runs for every item even after one has failed. Leftovers
    // bring a message but do not stop the export, because freeName avoids their names.
    for (const QFileInfo& e : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
        emptied = files_.remove(e.filePath()) && emptied;
    if (!emptied)
        ui::showError(refused);

    db::Table& links = module_->TDateiLink();
    db::Table& a = module_->TDateiAblage();
    const core::RecordContext& c = module_->kontext().link;
    // The full key as both ends of the range on LinkIdx selects the links of this one record.
    const QVariantList key{c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode};
    links.setIndexName(QStringLiteral("LinkIdx"));
    links.setRange(key, key);
    a.setIndexName({});
    // The run goes on while every copy succeeds.
    bool running = true;
    for (links.first(); running && !links.eof(); links.next()) {
        const int id = links.fieldByName(QStringLiteral("ID")).asInteger();
        // A link whose entry row is missing is passed over and does not end the run.
        if (!a.findKey({id}))
            continue;
        // If cleaning leaves nothing of the name, the entry number after a fixed word serves as
        // file name.
        QString name = core::cleanFileName(a.fieldByName(QStringLiteral("DateiName")).asString());
        if (name.isEmpty())
            name = QStringLiteral("Velmarix") + QString::number(id);
        const QString target =
            freeName(folder, name,
                     cleanExtension(a.fieldByName(QStringLiteral("DateiErweiterung")).asString()));
        // Checked on the finished path, so that no name taken from the table can lead out of the
        // export folder.
        if (!os::pathInside(target, folder))
            continue;
        running = files_.copy(module_->storedPathOf(a), target);
        if (!running)
            core::ReportError(QStringLiteral("AblageExportieren"), target, files_.lastError());
    }
    links.cancelRange();
    // The folder is shown even after a failed copy, with the files that did arrive.
    files_.explore(folder);
}

// Copies the entry under the cursor into a folder the user chose and returns the path written, or
// an empty text if nothing was. It does not make the module: without one there is no current
// entry.
QString FileArchive::ExportEntry(const QString& folder, const QString& fileName) {
    if (!module_ || module_->TDateiAblage().isEmpty() || folder.isEmpty())
        return {};
    if (!CheckAlleAblageVerzeichnisse(module_->settings(), folder, VerzeichnisRolle::Ziel))
        return {};
    db::Table& a = module_->TDateiAblage();
    const int id = a.fieldByName(QStringLiteral("ID")).asInteger();
    const bool verzeichnis = a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() == 1;
    QString name = core::cleanFileName(a.fieldByName(QStringLiteral("DateiName")).asString());
    QString extension =
        cleanExtension(a.fieldByName(QStringLiteral("DateiErweiterung")).asString());
    // A chosen name applies to files only; a folder keeps its own. It is split at the last dot, so
    // "plan.v2.pdf" gives the name "plan.v2" and the extension "pdf".
    if (!verzeichnis && !fileName.isEmpty()) {
        const QFileInfo chosen(fileName);
        name = core::cleanFileName(chosen.completeBaseName());
        extension = cleanExtension(chosen.suffix());
    }
    if (name.isEmpty())
        name = QStringLiteral("Velmarix") + QString::number(id);
    // An existing file is not overwritten; the copy gets a number instead, so the returned path
    // can differ from the chosen name.
    const QString target = freeName(folder, name, extension);
    if (!os::pathInside(target, folder))
        return {};
    if (!files_.copy(module_->storedPathOf(a), target)) {
        core::ReportError(QStringLiteral("DateiAblage"), target, files_.lastError());
        return {};
    }
    return target;
}

// Lets callers check without holding a FileArchive; with none made, the answer is false and no
// message appears.
bool archiveCheckLinks(int kind, db::Table& record) {
    FileArchive* a = fileArchive();
    return a && a->CheckLinks(kind, record);
}

// For callers that have only the keys and no open table: the link is formed from them, which needs
// the RecordLinks object as well as the archive.
bool archiveCheckLinks(int kind, int id, const QString& ida) {
    FileArchive* a = fileArchive();
    RecordLinks* links = recordLinks();
    return a && links && a->CheckLinks(links->linkOf(kind, id, ida));
}

}  // namespace vx::calendar
