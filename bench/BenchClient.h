#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TDatenModul;
class TDatenModulIni;
struct sqlite3;

namespace vx::db {
class Table;
}

namespace vx::bench {

// A program folder of its own with client 1 open and employee 1 logged in, as the start leaves
// it, for the suites that measure record rules on the data module.
class BenchClient {
public:
    // `systemSwitches`: lines of the settings file's [System] section.
    explicit BenchClient(const QByteArray& systemSwitches);
    ~BenchClient();
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    TDatenModul& dm() { return *dm_; }
    sqlite3* handle() const;
    // The SQL name of the table a table object shows.
    QString sqlName(const db::Table* t) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDatenModulIni> ini_;
    std::unique_ptr<TDatenModul> dm_;
};

}  // namespace vx::bench
