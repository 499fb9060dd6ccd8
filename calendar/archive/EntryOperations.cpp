/*
 * Works on the entry under the ablage_ cursor and on the link rows that tie entries to records.
 * Link changes first read the affected rows into a vector through linksOf and then write inside
 * one transaction, so no range is walked while its rows change. A storage change copies the file,
 * saves the row and removes the old file, in that order, so the row keeps naming a file that is
 * there. Failed writes go through cancelEdits and are reported, and the caller gets false or -1.
 * Taking entries over to another record needs gemerkt_ filled beforehand by EintragMerken or
 * AlleEintraegeMerken.
 */
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/os/FileOps.h"
#include "platform/ui/DialogService.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <algorithm>
#include <vector>

namespace vx::calendar {

namespace {

// NULL reads as 0, so a caller that must tell the two apart has to ask isNull itself, as
// currentEntry does for DateiKlasse.
int num(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0 : f.asInteger();
}

QString txt(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// The values go in by position and must follow the member order of RecordContext; the column
// LinkTable becomes kind.
core::RecordContext linkOfRow(db::Table& t) {
    return {num(t, "MandantID"), num(t, "LinkTable"),    num(t, "LinkID"),
            txt(t, "LinkIDa"),   num(t, "LinkGruppeID"), num(t, "LinkBarcode")};
}

// All six parts must match. Only the text key ignores case, so "ab12" and "AB12" name the same
// record, in line with how linksOf finds rows.
bool sameLink(const core::RecordContext& a, const core::RecordContext& b) {
    return a.mandantId == b.mandantId && a.kind == b.kind && a.linkId == b.linkId &&
           a.linkIda.compare(b.linkIda, Qt::CaseInsensitive) == 0 &&
           a.linkGruppeId == b.linkGruppeId && a.linkBarcode == b.linkBarcode;
}

// One link row as read, to be written again under another record.
struct LinkRow {
    // Number of the archive entry, not of the link row: an entry linked to three records has three
    // rows with the same id.
    int id = 0;
    core::RecordContext link;
    int position = 0;
    int anzeige = 0;
};

// The links of `link`, read before anything changes them. The text key is compared without
// regard to case, as the records' keys are.
std::vector<LinkRow> linksOf(db::Table& t, const core::RecordContext& link) {
    // The rows are copied out because rewriting a link field moves a row within LinkIdx, which
    // would upset a walk over the live range.
    std::vector<LinkRow> rows;
    const QVariantList key{link.mandantId, link.kind,         link.linkId,
                           link.linkIda,   link.linkGruppeId, link.linkBarcode};
    // The key list follows the field order of LinkIdx, and giving it as both lower and upper bound
    // narrows the range to one record. The table stays on LinkIdx afterwards; a caller that needs
    // another index sets it, as documentLinks does.
    t.setIndexName(QStringLiteral("LinkIdx"));
    t.setRange(key, key);
    for (t.first(); !t.eof(); t.next())
        rows.push_back({num(t, "ID"), linkOfRow(t), num(t, "Position"), num(t, "Anzeige")});
    t.cancelRange();
    return rows;
}

// The key is the entry number plus all six link parts, looked up in the default index, so it hits
// one single row. The context must hold the values as they were read; once the row is rewritten
// the old key no longer finds it.
bool findRow(db::Table& t, int id, const core::RecordContext& c) {
    t.setIndexName({});
    return t.findKey({id, c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode});
}

// Opens no transaction, so the caller must have one running and commit it. The audit flag is false
// for a new row, where SaveEntry passes true for a changed one.
void appendRow(db::Table& t, const LinkRow& r) {
    t.append();
    t.fieldByName(QStringLiteral("ID")).setValue(r.id);
    WriteLinkFields(t, r.link);
    t.fieldByName(QStringLiteral("Position")).setValue(r.position);
    t.fieldByName(QStringLiteral("Anzeige")).setValue(r.anzeige);
    core::SetAuditFields(t, false);
    t.post();
}

// Called from catch blocks, where the transaction object of the try block is already destroyed, so
// the refresh reads what the database kept. A pending edit or append is dropped first; in browse
// or inactive state there is nothing to cancel.
void cancelEdits(db::Table& t) {
    if (t.state() != db::State::Browse && t.state() != db::State::Inactive)
        t.cancel();
    t.refresh();
}

}  // namespace

// Gives null while the tables are not open, so the result has to be tested before use.
std::unique_ptr<db::Table> TDatenModulFileLink::cursorOn(const QString& table) {
    return open_ ? cursor(table) : nullptr;
}

// On success the ablage_ cursor stands on the entry, and that is what OpenEntry, SaveEntry and
// DeleteEntry then act on.
bool TDatenModulFileLink::locateEntry(int id) {
    return open_ && ablage_->locate(QStringLiteral("ID"), {id});
}

bool TDatenModulFileLink::ExploreFolder(const QString& folder) {
    return files_.explore(folder);
}

// Opens the entry under the cursor. A folder goes to the file explorer, a file to the program its
// group names, or to the system's choice when the group names none.
bool TDatenModulFileLink::OpenEntry() {
    db::Table& a = *ablage_;
    if (!open_ || a.isEmpty())
        return false;
    const QString path = storedPathOf(a);
    if (!QFileInfo::exists(path))
        return false;
    if (num(a, "Verzeichnis") == 1)
        return files_.explore(path);
    const QString gruppe = txt(a, "GruppeIDa");
    const QVariantList parameter =
        gruppe.isEmpty()
            ? QVariantList{}
            : gruppen_->lookup(QStringLiteral("IDa"), {gruppe}, QStringLiteral("Parameter"));
    // Parameter has the form "program ## arguments". With "viewer.exe ## -r -n" the marker is at
    // 11, the program is "viewer.exe" and it is started with the path, "-r" and "-n". An empty or
    // unknown group gives an empty text, and so no marker.
    const QString opener = parameter.isEmpty() ? QString() : parameter.first().toString();
    const qsizetype at = opener.indexOf(QLatin1String("##"));
    if (at < 0)
        return files_.open(path);
    // The group's program gets the file first, then its own arguments; no shell is involved.
    const QString program = opener.left(at).trimmed();
    return files_.start(program,
                        QStringList{path} + QProcess::splitCommand(opener.mid(at + 2).trimmed()));
}

// With no field callback, saveEntry writes only the Ablage column, and it returns true at once
// when the entry is already stored there.
bool TDatenModulFileLink::MoveEntryStorage(int ablage) {
    return saveEntry(ablage, {});
}

// Takes a copy of the row under the cursor that can be changed and handed back to SaveEntry; the
// table itself is not put into edit.
NeuerEintrag TDatenModulFileLink::currentEntry() {
    db::Table& a = *ablage_;
    NeuerEintrag e;
    e.DateiName = txt(a, "DateiName");
    e.DateiErweiterung = txt(a, "DateiErweiterung");
    e.Beschreibung = txt(a, "Beschreibung");
    e.Verzeichnis = num(a, "Verzeichnis");
    e.Ablage = num(a, "Ablage");
    e.Datum = a.fieldByName(QStringLiteral("Datum")).asDate();
    e.AblaufDatum = a.fieldByName(QStringLiteral("AblaufDatum")).asDate();
    e.GruppeIDa = txt(a, "GruppeIDa");
    e.BildAnzeige = num(a, "BildAnzeige");
    e.BildWerbung = num(a, "BildWerbung");
    e.BildWebShop = num(a, "BildWebShop");
    // An unset class becomes 99, which keeps it apart from a stored 0; num alone would turn both
    // into 0.
    e.DateiKlasse =
        a.fieldByName(QStringLiteral("DateiKlasse")).isNull() ? 99 : num(a, "DateiKlasse");
    return e;
}

// Writes to the row under the cursor. DateiErweiterung and Verzeichnis of e are not taken over:
// both go into storedPath, so changing them in the row would make it point to a file that is not
// there.
bool TDatenModulFileLink::SaveEntry(const NeuerEintrag& e) {
    if (!open_ || ablage_->isEmpty())
        return false;
    return saveEntry(e.Ablage, [&e](db::Table& a) {
        a.fieldByName(QStringLiteral("DateiName")).setValue(e.DateiName);
        a.fieldByName(QStringLiteral("Beschreibung")).setValue(e.Beschreibung);
        // An invalid Datum leaves the stored date alone, whereas an invalid AblaufDatum further
        // down clears its field, so an expiry can be removed.
        if (e.Datum.isValid())
            a.fieldByName(QStringLiteral("Datum")).setValue(e.Datum);
        // No group is stored as NULL, not as an empty text.
        db::Field& gruppe = a.fieldByName(QStringLiteral("GruppeIDa"));
        if (e.GruppeIDa.isEmpty())
            gruppe.clear();
        else
            gruppe.setValue(e.GruppeIDa);
        a.fieldByName(QStringLiteral("BildAnzeige")).setValue(e.BildAnzeige);
        a.fieldByName(QStringLiteral("BildWerbung")).setValue(e.BildWerbung);
        a.fieldByName(QStringLiteral("BildWebShop")).setValue(e.BildWebShop);
        a.fieldByName(QStringLiteral("DateiKlasse")).setValue(e.DateiKlasse);
        db::Field& ablauf = a.fieldByName(QStringLiteral("AblaufDatum"));
        if (e.AblaufDatum.isValid())
            ablauf.setValue(e.AblaufDatum);
        else
            ablauf.clear();
        core::SetAuditFields(a, true);
    });
}

// Common path of MoveEntryStorage and SaveEntry. The fields callback runs inside the same edit and
// transaction as the change of storage, so the row takes both or neither.
bool TDatenModulFileLink::saveEntry(int ablage, const std::function<void(db::Table&)>& fields) {
    db::Table& a = *ablage_;
    const int alt = num(a, "Ablage");
    if (alt == ablage && !fields)
        return true;
    // Both places must be reachable only when the storage changes; editing texts works even while
    // the folder is offline.
    if (alt != ablage && (!flags_.verfuegbar(alt) || !flags_.verfuegbar(ablage))) {
        ui::showError(
            QStringLiteral("Mindestens eines der benötigten Verzeichnisse für die "
                           "Ablage steht nicht zur Verfügung!"));
        return false;
    }
    const int id = num(a, "ID");
    const bool folder = num(a, "Verzeichnis") == 1;
    const QString ext = txt(a, "DateiErweiterung");
    // Both paths differ only in the storage: number, folder flag and extension come from the row
    // as it is before the edit.
    const StoredPath from = storedPath(ini_, alt, id, folder, ext);
    const StoredPath to = storedPath(ini_, ablage, id, folder, ext);
    // Lets exceptions through, because the two callers below clean up differently: one has only
    // the row to reset, the other also has a copied file to remove.
    const auto saveKind = [&] {
        db::Transaction tx(*dm_.database());
        a.edit();
        a.fieldByName(QStringLiteral("Ablage")).setValue(ablage);
        if (fields)
            fields(a);
        a.post();
        tx.commit();
    };
    // Roots that are one folder need no file step.
    if (from.path == to.path) {
        try {
            saveKind();
            return true;
        } catch (const std::exception& ex) {
            cancelEdits(a);
            core::ReportError(QStringLiteral("DateiAblage.Ablage"), from.path,
                              QString::fromUtf8(ex.what()));
            return false;
        }
    }
    if (!pathAllowed(from) || !pathAllowed(to) || !EnsureFolder(to.subfolder))
        return false;
    // A copy a stopped move left at the new place belongs to no entry: it goes aside, so that
    // the entry can move there at all.
    QFileInfo stray(to.path);
    // QFileInfo remembers earlier answers; without this the test could miss what is on the disk
    // now. The isSymLink test is needed as well, since exists() follows a link and answers false
    // when its target is gone.
    stray.setCaching(false);
    if ((stray.exists() || stray.isSymLink()) && !putAside(to.path, to.root))
        return false;
    // The copy comes before the row is saved. If it fails, row and old file are both untouched and
    // nothing has to be undone.
    if (!files_.copy(from.path, to.path)) {
        core::ReportError(QStringLiteral("DateiAblage.Ablage"), from.path, files_.lastError());
        return false;
    }
    try {
        saveKind();
    } catch (const std::exception& ex) {
        // The row still names the old place, whose file was not touched, so dropping the edit and
        // removing the new copy restores the former state. The cursor is put back on the entry
        // because the refresh may have moved it.
        cancelEdits(a);
        a.findKey({id});
        files_.remove(to.path);
        core::ReportError(QStringLiteral("DateiAblage.Ablage"), from.path,
                          QString::fromUtf8(ex.what()));
        return false;
    }
    // The entry names the new copy; the old one is left over when this fails.
    if (!files_.remove(from.path))
        core::ReportError(QStringLiteral("DateiAblage.Ablage"), from.path, files_.lastError(),
                          true);
    return true;
}

// Hands all links of one record to another, for instance when its key changes. Either every row is
// moved or, on an exception, the commit is not reached.
bool TDatenModulFileLink::MoveLinks(const core::RecordContext& from,
                                    const core::RecordContext& to) {
    if (!open_)
        return false;
    // The same record (a key changed only in case): its links stay as they are.
    if (sameLink(from, to))
        return true;
    db::Table& t = *link_;
    const std::vector<LinkRow> rows = linksOf(t, from);
    try {
        db::Transaction tx(*dm_.database());
        for (const LinkRow& r : rows) {
            // A row that someone else removed since linksOf read it is passed over.
            if (!findRow(t, r.id, r.link))
                continue;
            // If the target already has this entry, the old row is deleted instead of rewritten,
            // since a rewrite would give the target the same link twice.
            if (linked(r.id, to)) {
                t.deleteRecord();
                continue;
            }
            t.edit();
            WriteLinkFields(t, to);
            t.post();
        }
        tx.commit();
    } catch (const std::exception& ex) {
        cancelEdits(t);
        core::ReportError(QStringLiteral("DateiAblage.MoveLinks"), {},
                          QString::fromUtf8(ex.what()));
        return false;
    }
    t.refresh();
    return true;
}

// Turns the links of a service into links of the document that bills it. A row with kind 31,
// linkId -1 and barcode 7, billed as position 12 of document 500, gives a new row with kind 30,
// linkId 500, barcode -1, and is itself rewritten to kind 31, linkId 500, barcode 12. The service
// key therefore has no links left afterwards.
bool TDatenModulFileLink::CopyPositionLinks(int positionKey, int newDocument, int newPositionKey) {
    if (!open_)
        return false;
    const core::RecordContext service{dm_.Mandant.ID, 31, -1, QStringLiteral("X"), 4, positionKey};
    db::Table& t = *link_;
    const std::vector<LinkRow> rows = linksOf(t, service);
    try {
        db::Transaction tx(*dm_.database());
        for (const LinkRow& r : rows) {
            LinkRow beleg = r;
            beleg.link.kind = 30;
            beleg.link.linkId = newDocument;
            beleg.link.linkBarcode = -1;
            // Two services of one entry billed together give the document one link.
            if (!linked(r.id, beleg.link))
                appendRow(t, beleg);
            // Starts again from r, not from beleg, so that kind 31 is kept. The row is looked up
            // only now because an append before it leaves the cursor elsewhere.
            LinkRow position = r;
            position.link.linkId = newDocument;
            position.link.linkBarcode = newPositionKey;
            if (!findRow(t, r.id, r.link))
                continue;
            t.edit();
            WriteLinkFields(t, position.link);
            t.post();
        }
        tx.commit();
    } catch (const std::exception& ex) {
        cancelEdits(t);
        core::ReportError(QStringLiteral("DateiAblage.CopyPositionLinks"), {},
                          QString::fromUtf8(ex.what()));
        return false;
    }
    t.refresh();
    return true;
}

// Reads through linkCheck_, so the place and range of link_ stay as they are. With positionen it
// asks for kind 31 and barcode 0, otherwise for kind 30 and barcode -1; the match is exact, so
// rows with other barcodes are not returned.
std::vector<TDatenModulFileLink::DocumentLink> TDatenModulFileLink::documentLinks(int gruppe,
                                                                                  int id,
                                                                                  bool positionen) {
    std::vector<DocumentLink> result;
    if (!open_)
        return result;
    const core::RecordContext beleg{dm_.Mandant.ID, positionen ? 31 : 30, id, QStringLiteral("X"),
                                    gruppe,         positionen ? 0 : -1};
    for (const LinkRow& r : linksOf(*linkCheck_, beleg))
        result.push_back({r.id, r.position, r.anzeige});
    // linksOf has left the cursor on LinkIdx; its usual index is put back for the next check.
    linkCheck_->setIndexName(QStringLiteral("MasterIdx"));
    return result;
}

// May be called again for the same link: one that is already there counts as success and is not
// written twice. Position and display value come over from the link documentLinks returned.
bool TDatenModulFileLink::linkDocument(int gruppe, int id, const DocumentLink& link) {
    if (!open_)
        return false;
    const core::RecordContext beleg{dm_.Mandant.ID, 30, id, QStringLiteral("X"), gruppe, -1};
    if (linked(link.id, beleg))
        return true;
    db::Table& t = *link_;
    try {
        db::Transaction tx(*dm_.database());
        appendRow(t, {link.id, beleg, link.position, link.anzeige});
        tx.commit();
    } catch (const std::exception& ex) {
        cancelEdits(t);
        core::ReportError(QStringLiteral("DateiAblage.Link"), {}, QString::fromUtf8(ex.what()));
        return false;
    }
    return true;
}

std::vector<core::RecordContext> TDatenModulFileLink::EntryLinks(int id) {
    std::vector<core::RecordContext> found;
    if (!open_)
        return found;
    db::Table& t = *linkCheck_;
    t.setIndexName({});
    // The range gives only the entry number, the leading part of the default index, so it covers
    // the entry's links to all records.
    t.setRange({id}, {id});
    for (t.first(); !t.eof(); t.next())
        found.push_back(linkOfRow(t));
    t.cancelRange();
    t.setIndexName(QStringLiteral("MasterIdx"));
    return found;
}

// Moves the ablage_ cursor to the entry. A positive GemerkterEintrag stands for a single entry, so
// the link part stays empty.
bool TDatenModulFileLink::EintragMerken(int id, int anzeige) {
    if (!locateEntry(id))
        return false;
    db::Table& a = *ablage_;
    QString name = txt(a, "DateiName");
    const QString ext = txt(a, "DateiErweiterung");
    if (num(a, "Verzeichnis") != 1 && !ext.isEmpty())
        name += u'.' + ext;
    // Text shown in the hint: description "Plan", name "haus" and extension "pdf" give "Plan
    // (haus.pdf)"; a folder is shown without extension.
    gemerkt_ = {id, txt(a, "Beschreibung") + QStringLiteral(" (") + name + u')', {}, anzeige};
    return true;
}

// Keeps the record and the negated number of its links, so three links give -3. Without links the
// value is 0, which GemerkteUebernehmen takes as nothing remembered. The rows themselves are read
// again on takeover, so links added in the meantime come along.
void TDatenModulFileLink::AlleEintraegeMerken(const QString& headline) {
    const int n = open_ ? int(linksOf(*link_, kontext_.link).size()) : 0;
    gemerkt_ = {-n, headline.trimmed(), kontext_.link, 0};
}

QString TDatenModulFileLink::UebernahmeCaption() const {
    return gemerkt_.GemerkterEintrag < 0 ? QStringLiteral("Einträge übernehmen")
                                         : QStringLiteral("Eintrag übernehmen");
}

QString TDatenModulFileLink::UebernahmeHint() const {
    const QString text = u'"' + gemerkt_.GemerkterEintragText + u'"';
    // The sign picks the wording and is turned back for display: -3 gives "Alle 3 Einträge von
    // ...".
    if (gemerkt_.GemerkterEintrag < 0)
        return QStringLiteral("Alle ") + QString::number(-gemerkt_.GemerkterEintrag) +
               QStringLiteral(" Einträge von ") + text + QStringLiteral(" übernehmen");
    return QStringLiteral("Eintrag ") + text + QStringLiteral(" übernehmen");
}

// Returns the number of links added, which may be 0, or -1 when nothing is remembered or the
// takeover fails. gemerkt_ is not cleared, so the same entries can be taken over into further
// records.
int TDatenModulFileLink::GemerkteUebernehmen() {
    if (!open_ || gemerkt_.GemerkterEintrag == 0)
        return -1;
    const core::RecordContext& to = kontext_.link;
    std::vector<LinkRow> rows;
    if (gemerkt_.GemerkterEintrag > 0) {
        const int id = gemerkt_.GemerkterEintrag;
        if (linked(id, to)) {
            ui::showError(
                QStringLiteral("Das gemerkte Element ist bereits mit diesem Datensatz verknüpft!"));
            return -1;
        }
        // Makes sure the remembered entry still exists before a link to it is written.
        if (!locateEntry(id))
            return -1;
        // A single entry gets its own number as position, as in RelinkIfOrphan; rows taken from a
        // record keep the position they had there.
        rows.push_back({id, to, id, gemerkt_.anzeige});
    } else {
        for (LinkRow r : linksOf(*link_, gemerkt_.GemerkteEintraegeLink)) {
            r.link = to;
            rows.push_back(r);
        }
    }
    db::Table& t = *link_;
    int neu = 0, vorhanden = 0;
    // Numbers linked in this run; they catch a repeated entry and later serve the web-shop check.
    std::vector<int> newIds;
    try {
        db::Transaction tx(*dm_.database());
        for (const LinkRow& r : rows) {
            // A record that has the entry already keeps its link; it is counted, not failed.
            if (linked(r.id, to) || std::find(newIds.begin(), newIds.end(), r.id) != newIds.end()) {
                ++vorhanden;
                continue;
            }
            appendRow(t, r);
            newIds.push_back(r.id);
            ++neu;
        }
        tx.commit();
    } catch (const std::exception& ex) {
        cancelEdits(t);
        core::ReportError(QStringLiteral("DateiAblage.Uebernehmen"), {},
                          QString::fromUtf8(ex.what()));
        return -1;
    }
    t.refresh();
    // A web-shop picture taken over into an article puts the article on shop update.
    if (to.kind == 20) {
        // Only newly linked entries count, and one with BildWebShop 1 is enough: the update is set
        // per article, so the loop stops there.
        for (const int id : newIds) {
            const QVariantList shop =
                ablage_->lookup(QStringLiteral("ID"), {id}, QStringLiteral("BildWebShop"));
            if (!shop.isEmpty() && shop.first().toInt() == 1) {
                core::SetArtikelShopUpdate(to.linkIda, 0);
                break;
            }
        }
    }
    if (vorhanden > 0) {
        // The message appears only if something was skipped; the German locale groups the digits,
        // so 1234 shows as "1.234".
        const QLocale de(QLocale::German);
        ui::showInformation(de.toString(neu) + QStringLiteral(" Einträge übernommen,\n") +
                            de.toString(vorhanden) +
                            QStringLiteral(" Einträge bereits vorhanden!"));
    }
    return neu;
}

}  // namespace vx::calendar
