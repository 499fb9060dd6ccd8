/*
 * Ties pick buttons, clear buttons and lookup controls to fields of the record behind a data
 * source. Entries handed to add route clicks and the Del key by field name to pick or clear, which
 * look the entry up again and change the record only in the Edit or Insert state. Data and state
 * signals of the source rerun the pass that enables the clear buttons.
 */
#include "addresses/forms/PickerBinding.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FieldLink.h"
#include "shell/lists/Picker.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolButton>

namespace vx::addresses {

PickerBinding::PickerBinding(db::DataSource* source, QObject* parent)
    : QObject(parent), source_(source) {
    // A null source is accepted: table() then yields null, so pick, clear and the editing test
    // back out.
    if (!source)
        return;
    connect(source, &db::DataSource::dataChanged, this, [this] { updateClearButtons(); });
    connect(source, &db::DataSource::stateChanged, this, [this] { updateClearButtons(); });
}

db::Table* PickerBinding::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool PickerBinding::editing() const {
    const db::Table* t = table();
    return t && (t->state() == db::State::Edit || t->state() == db::State::Insert);
}

QToolButton* clearButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("×"));
    b->setToolTip(QStringLiteral("Eintrag entfernen"));
    return b;
}

void PickerBinding::add(Entry entry) {
    // The handlers keep a copy of the name, not a pointer to the entry, because a later push_back
    // may move the elements of entries_.
    const QString field = entry.field;
    if (entry.pick)
        ui::connectGuarded(entry.pick, &QAbstractButton::clicked, this,
                           [this, field] { pick(field); });
    if (entry.clear)
        ui::connectGuarded(entry.clear, &QAbstractButton::clicked, this,
                           [this, field] { clear(field); });
    if (entry.control)
        entry.control->installEventFilter(this);
    entries_.push_back(std::move(entry));
}

const PickerBinding::Entry* PickerBinding::find(const QString& field) const {
    for (const Entry& e : entries_) {
        if (e.field == field)
            return &e;
    }
    return nullptr;
}

PickerBinding::Entry* PickerBinding::entry(const QString& field) {
    return const_cast<Entry*>(find(field));
}

bool PickerBinding::pick(const QString& field) {
    const Entry* e = find(field);
    db::Table* t = table();
    if (!e || e->routine.isEmpty() || !t)
        return false;
    if (e->allowed && !e->allowed())
        return true;
    const bool take = editing();
    const std::optional<QString> key =
        ui::catalogue().pick(e->routine, {e->pick ? e->pick : e->control, take, e->args});
    // The state is asked again because take was computed before the routine ran. A cancelled
    // choice still returns true, since a picker was bound.
    if (!key || key->isEmpty() || !editing())
        return true;
    // With a minimum of 1, both "0" and a text that is no number (toInt gives 0) are refused. A
    // minimum of 0 skips the test, so text keys pass.
    if (e->minimumKey > 0 && key->toInt() < e->minimumKey)
        return true;
    ui::updateBoundControls(*t);
    shell::uebernehmeAuswahl(*t, e->field, *key);
    return true;
}

bool PickerBinding::pickFor(const QWidget* focused) {
    for (const Entry& e : entries_) {
        if (focused && e.control == focused && !e.routine.isEmpty())
            return pick(e.field);
    }
    return false;
}

void PickerBinding::clear(const QString& field) {
    const Entry* e = find(field);
    db::Table* t = table();
    if (!e || !t || !editing())
        return;
    db::Field& f = t->fieldByName(e->field);
    if (e->cleared.isNull())
        f.clear();
    else
        f.setValue(e->cleared);
}

void PickerBinding::updateClearButtons() {
    db::Table* t = table();
    const bool open = t && t->isOpen();
    for (const Entry& e : entries_) {
        if (!e.clear)
            continue;
        bool filled = false;
        if (open) {
            const db::Field& f = t->fieldByName(e.field);
            // With a clear value the comparison is numeric: for 0, a field holding 5 enables the
            // button and one holding 0 does not.
            filled = e.cleared.isNull() ? !f.isNull() && !f.asString().isEmpty()
                                        : f.asInteger() > e.cleared.toInt();
        }
        e.clear->setEnabled(filled);
    }
}

bool PickerBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            // Del is consumed for a bound control even outside editing, when clear changes
            // nothing.
            for (const Entry& e : entries_) {
                if (e.control == watched) {
                    const QString field = e.field;
                    ui::guarded([&] { clear(field); });
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx::addresses
