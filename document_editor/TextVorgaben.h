#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::beleg {

// Where a preset goes in a description: the selection, or without one the word that ends at
// the caret (back to the last blank or line break); [start, end).
struct Wortstelle {
    int start = 0;
    int end = 0;
    bool operator==(const Wortstelle&) const = default;
};
Wortstelle VorgabeWortstelle(const QString& text, int selStart, int selEnd);
// The text with the span replaced by `vorgabe`.
QString VorgabeAnWortstelle(const QString& text, Wortstelle stelle, const QString& vorgabe);

// A block text as its editor holds it: the lines, one entry per line (empty: as the line above;
// else the print-class character followed by the block name) and the caret's line.
struct BlockTextStand {
    QStringList zeilen;
    QStringList eintraege;
    int zeile = 0;
};

// How the editor reaches the block text of a position while it is shown; empty: no block text.
struct BlockTextZugang {
    std::function<std::optional<BlockTextStand>()> lesen;
    std::function<void(const BlockTextStand&)> schreiben;
};

// The label of the presets of the caret's block: characters 2 to 17 of the last entry that is
// not empty at or above the caret's line.
QString BlockBeschriftung(const BlockTextStand& stand);
// Puts a preset at the caret's line: its first line replaces that line, which keeps its entry;
// its further lines follow with empty entries.
void VorgabeEinfuegen(BlockTextStand& stand, const QString& vorgabe);

}  // namespace vx::beleg
