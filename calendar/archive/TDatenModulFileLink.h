#pragma once

#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/AblageVerzeichnisse.h"
#include "calendar/archive/QuickListen.h"
#include "core/protocol/FieldProtocol.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::os {
class FileOps;
}

namespace vx::calendar {

class RecordLinks;

// The built-in group of the files the system files itself.
inline const QString kSystemGruppe = QStringLiteral("VELMARIX");

// The record whose files are shown or filed.
struct LinkKontext {
    bool Allgemein = false;
    core::RecordContext link;
    QString KontextText;
};

// Writes a record's link into the link fields of the current row of an archive link table.
void WriteLinkFields(db::Table& t, const core::RecordContext& link);

// A new entry before it is saved: what PrepareEntry found out about the file or folder.
struct NeuerEintrag {
    QString DateiName;
    QString DateiErweiterung;
    QString Beschreibung;
    int Verzeichnis = 0;
    int Ablage = Statisch;
    QDate Datum;
    QDate AblaufDatum;
    QString GruppeIDa;
    int BildAnzeige = 0, BildWerbung = 0, BildWebShop = 0;
    int DateiKlasse = 99;
};

// The data module of the file archive: its cursors on the entries, links and groups, the link
// context, and the operations that keep entries, links and stored files consistent. Every file
// step goes through `files`; a failure or a kill at any point leaves an entry with its links and
// its stored file, or no entry and the source where it was.
class TDatenModulFileLink {
public:
    TDatenModulFileLink(TDatenModul& dm, RecordLinks& links, os::FileOps& files,
                        const core::DateiAblageIni& ini);
    ~TDatenModulFileLink();
    TDatenModulFileLink(const TDatenModulFileLink&) = delete;
    TDatenModulFileLink& operator=(const TDatenModulFileLink&) = delete;

    // Whether all three tables are there; the cursors are open exactly then.
    bool tablesThere() const { return open_; }

    db::Table& TDateiAblage() { return *ablage_; }
    db::Table& TDateiLink() { return *link_; }
    db::Table& TDateiLinkCheck() { return *linkCheck_; }
    db::Table& TDateiGruppen() { return *gruppen_; }
    db::Table& TDateiAblageCheck() { return *ablageCheck_; }

    const core::DateiAblageIni& settings() const { return ini_; }
    const AblageVerfuegbarkeit& verfuegbarkeit() const { return flags_; }
    void setVerfuegbarkeit(const AblageVerfuegbarkeit& flags) { flags_ = flags; }

    // The link context: the active client with empty values, or the record of `kind` (see
    // SetDatensatzKontext with the prefix "Datei-Ablage"); false keeps the previous context.
    void resetKontext();
    bool SetLinkKontext(int kind, bool allgemein, bool check);
    const LinkKontext& kontext() const { return kontext_; }
    void setKontext(const LinkKontext& k) { kontext_ = k; }

    // Whether a link of `link` exists; TDateiLinkCheck then stands on it.
    bool SetLinkMasterIndex(const core::RecordContext& link);

    // Starts a new entry for `path`, or links an identical stored file instead (then, or when
    // the file is skipped, nullopt). Silent: an identical file is skipped without a question.
    std::optional<NeuerEintrag> PrepareEntry(const QString& path, bool silent);
    // Files `path` for the link context: copy (or move), check, then entry and links in one
    // transaction. False when nothing was filed.
    bool ArchiveFile(const QString& path, const QString& name, const QString& description, int days,
                     bool systemFile, bool copy);
    // Files `path` as the entry `e` the entry dialog completed (the record step of a filing).
    bool FileEntry(const QString& path, const NeuerEintrag& e, bool copy);
    // Files several files as one folder entry made from `e`: each source checked, the folder
    // assembled aside, then entry, links and folder together; a move removes the sources after.
    bool FileTogether(const QStringList& paths, const NeuerEintrag& e, bool copy);
    // The number of the entry ArchiveFile made last; -1 when the last call made none.
    int LetzteAblageID() const { return letzteAblageId_; }

    // Opens the stored file of the current entry (by its group's opener when it has one) or
    // shows its folder.
    bool OpenEntry();
    // Moves the stored file of the current entry to storage kind `ablage` and saves the entry
    // with it; the old kind stays when anything fails.
    bool MoveEntryStorage(int ablage);
    // The current entry as the entry dialog shows it.
    NeuerEintrag currentEntry();
    // Saves what the entry dialog changed of the current entry: its name and description, and
    // a changed storage kind with its file, in one step. False when the entry stays as it was.
    bool SaveEntry(const NeuerEintrag& e);
    // Re-points every link of `from` to `to`; a link `to` already has is deleted. All or
    // nothing; false when it could not be saved.
    bool MoveLinks(const core::RecordContext& from, const core::RecordContext& to);
    // The links of a service position (booked on an address) go to the document that bills it:
    // a link to the document, and the position's link moved to the new position.
    bool CopyPositionLinks(int positionKey, int newDocument, int newPositionKey);
    // One link of a document's file, for the take-over into another document.
    struct DocumentLink {
        int id = 0;
        int position = 0;
        int anzeige = 0;
    };
    // The links of document `id` of group `gruppe` (with `positionen`, those of its positions
    // as the take-over keys them).
    std::vector<DocumentLink> documentLinks(int gruppe, int id, bool positionen);
    // A link of document `id` to the entry of `link`, unless it has one.
    bool linkDocument(int gruppe, int id, const DocumentLink& link);

    // What is remembered for a take-over into other records: one entry (its number), all
    // entries of a record (minus their number, with the record's link), or nothing (0). It lives
    // here so that it outlasts the window.
    struct Gemerkt {
        int GemerkterEintrag = 0;
        QString GemerkterEintragText;
        core::RecordContext GemerkteEintraegeLink;
        int anzeige = 0;  // of the link the single entry was remembered from
    };
    const Gemerkt& gemerkt() const { return gemerkt_; }
    // Remembers entry `id` (with the `anzeige` of the link it was shown by); false when the
    // entry is gone.
    bool EintragMerken(int id, int anzeige);
    // Remembers every entry of the link context, named by `headline`.
    void AlleEintraegeMerken(const QString& headline);
    // The take-over button's caption and hint for what is remembered.
    QString UebernahmeCaption() const;
    QString UebernahmeHint() const;
    // Links what is remembered to the record of the link context: one entry, or all entries of
    // the remembered record in one transaction, those the record has already counted. The
    // number of new links; -1 when nothing could be taken (said).
    int GemerkteUebernehmen();

    // Every link of entry `id`, over all records and clients, in the table's order.
    std::vector<core::RecordContext> EntryLinks(int id);
    // The number of links of entry `id`, over all records and clients.
    int LinkCount(int id);
    // Deletes the current entry: its stored file or folder is parked in `.loeschen/` of its root
    // (a missing one only when `missingOk` says so), then its links and its row go in one
    // transaction, and the file comes back when that fails; after the commit the file goes to
    // the trash (or `.papierkorb/` of its root). False when the entry stays.
    bool DeleteEntry(const std::function<bool(const QString& path)>& missingOk);
    // Finishes what deletions stopped between the file and the rows left parked: a file whose
    // entry is still there goes back to its place (aside into ".verwaist/" when that is taken),
    // one whose entry is gone goes to the trash. The number of files handled.
    int RecoverDeletions();
    // The lines of the side text that describes the current entry in the archive; `linkText`
    // names the link shown, `benutzer` the employee who archives.
    QStringList ArchivText(const QString& linkText, int benutzer, const QString& benutzerName,
                           const QString& login);
    // Moves the current entry into the archive store: the side text first, then the copy, then
    // the entry's rows deleted, then the old file removed. False when the entry stays.
    bool ArchiveEntry(const QString& linkText);
    // Deletes every entry that expired on or before `bis`, each with its file (a missing one
    // counts as gone) and its links; the number deleted.
    int DeleteExpired(const QDate& bis);
    // The entries expired on or before `bis`, soonest first.
    std::vector<int> AbgelaufeneEintraege(const QDate& bis);
    // Every entry's number, in the table's order.
    std::vector<int> alleEintraege();
    // Links entry `id` again to the record it was filed for when it has no link at all: 1 when
    // a link was made, 0 when none was needed, -1 after a failed save (reported).
    int RelinkIfOrphan(int id);

    // Puts the articles linked to entry `id` on web-shop update.
    void NotifyShopPictures(int id);
    // Creates a missing folder; false after the error.
    bool EnsureFolder(const QString& folder);

    // The employee's quick imports and blacklist, read and written by the archive's services.
    QuickListen& quickListen() { return quick_; }
    // The folder of the scan check (the payables' scan import), empty when none is chosen.
    const QString& scanCheckOrdner() const { return scanCheckOrdner_; }
    void setScanCheckOrdner(const QString& folder) { scanCheckOrdner_ = folder; }
    // Shows a folder in the desktop's file manager.
    bool ExploreFolder(const QString& folder);

    // The stored path of the current entry of `t` (a cursor on the entries).
    QString storedPathOf(db::Table& t) const;
    // A cursor of its own on one of the archive's tables, for a window's list.
    std::unique_ptr<db::Table> cursorOn(const QString& table);
    // Makes the entry `id` the current entry of the module; false when it is gone.
    bool locateEntry(int id);

private:
    std::unique_ptr<db::Table> cursor(const QString& table, const QString& index = {});
    void installRules();
    bool linked(int entry, const core::RecordContext& link);
    void appendLink(db::Table& t, int entry, const core::RecordContext& link, int anzeige);
    bool fileNew(const QString& path, const NeuerEintrag& e, bool copy);
    bool fileNew(const QStringList& paths, const NeuerEintrag& e, bool copy, bool together);
    void deleteRows(int id);
    // The current entry saved on storage kind `ablage` (its file moved there) with `fields`
    // written; the old kind and file stay when anything fails.
    bool saveEntry(int ablage, const std::function<void(db::Table&)>& fields);
    // Moves `path` into ".verwaist/" of `root` under a name of its own; false after the report.
    bool putAside(const QString& path, const QString& root);
    // One parked file of entry `id` below `root` (cleaned): back to its place or to the trash.
    bool recoverParked(db::Table& entries, const QString& root, const QString& parked, qint64 id);

    TDatenModul& dm_;
    RecordLinks& links_;
    os::FileOps& files_;
    core::DateiAblageIni ini_;
    AblageVerfuegbarkeit flags_;
    LinkKontext kontext_;
    Gemerkt gemerkt_;
    QuickListen quick_;
    QString scanCheckOrdner_;
    bool open_ = false;
    int letzteAblageId_ = -1;
    std::unique_ptr<db::Table> ablage_, link_, linkCheck_, gruppen_, ablageCheck_;
};

}  // namespace vx::calendar
