#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::dunning {

// The outcome of postponing one open item: 0 failure, 1 nothing changed, 2 only the discount
// rate, 3 only the due date, 4 date and rate.
enum ValutaCode {
    ValutaFehler = 0,
    ValutaUnveraendert,
    ValutaNurSkonto,
    ValutaNurDatum,
    ValutaDatumUndSkonto
};

// Moves the due date of the open item `opId` to `neu` when it is earlier (the next dunning then
// `mahnTage1` days later) and sets the rate `skonto` when given; never moves a date back.
int ValutaAendern(TDatenModul& dm, int opId, const QDate& neu, std::optional<double> skonto);
// The message of one item's postponement.
QString ValutaMeldung(int code, const QDate& neu, const QDate& faellig, double skonto);
// Every open item of the customer (of the kind shown) postponed to `neu`: the number whose due
// date was set; each failure is reported and passed over.
int KundeAufschieben(TDatenModul& dm, char art, int adresseId, const QDate& neu);

// Postpones the open item `opId`, or with `alle` every open item of its customer, by `tage`
// days from `heute` counted as months of 30 days and the rest: the message to show, and
// whether it tells of a failure.
struct ValutaErgebnis {
    bool fehler = false;
    QString meldung;
};
ValutaErgebnis Aufschieben(TDatenModul& dm, int opId, int tage, bool alle,
                           std::optional<double> skonto, const QDate& heute);

// "OP nie anmahnen" on the open item: asks and sets or empties its dunning limit.
void KeineMahnung(TDatenModul& dm, int opId);

// Gives the open items of `liste` (from the first; only open ones) the dunning limit and debit
// mark of their payment terms, only those of the terms `nur` when given: the number changed.
int AbgleichZahlungsbedingungen(TDatenModul& dm, db::Table& liste,
                                const std::optional<QString>& nur);

// Deletes, per open item of `liste` from the first, its trailing letters dated on or after `ab`
// through the letters' cursor `mahnungen` (the detail of `liste`): the number deleted.
int MahnungenStornieren(db::Table& liste, db::Table& mahnungen, const QDate& ab);

// Whether the letter `mahnungen` stands on is its item's last.
bool IstLetzteMahnung(db::Table& mahnungen);

}  // namespace vx::accounting::dunning
