#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The support checks of the active client's documents, open items and payments. Each walks a
// whole table; the writing ones save in one transaction, so that a failure leaves nothing half
// done.

// A second cursor on the table of `wie`, open, so that a walk leaves the first one in its place.
std::unique_ptr<db::Table> zweiterCursor(const db::Table& wie);

// Invoices (kinds 4 and 5, status 4 to 19) without an open item: walked from the last document
// back, each missing one handed to `fehlt` by its number. An invoice passes when one of its
// open items ('O', its number) is not cancelled. The count of missing ones.
int RechnungenOhneOffenenPosten(db::Table& belege, db::Table& offenePosten,
                                const std::function<void(int belegId)>& fehlt);

// Credit notes (kinds 7 and 8, status 4 to 19) that have no "GS" payment ('O', their number)
// get one over their gross amount, dated `heute`, entered by `benutzerId`. The count appended.
int GutschriftZahlungenErgaenzen(db::Table& belege, db::Table& zahlungen, int benutzerId,
                                 const QDate& heute);

// Saves every open item again (so that its save rules recompute it), then clears every
// payment's free rest below 0.011, negative ones included. Counts of both walks.
struct RundungsErgebnis {
    int offenePosten = 0;
    int zahlungen = 0;
};
RundungsErgebnis RestbetraegeRunden(db::Table& offenePosten, db::Table& zahlungen);

// Open items ('O' status) whose direct-debit flag differs from their payment term's take the
// term's flag; their next dunning date becomes the next due date plus `mahnTage1` days, and an
// empty court-order flag becomes false. The count changed.
int OffenePostenBankeinzugAbgleichen(db::Table& offenePosten, db::Table& zahlungsbedingungen,
                                     int mahnTage1);

// A payment whose free rest differs from its amount less its allocations by more than 0.009.
struct ZahlungsDifferenz {
    int zahlungId = 0;
    int opId = 0;  // the open item of the payment's (OPArt, BelegID), 0 when there is none
    QString matchCode;
    double betrag = 0, frei = 0, verbucht = 0;
};
// The differences of all payments, in the order of the payments' primary index.
std::vector<ZahlungsDifferenz> ZahlungsDifferenzen(db::Table& zahlungen, db::Table& buchungen,
                                                   db::Table& offenePosten);
// Sets the free rest of each given payment to its amount less its allocations, in one
// transaction. The count written.
int ZahlungenNeuBuchen(db::Table& zahlungen, const std::vector<ZahlungsDifferenz>& liste);

// A document whose totals did not check out.
struct BelegSummenFehler {
    int gruppe = 0;
    int id = 0;
    QDate datum;
    QString text;
};
// Walks every document on DatumIdx from the first, range and filter off. Each dated on or after
// `ab` has its totals checked by `pruefe` (its error text; empty when they are right) and is
// counted; after a faulty one `weiter` decides whether the walk goes on. The count checked.
int BelegSummenPruefen(db::Table& belege, const QDate& ab, const std::function<QString()>& pruefe,
                       const std::function<bool(const BelegSummenFehler&)>& weiter);

// Every employee without a working-time row from 01.01.2006 gets one, with 30 days' leave and
// the standard models, in one transaction. An employee who has that row already is left alone,
// so a second run appends nothing. The count appended.
int ArbeitszeitStandardErgaenzen(db::Table& benutzer, db::Table& benutzerAZ);

// The client number typed for the service billing: a whole number, nothing else.
std::optional<int> leseMandantNummer(const QString& text);
QString ungueltigeMandantNummerText(const QString& text);

}  // namespace vx::shell
