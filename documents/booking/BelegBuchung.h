#pragma once

#include "documents/booking/BuchungsDienste.h"
#include "documents/booking/BuchungsJournal.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

struct BuchungsRegel;

// What booking reads of the document `t` stands on.
BelegDaten belegDatenLesen(db::Table& t);
// The employee may write documents of `gruppe` (its absolute value) and is not read-only; else
// he is told.
bool darfBelegSchreiben(int gruppe);
struct StornoRegel;

// The book and cancel commands of documents, on the current record of TBelege: each step that
// yields a status is one transaction with its services' writes and its journal rows, asked
// before and told after.
class BelegBuchung {
public:
    BelegBuchung(TDatenModul& dm, BuchungsDienste dienste);
    ~BelegBuchung();
    BelegBuchung(const BelegBuchung&) = delete;
    BelegBuchung& operator=(const BelegBuchung&) = delete;

    // `Fragen` false skips the confirmations, and books an active order as done.
    void BelegBuchen(bool Fragen);
    void BelegStornieren();
    // Lets the user move a booked delivery note among 4, 5, 6 and 19.
    void LieferscheinStatusAendern();
    // Aligns action and status of the positions of the document TBelege stands on (also in
    // edit) with its status; `alterStatus` is the one before. Throws with the message when a
    // position cannot follow, so that the caller's save does not go on.
    void PositionenStatusAbgleichen(int alterStatus);
    // The next order number of the document's order type, drawn inside the caller's
    // transaction; 0 when the type is not found.
    int AuftragsTypNummerVergeben(const QString& auftragsTyp);
    // The recipient of a position: code (negative) and ID.
    static void GetPositionEmpfaenger(db::Table& position, const BelegDaten& beleg, int& code,
                                      int& id);
    static bool IsStockBookingAllowed() { return true; }
    // The optional cancellation reason; false when the user did not confirm.
    static bool StornoGrundAbfragen(int modus, QString& grund);

    BuchungsJournal& journal() { return journal_; }

private:
    using Schreiben = std::function<bool(db::Table& kopf, QString& fehler)>;

    bool darfBuchen(int gruppe) const;
    BelegDaten lesen() const;
    bool waehrungPruefen(const BelegDaten& b);
    // The address's notes for booking; false: stop.
    bool adressInfoBuchen(const BelegDaten& b);
    bool schritt(const BelegDaten& b, int neu, const Schreiben& schreiben);
    bool menge(const BelegDaten& b, int aktion, int vorzeichen, QString& fehler);
    std::unique_ptr<db::Table> positionenVon(const BelegDaten& b) const;
    // `ort`, when the user gave one, becomes the action target from the first position that is
    // not aligned yet.
    bool PositionenStatusAbgleichen(const BelegDaten& b, int status, int alterStatus,
                                    QString& fehler,
                                    const std::optional<ObjektOrtWahl>& ort = std::nullopt);
    // Asked before the step, so that no dialog waits inside its transaction.
    std::optional<ObjektOrtWahl> objektOrtFragen(const BelegDaten& b, int status);
    bool umsatzVormerken(const BelegDaten& b);
    void umsatzBuchen(const BelegDaten& b);
    bool umsatzStornieren(const BelegDaten& b, QString& fehler);
    bool umsatzGebucht(const BelegDaten& b);
    void nachBuchung(const BelegDaten& b);

    void buchen(const BelegDaten& b, const BuchungsRegel& r, bool fragen);
    void auftragAktivieren(const BelegDaten& b);
    void auftragErledigen(const BelegDaten& b, bool fragen);
    std::optional<int> lieferscheinStatusWahl(const BelegDaten& b);
    void gutschrift(BelegDaten b, const BuchungsRegel& r, bool fragen);

    void stornieren(const BelegDaten& b, const StornoRegel& r);
    bool StornoBestaetigen(const QString& text);
    bool FibuSperrePruefen(const BelegDaten& b);
    bool BelegAlsStorniertMarkieren(const BelegDaten& b, const QString& grund, int aktionen,
                                    bool offenerPosten);

    TDatenModul& dm_;
    BuchungsDienste dienste_;
    BuchungsJournal journal_;
};

// The common information box of documents.
void InfoMeldung(const QString& text);

}  // namespace vx::documents
