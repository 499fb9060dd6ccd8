/*
 * Holds the decisions of the label dialog as functions of their arguments alone, without dialog
 * state. etikettenArt settles the form type first, and its result steers the help code; other
 * functions check quantities and the first label before printing or turn a preset into a kind of
 * input field. Checks return a field or a message and leave showing it to the caller.
 */
#include "printforms/labels/LabelDialogRules.h"

#include "printforms/Formulartyp.h"

#include <QStringList>

namespace vx::printforms {

namespace {

// Shared by the selection and the button hint, so that the hint promises a CSV export exactly when
// the selection asks for file output.
bool exportable(int typ) {
    for (int t : {3, 4, 8, 11, 19, 20, 23, 24, 31})
        if (t == typ)
            return true;
    return false;
}

// Both bounds are exclusive: with v = 10 the values 11 to 19 pass, 10 and 20 do not. Zero always
// passes, and with v at 0 or 1 it is the only value that does.
bool between(int value, int v) {
    return value == 0 || (v < value && value < 2 * v);
}

QString packingMessage(const char* field) {
    return QStringLiteral("Der Wert für \"") + QString::fromUtf8(field) +
           QStringLiteral(
               "\" muß zwischen \"Verpackt zu\" und dem Doppelten von \"Verpackt "
               "zu\" liegen!");
}

bool inRange(int n, int from, int to) {
    return n >= from && n <= to;
}

}  // namespace

// Type 0 becomes type 4 and sets both packing and labels, which is why etikettenHilfe has to ask
// for packing first.
EtikettenArt etikettenArt(int formType) {
    EtikettenArt a;
    a.typ = formType == 0 ? 4 : formType;
    a.packing = formType == 0;
    a.labels = a.typ == 4;
    return a;
}

FormularAuswahl etikettenAuswahl(int typ, int tableNumber, int mode) {
    FormularAuswahl a;
    a.typ = typ;
    a.dateiAusgabe = exportable(typ) && mode == int(EtikettenModus::Export) ? 1 : 0;
    a.tabelle = tableNumber > 0 ? tableNumber : 0;
    return a;
}

QString etikettenHinweis(int typ, int tableNumber, int mode) {
    QString hint = QStringLiteral("Typ ") + FormulartypName(typ);
    if (exportable(typ) && mode == int(EtikettenModus::Export))
        hint += QStringLiteral(", CSV-Export");
    if (tableNumber > 0)
        hint += QStringLiteral(", Tabelle ") + QString::number(tableNumber);
    return hint;
}

int etikettenHilfe(int mode, const EtikettenArt& art) {
    if (art.packing)
        return 84705;
    if (art.labels)
        return 84700;
    switch (mode) {
        case 0:
            return 84710;
        case 2:
            return 84730;
        case 3:
            return 84740;
        default:
            return 84720;
    }
}

PackingCheck checkPacking(int v, int r, int t) {
    if (!between(r, v))
        return {PackingCheck::Rest, packingMessage("Rest mitpacken bis")};
    if (!between(t, v))
        return {PackingCheck::Teilen, packingMessage("Teilen bis")};
    return {};
}

// The last place is still valid: 3 × 8 labels allow a start at 24, while 25 gives the message.
std::optional<QString> sheetCheck(int across, int down, int start) {
    if (across * down >= start)
        return std::nullopt;
    return QStringLiteral(
        "Wert für \"Beginnend mit Etikett\" übersteigt Etikettenanzahl eines Bogens!");
}

int ganzeBoegen(int count, int start, int across, int down) {
    const int n = across * down;
    // Must come before the division, which would fail for a sheet without labels. A negative count
    // and a start below 1 are returned unchanged as well.
    if (n <= 0 || start < 1 || start > n || count < 0)
        return count;
    const int filled = (count + n - 1) / n * n;
    return filled - (start - 1);
}

ManualField manualFieldOf(const QString& preset) {
    ManualField f;
    f.preset = preset;
    if (preset == QStringLiteral("#0") || preset == QStringLiteral("#1")) {
        f.kind = ManualField::Check;
        f.checked = preset == QStringLiteral("#1");
    } else if (preset.startsWith(QStringLiteral("#T"))) {
        f.kind = ManualField::Lookup;
        const QString rest = preset.mid(2);
        const qsizetype comma = rest.indexOf(u',');
        // Without a comma, left(-1) yields the whole rest, so "#T50" gives table 50 and "#T50,7"
        // adds the key "7". Text that is no number gives table 0, for which lookupSpecFor has no
        // entry.
        f.table = rest.left(comma).trimmed().toInt();
        if (comma >= 0)
            f.defaultKey = rest.mid(comma + 1).trimmed();
    }
    return f;
}

std::optional<LookupSpec> lookupSpecFor(int n) {
    if (n == 1)
        return LookupSpec{QStringLiteral("ID"), QStringLiteral("ID;Name")};
    // This list decides which tables can be shown; the wider ranges below only choose the key
    // field. Tables 51, 52, 53, 55 and 60 use "IDa", while 50, 54 and 67 use "ID".
    for (int listed : {50, 51, 52, 53, 54, 55, 60, 67}) {
        if (listed != n)
            continue;
        const bool byIDa =
            inRange(n, 2, 15) || inRange(n, 19, 41) || inRange(n, 51, 53) || inRange(n, 55, 60);
        if (!byIDa)
            return LookupSpec{QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung")};
        return LookupSpec{QStringLiteral("IDa"), n == 51 ? QStringLiteral("IDa;Anrede")
                                                         : QStringLiteral("IDa;Bezeichnung")};
    }
    return std::nullopt;
}

QString invalidLookupMessage(const QString& preset) {
    return QStringLiteral("Ungültige Tabellennummer für Auswahlliste!\r") + preset;
}

// Nine entries give three columns in the first group but two in the second; five to eight give
// two, and up to four give one.
int selectionColumns(int items, bool secondGroup) {
    if (items > 8 && !secondGroup)
        return 3;
    return items > 4 ? 2 : 1;
}

QString etikettenProtokoll(int mode, int typ, int tableNumber, const QString& form,
                           const QString& printerItem) {
    static const char* const kWords[] = {"Liste ", "Druck ", "Export ", "Import "};
    // A mode outside 0 to 3 is logged as "Druck ", which also keeps the index inside the array.
    const char* word = mode >= 0 && mode <= 3 ? kWords[mode] : kWords[1];
    return QString::fromLatin1(word) + QString::number(typ) + u'/' + QString::number(tableNumber) +
           QStringLiteral(" / ") + form + u' ' + printerItem;
}

}  // namespace vx::printforms
