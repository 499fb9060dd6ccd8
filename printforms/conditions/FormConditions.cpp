/*
 * Evaluates a condition text from left to right without building a tree. ConditionRun::run cuts
 * off one sub-condition at a time, reads the connective behind it, tracks the bracket depth and
 * decides whether the comparison can be skipped; subCondition splits the piece at its operator,
 * evaluates both sides and compares them. Faults found on the way are kept as a code in error_ and
 * reported once after the loop. Stopping the engine, by an error or by answering No, ends the work
 * at the next check and makes the answer false.
 */
#include "printforms/conditions/FormConditions.h"

#include "core/tools/NumberText.h"
#include "platform/ui/DialogService.h"
#include "printforms/conditions/ConditionSide.h"
#include "printforms/conditions/SideComparison.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <cmath>
#include <exception>

namespace vx::printforms {

namespace {

enum class Connective { And, Or };

// Stands for "skip nothing": a sub-condition is skipped when its depth reaches skipLevel, which
// works as long as nesting stays below 255.
constexpr int NoSkip = 255;

QString errorText(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("Keine Verknüpfung (AND/OR)");
        case 2:
            return QStringLiteral("Ungültige Verknüpfung (AND/OR)");
        case 3:
            return QStringLiteral("Keine geöffnete Klammer übrig");
        case 4:
            return QStringLiteral("Kein gültiger Operator");
        default:
            return QStringLiteral("Klammer nicht geschlossen");
    }
}

QString withoutLeadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString withoutQuotes(const QString& side) {
    // The length check keeps a lone quote as it is; it would otherwise count as both the opening
    // and the closing one.
    if (side.size() >= 2 && side.startsWith(u'\'') && side.endsWith(u'\''))
        return side.mid(1, side.size() - 2);
    return side;
}

// The operator at the start of `right`, which loses it.
CompareOperator takeOperator(QString& right) {
    struct Entry {
        const char16_t* text;
        CompareOperator op;
    };
    // The first match wins, so a longer operator has to stand before its own prefix: with "<"
    // ahead of "<=", the text "<=5" would be read as "<" and leave "=5" as the value.
    static constexpr Entry operators[] = {
        {u"<=", CompareOperator::LessEqual},   {u"<>", CompareOperator::NotEqual},
        {u"<", CompareOperator::Less},         {u"==", CompareOperator::Contains},
        {u"=", CompareOperator::Equal},        {u">=", CompareOperator::GreaterEqual},
        {u"><", CompareOperator::NotContains}, {u">", CompareOperator::Greater},
    };
    for (const Entry& e : operators) {
        const QString text = QString::fromUtf16(e.text);
        if (right.startsWith(text)) {
            right.remove(0, text.size());
            return e.op;
        }
    }
    return CompareOperator::Equal;
}

QString typeShown(CompareType type, const std::optional<ResolvedValue>& reference) {
    if (type == CompareType::StringX && reference && reference->measured > 0)
        return QStringLiteral("ctStringX als Integer");
    return compareTypeName(type);
}

class ConditionRun {
public:
    ConditionRun(FormState& state, bool trace)
        : s_(state), trace_(trace), debugger_(state.engine.FormularDebugger) {}

    bool run(const QString& condition);

private:
    bool showing() const { return trace_ || debugger_; }
    // A trace question; No stops the run.
    bool ask(const QString& text) {
        // No question appears once the run has stopped, and callers treat that like a No.
        if (!s_.running())
            return false;
        if (ui::askYesNo(text))
            return true;
        s_.engine.Running = false;
        return false;
    }
    bool traceAsk(const QString& text) { return !trace_ || ask(text); }
    bool subCondition(const QString& text);
    ConditionSide side(const QString& text);

    FormState& s_;
    const bool trace_;
    const bool debugger_;
    int error_ = 0;
    QString badWord_;
    bool sondVar_ = false;
};

// Handles the cursor position and last slot itself, but only when the function is the whole side;
// other texts go to EvaluateConditionSide. Positions are millimetres from the origin, rounded to
// whole numbers so that they compare as Integer. sondVar_ follows the reference evaluated last, so
// the right side overrides the left, and a side without a reference leaves it unchanged.
ConditionSide ConditionRun::side(const QString& text) {
    const EngineState& e = s_.engine;
    const auto mm = [](int dots, int dpi) {
        return QString::number(qint64(std::nearbyint(core::DotsToMm(dots, dpi))));
    };
    ConditionSide side;
    if (text == u"{X}")
        side.text = mm(e.CursorX - e.OriginX, e.DpiX);
    else if (text == u"{Y}")
        side.text = mm(e.CursorY - e.OriginY, e.DpiY);
    else if (text == u"{@}")
        side.text = QString::number(e.LastSlot);
    else {
        side = EvaluateConditionSide(s_, text);
        if (side.reference)
            sondVar_ = side.reference->special;
        return side;
    }
    side.type = CompareType::Integer;
    sondVar_ = true;
    return side;
}

bool ConditionRun::subCondition(const QString& text) {
    if (!traceAsk(QStringLiteral("Teilbedingung:\n>") + text + u'<'))
        return false;
    qsizetype at = 0;
    // The first of "<", "=" and ">" ends the left side. Its position is kept, not passed, so that
    // takeOperator still finds the whole operator at the start of the right text.
    while (at < text.size() && !QStringView(u"<=>").contains(text.at(at)))
        ++at;
    if (at == text.size()) {
        error_ = 4;
        return false;
    }
    const QString leftText = withoutQuotes(text.left(at).trimmed());
    QString rightText = text.mid(at);
    if (!traceAsk(QStringLiteral("Linke Seite vorher >") + leftText + u'<'))
        return false;
    const ConditionSide left = side(leftText);
    if (!s_.running() || !traceAsk(QStringLiteral("Linke Seite nachher >") + left.text +
                                   QStringLiteral("<\n") + compareTypeName(left.type)))
        return false;
    SideComparison c;
    c.left = left.text;
    c.leftType = left.type;
    c.leftReference = left.reference;
    c.op = takeOperator(rightText);
    // A Boolean has no comparison of its own here: the left side becomes Integer for "==" and "><"
    // and String for the other operators, matching the "1" or "0" that rawFieldText supplies. This
    // has to wait until the operator is known.
    if (c.leftType == CompareType::Boolean)
        c.leftType = c.op == CompareOperator::Contains || c.op == CompareOperator::NotContains
                         ? CompareType::Integer
                         : CompareType::String;
    if (!traceAsk(QStringLiteral("Rechte Seite vorher >") + rightText + u'<'))
        return false;
    const ConditionSide right = side(withoutQuotes(rightText.trimmed()));
    c.rightType = right.type == CompareType::Boolean ? CompareType::String : right.type;
    c.rightReference = right.reference;
    // The right reference takes precedence; the left one serves when the right side is a pure
    // literal.
    c.currentField = right.reference ? right.reference : left.reference;
    if (!s_.running() || !traceAsk(QStringLiteral("Rechte Seite nachher >") + right.text +
                                   QStringLiteral("<\n") + compareTypeName(c.rightType)))
        return false;
    const bool leftField = left.reference && left.reference->isField;
    if (trace_) {
        QString shown = QStringLiteral("Vergleich String / Field.AsString\n>") + left.text +
                        QStringLiteral("<:>") + right.text + u'<';
        if (leftField && c.currentField && c.currentField->isField)
            shown += QStringLiteral("\n>") + rawFieldText(*left.reference) + QStringLiteral("<:>") +
                     rawFieldText(*c.currentField) + u'<';
        if (!ask(shown))
            return false;
    }
    QStringList items;
    // A text such as "A;B" is a list of alternatives, and the semicolon may also come from a value
    // on the right. Other types keep their text as a single item.
    if (c.rightType == CompareType::String && right.text.contains(u';')) {
        for (const QString& item : right.text.split(u';'))
            items << item.trimmed();
    } else {
        items << right.text.trimmed();
    }
    // Field mode needs a table field on the left and no special value in the reference read last.
    // A left field always has a reference, which has just set sondVar_ anew, so nothing carries
    // over from an earlier sub-condition.
    c.fieldMode = leftField && !sondVar_;
    if (!c.fieldMode)
        sondVar_ = true;
    bool b = false;
    for (const QString& item : items) {
        if (!s_.running())
            break;
        if (trace_)
            ui::showInformation(c.fieldMode
                                    ? QString(compareTypeName(c.leftType) + QStringLiteral("  ") +
                                              variableText(c.leftReference, left.text))
                                    : QString(typeShown(c.leftType, left.reference) + u'\n' +
                                              typeShown(c.rightType, right.reference)));
        b = compareItem(c, item);
        // One matching item decides the list, so the remaining ones are not compared.
        if (b)
            break;
    }
    // The negation is applied once to the whole list and not per item: "<>A;B" holds only if
    // compareItem returned true for neither A nor B. If the run stopped in the loop, the inverted
    // value does no harm, because run() then answers false.
    if (c.op == CompareOperator::NotEqual || c.op == CompareOperator::NotContains)
        b = !b;
    if (showing())
        ui::showInformation(
            (b ? QStringLiteral("Bedingung erfüllt") : QStringLiteral("Bedingung NICHT erfüllt")) +
            QStringLiteral("\nSondVar=") + (sondVar_ ? u'1' : u'0'));
    return b;
}

bool ConditionRun::run(const QString& condition) {
    if (trace_)
        ui::showInformation(QStringLiteral("Gesamtbedingung:\n") + condition);
    // Starting with true and And makes the first sub-condition set the result. An empty condition
    // never enters the loop and therefore counts as fulfilled.
    bool result = true;
    bool goOn = true;
    Connective next = Connective::And;
    int depth = 0;
    int skipLevel = NoSkip;
    QString rest = withoutLeadingBlanks(condition);
    try {
        while (s_.running() && goOn && !rest.isEmpty() && error_ == 0) {
            // The connective in front of this sub-condition; next is overwritten below with the
            // one behind it, and both are needed.
            const Connective conn = next;
            while (rest.startsWith(u'(')) {
                rest.remove(0, 1);
                ++depth;
            }
            rest = withoutLeadingBlanks(rest);
            // Taken after the opening brackets and before the closing ones, so it is the level on
            // which this comparison itself stands.
            const int startDepth = depth;
            int quotes = 0;
            qsizetype end = 0;
            // A sub-condition ends at the first blank outside quotes. "A='x y' AND …" therefore
            // keeps its literal whole, while "A = B" is cut after "A" and then fails with error 2
            // because "=" is no connective.
            for (; end < rest.size(); ++end) {
                if (rest.at(end) == u'\'')
                    ++quotes;
                else if (rest.at(end) == u' ' && quotes != 1)
                    break;
            }
            // One quoted literal per sub-condition is allowed, so quoting both sides is refused.
            // The result keeps its earlier value here; the answer becomes false because the error
            // stops the run.
            if (quotes == 1 || quotes > 2) {
                FormularError(s_.engine,
                              quotes == 1
                                  ? QStringLiteral("Nicht beendetes Hochkommata in Bedingung")
                                  : QStringLiteral("Zu viele Hochkommata in Bedingung"),
                              rest, true);
                break;
            }
            QString sub = rest.left(end);
            const QString after = withoutLeadingBlanks(rest.mid(end));
            rest.clear();
            if (!after.isEmpty()) {
                const qsizetype blank = after.indexOf(u' ');
                // Text behind a sub-condition needs a connective followed by a blank, so "A=1 AND"
                // ends with error 1.
                if (blank < 0) {
                    error_ = 1;
                } else {
                    const QString word = after.left(blank);
                    if (word.compare(QStringLiteral("OR"), Qt::CaseInsensitive) == 0)
                        next = Connective::Or;
                    else if (word.compare(QStringLiteral("AND"), Qt::CaseInsensitive) == 0)
                        next = Connective::And;
                    else {
                        error_ = 2;
                        badWord_ = word;
                    }
                    rest = withoutLeadingBlanks(after.mid(blank));
                }
            }
            if (debugger_)
                ui::showInformation(QStringLiteral("Bedingung: ") + sub);
            // Closing brackets must directly follow the comparison. A bracket inside quotes is
            // untouched, since that piece ends with the quote.
            while (error_ == 0 && sub.endsWith(u')')) {
                if (depth == 0) {
                    error_ = 3;
                } else {
                    --depth;
                    sub.chop(1);
                }
            }
            // Leaves before the comparison, so a piece with a faulty connective or bracket is
            // never evaluated.
            if (error_ != 0 || !s_.running())
                break;
            if ((!result && conn == Connective::And) || startDepth >= skipLevel) {
                if (showing())
                    ui::showInformation(QStringLiteral("Bedingung übersprungen\nJump ") +
                                        QString::number(skipLevel));
            } else {
                skipLevel = NoSkip;
                const bool b = subCondition(sub);
                // And replaces a true result, Or a false one. A result that is already true
                // survives an Or even where the right operand was evaluated, as with B in "((A=1)
                // OR B=1)".
                if (result == (conn == Connective::And))
                    result = b;
            }
            // A closed bracket group ends the skipping it started.
            if (depth < skipLevel)
                skipLevel = NoSkip;
            // Once a true result meets OR, the rest is not even parsed at depth 0; inside
            // brackets, pieces from this level on are skipped. In "(A=1 OR B=1) AND C=1" a true A
            // sets skipLevel to 1, B at depth 1 is skipped, its bracket lowers the depth to 0 and
            // clears the skip, and C is compared.
            if (result && next == Connective::Or) {
                if (depth == 0)
                    goOn = false;
                else
                    skipLevel = startDepth;
            } else if (!result && next == Connective::And) {
                // A false result before AND skips only deeper levels. In "A=1 AND (B=1 OR C=1) OR
                // D=1" a false A skips B and C at depth 1, while D at depth 0 is still compared.
                skipLevel = startDepth + 1;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions from resolving or comparing values end here, so none of that type reaches the
        // caller; the unread remainder is shown as context.
        FormularError(s_.engine,
                      QStringLiteral("Fehler bei Bearbeitung der Bedingung\n") +
                          QString::fromStdString(e.what()),
                      rest, true);
        return false;
    }
    // Checked only after an undisturbed run, so an earlier error is not replaced by a complaint
    // about brackets.
    if (s_.running() && error_ == 0 && depth > 0)
        error_ = 5;
    if (error_ > 0) {
        result = false;
        FormularError(s_.engine,
                      QStringLiteral("Fehler ") + QString::number(error_) + u' ' +
                          errorText(error_) + badWord_,
                      QStringLiteral("Überprufen Sie das Formular."), true);
    }
    if (showing() && s_.running())
        ask((result ? QStringLiteral("Gesamt-Bedingung erfüllt")
                    : QStringLiteral("Gesamt-Bedingung NICHT erfüllt")) +
            QStringLiteral("\nWeiter?"));
    // Asked again because a No to the closing question also turns a fulfilled condition into
    // false.
    return result && s_.running();
}

}  // namespace

bool EvaluateCondition(FormState& state, const QString& condition, bool trace) {
    return ConditionRun(state, trace).run(condition);
}

}  // namespace vx::printforms
