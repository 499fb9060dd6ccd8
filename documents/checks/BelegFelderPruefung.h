#pragma once

#include "platform/db/FieldsByName.h"

#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::documents {

struct BelegSchalter;

// Keeps the copies of the header fields in a document's positions in line with the document,
// checks its terms before a save and copies a status onto its positions.
class BelegFelderPruefung {
public:
    BelegFelderPruefung(TDatenModul& dm, BelegSchalter& schalter);

    // Aligns the current position of TBelegPosSumme with the current document of TBelege; with
    // `bearbeiten` the position is edited and posted here. True when it differed.
    bool PositionBelegFelderAbgleichen(bool auftragsTyp, bool bearbeiten);
    // Whether the current record of `position` carries the header fields of the current
    // document of TBelege as the alignment compares them (the order type too with
    // `auftragsTyp`).
    bool PositionWieBeleg(db::Table& position, bool auftragsTyp) const;
    // The values of the current document's fields its positions carry.
    QVariantList BelegFelder() const;
    // Aligns every position of the current document; true when one was corrected. Unless
    // `keinRefresh`, the editor's position cursor is read again after a correction.
    bool CheckBelegFelder(bool keinRefresh);
    // False when the document in `beleg` lacks a compulsory term and must not be saved; offers
    // to store its terms in an address that has none.
    bool BedingungenAbgleichen(db::Table& beleg);
    // Remembers the key of the current document of `t`.
    void LocateBeleg(db::Table& t);
    // Gives every position of document (gruppe, id) the status; an order's positions also
    // follow with their production state.
    void SetBelegStatus(int gruppe, int id, int status);

    // Left by a job that saved all `anzahl` positions of document (gruppe, id) carrying the
    // header values `werte` (as BelegFelder gives them), for that document's save: its
    // alignment then finds nothing while the header keeps them and the positions are those.
    // Taken by the next alignment.
    struct Ausgerichtet {
        int gruppe = 0, id = 0;
        qint64 anzahl = 0;
        QVariantList werte;
    };
    std::optional<Ausgerichtet> PositionenAusgerichtet;

    qint16 LocateGruppeID = 0;
    qint32 LocateID = 0;

    // The appointments of a position move with its address (group, number, barcode, old and
    // new address); empty while the appointments are not there.
    std::function<void(int gruppe, int id, const QVariant& barcode, int alt, int neu)>
        terminAdresseErsetzen;
    // The runner's counters receive the document's status and the position's former one.
    std::function<void(int belegStatus, int positionStatus)> zaehlerSetzen;

private:
    TDatenModul& dm_;
    BelegSchalter& schalter_;
    // The copied fields of each side, the order type last: the comparisons run for every saved
    // position. A field the cursor lacks is refused as a look-up by name.
    mutable db::FieldsByName beleg_, position_;
};

}  // namespace vx::documents
