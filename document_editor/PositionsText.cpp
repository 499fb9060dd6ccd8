/*
 * Keeps a list of section entries in step with the lines of a text and answers which section a
 * line falls in. Lookups walk from a line to the nearest non-empty entry. Line changes must be
 * reported through zeilenGeaendert, or the entries slide against the text.
 */
#include "document_editor/PositionsText.h"

#include "core/tools/BlockTextLines.h"

namespace vx::beleg {

int PositionsText::klassenVon(const QString& eintrag) {
    if (eintrag.isEmpty())
        return 0;
    const int marker = core::markerByte(eintrag[0]);
    return (marker >= 0 ? marker : eintrag[0].unicode()) & 0x7F;
}

// Bit 7 is set on top of the classes, so classes 1 and 3 give 0x85, and klassenVon masks it off
// again to 5.
QString PositionsText::eintrag(int klassen, const QString& name) {
    return QChar(0x80 | (klassen & 0x7F)) + name.left(kNameLaenge);
}

void PositionsText::zeilenAngleichen(int zeilen) {
    while (eintraege.size() < zeilen)
        eintraege << QString();
}

int PositionsText::abschnitt(int zeile) const {
    for (int i = std::min(zeile, int(eintraege.size()) - 1); i > 0; --i) {
        if (!eintraege.at(i).isEmpty())
            return i;
    }
    return 0;
}

int PositionsText::abschnitteBis(int zeile) const {
    int n = 1;
    for (int i = 1; i <= zeile && i < eintraege.size(); ++i) {
        if (!eintraege.at(i).isEmpty())
            ++n;
    }
    return n;
}

int PositionsText::abschnittEnde(int kopf, int zeilen) const {
    int i = kopf + 1;
    // Lines past the end of the list read as empty and extend the section: in 8 lines with starts
    // at 2 and 5, the section of 2 ends at 4.
    while (i < zeilen && eintraege.value(i).isEmpty())
        ++i;
    return i - 1;
}

bool PositionsText::druckt(int zeile, int klasse) const {
    return klasse >= 1 && klasse <= 7 && (klassen(abschnitt(zeile)) >> (klasse - 1)) & 1;
}

bool PositionsText::setzeKlassen(int abschnitt, int klassen) {
    zeilenAngleichen(abschnitt + 1);
    QString& e = eintraege[abschnitt];
    // An empty entry is rewritten even for class set 0, because only a stored character makes it a
    // section start.
    if (!e.isEmpty() && klassenVon(e) == klassen)
        return false;
    e = eintrag(klassen, e.mid(1));
    return true;
}

PositionsText::Folge PositionsText::zeilenGeaendert(int vorher, int nachher, int alteZeile,
                                                    int neueZeile, bool backspace) {
    if (nachher < vorher) {
        const int weg = backspace ? alteZeile : neueZeile + 1;
        if (weg <= 0 || weg >= eintraege.size())
            return Folge::Keine;
        if (!eintraege.at(weg).isEmpty())
            return Folge::Zurueck;
        eintraege.removeAt(weg);
        return Folge::Angepasst;
    }
    if (nachher > vorher && neueZeile != alteZeile && neueZeile <= eintraege.size()) {
        eintraege.insert(neueZeile, QString());
        return Folge::Angepasst;
    }
    return Folge::Keine;
}

}  // namespace vx::beleg
