// The file archive's writing paths: 1,000 files of 100 KB filed (copied, checked, recorded and
// renamed into place), job 67 over 5,000 expired entries (each file parked, its rows deleted,
// the file trashed), and job 75 over 50,000 entries of which every tenth lost its link. Against
// twins doing the same file steps and prepared statements; both sides compare the stored files
// and the rows.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/ArchiveJobs.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace vx::bench {

// Each case comes as a pair of loops over one shared ArchiveJobData: the engine loop calls the
// archive's own method or job, and the raw twin does the same file steps and SQL by hand. With the
// clock stopped, an iteration empties the store and, for the two jobs, fills it with fresh
// entries; then the work is timed and the outcome digested untimed. The digests leave out the
// entries' numbers, so the two sides can be compared. Because the raw statements bypass the
// module's tables, the raw loops end their timed part with a refresh.
void registerArchiveJobCases();
void prepareArchiveJobData();

namespace {

// The record the imported files are linked to, and the first of the 100 numbers (4711 to 4810)
// that addEntries spreads its links over.
constexpr int kAdresse = 4711;
constexpr qint64 kDateiGroesse = 100 * 1024;

int filesToImport() {
    return sizes().quick ? 20 : 1000;
}
int expiredEntries() {
    return sizes().quick ? 50 : 5000;
}
int entriesToRelink() {
    return sizes().quick ? 500 : 50000;
}

// One store for the three pairs of cases. Nothing carries over between iterations except the
// source files and the link context; the rest goes with clear().
class ArchiveJobData {
public:
    static ArchiveJobData& instance() {
        static ArchiveJobData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    calendar::TDatenModulFileLink& module() { return *archive_->module(); }
    // The raw twins do their file steps through the same object the archive was built with, so
    // both sides pay the same price for them.
    os::FileOps& files() { return files_; }
    QString ablage() { return client_.sqlName(&module().TDateiAblage()); }
    QString links() { return client_.sqlName(&module().TDateiLink()); }
    QString root() const { return root_; }
    const QStringList& sources() const { return sources_; }
    int client() { return dm().Mandant.ID; }

    // No entries, links or stored files.
    void clear() {
        // Deleted by SQL, past the module's tables, hence the refresh at the end.
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(links()));
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(ablage()));
        // The raw twins' .import and .papierkorb folders lie below the root and go too; otherwise
        // stored() would count the files of earlier iterations.
        QDir(root_).removeRecursively();
        QDir().mkpath(root_);
        refresh();
    }
    void refresh() {
        module().TDateiAblage().refresh();
        module().TDateiLink().refresh();
    }
    // `n` entries of the address, each with its link and a small stored file; those with
    // `expired` true expire yesterday, the tenth of the others in a month.
    void addEntries(int n, bool expired, bool orphans) {
        sqlite3* h = handle();
        const QDate heute = core::Clock::today();
        // One transaction for all rows, since filling is only preparation and a commit per row
        // would make it slow.
        exec(h, QStringLiteral("BEGIN"));
        // The entry carries the link target itself (MandantID to LinkBarcode). That copy is what a
        // lost link is rebuilt from in relinkRaw.
        Stmt entry(h, QStringLiteral("INSERT INTO %1 (\"DateiName\", \"DateiErweiterung\", "
                                     "\"Beschreibung\", \"Verzeichnis\", \"Ablage\", \"Datum\", "
                                     "\"AblaufDatum\", \"BildAnzeige\", \"DateiKlasse\", "
                                     "\"MandantID\", \"LinkTable\", \"LinkID\", \"LinkIDa\", "
                                     "\"LinkGruppeID\", \"LinkBarcode\") VALUES (?, 'pdf', ?, 0, "
                                     "1, ?, ?, 0, 99, ?, 10, ?, 'X', -1, -1)")
                          .arg(ablage()));
        Stmt link(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MandantID\", \"LinkTable\", "
                                    "\"LinkID\", \"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", "
                                    "\"Position\", \"Anzeige\") VALUES (?, ?, 10, ?, 'X', -1, -1, "
                                    "?, 0)")
                         .arg(links()));
        for (int i = 0; i < n; ++i) {
            // Padded to six digits, so that the order by name in stored() and linkRows() is the
            // order of creation: 42 gives E000042.
            const QString name = QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'));
            // With `expired`, nine of ten expire: of 5,000 entries 4,500 go and 500 stay. Without
            // it none has run out; every tenth gets a date 30 days ahead and the others have none.
            const bool expires = expired ? i % 10 != 9 : false;
            entry.bind(1, name).bind(2, name).bind(3, heute.toString(Qt::ISODate));
            entry.bind(4, expires       ? QVariant(heute.addDays(-1).toString(Qt::ISODate))
                          : i % 10 == 9 ? QVariant(heute.addDays(30).toString(Qt::ISODate))
                                        : QVariant());
            entry.bind(5, client()).bind(6, kAdresse + i % 100);
            entry.step();
            entry.reset();
            // Read before the link is inserted, because that insert changes the connection's last
            // row number.
            const qint64 id = sqlite3_last_insert_rowid(h);
            // With `orphans`, the entries 0, 10, 20 and so on get no link: 5,000 of 50,000.
            if (!orphans || i % 10 != 0) {
                link.bind(1, id).bind(2, client()).bind(3, kAdresse + i % 100).bind(4, id);
                link.step();
                link.reset();
            }
            // Files are written only for the expiry job; the relink case compares rows alone. The
            // name serves as contents, so each file has a digest of its own and a mix-up shows.
            if (expired) {
                const calendar::StoredPath p = calendar::storedPath(root_, id, false, "pdf");
                QDir().mkpath(p.subfolder);
                QFile f(p.path);
                if (f.open(QIODevice::WriteOnly))
                    f.write(name.toUtf8());
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        refresh();
    }
    // The entries by name, each with its link count and its stored file's size and digest,
    // then every file below the root (the trash included) by its contents.
    quint64 stored() {
        // The number is read only to find the file and count the links. It stays out of the
        // compared row, which holds name, extension, link count and contents digest.
        std::vector<std::vector<QVariant>> rows;
        Stmt entries(handle(), QStringLiteral("SELECT a.\"ID\", a.\"DateiName\", "
                                              "a.\"DateiErweiterung\", (SELECT COUNT(*) FROM %2 l "
                                              "WHERE l.\"ID\" = a.\"ID\") FROM %1 a ORDER BY "
                                              "a.\"DateiName\"")
                                   .arg(ablage(), links()));
        std::vector<QVariant> row;
        while (entries.step()) {
            entries.read(row);
            const QString path =
                calendar::storedPath(root_, row[0].toLongLong(), false, row[2].toString()).path;
            rows.push_back({row[1], row[2], row[3], contentsDigest(path)});
        }
        QStringList all;
        // The Hidden filter also lets the iterator enter folders whose names begin with a dot,
        // such as .papierkorb and .import. A temporary copy left behind therefore changes the
        // result.
        for (QDirIterator it(root_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            all << contentsDigest(it.next());
        // The iterator promises no order, and paths hold numbers that vary between runs, so the
        // digests are sorted and the paths left out.
        all.sort();
        rows.push_back({all.join(u',')});
        return digestRows(rows);
    }
    // The links by their entry's name, with what they point to (the numbers the entries got
    // differ between the runs).
    quint64 linkRows() {
        // Position is compared as its distance from the number: a link with ID 812 and Position
        // 812 gives 0, whatever number the entry got. The join leaves out links that have no
        // entry.
        return digestOf(handle(),
                        QStringLiteral("SELECT a.\"DateiName\", l.\"MandantID\", "
                                       "l.\"LinkTable\", l.\"LinkID\", l.\"LinkIDa\", "
                                       "l.\"Position\" - l.\"ID\", l.\"Anzeige\" FROM %1 l "
                                       "JOIN %2 a ON a.\"ID\" = l.\"ID\" ORDER BY "
                                       "a.\"DateiName\"")
                            .arg(links(), ablage()));
    }

private:
    // A file that can't be opened yields a marker instead of stopping the run, so a lost file
    // shows as a different result. An empty file still has a proper digest and is not mistaken for
    // a missing one.
    static QString contentsDigest(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromLatin1(
            QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }

    ArchiveJobData() : client_("Protokoll=0\n[DateiAblage]\nStatisch=%Ablage\n") {
        // stored() looks for trashed files below the root, so they are not meant for the desktop's
        // trash.
        files_.desktopTrash = false;
        links_ = std::make_unique<calendar::RecordLinks>(dm());
        archive_ = std::make_unique<calendar::FileArchive>(dm(), *links_, files_);
        archive_->CheckDMFileLink();
        root_ = calendar::GetAblageRoot(module().settings(), calendar::Statisch);
        // The raw twins append folder names directly to the root. Without the slash, ".import"
        // would become part of the root's own name and lie beside the store, where clear() and
        // stored() don't reach.
        if (!root_.endsWith(u'/'))
            root_ += u'/';
        // The store is made here, as a first start makes it, and then counts as available.
        QDir().mkpath(root_);
        module().setVerfuegbarkeit(calendar::AblageVerfuegbarkeit::of(module().settings()));
        // importEngine passes no record to ArchiveFile; the target comes from this context.
        // importRaw binds the same values by hand, so a change here has to be made there too.
        calendar::LinkKontext k;
        k.link = {client(), 10, kAdresse, QStringLiteral("X"), -1, -1};
        module().setKontext(k);
        // A fixed seed keeps the scans the same from one start to the next, and random bytes give
        // each file contents of its own. The full run writes 1,000 files of 102,400 bytes, about
        // 100 MB.
        Random zufall(67);
        for (int i = 0; i < filesToImport(); ++i) {
            QByteArray data(kDateiGroesse, '\0');
            for (char& c : data)
                c = char(zufall.below(256));
            const QString path =
                sources_dir_.filePath(QStringLiteral("scan%1.pdf").arg(i, 4, 10, QLatin1Char('0')));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(data);
            sources_ << path;
        }
    }

    // The declaration order matters: links_ and archive_ are built from the client's data module
    // and files_, so they come later and are destroyed first.
    BenchClient client_;
    QuietDialogs quiet_;
    os::FakeFileOps files_;
    std::unique_ptr<calendar::RecordLinks> links_;
    std::unique_ptr<calendar::FileArchive> archive_;
    QString root_;
    // Lies outside the store, so clear() leaves the scans alone; the folder is removed with this
    // object.
    QTemporaryDir sources_dir_;
    QStringList sources_;
};

// Filing the scans one by one, copied so that the next iteration finds them again.
void importEngine(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        for (const QString& source : d.sources())
            d.module().ArchiveFile(source, {}, {}, 0, false, true);
        // Digesting reads every stored file again, which would weigh heavily in the time if it
        // were counted.
        setResultUntimed(state, [&d] { return d.stored(); });
    }
}

void importRaw(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    sqlite3* h = d.handle();
    // The look-up for an entry of the same name. After clear() and with distinct scan names it
    // finds nothing, and its rows are stepped over unused: it is here for its cost.
    Stmt same(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"DateiName\" = ? AND "
                                "\"DateiErweiterung\" = ? LIMIT 10")
                     .arg(d.ablage()));
    Stmt entry(h, QStringLiteral("INSERT INTO %1 (\"DateiName\", \"DateiErweiterung\", "
                                 "\"Beschreibung\", \"Verzeichnis\", \"Ablage\", \"Datum\", "
                                 "\"BildAnzeige\", \"BildWerbung\", \"BildWebShop\", "
                                 "\"DateiKlasse\", \"MandantID\", \"LinkTable\", \"LinkID\", "
                                 "\"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", "
                                 "\"ErfasstBenutzerID\", \"ErfasstDatum\") VALUES (?, 'pdf', ?, "
                                 "0, 1, ?, 0, 0, 0, 99, ?, 10, ?, 'X', -1, -1, 1, ?)")
                      .arg(d.ablage()));
    Stmt link(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MandantID\", \"LinkTable\", \"LinkID\", "
                                "\"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", \"Position\", "
                                "\"Anzeige\", \"ErfasstBenutzerID\", \"ErfasstDatum\") VALUES (?, "
                                "?, 10, ?, 'X', -1, -1, ?, 0, 1, ?)")
                     .arg(d.links()));
    const QString import = d.root() + QStringLiteral(".import");
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        // Inside the timed part, as clear() has just removed the folder together with the root.
        d.files().makeFolder(import);
        for (const QString& source : d.sources()) {
            const QFileInfo info(source);
            same.bind(1, info.completeBaseName()).bind(2, info.suffix());
            while (same.step()) {
            }
            same.reset();
            // A random name keeps copies apart while the entry has no number yet.
            const QString copy = import + u'/' +
                                 QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                 QStringLiteral(".tmp");
            if (!d.files().copy(source, copy))
                continue;
            // One transaction per file, so the full run pays for 1,000 commits and not for a
            // single one. IMMEDIATE takes the write lock at the start instead of at the first
            // insert.
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            entry.bind(1, info.completeBaseName()).bind(2, info.completeBaseName());
            entry.bind(3, info.lastModified().date().toString(Qt::ISODate));
            entry.bind(4, d.client()).bind(5, kAdresse).bind(6, heute);
            entry.step();
            entry.reset();
            const qint64 id = sqlite3_last_insert_rowid(h);
            link.bind(1, id).bind(2, d.client()).bind(3, kAdresse).bind(4, id).bind(5, heute);
            link.step();
            link.reset();
            // The path is made from the entry's number, so the copy can move into place only after
            // the insert. The move comes before the commit.
            const calendar::StoredPath p = calendar::storedPath(d.root(), id, false, "pdf");
            d.files().makeFolder(p.subfolder);
            d.files().rename(copy, p.path);
            exec(h, QStringLiteral("COMMIT"));
        }
        d.refresh();
        setResultUntimed(state, [&d] { return d.stored(); });
    }
}

// Job 67: the expired entries deleted with their files and links; a tenth stays.
void expiredEngine(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    batch::BatchRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        d.addEntries(expiredEntries(), true, false);
        state.ResumeTiming();
        calendar::AbgelaufeneLoeschen(runner, d.module(), core::Clock::today());
        setResultUntimed(state, [&d] { return d.stored(); });
    }
}

void expiredRaw(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    sqlite3* h = d.handle();
    Stmt expired(h, QStringLiteral("SELECT \"ID\", \"DateiErweiterung\" FROM %1 WHERE "
                                   "\"AblaufDatum\" IS NOT NULL AND \"AblaufDatum\" <= ? ORDER BY "
                                   "\"AblaufDatum\", \"ID\"")
                        .arg(d.ablage()));
    Stmt dropLinks(h, QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(d.links()));
    Stmt dropEntry(h, QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(d.ablage()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        d.addEntries(expiredEntries(), true, false);
        state.ResumeTiming();
        // Collected first, so that no query is open on the table while its rows are deleted.
        std::vector<std::pair<qint64, QString>> ids;
        // The bound is yesterday and inclusive, which is just the date addEntries gives the
        // expired entries. ISO dates sort as text in date order, so the comparison works on the
        // stored strings.
        expired.bind(1, core::Clock::today().addDays(-1).toString(Qt::ISODate));
        while (expired.step()) {
            expired.read(row);
            ids.emplace_back(row[0].toLongLong(), row[1].toString());
        }
        expired.reset();
        for (const auto& [id, ext] : ids) {
            const calendar::StoredPath p = calendar::storedPath(d.root(), id, false, ext);
            const QString parked = calendar::parkedPath(p);
            d.files().makeFolder(QFileInfo(parked).path());
            // Parking comes before the deletions: if the file can't be moved, the entry and its
            // links stay as they were.
            if (!d.files().rename(p.path, parked))
                continue;
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            dropLinks.bind(1, id);
            dropLinks.step();
            dropLinks.reset();
            dropEntry.bind(1, id);
            dropEntry.step();
            dropEntry.reset();
            exec(h, QStringLiteral("COMMIT"));
            // The file is trashed only after the commit; until then it waits under its parked
            // name.
            d.files().trash(parked, d.root() + QStringLiteral(".papierkorb"));
        }
        d.refresh();
        setResultUntimed(state, [&d] { return d.stored(); });
    }
}

// Job 75: every entry without a link linked again to the record it was filed for.
void relinkEngine(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    batch::BatchRunner runner;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        // No files are made here, so the result is taken from linkRows() and not from stored().
        d.addEntries(entriesToRelink(), false, true);
        state.ResumeTiming();
        calendar::DeadLinkErneuern(runner, d.module());
        setResultUntimed(state, [&d] { return d.linkRows(); });
    }
}

void relinkRaw(benchmark::State& state) {
    ArchiveJobData& d = ArchiveJobData::instance();
    sqlite3* h = d.handle();
    // The column order is relied on below: the first seven go unchanged into the link's first
    // seven parameters, and the eighth, BildAnzeige, becomes the link's Anzeige.
    Stmt entries(h, QStringLiteral("SELECT \"ID\", \"MandantID\", \"LinkTable\", \"LinkID\", "
                                   "\"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", "
                                   "\"BildAnzeige\" FROM %1 ORDER BY \"ID\"")
                        .arg(d.ablage()));
    Stmt linked(h, QStringLiteral("SELECT 1 FROM %1 WHERE \"ID\" = ? LIMIT 1").arg(d.links()));
    Stmt link(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MandantID\", \"LinkTable\", \"LinkID\", "
                                "\"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", \"Position\", "
                                "\"Anzeige\", \"ErfasstBenutzerID\", \"ErfasstDatum\") VALUES (?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, 1, ?)")
                     .arg(d.links()));
    const QString heute = core::Clock::today().toString(Qt::ISODate);
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        d.addEntries(entriesToRelink(), false, true);
        state.ResumeTiming();
        std::vector<std::vector<QVariant>> all;
        while (entries.step()) {
            entries.read(row);
            all.push_back(row);
        }
        entries.reset();
        for (const std::vector<QVariant>& e : all) {
            // One look-up per entry, 50,000 in the full run, of which 5,000 find no link and lead
            // to an insert with its own commit.
            linked.bind(1, e[0]);
            const bool has = linked.step();
            linked.reset();
            if (has)
                continue;
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            for (int i = 0; i < 7; ++i)
                link.bind(i + 1, e[size_t(i)]);
            // The entry's number doubles as Position, as in addEntries, so linkRows() sees a
            // difference of 0. An empty BildAnzeige counts as 0.
            link.bind(8, e[0]).bind(9, e[7].isNull() ? QVariant(0) : e[7]).bind(10, heute);
            link.step();
            link.reset();
            exec(h, QStringLiteral("COMMIT"));
        }
        d.refresh();
        setResultUntimed(state, [&d] { return d.linkRows(); });
    }
}

}  // namespace

void prepareArchiveJobData() {
    // The first call builds everything, the scans included, so calling it ahead keeps that work
    // out of the first case.
    ArchiveJobData::instance();
}

void registerArchiveJobCases() {
    using benchmark::kMillisecond;
    registerPairs({{"98_archive_import_files", importEngine, kMillisecond, 1},
                   {"98_archive_expired_job", expiredEngine, kMillisecond, 1},
                   {"98_archive_relink_job", relinkEngine, kMillisecond, 1}},
                  {{"98_archive_import_files", importRaw, kMillisecond, 1},
                   {"98_archive_expired_job", expiredRaw, kMillisecond, 1},
                   {"98_archive_relink_job", relinkRaw, kMillisecond, 1}});
}

}  // namespace vx::bench
