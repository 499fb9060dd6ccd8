/*
 * Passes a table's changes on to bound controls as signals and makes detail tables follow their
 * master. Setting a table attaches this source to it, moves the details and then tells the
 * controls. Signals are held back while the source is disabled, but details follow regardless.
 * Because handlers may alter the links while they run, the loops over details work on copies.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QPointer>
#include <QVarLengthArray>
#include <algorithm>

namespace vx::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Table* table, QObject* parent) : QObject(parent) {
    setDataSet(table);
}

DataSource::~DataSource() {
    // Iterates over a copy, since a detail that unlinks itself through removeDetail() would change
    // details_ during the loop.
    for (Table* d : std::vector<Table*>(details_))
        d->setMasterSource(nullptr);
    // No notices from a source that is going away.
    if (table_)
        table_->detachSource(this);
}

void DataSource::setDataSet(Table* table) {
    if (table_ == table)
        return;
    if (table_)
        table_->detachSource(this);
    table_ = table;
    if (table_)
        table_->attachSource(this);
    followMaster();
    sendDataChanged(nullptr);
}

bool DataSource::edit() {
    if (!table_ || !table_->isOpen())
        return false;
    if (table_->state() == State::Browse && autoEdit_)
        table_->edit();
    // The state is read again after edit(), so the answer reflects what the table really did; a
    // table already inserting counts as well.
    return table_->state() == State::Edit || table_->state() == State::Insert;
}

void DataSource::sendDataChanged(Field* field) {
    if (enabled_)
        Q_EMIT dataChanged(field);
}

void DataSource::sendStateChanged() {
    if (enabled_)
        Q_EMIT stateChanged();
}

bool DataSource::sendUpdateData() {
    if (!enabled_)
        return true;
    // The answer comes back through rejectUpdate() while the signal is being emitted, so controls
    // need a direct connection: a queued slot would run after the result was taken.
    rejected_ = false;
    Q_EMIT updateData();
    const bool ok = !rejected_;
    rejected_ = false;
    return ok;
}

void DataSource::followMaster(const Field* changed) {
    if (details_.empty())
        return;
    QVarLengthArray<Table*, 8> follow;
    for (Table* d : details_) {
        if (!changed || d->followsField(*changed))
            follow.push_back(d);
    }
    if (follow.empty())
        return;
    // A detail's handlers may close or destroy other details, or this source, on the way.
    const QPointer<DataSource> alive(this);
    // Compares pointers only, so it can be asked about a detail already destroyed. It reads
    // details_, which is why alive is checked first.
    auto linked = [this](Table* d) {
        return std::find(details_.begin(), details_.end(), d) != details_.end();
    };
    // Details of one store, none of them editing (whose save would run handlers), read under
    // one read lock instead of one each; their handlers run after it ended.
    const bool together =
        follow.size() > 1 && std::all_of(follow.begin(), follow.end(), [&](Table* d) {
            return d->state() != State::Edit && d->state() != State::Insert &&
                   &d->database() == &follow.front()->database();
        });
    if (!together) {
        for (Table* d : follow) {
            if (!alive)
                return;
            if (linked(d))
                d->masterChanged();
        }
        return;
    }
    QVarLengthArray<char, 8> moved(follow.size(), 0);
    auto tell = [&] {
        // Ends every hold before the first notice goes out, because a handler run by that notice
        // may destroy a table later in the list.
        for (qsizetype i = 0; i < follow.size(); ++i)
            moved[i] = follow[i]->endScrollHold();
        for (qsizetype i = 0; i < follow.size(); ++i) {
            if (!alive)
                return;
            if (moved[i] && linked(follow[i]))
                follow[i]->sendScrollNotice();
        }
    };
    // The read scope ends with this block, also when an exception leaves it, so tell() runs the
    // handlers outside it on both paths. After a failure, details that had already moved still
    // send their notices before the error goes on.
    try {
        const ReadScope read(follow.front()->database());
        for (Table* d : follow) {
            d->holdScrollNotices();
            d->masterChanged();
        }
    } catch (...) {
        tell();
        throw;
    }
    tell();
}

void DataSource::addDetail(Table* detail) {
    // A detail is listed once, so adding it again does not make it follow twice.
    if (std::find(details_.begin(), details_.end(), detail) == details_.end())
        details_.push_back(detail);
}

void DataSource::removeDetail(Table* detail) {
    details_.erase(std::remove(details_.begin(), details_.end(), detail), details_.end());
}

}  // namespace vx::db
