#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class Kontext;
class Nummerierung;
class PositionCopier;
class Speichern;
class TakeOver;

// The neighbours the two runs reach; each absent one is skipped as noted.
struct WeiterfuehrungHooks {
    // The save-choice dialog of `verwendung` for a document of `gruppe` under `ueberschrift`:
    // the button, nullopt when not confirmed. Absent: confirmed without a follow-up (0).
    std::function<std::optional<int>(int verwendung, int gruppe, const QString& ueberschrift)>
        speichernWahl;
    // Whether the dialogs may open now; absent: they may.
    std::function<bool()> mayOpenForm;
    // Books the current document, asking its own questions; absent: it stays unbooked.
    std::function<void()> belegBuchen;
    // The source's additional address into the new document, swapped and without a question.
    std::function<void(int quelleGruppe, int quelleId)> zusatzadresseKopieren;
    // The print and booking chosen in the save dialog, for the new document.
    std::function<void(int knopf)> printAfterSave;
};

// Carries a document along the road order, delivery note, invoice in one go, without the
// second stage of the take-over: the invoice of a delivery note, and the delivery of an order
// by hand, position by position with a chosen quantity.
class Weiterfuehrung {
public:
    Weiterfuehrung(Kontext& kontext, TakeOver& takeOver, Nummerierung& nummerierung,
                   PositionCopier& copier);

    WeiterfuehrungHooks hooks;

    // The invoice of the delivery note TBelege stands on.
    void RechnungAusLieferschein();
    // The delivery by hand of the order TBelege stands on.
    void GeliefertVermerken();

private:
    // What the delivery does with one position of the order, decided before anything is
    // written.
    struct Lieferzeile {
        bool element = false, liefern = false, komplett = true;
        double menge = 0;
    };
    bool anlegen(int art);
    int wahl(int verwendung, int gruppe, const QString& ueberschrift, bool& ok);
    void kopfNachPosition();
    // Whether the position being inserted carries the head's copied fields as the head had
    // them at the first position (`kopf`, taken then).
    bool wieKopf(std::optional<QVariantList>& kopf);
    void lieferscheinErledigen(int id);
    // Drops the invoice whose transaction was rolled back; TBelege returns to the note.
    void rechnungVerwerfen(int lieferschein);
    void manuell(int auftragId, int art, int knopf);
    // The questions over the order's positions; clears `alleGeliefert` when the order stays
    // open.
    std::vector<Lieferzeile> fragen(bool& alleGeliefert);
    // Copies the delivered positions and marks them in the order; false when a mark failed and
    // the walk stopped.
    bool liefern(const std::vector<Lieferzeile>& plan);
    // Drops what the cursors hold of a delivery whose transaction was rolled back.
    void lieferungVerwerfen(int auftragId);
    void vermerken(db::Table& quelle, double menge, bool komplett);

    Kontext& k_;
    TakeOver& takeOver_;
    Nummerierung& nummerierung_;
    PositionCopier& copier_;
};

}  // namespace vx::beleg
