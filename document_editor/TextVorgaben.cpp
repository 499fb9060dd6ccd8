/*
 * Computes where a text preset goes and puts it there, either at a word in a plain description or
 * at a line of a block text, whose entries are kept parallel to its lines.
 */
#include "document_editor/TextVorgaben.h"

#include <QRegularExpression>
#include <algorithm>

namespace vx::beleg {

namespace {

constexpr int kTextLabelSize = 16;

bool trennt(QChar c) {
    return c.isSpace();
}

}  // namespace

// Offsets are clamped to the text and may come reversed. Without a selection only the part left of
// the caret is taken: "Guten Tag" with the caret at 8 gives [6, 8), so the "g" stays. After a
// blank the span is empty and the preset is purely inserted.
Wortstelle VorgabeWortstelle(const QString& text, int selStart, int selEnd) {
    const int a = std::clamp(std::min(selStart, selEnd), 0, int(text.size()));
    const int b = std::clamp(std::max(selStart, selEnd), 0, int(text.size()));
    if (a != b)
        return {a, b};
    int start = b;
    while (start > 0 && !trennt(text.at(start - 1)))
        --start;
    return {start, b};
}

QString VorgabeAnWortstelle(const QString& text, Wortstelle stelle, const QString& vorgabe) {
    return text.left(stelle.start) + vorgabe + text.mid(stelle.end);
}

QString BlockBeschriftung(const BlockTextStand& stand) {
    for (int i = std::min(stand.zeile, int(stand.eintraege.size()) - 1); i >= 0; --i) {
        const QString& e = stand.eintraege.at(i);
        if (!e.isEmpty())
            return e.mid(1, kTextLabelSize);
    }
    return {};
}

void VorgabeEinfuegen(BlockTextStand& stand, const QString& vorgabe) {
    // "\r\n" stands first so that it counts as one break, not two.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    const QStringList neu = vorgabe.split(umbruch);
    // One entry per line is needed before the inserts below use the same index in both lists.
    while (stand.eintraege.size() < stand.zeilen.size())
        stand.eintraege << QString();
    const int z = std::clamp(stand.zeile, 0, int(stand.zeilen.size()));
    if (z == stand.zeilen.size()) {
        stand.zeilen << QString();
        stand.eintraege << QString();
    }
    stand.zeilen[z] = neu.first();
    for (int i = 1; i < neu.size(); ++i) {
        stand.zeilen.insert(z + i, neu.at(i));
        stand.eintraege.insert(z + i, QString());
    }
}

}  // namespace vx::beleg
