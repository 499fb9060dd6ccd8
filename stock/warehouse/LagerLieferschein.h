#pragma once

#include <QDate>
#include <QString>

namespace vx::stock {

class TDatenModulLager;

// What the stocking note of a place asks of the document editor. The new note is the record
// TBelege inserts.
class LagerLieferscheinEditor {
public:
    virtual ~LagerLieferscheinEditor() = default;
    // Whether the editor is there to work through.
    virtual bool verfuegbar() = 0;
    // A new delivery note (kind 3) without source: TBelege then inserts it.
    virtual void TakeOverBeleg() = 0;
    // Numbers the new note; false when it got none.
    virtual bool AssignBelegNummer() = 0;
    // Puts the current record of TAdressen into the new note.
    virtual void SetBelegAdresse() = 0;
    // Fills the position TBelegPositionen appends from the article `ida`; false when the article
    // is missing.
    virtual bool SetPositionArtikel(const QString& ida) = 0;
    // The note's totals from its positions.
    virtual void KalkBelegSumme() = 0;
};

// The installation's values of the note: the address it goes to and the subject's prefix.
struct LagerLieferscheinWahl {
    int adresse = 1000069;
    QString betreffPraefix;
    QDate datum;
};

// The delivery note that stocks the current place of TLager for the first time: one position
// for each row of the place, of its demand units plus one times its demand quantity, bound for
// the place. The note and its positions are written in one transaction: when anything fails,
// nothing stays (no note, its number given back) and the user is told. The note's number, or 0.
int LagerLieferscheinAnlegen(TDatenModulLager& m, LagerLieferscheinEditor& editor,
                             const LagerLieferscheinWahl& wahl);

}  // namespace vx::stock
