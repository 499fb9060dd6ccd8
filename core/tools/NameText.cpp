/*
 * Splits comma-separated names into parts, fills them into templates and derives the fixed-width
 * match code. NameListPart and JoinNameList share nameParts, and FillNamePlaceholders reads its
 * parts through NameListPart. BuildMatchCode works on separate address fields instead, reads a
 * global setting and may open a question dialog.
 */
#include "core/tools/NameText.h"

#include "core/tools/TextScan.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/DialogService.h"

#include <QStringList>

namespace vx::core {

namespace {

constexpr QChar kNameTextBlank = QLatin1Char(' ');

// The split comes before ";" turns into ",", so a comma gained that way does not divide a part:
// "Meier; Co, Anna" gives "Meier, Co" and "Anna".
QStringList nameParts(const QString& text) {
    QStringList parts = text.split(QLatin1Char(','));
    for (QString& p : parts) {
        p = trimBlanks(p);
        p.replace(QLatin1Char(';'), QLatin1Char(','));
    }
    return parts;
}

// Four characters in upper case, one by one (so that "ß" stays one letter), filled with blanks.
QString block(QStringView text) {
    QString b = text.left(4).toString();
    for (QChar& c : b)
        c = c.toUpper();
    return b.leftJustified(4, kNameTextBlank);
}

QString firstNameBlock(const QString& name1, const QString& name2) {
    const qsizetype comma = name1.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        qsizetype i = comma + 1;
        while (i < name1.size() && name1[i] == kNameTextBlank)
            ++i;
        // A comma in name1 settles it: "Meier, Anna" gives ANNA, and with nothing behind the comma
        // the block is blank without a look at name2.
        return block(QStringView(name1).sliced(i));
    }
    if (trimBlanks(name2).isEmpty())
        return QString(4, kNameTextBlank);
    // Scan the words of Name2; abbreviations ending in a dot ("Dr.", "Prof.") are skipped.
    const QString n = name2.left(45).leftJustified(45, kNameTextBlank);
    const auto separator = [&](qsizetype i) {
        return n[i] == kNameTextBlank || n[i] == QLatin1Char('.');
    };
    qsizetype i = 0;
    while (i < n.size() && separator(i))
        ++i;
    // The character that ends a word decides: in "Dr. Anna" the dot skips "Dr" and the padding
    // blank accepts "Anna". A word starting at index 42 or later is not taken, nor one that runs
    // to the end of the 45 characters.
    while (i < 42) {
        const qsizetype start = i;
        while (i < n.size() && !separator(i))
            ++i;
        if (i >= n.size())
            break;
        if (n[i] == kNameTextBlank)
            return block(QStringView(n).sliced(start, i - start));
        while (i < n.size() && separator(i))
            ++i;
    }
    return QString(4, kNameTextBlank);
}

}  // namespace

QString NameListPart(const QString& text, int part) {
    const QStringList parts = nameParts(text);
    return part >= 1 && part <= parts.size() ? parts.at(part - 1) : QString();
}

QString JoinNameList(const QString& text) {
    QStringList parts = nameParts(text);
    // Empty parts still count here and are removed only afterwards, so "Meier,Anna,,jun." moves
    // "jun." to the front.
    if (parts.size() == 4)
        parts.move(3, 0);
    parts.removeAll(QString());
    return parts.join(kNameTextBlank);
}

QString FillNamePlaceholders(const QString& nameText, const QString& templateText) {
    static const QString selectors = QStringLiteral("NVTZ");
    QString parts[4];
    for (int i = 0; i < 4; ++i)
        parts[i] = NameListPart(nameText, i + 1).left(40);
    QString out = templateText;
    // The search goes on behind an inserted part, so a "#" inside a name is left as it is.
    qsizetype from = 0;
    qsizetype at;
    while ((at = out.indexOf(PlaceholderChar, from)) >= 0) {
        const QChar selector = at + 1 < out.size() ? out[at + 1] : QChar();
        out.remove(at, selector.isNull() ? 1 : 2);
        const qsizetype index = selector.isNull() ? -1 : selectors.indexOf(selector);
        from = at;
        if (index < 0)
            continue;
        const QString& part = parts[index];
        if (!part.isEmpty()) {
            out.insert(at, part);
            from = at + part.size();
        } else if (at >= 1 && at < out.size() && out[at - 1] == kNameTextBlank &&
                   out[at] == kNameTextBlank) {
            // With an empty title "a #T b" shrinks to "a b". A placeholder at the very start has
            // no blank before it, so the one behind it stays.
            out.remove(at, 1);
        }
    }
    return out;
}

QString BuildMatchCode(const QString& name1, const QString& name2, const QString& ort, bool ask,
                       const QString& old) {
    const QString third = toolsGlobals().VornameInMatchCode ? firstNameBlock(name1, name2)
                                                            : QString(4, kNameTextBlank);
    const QString code = block(name1) + block(ort) + third;
    if (!ask)
        return code;
    // Padding keeps the comparison block by block: an old code MEIEBERL has a blank third block,
    // so adding ANNA there asks nothing.
    const QString previous = old.leftJustified(12, kNameTextBlank);
    bool changesFilledBlock = false;
    for (int b = 0; b < 3; ++b) {
        const QString oldBlock = previous.mid(b * 4, 4);
        if (!trimBlanks(oldBlock).isEmpty() && oldBlock != code.mid(b * 4, 4))
            changesFilledBlock = true;
    }
    if (changesFilledBlock && !ui::askYesNo(QStringLiteral("MatchCode ändern")))
        return old;
    return code;
}

}  // namespace vx::core
