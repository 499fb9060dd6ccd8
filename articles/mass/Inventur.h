#pragma once

#include <QDate>
#include <QString>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::articles {

// The stock subsystem's actions: booking the counts of all articles and batches.
inline constexpr int kAktionInventurBuchen = 3;
// Checks and rebuilds the article reservations.
inline constexpr int kAktionReservierungenPruefen = 95;
// Rebuild the stocks (since the last stock-taking) and the reservations from the documents.
inline constexpr int kAktionBestaendeNeuBuchen = 4;
inline constexpr int kAktionReservierungenNeuBuchen = 149;
// Rebuilds the article turnovers of the runner's JobYear.
inline constexpr int kAktionUmsaetzeNeuBuchen = 150;

// The stock-taking state of the active client (InventurStatus of its record): 0 none, 1 counts
// being entered, 2 a booking started and not ended.
class InventurAblauf {
public:
    InventurAblauf(TDatenModul& dm, batch::BatchRunner& runner);

    // Whether counts may be entered: from state 0 after the reset of all counts has finished,
    // at once in state 1, never in state 2.
    bool InventurVorbereiten();

    enum class Buchung {
        NichtGestartet,  // the runner was busy, or nothing books the counts: nothing done
        Beendet,
        NichtBeendet,  // the booking stays in state 2 and the program must end
    };
    // Books the counts on `datum`; `alleLoeschen` deletes the stock of articles without a count.
    // A booking left in state 2 runs again with the date and option it stored.
    Buchung BookInventur(const QDate& datum, bool alleLoeschen);

    // The date of the last booked stock-taking; invalid: none.
    QDate InventurDatumLetzte;
    // Set while a booking runs that keeps the stock of articles without a count.
    bool InventurAltbestandBehalten = false;

private:
    bool mandant();

    TDatenModul& dm_;
    batch::BatchRunner& runner_;
};

// The texts of a job that rebuilds derived article quantities from the documents. The jobs
// count the deviations they found in Counter1 and the records they processed in Counter2.
struct NeuBuchung {
    int aktion = 0;
    QString frage, logName, logTitel, headline, archivName, fehlerRoutine, fehlerText, kopf;
};
// Stocks since the last stock-taking (`letzte` invalid: none), reservations, a year's turnover.
NeuBuchung BestaendeNeuBuchen(const QDate& letzte);
NeuBuchung ReservierungenNeuBuchen();
NeuBuchung UmsaetzeNeuBuchen(int jahr);
// "keine Abweichung gefunden", "eine Abweichung gefunden", n + " Abweichungen gefunden".
QString AbweichungText(int n);
// The closing message: the result after a finished job, a warning headed "Abbruch nach
// Fehler!" after one that did not finish; both note where the log was filed.
QString NeuBuchungMeldung(const NeuBuchung& b, int abweichungen, bool beendet);

}  // namespace vx::articles
