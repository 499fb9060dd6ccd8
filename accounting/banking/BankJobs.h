#pragma once

#include "accounting/banking/ExportDTAus.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TDatenModul;

namespace vx::addresses {
class BankAccountRules;
}

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::accounting::banking {

inline constexpr int kAktionEinzugPruefen = 20;
inline constexpr int kAktionEinzugDatei = 21;
inline constexpr int kAktionRatenzahler = 23;
inline constexpr int kAktionEinzugStornieren = 28;
inline constexpr int kAktionEinzugErneuern = 29;

// One debit or transfer run of the open-items list as its jobs share it: what the caller sets,
// then what the check and the run leave behind.
struct EinzugLauf {
    DTAusAuftrag auftrag;  // kind, client account, run date
    QChar einzugArt = QLatin1Char('B');
    int schritte = 3;  // 4 with the accounting file
    // Opens the cards of a card run ('K') while their lines are written.
    addresses::BankAccountRules* kartenRegeln = nullptr;
    // The check resumes after this many items of the view (a position kept from a failed
    // check).
    int fortsetzPosition = 0;

    // The check: whether it ran, the marked items seen, and where and why it stopped (0 passed).
    bool gelaufen = false;
    int markiert = 0;
    int fehlerZiel = 0;
    int fehlerOPID = 0;
    int fehlerAdresseID = 0;
    int fehlerPosition = 0;
    bool geprueft = false;

    // The run: the file's state, the items booked and their cents; the message to show after
    // the transaction ended (empty when the run was booked or told the user itself).
    BankLauf lauf;
    int gebucht = 0;
    qint64 gebuchtCent = 0;
    bool fertig = false;
    QString fehler;
    // Marked items no file line was written for (paid meanwhile): unmarked, named in the log.
    QStringList uebergangen;
};

// Checks the marked items of the view (kind and debit letter) in the list's order: address,
// kind of debit, connection or card. Stops at the first that fails, naming it and where the
// user can mend it.
void EinzugPruefen(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

// Writes the bank file (the card list for a card run) and books a payment and its allocation per
// item written, all in one unit: the file is in place only when every booking was committed.
void EinzugAusfuehren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

// The bookings of a written file inside the run's transaction; false (with `e.fehler`) rolls
// back. Each item must still carry the mark and amount the file was written from.
bool EinzugBuchen(batch::JobContext& job, TDatenModul& dm, const BankLauf& l, EinzugLauf& e);

// Whether the run booked as many lines and cents as the file holds. Otherwise `e.fehler` names
// the difference, with the booked payments' name and the word for the file's amount.
bool GebuchtWieDatei(const BankLauf& l, EinzugLauf& e, const QString& zahlungen,
                     const QString& betragArt);

// Jobs 20, 21, 23, 28, 29 and 110 to 112, registered for the program's runner, on the run a caller
// puts in `laufend` while it runs them (none: the job ends at once).
class BankJobs {
public:
    explicit BankJobs(TDatenModul& dm) : dm_(dm) {}
    bool registrieren(batch::ActionRegistry& registry);
    static void entfernen(batch::ActionRegistry& registry);

    EinzugLauf* laufend = nullptr;
    // The address accounts' rules a card run opens the cards through.
    std::function<addresses::BankAccountRules*()> kartenRegeln;

private:
    TDatenModul& dm_;
};

}  // namespace vx::accounting::banking
