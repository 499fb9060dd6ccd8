/*
 * Turns one side of a comparison into a text, a compare type and the last value reference.
 * EvaluateConditionSide walks the characters once, copies literals and passes completed brace
 * groups to importFunction or valueFunction, which append their text and set the type. The type of
 * the last function therefore wins, unless a visible literal forces String at the end.
 */
#include "printforms/conditions/ConditionSide.h"

#include "printforms/conditions/AssignmentTerms.h"
#include "printforms/conditions/ColumnCommands.h"
#include "printforms/conditions/ConditionChecks.h"
#include "printforms/language/FormState.h"

namespace vx::printforms {

namespace {

// Empty text is no integer, so an empty import value compares as String.
bool isInteger(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// "{#…}", "{@…}" and "{$N}" of an import run; false for any other function.
bool importFunction(FormState& state, const QString& function, ConditionSide& side) {
    if (function == u"$N") {
        side.text += state.importIsNew ? u'1' : u'0';
        side.type = CompareType::Integer;
        return true;
    }
    if (!function.startsWith(u'#') && !function.startsWith(u'@'))
        return false;
    QString value = function.startsWith(u'#') ? state.importCollection : state.importFieldText;
    if (function.size() > 1)
        ApplyColumnCommands(state.engine, value, function.mid(1));
    side.text += value;
    side.type = isInteger(value) ? CompareType::Integer : CompareType::String;
    return true;
}

void valueFunction(FormState& state, const QString& function, ConditionSide& side) {
    if (!state.ports.values)
        return;
    const bool lower = function.startsWith(u'v');
    ResolvedValue v = state.ports.values->resolve(state, function.mid(1), lower, true);
    side.type = compareTypeOf(v.formattedType);
    if (v.special) {
        side.text += v.text;
        side.type = refineByBufferIndex(side.type, v.bufferIndex);
    } else if (v.isField) {
        side.text += rawFieldText(v);
    } else {
        side.text += v.text;  // a value that says neither still counts with its text
    }
    side.reference = std::move(v);
}

}  // namespace

// A null Boolean falls through to fieldText, so it is not mistaken for a false "0".
QString rawFieldText(const ResolvedValue& value) {
    if (value.formattedType == db::FieldType::Boolean && !value.fieldValue.isNull())
        return value.fieldValue.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.fieldText;
}

ConditionSide EvaluateConditionSide(FormState& state, const QString& text) {
    ConditionSide side;
    bool literal = false;
    int braces = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && state.running(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{') {
            // Only the outermost brace sets the start, so "{V{1}}" is passed on as "V{1}" with its
            // inner braces intact.
            if (braces++ == 0)
                start = i + 1;
        } else if (c == u'}') {
            if (!CheckFunctionBraces(state.engine, braces, false, text))
                return side;
            if (--braces > 0)
                continue;
            const QString function = text.mid(start, i - start);
            // A group that neither branch recognizes adds no text and leaves the type alone.
            if (state.form.typ == ImportFormType && importFunction(state, function, side))
                continue;
            if (function.startsWith(u'V') || function.startsWith(u'v'))
                valueFunction(state, function, side);
        } else if (braces == 0 && c.unicode() > 31) {
            side.text += c;
            // Blanks are copied but do not count as literal, so " {V…}" keeps the type of its
            // value. Control characters up to code 31 are dropped.
            literal = literal || c != u' ';
        }
    }
    if (literal)
        side.type = CompareType::String;
    CheckFunctionBraces(state.engine, braces, true, text);
    return side;
}

}  // namespace vx::printforms
