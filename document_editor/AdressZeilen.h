#pragma once

#include <QString>

namespace vx::beleg {

// Lines 2 and 3 of a document's address block for a couple addressed as both: one line when
// surname and affix agree ("Dr. Hans und Erika von Muster"), else the man's name with " und"
// and the woman's name below it. `name1` is the woman's name text, `name2` the man's.
struct PaarZeilen {
    QString zeile2;
    QString zeile3;
    bool operator==(const PaarZeilen&) const = default;
};
PaarZeilen paarZeilen(const QString& name1, const QString& name2);

// Lines 4 and 6 of the block: the street and town, or the post-office box when it is used.
struct OrtZeilen {
    QString zeile4;
    QString zeile6;
    bool operator==(const OrtZeilen&) const = default;
};
OrtZeilen ortZeilen(const QString& strasse, const QString& plz, const QString& ort);
OrtZeilen postfachZeilen(const QString& postfach, const QString& postfachPlz,
                         const QString& postfachOrt, const QString& ort);

// The accounting zone of an address: at home, another EU country, the rest of the world.
enum AnschriftZone { Inland = 0, EUAusland = 1, Welt = 2 };
AnschriftZone anschriftZone(bool eigenesLand, bool egLand);

// Where the contact person's line goes in a block. `zeile` 0: no room.
struct AnsprechpartnerPlatz {
    int zeile = 0;
    bool vierNachFuenf = false;  // the old line 4 moves down to line 5 first
    bool operator==(const AnsprechpartnerPlatz&) const = default;
};
// `bisher`: the line the contact already holds (0 none).
AnsprechpartnerPlatz ansprechpartnerPlatz(int bisher, bool zeile3Leer, bool zeile5Leer);

// The contact person's line: the client's lead text, the salutation and the joined name, each
// followed by a blank where present.
QString ansprechpartnerText(const QString& textVor, const QString& anrede, const QString& name);

// A position's description after a lot was taken: the lot's text replaces it when it has one,
// and the lot number follows on a line of its own, except in a goods-in note.
QString losBezeichnung(const QString& bisher, const QString& losText, const QString& losIDa,
                       bool wareneingang);

}  // namespace vx::beleg
