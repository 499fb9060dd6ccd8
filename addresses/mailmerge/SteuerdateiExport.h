#pragma once

#include "addresses/mailmerge/SteuerdateiOptionen.h"
#include "core/tools/AnsiTextFile.h"

#include <QString>
#include <QStringList>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The control file of a mail merge: a header line, then one line per contact person written to
// (or one for the address), over the addresses the list shows. Written under a temporary name
// and put in place only when the whole run went through.
class SteuerdateiExport {
public:
    explicit SteuerdateiExport(TDatenModul& dm) : dm_(dm) {}

    // Creates the file and writes the header. `paarAnrede`: the four couple columns too.
    // False when the file cannot be created.
    bool open(const QString& path, const SteuerdateiOptionen& options, bool paarAnrede);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.path(); }

    // The lines of the current record of the address table when it qualifies; the job's
    // continue flag.
    bool ExportSteuerdateiAddress(batch::JobContext& job);
    // Puts the file in place when `complete`, else removes it; false when it could not be
    // written.
    bool CloseSteuerdatei(bool complete);

    // One value: quoted with a doubled quote inside, or without quote stripped of the
    // separator; a line break becomes a blank either way.
    QString SteuerdateiFeld(const QString& value) const;
    static QStringList headerNames(bool paarAnrede);

    // Lines written and log lines added in this run.
    int lineCount() const { return lines_; }
    int logCount() const { return logLines_; }
    // The last close put the file in place.
    bool placed() const { return placed_; }

private:
    struct Zeile;
    void SteuerdateiZeile(batch::JobContext& job, const Zeile& z);
    void SteuerdateiAnsprechpartner(batch::JobContext& job, Zeile z, db::Table& person);

    TDatenModul& dm_;
    core::AnsiTextFile file_;
    SteuerdateiOptionen options_;
    QChar separator_ = u';';
    QString quote_;
    bool paar_ = false;
    int lines_ = 0;
    int logLines_ = 0;
    bool placed_ = false;
};

// The loop of the control-file job over the address table from its first record: the number of
// addresses visited while the job was not stopped goes to Counter0. A completed run puts the
// file in place and, when the log has lines, adds the count and the target to it; a stopped run
// removes the file and adds nothing.
void SteuerdateiLauf(batch::JobContext& job, TDatenModul& dm, SteuerdateiExport& exporter);

// The job's code.
inline constexpr int kAktionSteuerdatei = 145;

}  // namespace vx::addresses
