// The archive's pictures as the web-shop exports hand them out.
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/FileArchive.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "platform/os/PathInside.h"

#include <QDir>
#include <QFileInfo>

namespace vx::calendar {

// The order of steps matters: backslashes become slashes first, so that `C:\Bilder\Rad` is cut to
// `Rad` and not taken as one name. Leading dots go last, after the extension is added, so the
// result can be neither hidden nor "..".
QString pictureFileName(const QString& dateiName, const QString& extension) {
    // The name comes from data: only its last part may name a file in the export folder.
    QString name = dateiName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = core::cleanFileName(name.section(QLatin1Char('/'), -1)).trimmed();
    const QString ext = cleanExtension(extension);
    if (!ext.isEmpty() && !name.isEmpty())
        name += QLatin1Char('.') + ext;
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

int FileArchive::forEachLinkedFile(const core::RecordContext& link,
                                   const std::function<bool()>& each) {
    // The caller's link context stays.
    if (!moduleInUse())
        return 0;
    // A cursor of its own keeps the module's link cursor where it is, whatever `each` does with
    // it. The entry cursor is shared, though, and stays on the last entry located.
    std::unique_ptr<db::Table> links = module_->cursorOn(QStringLiteral("DateiLink"));
    if (!links)
        return 0;
    links->setIndexName(QStringLiteral("LinkIdx"));
    // The same key at both ends limits the walk to this one record; the values must follow the
    // field order of LinkIdx.
    const QVariantList key{link.mandantId, link.kind,         link.linkId,
                           link.linkIda,   link.linkGruppeId, link.linkBarcode};
    links->setRange(key, key);
    db::Table& a = module_->TDateiAblage();
    int handed = 0;
    for (links->first(); !links->eof(); links->next()) {
        if (!module_->locateEntry(links->fieldByName(QStringLiteral("ID")).asInteger()) ||
            a.fieldByName(QStringLiteral("Verzeichnis")).asInteger() != 0 ||
            !QFileInfo(module_->storedPathOf(a)).isFile())
            continue;
        // Counted before the call, so the entry on which `each` returns false is included.
        ++handed;
        if (!each())
            break;
    }
    return handed;
}

bool FileArchive::CopyPictureInto(const QString& folder, bool byNumber) {
    if (!module_ || folder.isEmpty() || module_->TDateiAblage().isEmpty())
        return false;
    db::Table& a = module_->TDateiAblage();
    // With `byNumber` the name is built from the entry's ID, so entries sharing a DateiName do not
    // collide.
    const QString name = pictureFileName(
        a.fieldByName(byNumber ? QStringLiteral("ID") : QStringLiteral("DateiName")).asString(),
        a.fieldByName(QStringLiteral("DateiErweiterung")).asString());
    if (name.isEmpty())
        return false;
    const QString target = QDir(folder).filePath(name);
    if (!os::pathInside(target, folder))
        return false;
    // Only the name is compared, not the content: an existing file is kept and counts as success.
    if (QFileInfo::exists(target))
        return true;
    if (files_.copy(module_->storedPathOf(a), target))
        return true;
    core::ReportError(QStringLiteral("WebShop-Bilder"), target, files_.lastError());
    return false;
}

}  // namespace vx::calendar
