#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockService.h"

#include <QRegularExpression>

namespace vx::test {

// While it lives, another workstation holds the booking lock record of every client of
// `db`: taking it is refused as a held record is, every other lock goes through to the
// service installed before.
class ForeignBookingLock final : public db::LockService {
public:
    explicit ForeignBookingLock(db::Database& db) : db_(db), before_(db.lockService()) {
        db_.setLockService(this);
    }
    ~ForeignBookingLock() override { db_.setLockService(before_); }
    ForeignBookingLock(const ForeignBookingLock&) = delete;
    ForeignBookingLock& operator=(const ForeignBookingLock&) = delete;

    // The end of the refusal the user is shown.
    static QRegularExpression refusal() {
        return QRegularExpression(
            QStringLiteral("\\nVersuchen Sie die Funktion später erneut\\.$"));
    }

    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        if (table == u"mandanten" && key.startsWith(u'-'))
            throw db::DbError(db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
        if (before_)
            before_->lockRecord(store, table, key);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        if (before_)
            before_->unlockRecord(store, table, key);
    }
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        if (before_)
            before_->openTable(store, table, exclusive);
    }
    void closeTable(const QString& store, const QString& table, bool exclusive) override {
        if (before_)
            before_->closeTable(store, table, exclusive);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        return before_ && before_->inUseByOthers(store, table);
    }

private:
    db::Database& db_;
    db::LockService* before_;
};

}  // namespace vx::test
