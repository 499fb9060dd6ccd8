/*
 * Takes files and folders into the archive: checks the source, looks for an identical stored file,
 * copies it into the storage root and records it with its links. PrepareEntry builds the proposed
 * entry, which ArchiveFile completes from its arguments or the system group; FileEntry and
 * FileTogether take an entry from the caller. All three end in fileNew, which places the file and
 * writes the rows in one transaction. They share the tables, the current record context and
 * letzteAblageId_, which is -1 until an entry has been committed.
 */
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/FilesAreEqual.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/os/FileOps.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <stdexcept>

namespace vx::calendar {

namespace {

constexpr int kNameWidth = 100;
constexpr int kExtensionWidth = 10;
// Limits how many stored files of the same name are compared with a new one; from kBigFile bytes
// on only kBigCandidates are.
constexpr int kCandidates = 10;
constexpr int kBigCandidates = 2;
constexpr qint64 kBigFile = 5242880;

// A null field reads as 0.
int fieldNumber(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0 : f.asInteger();
}

QString fieldText(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// Only local regular files and folders come in: no links, devices, pipes or sockets, and no
// name that climbs out of its folder or names a drive.
bool acceptableSource(const QString& path) {
    QFileInfo info(path);
    // Asks the disk anew, so that a file just replaced by a link is seen as one.
    info.setCaching(false);
    const QStringList parts = QDir::fromNativeSeparators(path).split(u'/');
    // Compares whole path parts: "a/../b" is refused, while a name such as "a..b" is accepted.
    const bool climbs = parts.contains(QStringLiteral(".."));
    // Catches a letter followed by a colon at the start, as in "C:x", even where the system takes
    // it for an ordinary name.
    const bool drive = path.size() >= 2 && path[1] == u':' && path[0].isLetter();
    const bool ok =
        !climbs && !drive && info.exists() && !info.isSymLink() && (info.isFile() || info.isDir());
    if (!ok)
        ui::showError(QStringLiteral("Diese Datei kann nicht in die Datei-Ablage übernommen "
                                     "werden: ") +
                      info.fileName());
    return ok;
}

}  // namespace

// Returns the proposed entry, or nothing when there is nothing left to file: the source was
// refused, or a duplicate was settled here by linking or by giving up. A caller cannot tell these
// apart from the result. Only an entry is prepared; copying and recording are left to fileNew.
std::optional<NeuerEintrag> TDatenModulFileLink::PrepareEntry(const QString& path, bool silent) {
    if (!open_ || !acceptableSource(path) ||
        !CheckAlleAblageVerzeichnisse(ini_, path, VerzeichnisRolle::Quelle))
        return std::nullopt;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // The last dot separates the extension: "plan.alt.pdf" gives "plan.alt" and "pdf". A folder
    // keeps its whole name, so "v1.2" is not split.
    const qsizetype dot = info.isDir() ? -1 : fileName.lastIndexOf(u'.');
    QString name = dot < 0 ? fileName : fileName.left(dot);
    QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // Both warnings quote the original length, so they come before the truncation.
    if (name.size() > kNameWidth)
        ui::showWarning(QStringLiteral("Die Dateiablage kann nur Dateinamen bis zu einer Länge von "
                                       "100 Zeichen speichern (ohne Dateierweiterung)!\nDer Name "
                                       "der Datei ist ") +
                        QString::number(name.size()) +
                        QStringLiteral(" Zeichen lang und wird gekürzt."));
    if (extension.size() > kExtensionWidth)
        ui::showWarning(QStringLiteral("Die Dateiablage kann nur Dateierweiterungen bis zu einer "
                                       "Länge von 10 Zeichen speichern!\nDer Erweiterung der "
                                       "Datei ist ") +
                        QString::number(extension.size()) +
                        QStringLiteral(" Zeichen lang und wird gekürzt."));
    name.truncate(kNameWidth);
    extension.truncate(kExtensionWidth);

    NeuerEintrag e;
    e.DateiName = name;
    e.DateiErweiterung = extension;
    e.Beschreibung = name.left(50);
    // Folders carry today's date and skip the search for duplicates, which compares single files.
    if (info.isDir()) {
        e.Verzeichnis = 1;
        e.Datum = QDate::currentDate();
        return e;
    }
    e.Datum = info.lastModified().date();
    if (!ini_.Check)
        return e;

    // An identical stored file of the same name: link it instead, or take the file anyway.
    db::Table& c = *ablageCheck_;
    c.setIndexName(QStringLiteral("DateiIdx"));
    // Goes to the first entry with this name and extension or, if there is none, to the next one
    // in the index. Equal names stand together there, so the loop ends at the first that differs.
    c.findNearest({name, extension});
    const qint64 size = info.size();
    const int limit = size >= kBigFile ? kBigCandidates : kCandidates;
    int compared = 0;
    std::optional<int> identical;
    for (; !c.eof() && compared < limit; c.next()) {
        if (fieldText(c, "DateiName") != name || fieldText(c, "DateiErweiterung") != extension)
            break;
        // Folder entries are passed over without using up the limit.
        if (fieldNumber(c, "Verzeichnis") == 1)
            continue;
        ++compared;
        if (core::FilesAreEqual(path, storedPathOf(c))) {
            identical = fieldNumber(c, "ID");
            break;
        }
    }
    if (!identical)
        return e;
    // Without a user to ask, a file already stored is simply not filed again, and no link is added
    // either.
    if (silent)
        return std::nullopt;
    bool link = false;
    // A second link to the same record would add nothing, so only the message appears and `link`
    // stays false.
    if (linked(*identical, kontext_.link)) {
        ui::showError(QStringLiteral("Die Datei\n\"") + fileName +
                      QStringLiteral("\"\nbefindet sich bereits in der Ablage und ist mit dem "
                                     "aktuellen Datensatz verknüpft!"));
    } else {
        // The captions replace the standard ones in order: Yes links the stored file, No adds the
        // new one regardless.
        const ui::DialogResult a = ui::askWithButtons(
            QStringLiteral("Datei bereits vorhanden!"), ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("&Verlinken"), QStringLiteral("&Hinzufügen"), QString()});
        if (a == ui::DialogResult::No)
            return e;
        link = a == ui::DialogResult::Yes;
    }
    // Also asked after Cancel and for a file already linked, since the source is not taken in
    // either way. The default is No.
    if (ui::askYesNo(QStringLiteral("Soll die doppelte Datei gelöscht werden?"),
                     ui::DialogResult::No))
        files_.remove(path);
    if (link) {
        try {
            db::Transaction tx(*dm_.database());
            appendLink(*link_, *identical, kontext_.link, 0);
            tx.commit();
        } catch (const std::exception& ex) {
            // The link table is shared, so a record left half entered would disturb its next user.
            if (link_->state() != db::State::Browse)
                link_->cancel();
            core::ReportError(QStringLiteral("DateiAblage.Link"), path,
                              QString::fromUtf8(ex.what()));
        }
    }
    return std::nullopt;
}

// `systemFile` also makes the preparation silent. The name and description given replace those
// taken from the file, and `days` counts only for files that are not system files.
bool TDatenModulFileLink::ArchiveFile(const QString& path, const QString& name,
                                      const QString& description, int days, bool systemFile,
                                      bool copy) {
    letzteAblageId_ = -1;
    std::optional<NeuerEintrag> e = PrepareEntry(path, systemFile);
    if (!e)
        return false;
    // Cut again here, as PrepareEntry has limited only the name it took from the path.
    if (!name.isEmpty())
        e->DateiName = name.left(kNameWidth);
    if (!description.isEmpty())
        e->Beschreibung = description.left(50);
    const QDate today = QDate::currentDate();
    if (systemFile) {
        e->GruppeIDa = kSystemGruppe;
        // The values come back in the order of the field list, so g[0] is AblaufTage and g[5] is
        // DateiKlasse; changing the list means changing the indexes.
        const QVariantList g = gruppen_->lookup(
            QStringLiteral("IDa"), {kSystemGruppe},
            QStringLiteral("AblaufTage;Ablage;BildAnzeige;BildWerbung;BildWebShop;DateiKlasse"));
        // Any other size means that the group was not found, and the fixed period below applies.
        if (g.size() == 6) {
            // With 0 or less the entry gets no expiry date.
            if (g[0].toInt() > 0)
                e->AblaufDatum = core::AddDaysAsMonths(g[0].toInt(), today);
            // An unset storage kind falls back to the static root, and an unset DateiKlasse to 99.
            e->Ablage = g[1].toInt() > 0 ? g[1].toInt() : int(Statisch);
            e->BildAnzeige = g[2].toInt();
            e->BildWerbung = g[3].toInt();
            e->BildWebShop = g[4].toInt();
            e->DateiKlasse = g[5].toInt() > 0 ? g[5].toInt() : 99;
        } else {
            e->AblaufDatum = core::AddDaysAsMonths(720, today);
        }
    } else if (days > 0) {
        // Without a positive number of days AblaufDatum stays invalid, and fileNew then leaves the
        // field unset.
        e->AblaufDatum = core::AddDaysAsMonths(days, today);
    }
    return fileNew(path, *e, copy);
}

// Hands the entry on as given: neither the source check nor the search for duplicates runs here.
bool TDatenModulFileLink::FileEntry(const QString& path, const NeuerEintrag& e, bool copy) {
    letzteAblageId_ = -1;
    return fileNew(path, e, copy);
}

// Stores several sources as one folder entry. All are checked before the first is copied, so a
// refused one leaves nothing behind.
bool TDatenModulFileLink::FileTogether(const QStringList& paths, const NeuerEintrag& e, bool copy) {
    letzteAblageId_ = -1;
    if (paths.isEmpty())
        return false;
    // Every source is checked, not only the first one.
    for (const QString& path : paths)
        if (!acceptableSource(path) ||
            !CheckAlleAblageVerzeichnisse(ini_, path, VerzeichnisRolle::Quelle))
            return false;
    NeuerEintrag folder = e;
    folder.Verzeichnis = 1;
    folder.Datum = QDate::currentDate();
    // The files keep their own names inside the folder, so the entry itself has neither name nor
    // extension.
    folder.DateiName.clear();
    folder.DateiErweiterung.clear();
    return fileNew(paths, folder, copy, true);
}

bool TDatenModulFileLink::fileNew(const QString& path, const NeuerEintrag& e, bool copy) {
    return fileNew(QStringList{path}, e, copy, false);
}

// Copies first, then records, then renames the copy into place and commits; sources are removed
// last. A failure before the commit thus leaves the sources where they were. `paths` must not be
// empty. Without `together` only its first path is copied.
bool TDatenModulFileLink::fileNew(const QStringList& paths, const NeuerEintrag& e, bool copy,
                                  bool together) {
    const QString path = paths.first();
    const QString root = GetAblageRoot(ini_, e.Ablage);
    if (root.isEmpty() || !flags_.verfuegbar(e.Ablage)) {
        ui::showError(
            QStringLiteral("Die Verzeichnisse für die Datei-Ablage existieren nicht!\n"
                           "Sie können keine neuen Einträge aufnehmen."));
        return false;
    }
    // The copy is made and checked before anything is recorded.
    const QString import = QDir(root).filePath(QStringLiteral(".import"));
    if (!EnsureFolder(import))
        return false;
    // The random name keeps imports running at the same time apart.
    const QString copied =
        import + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
    if (together) {
        // The folder is assembled aside and renamed into place with its entry.
        bool ok = files_.makeFolder(copied);
        if (!ok)
            core::ReportError(QStringLiteral("DateiAblage.Kopie"), copied, files_.lastError());
        for (const QString& source : paths)
            if (ok && !files_.copy(source, copied + u'/' + QFileInfo(source).fileName())) {
                core::ReportError(QStringLiteral("DateiAblage.Kopie"), source, files_.lastError());
                ok = false;
            }
        if (!ok) {
            // Discards the folder with whatever had been copied into it.
            files_.remove(copied);
            return false;
        }
    } else if (!files_.copy(path, copied)) {
        core::ReportError(QStringLiteral("DateiAblage.Kopie"), path, files_.lastError());
        return false;
    }
    db::Table& a = *ablage_;
    // Turns a failed file operation into an exception, so that file and table errors share one way
    // back.
    const auto fileStep = [this](bool ok) {
        if (!ok)
            throw std::runtime_error(files_.lastError().toStdString());
    };
    // Tells the handler whether the copy already stands at its final place.
    bool placed = false;
    StoredPath target;
    try {
        db::Transaction tx(*dm_.database());
        a.append();
        a.fieldByName(QStringLiteral("DateiName")).setValue(e.DateiName);
        a.fieldByName(QStringLiteral("DateiErweiterung")).setValue(e.DateiErweiterung);
        a.fieldByName(QStringLiteral("Beschreibung")).setValue(e.Beschreibung);
        a.fieldByName(QStringLiteral("Verzeichnis")).setValue(e.Verzeichnis);
        a.fieldByName(QStringLiteral("Ablage")).setValue(e.Ablage);
        a.fieldByName(QStringLiteral("Datum")).setValue(e.Datum);
        if (e.AblaufDatum.isValid())
            a.fieldByName(QStringLiteral("AblaufDatum")).setValue(e.AblaufDatum);
        a.fieldByName(QStringLiteral("BildAnzeige")).setValue(e.BildAnzeige);
        a.fieldByName(QStringLiteral("BildWerbung")).setValue(e.BildWerbung);
        a.fieldByName(QStringLiteral("BildWebShop")).setValue(e.BildWebShop);
        a.fieldByName(QStringLiteral("DateiKlasse")).setValue(e.DateiKlasse);
        if (!e.GruppeIDa.isEmpty())
            a.fieldByName(QStringLiteral("GruppeIDa")).setValue(e.GruppeIDa);
        a.fieldByName(QStringLiteral("MandantID")).setValue(kontext_.link.mandantId);
        a.fieldByName(QStringLiteral("LinkTable")).setValue(kontext_.link.kind);
        a.fieldByName(QStringLiteral("LinkID")).setValue(kontext_.link.linkId);
        a.fieldByName(QStringLiteral("LinkIDa")).setValue(kontext_.link.linkIda);
        a.fieldByName(QStringLiteral("LinkGruppeID")).setValue(kontext_.link.linkGruppeId);
        a.fieldByName(QStringLiteral("LinkBarcode")).setValue(kontext_.link.linkBarcode);
        // Who filed it decides, from level 5 on, who may delete it.
        core::SetAuditFields(a, false);
        a.post();
        // The number exists only once the row is posted, and both the links and the file name
        // depend on it.
        const int id = fieldNumber(a, "ID");
        appendLink(*link_, id, kontext_.link, e.BildAnzeige);
        // A file also belongs to the document of its position.
        if (kontext_.link.kind == 31 && kontext_.link.linkId > -1 && e.GruppeIDa != kSystemGruppe) {
            core::RecordContext beleg = kontext_.link;
            beleg.kind = 30;
            beleg.linkBarcode = -1;
            // Prevents a double link if the entry already hangs on that record.
            if (!linked(id, beleg))
                appendLink(*link_, id, beleg, e.BildAnzeige);
        }
        // Entry 4711 with extension "pdf" goes to "004/711.pdf" below the root of its storage
        // kind.
        target = storedPath(ini_, e.Ablage, id, e.Verzeichnis == 1, e.DateiErweiterung);
        // pathAllowed has already shown its refusal; Aborted takes the same way back without a
        // second report.
        if (!pathAllowed(target) || !EnsureFolder(target.subfolder))
            throw db::Aborted();
        // What a run that was stopped left at this number is kept aside, never overwritten.
        QFileInfo stray(target.path);
        stray.setCaching(false);
        // exists() follows links and is false for one whose target is gone, so links are asked for
        // separately.
        if (stray.exists() || stray.isSymLink()) {
            const QString aside = QDir(root).filePath(QStringLiteral(".verwaist"));
            if (!EnsureFolder(aside))
                throw db::Aborted();
            // The time down to the millisecond is appended, so leftovers with the same stored name
            // do not collide.
            fileStep(files_.rename(
                target.path,
                aside + u'/' + QFileInfo(target.path).fileName() + u'.' +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"))));
        }
        // Before the commit, because a rename can be taken back while a commit cannot. In the
        // other order a failure in between would leave an entry without its file.
        fileStep(files_.rename(copied, target.path));
        placed = true;
        tx.commit();
        // Set only after the commit, so a number other than -1 stands for a recorded entry.
        letzteAblageId_ = id;
    } catch (const std::exception& ex) {
        // Either table may have stopped in the middle of a new record, depending on which step
        // failed.
        if (a.state() != db::State::Browse)
            a.cancel();
        if (link_->state() != db::State::Browse)
            link_->cancel();
        // Nothing recorded: no stored file either, and the source stays.
        if (placed)
            files_.rename(target.path, copied);
        // Holds the copy in both cases: it was never moved, or it has just been moved back.
        files_.remove(copied);
        // Reloads both tables, so that they no longer show rows of the failed attempt.
        a.refresh();
        link_->refresh();
        // Aborted is left out, being thrown for a refusal; other errors are reported with the
        // record's key values and the entry's name.
        if (!dynamic_cast<const db::Aborted*>(&ex))
            core::ReportError(QStringLiteral("DateiAblage.QuickLink"),
                              QStringLiteral("%1-%2-%3-%4-%5-%6")
                                      .arg(kontext_.link.mandantId)
                                      .arg(kontext_.link.kind)
                                      .arg(kontext_.link.linkId)
                                      .arg(kontext_.link.linkIda)
                                      .arg(kontext_.link.linkGruppeId)
                                      .arg(kontext_.link.linkBarcode) +
                                  u'/' + e.DateiName,
                              QString::fromUtf8(ex.what()));
        return false;
    }
    a.refresh();
    // Puts the archive table back on the new entry after the refresh.
    a.findKey({letzteAblageId_});
    link_->refresh();
    // A move takes the sources away only once the entry holds their copies.
    if (!copy)
        for (const QString& source : paths)
            if (!files_.remove(source))
                core::ReportError(QStringLiteral("DateiAblage.Verschieben"), source,
                                  files_.lastError());
    // Also true when a source could not be removed: that is reported, but the entry and its copy
    // stand.
    return true;
}

}  // namespace vx::calendar
