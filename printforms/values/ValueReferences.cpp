/*
 * Turns a form's value references, such as "30.ID,X" or "I.3=5", into text or a field.
 * ResolveValueReference resets the shared ValueState, classify splits the reference into prefix,
 * name and rest, and dispatch sends it to a variable family or to a table's field. The outcome is
 * in two places: when SondVar is set the returned text is the value, otherwise CurrentField holds
 * it and the text carries the format options. AddLocateKeyValue uses the same path to gather keys
 * for TableLocate. Errors go through FormularError, and once the run has stopped, references are
 * no longer dispatched.
 */
#include "printforms/values/ValueReferences.h"

#include "core/records/DatasetHelpers.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/DialogService.h"
#include "printforms/conditions/TextFunctions.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"
#include "printforms/values/FieldText.h"
#include "printforms/values/FormTables.h"
#include "printforms/values/FormText.h"
#include "printforms/values/TableLocate.h"

#include <QDate>
#include <exception>

namespace vx::printforms {

namespace {

// The first letter of a prefix decides the family, and case counts: "S" is a special variable and
// "s" a string variable, while "e" and "x" exist in lower case alone.
const QString Families = QStringLiteral("ADFIMRSadefimrsx");

// The form record's names of a family's variables and the first index they stand for.
struct NameFields {
    const char* prefix;
    int first;
    int last;
    int offset;  // index of the first field
};

std::optional<NameFields> nameFieldsOf(QChar family) {
    switch (family.toUpper().unicode()) {
        case 'A':
            return NameFields{"AuswahlFeld", 1, 2, 1};
        case 'M':
            // A name found in TabText13 becomes M.3: 13 - 11 + 1.
            return NameFields{"TabText", 11, 15, 1};
        case 'I':
            return NameFields{"Integer", 0, 9, 0};
        case 'R':
            return NameFields{"Float", 0, 9, 0};
        case 'S':
            return NameFields{"String", 0, 9, 0};
        case 'D':
            return NameFields{"Date", 0, 9, 0};
        default:
            return std::nullopt;
    }
}

// The index range of a family's variables.
std::pair<int, int> rangeOf(QChar family) {
    switch (family.toUpper().unicode()) {
        case 'A':
            return {1, 2};
        case 'M':
            return {1, 5};
        case 'X':
            return {1, 3};
        default:
            return {0, 9};
    }
}

QDate dayNumberToDate(int day) {
    // Day 0 is 30 December 1899, so 36526 becomes 1 January 2000.
    return QDate(1899, 12, 30).addDays(day);
}

}  // namespace

// Kinds 1 to 13 are mapped, several to one group: 4, 5 and 6 give 4, 7 and 8 give 5, 13 gives 10.
// Other values, among them 0 and negatives, come back unchanged.
int documentGroupOf(int kind) {
    static constexpr int Groups[] = {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10};
    return kind > 0 && kind < 14 ? Groups[kind] : kind;
}

// One reference on its way through classify, dispatch and the end rule. classify splits the text
// into these parts; the handlers set result, and set consumed when rest was used up, so that it
// does not come back as the value.
struct ValueReferences::Parts {
    QString reference;
    QString prefix;
    QString name;
    QString upperName;
    QString rest;
    bool assignment = false;
    bool colon = false;
    bool probe = false;
    int table = 0;
    QChar family;
    int index = -1;
    QString result;
    bool consumed = false;
};

bool ValueReferences::stop(const QString& message, const QString& context) {
    return FormularError(s_.engine, message, context, true);
}

db::Table* ValueReferences::tableOf(int number) const {
    return tableOfNumber(v_.sources, number);
}

// probeOnly suppresses flow text, running totals and assignments to variables. With keepState the
// caller's SondVar and BufferIndex are put back after the lookup; a caller that needs to know
// where the value is, like TableLocate, must pass false.
QString ValueReferences::ResolveValueReference(const QString& reference, bool probeOnly,
                                               bool keepState) {
    ValueState& st = v_.last;
    const bool sondBefore = st.SondVar;
    const int indexBefore = st.BufferIndex;
    const bool blockText = st.BlockText;
    const int blockClass = st.BlockTextClass;
    // The reference starts from an empty state, so no field of the last one shows through. The
    // locate keys survive because AddLocateKeyValue gathers them over several calls; the block
    // text settings are carried over as well.
    ValueState fresh;
    fresh.KeyCount = st.KeyCount;
    fresh.Keys = st.Keys;
    fresh.AllKeysEmpty = st.AllKeysEmpty;
    st = fresh;
    st.BlockText = blockText;
    st.BlockTextClass = blockClass;
    st.SondVar = false;
    st.BufferIndex = 0;
    const auto restore = [&] {
        if (keepState) {
            st.SondVar = sondBefore;
            st.BufferIndex = indexBefore;
        }
    };
    if (reference.isEmpty())
        return {};
    Parts p;
    p.reference = reference == u"e" ? QStringLiteral("e.0") : reference;
    p.probe = probeOnly;
    if (!classify(p)) {
        restore();
        return {};
    }
    const bool wasRunning = s_.engine.Running;
    if (wasRunning) {
        try {
            dispatch(p);
        } catch (const std::exception& e) {
            stop(QStringLiteral("Fehler beim Zuweisen der Variable \"") + p.prefix + u'.' + p.name +
                     QStringLiteral("\"\r") + QString::fromLocal8Bit(e.what()),
                 p.rest);
        }
    }
    // The end rule: a field's options reach the formatter as the result.
    const bool used = p.table >= 1 && p.table < TableNumberCount && s_.run().used(p.table);
    // A report ends the reference: its rest is no value.
    if (p.consumed || (wasRunning && !s_.engine.Running))
        p.rest.clear();
    // For "30.ID,X" the result is still empty and the rest is "X": with table 30 in use, the
    // caller gets "X" as options and the field in CurrentField. With the table unused the result
    // stays empty, unless inInitText is set.
    if (p.result.isEmpty() && (s_.inInitText || p.table < 1 || used))
        p.result = p.rest;
    st.ReferenceRest = p.rest;
    restore();
    return p.result;
}

bool ValueReferences::classify(Parts& p) {
    ValueState& st = v_.last;
    QString r = p.reference;
    qsizetype dot = r.indexOf(u'.');
    if (dot < 0 && (r.startsWith(u'F') || r.startsWith(u'f')) && r.indexOf(u':') >= 0) {
        dot = r.indexOf(u':');
        p.colon = true;
    }
    if (dot < 0) {
        stop(QStringLiteral("Punkt bei Zuweisung der Variable fehlt"), r);
        return false;
    }
    p.prefix = r.left(dot);
    const QString after = r.mid(dot + 1);
    const qsizetype comma = after.indexOf(u',');
    // The first separator ends the name. In "I.3=5" it is "=", giving the name "3" and the rest
    // "5"; in "I.3,=L 05" the comma comes first, so the rest is "=L 05". A semicolon counts when
    // the text holds no "=".
    const qsizetype other = after.contains(u'=') ? after.indexOf(u'=') : after.indexOf(u';');
    qsizetype sep = comma;
    if (other >= 0 && (sep < 0 || other < sep))
        sep = other;
    p.name = sep < 0 ? after : after.left(sep);
    p.rest = sep < 0 ? QString() : after.mid(sep + 1);
    // Only "=" as the separator makes an assignment: ",=L 05" is a fixed-width format.
    p.assignment = sep >= 0 && after.at(sep) == u'=';
    p.upperName = p.name.toUpper();
    // A leading B asks for the raw text: "Bs.2" is string variable 2 without its options applied.
    // "B" alone in front of the dot falls through to the current table.
    if (p.prefix.startsWith(u'B')) {
        st.RawReference = true;
        p.prefix.remove(0, 1);
    }
    // ".Menge" means a field of the run's current table, or in layer 1 of the header's table.
    if (p.prefix.isEmpty()) {
        p.table = s_.layer == 1 ? s_.run().HeaderTableNumber : s_.run().CurrentTableNumber;
        return true;
    }
    if (Families.contains(p.prefix.at(0))) {
        p.table = 0;
        p.family = p.prefix.at(0);
        if (p.family == u'S')
            return true;
        st.SondVar = true;
        if (p.family == u'F' || p.family == u'f' || p.family == u'e')
            return true;
        bool number = false;
        p.index = p.name.toInt(&number);
        if (!number) {
            p.index = -1;
            if (p.family == u'x') {
                const QStringList names{"ID", "EXT", "EMAIL"};
                if (const qsizetype at = names.indexOf(p.upperName); at >= 0)
                    p.index = int(at) + 1;
            } else if (const auto fields = nameFieldsOf(p.family);
                       fields && v_.sources.form && !p.upperName.isEmpty()) {
                for (int i = fields->first; i <= fields->last; ++i) {
                    const db::Field* f = v_.sources.form->findField(
                        QString::fromLatin1(fields->prefix) + QString::number(i));
                    // A name given to a variable in the form works like its number, compared
                    // without case: if Integer4 holds "Summe", "I.summe" is I.4.
                    if (f && f->asString().toUpper() == p.upperName) {
                        p.index = i - fields->first + fields->offset;
                        break;
                    }
                }
            }
        }
        // This check guards the arrays: the integer, float, string and date methods index with
        // p.index and do not test it again. A name that matched nothing is still -1 and fails here
        // too.
        const auto [low, high] = rangeOf(p.family);
        if (p.index < low || p.index > high) {
            // No variable of that number or name: nothing is touched.
            p.index = -1;
            stop(QStringLiteral("Unbekannte Sondervariable"), p.upperName);
            return false;
        }
        return true;
    }
    bool number = false;
    p.table = p.prefix.toInt(&number);
    if (!number) {
        stop(QStringLiteral("Ungültige Tabelle \"") + p.prefix + u'"', p.rest);
        return false;
    }
    return true;
}

void ValueReferences::dispatch(Parts& p) {
    ValueState& st = v_.last;
    // Placed before the used test, so an import can also write to a table that is not marked used.
    if (s_.engine.ImportMode && !s_.inInitText && p.assignment && p.table > 0) {
        // The import writes the field; the assignment prints nothing.
        if (v_.sources.importField)
            v_.sources.importField(p.table, p.name, p.rest);
        p.consumed = true;
        return;
    }
    if (p.table > 0 && p.name.startsWith(u'#')) {
        st.CurrentField = NamedFieldReference(v_.sources, p.table, p.name.mid(1));
        return;
    }
    if (p.table == -1) {
        stop(QStringLiteral("Keine Standard-Tabelle vorhanden"), p.rest);
        return;
    }
    // A reference to an unused table ends here without a field or a result. While inInitText is
    // set the test is skipped.
    if (p.table >= 1 && p.table < TableNumberCount && !s_.inInitText && !s_.run().used(p.table))
        return;
    if (p.table == 0) {
        family(p);
        return;
    }
    const TableDescriptor* d = tableDescriptor(p.table);
    // tableField relies on this test: it reads the descriptor's need without checking the pointer.
    if (!d || p.table < 0) {
        stop(QStringLiteral("Unbekannte Tabelle \"") + p.prefix + u'"', p.rest);
        return;
    }
    tableField(p);
    Q_UNUSED(st);
}

void ValueReferences::family(Parts& p) {
    ValueState& st = v_.last;
    const QChar f = p.family.isNull() ? QChar(u'S') : p.family;
    switch (f.unicode()) {
        case 'e':
            st.CurrentValue = s_.engine.Labels.nextPosition;
            st.BufferIndex = -60;
            p.result = QString::number(s_.engine.Labels.nextPosition);
            return;
        case 'F':
        case 'f':
            if (!p.name.isEmpty())
                st.BufferIndex = -61;
            return;  // the ini channels belong to the variables' module
        case 'x':
            st.BufferIndex = p.index - 100;
            if (p.index == 3)
                p.result = s_.engine.FaxNummer;
            else if (p.index == 2)
                p.result = s_.engine.PresetOutputFile;
            if (!p.rest.isEmpty()) {
                text_.SetClipWidth(p.rest);
                p.consumed = true;
            }
            return;
        case 'A':
        case 'a':
            st.BufferIndex = p.index - 50;
            if (!s_.running())
                return;
            if (p.index < 1 || p.index > 2) {
                FormularError(s_.engine, QStringLiteral("Ungültiger Wert für Auswahlen"), p.name,
                              true);
                return;
            }
            // The item chosen in the dialog's selection group, counted from 1.
            if (v_.sources.dialogSelection) {
                const int chosen = v_.sources.dialogSelection(p.index);
                if (chosen >= 0) {
                    st.CurrentValue = chosen + 1;
                    p.result = QString::number(chosen + 1);
                }
            }
            return;
        case 'M':
        case 'm':
            st.BufferIndex = p.index + 20;
            if (!s_.running())
                return;
            if (p.index < 1 || p.index > 5) {
                FormularError(s_.engine, QStringLiteral("Ungültiger Wert für manuelle Felder"),
                              p.name, true);
                return;
            }
            // In form types 1 and 9 the first three fields are yes-or-no choices and give "1" or
            // "0"; elsewhere, and for 4 and 5, the dialog's field text is used, empty when there
            // is none.
            if (p.index <= 3 && (s_.run().FormType == 1 || s_.run().FormType == 9))
                p.result = s_.engine.ManualChoices[std::size_t(p.index - 1)] ? QStringLiteral("1")
                                                                             : QStringLiteral("0");
            else if (v_.sources.dialogField)
                p.result = v_.sources.dialogField(p.index).value_or(QString());
            st.CurrentValue = p.result.toDouble();
            return;
        case 'I':
        case 'i':
        case 'R':
        case 'r':
            integerVariable(p);
            return;
        case 's':
            stringVariable(p);
            return;
        case 'D':
        case 'd':
            dateVariable(p);
            return;
        default:
            special(p);
            return;
    }
}

// Marks the rest as consumed before the probe test, so a formula is not returned as text even when
// it was not run.
void ValueReferences::assign(Parts& p) {
    ValueState& st = v_.last;
    st.CurrentField = nullptr;
    st.AssignmentHandled = false;
    p.consumed = true;
    if (p.probe)
        return;
    const QChar family = p.family.toUpper() == u'S' ? QChar(u's') : p.family.toUpper();
    if (v_.sources.evaluators)
        st.AssignmentHandled =
            v_.sources.evaluators->assign(s_, v_.vars(), family, p.index, p.rest);
    // The expression's own references leave their field behind; an assignment prints nothing.
    st.CurrentField = nullptr;
}

// "I.3=" with nothing behind it resets the variable through clear, which knows the family's empty
// value: 0 for numbers, -1 for dates. A second "=" is an error, and other text goes to the
// evaluators.
void ValueReferences::numericAssignment(Parts& p, const std::function<void()>& clear) {
    if (p.rest.contains(u'=')) {
        stop(QStringLiteral("Fehler in der Berechnung"), p.rest);
        return;
    }
    if (p.rest.isEmpty()) {
        if (!p.probe)
            clear();
        p.consumed = true;
        return;
    }
    assign(p);
}

void ValueReferences::integerVariable(Parts& p) {
    ValueState& st = v_.last;
    const bool isInteger = p.family.toUpper() == u'I';
    st.BufferIndex = p.index - (isInteger ? 10 : 20);
    const auto i = std::size_t(p.index);
    if (p.assignment) {
        numericAssignment(p, [&] {
            if (isInteger)
                v_.vars().integers[i] = 0;
            else
                v_.vars().floats[i] = 0;
        });
        return;
    }
    if (!isInteger) {
        st.CurrentValue = v_.vars().floats[i];
        p.result = text_.FormatFloatValue(p.rest, st.CurrentValue);
        p.consumed = true;
        return;
    }
    const qint32 value = v_.vars().integers[i];
    st.CurrentValue = value;
    // With the value 5, "BG" prints its document group 4. A number is a width, so 42 with the rest
    // "5" prints as "00042". Text that is no number gives width 0 and thus no padding.
    if (p.rest == u"R") {
        p.result = groupedInteger(value);
    } else if (p.rest == u"BG") {
        p.result = groupedInteger(value > 0 && value < 14 ? documentGroupOf(value) : value);
    } else if (!p.rest.isEmpty()) {
        const int width = std::clamp(p.rest.toInt(), 0, 255);
        p.result = QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
    } else {
        p.result = QString::number(value);
    }
    p.consumed = true;
}

void ValueReferences::stringVariable(Parts& p) {
    ValueState& st = v_.last;
    st.BufferIndex = p.index - 30;
    if (p.assignment) {
        assign(p);
        return;
    }
    const QString value = v_.vars().strings[std::size_t(p.index)];
    p.result = value;
    // For a text of "ab", a carriage return and "c", the rest "L" gives its length 4, "A" its two
    // lines and "S" its width in millimetres in the current font. Apart from "q" and "#", other
    // rests are taken as a clip width. A raw reference skips them all.
    if (!st.RawReference && !p.rest.isEmpty()) {
        p.consumed = true;
        if (p.rest == u"L") {
            st.MeasuredValue = int(value.size());
            p.result = QString::number(st.MeasuredValue);
        } else if (p.rest == u"S") {
            st.MeasuredValue =
                qRound(core::DotsToMm(s_.device().textWidth(s_.font, value), s_.engine.DpiX));
            p.result = QString::number(st.MeasuredValue);
        } else if (p.rest == u"A") {
            st.MeasuredValue = int(value.count(u'\r')) + 1;
            p.result = QString::number(st.MeasuredValue);
        } else if (p.rest.startsWith(u'q')) {
            bool ok = false;
            const double mm = p.rest.mid(1).trimmed().toDouble(&ok);
            // "q80" prints the text at once, 80 mm wide, or 50 mm when the number cannot be read.
            // The result is cleared so that the text is not returned as well, and consumed keeps
            // the rest from taking its place.
            if (!p.probe)
                text_.PrintFlowText(value, core::MmToDots(ok ? mm : 50, s_.engine.DpiX));
            p.result.clear();
        } else if (p.rest.startsWith(u'#')) {
            p.result = TextToHtml(value, p.rest.mid(1));
            p.consumed = true;
        } else {
            text_.SetClipWidth(p.rest);
        }
    }
    // The number comes from the result after the rest codes, so for "L" it is the length; text
    // that is no number counts as 0.
    bool ok = false;
    st.CurrentValue = p.result.toDouble(&ok);
    if (!ok)
        st.CurrentValue = 0;
}

void ValueReferences::dateVariable(Parts& p) {
    ValueState& st = v_.last;
    st.BufferIndex = p.index - 40;
    const auto i = std::size_t(p.index);
    if (p.assignment) {
        numericAssignment(p, [&] { v_.vars().dates[i] = -1; });
        return;
    }
    const QDate date = dayNumberToDate(v_.vars().dates[i]);
    st.CurrentValue = v_.vars().dates[i];
    // CurrentValue keeps the day number while the text is a date: 36526 prints as "01.01.2000", or
    // with "X" as "1. Januar 2000".
    p.result = p.rest.compare(u"X", Qt::CaseInsensitive) == 0
                   ? QLocale(QLocale::German).toString(date, QStringLiteral("d. MMMM yyyy"))
                   : date.toString(QStringLiteral("dd.MM.yyyy"));
    p.consumed = true;
}

void ValueReferences::special(Parts& p) {
    ValueState& st = v_.last;
    if (!v_.sources.specials)
        return;
    const std::optional<SpecialValue> value =
        v_.sources.specials->special(s_, p.name, p.rest, p.assignment, p.probe);
    if (!value)
        return;
    p.result = value->text;
    st.SondVar = value->sondVar;
    st.CurrentValue = value->number;
    st.BufferIndex = value->bufferIndex;
    // An assignment counts as consumed whatever the port says, so its right side is not returned
    // as text.
    p.consumed = value->consumed || p.assignment;
}

void ValueReferences::tableField(Parts& p) {
    ValueState& st = v_.last;
    if (p.table == 7 && p.name.startsWith(u'@') && v_.sources.arbeitszeitVariable)
        if (const std::optional<QString> value = v_.sources.arbeitszeitVariable(p.name)) {
            p.result = *value;
            st.SondVar = true;
            return;
        }
    db::Table* t = tableOf(p.table);
    if (!t) {
        const TableDescriptor* d = tableDescriptor(p.table);
        // A table with a need is optional and yields nothing; one without is expected, and the
        // exception becomes a report in ResolveValueReference. The descriptor is not null because
        // dispatch tested it.
        if (d->need != TableNeed::None)
            return;  // its module or switch is not there
        throw std::runtime_error("Kein Datenmodul!");
    }
    if (p.table == 30) {
        documentField(p, *t);
        return;
    }
    if (p.table == 31 || p.table == 84) {
        positionField(p, *t);
        return;
    }
    if (p.table == 33) {
        orderField(p, *t);
        return;
    }
    // For fax output table 77 gives a value when the row's Drucker is 9, for PDF when it is 8;
    // other rows leave CurrentField null.
    if (p.table == 77 &&
        (s_.engine.Ausgabe == AusgabeModus::Fax || s_.engine.Ausgabe == AusgabeModus::Pdf)) {
        const int wanted = s_.engine.Ausgabe == AusgabeModus::Fax ? 9 : 8;
        if (t->fieldByName(QStringLiteral("Drucker")).asInteger() != wanted)
            return;
    }
    st.CurrentField = &t->fieldByName(p.name);
}

void ValueReferences::documentField(Parts& p, db::Table& belege) {
    ValueState& st = v_.last;
    const QString& n = p.upperName;
    static const QStringList Modules{"TBSKOPF1", "TBSKOPF2", "TBSFUSS1", "TBSFUSS2"};
    if (Modules.contains(n)) {
        const db::Field& key = belege.fieldByName(p.name + QStringLiteral("IDa"));
        // Set first as the fallback: when the text module is not found, the reference shows its
        // key.
        st.CurrentField = &key;
        db::Table* modules =
            v_.sources.table ? v_.sources.table(QStringLiteral("TTextbausteine")) : nullptr;
        if (key.isNull() || !modules || !modules->isOpen() ||
            !modules->locate(QStringLiteral("IDa"), {key.value()}))
            return;
        const QString language = belege.fieldByName(QStringLiteral("SpracheIDa")).asString();
        const QString client = v_.sources.clientLanguage ? v_.sources.clientLanguage() : QString();
        // The module's own text stands until a translation is found, so a missing one still gives
        // DruckText after the message. In a probe the message is left out.
        st.CurrentField = &modules->fieldByName(QStringLiteral("DruckText"));
        if (language == client)
            return;
        db::Table* languages =
            v_.sources.table ? v_.sources.table(QStringLiteral("TSprachen")) : nullptr;
        const QString moduleKey = key.asString();
        if (languages && languages->isOpen() &&
            languages->locate(QStringLiteral("MandantID;Table;IDa;SpracheIDa"),
                              {0, 250, moduleKey, language})) {
            st.CurrentField = &languages->fieldByName(QStringLiteral("Sprachtext"));
            return;
        }
        if (!p.probe)
            ui::showError(QStringLiteral("Zu Textbaustein \"") + moduleKey +
                          QStringLiteral("\" ist kein Text für Sprache \"") + language +
                          QStringLiteral("\" hinterlegt!"));
        return;
    }
    // A distribution entry's output prints its own recipient's lines.
    if (s_.engine.FaxNummerBekannt && s_.engine.AdressZeilenGeladen) {
        // Exactly ZEILE1 to ZEILE6 pass, so the last character minus "1" is a valid index from 0
        // to 5.
        const bool line =
            n.size() == 6 && n.startsWith(u"ZEILE") && n.back() >= u'1' && n.back() <= u'6';
        if (line || n == u"LANDTEXT") {
            p.result = line ? s_.engine.AdressZeilen[std::size_t(n.back().unicode() - u'1')]
                            : s_.engine.AdressLandText;
            st.SondVar = !p.result.isEmpty();
            return;
        }
    }
    if (n == u"ZEILEANS") {
        const int line = belege.fieldByName(QStringLiteral("AnsprechpartnerZeile")).asInteger();
        if (line > 0)
            st.CurrentField = &belege.fieldByName(QStringLiteral("Zeile%1").arg(line));
        return;
    }
    // A document sent to an additional address carries that address's GLN.
    if (n == u"GLN") {
        const int zusatz = belege.fieldByName(QStringLiteral("ZusatzadressID")).asInteger();
        db::Table* z =
            v_.sources.table ? v_.sources.table(QStringLiteral("TZusatzadressen")) : nullptr;
        // Once an additional address is set its answer is final, even when empty; otherwise GLN
        // goes on to the document's main address below.
        if (zusatz > 0 && z && z->isOpen()) {
            p.result = core::FindRecordUnlinked(*z, zusatz);
            st.SondVar = !p.result.isEmpty();
            return;
        }
    }
    if (n == u"KUNDENLIEFERANTENNR" || n == u"LIEFERANTENKUNDENNR" || n == u"GLN") {
        db::Table* link = tableOf(49);
        const QVariant address = belege.fieldByName(QStringLiteral("AdresseID")).value();
        if (link && !address.isNull() && link->locate(QStringLiteral("ID"), {address})) {
            p.result = link->fieldByName(p.name).asString();
            st.SondVar = !p.result.isEmpty();
        }
        return;
    }
    st.CurrentField = &belege.fieldByName(p.name);
}

void ValueReferences::positionField(Parts& p, db::Table& positionen) {
    ValueState& st = v_.last;
    const QString& n = p.upperName;
    // Resolving the price also adds it to the run's totals: GESAMTPREIS and GESAMTOR go to
    // RunTotal[1], RABATTPREIS to RunTotal[2]. Two positions of 10 and 5.50 bring 15.50. The probe
    // test matters, since merely asking for the value would otherwise count it once more.
    if (p.table == 31 && !p.probe && s_.run().FormType == 1) {
        if (n == u"GESAMTPREIS")
            s_.run().RunTotal[1] += positionen.fieldByName(QStringLiteral("GesamtPreis")).asFloat();
        else if (n == u"GESAMTOR")
            s_.run().RunTotal[1] += positionen.fieldByName(QStringLiteral("GesamtOR")).asFloat();
        else if (n == u"RABATTPREIS")
            s_.run().RunTotal[2] += positionen.fieldByName(QStringLiteral("RabattPreis")).asFloat();
    }
    if (p.table == 31 && n == u"EANCODE") {
        const QString article = positionen.fieldByName(QStringLiteral("ArtikelIDa")).asString();
        db::Table* link = tableOf(94);
        if (!article.isEmpty() && link && link->locate(QStringLiteral("IDa"), {article})) {
            p.result = link->fieldByName(QStringLiteral("EANCode")).asString();
            st.SondVar = !p.result.isEmpty();
        }
        return;
    }
    st.CurrentField = &positionen.fieldByName(p.name);
}

// The three order texts print as flowing text as wide as the rest says, in millimetres.
void ValueReferences::orderField(Parts& p, db::Table& auftraege) {
    ValueState& st = v_.last;
    const QString& n = p.upperName;
    const int part = n == u"PRODUKTIONSHINWEIS"                             ? 1
                     : n == u"PREISFINDUNG"                                 ? 2
                     : n == u"AENDERUNG" || n == QStringLiteral("ÄNDERUNG") ? 3
                                                                            : 0;
    if (part == 0) {
        st.CurrentField = &auftraege.fieldByName(p.name);
        return;
    }
    bool ok = false;
    const double mm = p.rest.trimmed().toDouble(&ok);
    if (!p.probe && v_.sources.orderText)
        text_.PrintFlowText(v_.sources.orderText(part),
                            core::MmToDots(ok ? mm : 0, s_.engine.DpiX));
    // The text is already printed, so both are emptied: a remaining rest, here the width, would be
    // returned as the value by the end rule.
    p.result.clear();
    p.rest.clear();
    st.SondVar = true;
}

void ValueReferences::AddLocateKeyValue(const QString& reference, const QString& locateText) {
    ValueState& st = v_.last;
    // Counted before the tests, so an empty part keeps its place as a null key and the later keys
    // do not move up. The message comes at the ninth key alone; further ones just count, and
    // listLocate rejects the whole set.
    ++st.KeyCount;
    if (reference.isEmpty() || st.KeyCount > 8) {
        if (st.KeyCount == 9)
            stop(QStringLiteral("Die Lokalisation in der FreeTable darf max. 8 Felder umfassen"),
                 locateText);
        return;
    }
    QString r = reference;
    if (r.startsWith(u'V') || r.startsWith(u'v'))
        r.remove(0, 1);
    // Taken before the resolve call, which replaces the state but carries the key count over.
    const int slot = st.KeyCount - 1;
    const QString result = ResolveValueReference(r, false, false);
    QVariant key;
    // Empty text and null fields become null keys; "BG" stores the document group, so a kind of 5
    // searches for 4.
    if (st.SondVar)
        key = result.isEmpty() ? QVariant() : QVariant(result);
    else if (st.CurrentField && !st.CurrentField->isNull())
        key = st.ReferenceRest == u"BG" ? QVariant(documentGroupOf(st.CurrentField->asInteger()))
                                        : st.CurrentField->value();
    v_.last.Keys[std::size_t(slot)] = key;
    if (!key.isNull())
        v_.last.AllKeysEmpty = false;
}

}  // namespace vx::printforms
