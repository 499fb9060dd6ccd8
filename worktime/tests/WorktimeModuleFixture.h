#pragma once

#include "testsupport/client/ClientFixture.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <sqlite3.h>

#include <QStringList>
#include <memory>

namespace vx::worktime::test {

// Client 1 open with employee sign-in on, the working-time module open on its tables.
class WorktimeModule : public vx::test::ClientFixture {
protected:
    // `switches`: further system switches besides employee sign-in.
    explicit WorktimeModule(const QByteArray& switches = {});
    ~WorktimeModule() override;

    // Writes the models, rules, codes, contracts and records of `in` past every rule.
    void seed(const SettleInput& in);
    // Only its records and general records.
    void seedRecords(const SettleInput& in);
    // Every working-time record, one line each, in the table's primary order.
    QStringList rows();
    // Puts the module's records view on the first record of employee 1.
    void onEmployee1();

    std::unique_ptr<TDatenModulArbeitszeit> az;
};

// Fails the n-th write to a table of the given folder's store from arm() on, as a full disk
// would.
class FailingWrite {
public:
    FailingWrite(TDatenModul& dm, const QString& folder, const QString& table);
    ~FailingWrite();
    void arm(int n);
    bool fired() const { return fired_; }

private:
    static void count(sqlite3_context* c, int, sqlite3_value**);
    TDatenModul& dm_;
    int n_ = 0, writes_ = 0;
    bool fired_ = false;
};

}  // namespace vx::worktime::test
