#pragma once

#include "accounting/records/OPCodes.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::openitems {

// The run date of the debit view as a day count from 30.12.1899, so that a text that is no
// date (-1) and the steps below it stay before every real date.
class Laufdatum {
public:
    explicit Laufdatum(qint64 tag = 0) : tag_(tag) {}
    static Laufdatum aus(const QDate& datum);
    static Laufdatum heute();

    qint64 tag() const { return tag_; }
    // The date, invalid when the count is not above -1.
    QDate datum() const;
    // dd.mm.yyyy; empty when there is no date.
    QString text() const;
    // The typed text read as a date; -1 when it is none.
    static Laufdatum lesen(const QString& text);

    // Leaving the field: an empty text is today; a date more than 90 days back (or none) is
    // asked about, No gives today.
    static Laufdatum verlassen(const QString& text);
    // "+" / "-" in the field: one day on from the text (none counts as -1).
    static Laufdatum schritt(const QString& text, int tage);

    bool operator==(const Laufdatum&) const = default;

private:
    qint64 tag_;
};

// The debit view the marking works in: the list's cursor on the current item, the kind shown,
// the debit letter ('B' direct debit and transfers, 'K' card) and the run date.
struct EinzugAnsicht {
    TDatenModul& dm;
    db::Table& op;
    records::OPArt art = records::OPArt::Forderung;
    QChar einzugArt = QLatin1Char('B');
    Laufdatum laufDatum;
    // The address's notes for a debit (false: "Abbrechen"); none shown when empty.
    std::function<bool(int adresseId)> adressInfo;
    // The list read anew after the address changed.
    std::function<void()> neuLesen;
    // Drops a list position kept from a failed run check.
    std::function<void()> positionFreigeben;
};

// Sets the amount to collect and the discount of the current item, which is being edited:
// receivables always take their discount, payables only within the deadline or when the user
// agrees.
void SetAbbuchenBetrag(const EinzugAnsicht& v);

// Marks or unmarks the current item after the checks and questions of its kind; true when the
// mark changed. A refusal leaves the item as it was.
bool ToggleAbbuchen(const EinzugAnsicht& v);

// Marks every item of the view that is due by the run date, after one question; instalment
// payers and customers blocking debits are passed over, nothing is unmarked. The number marked,
// -1 when the user said No.
int FaelligeMarkieren(const EinzugAnsicht& v);

// Removes every mark and amount of the view after one question; the number changed, -1 when the
// user said No.
int MarkierungenEntfernen(const EinzugAnsicht& v);

}  // namespace vx::accounting::openitems
