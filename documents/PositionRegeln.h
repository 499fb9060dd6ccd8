#pragma once

#include "platform/db/FieldsByName.h"

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::core {
class SaveTransaction;
}
namespace vx::ui {
class MessagesAfterwards;
}

namespace vx::documents {

struct BelegSchalter;
struct BelegZustand;
class BelegSummen;
class PositionNummern;

// A position's article, quantity and key at the start of an edit and at the end of a save; the
// reservations follow their difference.
struct BelPosStand {
    QString ArtikelIDa;
    double GesamtMenge = 0;
    int ArtikelTyp = 0;
    int ProduktionsStufe = 0;
    int BelegGruppeID = 0, BelegID = 0, ID = 0, ID2 = 0;
};

// What the position rules ask of the editor and of the stock subsystem; empty: not there.
struct PositionHooks {
    // The editor window exists (it lives for the whole run once created).
    std::function<bool()> editorVorhanden;
    // Its flag that the position's article price may have to be checked again.
    std::function<void(bool offen)> preisPruefenOffen;
    // Its short-description field is shown; it then takes the focus.
    std::function<bool()> kurzbezeichnungFokus;
    // The reservation of a delivery position follows the change from `alt` to `neu`.
    std::function<void(const BelPosStand& alt, const BelPosStand& neu)> reservierungAnpassen;
    // Books `menge` (negative: a release) on the reservation of the position `neu` names;
    // false when it could not.
    std::function<bool(const BelPosStand& neu, double menge)> reservierungBuchen;
    // The quantity of the set a sub-position belongs to, else 1.
    std::function<double(db::Table& position)> reservierungFaktor;
    // The editor reloads the text lines of the current position.
    std::function<void()> positionTextZeilenLaden;
    // Before a save: the editor stores those lines into the position and ends its price entry.
    std::function<void()> positionTextZeilenSpeichern;

    // The production-order module of the order edition, while it exists: it takes over the
    // editor's order text; its order row is being edited; saving that row (nullopt when saved,
    // else why not) and the row's key "group:document:barcode"; dropping the row's changes; and
    // deleting a position's order with its material lines.
    std::function<void()> auftragTextUebernehmen;
    std::function<bool()> auftragInBearbeitung;
    std::function<std::optional<QString>()> auftragSpeichern;
    std::function<QString()> auftragSchluessel;
    std::function<void()> auftragVerwerfen;
    std::function<void(db::Table& position)> positionAuftragLoeschen;
    // The screen-printing edition's pre-calculation of a position, with its lines.
    std::function<void(db::Table& position)> vorkalkulationLoeschen;
};

// The record rules of the positions cursor TBelegPositionen: the defaults and numbers of a new
// position drawn from its document, the checks and roundings of a save, the warnings, totals and
// reservations after it, and the release, renumbering and totals of a deletion.
class PositionRegeln {
public:
    PositionRegeln(TDatenModul& dm, BelegSchalter& schalter, BelegZustand& zustand,
                   BelegSummen& summen, PositionNummern& nummern);
    ~PositionRegeln();
    PositionRegeln(const PositionRegeln&) = delete;
    PositionRegeln& operator=(const PositionRegeln&) = delete;

    void install();
    PositionHooks& hooks() { return hooks_; }

    const BelPosStand& BelPosAlt() const { return alt_; }
    const BelPosStand& BelPosNeu() const { return neu_; }
    // The article of the position when its edit began.
    QString LetzteArtikelIDa;
    // Set while an order is converted into a delivery: deletions release no reservation.
    bool UmwandlungLaeuft = false;
    // The sets a manual delivery takes of the set whose elements it copies next: the
    // reservation of those elements multiplies with it; 0 while none is delivered.
    double ReservierungSetMenge = 0;

    void newRecord(db::Table& t);
    void afterInsert(db::Table& t);
    void afterEdit(db::Table& t);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);
    void beforeCancel(db::Table& t);
    void afterCancel(db::Table& t);
    void afterDelete(db::Table& t);

private:
    BelPosStand stand(db::Table& t) const;
    void auftragSpeichern(db::Table& t, int artikelTyp);
    // A reservation change goes into the save's or deletion's own transaction, its boxes after.
    bool reservierungAn() const;
    void reservierungBeginnen(std::function<void()> buchen);
    void reservierungAbschliessen();
    void reservierungVerwerfen();

    TDatenModul& dm_;
    BelegSchalter& schalter_;
    BelegZustand& zustand_;
    BelegSummen& summen_;
    PositionNummern& nummern_;
    PositionHooks hooks_;
    BelPosStand alt_, neu_;
    std::unique_ptr<core::SaveTransaction> save_;
    std::unique_ptr<ui::MessagesAfterwards> meldungen_;
    std::function<void()> reservierung_;  // booked again when the failed write is retried
    // What a new position takes from its document: some forty fields on every record of a copy.
    db::FieldsByName kopfFelder_, posFelder_;
};

}  // namespace vx::documents
