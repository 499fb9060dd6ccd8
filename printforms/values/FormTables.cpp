/*
 * Resolves the table numbers of forms to tables and runs the interpreter's loops over them.
 * `tableOfNumber` is the common lookup; `BindTable` adds the availability check and the marks for
 * the run, and `FormTables::bind` stores its result under a slot in the run's sources. The loop
 * methods and later lookups of that slot read it from there, so a bind has to come first. The sort
 * methods hand over to a sort table if one was set.
 */
#include "printforms/values/FormTables.h"

#include "printforms/values/ListTable.h"

#include "platform/db/Table.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/RunState.h"
#include "printforms/language/FormState.h"
#include "printforms/values/SortTable.h"

#include <QList>

namespace vx::printforms {

namespace {

// The tables a binding brings along.
QList<int> partnersOf(int number) {
    // Binding 30, for instance, also marks 31 and 32. The partners are only marked as used, not
    // opened or positioned here.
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

// The module a table number's data source lives in, nullptr for the core's.
const char* moduleOf(int n) {
    if (n == 9 || n == 34 || n == 36)
        return "DatenModulTermin";
    if (n == 15 || n == 33 || n == 35 || n == 56 || n == 57)
        return "DatenModulAuftrag";
    if ((n >= 25 && n <= 29) || n == 71)
        return "DatenModulLager";
    if (n == 37)
        return "DatenModulSorvanta";
    if (n == 58 || n == 59)
        return "DatenModulArbeitsvorgang";
    if (n == 74)
        return "DatenModulKnowledgeBase";
    if (n >= 80 && n <= 83)
        return "DatenModulSorvantaKalk";
    if (n >= 90 && n <= 93)
        return "DatenModulBelegVerteiler";
    if (n == 110)
        return "DatenModulInventar";
    return nullptr;
}

}  // namespace

bool CheckDataSourceAvailable(EngineState& engine, const ValueSources& sources, int number) {
    const QString context = QStringLiteral("Tabelle ") + QString::number(number);
    if (number == 39) {
        // Only the article window links its document positions to the article.
        const db::Table* t = tableOfNumber(sources, 39);
        // Existing and open is not enough for 39: it also needs a master source, or the run gets
        // the report.
        if (t && t->isOpen() && t->masterSource())
            return true;
        FormularError(engine, QStringLiteral("Tabelle \"39\" nicht verknüpft"), context, true);
        return false;
    }
    const char* module = moduleOf(number);
    // A table that resolves proves its module is there, so the report is left for numbers that
    // have a module but yield no table.
    if (!module || tableOfNumber(sources, number))
        return true;
    FormularError(engine,
                  QStringLiteral("Datenquelle \"") + QString::fromLatin1(module) +
                      QStringLiteral("\" nicht erzeugt"),
                  context, true);
    return false;
}

db::Table* tableOfNumber(const ValueSources& sources, int number) {
    const TableDescriptor* d = tableDescriptor(number);
    if (!d)
        return nullptr;
    // A slot number yields whatever is bound to it at the moment, which is nullptr before the
    // first bind or after a failed one.
    if (isEngineSlot(*d))
        return sources.engineTables.value(number);
    // A table with a need resolves only if the `present` callback confirms it; a missing callback
    // counts as a no.
    if (d->need != TableNeed::None && !(sources.present && sources.present(*d)))
        return nullptr;
    return sources.table ? sources.table(QString::fromLatin1(d->component)) : nullptr;
}

db::Table* BindTable(EngineState& engine, RunState& run, const ValueSources& sources, int number) {
    if (!CheckDataSourceAvailable(engine, sources, number))
        return nullptr;
    const TableDescriptor* d = tableDescriptor(number);
    // A number that is known but not bindable is treated like an unknown one, and so is a closed
    // table: all three end in the same report.
    db::Table* t = d && d->bindable ? tableOfNumber(sources, number) : nullptr;
    if (!t || !t->isOpen()) {
        FormularError(engine,
                      QStringLiteral("Unbekannte Tabelle (") + QString::number(number) +
                          QStringLiteral(") für Liste oder zugehöriges Datenmodul an dieser Stelle "
                                         "von Velmarix nicht verfügbar"),
                      QString::number(number), true);
        return nullptr;
    }
    // The marks come after the last check, so a refused number leaves them as they were.
    run.markUsed(number);
    for (const int partner : partnersOf(number))
        run.markUsed(partner);
    return t;
}

void LocateUnterlisteSatz(RunState& run, const ValueSources& sources, db::Table& record,
                          int tableNumber, int mainTable) {
    // Other tables, and a mark table without a current record, leave the positions and the marks
    // untouched.
    if (tableNumber != 19 || !record.isOpen() || record.isEmpty())
        return;
    const auto locate = [&](int number, const char* keyField) {
        // Moving the main table would lose the record the run is printing.
        if (number == mainTable)
            return;
        const QVariant key = record.fieldByName(QString::fromLatin1(keyField)).value();
        db::Table* t = tableOfNumber(sources, number);
        // A null key or a failed search clears the mark. With an empty AdresseID, table 10 may
        // still stand on an earlier record, but TableUsed[10] is false.
        run.TableUsed[std::size_t(number)] =
            !key.isNull() && t && t->isOpen() && t->locate(QStringLiteral("ID"), {key});
    };
    locate(10, "AdresseID");
    locate(11, "AnsprechpartnerID");
}

void FormTables::locateRelated(FormState& state, int slot, int tableNumber) {
    if (db::Table* t = v_.sources.engineTables.value(slot))
        LocateUnterlisteSatz(state.run(), v_.sources, *t, tableNumber,
                             state.engine.FormTableNumber);
}

bool FormTables::bind(FormState& state, int slot, int tableNumber) {
    db::Table* t = BindTable(state.engine, state.run(), v_.sources, tableNumber);
    // The slot is overwritten even on failure, so a following loop finds nullptr and ends at once
    // instead of running over the table bound before.
    v_.sources.engineTables.insert(slot, t);
    if (t)
        state.run().markUsed(slot);
    return t != nullptr;
}

bool FormTables::first(int slot) {
    db::Table* t = v_.sources.engineTables.value(slot);
    if (!t)
        return false;
    // An empty table is at its end right after this, so the result is false and the loop body does
    // not run.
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

void FormTables::reportDefinition(FormState& state, const QString& definition) {
    SetListTable(state, v_, definition);
}

bool FormTables::createSortTable(FormState& state) {
    if (!sort_)
        return false;
    // The source is asked at this point, not when it was set, so it can depend on the state of the
    // run.
    return sort_->create(state.engine, sortSource_ ? sortSource_(state) : nullptr);
}

bool FormTables::sortFirst() {
    return sort_ && sort_->first();
}

bool FormTables::sortNext() {
    return sort_ && sort_->next();
}

QString FormTables::sortKey() {
    return sort_ ? sort_->sortKey() : QString();
}

bool FormTables::locateSorted(FormState& state) {
    // `source()` is dereferenced below, which happens only after a successful locate.
    if (!sort_ || !sort_->locate())
        return false;
    // The related tables follow the record about to print.
    const int main = state.engine.FormTableNumber;
    // The sorted table is the main table itself, hence the same number twice. For 19 this moves 10
    // and 11 to the mark's address and contact person.
    LocateUnterlisteSatz(state.run(), v_.sources, *sort_->source(), main, main);
    return true;
}

void FormTables::closeSortTable() {
    if (sort_)
        sort_->close();
}

}  // namespace vx::printforms
