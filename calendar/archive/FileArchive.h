#pragma once

#include "calendar/archive/TDatenModulFileLink.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::os {
class FileOps;
}

namespace vx::calendar {

class RecordLinks;

// The doors of the other subsystems into the file archive: its data module made on first use,
// the link context of the record in hand, whether a record has files (to refuse deleting it),
// and the stored path of a record's first file. One instance at a time, reached through
// fileArchive().
class FileArchive {
public:
    FileArchive(TDatenModul& dm, RecordLinks& links, os::FileOps& files);
    ~FileArchive();
    FileArchive(const FileArchive&) = delete;
    FileArchive& operator=(const FileArchive&) = delete;

    // After a login, while the archive is in use: the storage folders checked (employee 1 may
    // create missing ones) and the employee's export folder prepared.
    void nachAnmeldung();

    // Makes the data module when it is missing; false while it is being made and, after the
    // tables were found missing (said once), for the rest of the run.
    bool CheckDMFileLink();
    void FreeDMFileLink();
    TDatenModulFileLink* module() const { return module_.get(); }

    // The archive is in use and its module there, with the context reset to the active client.
    bool PrepareLinkKontext();
    // Whether a link of the module's context exists.
    bool SetLinkMasterIndex();
    // Whether the current record of `kind` has files; the context stays on it.
    bool HasLinks(int kind);
    // HasLinks, with the message that the record cannot be deleted.
    bool CheckLinks(int kind);
    // The same for a given record (a record being deleted) or link.
    bool CheckLinks(int kind, db::Table& record);
    bool CheckLinks(const core::RecordContext& link);
    // Whether `link` has files, while the archive is in use.
    bool HasLinks(const core::RecordContext& link) { return hasLinks(link); }
    // The module while the archive is in use; nullptr otherwise.
    TDatenModulFileLink* moduleInUse();
    // The links of one document moved to another (the take-over, and back when the new
    // document is given up).
    bool moveDocumentLinks(int fromGruppe, int fromId, int toGruppe, int toId);

    // The web-shop pictures of `link`: each linked entry that is a file whose stored file is
    // there, in link order, made the module's current entry and handed to `each` while it
    // returns true. The number handed.
    int forEachLinkedFile(const core::RecordContext& link, const std::function<bool()>& each);
    // Copies the current entry's file into `folder` under the last part of its name (or its
    // number), unless a file of that name is there already. Whether the file is there
    // afterwards.
    bool CopyPictureInto(const QString& folder, bool byNumber = false);

    // Makes `folder` the scan-check folder of the module and of the user's later runs.
    void setScanCheckOrdner(const QString& folder);

    // The stored path of the first file of the current record of `kind`; empty when none.
    QString DateiAblagePfad(int kind);

    // The export folder of the run: the setting with the employee's number, made when missing;
    // empty when there is none or it lies inside a storage root.
    QString exportFolder();
    // Copies every file and folder of the module's context into the emptied export folder and
    // shows it. A folder that is or holds the program's, a data folder, a storage root, the
    // home folder or "/" is not emptied and nothing is exported into it.
    void AblageExportieren();
    // Copies the module's current entry into `folder` under its own cleaned name (a file entry
    // under `fileName` when given), a taken name getting " (2)", " (3)" ...; a folder inside the
    // store is refused. The path written, empty when nothing was.
    QString ExportEntry(const QString& folder, const QString& fileName = {});

private:
    bool hasLinks(const core::RecordContext& link);

    TDatenModul& dm_;
    RecordLinks& links_;
    os::FileOps& files_;
    std::unique_ptr<TDatenModulFileLink> module_;
    bool available_ = true;
    std::optional<QString> exportFolder_;
};

// The file archive of the run; nullptr while none exists.
FileArchive* fileArchive();

// The name a picture entry gets in an export folder: the last part of its stored name (never a
// path leading out of the folder) with its extension; empty when nothing is left.
QString pictureFileName(const QString& dateiName, const QString& extension);

// The delete check the record rules call: true after the message when the record has files.
bool archiveCheckLinks(int kind, db::Table& record);
bool archiveCheckLinks(int kind, int id, const QString& ida = QStringLiteral("X"));

}  // namespace vx::calendar
