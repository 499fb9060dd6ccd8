/*
 * Builds the new value of a text variable from an expression such as "'Herr '+V10.Name1". An
 * expression that begins with "=" edits the variable's present text through TextVariableFunction.
 * Any other is cut at its "+" signs, and each piece is then turned into text and appended to the
 * value. A fatal report stops the run, which the loop checks before each piece.
 */
#include "core/tools/MarkedText.h"
#include "printforms/conditions/AssignmentTerms.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/TextFunctions.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <QStringList>
#include <exception>
#include <optional>

namespace vx::printforms {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The pieces between "+" outside quotes; nullopt after a quote report.
std::optional<QStringList> pieces(FormState& s, const QString& expression) {
    QStringList list;
    QString piece;
    int quotes = 0;
    const auto close = [&](qsizetype at) {
        // A piece holds either no quote or exactly one pair. The report shows the expression from
        // the start of the faulty piece: for "'a'+'b" the scan ends at 6 with a piece of 2
        // characters, so it shows "'b".
        if (quotes == 1 || quotes > 2) {
            FormularError(s.engine,
                          quotes == 1
                              ? QStringLiteral("Nicht beendetes Hochkommata in Textfeld-Zuweisung")
                              : QStringLiteral("Zu viele Hochkommata in Textfeld-Zuweisung"),
                          expression.mid(at - piece.size()), true);
            return false;
        }
        list << piece;
        piece.clear();
        quotes = 0;
        return true;
    };
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        // A "+" inside an open quote belongs to the literal: "'1+1'+x" gives the pieces "'1+1'"
        // and "x".
        if (c == u'+' && quotes != 1) {
            if (!close(i))
                return std::nullopt;
            continue;
        }
        quotes += c == u'\'' ? 1 : 0;
        piece += c;
    }
    if (!close(expression.size()))
        return std::nullopt;
    return list;
}

// A field's own text with its rest: "#" a name part, "A" + letter a memo's variant.
std::optional<QString> fieldPiece(FormState& s, const ResolvedValue& v) {
    if (v.rest.startsWith(u'#'))
        return NamePartFunction(s.engine, v.rest, v.fieldText);
    if (v.formattedType == db::FieldType::Memo && !v.rest.isEmpty()) {
        if (v.rest.size() == 2 && v.rest.startsWith(u'A'))
            return core::PickTextVariant(v.fieldText, v.rest.at(1));
        FormularError(s.engine, QStringLiteral("Ungültige Parameter für Fließtext"), v.rest, true);
        return std::nullopt;
    }
    return v.fieldText;
}

// Unquoted text that begins with V or v is taken as a reference, so such a literal needs quotes.
// Other unquoted text stands for itself unless importTerm gives a value for it.
std::optional<QString> readPiece(FormState& s, const QString& piece) {
    if (piece.startsWith(u'V') || piece.startsWith(u'v')) {
        const std::optional<ResolvedValue> v = referenceTerm(s, piece.mid(1));
        if (!v)
            return std::nullopt;
        return v->isField ? fieldPiece(s, *v) : v->text;
    }
    if (const std::optional<QString> text = importTerm(s, piece))
        return text;
    return piece;
}

}  // namespace

void FormCalculator::AssignString(FormState& state, int number, const QString& expression) {
    if (!validNumber(state, u's', number))
        return;
    QString& variable = variables_.strings[std::size_t(number)];
    if (expression.startsWith(u'=')) {
        const QString result = TextVariableFunction(state.engine, variable, expression);
        if (state.running())
            variable = result;
        return;
    }
    const std::optional<QStringList> list = pieces(state, expression);
    if (!list)
        return;
    // Collected apart from the variable, which keeps its old text until all pieces have been read.
    QString value;
    for (qsizetype i = 0; i < list->size() && state.running(); ++i) {
        const QString& piece = list->at(i);
        // An empty piece behind a "+" is a line break, so "'a'+" ends with one. The first piece is
        // exempt, because an empty expression yields a single empty piece and has to clear the
        // variable.
        if (piece == u"''" || (piece.isEmpty() && i > 0)) {
            value += LineBreak;
        } else if (piece.size() >= 2 && piece.startsWith(u'\'') && piece.endsWith(u'\'')) {
            value += piece.mid(1, piece.size() - 2);
        } else {
            std::optional<QString> text;
            try {
                text = readPiece(state, piece);
            } catch (const std::exception&) {
                // A thrown error is handled like an unreadable piece: it gets the report below,
                // unless the run has already been stopped by a fatal one.
                text.reset();
            }
            if (text)
                value += *text;
            else if (state.running())
                FormularError(state.engine,
                              QStringLiteral("Fehler in Puffervariablenzuweisung (S)"), piece,
                              false);
        }
    }
    variable = value;
}

}  // namespace vx::printforms
