/*
 * Takes entries out of the archive tables together with their files, and lists expired or orphaned
 * ones. DeleteEntry and ArchiveEntry act on the entry under the ablage_ cursor and share
 * deleteRows, which runs inside their transaction. Both do the file steps that can be taken back
 * before the commit and give up the old file only after it, so a failed transaction can be undone
 * on disk. DeleteExpired and RelinkIfOrphan place the cursor themselves through locateEntry.
 */
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/os/FileOps.h"
#include "platform/os/LoginName.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace vx::calendar {

namespace {

// A column the table does not have reads as 0, just as NULL does.
int entryNumber(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return !f || f->isNull() ? 0 : f->asInteger();
}

QString entryText(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return f ? f->asString() : QString();
}

// A missing or NULL date becomes an invalid QDate, which dateText prints as empty and
// AbgelaufeneEintraege passes over.
QDate entryDate(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return !f || f->isNull() ? QDate() : f->asDate();
}

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Also true for a link whose target is gone: exists() follows links and would answer false,
// although the name is taken. Caching is off so that each call asks the disk.
bool present(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    return info.exists() || info.isSymLink();
}

// A pending edit has to be dropped before the refresh; both tables go through here after a failed
// deletion, as either may have been the one that threw.
void undoEdits(db::Table& t) {
    if (t.state() != db::State::Browse && t.state() != db::State::Inactive)
        t.cancel();
    t.refresh();
}

}  // namespace

// Counts on a cursor of its own, so link_ keeps its range and row. It also gives 0 while the
// tables are closed, so a caller that acts on 0 checks open_ first, as RelinkIfOrphan does.
int TDatenModulFileLink::LinkCount(int id) {
    if (!open_)
        return 0;
    const std::unique_ptr<db::Table> t = cursor(QStringLiteral("DateiLink"));
    t->setRange({id}, {id});
    int n = 0;
    for (t->first(); !t->eof(); t->next())
        ++n;
    return n;
}

// Removes all links of the entry, then the entry itself. It starts no transaction; the caller must
// hold one and commit it.
void TDatenModulFileLink::deleteRows(int id) {
    db::Table& l = *link_;
    l.setIndexName({});
    l.setRange({id}, {id});
    l.first();
    // There is no next() here: deleteRecord leaves the cursor on the following row, and a next()
    // would skip every second link.
    while (!l.eof())
        l.deleteRecord();
    l.cancelRange();
    // If the entry row is gone, the exception keeps the caller from its commit, so the link
    // deletions above do not stand either. Callers recognise db::Aborted and report nothing.
    if (!ablage_->locate(QStringLiteral("ID"), {id}))
        throw db::Aborted();
    ablage_->deleteRecord();
}

// missingOk is asked with the path when the file is not there; without a callback, or when it
// answers false, the entry is kept.
bool TDatenModulFileLink::DeleteEntry(const std::function<bool(const QString& path)>& missingOk) {
    db::Table& a = *ablage_;
    if (!open_ || a.isEmpty())
        return false;
    // Number, shop flag and path are read now, because the row they come from is gone after
    // deleteRows.
    const int id = entryNumber(a, "ID");
    const bool webShop = entryNumber(a, "BildWebShop") == 1;
    const StoredPath p =
        storedPath(ini_, entryNumber(a, "Ablage"), id, entryNumber(a, "Verzeichnis") == 1,
                   entryText(a, "DateiErweiterung"));
    if (!pathAllowed(p))
        return false;
    // The file is parked under a name that tells its entry until the rows are gone, so that a
    // run stopped in between is finished or undone at the next start (RecoverDeletions).
    QString parked;
    // For a missing file parked stays empty, and the later steps take that as no file to bring
    // back or to send to the trash.
    if (!present(p.path)) {
        if (!missingOk || !missingOk(p.path))
            return false;
    } else {
        parked = parkedPath(p);
        if (!EnsureFolder(QFileInfo(parked).path()))
            return false;
        // Something left under the parking name is moved aside first, so that the rename neither
        // fails on it nor replaces it.
        if (present(parked) && !putAside(parked, p.root))
            return false;
        if (!files_.rename(p.path, parked)) {
            core::ReportError(QStringLiteral("DateiAblage.Loeschen"), p.path, files_.lastError());
            return false;
        }
    }
    // The articles are told while the links still name them (the shop asks again anyway).
    if (webShop)
        NotifyShopPictures(id);
    try {
        db::Transaction tx(*dm_.database());
        deleteRows(id);
        tx.commit();
    } catch (const std::exception& ex) {
        // Both tables are reset before the file is renamed back; the cursor returns to the entry
        // last, since the refresh may have moved it.
        undoEdits(*link_);
        undoEdits(a);
        // The entry stays, so its file comes back to its place.
        if (!parked.isEmpty() && !files_.rename(parked, p.path))
            core::ReportError(QStringLiteral("DateiAblage.Loeschen"), parked, files_.lastError(),
                              true);
        a.locate(QStringLiteral("ID"), {id});
        if (!dynamic_cast<const db::Aborted*>(&ex))
            core::ReportError(QStringLiteral("DateiAblage.Loeschen"), p.path,
                              QString::fromUtf8(ex.what()));
        return false;
    }
    link_->refresh();
    a.refresh();
    // The entry is gone: its file goes on to the trash; left parked, the next start sends it.
    if (!parked.isEmpty() && !files_.trash(parked, p.root + QStringLiteral(".papierkorb")))
        core::ReportError(QStringLiteral("DateiAblage.Loeschen"), parked, files_.lastError(), true);
    return true;
}

// Describes the entry under the cursor, one list item per line of the side text; ArchiveEntry
// joins them and writes the file. The caller passes user and login in, so the text depends only on
// the row, the arguments and today's date.
QStringList TDatenModulFileLink::ArchivText(const QString& linkText, int benutzer,
                                            const QString& benutzerName, const QString& login) {
    db::Table& a = *ablage_;
    QStringList lines;
    const QString name = entryText(a, "DateiName");
    const QString ext = entryText(a, "DateiErweiterung");
    // Name "plan" with extension "pdf" gives "plan.pdf"; an entry without a name is shown as
    // "<Verzeichnis>".
    lines << (name.isEmpty() ? QStringLiteral("<Verzeichnis>")
                             : name + (ext.isEmpty() ? QString() : u'.' + ext));
    lines << linkText;
    lines << QStringLiteral("ID: ") + QString::number(entryNumber(a, "ID"));
    lines << QStringLiteral("Datum: ") + dateText(entryDate(a, "Datum"));
    lines << entryText(a, "Beschreibung");
    const QString notizen = entryText(a, "Notizen");
    // Notes are split at their line breaks, so that the join in ArchiveEntry ends every line the
    // same way.
    if (!notizen.isEmpty())
        lines << notizen.split(u'\n');
    const QString gruppe = entryText(a, "GruppeIDa");
    if (!gruppe.isEmpty())
        lines << QStringLiteral("Gruppe: ") + gruppe;
    lines << QStringLiteral("erfasst: ") + dateText(entryDate(a, "ErfasstDatum")) +
                 QStringLiteral(", ") + entryText(a, "ErfasstBenutzerID") + QStringLiteral(" - ") +
                 entryText(a, "ErfasstBenutzerName");
    // Left out for an entry that has no changing user recorded.
    if (!entryText(a, "GeaendertBenutzerID").isEmpty())
        lines << QStringLiteral("geändert: ") + dateText(entryDate(a, "GeaendertDatum")) +
                     QStringLiteral(", ") + entryText(a, "GeaendertBenutzerID") +
                     QStringLiteral(" - ") + entryText(a, "GeaendertBenutzerName");
    // The name is optional: user 7 without a name and login "abc" ends the line with "7 (abc)".
    lines << QStringLiteral("archiviert: ") + dateText(QDate::currentDate()) +
                 QStringLiteral(", ") + QString::number(benutzer) +
                 (benutzerName.isEmpty() ? QString() : QStringLiteral(" - ") + benutzerName) +
                 QStringLiteral(" (") + login + u')';
    return lines;
}

// Moves the entry under the cursor out of the tables and into the archive folder, where the side
// text takes the place of its rows. linkText is the caller's wording for the record the entry
// belonged to.
bool TDatenModulFileLink::ArchiveEntry(const QString& linkText) {
    db::Table& a = *ablage_;
    if (!open_ || a.isEmpty())
        return false;
    if (!flags_.ArchivOK || GetAblageRoot(ini_, Archiv).isEmpty()) {
        ui::showError(
            QStringLiteral("Archivieren aus der Datei-Ablage nicht möglich, da Sie kein "
                           "Archiv-Verzeichnis definiert haben!"));
        return false;
    }
    const int id = entryNumber(a, "ID");
    const bool folder = entryNumber(a, "Verzeichnis") == 1;
    const QString ext = entryText(a, "DateiErweiterung");
    const StoredPath from = storedPath(ini_, entryNumber(a, "Ablage"), id, folder, ext);
    const StoredPath to = storedPath(ini_, Archiv, id, folder, ext);
    // cleanPath evens out spellings such as "/a//b/" and "/a/b". When both roots are the same
    // folder the copy would land on its own source, so nothing is done.
    if (QDir::cleanPath(from.root) == QDir::cleanPath(to.root))
        return false;
    if (!pathAllowed(from) || !pathAllowed(to) || !EnsureFolder(to.subfolder))
        return false;
    // The side text is there before the file arrives, so that an archived file is never
    // without its description; a text file of the same name gets the other extension.
    const QString base = to.subfolder + u'/' + GetFileBaseName(id);
    // A text file is itself stored with the extension "txt", so its side text takes ".tx2", as it
    // does when a ".txt" already lies there. A folder has no extension to clash with, so only the
    // second test matters for it.
    const bool txtTaken =
        (!folder && ext.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) ||
        present(base + QStringLiteral(".txt"));
    const QString side = base + (txtTaken ? QStringLiteral(".tx2") : QStringLiteral(".txt"));
    const QStringList lines =
        ArchivText(linkText, core::toolsGlobals().CurrentUserID,
                   dm_.MitarbeiterText(core::toolsGlobals().CurrentUserID), os::loginName());
    if (!files_.writeNew(side,
                         (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8())) {
        ui::showError(QStringLiteral("Datei konnte nicht angelegt werden!\n") + side);
        return false;
    }
    // If the copy fails, the side text just written is taken away again, so it does not describe a
    // file that never came.
    if (!files_.copy(from.path, to.path)) {
        core::ReportError(QStringLiteral("DateiAblage.Archivieren"), from.path, files_.lastError());
        files_.remove(side);
        return false;
    }
    try {
        db::Transaction tx(*dm_.database());
        deleteRows(id);
        tx.commit();
    } catch (const std::exception& ex) {
        // The source file has not been touched yet, so resetting the tables and removing the copy
        // and its side text is enough to undo the step.
        undoEdits(*link_);
        undoEdits(a);
        a.locate(QStringLiteral("ID"), {id});
        files_.remove(to.path);
        files_.remove(side);
        if (!dynamic_cast<const db::Aborted*>(&ex))
            core::ReportError(QStringLiteral("DateiAblage.Archivieren"), from.path,
                              QString::fromUtf8(ex.what()));
        return false;
    }
    link_->refresh();
    a.refresh();
    // The archive holds the file; the old one is left over when this fails.
    if (!files_.remove(from.path))
        core::ReportError(QStringLiteral("DateiAblage.Archivieren"), from.path, files_.lastError(),
                          true);
    return true;
}

// Gives the numbers of all entries whose expiry date is on or before bis; the day itself is
// included. An invalid bis gives an empty list.
std::vector<int> TDatenModulFileLink::AbgelaufeneEintraege(const QDate& bis) {
    std::vector<int> ids;
    if (!open_ || !bis.isValid())
        return ids;
    const std::unique_ptr<db::Table> t =
        cursor(QStringLiteral("DateiAblage"), QStringLiteral("AblaufIdx"));
    // AblaufIdx sorts by expiry date, so the first later date ends the walk. Rows without a date
    // are skipped, not taken as the end.
    for (t->first(); !t->eof(); t->next()) {
        const QDate d = entryDate(*t, "AblaufDatum");
        if (!d.isValid())
            continue;
        if (d > bis)
            break;
        ids.push_back(entryNumber(*t, "ID"));
    }
    return ids;
}

std::vector<int> TDatenModulFileLink::alleEintraege() {
    std::vector<int> ids;
    if (!open_)
        return ids;
    // A separate cursor leaves ablage_ on its row while the whole table is read.
    const std::unique_ptr<db::Table> t = cursor(QStringLiteral("DateiAblage"));
    for (t->first(); !t->eof(); t->next())
        ids.push_back(entryNumber(*t, "ID"));
    return ids;
}

// The numbers are collected before the first deletion, because deleting changes the table being
// read. A missing file does not stop the deletion here; entries that cannot be found or deleted
// are left and not counted.
int TDatenModulFileLink::DeleteExpired(const QDate& bis) {
    int deleted = 0;
    for (const int id : AbgelaufeneEintraege(bis))
        if (locateEntry(id) && DeleteEntry([](const QString&) { return true; }))
            ++deleted;
    return deleted;
}

// Returns 1 when a link was written, 0 when there was nothing to do and -1 when writing failed.
// The entry row carries the link fields of a record itself, and the new link is built from those.
int TDatenModulFileLink::RelinkIfOrphan(int id) {
    if (!open_ || LinkCount(id) > 0 || !locateEntry(id))
        return 0;
    db::Table& a = *ablage_;
    const core::RecordContext home{entryNumber(a, "MandantID"),    entryNumber(a, "LinkTable"),
                                   entryNumber(a, "LinkID"),       entryText(a, "LinkIDa"),
                                   entryNumber(a, "LinkGruppeID"), entryNumber(a, "LinkBarcode")};
    db::Table& l = *link_;
    try {
        db::Transaction tx(*dm_.database());
        l.append();
        l.fieldByName(QStringLiteral("ID")).setValue(id);
        WriteLinkFields(l, home);
        // The entry number doubles as position: entry 42 gets position 42.
        l.fieldByName(QStringLiteral("Position")).setValue(id);
        l.fieldByName(QStringLiteral("Anzeige")).setValue(entryNumber(a, "BildAnzeige"));
        core::SetAuditFields(l, false);
        l.post();
        tx.commit();
    } catch (const std::exception& ex) {
        undoEdits(l);
        core::ReportError(QStringLiteral("DateiAblage.DeadLinkErneuern"), QString(),
                          QString::fromUtf8(ex.what()));
        return -1;
    }
    return 1;
}

}  // namespace vx::calendar
