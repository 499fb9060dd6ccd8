/*
 * Works out the look of the quick search dialog for a search kind, and handles the record
 * remembered from before: whether its button appears, with which image and hint, and how the
 * record becomes a scan result. The functions keep no state; what they need comes in as arguments.
 * The kind numbers of the layout and those of remembered records are separate series: an address
 * is 1 in the first and 10 in the second.
 */
#include "shell/search/QuickSearchLayout.h"

#include <algorithm>

namespace vx::shell {

namespace {

const QString kSuchCodeHint = QStringLiteral("Suchcode auswählen");

}  // namespace

QString quickSearchHeadline(int kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("Schnellsuche: Aufgabe");
        case 1:
            return QStringLiteral("Schnellsuche: Adresse");
        case 2:
            return QStringLiteral("Schnellsuche: Artikel");
        case 3:
            return QStringLiteral("Schnellsuche: Beleg");
        case 4:
            return QStringLiteral("Schnellsuche: Offener Posten");
        case 5:
            return QStringLiteral("Schnellsuche: Produktion");
        case 6:
            return QStringLiteral("Schnellsuche: Mitarbeiter");
        case 20:
            return QStringLiteral("Schnellsuche: Auftrag");
        case 21:
            return QStringLiteral("Schnellsuche: Dateiablage");
        default:
            return QStringLiteral("Schnellsuche");
    }
}

QuickSearchLayout prepareSearchLayout(int kind, const std::optional<QStringList>& labels,
                                      bool memoryAllowed, int createdHeight) {
    QuickSearchLayout l;
    l.headline = quickSearchHeadline(kind);
    l.memoryAllowed = memoryAllowed;
    if (labels) {
        for (int row = 0; row < kQuickSearchRows; ++row) {
            // Labels beyond the seventh get no row.
            l.rowShown[row] = row < labels->size();
            if (l.rowShown[row])
                l.labels[row] = labels->at(row);
        }
    }
    // Counts all labels, even those without a row, and is 1 when the caller passes none. The cases
    // below may change it, and the height is calculated from the result.
    l.rowsInUse = labels ? int(labels->size()) : 1;

    switch (kind) {
        case 0:
            // Shown and named here even when the caller passes no labels; a label passed for this
            // row is replaced.
            l.rowShown[0] = true;
            l.labels[0] = QStringLiteral("Aufgabe");
            break;
        case 1:
            l.pickerHint[3] = QStringLiteral("Länderkennung auswählen");
            // One row fewer counts towards the height, while rowShown stays unchanged: five labels
            // give four rows in use.
            l.rowsInUse -= 1;
            break;
        case 2:
            l.pickerHint[0] = QStringLiteral("Herstellerkennungen anzeigen");
            l.pickerHint[1] = kSuchCodeHint;
            l.upperCase1 = l.upperCase2 = true;
            break;
        case 6:
            // Fixed at three, however many labels were passed.
            l.rowsInUse = 3;
            for (int row = 0; row < 3; ++row)
                l.rowShown[row] = true;
            l.labels[0] = QStringLiteral("Nummer");
            l.labels[1] = QStringLiteral("Name");
            l.labels[2] = QStringLiteral("Kennung");
            break;
        case 18:
            l.pickerHint[0] = kSuchCodeHint;
            l.upperCase1 = true;
            break;
        case 19:
            l.pickerHint[1] = kSuchCodeHint;
            l.upperCase1 = l.upperCase2 = true;
            break;
        default:
            break;
    }
    // More sort orders than rows would make the dialog taller than its rows.
    const int rows = std::clamp(l.rowsInUse, 0, kQuickSearchRows);
    // Each unused row takes 24 off the created height: with three rows in use, 4 × 24 = 96. Nine
    // labels are clamped to seven and leave the height unchanged, though rowsInUse keeps the nine.
    l.height = createdHeight - (kQuickSearchRows - rows) * kQuickSearchRowHeight;
    return l;
}

int documentGroupOfKey(const QString& keyText) {
    if (keyText.isEmpty())
        return 0;
    const QChar c = keyText.front();
    // Case matters: "A" gives 10, while "a" and "0" give 0 like any other character outside 1 to
    // 9.
    if (c == QLatin1Char('A'))
        return 10;
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.digitValue();
    return 0;
}

std::optional<MemoryButton> memoryButton(const RememberedRecord& record, bool memoryAllowed,
                                         int activeMandantID,
                                         const std::function<QString(int group)>& groupName) {
    // A record of another client gets no button, nor does one whose kind is 0 or negative.
    if (!memoryAllowed || record.Kind <= 0 || record.MandantID != activeMandantID)
        return std::nullopt;
    MemoryButton b;
    // Integer division: kind 10 gives image 1, kind 40 gives image 4.
    b.image = record.Kind / 10;
    const QString number = QString::number(record.Number);
    switch (record.Kind) {
        case 10:
            b.hint = QStringLiteral("Adresse ") + number + QStringLiteral(" anzeigen");
            break;
        case 20:
            b.hint = QStringLiteral("Artikel ") + record.KeyText + QStringLiteral(" anzeigen");
            break;
        case 30: {
            const int group = documentGroupOfKey(record.KeyText);
            const QString name = groupName ? groupName(group) : QString();
            b.hint = name + QLatin1Char(' ') + number + QStringLiteral(" anzeigen");
            break;
        }
        case 40:
            b.hint = QStringLiteral("Offenen Posten ") + number + QStringLiteral(" anzeigen");
            break;
        // Other kinds still get a button, with their image but an empty hint.
        default:
            break;
    }
    return b;
}

void takeRememberedRecord(const RememberedRecord& record, ScanResult& result) {
    result.ScanKind = record.Kind;
    // The text must identify the record by itself: an article by its key, a document by key and
    // number joined, so "A" and 1234 become "A1234", and the rest by number.
    switch (record.Kind) {
        case 20:
            result.ScanText = record.KeyText;
            break;
        case 30:
            result.ScanText = record.KeyText + QString::number(record.Number);
            break;
        default:
            result.ScanText = QString::number(record.Number);
            break;
    }
    // No position belongs to a remembered record. The flag below marks the result as coming from
    // memory; fields of the result not set here keep their values.
    result.ScanPosition = -1;
    result.ScanFromMemory = true;
}

}  // namespace vx::shell
