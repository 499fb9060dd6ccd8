/*
 * Links the payables module to the file archive through a port of three lambdas, plus two
 * functions for the scan folder. Filing goes through archiveFor, which puts the archive module's
 * context on the payable; ArchiveFile then runs under that context and resetKontext ends it.
 * Counting and opening hand the payable's link straight to forEachLinkedFile and set no context
 * here.
 */
#include "apps/velmarix/PayablesArchiveWiring.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"

#include <QFileInfo>
#include <optional>

namespace vx::app {

namespace {

// The link of payable `opId`: a payable whatever kind of open items the view shows.
std::optional<core::RecordContext> payableLink(int opId) {
    // An id of 0 or below gives no link, and the port then files nothing, counts 0 and opens
    // nothing.
    calendar::RecordLinks* links = calendar::recordLinks();
    if (!links || opId <= 0)
        return std::nullopt;
    core::RecordContext link = links->linkOf(40, opId);
    link.linkIda = QStringLiteral("V");
    return link;
}

// The archive's module with its context on payable `opId`; nullptr while the archive is not
// in use.
calendar::TDatenModulFileLink* archiveFor(int opId) {
    calendar::FileArchive* archive = calendar::fileArchive();
    const std::optional<core::RecordContext> link = payableLink(opId);
    // The order matters: PrepareLinkKontext runs only once archive and link are there, and must
    // succeed before the module's context is set.
    if (!archive || !link || !archive->PrepareLinkKontext())
        return nullptr;
    calendar::TDatenModulFileLink* module = archive->module();
    calendar::LinkKontext kontext;
    kontext.link = *link;
    kontext.KontextText = calendar::recordLinks()->LinkText(*link);
    module->setKontext(kontext);
    return module;
}

}  // namespace

// The lambdas capture nothing and ask for the archive at each call, so the port itself holds no
// archive pointer between calls.
accounting::payables::ArchivPort payablesArchive() {
    accounting::payables::ArchivPort port;
    port.dateiAblegen = [](const QString& datei, int opId, const QString& name,
                           const QString& beschreibung) {
        calendar::TDatenModulFileLink* module = archiveFor(opId);
        // Moved: the scan file goes only once its entry is stored.
        const bool filed =
            module && module->ArchiveFile(datei, name, beschreibung, 0, false, false);
        // The context is reset after a failed filing too; otherwise the module would stay on this
        // payable.
        if (module)
            module->resetKontext();
        return filed;
    };
    port.eintraege = [](int opId) {
        calendar::FileArchive* archive = calendar::fileArchive();
        const std::optional<core::RecordContext> link = payableLink(opId);
        return archive && link ? archive->forEachLinkedFile(*link, [] { return true; }) : 0;
    };
    port.dateienOeffnen = [](int opId) {
        calendar::FileArchive* archive = calendar::fileArchive();
        const std::optional<core::RecordContext> link = payableLink(opId);
        if (!archive || !link)
            return;
        calendar::TDatenModulFileLink* module = archive->module();
        archive->forEachLinkedFile(*link, [module] {
            module->OpenEntry();
            return true;
        });
    };
    return port;
}

QString payablesScanFolder() {
    calendar::FileArchive* archive = calendar::fileArchive();
    calendar::TDatenModulFileLink* module = archive ? archive->moduleInUse() : nullptr;
    const QString folder = module ? module->scanCheckOrdner() : QString();
    // The folder is tested at each call, so one removed meanwhile gives an empty string, just like
    // an archive not in use.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

bool showPayablesScanFolder(const QString& folder) {
    calendar::FileArchive* archive = calendar::fileArchive();
    calendar::TDatenModulFileLink* module = archive ? archive->moduleInUse() : nullptr;
    return module && module->ExploreFolder(folder);
}

}  // namespace vx::app
