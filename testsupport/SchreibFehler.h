#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <sqlite3.h>

#include <QStringList>
#include <initializer_list>

namespace vx::test {

// Fails the n-th write (insert, update, delete) to the watched tables, counted from arm(): the
// store itself refuses it, as a full disk or a broken file would, wherever in a step it falls.
class SchreibFehler {
public:
    SchreibFehler(TDatenModul& dm, const QStringList& tabellen) : dm_(dm) {
        for (const QString& t : tabellen)
            watch(dm.table(QStringLiteral("T") + t) ? dm.table(QStringLiteral("T") + t)->folder()
                                                    : dm.TBelege->folder(),
                  t);
    }
    // The tables the cursors show, wherever their folders are (another module's cursors).
    SchreibFehler(TDatenModul& dm, std::initializer_list<const db::Table*> tabellen) : dm_(dm) {
        for (const db::Table* t : tabellen)
            watch(t->folder(), t->tableName());
    }
    ~SchreibFehler() {
        for (int i = 0; i < count_; ++i)
            exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_fehler_%1").arg(i));
    }
    void arm(int n) {
        n_ = n;
        writes_ = 0;
        fired_ = false;
    }
    bool fired() const { return fired_; }
    int writes() const { return writes_; }

private:
    void watch(const QString& folder, const QString& table) {
        sqlite3* h = dm_.database()->handle();
        sqlite3_create_function(h, "vx_schreiben", 0, SQLITE_UTF8, this, &zaehlen, nullptr,
                                nullptr);
        const QString store = dm_.database()->storeOf(folder);
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            exec(QStringLiteral("CREATE TEMP TRIGGER vx_fehler_%1 BEFORE %2 ON \"%3\".\"%4\" "
                                "BEGIN SELECT RAISE(ABORT, 'Schreibfehler') WHERE "
                                "vx_schreiben(); END")
                     .arg(count_++)
                     .arg(QLatin1String(op), store, table));
    }
    static void zaehlen(sqlite3_context* c, int, sqlite3_value**) {
        auto* self = static_cast<SchreibFehler*>(sqlite3_user_data(c));
        ++self->writes_;
        const bool fail = self->n_ > 0 && self->writes_ == self->n_;
        self->fired_ = self->fired_ || fail;
        sqlite3_result_int(c, fail ? 1 : 0);
    }
    void exec(const QString& sql) {
        // A table the client does not keep (no cash book) has nothing to fail.
        sqlite3_exec(dm_.database()->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    TDatenModul& dm_;
    int count_ = 0, n_ = 0, writes_ = 0;
    bool fired_ = false;
};

}  // namespace vx::test
