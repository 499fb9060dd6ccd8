/*
 * Reshapes texts for printing: edits a text variable by a one-letter function, picks a part of a
 * name, turns formatted text into HTML and spells out digits. The functions keep no state between
 * calls and return a new text, leaving the caller to store it. Malformed function strings are
 * reported as fatal through FormularError, whereas an unreadable number inside one only shows an
 * error and counts 0.
 */
#include "printforms/conditions/TextFunctions.h"

#include "core/tools/NameText.h"
#include "platform/ui/DialogService.h"
#include "printforms/conditions/ColumnCommands.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"

#include <QRegularExpression>
#include <QStringView>
#include <cmath>

namespace vx::printforms {

namespace {

const QString TextFunctionsLineBreak = QStringLiteral("\r\n");

QString replaceLineBreaks(QString text, const QString& by) {
    // The pair "\r\n" comes first in the pattern so that it counts as one break; otherwise each
    // half would be replaced separately.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    return text.replace(breaks, by);
}

// The number behind the parameter character; an unreadable one is shown and counts 0.
int argumentNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) {
        ui::showError(QStringLiteral("Fehler in Funktion für Textvariablen!\n\"%1\" ist kein "
                                     "gültiger Integerwert")
                          .arg(text));
        return 0;
    }
    return clampedWidth(n);
}

// L fills in front and keeps the right end, R fills behind and keeps the left end; the small
// letters fill alike but never cut. With filler "0" and width 5, L turns "123" into "00123" and
// "1234567" into "34567", while l leaves the latter whole.
QString filled(const QString& text, QChar letter, QChar filler, int width) {
    const bool front = letter.toUpper() == u'L';
    if (text.size() >= width)
        return letter.isLower() ? text : front ? text.right(width) : text.left(width);
    const QString padding(width - text.size(), filler);
    return front ? padding + text : text + padding;
}

}  // namespace

QString TextVariableFunction(EngineState& engine, const QString& text, const QString& function) {
    const QChar letter = function.size() > 1 ? function.at(1) : QChar();
    const bool shortForm = QStringView(u"#XZ").contains(letter);
    // The short forms need one character behind the letter, the others two: a parameter character
    // and what it applies to. This check also makes the access to the first argument below valid.
    if (function.size() < 3 || (function.size() < 4 && !shortForm)) {
        FormularError(engine, QStringLiteral("Ungültige Funktion für Textvariablen"), function,
                      true);
        return text;
    }
    const QString arguments = function.mid(2);
    const bool withNumber =
        QStringView(u"DLPRYlpr").contains(letter) && !arguments.startsWith(u'A');
    const QChar parameter = arguments.at(0);
    const int n = withNumber ? argumentNumber(arguments.mid(1)) : 0;
    QString result = text;
    switch (letter.unicode()) {
        case u'L':
        case u'R':
        case u'l':
        case u'r':
            return filled(text, letter, parameter, n);
        case u'D':
            // "=DAxy" removes each "xy" from the text. "=D35" removes 3 characters from position
            // 5, counted from 1; a position outside the text changes nothing.
            if (!withNumber)
                return result.remove(arguments.mid(1));
            if (n >= 1 && n <= result.size())
                result.remove(n - 1, parameter.digitValue() < 0 ? 0 : parameter.digitValue());
            return result;
        case u'p':
            if (n >= 1 && n <= result.size())
                result[n - 1] = parameter;
            return result;
        case u'P':
            // Inserts before position n, so "=P-3" turns "abcd" into "ab-cd". Unlike p, which
            // ignores a position outside the text, this one moves it to the nearer end.
            result.insert(qBound(0, n - 1, int(result.size())), parameter);
            return result;
        case u'X': {
            // Centres by leading blanks only: "=X20" puts 5 before a text of 10 characters. A text
            // wider than the width gets none.
            const int width = argumentNumber(arguments);
            return QString(qMax(0, int((width - text.size()) / 2)), u' ') + text;
        }
        case u'Y': {
            // The digit is the number of blanks for each character missing from the width: "=Y220"
            // on 15 characters gives (20 - 15) * 2 = 10.
            const int factor = qMax(0, parameter.digitValue());
            return QString(clampedWidth(qMax<qint64>(0, (n - text.size()) * factor)), u' ') + text;
        }
        case u'Z':
            return replaceLineBreaks(text, arguments);
        case u'#':
            return arguments.isEmpty() ? text : result.replace(arguments, TextFunctionsLineBreak);
        default:
            FormularError(engine, QStringLiteral("Ungültige Funktion für Textvariablen"), function,
                          true);
            return text;
    }
}

QString NamePartFunction(EngineState& engine, const QString& function, const QString& name) {
    static const QString letters = QStringLiteral("NVTZ");
    const qsizetype part =
        function.size() == 2 && function.startsWith(u'#') ? letters.indexOf(function.at(1)) : -1;
    if (part < 0) {
        FormularError(engine, QStringLiteral("Ungültiger Parameter für Textvariable"), function,
                      true);
        return {};
    }
    // The position in "NVTZ" is the part number less one, so "#V" asks for part 2. The order of
    // these letters must match NameListPart.
    return core::NameListPart(name, int(part) + 1);
}

QString TextToHtml(const QString& text, const QString& parameter) {
    if (!parameter.isEmpty() && parameter != u"#")
        return replaceLineBreaks(text, parameter);
    struct Entity {
        char16_t character;
        const char* name;
    };
    static constexpr Entity entities[] = {
        {u'&', "amp"},   {u'ä', "auml"},  {u'Ä', "Auml"},  {u'ö', "ouml"},   {u'Ö', "Ouml"},
        {u'ü', "uuml"},  {u'Ü', "Uuml"},  {u'ß', "szlig"}, {u'€', "euro"},   {u'¢', "cent"},
        {u'£', "pound"}, {u'¥', "yen"},   {u'„', "quot"},  {u'©', "copy"},   {u'®', "reg"},
        {u'•', "bull"},  {u'™', "trade"}, {u'§', "sect"},  {u'Ø', "Oslash"}, {u'¤', "curren"},
        {u'¨', "uml"},   {u'<', "lt"},    {u'>', "gt"},
    };
    const bool keepMarkup = parameter == u"#";
    QString html = text;
    for (const Entity& e : entities) {
        if (keepMarkup && (e.character == u'<' || e.character == u'>'))
            continue;
        // With "&" replaced later, the "&auml;" made from "ä" would become "&amp;auml;".
        html.replace(QChar(e.character), u'&' + QLatin1String(e.name) + u';');
    }
    // Tags are added only after the entities, or their own "<" and ">" would be escaped.
    html = replaceLineBreaks(html, QStringLiteral("<br />"));
    static const std::pair<const char16_t*, const char16_t*> marks[] = {
        {u"{B}", u"<b>"},  {u"{b}", u"</b>"}, {u"{I}", u"<i>"},
        {u"{i}", u"</i>"}, {u"{U}", u"<u>"},  {u"{u}", u"</u>"},
    };
    for (const auto& [mark, tag] : marks)
        html.replace(QString::fromUtf16(mark), QString::fromUtf16(tag));
    return html;
}

QString DigitsInWords(double number) {
    static const char* const words[] = {"null", "eins",  "zwei",   "drei", "vier",
                                        "fünf", "sechs", "sieben", "acht", "neun"};
    if (!std::isfinite(number))
        return {};
    // The bounds keep the conversion to qint64 defined for huge values. Decimals are cut and the
    // sign is skipped below, so -12.9 gives "- eins - zwei - ".
    const QString digits = QString::number(qint64(std::trunc(qBound(-9.2e18, number, 9.2e18))));
    QString text = QStringLiteral("- ");
    for (const QChar c : digits) {
        if (c.isDigit())
            text += QString::fromUtf8(words[c.digitValue()]) + QStringLiteral(" - ");
    }
    return text;
}

}  // namespace vx::printforms
