/*
 * Produces the pieces of form language the designer inserts, such as area separators, field
 * references, tab stops and style marks, and finds the keys standing at a cursor. The functions
 * keep no state: each takes the text or the form's settings and returns a new text, position or
 * list. The form type number steers much of it, through the layout class, the area names and a
 * special field reference. Cursor and selection positions are clamped or range-checked before the
 * text is read, so a position outside the text is tolerated.
 */
#include "printforms/designer/DesignerInserts.h"

#include "core/tools/TextTools.h"
#include "printforms/PrintEntryPoints.h"

#include <initializer_list>

namespace vx::printforms::designer {

namespace {

const char* const kKopf = "Kopf Folgeseite";
const char* const kUebertrag = "Fuß Übertrag";
const char* const kLetzte = "Fuß letzte Seite";

// Every paged type starts with the next page's header and ends with the two footers.
QStringList paged(std::initializer_list<const char*> middle) {
    // The names contain umlauts, so they are decoded as UTF-8; Latin-1 would garble them.
    QStringList out{QString::fromUtf8(kKopf)};
    for (const char* n : middle)
        out << QString::fromUtf8(n);
    out << QString::fromUtf8(kUebertrag) << QString::fromUtf8(kLetzte);
    return out;
}

bool isBlankOrBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

}  // namespace

// A type not listed, unknown numbers included, falls into class 1 and so gets 20 tab stops from
// tabStopCount().
int layoutClass(int typId) {
    switch (typId) {
        case 3:
        case 8:
        case 11:
        case 19:
        case 20:
        case 21:
        case 23:
        case 24:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
            return 2;
        case 4:
            return 3;
        default:
            return 1;
    }
}

int tabStopCount(int typId) {
    return layoutClass(typId) == 1 ? 20 : 10;
}

// The filler shrinks as the name grows, so lines with names of up to 80 characters are all 87
// long: a name of 10 gets 70 "=". A longer name gets no filler, and qMax keeps the count from
// going negative.
QString bereichsZeile(const QString& name) {
    return QStringLiteral("{W  ") + name + QStringLiteral("  ") +
           QString(qMax<qsizetype>(0, 80 - name.size()), QLatin1Char('=')) + QLatin1Char('}');
}

// Either the names are filled and the error is empty, or the other way round. The type numbers are
// listed independently of layoutClass(): 19, 21 and 31 are class 2 there but end in the default
// refusal here.
Bereiche bereicheFuerTyp(int typId, bool pseudoArtikel) {
    switch (typId) {
        case 1:
            return {paged({"Positionen", "Baugruppenpositionen"}), {}};
        case 2:
            return {paged({"Fällige Positionen", "Summe Fällige Positionen",
                           "Vortext Nicht fällige Positionen", "Nicht fällige Positionen",
                           "Summe Nicht Fällige Positionen", "Vortext Guthaben", "Guthaben",
                           "Summe Guthaben"}),
                    {}};
        case 3:
        case 11:
        case 13:
        case 16:
        case 20:
            return {paged({"Positionen"}), {}};
        case 6:
            return {paged({"Vortext Material", "Material", "Vortext Produktion", "Produktion",
                           "Vortext Fremdleistung", "Fremdleistung", "Vortext Summen",
                           "Summe Material", "Summe Produktion", "Summe Fremdleistung"}),
                    {}};
        case 7:
        case 14:
            return {paged({"Zeiten", "Summe Zeiten", "Material", "Summe Material"}), {}};
        case 9:
            return {paged({"Text"}), {}};
        case 15:
            return {paged({"Adresse", "Menge", "Versand", "Vortext Positionen", "Positionen"}), {}};
        case 22:
            return {paged({"stornierte Zahlungseingänge", "Zwischentext",
                           "stornierte Buchungen zu Zahlungseingängen"}),
                    {}};
        case 23:
            return {paged({"Artikel-Vorlauf", "Umsatz-Vorlauf", "Umsatz-Positionen",
                           "Umsatz-Nachlauf", "Artikel-Nachlauf"}),
                    {}};
        // Not built with paged(), so this type gets neither the next page's header nor the
        // footers. It has five names, or eight with pseudoArtikel, which no other type looks at.
        case 24: {
            QStringList names{
                QStringLiteral("Artikel"), QStringLiteral("Header Artikel-Kategorien"),
                QStringLiteral("Artikel-Kategorien"), QStringLiteral("Header Artikel-Bilder"),
                QStringLiteral("Artikel-Bilder")};
            // The names as the web shop's import expects them, misspelling included.
            if (pseudoArtikel)
                names << QStringLiteral("Pseuso-Artikel")
                      << QStringLiteral("Pseuso-Artikel-Kategorien")
                      << QStringLiteral("Pseudo-Artikel-Bilder");
            return {names, {}};
        }
        case 25:
            return {paged({"Vortext Vorstufe", "Vorstufe", "Vortext Auflagen-Fremdleistungen",
                           "Auflagen-Fremdleistungen", "Summen"}),
                    {}};
        case 26:
            return {paged({"Offener Posten", "Verbuchte Zahlungen"}), {}};
        case 27:
            return {paged({"Zahlungseingang", "Buchungen zum Zahlungseingang"}), {}};
        case 28:
            return {paged({"Verbindlichkeit", "Verbuchte Zahlungen"}), {}};
        case 29:
            return {paged({"Zahlungsausgang", "Buchungen zum Zahlungsausgang"}), {}};
        case 30:
            return {paged({"Rechnungen", "Gutschriften"}), {}};
        case 4:
            return {{}, QStringLiteral("Etiketten haben keine Bereiche!")};
        case 5:
            return {{}, QStringLiteral("Einzeltaschen haben keine Bereiche!")};
        case 8:
            return {{}, QStringLiteral("Ausdrucke haben keine Bereiche!")};
        default:
            return {{}, QStringLiteral("Dieser Formulartyp hat keine Bereiche!")};
    }
}

// CutNextField takes each field off the front of the local copy of the line, and the loop runs
// until nothing is left. An empty line gives an empty list. A stop by proceed keeps the columns
// collected so far.
QStringList importSpalten(QString line, QChar separator, QChar quote,
                          const std::function<bool(int)>& proceed) {
    QStringList out;
    int count = 0;
    while (!line.isEmpty()) {
        const QString field = core::CutNextField(line, separator, quote, true);
        ++count;
        out << bereichsZeile(QString::number(count) + QStringLiteral(" - ") + field);
        // Asked only while text remains, so a line of exactly 100 columns ends without a question.
        // An empty proceed function means no interruption.
        if (count % 100 == 0 && !line.isEmpty() && proceed && !proceed(count))
            break;
        // Without a separator the whole line is one column.
        if (separator.isNull())
            break;
    }
    return out;
}

QString separatorText(int posDruckenBis, const QString& tabText1) {
    switch (posDruckenBis) {
        case 1:
            return QStringLiteral("{A9}");
        case 2:
            return QStringLiteral(";");
        case 3:
            return QStringLiteral(",");
        default:
            return tabText1.left(1);
    }
}

QString feldReferenz(const FeldWahl& feld, const FeldZiel& ziel, const QString& text, int cursor) {
    const QString name = QString::number(feld.tabelle) + QLatin1Char('.') + feld.feld;
    // All three conditions must hold; a calculated field or one of another table gets the ordinary
    // reference below. Field "Name" of table 5 becomes "{V5.Name=@}". This case comes before the
    // file output, so it gets no quotes or separator.
    if (ziel.typId == 21 && feld.tabelle == ziel.tabellenNummer && feld.gespeichert)
        return QStringLiteral("{V") + name + QStringLiteral("=@}");
    if (ziel.dateiAusgabe) {
        const QString quote = FormularQuoteText(ziel.posZusammenhalten, ziel.tabText2);
        // A cursor beyond the text yields a null character, which counts as the middle of a line
        // and so brings a separator.
        const QChar before = cursor > 0 && cursor <= text.size() ? text.at(cursor - 1) : QChar();
        const bool fieldStart =
            cursor <= 0 || before == QLatin1Char('\n') || before == QLatin1Char(';');
        // At a field start only the opening quote is written. Elsewhere the separator comes first:
        // with posDruckenBis 2 and a double quote as quote text, field "Name" of table 5 becomes
        // ;"{V5.Name}".
        const QString prefix =
            fieldStart ? quote : separatorText(ziel.posDruckenBis, ziel.tabText1) + quote;
        return prefix + QStringLiteral("{V") + name +
               (feld.memo ? QStringLiteral(",X500") : QString()) + QLatin1Char('}') + quote;
    }
    return QStringLiteral("{V") + name + (feld.memo ? QStringLiteral(",100") : QString()) +
           QLatin1Char('}');
}

// Number "3", right-aligned, with value -5 gives "{xR3-5}", with 5 "{xR3+5}" and with 0 "{xR3}".
// With vonLetztem and value 5 it is "{xWR5}".
QString tabStopText(const QString& nummer, int ausrichtung, int wert, bool vonLetztem) {
    QString out = QStringLiteral("{x");
    if (vonLetztem)
        out += QLatin1Char('W');
    static const char* const kAlign[] = {"", "R", "C", "D"};
    // The range check guards the array index; a value outside it is written like left alignment,
    // without a letter.
    if (ausrichtung >= 0 && ausrichtung <= 3)
        out += QString::fromLatin1(kAlign[ausrichtung]);
    if (vonLetztem) {
        out += QString::number(wert);
    } else {
        out += nummer;
        // The plus must be written by hand, while a negative number brings its own sign.
        if (wert > 0)
            out += QLatin1Char('+') + QString::number(wert);
        else if (wert < 0)
            out += QString::number(wert);
    }
    return out + QLatin1Char('}');
}

Markiert stilUmschliessen(const Markiert& in, QChar command) {
    const QString open = QLatin1Char('{') + command.toUpper() + QLatin1Char('}');
    const QString close = QLatin1Char('{') + command.toLower() + QLatin1Char('}');
    const int start = qBound(0, in.start, int(in.text.size()));
    // Clamped after the start, against what remains behind it, so start plus length stays within
    // the text.
    const int length = qBound(0, in.length, int(in.text.size()) - start);
    Markiert out;
    out.text = in.text;
    out.text.replace(start, length, open + in.text.mid(start, length) + close);
    out.start = start;
    // The two marks are three characters each. In "abc" with "b" selected, B gives "a{B}b{b}c",
    // start 1 and length 7. With nothing selected, the empty pair of marks is selected.
    out.length = length + 6;
    return out;
}

// Only the first non-blank character of a line affects the depth. With width 2 the lines "[", "a",
// "|", "b", "]" are indented by 0, 2, 0, 2 and 0 blanks. Old leading blanks are removed first, so
// a second run gives the same result.
QString bedingungenEinruecken(const QString& text, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    int depth = 0;
    QString previousIndent;
    for (QString& line : lines) {
        // A stored text may carry CR LF; the CR stays at the end.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        QString body = cr ? line.chopped(1) : line;
        qsizetype blanks = 0;
        while (blanks < body.size() && body.at(blanks) == QLatin1Char(' '))
            ++blanks;
        body.remove(0, blanks);
        if (width <= 0) {
            line = body + (cr ? QStringLiteral("\r") : QString());
            continue;
        }
        // An empty line takes the indent of the line before it and leaves the depth alone.
        if (body.isEmpty()) {
            line = previousIndent + (cr ? QStringLiteral("\r") : QString());
            continue;
        }
        const QChar c = body.at(0);
        // Lowered before the indent is computed, so "]" lines up with its "["; the opening bracket
        // raises the depth only afterwards. A surplus "]" leaves the depth at 0.
        if (c == QLatin1Char(']') && depth > 0)
            --depth;
        const int levels = qMax(0, depth - (c == QLatin1Char('|') ? 1 : 0));
        previousIndent = QString(levels * width, QLatin1Char(' '));
        if (c == QLatin1Char('['))
            ++depth;
        line = previousIndent + body + (cr ? QStringLiteral("\r") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// Looks left for "{" and right for "}" from the cursor. In "{TAB12}" with the cursor at 3 the word
// is "TAB12" and the result "AB12".
std::optional<QString> textbausteinBeiCursor(const QString& text, int cursor) {
    const int pos = qBound(0, cursor, int(text.size()));
    // Larger than the 13 characters accepted below, so an overlong word is seen as too long and
    // refused instead of being cut to a wrong key. It also keeps the scan short in a text without
    // braces.
    constexpr int kMost = 15;
    int begin = pos;
    while (begin > 0 && pos - begin < kMost && text.at(begin - 1) != QLatin1Char('{'))
        --begin;
    int end = pos;
    while (end < text.size() && end - begin < kMost && text.at(end) != QLatin1Char('}'))
        ++end;
    const QString word = text.mid(begin, end - begin);
    if (word.size() < 2 || word.size() > 13 || !word.startsWith(QLatin1Char('T')))
        return std::nullopt;
    for (QChar c : word)
        if (c.isSpace())
            return std::nullopt;
    return word.mid(1);
}

// In "abc key" with the cursor at 7 this gives start 4 and "key". Directly behind a blank or at
// the start of the text the key is empty and the start is the cursor itself.
KeyVorCursor keyVorCursor(const QString& text, int cursor) {
    const int pos = qBound(0, cursor, int(text.size()));
    int begin = pos;
    while (begin > 0 && !isBlankOrBreak(text.at(begin - 1)))
        --begin;
    return {begin, text.mid(begin, pos - begin)};
}

std::optional<QString> naechsteFreieKennung(const QString& typed,
                                            const std::function<bool(const QString&)>& taken) {
    // Cutting to 10 first keeps the fill count from going negative; "AB" becomes "AB00000000".
    QString key = typed.left(10);
    key += QString(10 - key.size(), QLatin1Char('0'));
    while (taken(key)) {
        key = core::IncrementTextAt(key, 10);
        // A leading ">" after raising marks the end of the key range; it is tested before taken()
        // is asked again, which ends the loop.
        if (key.startsWith(QLatin1Char('>')))
            return std::nullopt;
    }
    return key;
}

}  // namespace vx::printforms::designer
