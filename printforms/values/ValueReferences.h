#pragma once

#include "printforms/values/ValueSources.h"

#include <QString>
#include <functional>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::printforms {

struct FormState;
class FormText;

// The value references of the form language: "prefix.name[,rest]" to a table field, a buffer
// variable, a special variable or a computed value, left in the run's value state.
class ValueReferences {
public:
    ValueReferences(FormState& state, ValueRun& run, FormText& text)
        : s_(state), v_(run), text_(text) {}

    // The result text; the findings stay in the run's `last`.
    QString ResolveValueReference(const QString& reference, bool probeOnly, bool keepState);
    // Appends one key of a multi-key locate.
    void AddLocateKeyValue(const QString& reference, const QString& locateText);
    // The table of a table number in this run, nullptr when there is none.
    db::Table* tableOf(int number) const;

private:
    struct Parts;
    bool classify(Parts& p);
    void dispatch(Parts& p);
    void family(Parts& p);
    void integerVariable(Parts& p);
    void stringVariable(Parts& p);
    void dateVariable(Parts& p);
    void special(Parts& p);
    void tableField(Parts& p);
    void documentField(Parts& p, db::Table& belege);
    void positionField(Parts& p, db::Table& positionen);
    void orderField(Parts& p, db::Table& auftraege);
    void assign(Parts& p);
    // "=" in a numeric expression is refused, an empty one clears the variable.
    void numericAssignment(Parts& p, const std::function<void()>& clear);
    bool stop(const QString& message, const QString& context);

    FormState& s_;
    ValueRun& v_;
    FormText& text_;
};

// Kinds 1-13 of a document to their document group (other values stay).
int documentGroupOf(int kind);

}  // namespace vx::printforms
