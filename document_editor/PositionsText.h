#pragma once

#include <QString>
#include <QStringList>

namespace vx::beleg {

// The entries beside the lines of a screen-printing position text, one per line: empty (the
// line belongs to the section above) or a section start, the print-class character (bits 0 to
// 6 for the classes 1 to 7) followed by the block name. A first line without an entry still
// belongs to section 0.
class PositionsText {
public:
    // The longest block name an entry keeps.
    static constexpr int kNameLaenge = 30;

    QStringList eintraege;

    // The class set of an entry's first character; 0 for an empty entry.
    static int klassenVon(const QString& eintrag);
    // A section entry with the class set and the name cut to its length.
    static QString eintrag(int klassen, const QString& name);

    // Pads the entries to `zeilen` lines; an entry past the last line keeps one line of its own.
    void zeilenAngleichen(int zeilen);

    // The index of the entry of the section `zeile` belongs to.
    int abschnitt(int zeile) const;
    // The section starts at or above `zeile`, the first line counted as one.
    int abschnitteBis(int zeile) const;
    // The last line of the section that starts at `kopf` in a text of `zeilen` lines.
    int abschnittEnde(int kopf, int zeilen) const;
    int klassen(int abschnitt) const { return klassenVon(eintraege.value(abschnitt)); }
    QString name(int abschnitt) const { return eintraege.value(abschnitt).mid(1); }
    // Whether the section of `zeile` prints in `klasse`.
    bool druckt(int zeile, int klasse) const;
    // The section's class set; an empty first entry becomes a section start. True when it changed.
    bool setzeKlassen(int abschnitt, int klassen);

    // What a change of the line count asks for.
    enum class Folge { Keine, Angepasst, Zurueck };
    // Follows a change from `vorher` to `nachher` lines: two lines joined drop the empty entry
    // of the line that went (the entry of the caret's former line after Backspace, else the one
    // below the caret), a joined section start asks to undo the join; one line more inserts an
    // empty entry at the caret's new line.
    Folge zeilenGeaendert(int vorher, int nachher, int alteZeile, int neueZeile, bool backspace);
};

}  // namespace vx::beleg
