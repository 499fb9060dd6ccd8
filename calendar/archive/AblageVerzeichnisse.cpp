/*
 * Finds out which storage roots exist, offers to create missing ones, and refuses folders that lie
 * inside the archive's own roots. AblageVerfuegbarkeit::of reads the state from disk, and
 * CheckAblageVerzeichnisse refines it through questions and ends with a warning. The folder checks
 * share checkRoots, which shows the error itself, so callers only act on the bool.
 * ExportVerzeichnis builds on these checks and creates the export folder only after they pass.
 */
#include "calendar/archive/AblageVerzeichnisse.h"

#include "calendar/archive/AblagePfade.h"
#include "platform/os/PathInside.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vx::calendar {

namespace {

bool folderThere(const QString& folder) {
    // A setting made only of blanks counts as not set.
    return !folder.trimmed().isEmpty() && QFileInfo(folder).isDir();
}

// `folder` lies inside `root` (both canonical where they exist).
bool below(const QString& folder, const QString& root) {
    // An unset root contains nothing, so checkRoots passes over it.
    return !root.isEmpty() && os::pathInside(folder, root);
}

// A root and the refusal's words for a folder inside it.
struct Root {
    const char* below;
    QString folder;
};

}  // namespace

AblageVerfuegbarkeit AblageVerfuegbarkeit::of(const core::DateiAblageIni& ini) {
    AblageVerfuegbarkeit v;
    v.StatischOK = folderThere(ini.Statisch);
    // An empty setting, or one equal to the static root, shares that root and takes over its flag.
    v.DynamischOK = ini.Dynamisch.isEmpty() || ini.Dynamisch == ini.Statisch
                        ? v.StatischOK
                        : folderThere(ini.Dynamisch);
    v.MobilOK =
        ini.Mobil.isEmpty() || ini.Mobil == ini.Statisch ? v.StatischOK : folderThere(ini.Mobil);
    // The archive has no such fallback: when unset it is unavailable.
    v.ArchivOK = folderThere(ini.Archiv);
    return v;
}

bool AblageVerfuegbarkeit::verfuegbar(int ablage) const {
    switch (ablage) {
        case Dynamisch:
            return DynamischOK;
        case Mobil:
            return MobilOK;
        case Archiv:
            return ArchivOK;
        default:
            return StatischOK;
    }
}

AblageVerfuegbarkeit CheckAblageVerzeichnisse(const core::DateiAblageIni& ini, int employee) {
    AblageVerfuegbarkeit v = AblageVerfuegbarkeit::of(ini);
    // Only a root of its own is asked about; a shared one would bring up the same folder twice.
    const bool dynamischEigen = !ini.Dynamisch.isEmpty() && ini.Dynamisch != ini.Statisch;
    const bool mobilEigen = !ini.Mobil.isEmpty() && ini.Mobil != ini.Statisch;
    const bool archiv = ini.ArchivForm > 0;
    // `flag` points into `v`, so what is found out in the loop lands directly in the result.
    struct Item {
        const char* name;
        const char* missing;
        QString folder;
        bool asked;
        bool* flag;
    } items[] = {
        {"Statisch", "statisch", ini.Statisch, true, &v.StatischOK},
        {"Dynamisch", "dynamisch", ini.Dynamisch, dynamischEigen, &v.DynamischOK},
        {"Mobil", "mobil", ini.Mobil, mobilEigen, &v.MobilOK},
        {"Archiv", "Archiv", ini.Archiv, archiv, &v.ArchivOK},
    };
    if (employee == 1) {
        for (Item& i : items) {
            // Skips shared or unused roots, those already there, and those without a path that
            // could be created.
            if (!i.asked || *i.flag || i.folder.trimmed().isEmpty())
                continue;
            const ui::DialogResult a = ui::askYesNoCancel(
                QStringLiteral("Das Datei-Ablage Verzeichnis \"") + QString::fromLatin1(i.name) +
                QStringLiteral("\" existiert nicht!\n") + i.folder +
                QStringLiteral("\nSoll dieses angelegt werden?"));
            // Cancel ends the questions only; the warning about what is still missing follows all
            // the same.
            if (a == ui::DialogResult::Cancel)
                break;
            if (a == ui::DialogResult::Yes) {
                // The outcome is read from the disk afterwards, so a failed creation leaves the
                // flag false.
                QDir().mkpath(i.folder);
                *i.flag = folderThere(i.folder);
            }
        }
        // A shared root follows the static one.
        if (!dynamischEigen)
            v.DynamischOK = v.StatischOK;
        // The flags copied in of() date from before the questions. If the static root has just
        // been created, a shared root would otherwise still count as missing.
        if (!mobilEigen)
            v.MobilOK = v.StatischOK;
    }
    // A missing archive root alone gives no warning.
    if (v.StatischOK && v.DynamischOK && v.MobilOK)
        return v;
    QStringList missing;
    // Shared roots are listed too: with only a static root set and missing, the text names
    // "statisch, dynamisch, mobil". The archive appears only when ArchivForm is above 0.
    for (const Item& i : items)
        if (!*i.flag && (i.flag != &v.ArchivOK || archiv))
            missing << QString::fromLatin1(i.missing);
    ui::showWarning(QStringLiteral("Folgende Verzeichnisse für die Datei-Ablage\nstehen nicht zur "
                                   "Verfügung: ") +
                    missing.join(QStringLiteral(", ")));
    return v;
}

namespace {

bool checkRoots(const std::initializer_list<Root>& roots, const QString& folder,
                VerzeichnisRolle rolle) {
    const QString role = rolle == VerzeichnisRolle::Quelle ? QStringLiteral("Die gewählte Datei")
                                                           : QStringLiteral("Das Ziel");
    // The first root that contains the folder decides, so at most one error is shown.
    for (const Root& r : roots) {
        if (!below(folder, r.folder))
            continue;
        ui::showError(role + QString::fromUtf8(r.below) + u'"' + r.folder + QStringLiteral("\"!"));
        return false;
    }
    return true;
}

}  // namespace

bool CheckAblageVerzeichnis(const core::DateiAblageIni& ini, const QString& folder,
                            VerzeichnisRolle rolle) {
    return checkRoots(
        {{" befindet sich bereits unterhalb des statischen Sicherungsverzeichnisses ",
          ini.Statisch},
         {" befindet sich bereits unterhalb des dynamischen Sicherungsverzeichnisses ",
          ini.Dynamisch},
         {" befindet sich bereits unterhalb des mobilen Sicherungsverzeichnisses ", ini.Mobil}},
        folder, rolle);
}

bool CheckAlleAblageVerzeichnisse(const core::DateiAblageIni& ini, const QString& folder,
                                  VerzeichnisRolle rolle) {
    // The archive root is checked only if the other three passed, which keeps it to a single
    // message.
    return CheckAblageVerzeichnis(ini, folder, rolle) &&
           checkRoots({{" befindet sich bereits unterhalb des Archiv-Verzeichnisses ", ini.Archiv}},
                      folder, rolle);
}

QString ReplaceUserPlaceholder(const QString& text, int employee) {
    QString s = text;
    // For employee 12, "/export/%U" becomes "/export/12"; text without the placeholder is returned
    // unchanged.
    const qsizetype at = s.indexOf(QLatin1String("%U"));
    if (at >= 0)
        s.replace(at, 2, QString::number(employee));
    return s;
}

QString ExportVerzeichnis(const core::DateiAblageIni& ini, int employee) {
    if (ini.Export.isEmpty())
        return {};
    const QString folder = ReplaceUserPlaceholder(ini.Export, employee);
    // Checked after the placeholder is filled in and before mkpath, so a refused path creates
    // nothing.
    if (!CheckAblageVerzeichnis(ini, folder, VerzeichnisRolle::Ziel))
        return {};
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // Tested again, because the creation may have failed; the caller then gets an empty string.
    return QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace vx::calendar
