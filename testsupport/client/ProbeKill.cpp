/*
 * Makes a child program kill itself at a chosen write or commit, so that a test can see what a
 * crash there leaves in the stores. SQLite calls the counting functions from temporary triggers or
 * from its preupdate hook, and from its commit hook. Target and counters belong to the whole
 * process and are never set back, and a write seen by both kinds of watch would count twice.
 */
#include "testsupport/client/ProbeKill.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <unistd.h>
#include <csignal>
#include <cstdio>

// Declared here: the header declares it only when built with the hook, which the system's
// library is.
extern "C" void* sqlite3_preupdate_hook(sqlite3*,
                                        void (*)(void*, sqlite3*, int, const char*, const char*,
                                                 sqlite3_int64, sqlite3_int64),
                                        void*);

namespace vx::test {

namespace {

// A target of 3 kills at the third write, -2 inside the second commit. Counters are raised before
// the comparison, so a target of 0 never matches a write.
int gKillAt = 0, gWrites = 0, gCommits = 0;

void counted(sqlite3_context* c, int, sqlite3_value**) {
    if (++gWrites == gKillAt)
        ::kill(::getpid(), SIGKILL);
    sqlite3_result_int(c, 0);
}

void beforeRowWrite(void*, sqlite3*, int, const char*, const char*, sqlite3_int64, sqlite3_int64) {
    if (++gWrites == gKillAt)
        ::kill(::getpid(), SIGKILL);
}

// SQLite calls this before the commit is complete. Returning 0 lets it go on; any other value
// would turn it into a rollback.
int inCommit(void*) {
    if (gKillAt < 0 && ++gCommits == -gKillAt)
        ::kill(::getpid(), SIGKILL);
    return 0;
}

}  // namespace

ui::DialogResult ProbeDialogs::message(const ui::MessageRequest& r) {
    std::printf("box %s\n", qPrintable(QString(r.text).replace(QLatin1Char('\n'), '|')));
    // Flushed at once, because SIGKILL would lose whatever is still in the buffer.
    std::fflush(stdout);
    if (answer)
        if (const std::optional<ui::DialogResult> own = answer(r))
            return *own;
    return r.buttons.contains(ui::DialogResult::Yes) ? ui::DialogResult::Yes : ui::DialogResult::Ok;
}

bool killAtWrite(db::Database& db, const std::vector<std::pair<QString, QString>>& storeTables,
                 int killAt) {
    gKillAt = killAt;
    sqlite3* h = db.handle();
    sqlite3_create_function(h, "vx_schreiben", 0, SQLITE_UTF8, nullptr, &counted, nullptr, nullptr);
    int i = 0;
    for (const auto& [store, table] : storeTables) {
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            // The trigger fires per row, so an UPDATE of three rows counts three writes. Being
            // temporary, it belongs to the connection and leaves the store's schema unchanged. The
            // running number keeps names apart: two tables get vx_tod_0 to vx_tod_5.
            const QByteArray sql = QStringLiteral(
                                       "CREATE TEMP TRIGGER vx_tod_%1 BEFORE %2 ON \"%3\".\"%4\" "
                                       "BEGIN SELECT vx_schreiben(); END")
                                       .arg(i++)
                                       .arg(QLatin1String(op), store, table)
                                       .toUtf8();
            if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
    }
    sqlite3_commit_hook(h, &inCommit, nullptr);
    return true;
}

void killAtAnyWrite(db::Database& db, int killAt) {
    gKillAt = killAt;
    sqlite3_preupdate_hook(db.handle(), &beforeRowWrite, nullptr);
    sqlite3_commit_hook(db.handle(), &inCommit, nullptr);
}

int writesSeen() {
    return gWrites;
}

}  // namespace vx::test
