/*
 * Carries values between a bound control and its field, and keeps a list of live links so that
 * pending changes can be written per table. Signals of the source come in through setDataSource
 * and go on to the control as dataChanged or stateChanged; the control's changes travel the other
 * way through edit, setModified and updateRecord. The modified flag marks input not yet in the
 * field, and the writing flag mutes signals set off by the link's own calls.
 */
#include "platform/ui/FieldLink.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QList>

namespace vx::ui {

namespace {
QList<FieldLink*>& allLinks() {
    static QList<FieldLink*> links;
    return links;
}
}  // namespace

FieldLink::FieldLink(QObject* control) : QObject(control) {
    allLinks().append(this);
}

FieldLink::~FieldLink() {
    allLinks().removeAll(this);
}

void FieldLink::setDataSource(vx::db::DataSource* source) {
    if (source_ == source)
        return;
    disconnect(dataConn_);
    disconnect(stateConn_);
    // The updateData connection is not stored, so it is cut by sender and receiver; left in place,
    // a save on the old source would still write through this link.
    if (source_)
        disconnect(source_, &vx::db::DataSource::updateData, this, nullptr);
    source_ = source;
    modified_ = false;
    if (source_) {
        dataConn_ =
            connect(source_, &vx::db::DataSource::dataChanged, this, &FieldLink::onDataChanged);
        stateConn_ = connect(source_, &vx::db::DataSource::stateChanged, this, [this] {
            if (!writing_)
                Q_EMIT stateChanged();
        });
        // A save begun from code or a key takes the text still being typed along.
        connect(source_, &vx::db::DataSource::updateData, this, [this] {
            if (!updateRecord() && source_)
                source_->rejectUpdate();
        });
    }
    Q_EMIT stateChanged();
    Q_EMIT dataChanged();
}

void FieldLink::setDataField(const QString& name) {
    fieldName_ = name;
    modified_ = false;
    Q_EMIT dataChanged();
}

vx::db::Table* FieldLink::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

vx::db::Field* FieldLink::field() const {
    vx::db::Table* t = table();
    if (!t || !t->isOpen() || fieldName_.isEmpty())
        return nullptr;
    return t->findField(fieldName_);
}

bool FieldLink::isEditing() const {
    vx::db::Table* t = table();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

bool FieldLink::canModify() const {
    const vx::db::Field* f = field();
    return f && !f->readOnly() && f->kind() == vx::db::FieldKind::Data;
}

bool FieldLink::edit() {
    if (!canModify() || !source_)
        return false;
    if (isEditing())
        return true;
    writing_ = true;  // the table reads the record afresh; the control keeps what it shows
    bool ok = false;
    guarded([&] { ok = source_->edit(); });
    writing_ = false;
    // Signals raised during the call were muted by writing_, so the new state is announced here.
    if (ok)
        Q_EMIT stateChanged();
    return ok;
}

bool FieldLink::updateRecord() {
    if (!modified_)
        return true;
    vx::db::Field* f = field();
    // Without a field, a writer or edit state there is nowhere to write: the change is dropped and
    // counts as success.
    if (!f || !writer_ || !isEditing()) {
        modified_ = false;
        return true;
    }
    writing_ = true;
    // The flag is cleared only after the writer has returned, so a refused value stays pending.
    const bool ok = guarded([&] {
        writer_(*f);
        modified_ = false;
    });
    writing_ = false;
    return ok;
}

void FieldLink::onDataChanged(vx::db::Field* changed) {
    if (writing_)
        return;
    // A calculated field may follow any stored field of its record.
    if (changed && changed->fieldName().compare(fieldName_, Qt::CaseInsensitive) != 0) {
        const vx::db::Field* own = field();
        if (!own || !own->isCalculated() || changed->isCalculated())
            return;
    }
    // A call without a field concerns the whole record, so pending input is given up; a change to
    // a single field leaves the flag alone.
    if (!changed)
        modified_ = false;
    Q_EMIT dataChanged();
}

bool updateBoundControls(vx::db::Table& table) {
    bool ok = true;
    for (FieldLink* link : QList<FieldLink*>(allLinks())) {
        // A refusal does not end the loop: the remaining links still write, and the result is
        // false.
        if (link->table() == &table && !link->updateRecord())
            ok = false;
    }
    return ok;
}

}  // namespace vx::ui
