#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QString>
#include <functional>

namespace vx::beleg {

class Kontext;
class Nummerierung;
class PositionCopier;

// The neighbours of the dispatch registration; each absent one is skipped.
struct VersandHooks {
    // The document list shows documents of `gruppe` (it switches when it shows another).
    std::function<void(int gruppe)> gruppeZeigen;
    // The remark dialog for a copied remark; false: cancelled, the remark goes.
    std::function<bool()> bemerkung;
    // The employee's text modules of kind `art` into the new document.
    std::function<void(const QString& art)> textbausteine;
    // The print after saving a new document with save choice `knopf`.
    std::function<void(int knopf)> printAfterSave;
    // Phase 2 was entered or left, for the dialog's texts.
    std::function<void()> phaseGewechselt;
};

// Records the shipment number of a document in `Ausfuehrung` and books the document in the
// same pass, on the current record of TBelege: by two scans (the document's barcode, then the
// shipment number), or by an invoice number and a shipment number typed by hand. An invoice
// not delivered completely leaves an order of what is still to come.
class Versand {
public:
    Versand(Kontext& kontext, Nummerierung& nummerierung, PositionCopier& copier,
            documents::BuchungsDienste dienste);

    VersandHooks hooks;

    // 1: waiting for the document, 2: waiting for the shipment number.
    int phase() const { return phase_; }
    // The kind name and number of the document phase 2 waits for.
    QString belegText() const;
    // One complete scan; `markiert`: it carried the document marker.
    void ScanVerarbeiten(bool markiert, const QString& text);
    void PhaseWechseln(int phase);
    // Books the current document after dispatch: its days to dispatch, then booking without
    // questions (twice from goods issue on).
    void BelegVersandBuchen();

    // The manual road: the field that must be corrected (Rechnung or Versand) after a refusal,
    // Keins after booking.
    enum class Feld { Keins, Rechnung, Versand };
    Feld RechnungVersandBuchen(const QString& rechnung, const QString& versand);

private:
    void browsen();
    bool finden(int gruppe, int id);
    void versandnummer(const QString& text);
    bool AusfuehrungSpeichern(const QString& text);
    bool speichern(const QString& ausfuehrung, bool mitAusfuehrung);
    void buchen();
    void versandBuchen(const QString* ausfuehrung);
    void rueckstand();
    bool rueckstandKopieren(bool mitAdresse, int rechnung);

    Kontext& k_;
    Nummerierung& nummerierung_;
    PositionCopier& copier_;
    documents::BuchungsDienste dienste_;
    int phase_ = 1;
    // A failed save of this pass discards its backorder.
    bool fehlgeschlagen_ = false;
};

}  // namespace vx::beleg
