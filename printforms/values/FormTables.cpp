#include "printforms/values/FormTables.h"

#include "platform/db/Table.h"
#include "printforms/engine/RunState.h"
#include "printforms/language/FormState.h"

#include <QList>

namespace vx::printforms {

namespace {

// The tables a binding brings along.
QList<int> partnersOf(int number) {
    switch (number) {
        case 10:
            return {11, 12, 13, 14, 16};
        case 19:
            return {12, 13, 14, 16};
        case 20:
            return {21, 22, 24};
        case 30:
            return {31, 32};
        case 40:
            return {41, 42, 43, 45};
        case 86:
            return {85, 87, 88};
        default:
            return {};
    }
}

}  // namespace

db::Table* tableOfNumber(const ValueSources& sources, int number) {
    const TableDescriptor* d = tableDescriptor(number);
    if (!d)
        return nullptr;
    if (isEngineSlot(*d))
        return sources.engineTables.value(number);
    if (d->need != TableNeed::None && !(sources.present && sources.present(*d)))
        return nullptr;
    return sources.table ? sources.table(QString::fromLatin1(d->component)) : nullptr;
}

db::Table* BindTable(RunState& run, const ValueSources& sources, int number) {
    const TableDescriptor* d = tableDescriptor(number);
    if (!d || !d->bindable)
        return nullptr;
    db::Table* t = tableOfNumber(sources, number);
    if (!t || !t->isOpen())
        return nullptr;
    run.markUsed(number);
    for (const int partner : partnersOf(number))
        run.markUsed(partner);
    return t;
}

bool FormTables::bind(FormState& state, int slot, int tableNumber) {
    db::Table* t = BindTable(state.run(), v_.sources, tableNumber);
    v_.sources.engineTables.insert(slot, t);
    if (t)
        state.run().markUsed(slot);
    return t != nullptr;
}

bool FormTables::first(int slot) {
    db::Table* t = v_.sources.engineTables.value(slot);
    if (!t)
        return false;
    t->first();
    return !t->eof();
}

bool FormTables::next(int slot) {
    db::Table* t = v_.sources.engineTables.value(slot);
    if (!t)
        return false;
    t->next();
    return !t->eof();
}

void FormTables::last(int slot) {
    if (db::Table* t = v_.sources.engineTables.value(slot))
        t->last();
}

}  // namespace vx::printforms
