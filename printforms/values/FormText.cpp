/*
 * Turns the value a reference resolved last into output text and works out where text is printed.
 * `FormatValue` decides whether the value is empty, `formatField` picks the formatter by field
 * type, and `endStep` finishes every result. Options also act through shared state: `s_.out`
 * receives alignment, clip width and fixed width, `v_.last` the type and the flags. A memo yields
 * no text when printing; `PrintFlowText` prints it in pieces and runs the commands inside it
 * through the interpreter, with `v_.flowing` set meanwhile.
 */
#include "printforms/values/FormText.h"

#include "core/tools/NameText.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/DialogService.h"
#include "printforms/conditions/KeywordAssignment.h"
#include "printforms/conditions/TextFunctions.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"
#include "printforms/values/FieldText.h"
#include "printforms/values/FlowLines.h"
#include "printforms/values/FormTables.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vx::printforms {

namespace {

bool isIntegral(db::FieldType t) {
    return t == db::FieldType::Smallint || t == db::FieldType::Integer ||
           t == db::FieldType::Word || t == db::FieldType::AutoInc;
}

// Millimetres as a form writes them, with "," or ".".
double readMm(const QString& text, bool* ok) {
    // "12,5" and "12.5" both give 12.5. Thousands separators are not understood: "1.234,5" becomes
    // "1.234.5" and fails through `ok`.
    return QString(text).trimmed().replace(u',', u'.').toDouble(ok);
}

// Thousands separators into the digits of an unsigned integer text.
QString grouped(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three: "1234567" gives
        // "1.234.567". A sign would be counted as a digit, so callers add it afterwards.
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

// |value| rounded to `decimals`, halves away from zero on the shortest decimal text of the
// value, as integer digits and decimal digits.
std::pair<QString, QString> roundedDigits(double value, int decimals) {
    // Rounding looks at the decimal text, not the binary value. 1.005 is stored slightly below
    // that, yet its text is "1.005", so two decimals give 1.01.
    QString s = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = s.indexOf(u'.');
    QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    const bool up = frac.size() > decimals && frac.at(decimals) >= u'5';
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    if (up) {
        // The carry runs over whole and decimal digits as one string. 9.996 with two decimals:
        // "999" turns to "000", a "1" goes in front, and "1000" splits into "10" and "00".
        QString all = whole + frac;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
        whole = all.left(all.size() - decimals);
        frac = all.right(decimals);
    }
    return {whole, frac};
}

// The number format: thousands separators, "," and at most 10 significant digits.
QString numberText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 18);
    // Digits before the comma use up the ten significant ones first. 123456789.126 with two
    // decimals has nine, so one decimal is kept and the other filled with zero: "123.456.789,10".
    // Whole digits are not cut, even beyond ten.
    const int wholeDigits =
        std::abs(value) >= 1 ? int(std::floor(std::log10(std::abs(value)))) + 1 : 0;
    const int kept = std::clamp(10 - wholeDigits, 0, decimals);
    auto [whole, frac] = roundedDigits(value, kept);
    frac = frac.leftJustified(decimals, u'0');
    // A value that rounds to zero loses its sign: -0.004 with two decimals gives "0,00", not
    // "-0,00".
    const bool zero = !whole.contains(QRegularExpression(QStringLiteral("[1-9]"))) &&
                      !frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = (value < 0 && !zero ? QStringLiteral("-") : QString()) + grouped(whole);
    if (decimals > 0)
        out += u',' + frac;
    return out;
}

}  // namespace

// Whether an integer field holds the key of an address, which a keyword can be given to.
bool isAddressKey(const db::Field& f) {
    static const QStringList keys{"AdresseID",          "EKVBID",       "EigeneAdresseID",
                                  "ExternAdresseID",    "LieferantID",  "KundeAdresseID",
                                  "LieferantAdresseID", "WartAdresseID"};
    const QString name = f.fieldName();
    // A plain "ID" is an address key only in the address tables; the listed names count in any
    // table. Case does not matter.
    if (name.compare(u"ID", Qt::CaseInsensitive) == 0) {
        const QString table = f.table().objectName();
        return table == u"TAdressen" || table == u"TAdressenLink";
    }
    return keys.contains(name, Qt::CaseInsensitive);
}

QString groupedInteger(double value) {
    return numberText(value, 0);
}

bool FormText::fatal(const QString& message, const QString& context) {
    return FormularError(s_.engine, message, context, true);
}

// The first item of the comma list sets the decimals, the others are switches in any order.
// "2,0,-" with -1234.5 goes from "-1.234,50" over "-1.234,5" to "1.234,5-".
QString FormText::FormatFloatValue(const QString& format, double value) {
    const QStringList items = format.split(u',');
    const QString first = items.value(0).trimmed();
    int decimals = 2;
    const core::FormatDecimals& d = v_.sources.decimals;
    // Only the first character is compared, in either case. The four letters take their decimals
    // from the program's settings; anything else has to be an integer.
    const QChar letter = first.isEmpty() ? QChar() : first.at(0).toUpper();
    const auto wrong = [this](const QString& item) {
        fatal(QStringLiteral("Ungültiger Parameter für Fließkommadarstellung\n\"") + item +
                  QStringLiteral("\" ist kein gültiger Integerwert"),
              item);
        return QString();
    };
    if (first.isEmpty())
        decimals = 2;
    else if (letter == u'M')
        decimals = d.menge;
    else if (letter == u'P')
        decimals = d.preis;
    else if (letter == u'R')
        decimals = d.rabatt;
    else if (letter == u'W')
        decimals = d.waehrung;
    else {
        bool ok = false;
        decimals = first.toInt(&ok);
        if (!ok)
            return wrong(first);
    }
    bool integer = false, noGrouping = false, minusLast = false;
    int minimum = -1;
    // Whatever is not a known switch is read as the minimum of decimals. An empty item, as in
    // "2,", is no integer either and ends in the report.
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString item = items.at(i).trimmed();
        if (item.compare(u"I", Qt::CaseInsensitive) == 0)
            integer = true;
        else if (item.compare(u"O", Qt::CaseInsensitive) == 0)
            noGrouping = true;
        else if (item == u"-")
            minusLast = true;
        else {
            bool ok = false;
            minimum = item.toInt(&ok);
            if (!ok || minimum < 0)
                return wrong(item);
        }
    }
    decimals = std::clamp(decimals, 0, 18);
    QString out;
    // With "I" the decimals become the total width, sign included: "6,I" with -42 gives "-00042".
    // The sign is taken off first so that the zeros go behind it.
    if (integer) {
        out = numberText(value, 0);
        const bool negative = out.startsWith(u'-');
        if (negative)
            out.remove(0, 1);
        out = out.rightJustified(std::min(decimals, 64) - (negative ? 1 : 0), u'0');
        if (negative)
            out.prepend(u'-');
    } else {
        out = numberText(value, decimals);
        // Trailing zeros go first, then the minimum is filled up again: "4,2" turns 1.5 from
        // "1,5000" into "1,5" and then "1,50". Without the test for a comma, a whole number such
        // as "100" would lose its zeros.
        if (minimum >= 0 && out.contains(u',')) {
            while (out.endsWith(u'0'))
                out.chop(1);
            if (out.endsWith(u','))
                out.chop(1);
            if (minimum > 0) {
                if (!out.contains(u','))
                    out += u',';
                const qsizetype have = out.size() - out.indexOf(u',') - 1;
                out += QString(std::max<qsizetype>(0, minimum - have), u'0');
            }
        }
    }
    if (noGrouping)
        out.remove(u'.');
    if (minusLast && out.startsWith(u'-'))
        out = out.mid(1) + u'-';
    return out;
}

// `referenceText` has two roles: for a special value it is the finished text, for a field it holds
// the format options.
QString FormText::FormatValue(const QString& referenceText, bool lowerCase, bool test) {
    ValueState& st = v_.last;
    if (st.SondVar) {
        st.ValueEmpty = referenceText.isEmpty();
        st.CurrentFieldType = db::FieldType::String;
        return endStep(referenceText, test);
    }
    const db::Field* f = st.CurrentField;
    st.CurrentFieldType = f ? f->dataType() : db::FieldType::String;
    bool empty = !f || f->isNull();
    // A reference in small letters treats zero as empty, for floats anything below 0.0001 in
    // magnitude. Otherwise only a null or missing field is empty, and a zero is printed.
    if (!empty && lowerCase) {
        const db::FieldType t = f->dataType();
        if (isIntegral(t))
            empty = f->asLargeInt() == 0;
        else if (t == db::FieldType::Float || t == db::FieldType::Currency)
            empty = std::abs(f->asFloat()) < 0.0001;
    }
    st.ValueEmpty = empty;
    // An empty value passes through `endStep` too, so pending one-time settings do not spill over
    // to the next value.
    if (empty)
        return endStep(QString(), test);
    return endStep(formatField(*f, referenceText, lowerCase, test), test);
}

QString FormText::formatField(const db::Field& f, QString options, bool lowerCase, bool test) {
    ValueState& st = v_.last;
    const db::FieldType t = f.dataType();
    // A probe answers only for strings and only with a measure: "L" characters, "S" width in
    // millimetres in the current font, "A" lines by carriage returns, so "a\rb" gives 2. The
    // figure then replaces the field as the value, hence the change of type and flag.
    if (test) {
        if (t != db::FieldType::String)
            return {};
        const QString text = f.asString();
        int measured = -1;
        if (options == u"L")
            measured = int(text.size());
        else if (options == u"S")
            measured = qRound(core::DotsToMm(s_.device().textWidth(s_.font, text), s_.engine.DpiX));
        else if (options == u"A")
            measured = int(text.count(u'\r')) + 1;
        if (measured < 0)
            return {};
        st.CurrentFieldType = db::FieldType::Integer;
        st.SondVar = true;
        return QString::number(measured);
    }
    // "=Lfw" fixed width, first or after another option.
    qsizetype at = options.startsWith(u'=') ? 0 : options.indexOf(QStringLiteral(",="));
    if (at >= 0) {
        // The fixed-width option is cut out before the type's own formatter sees the rest. In
        // "2,=R 10,O" the part "=R 10" is taken and "2,O" remains; in "=R 10,O" the comma behind
        // it goes too, leaving "O".
        const qsizetype start = options.at(at) == u',' ? at + 1 : at;
        const qsizetype end = options.indexOf(u',', start);
        const QString fixed = options.mid(start, end < 0 ? -1 : end - start);
        options.remove(at, (end < 0 ? options.size() : end) - at + (at == 0 && end >= 0 ? 1 : 0));
        if (fixed.size() >= 3) {
            // The letter carries two switches: L in either case sets `fixedRightAlign`, a capital
            // L or R sets `fixedCut`. The next character is the fill and the rest the width, 0 if
            // it is no number.
            const QChar mode = fixed.at(1);
            s_.out.fixedRightAlign = mode == u'L' || mode == u'l';
            s_.out.fixedCut = mode == u'L' || mode == u'R';
            s_.out.fixedFill = fixed.at(2);
            s_.out.fixedWidth = std::clamp(fixed.mid(3).trimmed().toInt(), 0, 4096);
        }
    }
    switch (t) {
        case db::FieldType::String:
            return formatString(f, options);
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc:
            return formatInteger(f, options);
        case db::FieldType::Boolean:
            // Printed Booleans are "1" and "0", unlike the "True" and "False" of `FeldText`.
            return f.asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        case db::FieldType::Float:
        case db::FieldType::Currency:
            return FormatFloatValue(options, f.asFloat());
        case db::FieldType::Date:
            // "X" writes the month out in German, as in "1. Mai 2020".
            if (options.compare(u"X", Qt::CaseInsensitive) == 0)
                return QLocale(QLocale::German)
                    .toString(f.asDate(), QStringLiteral("d. MMMM yyyy"));
            return FeldText(f.value(), t);
        case db::FieldType::Time:
        case db::FieldType::DateTime:
            return FeldText(f.value(), t);
        case db::FieldType::Memo:
            return memo(f, options, lowerCase, test);
        default:
            return {};
    }
}

QString FormText::formatString(const db::Field& f, const QString& options) {
    QString out = f.asString();
    if (options.isEmpty())
        return out;
    // Options work from left to right, each on the result of the one before. After "L" or "S" the
    // text is a number, and what follows works on its digits. An option that is none of the known
    // ones is taken as a clip width.
    for (const QString& option : options.split(u',')) {
        if (option == u"L")
            out = QString::number(out.size());
        else if (option == u"S")
            out = QString::number(
                qRound(core::DotsToMm(s_.device().textWidth(s_.font, out), s_.engine.DpiX)));
        else if (option == u"G")
            out = out.toUpper();
        else if (option == u"U")
            out = core::JoinNameList(out);
        else if (option == u"B")
            out = v_.lastBriefanrede ? core::FillNamePlaceholders(out, *v_.lastBriefanrede)
                                     : QString();
        else if (option.startsWith(u'#')) {
            // The result is no longer the field's own text, so the value is flagged as special
            // from here on.
            out = NamePartFunction(s_.engine, option, out);
            v_.last.SondVar = true;
        } else if (!option.isEmpty())
            SetClipWidth(option);
    }
    return out;
}

QString FormText::formatInteger(const db::Field& f, const QString& options) {
    const qint64 value = f.asLargeInt();
    if (options == u"R")
        return groupedInteger(double(value));
    // Values 1 to 13 are mapped onto 1 to 10: 4, 5 and 6 give 4, 7 and 8 give 5, 13 gives 10. All
    // others pass unchanged.
    if (options == u"BG") {
        const qint64 group =
            value > 0 && value < 14
                ? qint64(QList<int>{0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10}.at(qsizetype(value)))
                : value;
        return groupedInteger(double(group));
    }
    // This option acts instead of printing: the keyword behind "+" is given to the address whose
    // key the field holds, and the text stays empty even when the field is no address key.
    if (options.startsWith(u'+') && f.dataType() == db::FieldType::Integer) {
        if (!f.isNull() && isAddressKey(f))
            assignKeyword(int(value), options.mid(1));
        return {};
    }
    // The option is a minimum width filled with zeros: "5" with 42 gives "00042". Text that is no
    // number counts as 0 and leaves the value as it is.
    const int width = std::clamp(options.toInt(), 0, 255);
    return QString::number(value).rightJustified(width, u'0');
}

void FormText::assignKeyword(int addressKey, const QString& keyword) {
    // The assignment object is built at the first keyword and kept in the run. While one of its
    // tables is missing or closed, the keyword is skipped without a report and the next one tries
    // again.
    if (!v_.keywords) {
        db::Table* keywords =
            v_.sources.table ? v_.sources.table(QStringLiteral("TStichworte")) : nullptr;
        db::Table* links =
            v_.sources.table ? v_.sources.table(QStringLiteral("TAdresseStichworte")) : nullptr;
        if (!keywords || !links || !keywords->isOpen() || !links->isOpen())
            return;
        v_.keywords = std::make_unique<KeywordAssignment>(*keywords, *links);
    }
    v_.keywords->StichwortZuweisen(s_.run(), addressKey, keyword, v_.vars().strings[9]);
}

QString FormText::memo(const db::Field& f, const QString& options, bool lowerCase, bool test) {
    // A probe never fills a slot.
    if (test)
        return {};
    // Commands inside a flowing text can reference another memo, which would start a second flow
    // within the first. The report leaves this memo out.
    if (v_.flowing) {
        FormularError(s_.engine, QStringLiteral("Memo im Memo verboten"), f.fieldName(), false);
        return {};
    }
    QString text = f.asString();
    // A text file has no page to flow on, so the memo is returned as text, converted to HTML if
    // the options start with "#".
    if (s_.engine.TextFileMode)
        return options.startsWith(u'#') ? TextToHtml(text, options.mid(1)) : text;
    // The options are the width in millimetres, then optionally "I" or "A" with one more
    // character, as in "80,A1". A leading "X" outside block text keeps the memo from being printed
    // here, but the options are still checked.
    const bool blockText = v_.last.BlockText;
    QString width = options.section(u',', 0, 0);
    const QString parameters = options.section(u',', 1);
    const bool later = !blockText && width.startsWith(u'X');
    if (later)
        width.remove(0, 1);
    bool ok = false;
    double mm = readMm(width, &ok);
    if (!ok || mm <= 0) {
        mm = 50;
        fatal(QStringLiteral("Ungültige Druckbreite für Fließtext"), options);
        return {};
    }
    if (!parameters.isEmpty() && parameters != u"I" &&
        !(parameters.startsWith(u'A') && parameters.size() == 2)) {
        fatal(QStringLiteral("Ungültige Parameter für Fließtext"), parameters);
        return {};
    }
    Q_UNUSED(lowerCase);
    if (!blockText)
        text = withSalutation(text);
    // The text is printed at once, so the return value has to be empty or it would appear a second
    // time.
    if (!later)
        PrintFlowText(text, core::MmToDots(mm, s_.engine.DpiX));
    return {};
}

QString FormText::withSalutation(QString text) const {
    static const QString Mark = QStringLiteral("#Briefanrede");
    const qsizetype at = text.indexOf(Mark);
    db::Table* belege = tableOfNumber(v_.sources, 30);
    // The mark stays in the text if the callback or an open table 30 is missing. Only its first
    // occurrence is replaced.
    if (at < 0 || !v_.sources.salutation || !belege || !belege->isOpen())
        return text;
    const int address = belege->fieldByName(QStringLiteral("AdresseID")).asInteger();
    const int contact = belege->fieldByName(QStringLiteral("AnprechpartnerID")).asInteger();
    return text.replace(at, Mark.size(), v_.sources.salutation(address, contact));
}

// The steps build on each other: digits are reduced for dialling, then coded, then escaped for the
// file. `dialDigits` and `priceCode` hold for one value and are cleared here.
QString FormText::endStep(QString output, bool test) {
    if (s_.dialDigits) {
        output = core::PhoneToDialDigits(output, true);
        s_.dialDigits = false;
    }
    if (s_.priceCode != 0) {
        // The key's places stand for the digits 1 to 9 and then 0, with "*" for missing ones. With
        // "ABCDEFGHIJ", "10,50" becomes "AJ,EJ"; in mode 2 other characters drop out and a minus
        // turns into "_", giving "AJEJ".
        const QString code = v_.sources.priceCode.leftJustified(10, u'*');
        QString coded;
        for (const QChar ch : std::as_const(output)) {
            if (ch.isDigit())
                coded += code.at(ch == u'0' ? 9 : ch.digitValue() - 1);
            else if (s_.priceCode == 2)
                coded += ch == u'-' ? QStringLiteral("_") : QString();
            else
                coded += ch;
        }
        output = coded;
        s_.priceCode = 0;
    }
    if (!test && s_.engine.TextFileMode && v_.sources.form)
        output = escapedForTextFile(output);
    // The block flag also belongs to one value only.
    v_.last.BlockText = false;
    return output;
}

QString FormText::escapedForTextFile(QString text) const {
    db::Table& form = *v_.sources.form;
    const auto field = [&form](const char* name) {
        const db::Field* f = form.findField(QString::fromLatin1(name));
        return f ? f->asString() : QString();
    };
    // A form without this field behaves like mode 1.
    const int quoting = form.findField(QStringLiteral("PosZusammenhalten"))
                            ? form.fieldByName(QStringLiteral("PosZusammenhalten")).asInteger()
                            : 1;
    // This is the character the text must not contain as it stands: a fixed quote in modes 2 and
    // 3, otherwise the first character of a form field.
    QString escaped;
    if (quoting == 2)
        escaped = QStringLiteral("\"");
    else if (quoting == 3)
        escaped = QStringLiteral("'");
    else if (quoting == 4)
        escaped = field("TabText2").left(1);
    else
        escaped = field("TabText1").left(1);
    const QString replacement = field("TabText3");
    // Every line of the file keeps its field count.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // CR LF pairs are already gone, so a pair gives one blank and only single characters are left
    // for this step.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (escaped.isEmpty())
        return text;
    // A replacement set in the form wins over doubling. Without one, modes 2 to 4 double the
    // character, so 5" becomes 5"" in mode 2; the other modes leave it.
    if (!replacement.isEmpty())
        return text.replace(escaped, replacement);
    if (quoting >= 2 && quoting <= 4)
        return text.replace(escaped, escaped + escaped);
    return text;
}

double FormText::tabStop(const QString& name, bool* ok) const {
    *ok = false;
    bool number = false;
    const int n = name.toInt(&number);
    // Names 1 to 20 stand for the form's fields Tab1 to Tab20, in millimetres. Anything else
    // leaves `ok` false, and the 0 returned must not be used.
    if (!number || n < 1 || n > 20 || !v_.sources.form)
        return 0;
    *ok = true;
    return v_.sources.form->fieldByName(QStringLiteral("Tab%1").arg(n)).asFloat();
}

// Hands back `fallback` after the report, so a position function can leave with a single return
// and a cursor that stays in place.
int FormText::badNumber(const QString& message, const QString& number, const QString& command,
                        int fallback) {
    fatal(message + QStringLiteral("\n\"") + number +
              QStringLiteral("\" ist kein gültiger Gleitkommawert"),
          command);
    return fallback;
}

// Reads, after the command letter, an optional W, an alignment letter, the stop and a signed
// offset. "xR3-2,5" aligns right and gives the left margin plus Tab3 minus 2.5 mm. The alignment
// is set even if the stop then proves wrong.
int FormText::TabPosition(const QString& command) {
    EngineState& e = s_.engine;
    QString c = command.mid(1);
    int base = e.LeftMargin;
    s_.out.alignment = Alignment::Left;
    if (c.isEmpty())
        return base;
    if (c.at(0).toUpper() == u'W')
        c.remove(0, 1);
    if (!c.isEmpty()) {
        const QChar a = c.at(0).toUpper();
        if (a == u'C')
            s_.out.alignment = Alignment::Centre;
        else if (a == u'D')
            s_.out.alignment = Alignment::Decimal;
        else if (a == u'R' || a == u'X')
            s_.out.alignment = Alignment::Right;
        // "X" is not removed: it sets the alignment and is also the name of the stop at the right
        // edge, resolved below.
        if (a == u'C' || a == u'D' || a == u'L' || a == u'R')
            c.remove(0, 1);
    }
    int offset = 0;
    // The offset is split off first, so that only the bare name of the stop is left to compare.
    if (const qsizetype sign = c.indexOf(QRegularExpression(QStringLiteral("[-+]"))); sign >= 0) {
        bool ok = false;
        const double mm = readMm(c.mid(sign + 1), &ok);
        if (!ok)
            return badNumber(QStringLiteral("Fehler in Tab"), c.mid(sign + 1), command, e.CursorX);
        offset = core::MmToDots(mm, e.DpiX) * (c.at(sign) == u'-' ? -1 : 1);
        c = c.left(sign);
    }
    if (c == u"0")
        return base + offset;
    if (c.compare(u"x", Qt::CaseInsensitive) == 0)
        return base + s_.page.printableWidth + offset;
    bool ok = false;
    const double mm = tabStop(c, &ok);
    if (!ok) {
        fatal(QStringLiteral("Fehler in Tab\n\"") + c + QStringLiteral("\" ist kein Tabstopp"),
              command);
        return e.CursorX;
    }
    return base + core::MmToDots(mm, e.DpiX) + offset;
}

// Accepts the remembered mark, a signed distance from the cursor, or an absolute position with an
// optional alignment letter. The first two leave the alignment alone.
int FormText::XPosition(const QString& command) {
    EngineState& e = s_.engine;
    QString c = command.mid(1);
    if (c.isEmpty())
        return e.CursorX;
    if (c.at(0).toUpper() == u'M' && c.size() == 1)
        return s_.mark.x();
    const auto error = [&](const QString& what) {
        return badNumber(QStringLiteral("Fehler in X-Koordinate"), what, command, e.CursorX);
    };
    bool ok = false;
    if (c.at(0) == u'+' || c.at(0) == u'-') {
        const double mm = readMm(c.mid(1), &ok);
        if (!ok)
            return error(c);
        return e.CursorX + core::MmToDots(mm, e.DpiX) * (c.at(0) == u'-' ? -1 : 1);
    }
    const QChar a = c.at(0).toUpper();
    // An absolute position without a letter resets the alignment to left.
    s_.out.alignment = a == u'C'   ? Alignment::Centre
                       : a == u'D' ? Alignment::Decimal
                       : a == u'R' ? Alignment::Right
                                   : Alignment::Left;
    if (a == u'C' || a == u'D' || a == u'R' || a == u'L')
        c.remove(0, 1);
    const double mm = readMm(c, &ok);
    if (!ok)
        return error(c);
    // Absolute measures count from the origin and are shifted by the device's offset. The relative
    // branch needs neither, as the cursor is already in these coordinates.
    return core::MmToDots(mm, e.DpiX) + e.OriginX - s_.page.physOffsetX;
}

int FormText::YPosition(const QString& command) {
    EngineState& e = s_.engine;
    QString c = command.mid(1);
    if (c.isEmpty())
        return e.CursorY;
    const auto error = [&](const QString& what) {
        return badNumber(QStringLiteral("Fehler in Y-Koordinate"), what, command, e.CursorY);
    };
    bool ok = false;
    if (c.at(0).toUpper() == u'M') {
        if (c.size() == 1)
            return s_.mark.y();
        const double mm = readMm(c.mid(1), &ok);
        if (!ok)
            return error(c);
        // "M" with a number is a lower bound: with y at 500 and the cursor at 700 the result is
        // 700, while `pendingMinY` keeps the 500.
        const int y = core::MmToDots(mm, e.DpiY) + e.OriginY - s_.page.physOffsetY;
        s_.out.pendingMinY = y;
        return std::max(y, e.CursorY);
    }
    if (c.at(0) == u'+' || c.at(0) == u'-') {
        const double mm = readMm(c.mid(1), &ok);
        if (!ok)
            return error(c);
        const int offset = core::MmToDots(mm, e.DpiY) * (c.at(0) == u'-' ? -1 : 1);
        return e.CursorY + offset;
    }
    const double mm = readMm(c, &ok);
    if (!ok)
        return error(c);
    // Only a plain absolute position sets this flag; the relative and minimum forms leave it as it
    // is.
    s_.out.noPageBreak = true;
    return core::MmToDots(mm, e.DpiY) + e.OriginY - s_.page.physOffsetY;
}

void FormText::SetClipWidth(const QString& width) {
    EngineState& e = s_.engine;
    // Here case matters: "X" means up to an X position, "x" up to a tab stop, both turned into a
    // distance from the cursor. These calls may also change the alignment. Other text is a width
    // in millimetres.
    if (width.startsWith(u'X')) {
        s_.out.clipWidth = XPosition(width) - e.CursorX;
        return;
    }
    if (width.startsWith(u'x')) {
        s_.out.clipWidth = TabPosition(width) - e.CursorX;
        return;
    }
    bool ok = false;
    const double mm = readMm(width, &ok);
    if (!ok) {
        fatal(QStringLiteral("Ungültige Länge für Textvariable"), width);
        return;
    }
    s_.out.clipWidth = core::MmToDots(mm, e.DpiX);
}

void FormText::PrintFlowText(const QString& text, int width) {
    if (!v_.interpreter || width <= 0)
        return;
    EngineState& e = s_.engine;
    PageFlow& page = v_.interpreter->page();
    // Commands within the text may change font, colour and alignment; the values saved here are
    // put back at the end, so the form line goes on as before.
    const QFont font = s_.font;
    const QColor color = s_.color;
    const Alignment alignment = s_.out.alignment;
    // The pending item of the line prints before the flow starts at its end.
    if (!s_.out.text.isEmpty())
        page.PrintLine();
    // Has to be read after the pending item was printed, because that moves the cursor to where
    // the flow begins.
    const int left = e.CursorX;
    FlowCursor c;
    // The splitter ends paragraphs only at a carriage return, so other line breaks are turned into
    // one first.
    c.rest =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    FlowMeasure m;
    // The font is looked up at each call, so a font change by a command counts for the text after
    // it.
    m.width = [this](const QString& t) { return s_.device().textWidth(s_.font, t); };
    m.inform = [](const QString& t) { ui::showInformation(t); };
    m.fatal = [this](const QString& message, const QString& context) {
        return fatal(message, context);
    };
    v_.flowing = true;
    // Both are distances in dots: `indent` from `left`, `used` from the indent. With width 800,
    // indent 50 and 200 used, the next piece may take 550.
    int indent = 0;
    int used = 0;
    // The last line stays open: the form line's own end ends it.
    bool lineEnded = false;
    FlowPiece piece;
    while (e.Running && NextFlowLine(c, width - indent - used, piece, m)) {
        if (piece.isCommand) {
            // Cleared before the command runs, so that a stop left from earlier is not taken for
            // its result.
            s_.out.flowTabX.reset();
            v_.interpreter->commands().DecodeCommand(piece.line, true);
            // A tab stop becomes the indent: the line goes on there, its following lines start
            // there.
            if (const std::optional<int> tab = std::exchange(s_.out.flowTabX, std::nullopt)) {
                // With left 100, indent 20 and the stop at 300, the hanging indent becomes 200 and
                // `used` 180, which puts the next piece at 100 + 20 + 180 = 300.
                c.hangIndent = std::max(0, *tab - left);
                used = std::max(0, *tab - left - indent);
            }
            continue;
        }
        // The line break is made up for only when more text arrives, and the check for a new page
        // comes with it, before that text is placed.
        if (lineEnded) {
            page.FormularLineEnd();
            page.CheckNewPage();
            lineEnded = false;
        }
        page.setX(left + indent + used);
        // Each piece gets its exact x position, so an alignment set by a command must not shift
        // it.
        s_.out.alignment = Alignment::Left;
        s_.out.text = piece.line;
        page.PrintLine();
        used += s_.device().textWidth(s_.font, piece.line);
        if (piece.endsBeforeCommand)
            continue;
        lineEnded = true;
        used = 0;
        // Wrapped lines start at the hanging indent, a new paragraph at the left edge.
        // `piece.indent` still holds the old indent at a paragraph's end, hence the test.
        indent = c.newParagraph ? 0 : piece.indent;
    }
    v_.flowing = false;
    s_.font = font;
    s_.color = color;
    s_.out.alignment = alignment;
}

}  // namespace vx::printforms
